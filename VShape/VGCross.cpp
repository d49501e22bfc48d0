/*
 * Finds where shapes meet by sending each shape through one table of kinds, CrossKinds, to an
 * operation that handles its form. Cross looks up b first: a simple b is held as a Fixed element
 * while Pass takes a apart, and a composite b sends both to Composite, which takes a apart and
 * runs each piece as the fixed element over b. Crossing a shape with an unbounded line uses the
 * same table with StraightOp and needs no fixed element. These searches report to a Sink, which
 * stores or merely counts the points and, in first-only mode, tells the loops to stop.
 */
#include "VGCross.h"

#include "VGBounds.h"
#include "VGDist.h"
#include "VGPieces.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VShapeKinds.h"

#include <cmath>
#include <vector>

namespace {

// Where found points go: the caller's buffer or nowhere, and whether the first one ends the search.
class Sink {
public:
    Sink(VPtBuff* out, bool firstOnly) : m_out(out), m_first(firstOnly) {}
    int Add(const VPt& p)
    {
        // A point with an infinite or NaN coordinate is not counted and does not end a first-only
        // search, so VGIsCross and VGGetCross agree on it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
        if (m_out) m_out->Add(new VPt(p));
        m_done = m_first;
        return 1;
    }
    // Takes over a point of a temporary buffer.
    int Take(VPt* p)
    {
        // Ownership of p ends here either way: the buffer receives it, or it is deleted when the
        // caller only counts. The count is 1 in both cases.
        if (m_out)
            m_out->Add(p);
        else
            delete p;
        m_done = m_first;
        return 1;
    }
    bool Done() const { return m_done; }
    bool FirstOnly() const { return m_first; }

private:
    VPtBuff* m_out;
    bool m_first;
    bool m_done = false;
};

// The test is a distance that passes VIsZero, not exact equality, since computed crossing points
// carry rounding error.
bool OnShape(const VShape* e, const VPt& p) { return VIsZero(VGGetDist(e, p)) != 0; }

// Gathers the points of one polyline, spline or Bezier curve and hands on all but the repeats
// of the point handed on just before.
template <typename Fill> int Collapsed(Sink& sink, Fill fill)
{
    // Repeats arise at joints: a crossing at the vertex shared by two pieces is found once for
    // each. Only neighbours are compared, so A, A, B, A comes out as A, B, A with a count of 3.
    VPtBuff tmp;
    Sink local(&tmp, sink.FirstOnly());
    fill(local);
    int count = 0;
    VPt last;
    for (int i = 0; i < tmp.GetNum(); ++i) {
        VPt* p = tmp.Get(i);
        if (i > 0 && *p == last) {
            delete p;
            continue;
        }
        // Copied before Take, which may delete p.
        last = *p;
        count += sink.Take(p);
    }
    // Each pointer has by now been handed on or deleted, so the buffer lets go of them without
    // deleting.
    tmp.Clear(0);
    return count;
}

// An arc as the passes use it: its circle, and the element that decides whether a point is on it.
struct ArcP {
    VPt c;
    double r = 0.0;
    const VShape* self = nullptr;
};

// self points at the argument, so the ArcP must not outlive it.
ArcP ArcOf(const VArc& a) { return ArcP{a.GetCenter(), a.GetR(), &a}; }
ArcP ArcOf(const VArcAng& a) { return ArcP{a.center, a.radius, &a}; }

// The element a pass holds fixed.
struct Fixed {
    // kind says which of seg, cir and arc is filled; arcP matters for Arc alone and is valid only
    // once RunPass has set it.
    enum Kind { Seg, Cir, Arc } kind = Seg;
    VLine seg;
    VCircle cir;
    VArc arc;
    ArcP arcP;
};

Fixed FixedSeg(const VLine& l)
{
    Fixed f;
    f.kind = Fixed::Seg;
    f.seg = l;
    return f;
}

Fixed FixedCir(const VPt& c, double r)
{
    Fixed f;
    f.kind = Fixed::Cir;
    f.cir = VCircle(c, r);
    return f;
}

// The arc's pointer inside arcP is set by the caller once the Fixed has its final address.
Fixed FixedArc(const VArc& a)
{
    Fixed f;
    f.kind = Fixed::Arc;
    f.arc = a;
    return f;
}

const VShape* FixedShape(const Fixed& f)
{
    switch (f.kind) {
    case Fixed::Seg: return &f.seg;
    case Fixed::Cir: return &f.cir;
    default: return &f.arc;
    }
}

// Exact pairs.

int SegSeg(const VLine& fixed, const VLine& piece, Sink& sink)
{
    VPt m;
    if (VGetCrossLL(fixed.start.x, fixed.start.y, fixed.end.x, fixed.end.y, piece.start.x, piece.start.y, piece.end.x,
                    piece.end.y, &m.x, &m.y))
        return sink.Add(m);
    // Parallel or apart: the ends that lie on the other segment, each once.
    const VPt ends[4] = {fixed.start, fixed.end, piece.start, piece.end};
    // other[k] is the segment that ends[k] does not belong to. With (0,0)-(4,0) fixed and
    // (2,0)-(6,0) as the piece, (4,0) and then (2,0) are reported; two identical segments give
    // their two ends, the later two being skipped as repeats.
    const VLine* other[4] = {&piece, &piece, &fixed, &fixed};
    VPt seen[4];
    int n = 0;
    int count = 0;
    for (int k = 0; k < 4 && !sink.Done(); ++k) {
        if (!OnShape(other[k], ends[k])) continue;
        bool dup = false;
        for (int j = 0; j < n; ++j) dup = dup || seen[j] == ends[k];
        if (dup) continue;
        seen[n++] = ends[k];
        count += sink.Add(ends[k]);
    }
    return count;
}

int SegCir(const VLine& s, const VPt& c, double r, Sink& sink)
{
    double p[4];
    const int n = VGetCrossLC(s.start.x, s.start.y, s.end.x, s.end.y, c.x, c.y, r, &p[0], &p[1], &p[2], &p[3]);
    int count = 0;
    for (int k = 0; k < n && !sink.Done(); ++k) count += sink.Add(VPt{p[2 * k], p[2 * k + 1]});
    return count;
}

int SegArc(const VLine& s, const ArcP& a, Sink& sink)
{
    double p[4];
    const int n = VGetCrossLC(s.start.x, s.start.y, s.end.x, s.end.y, a.c.x, a.c.y, a.r, &p[0], &p[1], &p[2], &p[3]);
    int count = 0;
    for (int k = 0; k < n && !sink.Done(); ++k) {
        const VPt q{p[2 * k], p[2 * k + 1]};
        // The solver is given the full circle of the arc, so a point on the part the arc leaves
        // out is dropped by the arc's own distance test.
        if (OnShape(&s, q) && OnShape(a.self, q)) count += sink.Add(q);
    }
    return count;
}

// Both circles' points; keep decides which of them are reported.
template <typename Keep> int CirCir(const VPt& c1, double r1, const VPt& c2, double r2, Sink& sink, Keep keep)
{
    double p[4];
    const int n = VGetCrossCC(c1.x, c1.y, r1, c2.x, c2.y, r2, &p[0], &p[1], &p[2], &p[3]);
    int count = 0;
    for (int k = 0; k < n && !sink.Done(); ++k) {
        const VPt q{p[2 * k], p[2 * k + 1]};
        if (keep(q)) count += sink.Add(q);
    }
    return count;
}

int CirArc(const VPt& c, double r, const ArcP& a, Sink& sink)
{
    return CirCir(c, r, a.c, a.r, sink, [&](const VPt& q) { return OnShape(a.self, q); });
}

int ArcArc(const ArcP& fixed, const ArcP& piece, Sink& sink)
{
    return CirCir(fixed.c, fixed.r, piece.c, piece.r, sink,
                  [&](const VPt& q) { return OnShape(fixed.self, q) && OnShape(piece.self, q); });
}

// A piece of the element taken apart against the fixed element.
int LineVsFixed(const VLine& l, const Fixed& f, Sink& sink)
{
    switch (f.kind) {
    case Fixed::Seg: return SegSeg(f.seg, l, sink);
    case Fixed::Cir: return SegCir(l, f.cir.center, f.cir.radius, sink);
    default: return SegArc(l, f.arcP, sink);
    }
}

int CircleVsFixed(const VPt& c, double r, const Fixed& f, Sink& sink)
{
    switch (f.kind) {
    case Fixed::Seg: return SegCir(f.seg, c, r, sink);
    case Fixed::Cir: return CirCir(f.cir.center, f.cir.radius, c, r, sink, [](const VPt&) { return true; });
    default: return CirArc(c, r, f.arcP, sink);
    }
}

int ArcVsFixed(const ArcP& a, const Fixed& f, Sink& sink)
{
    switch (f.kind) {
    case Fixed::Seg: return SegArc(f.seg, a, sink);
    case Fixed::Cir: return CirArc(f.cir.center, f.cir.radius, a, sink);
    default: return ArcArc(f.arcP, a, sink);
    }
}

int PointOn(const VShape* e, const VPt& p, Sink& sink) { return OnShape(e, p) ? sink.Add(p) : 0; }

int PieceVsFixed(const VGPiece& piece, const Fixed& f, Sink& sink)
{
    switch (piece.kind) {
    case VGPiece::Point: return PointOn(FixedShape(f), piece.pt, sink);
    case VGPiece::Seg: return LineVsFixed(piece.line, f, sink);
    default: return ArcVsFixed(ArcOf(piece.arc), f, sink);
    }
}

// How crossing takes each kind: as a point, a segment, a circle, an arc, the pieces of a curve,
// the parts of a mix or the polyline it is drawn as. An operation provides one member per form.
template <class Op> struct CrossKinds {
    using Row = int (*)(const VShape&, Op&);

    static int None(const VShape&, Op&) { return 0; }
    static int Point(const VShape& e, Op& op) { return op.Point(static_cast<const VPoint&>(e).pt); }
    static int Line(const VShape& e, Op& op) { return op.Line(static_cast<const VLine&>(e)); }
    static int Circle(const VShape& e, Op& op)
    {
        const auto& c = static_cast<const VCircle&>(e);
        return op.Circle(c.center, c.radius);
    }
    static int Cir3Pt(const VShape& e, Op& op)
    {
        VPt c;
        double r;
        return VGCir3Circle(static_cast<const VCir3Pt&>(e), &c, &r) ? op.Circle(c, r) : 0;
    }
    static int Arc(const VShape& e, Op& op) { return op.Arc(static_cast<const VArc&>(e)); }
    static int ArcAng(const VShape& e, Op& op) { return op.ArcAng(static_cast<const VArcAng&>(e)); }
    static int Pieces(const VShape& e, Op& op) { return op.Pieces(e); }
    static int Mix(const VShape& e, Op& op) { return op.Mix(static_cast<const VMix&>(e)); }
    static int Converted(const VShape& e, Op& op)
    {
        // The polyline lives for this call alone, which is enough because Sink::Add copies points.
        // Whole sends it through the table again, so the polyline's own row must not become
        // Converted, or the lookup could recurse without end.
        VPoly p;
        return VShapeToVPoly(&e, &p) ? op.Whole(p) : 0;
    }

    // An entry's position decides the kind it serves, and the handlers cast without checking, so
    // entries cannot be reordered and a new kind needs its entry at its own place.
    static constexpr Row rows[] = {
        None,   Point,  Line,      Circle,    Cir3Pt,    Arc,       ArcAng,    Converted, Converted, Pieces,
        Pieces, Pieces, Converted, Converted, Converted, Converted, Converted, Mix,       Converted,
    };
};

template <class Op> int CrossAsKind(const VShape& e, Op& op)
{
    return VShapeKindRow(CrossKinds<Op>::rows, &e, &CrossKinds<Op>::None)(e, op);
}

int Pass(const VShape* e, const Fixed& f, Sink& sink);
int Composite(const VShape* a, const VShape* b, Sink& sink);

// The segment, circle and arc passes: a shape taken apart against the fixed element f.
struct PassOp {
    const Fixed& f;
    Sink& sink;
    int Point(const VPt& p) { return PointOn(FixedShape(f), p, sink); }
    int Line(const VLine& l) { return LineVsFixed(l, f, sink); }
    int Circle(const VPt& c, double r) { return CircleVsFixed(c, r, f, sink); }
    int Arc(const VArc& a) { return ArcVsFixed(ArcOf(a), f, sink); }
    int ArcAng(const VArcAng& a) { return ArcVsFixed(ArcOf(a), f, sink); }
    int Pieces(const VShape& e)
    {
        return Collapsed(sink, [&](Sink& local) {
            VGForPieces(&e, [&](const VGPiece& p) {
                PieceVsFixed(p, f, local);
                // The walk is stopped by local, not sink: sink turns done only when Collapsed
                // hands the gathered points on.
                return local.Done();
            });
        });
    }
    int Mix(const VMix& m)
    {
        int count = 0;
        VGForMixParts(m, [&](const VShape* part) {
            // Parts report straight to sink, so a point where two parts join can be reported once
            // for each of them.
            count += Pass(part, f, sink);
            return sink.Done();
        });
        return count;
    }
    int Whole(const VPoly& p) { return Pass(&p, f, sink); }
};

int Pass(const VShape* e, const Fixed& f, Sink& sink)
{
    if (sink.Done()) return 0;
    PassOp op{f, sink};
    return CrossAsKind(*e, op);
}

// Runs a pass with f given its final address, so that its arc can answer for itself.
int RunPass(const VShape* e, Fixed f, Sink& sink)
{
    // ArcOf stores the address of f.arc. Set before the by-value call, it would point into the
    // caller's Fixed; set here it stays right, because Pass and PassOp hold f by reference.
    if (f.kind == Fixed::Arc) f.arcP = ArcOf(f.arc);
    return Pass(e, f, sink);
}

// A piece of a against a composite b, which the pass takes apart.
int PieceVsWhole(const VGPiece& piece, const VShape* b, Sink& sink)
{
    switch (piece.kind) {
    case VGPiece::Point: return PointOn(b, piece.pt, sink);
    case VGPiece::Seg: return RunPass(b, FixedSeg(piece.line), sink);
    default: return RunPass(b, FixedArc(piece.arc), sink);
    }
}

// One shape held fixed while the pass takes other apart.
struct AgainstOp {
    // The members receive the shape that was looked up in the table and hold it fixed; other is
    // the shape that gets taken apart.
    const VShape* other;
    Sink& sink;
    int Point(const VPt& p) { return PointOn(other, p, sink); }
    int Line(const VLine& l) { return RunPass(other, FixedSeg(l), sink); }
    int Circle(const VPt& c, double r) { return RunPass(other, FixedCir(c, r), sink); }
    int Arc(const VArc& a) { return RunPass(other, FixedArc(a), sink); }
    int ArcAng(const VArcAng& a) { return RunPass(other, FixedArc(VArc(a)), sink); }
};

// The composite pass: a taken apart, each piece against b taken whole.
struct CompositeOp : AgainstOp {
    int Pieces(const VShape& a)
    {
        // Repeats are collapsed twice. Where a vertex of a lies on a vertex of b, each of a's two
        // pieces can meet two pieces of b: the pass over b makes one point of each pair, and this
        // call makes one of those two.
        return Collapsed(sink, [&](Sink& local) {
            VGForPieces(&a, [&](const VGPiece& p) {
                PieceVsWhole(p, other, local);
                return local.Done();
            });
        });
    }
    int Mix(const VMix& m)
    {
        int count = 0;
        VGForMixParts(m, [&](const VShape* part) {
            // Each part is looked up by its own kind, so a simple part becomes the fixed element
            // and a curve is taken apart in turn.
            count += Composite(part, other, sink);
            return sink.Done();
        });
        return count;
    }
    int Whole(const VPoly& p) { return Composite(&p, other, sink); }
};

int Composite(const VShape* a, const VShape* b, Sink& sink)
{
    if (sink.Done()) return 0;
    CompositeOp op{{b, sink}};
    return CrossAsKind(*a, op);
}

// b as the fixed element of a pass over a, or, when b is itself taken apart, the composite pass.
struct CrossOp : AgainstOp {
    // other is passed first, so its pieces form the outer loop and set the order of the points.
    // The inherited members serve a simple b.
    int Pieces(const VShape& b) { return Composite(other, &b, sink); }
    int Mix(const VMix& b) { return Composite(other, &b, sink); }
    int Whole(const VPoly& b) { return Composite(other, &b, sink); }
};

int Cross(const VShape* a, const VShape* b, Sink& sink)
{
    // Only a's kind is range-checked here; b's is left to the table. For a line a and a polyline b
    // the path is CrossOp::Pieces, Composite, AgainstOp::Line, RunPass, PassOp::Pieces, then
    // SegSeg for each straight piece.
    if (!a || !b || a->GetID() < VShapeIDPoint || a->GetID() > VShapeIDClothoid) return 0;
    CrossOp op{{a, sink}};
    return CrossAsKind(*b, op);
}

// The unbounded line.

struct Straight {
    VPt p1;
    VPt p2;
    // Measured to the unbounded line, so p1 and p2 fix its place and direction but are not its
    // ends.
    bool On(const VPt& q) const { return VIsZero(VGetDistStraight(p1.x, p1.y, p2.x, p2.y, q.x, q.y)) != 0; }
};

int STLine(const VLine& l, const Straight& s, Sink& sink)
{
    VPt m;
    // The solver treats l as unbounded too, hence the distance test on the meeting point.
    if (VGetCrossSS(s.p1.x, s.p1.y, s.p2.x, s.p2.y, l.start.x, l.start.y, l.end.x, l.end.y, &m.x, &m.y))
        return OnShape(&l, m) ? sink.Add(m) : 0;
    int count = 0;
    // In the parallel case a segment lying on the line reports its two ends, so (1,0)-(3,0) on the
    // x axis counts 2; a segment of zero length counts once.
    if (s.On(l.start)) count += sink.Add(l.start);
    if (!sink.Done() && l.end != l.start && s.On(l.end)) count += sink.Add(l.end);
    return count;
}

int STCircle(const VPt& c, double r, const Straight& s, const VShape* arc, Sink& sink)
{
    double p[4];
    const int n = VGetCrossSC(s.p1.x, s.p1.y, s.p2.x, s.p2.y, c.x, c.y, r, &p[0], &p[1], &p[2], &p[3]);
    int count = 0;
    for (int k = 0; k < n && !sink.Done(); ++k) {
        const VPt q{p[2 * k], p[2 * k + 1]};
        // A null arc means the full circle, where each solved point counts.
        if (!arc || OnShape(arc, q)) count += sink.Add(q);
    }
    return count;
}

int STPass(const VShape* e, const Straight& s, Sink& sink);

struct StraightOp {
    const Straight& s;
    Sink& sink;
    int Point(const VPt& p) { return s.On(p) ? sink.Add(p) : 0; }
    int Line(const VLine& l) { return STLine(l, s, sink); }
    int Circle(const VPt& c, double r) { return STCircle(c, r, s, nullptr, sink); }
    int Arc(const VArc& a) { return STCircle(a.GetCenter(), a.GetR(), s, &a, sink); }
    int ArcAng(const VArcAng& a) { return STCircle(a.center, a.radius, s, &a, sink); }
    int Pieces(const VShape& e)
    {
        // A line through the vertex of two pieces meets both, so the finds are collapsed here too.
        // The return values of the inner calls are dropped because Collapsed counts what it hands
        // on.
        return Collapsed(sink, [&](Sink& local) {
            VGForPieces(&e, [&](const VGPiece& p) {
                switch (p.kind) {
                case VGPiece::Point:
                    if (s.On(p.pt)) local.Add(p.pt);
                    break;
                case VGPiece::Seg: STLine(p.line, s, local); break;
                default: STCircle(p.arc.GetCenter(), p.arc.GetR(), s, &p.arc, local); break;
                }
                return local.Done();
            });
        });
    }
    int Mix(const VMix& m)
    {
        int count = 0;
        VGForMixParts(m, [&](const VShape* part) {
            count += STPass(part, s, sink);
            return sink.Done();
        });
        return count;
    }
    int Whole(const VPoly& p) { return STPass(&p, s, sink); }
};

int STPass(const VShape* e, const Straight& s, Sink& sink)
{
    if (sink.Done()) return 0;
    StraightOp op{s, sink};
    return CrossAsKind(*e, op);
}

} // namespace

int VGGetCross(const VShape* a, const VShape* b, VPtBuff* out)
{
    Sink sink(out, false);
    return Cross(a, b, sink);
}

int VGGetCross(const VShape* a, const VPtBuff* pts, int closed, VPtBuff* out)
{
    if (!pts) return 0;
    const VGBorrowedPoly b(pts, closed);
    return VGGetCross(a, &b.Poly(), out);
}

int VGIsCross(const VShape* a, const VShape* b)
{
    // No buffer and first-only: the first accepted point ends the search, and the count is reduced
    // to 0 or 1.
    Sink sink(nullptr, true);
    return Cross(a, b, sink) > 0 ? 1 : 0;
}

int VGIsCross(const VShape* a, const VPtBuff* pts, int closed)
{
    if (!pts) return 0;
    const VGBorrowedPoly b(pts, closed);
    return VGIsCross(a, &b.Poly());
}

int VGGetCrossST(const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4, VPtBuff* out)
{
    VPt m;
    if (!VGetCrossSS(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, &m.x, &m.y)) return 0;
    if (out) out->Add(new VPt(m));
    return 1;
}

int VGIsCrossST(const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4)
{
    return VGetCrossSS(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, nullptr, nullptr) ? 1 : 0;
}

int VGGetCrossST(const VShape* e, const VPt& p1, const VPt& p2, VPtBuff* out)
{
    if (!e) return 0;
    Sink sink(out, false);
    // StraightOp keeps a reference to this temporary, which lives until the full expression ends.
    return STPass(e, Straight{p1, p2}, sink);
}

int VGIsCrossST(const VShape* e, const VPt& p1, const VPt& p2)
{
    if (!e) return 0;
    Sink sink(nullptr, true);
    return STPass(e, Straight{p1, p2}, sink) > 0 ? 1 : 0;
}
