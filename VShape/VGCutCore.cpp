/*
 * Splits a shape at its crossings with the outline of an area and sorts the pieces into inside and
 * outside. VGCutPieces sets up a Deliver for the two buffers and an AreaCutter, and VGCutAsKind
 * calls the cutter's member for the form the kind is cut as. The cutting functions share one
 * pattern: find the crossings, order them along the shape, then walk from one to the next and hand
 * over what lies between. As a piece runs between neighbouring crossings, one test point on it
 * settles its side.
 */
#include "VGCutCore.h"

#include "VEllipse.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCross.h"
#include "VGCut.h"
#include "VGCutKinds.h"
#include "VGInside.h"
#include "VGPieces.h"
#include "VGSortPt.h"
#include "VGeom.h"
#include "VRect.h"
#include "VShapeKinds.h"

#include <memory>

namespace {

// Hands pieces to the buffer their side asks for; remembers whether any was kept.
class Deliver {
public:
    Deliver(VGBuff* inside, VGBuff* outside, int sort) : m_in(inside), m_out(outside), m_sort(sort) {}

    template <typename Test> void Put(std::unique_ptr<VShape> piece, Test test)
    {
        VGBuff* target = m_in;
        // Without sorting the test is not run and the piece goes to the inside buffer.
        if (m_sort && !test(*piece)) target = m_out;
        // A piece meant for a null buffer is freed with its unique_ptr and leaves the result
        // alone, so a cut whose pieces were all dropped reports 0.
        if (!target) return;
        target->Add(piece.release());
        m_result = 1;
    }
    // True when no piece could land anywhere, which spares the search for crossings. An outside
    // buffer alone is of no use without sorting.
    bool Nothing() const { return !m_in && (!m_sort || !m_out); }
    int Result() const { return m_result; }

private:
    VGBuff* m_in;
    VGBuff* m_out;
    int m_sort;
    int m_result = 0;
};

// A piece made of points is kept when it has two and they do not all lie in one place.
template <typename Get> bool Spread(int n, Get pt)
{
    if (n < 2) return false;
    for (int i = 1; i < n; ++i) {
        if (pt(i) != pt(0)) return true;
    }
    return false;
}

// A crossing on a vertex can be found by both segments that meet there. The piece between the two
// finds is one repeated point, and this check keeps it out of the buffers.
bool PolySpread(const VPoly& p)
{
    return Spread(p.GetPtNum(), [&](int i) { return *p.Pt(i); });
}

bool SplineSpread(const VSpline& s)
{
    return Spread(s.GetPtNum(), [&](int i) { return *s.Pt(i); });
}

// A line from (0,0) to (10,0) crossed at x = 3 and x = 7 gives pieces from 0 to 3, 3 to 7 and 7 to
// 10, tested at 1.5, 5 and 8.5.
int CutLine(const VLine& l, const VShape* area, Deliver& d)
{
    VPtBuff xs;
    if (VGGetCross(&l, area, &xs) == 0) return 0;
    VGSortPt(l.start.x, l.start.y, &xs);
    auto put = [&](const VPt& a, const VPt& b) {
        const VLine piece(a, b);
        // A crossing on an end point leaves a single piece equal to the whole line. Skipping it
        // keeps the result at 0, so the line counts as not cut.
        if (piece != l)
            d.Put(std::make_unique<VLine>(piece), [&](const VShape& s) { return VGCutPieceIn(&s, area) != 0; });
    };
    VPt q = l.start;
    for (int i = 0; i < xs.GetNum(); ++i) {
        const VPt p = *xs.Get(i);
        // Crossings in the same place would give a line without length.
        if (p != q) put(q, p);
        q = p;
    }
    if (q != l.end) put(q, l.end);
    return d.Result();
}

int CutCircle(const VPt& c, double r, const VShape* area, Deliver& d)
{
    const VCircle circle(c, r);
    VPtBuff xs;
    // A single crossing, such as a touch, cannot divide a closed curve.
    if (VGGetCross(&circle, area, &xs) < 2) return 0;
    const VPt first = *xs.Get(0);
    VGSortPt(first.x, first.y, c.x, c.y, 1, &xs);
    const int n = xs.GetNum();
    for (int i = 0; i < n; ++i) {
        const VPt& p = *xs.Get(i);
        // The last arc runs back to the first crossing: three crossings give the arcs 0-1, 1-2 and
        // 2-0.
        const VPt& q = *xs.Get((i + 1) % n);
        const VArcAng aa(c, r, VGetAngle(c.x, c.y, p.x, p.y), VGetAngle(c.x, c.y, q.x, q.y), 1);
        // The three-point form stores the middle of the arc, which is the point tested below. The
        // middle of the chord would not do, as it can lie on the other side of the outline.
        auto arc = std::make_unique<VArc>(aa);
        if (arc->start == arc->end) continue;
        d.Put(std::move(arc), [&](const VShape& s) {
            const VPt m = static_cast<const VArc&>(s).mid;
            return VGCutPtIn(&m, area) != 0;
        });
    }
    return d.Result();
}

// The crossings of an arc, ordered along it from its start.
int ArcCrossings(const VArc& a, const VShape* area, VPtBuff* xs)
{
    if (VGGetCross(&a, area, xs) == 0) return 0;
    const VPt c = a.GetCenter();
    // The order follows the arc's own turning direction. In the other direction the crossings
    // would come out reversed and the pieces would overlap.
    VGSortPt(a.start.x, a.start.y, c.x, c.y, a.IsTurnLeft(), xs);
    return xs->GetNum();
}

int CutArc(const VArc& a, const VShape* area, Deliver& d)
{
    VPtBuff xs;
    if (ArcCrossings(a, area, &xs) == 0) return 0;
    auto put = [&](const VPt& q, const VPt* p) {
        // The piece is a copy of the arc with its ends moved. A null p keeps the arc's own end,
        // for the stretch after the last crossing.
        VArc sub(a);
        sub.ChgStart(q);
        if (p) sub.ChgEnd(*p);
        if (!(sub == a))
            d.Put(std::make_unique<VArc>(sub), [&](const VShape& s) { return VGCutPieceIn(&s, area) != 0; });
    };
    VPt q = a.start;
    for (int i = 0; i < xs.GetNum(); ++i) {
        const VPt p = *xs.Get(i);
        if (q != p) put(q, &p);
        q = p;
    }
    if (q != a.end) put(q, nullptr);
    return d.Result();
}

// Walks the segments and collects points in piece; a crossing ends the piece and starts the next
// at the same point. For (0,0), (10,0), (10,10) crossed at (4,0) and (10,6) the pieces are
// (0,0)-(4,0), then (4,0)-(10,0)-(10,6), then (10,6)-(10,10). The middle one is tested at (7,0),
// halfway along its first segment.
int CutPoly(const VPoly& src, const VShape* area, Deliver& d)
{
    const int n = src.GetPtNum();
    const int segs = src.GetElmNum();
    if (n < 2 || segs == 0) return 0;
    const int straightOnly = src.IsRPoly() ? 0 : 1;
    VPoly piece;
    piece.AddPt(*src.Pt(0));
    auto flush = [&] {
        if (PolySpread(piece))
            d.Put(std::unique_ptr<VShape>(piece.Clone()), [&](const VShape& s) {
                return VGCutPolyPieceIn(static_cast<const VPoly*>(&s), area, straightOnly) != 0;
            });
    };
    // The middle point of an arc segment is stored with the segment's first point. bend must
    // therefore run before AddPt adds the end, while that first point is still the last in piece.
    auto bend = [&](const VPt& mid) { piece.SetHalf(piece.GetPtNum() - 1, mid); };
    for (int i = 0; i < segs; ++i) {
        VArc arc;
        if (src.IsArc(i) && src.GetArc(i, &arc)) {
            VPtBuff xs;
            if (ArcCrossings(arc, area, &xs) == 0) {
                bend(arc.mid);
                piece.AddPt(arc.end);
                continue;
            }
            VPt q = arc.start;
            for (int k = 0; k < xs.GetNum(); ++k) {
                const VPt p = *xs.Get(k);
                VArc sub(arc);
                sub.ChgStart(q);
                sub.ChgEnd(p);
                // The middle is read after both ends were moved, so it belongs to the shortened
                // arc and not to the whole one.
                bend(sub.mid);
                piece.AddPt(p);
                flush();
                piece.Clear();
                piece.AddPt(p);
                q = p;
            }
            VArc rest(arc);
            rest.ChgStart(q);
            bend(rest.mid);
            piece.AddPt(arc.end);
        } else {
            const VLine line = src.GetLine(i);
            VPtBuff xs;
            VGGetCross(&line, area, &xs);
            VGSortPt(line.start.x, line.start.y, &xs);
            for (int k = 0; k < xs.GetNum(); ++k) {
                const VPt p = *xs.Get(k);
                piece.AddPt(p);
                flush();
                piece.Clear();
                piece.AddPt(p);
            }
            piece.AddPt(line.end);
        }
    }
    // Delivers the tail after the last crossing, or the whole polyline when there was none. A
    // caller that must not take the latter for a cut has to ask VGIsCross first.
    flush();
    return d.Result();
}

int CutSpline(const VSpline& src, const VShape* area, Deliver& d)
{
    const int n = src.GetPtNum();
    if (n < 2) return 0;
    auto fresh = [&] {
        auto s = std::make_unique<VSpline>();
        // A new piece does not know the pitch of the source, so it is set each time.
        s->pitch = src.pitch;
        return s;
    };
    auto piece = fresh();
    piece->AddPt(*src.Pt(0), 1);
    auto test = [&](const VShape& s) { return VGCutSplinePieceIn(static_cast<const VSpline*>(&s), area) != 0; };
    // One straight stretch of the walk; d is a division point to carry over when nothing crosses.
    auto stretch = [&](const VPt& q, const VPt& to, bool isDiv) {
        const VLine l(q, to);
        VPtBuff xs;
        if (VGGetCross(&l, area, &xs) == 0) {
            // Division points belong to the point they follow, here the last one of the current
            // piece.
            if (isDiv) piece->divPtBuff(piece->GetPtNum() - 1)->Add(new VPt(to));
            return;
        }
        VGSortPt(q.x, q.y, &xs);
        for (int k = 0; k < xs.GetNum(); ++k) {
            const VPt p = *xs.Get(k);
            piece->AddPt(p, 1);
            if (SplineSpread(*piece)) {
                d.Put(std::move(piece), test);
                // piece was moved from and is null now, so a new one must be in place before the
                // next AddPt.
                piece = fresh();
            } else {
                piece->Clear();
            }
            piece->AddPt(p, 1);
        }
    };
    VPt q = *src.Pt(0);
    for (int i = 0; i < n; ++i) {
        // An open spline has no stretch from its last point back to the first. A closed one has:
        // with three points the walk goes 0-1, 1-2, 2-0, and the tail ends on a copy of point 0.
        if (!src.closed && i == n - 1) break;
        const VPtBuff* div = src.DivPtBuff(i);
        for (int k = 0; div && k < div->GetNum(); ++k) {
            const VPt dv = *div->Get(k);
            stretch(q, dv, true);
            q = dv;
        }
        const VPt next = *src.Pt((i + 1) % n);
        stretch(q, next, false);
        piece->AddPt(next, 1);
        q = next;
    }
    if (SplineSpread(*piece)) d.Put(std::move(piece), test);
    return d.Result();
}

int CutEllipse(const VEllipse& e, const VShape* area, Deliver& d)
{
    VPtBuff xs;
    if (VGGetCross(&e, area, &xs) < 2) return 0;
    const VPt c = e.GetCenter();
    const VPt first = *xs.Get(0);
    VGSortPt(first.x, first.y, c.x, c.y, 1, &xs);
    const int n = xs.GetNum();
    for (int i = 0; i < n; ++i) {
        const VPt& p = *xs.Get(i);
        const VPt& q = *xs.Get((i + 1) % n);
        const double sa = VGetAngle(c.x, c.y, p.x, p.y);
        const double ea = VGetAngle(c.x, c.y, q.x, q.y);
        if (VIsZero(sa - ea)) continue;
        auto arc = std::make_unique<VEllipseArc>(e.corner1, e.corner2, sa, ea, 1, e.tilt);
        // The pitch must be set before Put, because the side test samples the piece at this pitch
        // to find its middle.
        arc->pitch = e.pitch;
        d.Put(std::move(arc), [&](const VShape& s) { return VGCutPieceIn(&s, area) != 0; });
    }
    return d.Result();
}

int CutEllipseArc(const VEllipseArc& e, const VShape* area, Deliver& d)
{
    VPtBuff xs;
    if (VGGetCross(&e, area, &xs) == 0) return 0;
    const VPt c = e.GetCenter();
    const VPt s = e.GetStart();
    VGSortPt(s.x, s.y, c.x, c.y, e.dir, &xs);
    // The copy keeps the corners, tilt, direction and pitch of the arc; only the two angles
    // change. Equal angles mean two crossings in one place, or one on an end, and give no piece.
    auto put = [&](double a, double b) {
        if (VIsZero(a - b)) return;
        auto piece = std::make_unique<VEllipseArc>(e);
        piece->sa = a;
        piece->ea = b;
        d.Put(std::move(piece), [&](const VShape& sh) { return VGCutPieceIn(&sh, area) != 0; });
    };
    // Ends and crossings all get their angles from their points about the centre, so they can be
    // compared with each other.
    double a = VGetAngle(c.x, c.y, s.x, s.y);
    for (int i = 0; i < xs.GetNum(); ++i) {
        const double b = VGetAngle(c.x, c.y, xs.Get(i)->x, xs.Get(i)->y);
        put(a, b);
        a = b;
    }
    const VPt end = e.GetEnd();
    put(a, VGetAngle(c.x, c.y, end.x, end.y));
    return d.Result();
}

} // namespace

namespace {

int PtInCircle(const VPt& pt, const VShape& area)
{
    const auto& c = static_cast<const VCircle&>(area);
    return VGetDist(c.center.x, c.center.y, pt.x, pt.y) <= c.radius ? 1 : 0;
}
template <class T> int PtIn(const VPt& pt, const VShape& area) { return VGAreaIn(&pt, &static_cast<const T&>(area)); }

// Indexed by VShapeID: the kinds a cutting area comes as, and whether a point is inside one.
constexpr int (*kPtIn[])(const VPt&, const VShape&) = {
    nullptr, nullptr, nullptr, PtInCircle, nullptr, nullptr, nullptr, PtIn<VRect>, nullptr, PtIn<VPoly>,
    nullptr, nullptr, nullptr, nullptr,    nullptr, nullptr, nullptr, nullptr,     nullptr,
};

template <class T> int PieceIn(const VShape& piece, const VShape& area)
{
    return VGAreaIn(&piece, &static_cast<const T&>(area));
}

// Indexed by VShapeID: whether a piece without a middle point lies inside an area of the kind.
constexpr int (*kPieceIn[])(const VShape&, const VShape&) = {
    nullptr, nullptr, nullptr, PieceIn<VCircle>, nullptr, nullptr, nullptr, PieceIn<VRect>, nullptr, PieceIn<VPoly>,
    nullptr, nullptr, nullptr, nullptr,          nullptr, nullptr, nullptr, nullptr,        nullptr,
};

int LineMid(const VShape& piece, VPt* out)
{
    const auto& l = static_cast<const VLine&>(piece);
    *out = VPt{(l.start.x + l.end.x) / 2.0, (l.start.y + l.end.y) / 2.0};
    return 1;
}

int ArcMid(const VShape& piece, VPt* out)
{
    *out = static_cast<const VArc&>(piece).mid;
    return 1;
}

int EllipseArcMid(const VShape& piece, VPt* out)
{
    const auto& e = static_cast<const VEllipseArc&>(piece);
    VPtBuff pts;
    // The samples give a test point on the curve itself: of five samples the one at index 2 is
    // taken. Without samples the start has to serve.
    e.GetPolyPitch(&pts, e.pitch);
    *out = pts.GetNum() > 0 ? *pts.Get(pts.GetNum() / 2) : e.GetStart();
    return 1;
}

// Indexed by VShapeID: the middle of the pieces a cut makes.
constexpr int (*kMid[])(const VShape&, VPt*) = {
    nullptr, nullptr, LineMid, nullptr,       nullptr, ArcMid,  nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, EllipseArcMid, nullptr, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

int VGCutPtIn(const VPt* pt, const VShape* area)
{
    if (!pt) return 0;
    const auto in = VShapeKindRow(kPtIn, area);
    // Kinds that cannot be a cutting area have a null row and answer 0.
    return in ? in(*pt, *area) : 0;
}

int VGCutMidPt(const VShape* piece, VPt* out)
{
    if (!out) return 0;
    const auto mid = VShapeKindRow(kMid, piece);
    // out is left as it was when the kind has no middle.
    return mid ? mid(*piece, out) : 0;
}

int VGCutPieceIn(const VShape* piece, const VShape* area)
{
    if (!piece || !area) return 0;
    VPt m;
    // The middle decides where there is one. The ends cannot, since they may lie on the outline,
    // and edges count as inside on both sides of a cut. Other kinds are tested as a whole.
    if (VGCutMidPt(piece, &m)) return VGCutPtIn(&m, area);
    const auto in = VShapeKindRow(kPieceIn, area);
    return in ? in(*piece, *area) : 0;
}

int VGCutPolyPieceIn(const VPoly* piece, const VShape* area, int straightOnly)
{
    if (!piece || piece->GetPtNum() < 2) return 0;
    // The first segment stands for the whole piece, because the outline does not cross between the
    // piece's ends. An arc there is tested at its own middle point, which lies on the curve,
    // unless straightOnly is set.
    const VPt& a = *piece->Pt(0);
    const VPt& b = *piece->Pt(1);
    VPt m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    if (!straightOnly && piece->IsArc(0)) m = *piece->Half(0);
    return VGCutPtIn(&m, area);
}

int VGCutSplinePieceIn(const VSpline* piece, const VShape* area)
{
    if (!piece || piece->GetPtNum() < 2) return 0;
    const VPtBuff* div = piece->DivPtBuff(0);
    const int m = div ? div->GetNum() : 0;
    VPt t;
    // Division points lie along the first stretch of the spline, so one of them is used when there
    // is one, the second if possible. Otherwise the test point is halfway between the first two
    // points.
    if (m >= 2)
        t = *div->Get(1);
    else if (m == 1)
        t = *div->Get(0);
    else
        t = VPt{(piece->Pt(0)->x + piece->Pt(1)->x) / 2.0, (piece->Pt(0)->y + piece->Pt(1)->y) / 2.0};
    return VGCutPtIn(&t, area);
}

namespace {

// The area cut of each form, for the kinds table.
struct AreaCutter {
    const VShape* area;
    // Held by reference, so that the pieces and the result collect in the Deliver that VGCutPieces
    // owns.
    Deliver& d;

    int Line(const VLine& l) { return CutLine(l, area, d); }
    int Circle(const VPt& c, double r) { return CutCircle(c, r, area, d); }
    int Arc(const VArc& a) { return CutArc(a, area, d); }
    int Poly(const VPoly& p) { return CutPoly(p, area, d); }
    int Spline(const VSpline& s) { return CutSpline(s, area, d); }
    int Ellipse(const VEllipse& e) { return CutEllipse(e, area, d); }
    int EllipseArc(const VEllipseArc& e) { return CutEllipseArc(e, area, d); }
    // A group is cut member by member by its callers.
    int Mix(const VMix&) { return 0; }
};

} // namespace

// Pieces are appended and the buffers are not cleared first; CutFace relies on this when it fills
// one buffer in two passes. A null shape or area, or no buffer to fill, gives 0.
int VGCutPieces(const VShape* elm, const VShape* area, VGBuff* inside, VGBuff* outside, int sort, BYTE flags)
{
    if (!elm || !area) return 0;
    Deliver d(inside, outside, sort);
    if (d.Nothing()) return 0;
    AreaCutter cutter{area, d};
    return VGCutAsKind(*elm, flags, cutter);
}
