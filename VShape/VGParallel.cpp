/*
 * Builds parallel copies of elements at a distance d. Straight segments shift sideways, arcs and
 * circles change radius about a fixed centre, and rectangles and ellipses are inflated. Chains are
 * offset segment by segment and neighbours rejoined where they cross, by ParallelChain for plain
 * points and by ParallelSegs once arcs are present. Splines and Bezier curves have their points
 * moved as a straight chain before the curve is divided anew. VGParallelElm and VGParallelElmF
 * pick the form through kParallel and return a new element that the caller owns.
 */
#include "VGParallel.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VSpline.h"

#include <cmath>
#include <vector>

namespace {

// Corner mode: unbounded lines or only where the offset segments themselves cross.
enum class Corner { Unbounded, Bounded };

struct Seg {
    VPt a;
    VPt b;
};

Seg OffsetSeg(const VPt& a, const VPt& b, double d)
{
    // A quarter turn anticlockwise from the segment's direction: (0,0) to (10,0) with d = 2
    // becomes (0,2) to (10,2), and with -2 it lands on the other side.
    const double t = VGetAngle(a.x, a.y, b.x, b.y) + VGetPi(0.5);
    const double mx = d * std::cos(t), my = d * std::sin(t);
    return Seg{VPt{a.x + mx, a.y + my}, VPt{b.x + mx, b.y + my}};
}

bool Cross(const Seg& p, const Seg& q, Corner mode, VPt* out)
{
    if (mode == Corner::Unbounded)
        return VGetCrossSS(p.a.x, p.a.y, p.b.x, p.b.y, q.a.x, q.a.y, q.b.x, q.b.y, &out->x, &out->y) != 0;
    return VGetCrossLL(p.a.x, p.a.y, p.b.x, p.b.y, q.a.x, q.a.y, q.b.x, q.b.y, &out->x, &out->y) != 0;
}

VArc OffsetArc(const VArc& a, double d)
{
    // Each point moves along its own ray from the centre, so the circle stays concentric: radius 5
    // becomes 7 with d = 2 and 3 with -2. With -7 the points pass through the centre and land 2
    // beyond it.
    VPt c;
    if (!VGetCirCenter(a.start.x, a.start.y, a.end.x, a.end.y, a.mid.x, a.mid.y, &c.x, &c.y)) c = a.GetCenter();
    auto move = [&](const VPt& p) {
        const double ang = VGetAngle(c.x, c.y, p.x, p.y);
        return VPt{p.x + d * std::cos(ang), p.y + d * std::sin(ang)};
    };
    return VArc(move(a.start), move(a.mid), move(a.end));
}

// Rewrites the points of a straight chain in place with its offset.
void ParallelChain(std::vector<VPt>& pts, bool closed, const std::vector<double>& dist, Corner mode)
{
    const int n = static_cast<int>(pts.size());
    if (n <= 1) return;
    // pts is overwritten as the loop runs while the offsets need the original points, hence the
    // copy. dist must hold one entry per segment: n for a closed chain of three or more points, n
    // - 1 for an open one.
    const std::vector<VPt> src = pts;
    const Seg first = OffsetSeg(src[0], src[1], dist[0]);
    pts[0] = first.a;
    pts[1] = first.b;
    // Two points make one segment, so a closed chain of two ends here as well.
    if (n == 2) return;
    Seg prev = first;
    const int last = closed ? n - 1 : n - 2;
    for (int i = 1; i <= last; ++i) {
        const Seg cur =
            OffsetSeg(src[static_cast<size_t>(i)], src[static_cast<size_t>((i + 1) % n)], dist[static_cast<size_t>(i)]);
        VPt corner;
        // The vertex count must not change, so without a crossing the new segment's start serves
        // as the corner. Offsetting (0,0), (10,0), (10,10) by -2 puts the corner at (12,-2)
        // unbounded; bounded, the segments miss each other and it is (12,0).
        if (!Cross(cur, prev, mode, &corner)) corner = cur.a;
        pts[static_cast<size_t>(i)] = corner;
        // The next corner is sought on what is left of this segment, which matters in bounded
        // mode.
        prev = Seg{corner, cur.b};
    }
    if (!closed) {
        pts[static_cast<size_t>(n - 1)] = prev.b;
        return;
    }
    VPt corner;
    // Vertex 0 is settled last because it needs the closing segment. Without a crossing it stays
    // at the start of the first offset.
    if (Cross(Seg{pts[0], pts[1]}, prev, mode, &corner)) pts[0] = corner;
}

// One offset segment of a polyline with arcs.
struct Piece {
    bool arc = false;
    VPt a;
    VPt b;
    VArc circle;
};

Piece OffsetPiece(const VPoly& src, int i, double d)
{
    Piece p;
    VArc a;
    if (src.GetArc(i, &a)) {
        p.arc = true;
        p.circle = OffsetArc(a, d);
        p.a = p.circle.start;
        p.b = p.circle.end;
    } else {
        const VLine l = src.GetLine(i);
        const Seg s = OffsetSeg(l.start, l.end, d);
        p.a = s.a;
        p.b = s.b;
    }
    return p;
}

void CircleOf(const VArc& a, VPt* c, double* r)
{
    if (!VGetCirCenter(a.start.x, a.start.y, a.end.x, a.end.y, a.mid.x, a.mid.y, &c->x, &c->y)) *c = a.GetCenter();
    *r = VGetDist(c->x, c->y, a.start.x, a.start.y);
}

// b must be the end at the corner, since of two crossings the one nearer to b wins. Line (0,0) to
// (10,0) and a circle of radius 3 round (12,0) meet, unbounded, at x = 9 and 15, and 9 is taken.
// The arc counts as its whole circle in both modes.
bool CornerLineArc(const VPt& a, const VPt& b, const VArc& arc, Corner mode, VPt* out)
{
    VPt c;
    double r;
    CircleOf(arc, &c, &r);
    double p[4];
    const int n = mode == Corner::Unbounded ? VGetCrossSC(a.x, a.y, b.x, b.y, c.x, c.y, r, &p[0], &p[1], &p[2], &p[3])
                                            : VGetCrossLC(a.x, a.y, b.x, b.y, c.x, c.y, r, &p[0], &p[1], &p[2], &p[3]);
    if (n == 0) return false;
    // With one crossing p[2] and p[3] may hold nothing, so n is tested before they are read.
    if (n == 1 || VGetDistSQ(p[0], p[1], b.x, b.y) <= VGetDistSQ(p[2], p[3], b.x, b.y))
        *out = VPt{p[0], p[1]};
    else
        *out = VPt{p[2], p[3]};
    return true;
}

// Both arcs count as whole circles whatever the mode. The crossing nearer to the end of a1 is
// taken, so a1 must be the earlier segment.
bool CornerArcArc(const VArc& a1, const VArc& a2, VPt* out)
{
    VPt c1, c2;
    double r1, r2;
    CircleOf(a1, &c1, &r1);
    CircleOf(a2, &c2, &r2);
    double p[4];
    const int n = VGetCrossCC(c1.x, c1.y, r1, c2.x, c2.y, r2, &p[0], &p[1], &p[2], &p[3]);
    if (n == 0) return false;
    const VPt& e = a1.end;
    if (n == 1 || VGetDistSQ(p[0], p[1], e.x, e.y) <= VGetDistSQ(p[2], p[3], e.x, e.y))
        *out = VPt{p[0], p[1]};
    else
        *out = VPt{p[2], p[3]};
    return true;
}

bool FindCorner(const Piece& prev, const Piece& cur, Corner mode, VPt* out)
{
    if (!prev.arc && !cur.arc) return Cross(Seg{prev.a, prev.b}, Seg{cur.a, cur.b}, mode, out);
    if (!prev.arc && cur.arc) return CornerLineArc(prev.a, prev.b, cur.circle, mode, out);
    // The line leaves the arc here, so its points go in reversed to put the shared corner second.
    if (prev.arc && !cur.arc) return CornerLineArc(cur.b, cur.a, prev.circle, mode, out);
    return CornerArcArc(prev.circle, cur.circle, out);
}

// Appends the offset vertices and arc mid-points of a polyline with arcs to an empty output.
void ParallelSegs(const VPoly& src, const std::vector<double>& dist, Corner mode, VPoly* out)
{
    const int n = src.GetPtNum();
    if (n < 2) return;
    const int s = src.GetElmNum();
    Piece prev = OffsetPiece(src, 0, dist[0]);
    out->AddPt(prev.a);
    // An arc's mid-point is stored at the vertex where the arc starts, the last but one, so this
    // must run right after the arc's end vertex is added.
    auto bendLast = [&](const Piece& p) {
        if (p.arc) out->SetHalf(out->GetPtNum() - 2, p.circle.mid);
    };
    for (int i = 1; i < s; ++i) {
        const Piece cur = OffsetPiece(src, i, dist[static_cast<size_t>(i)]);
        VPt corner;
        if (FindCorner(prev, cur, mode, &corner)) {
            out->AddPt(corner);
            bendLast(prev);
        } else {
            // Without a crossing both loose ends become vertices joined by a straight side, so the
            // result can have more vertices than src.
            out->AddPt(prev.b);
            bendLast(prev);
            out->AddPt(cur.a);
        }
        prev = cur;
    }
    if (!src.closed) {
        out->AddPt(prev.b);
        bendLast(prev);
        return;
    }
    const Piece first = OffsetPiece(src, 0, dist[0]);
    VPt corner;
    if (FindCorner(prev, first, mode, &corner)) {
        if (!prev.arc) {
            out->SetPt(0, corner);
        } else {
            VArc a = prev.circle;
            a.ChgEnd(corner);
            // The closing arc starts at the last vertex and ends at vertex 0, so its index is one
            // higher than bendLast would use.
            out->SetHalf(out->GetPtNum() - 1, a.mid);
            out->SetPt(0, a.end);
        }
    } else {
        // The last offset keeps its own end, and the closed flag adds a straight side from there
        // to vertex 0.
        out->AddPt(prev.b);
        bendLast(prev);
    }
}

void ParallelPoly(const VPoly& in, const std::vector<double>& dist, Corner mode, VPoly* out)
{
    // Working from a copy lets out be the same object as in, since both paths below overwrite out.
    const VPoly src(in);
    if (!src.IsRPoly() || src.GetPtNum() < 2) {
        *out = src;
        std::vector<VPt> pts;
        for (int i = 0; i < out->GetPtNum(); ++i) pts.push_back(*out->Pt(i));
        ParallelChain(pts, src.closed != 0, dist, mode);
        for (int i = 0; i < out->GetPtNum(); ++i) out->SetPt(i, pts[static_cast<size_t>(i)]);
        return;
    }
    out->Clear();
    out->closed = src.closed;
    ParallelSegs(src, dist, mode, out);
}

// The distance list of the per-segment forms, one entry per segment.
std::vector<double> PerSegment(const VPoly& in, const double* d)
{
    const int segs = in.GetElmNum();
    // d must supply GetElmNum() values. An empty list gets a single 0 so that dist[0] exists.
    std::vector<double> v(d, d + (segs > 0 ? segs : 0));
    if (v.empty()) v.push_back(0.0);
    return v;
}

VPt AwayFrom(const VPt& c, const VPt& p, double d)
{
    const double a = VGetAngle(c.x, c.y, p.x, p.y);
    return VPt{p.x + d * std::cos(a), p.y + d * std::sin(a)};
}

} // namespace

void VGParallel(const VLine& in, const double& d, VLine* out)
{
    const Seg s = OffsetSeg(in.start, in.end, d);
    out->start = s.a;
    out->end = s.b;
}

void VGParallel(const VPoly& in, const double& d, VPoly* out)
{
    const int segs = in.GetPtNum();
    // One entry per vertex covers the closing segment too; an open polyline leaves the last one
    // unused.
    ParallelPoly(in, std::vector<double>(static_cast<size_t>(segs > 0 ? segs : 1), d), Corner::Unbounded, out);
}

void VGParallelF(const VPoly& in, const double& d, VPoly* out)
{
    const int segs = in.GetPtNum();
    ParallelPoly(in, std::vector<double>(static_cast<size_t>(segs > 0 ? segs : 1), d), Corner::Bounded, out);
}

void VGParallelPoly(const VPoly& in, const double* d, VPoly* out)
{
    if (!d) return;
    ParallelPoly(in, PerSegment(in, d), Corner::Unbounded, out);
}

void VGParallelPolyF(const VPoly& in, const double* d, VPoly* out)
{
    if (!d) return;
    ParallelPoly(in, PerSegment(in, d), Corner::Bounded, out);
}

void VGParallel(const VArc& in, const double& d, VArc* out) { *out = OffsetArc(in, d); }

void VGParallel(const VArcAng& in, const double& d, VArcAng* out)
{
    const VArc a = OffsetArc(VArc(in), d);
    *out = a;
}

void VGParallel(const VCircle& in, const double& d, VCircle* out)
{
    out->center = in.center;
    // A d below minus the radius comes out positive again: radius 5 with -8 gives 3.
    out->radius = std::fabs(in.radius + d);
}

void VGParallel(const VCir3Pt& in, const double& d, VCir3Pt* out)
{
    VPt c;
    if (!VGetCirCenter(in.p1.x, in.p1.y, in.p2.x, in.p2.y, in.p3.x, in.p3.y, &c.x, &c.y)) {
        // Collinear points have no circle to grow; they stay where they are.
        *out = in;
        return;
    }
    const VPt p1 = AwayFrom(c, in.p1, d), p2 = AwayFrom(c, in.p2, d), p3 = AwayFrom(c, in.p3, d);
    out->p1 = p1;
    out->p2 = p2;
    out->p3 = p3;
}

void VGParallel(const VRect& in, const double& d, VRect* out)
{
    // Each pair moves apart in the order it is stored; nothing is clamped.
    const double x1 = in.x1 < in.x2 ? in.x1 - d : in.x1 + d;
    // x1 = 10, x2 = 0 with d = 2 gives 12 and -2. Shrinking by more than half the width makes the
    // pair cross over: 0 and 4 with -3 give 3 and 1.
    const double x2 = in.x1 < in.x2 ? in.x2 + d : in.x2 - d;
    const double y1 = in.y1 < in.y2 ? in.y1 - d : in.y1 + d;
    const double y2 = in.y1 < in.y2 ? in.y2 + d : in.y2 - d;
    out->x1 = x1;
    out->y1 = y1;
    out->x2 = x2;
    out->y2 = y2;
}

void VGParallel(const VRectAng& in, const double& d, VRectAng* out)
{
    VRectAng r(in);
    r.InflateRect(d, d, d, d);
    *out = r;
}

void VGParallel(const VEllipse& in, const double& d, VEllipse* out)
{
    VEllipse e(in);
    e.InflateRect(d, d, d, d);
    *out = e;
}

void VGParallel(const VEllipseArc& in, const double& d, VEllipseArc* out)
{
    VEllipseArc e(in);
    e.InflateRect(d, d, d, d);
    *out = e;
}

void VGParallel(const VSpline& in, const double& d, VSpline* out, int rebuild)
{
    std::vector<VPt> pts;
    for (int i = 0; i < in.GetPtNum(); ++i) pts.push_back(*in.Pt(i));
    if (out != &in) {
        const BYTE closed = in.closed;
        const double pitch = in.pitch;
        out->Clear();
        out->closed = closed;
        out->pitch = pitch;
        for (const VPt& p : pts) out->AddPt(p, 0);
    } else {
        // The division points belong to the old shape and are dropped before the points move.
        out->ClearDivPt(-1);
    }
    const int n = static_cast<int>(pts.size());
    // The stored points move as if joined by straight lines, so the distance is kept between those
    // lines rather than at every place along the curve.
    ParallelChain(pts, out->closed != 0, std::vector<double>(static_cast<size_t>(n > 0 ? n : 1), d), Corner::Unbounded);
    for (int i = 0; i < n; ++i) out->SetPt(i, pts[static_cast<size_t>(i)], 0);
    // With rebuild 0 the points are moved but ResetDivPt is left to the caller.
    if (rebuild) out->ResetDivPt(-1);
}

void VGParallel(const VBezier& in, const double& d, VBezier* out, int rebuild)
{
    std::vector<VPt> pts;
    for (int i = 0; i < in.GetPtNum(); ++i) pts.push_back(*in.Pt(i));
    if (out != &in) {
        const BYTE closed = in.closed, mode = in.mode;
        const double tol = in.tolerance;
        out->Clear();
        out->closed = closed;
        out->mode = mode;
        out->tolerance = tol;
        for (const VPt& p : pts) out->AddPt(p, 0);
    } else {
        out->ClearDivPt();
    }
    const int n = static_cast<int>(pts.size());
    ParallelChain(pts, out->closed != 0, std::vector<double>(static_cast<size_t>(n > 0 ? n : 1), d), Corner::Unbounded);
    for (int i = 0; i < n; ++i) out->SetPt(i, pts[static_cast<size_t>(i)], 0);
    if (rebuild) {
        out->ClearDivPt();
        out->ResetDivPt();
    }
}

namespace {

template <typename T> VShape* OffsetCopy(const VShape* elm, const double& d)
{
    // T must be the element's real class, which kParallel ensures by naming it in that kind's row.
    auto* t = new T;
    VGParallel(*static_cast<const T*>(elm), d, t);
    return t;
}

template <typename T> VShape* OffsetCurve(const VShape* elm, const double& d)
{
    auto* t = new T;
    VGParallel(*static_cast<const T*>(elm), d, t, 1);
    return t;
}

template <typename T> VShape* Offset(const VShape* elm, const double& d, Corner) { return OffsetCopy<T>(elm, d); }
template <typename T> VShape* OffsetSmooth(const VShape* elm, const double& d, Corner)
{
    return OffsetCurve<T>(elm, d);
}

VShape* OffsetPoly(const VShape* elm, const double& d, Corner mode)
{
    auto* p = new VPoly;
    // Polylines are the one kind where the corner mode matters; Offset and OffsetSmooth ignore it.
    if (mode == Corner::Unbounded)
        VGParallel(*static_cast<const VPoly*>(elm), d, p);
    else
        VGParallelF(*static_cast<const VPoly*>(elm), d, p);
    return p;
}

// Indexed by VShapeID: how each kind is offset; points, texts, frames, items, mixes and
// clothoids have no parallel.
constexpr VShape* (*kParallel[])(const VShape*, const double&, Corner) = {
    nullptr,
    nullptr,
    Offset<VLine>,
    Offset<VCircle>,
    Offset<VCir3Pt>,
    Offset<VArc>,
    Offset<VArcAng>,
    Offset<VRect>,
    Offset<VRectAng>,
    OffsetPoly,
    OffsetSmooth<VSpline>,
    OffsetSmooth<VBezier>,
    Offset<VEllipse>,
    Offset<VEllipseArc>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

VShape* ParallelElm(const VShape* elm, const double& d, Corner mode)
{
    const auto row = VShapeKindRow(kParallel, elm);
    // A kind without a parallel has a null row and gives a null result, which callers must expect.
    return row ? row(elm, d, mode) : nullptr;
}

} // namespace

VShape* VGParallelElm(const VShape* elm, const double& d) { return ParallelElm(elm, d, Corner::Unbounded); }
VShape* VGParallelElmF(const VShape* elm, const double& d) { return ParallelElm(elm, d, Corner::Bounded); }
