#include "VDxfHatch.h"

#include "VDxfField.h"
#include "VDxfPair.h"

#include <cmath>
#include <memory>

namespace {

template <class T> T* AddNew(VDxfTbl& tbl)
{
    auto rec = std::make_unique<T>();
    T* raw = rec.get();
    tbl.AddData(rec.release());
    return raw;
}

template <class T> T* AddEdge(VDxfTbl& edges, int pathNo)
{
    T* edge = AddNew<T>(edges);
    edge->PathNo = pathNo;
    return edge;
}

// A part open in the hatch's reader, and the function that takes its pairs.
struct OpenPart {
    VDxfRec* rec = nullptr;
    bool (*take)(VDxfRec&, VDxfPairReader&) = nullptr;
    template <class T> void Set(T* part)
    {
        rec = part;
        take = VDxfHatchPartTake<T>;
    }
    bool Take(VDxfPairReader& r) const { return rec && take(*rec, r); }
};

// A count the file states, and the items met since, compared when its run ends: a count that
// disagrees with what follows it means the hatch was cut or mended by hand, and taking either
// number would make another boundary or pattern than the one written.
struct Claim {
    const char* what = nullptr;
    long long want = 0;
    unsigned at = 0;
    long long got = 0;

    void Open(const char* name, const VDxfPairReader& r, const char* buf)
    {
        what = name;
        want = r.Int();
        at = static_cast<unsigned>(r.Value().ptr - buf);
        got = 0;
    }
    void Met()
    {
        if (what) ++got;
    }
    // False, with the failure noted, when the items met differ from the count.
    bool Close()
    {
        const char* name = what;
        what = nullptr;
        if (!name || got == want) return true;
        VDxfSetCountMismatch(at, name, want, got);
        return false;
    }
};

bool HasPatternLines(const VDxfHatch& h) { return h.PatternDefs.Count > 0; }

// The boundary paths: polyline paths first, then each run of edges that share a PathNo.
int PathCount(const VDxfHatch& h)
{
    int edgePaths = 0;
    int lastPath = 0;
    for (VDxfRec* e = h.Edges.TopData(); e; e = h.Edges.NextData(e)) {
        const int no = VDxfEdgePathNo(e);
        if (e == h.Edges.TopData() || no != lastPath) ++edgePaths;
        lastPath = no;
    }
    return h.PolyPaths.Count + edgePaths;
}

void WritePaths(CFile* file, const VDxfHatch& h)
{
    for (VDxfRec* p = h.PolyPaths.TopData(); p; p = h.PolyPaths.NextData(p)) {
        VDxfWritePair(file, 92, "7");
        p->Write(file);
        VDxfWritePair(file, 97, "0");
    }
    for (VDxfRec* e = h.Edges.TopData(); e;) {
        const int no = VDxfEdgePathNo(e);
        int n = 0;
        for (VDxfRec* k = e; k && VDxfEdgePathNo(k) == no; k = h.Edges.NextData(k)) ++n;
        VDxfWritePair(file, 92, "1");
        VDxfWriteInt(file, 93, n);
        for (int i = 0; i < n; ++i, e = h.Edges.NextData(e)) e->Write(file);
        VDxfWritePair(file, 97, "0");
    }
}

// The hatch's own rows. Inside a boundary path or a pattern line the codes mean that part's
// fields; the hatch's Read gives each pair to the part open first.
const VDxfFields<VDxfHatch>& HatchFields()
{
    using F = VDxfField<VDxfHatch>;
    using T = VDxfHatch;
    static const VDxfFields<T> fields{
        F::Handle(5, &T::Handle).Never(),
        F::Enti(&T::Enti),
        F::Fixed(100, "AcDbHatch"),
        F::Real(10, &T::ElevationX),
        F::Real(20, &T::ElevationY),
        F::Real(30, &T::ElevationZ),
        F::Real(210, &T::ExtrusionX),
        F::Real(220, &T::ExtrusionY),
        F::Real(230, &T::ExtrusionZ),
        F::Text(2, &T::PatternName),
        F::Int(70, &T::SolidFill),
        F::Int(71, &T::Associative),
        F::Count(91, "境界", PathCount),
        F::Custom({}, nullptr, WritePaths),
        // The counts within the paths, checked wherever they stand; the paths write their own.
        F::Count(93, "境界の辺", nullptr).Never(),
        F::Count(95, "境界のスプラインのノット", nullptr).Never(),
        F::Count(96, "境界のスプラインの制御点", nullptr).Never(),
        F::Count(97, "境界の元図形", nullptr).Never(),
        F::Int(75, &T::HatchStyle),
        F::Int(76, &T::PatternType),
        F::Real(52, &T::PatternAngle).If(HasPatternLines),
        F::Real(41, &T::PatternScale).If(HasPatternLines),
        F::Int(77, &T::DoublePattern).If(HasPatternLines),
        // Pattern lines open at their 53; the count is checked against them when the hatch ends.
        F::Custom(
            {78}, [](T&, VDxfPairReader&) {},
            [](CFile* file, const T& h) {
                VDxfWriteInt(file, 78, h.PatternDefs.Count);
                for (VDxfRec* p = h.PatternDefs.TopData(); p; p = h.PatternDefs.NextData(p)) p->Write(file);
            })
            .If(HasPatternLines),
        // One seed point at the origin.
        F::Count(98, "シード点", [](const T&) { return 1; }),
        F::Fixed(10, "0.0"),
        F::Fixed(20, "0.0"),
    };
    return fields;
}

double Turn(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

// An arc edge seen through a plane mirrored in X. DXF keeps a clockwise edge as the angles
// 360 - end and 360 - start; the arc from a to b counter-clockwise becomes the arc from
// 180 - b to 180 - a, run the other way.
void MirrorArc(VDxfHArc& arc)
{
    const bool ccw = arc.CounterClockwise != 0;
    const double a = ccw ? arc.StartAngle : 360.0 - arc.EndAngle;
    const double b = ccw ? arc.EndAngle : 360.0 - arc.StartAngle;
    const double a2 = Turn(180.0 - b);
    const double b2 = a2 + (b - a);
    arc.X = -arc.X;
    arc.CounterClockwise = ccw ? 0 : 1;
    arc.StartAngle = ccw ? 360.0 - b2 : a2;
    arc.EndAngle = ccw ? 360.0 - a2 : b2;
}

} // namespace

void VDxfHatch::MirrorToWorld()
{
    ElevationX = -ElevationX;
    ElevationZ = -ElevationZ;
    ExtrusionX = 0.0;
    ExtrusionY = 0.0;
    ExtrusionZ = 1.0;
    PatternAngle = Turn(180.0 - PatternAngle);
    for (VDxfRec* r = PolyPaths.TopData(); r; r = PolyPaths.NextData(r)) {
        auto* p = static_cast<VDxfHPoly*>(r);
        for (double& x : p->XArray) x = -x;
        for (double& f : p->FArray) f = -f;
    }
    for (VDxfRec* r = Edges.TopData(); r; r = Edges.NextData(r)) {
        switch (r->GetID()) {
        case VDXF_HLINE: {
            auto* l = static_cast<VDxfHLine*>(r);
            l->StartX = -l->StartX;
            l->EndX = -l->EndX;
            break;
        }
        case VDXF_HARC: MirrorArc(*static_cast<VDxfHArc*>(r)); break;
        case VDXF_HELLIPSE: {
            // The parameter runs the other way round the mirrored axis, so the stored angles,
            // complements and all, stay as they are and only the turn changes.
            auto* e = static_cast<VDxfHEllipse*>(r);
            e->X = -e->X;
            e->MajorX = -e->MajorX;
            e->CounterClockwise = e->CounterClockwise ? 0 : 1;
            break;
        }
        case VDXF_HSPLINE:
            for (double& x : static_cast<VDxfHSpline*>(r)->XArray) x = -x;
            break;
        default: break;
        }
    }
    for (VDxfRec* r = PatternDefs.TopData(); r; r = PatternDefs.NextData(r)) {
        auto* p = static_cast<VDxfHPtrn*>(r);
        p->Angle = Turn(180.0 - p->Angle);
        p->BaseX = -p->BaseX;
        p->OffsetX = -p->OffsetX;
    }
}

VDxfHatch::VDxfHatch() = default;

VDxfHatch::~VDxfHatch()
{
    // Pattern lines first, then edges, then polyline paths; the members would go the other way.
    while (VDxfRec* r = PatternDefs.TopData()) PatternDefs.DelData(r);
    while (VDxfRec* r = Edges.TopData()) Edges.DelData(r);
    while (VDxfRec* r = PolyPaths.TopData()) PolyPaths.DelData(r);
}

VDxfRec* VDxfHatch::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfHatch::Read(const char* buf, unsigned len, unsigned pos)
{
    // What the last pairs opened: a pair's code means a field of the pattern line open, else of
    // the boundary path or edge open, else of the hatch. Which part opens hangs on the pair before.
    OpenPart part;
    OpenPart line;
    int prev = 0;
    int edgeType = 0;
    int closed = 0;
    int pathNo = -1;
    bool polyPath = false;
    Claim paths, items, knots, controls, lines, dashes, seeds;
    bool ok = true;
    auto closePath = [&] { ok = items.Close() && knots.Close() && controls.Close() && ok; };

    auto startEdge = [&](int type) {
        const int no = pathNo < 0 ? 0 : pathNo;
        switch (type) {
        case 1: part.Set(AddEdge<VDxfHLine>(Edges, no)); break;
        case 2: part.Set(AddEdge<VDxfHArc>(Edges, no)); break;
        case 3: part.Set(AddEdge<VDxfHEllipse>(Edges, no)); break;
        case 4: part.Set(AddEdge<VDxfHSpline>(Edges, no)); break;
        default: break;
        }
    };

    const VDxfFields<VDxfHatch>& own = HatchFields();
    const VDxfFields<VDxfEnti>& attributes = VDxfEntiFields();
    VDxfPairReader r(buf, len, pos);
    while (ok && r.Next()) {
        const int c = r.Code();
        // The attributes go to the entity wherever they stand, and leave the pair before as it was.
        if (attributes.Take(Enti, c, r.Value())) continue;
        const bool spline = part.rec && part.rec->GetID() == VDXF_HSPLINE;
        switch (c) {
        case 10:
            // The first vertex or point after the edge type, the seed count or a polyline path's
            // vertex count.
            if (prev == 72) {
                startEdge(edgeType);
            } else if (prev == 98) {
                part = OpenPart();
            } else if (prev == 93 && !(part.rec && part.rec->GetID() == VDXF_HPOLY)) {
                auto* p = AddNew<VDxfHPoly>(PolyPaths);
                p->HasBulge = edgeType;
                p->Closed = closed;
                part.Set(p);
            }
            if (seeds.what)
                seeds.Met();
            else if (spline)
                controls.Met();
            else if (polyPath)
                items.Met();
            break;
        case 40:
            if (spline) knots.Met();
            break;
        case 94:
            // A spline edge begins with its degree.
            if (prev == 72 && edgeType == 4) startEdge(4);
            break;
        case 91: paths.Open("境界", r, buf); break;
        case 92:
            // Each boundary path starts afresh, so paths are never merged into one another.
            closePath();
            ++pathNo;
            paths.Met();
            polyPath = (r.Int() & 2) != 0;
            part = OpenPart();
            break;
        case 93: items.Open(polyPath ? "境界の頂点" : "境界の辺", r, buf); break;
        case 95:
            if (spline) knots.Open("境界のスプラインのノット", r, buf);
            break;
        case 96:
            if (spline) controls.Open("境界のスプラインの制御点", r, buf);
            break;
        case 75:
        case 76: closePath(); break;
        case 78:
            closePath();
            lines.Open("パターン線", r, buf);
            break;
        case 53:
            ok = dashes.Close() && ok;
            lines.Met();
            line.Set(AddNew<VDxfHPtrn>(PatternDefs));
            break;
        case 79: dashes.Open("パターン線の破線", r, buf); break;
        case 49: dashes.Met(); break;
        case 98:
            closePath();
            ok = dashes.Close() && ok;
            seeds.Open("シード点", r, buf);
            break;
        case 72:
            if (!polyPath) {
                ok = knots.Close() && controls.Close() && ok;
                items.Met();
            }
            edgeType = r.Int() & 0xFF;
            break;
        case 73: closed = r.Int() & 0xFF; break;
        default: break;
        }
        if (!ok) break;
        if (!line.Take(r) && !part.Take(r)) own.Take(*this, r);
        prev = c;
    }
    if (ok && !r.Failed()) {
        closePath();
        ok = ok && dashes.Close() && lines.Close() && seeds.Close() && paths.Close();
    }
    if (!ok) return 0;
    // A hatch whose plane faces down lies mirrored on the drawing; in world coordinates it is a
    // plain one. A tilted plane keeps its extrusion, written back as read.
    if (ExtrusionZ < 0 && std::fabs(ExtrusionX) < 1e-12 && std::fabs(ExtrusionY) < 1e-12) MirrorToWorld();
    return r.Pos();
}

int VDxfHatch::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "HATCH", Enti.PaperSpace);
    HatchFields().Write(file, *this);
    return 1;
}
