#include "VDxfHatch.h"

#include "VDxfPair.h"

#include <cmath>
#include <memory>

namespace {

// Codes outside this list count as 0: they are skipped and still end a run of edge groups.
int HatchCodeNumber(int code)
{
    switch (code) {
    case 0:
    case 2:
    case 5:
    case 6:
    case 8:
    case 10:
    case 11:
    case 20:
    case 21:
    case 30:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 62:
    case 67:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
    case 79:
    case 91:
    case 92:
    case 93:
    case 94:
    case 95:
    case 96:
    case 97:
    case 98:
    case 210:
    case 220:
    case 230:
    case 370: return code;
    default: return 0;
    }
}

// The smallest pattern line a file can hold is one pair of five bytes ("53", "0", line ends).
constexpr unsigned kMinPatternLineBytes = 5;

template <class T> T* AddNew(VDxfTbl& tbl)
{
    auto rec = std::make_unique<T>();
    T* raw = rec.get();
    tbl.AddData(rec.release());
    return raw;
}

template <class T> VDxfRec* AddEdge(VDxfTbl& edges, int pathNo)
{
    T* edge = AddNew<T>(edges);
    edge->PathNo = pathNo;
    return edge;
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

// The group codes read one case a line, each beside the one before: kept as written.
// clang-format off
unsigned VDxfHatch::Read(const char* buf, unsigned len, unsigned pos)
{
    int prev = 0;
    VDxfRec* cur = nullptr;
    int edgeType = 0;
    int closed = 0;
    VDxfRec* ptrn = nullptr;
    int pathNo = -1;

    auto curId = [&]() { return cur ? cur->GetID() : VDXF_REC; };
    auto startEdge = [&](int type) {
        const int no = pathNo < 0 ? 0 : pathNo;
        switch (type) {
        case 1: cur = AddEdge<VDxfHLine>(Edges, no); break;
        case 2: cur = AddEdge<VDxfHArc>(Edges, no); break;
        case 3: cur = AddEdge<VDxfHEllipse>(Edges, no); break;
        case 4: cur = AddEdge<VDxfHSpline>(Edges, no); break;
        default: break;
        }
    };

    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        const int n = HatchCodeNumber(r.Code());
        if (n != 0 && VDxfEntiRead(n, Enti, r.Value())) continue;
        const VDxfID id = curId();
        switch (n) {
        case 2: PatternName = r.Text(); break;
        case 5: r.Handle(Handle); break;
        case 10: {
            if (prev == 72) {
                startEdge(edgeType);
            } else if (prev == 98) {
                cur = nullptr;
            } else if (prev == 93 && curId() != VDXF_HPOLY) {
                auto* p = AddNew<VDxfHPoly>(PolyPaths);
                p->HasBulge = edgeType;
                p->Closed = closed;
                cur = p;
            }
            const double v = r.Real();
            switch (curId()) {
            case VDXF_HPOLY: static_cast<VDxfHPoly*>(cur)->AddX(v); break;
            case VDXF_HLINE: static_cast<VDxfHLine*>(cur)->StartX = v; break;
            case VDXF_HARC: static_cast<VDxfHArc*>(cur)->X = v; break;
            case VDXF_HELLIPSE: static_cast<VDxfHEllipse*>(cur)->X = v; break;
            case VDXF_HSPLINE: static_cast<VDxfHSpline*>(cur)->AddX(v); break;
            default: ElevationX = v; break;
            }
            break;
        }
        case 20: {
            const double v = r.Real();
            switch (id) {
            case VDXF_HPOLY: static_cast<VDxfHPoly*>(cur)->AddY(v); break;
            case VDXF_HLINE: static_cast<VDxfHLine*>(cur)->StartY = v; break;
            case VDXF_HARC: static_cast<VDxfHArc*>(cur)->Y = v; break;
            case VDXF_HELLIPSE: static_cast<VDxfHEllipse*>(cur)->Y = v; break;
            case VDXF_HSPLINE: static_cast<VDxfHSpline*>(cur)->AddY(v); break;
            default: ElevationY = v; break;
            }
            break;
        }
        case 30: ElevationZ = r.Real(); break;
        case 11:
            if (id == VDXF_HLINE) static_cast<VDxfHLine*>(cur)->EndX = r.Real();
            else if (id == VDXF_HELLIPSE) static_cast<VDxfHEllipse*>(cur)->MajorX = r.Real();
            break;
        case 21:
            if (id == VDXF_HLINE) static_cast<VDxfHLine*>(cur)->EndY = r.Real();
            else if (id == VDXF_HELLIPSE) static_cast<VDxfHEllipse*>(cur)->MajorY = r.Real();
            break;
        case 40:
            if (id == VDXF_HARC) static_cast<VDxfHArc*>(cur)->Radius = r.Real();
            else if (id == VDXF_HELLIPSE) static_cast<VDxfHEllipse*>(cur)->Ratio = r.Real();
            else if (id == VDXF_HSPLINE) static_cast<VDxfHSpline*>(cur)->AddNot(r.Real());
            break;
        case 41: PatternScale = r.Real(); break;
        case 42:
            if (id == VDXF_HPOLY) {
                auto* p = static_cast<VDxfHPoly*>(cur);
                p->SetF(p->PtCnt() - 1, r.Real());
            }
            break;
        case 43: if (ptrn) static_cast<VDxfHPtrn*>(ptrn)->BaseX = r.Real(); break;
        case 44: if (ptrn) static_cast<VDxfHPtrn*>(ptrn)->BaseY = r.Real(); break;
        case 45: if (ptrn) static_cast<VDxfHPtrn*>(ptrn)->OffsetX = r.Real(); break;
        case 46: if (ptrn) static_cast<VDxfHPtrn*>(ptrn)->OffsetY = r.Real(); break;
        case 49: if (ptrn) static_cast<VDxfHPtrn*>(ptrn)->AddD(r.Real()); break;
        case 50:
            if (id == VDXF_HARC) static_cast<VDxfHArc*>(cur)->StartAngle = r.Real();
            else if (id == VDXF_HELLIPSE) static_cast<VDxfHEllipse*>(cur)->StartAngle = r.Real();
            break;
        case 51:
            if (id == VDXF_HARC) static_cast<VDxfHArc*>(cur)->EndAngle = r.Real();
            else if (id == VDXF_HELLIPSE) static_cast<VDxfHEllipse*>(cur)->EndAngle = r.Real();
            break;
        case 52: PatternAngle = r.Real(); break;
        case 53:
            ptrn = ptrn ? PatternDefs.NextData(ptrn) : PatternDefs.TopData();
            if (ptrn) static_cast<VDxfHPtrn*>(ptrn)->Angle = r.Real();
            break;
        case 70: SolidFill = r.Int(); break;
        case 71: Associative = r.Int(); break;
        case 72: edgeType = r.Int() & 0xFF; break;
        case 73:
            closed = r.Int() & 0xFF;
            if (id == VDXF_HARC) static_cast<VDxfHArc*>(cur)->CounterClockwise = closed;
            else if (id == VDXF_HELLIPSE) static_cast<VDxfHEllipse*>(cur)->CounterClockwise = closed;
            else if (id == VDXF_HSPLINE) static_cast<VDxfHSpline*>(cur)->Rational = closed;
            break;
        case 74: if (id == VDXF_HSPLINE) static_cast<VDxfHSpline*>(cur)->Periodic = r.Int(); break;
        case 75: HatchStyle = r.Int(); break;
        case 76: PatternType = r.Int(); break;
        case 77: DoublePattern = r.Int(); break;
        case 78: {
            // A count cannot exceed the pattern lines that the rest of the text can hold.
            const int want = r.Int();
            const unsigned room = (r.Len() - (r.Pos() < r.Len() ? r.Pos() : r.Len())) / kMinPatternLineBytes;
            const unsigned count = want > 0 ? (static_cast<unsigned>(want) < room ? static_cast<unsigned>(want) : room) : 0;
            for (unsigned k = 0; k < count; ++k) AddNew<VDxfHPtrn>(PatternDefs);
            break;
        }
        case 91: r.Count("境界"); break;
        case 93: r.Count("境界の辺"); break;
        case 95: r.Count("境界のスプラインのノット"); break;
        case 96: r.Count("境界のスプラインの制御点"); break;
        case 97: r.Count("境界の元図形"); break;
        case 98: r.Count("シード点"); break;
        case 92:
            // Each boundary path starts afresh, so paths are never merged into one another.
            ++pathNo;
            cur = nullptr;
            break;
        case 94:
            if (prev == 72 && edgeType == 4) startEdge(4);
            if (curId() == VDXF_HSPLINE) static_cast<VDxfHSpline*>(cur)->Degree = r.Int();
            break;
        case 210: ExtrusionX = r.Real(); break;
        case 220: ExtrusionY = r.Real(); break;
        case 230: ExtrusionZ = r.Real(); break;
        default: break;
        }
        prev = n;
    }
    // A hatch whose plane faces down lies mirrored on the drawing; in world coordinates it is a
    // plain one. A tilted plane keeps its extrusion, written back as read.
    if (ExtrusionZ < 0 && std::fabs(ExtrusionX) < 1e-12 && std::fabs(ExtrusionY) < 1e-12) MirrorToWorld();
    return r.Pos();
}
// clang-format on

int VDxfHatch::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "HATCH", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbHatch");
    VDxfWriteReal(file, 10, ElevationX);
    VDxfWriteReal(file, 20, ElevationY);
    VDxfWriteReal(file, 30, ElevationZ);
    VDxfWriteReal(file, 210, ExtrusionX);
    VDxfWriteReal(file, 220, ExtrusionY);
    VDxfWriteReal(file, 230, ExtrusionZ);
    VDxfWritePair(file, 2, PatternName);
    VDxfWriteInt(file, 70, SolidFill);
    VDxfWriteInt(file, 71, Associative);

    int edgePaths = 0;
    int lastPath = 0;
    for (VDxfRec* e = Edges.TopData(); e; e = Edges.NextData(e)) {
        const int no = VDxfEdgePathNo(e);
        if (e == Edges.TopData() || no != lastPath) ++edgePaths;
        lastPath = no;
    }
    VDxfWriteInt(file, 91, PolyPaths.Count + edgePaths);
    for (VDxfRec* p = PolyPaths.TopData(); p; p = PolyPaths.NextData(p)) {
        VDxfWritePair(file, 92, "7");
        p->Write(file);
        VDxfWritePair(file, 97, "0");
    }
    for (VDxfRec* e = Edges.TopData(); e;) {
        const int no = VDxfEdgePathNo(e);
        int n = 0;
        for (VDxfRec* k = e; k && VDxfEdgePathNo(k) == no; k = Edges.NextData(k)) ++n;
        VDxfWritePair(file, 92, "1");
        VDxfWriteInt(file, 93, n);
        for (int i = 0; i < n; ++i, e = Edges.NextData(e)) e->Write(file);
        VDxfWritePair(file, 97, "0");
    }

    VDxfWriteInt(file, 75, HatchStyle);
    VDxfWriteInt(file, 76, PatternType);
    if (PatternDefs.Count > 0) {
        VDxfWriteReal(file, 52, PatternAngle);
        VDxfWriteReal(file, 41, PatternScale);
        VDxfWriteInt(file, 77, DoublePattern);
        VDxfWriteInt(file, 78, PatternDefs.Count);
        for (VDxfRec* p = PatternDefs.TopData(); p; p = PatternDefs.NextData(p)) p->Write(file);
    }
    VDxfWritePair(file, 98, "1");
    VDxfWritePair(file, 10, "0.0");
    VDxfWritePair(file, 20, "0.0");
    return 1;
}
