/*
 * Cuts an element at a given point and hands the pieces to the caller's buffer, answering 1 when
 * pieces were added and 0 when nothing was cut. VGCut wraps the point, the flags and the buffer in
 * a PointCutter, and VGCutAsKind works with it according to the element's kind. Open forms
 * normally split in two, while closed ones open into one piece that starts and ends at the point.
 * Pieces are built under unique_ptr and released into the buffer once finished. A mix recurses
 * into VGCut for the member it splits.
 */
#include "VGCut.h"
#include "VGCutKinds.h"

#include "VEllipse.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGPieces.h"
#include "VGSplineJoin.h"
#include "VGeom.h"
#include "VPoint.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

bool OnShape(const VShape* e, const VPt& p) { return VIsZero(VGGetDist(e, p)) != 0; }

// The loop starts at 1, so a list of no points or one point counts as all the same.
template <typename Get> bool AllSame(int n, Get pt)
{
    for (int i = 1; i < n; ++i) {
        if (pt(i) != pt(0)) return false;
    }
    return true;
}

// A piece without extent is no piece.
bool PolyDegenerate(const VPoly& p)
{
    return p.GetPtNum() < 2 || AllSame(p.GetPtNum(), [&](int i) { return *p.Pt(i); });
}

bool SplineDegenerate(const VSpline& s)
{
    return s.GetPtNum() < 2 || AllSame(s.GetPtNum(), [&](int i) { return *s.Pt(i); });
}

int CutCirclePt(const VPt& c, double r, const VPt& pt, VGBuff* out)
{
    // The angle runs from pt towards the centre, so the same angle taken from the centre lands on
    // the opposite side of the circle. With centre (0,0), r = 5 and pt (5,0) it is pi, and the
    // middle point becomes (-5,0).
    const double a = VGetAngle(pt.x, pt.y, c.x, c.y);
    out->Add(new VArc(pt, VPt{c.x + r * std::cos(a), c.y + r * std::sin(a)}, pt));
    return 1;
}

int CutArcPt(const VArc& arc, const VPt& pt, VGBuff* out)
{
    // At an end one piece would have no length, so nothing is cut.
    if (pt == arc.start || pt == arc.end) return 0;
    auto first = std::make_unique<VArc>(arc);
    first->ChgEnd(pt);
    auto second = std::make_unique<VArc>(arc);
    second->ChgStart(pt);
    out->Add(first.release());
    out->Add(second.release());
    return 1;
}

// Opens or splits a polyline where its path first passes through pt; 0 when it passes nowhere
// through it or the split leaves only the whole. The split point is not repeated as a vertex.
int CutPolyPt(const VPoly& src, const VPt& pt, VGBuff* out)
{
    const int n = src.GetPtNum();
    const int segs = src.GetElmNum();
    if (n < 2 || segs == 0) return 0;
    // p0 gathers the path up to pt and p1 what follows; p1 stays null until the split is found,
    // which also marks that the search is over.
    auto p0 = std::make_unique<VPoly>();
    std::unique_ptr<VPoly> p1;
    p0->AddPt(*src.Pt(0));
    auto last = [](const VPoly& p) { return *p.Pt(p.GetPtNum() - 1); };
    for (int i = 0; i < segs; ++i) {
        VArc arc;
        if (src.IsArc(i) && src.GetArc(i, &arc)) {
            if (!p1 && OnShape(&arc, pt)) {
                // When pt is the vertex p0 already ends with, there is no head piece to add.
                if (pt != last(*p0)) {
                    VArc head(arc);
                    head.ChgEnd(pt);
                    // The arc's middle point is filed under the vertex the segment starts from, so
                    // it has to be set before pt becomes the last vertex.
                    p0->SetHalf(p0->GetPtNum() - 1, head.mid);
                    p0->AddPt(pt);
                }
                p1 = std::make_unique<VPoly>();
                p1->AddPt(pt);
                arc.ChgStart(pt);
                // With pt at the segment's end the rest is empty, and p1 already holds that
                // vertex.
                if (arc.end == pt) continue;
            }
            VPoly* work = p1 ? p1.get() : p0.get();
            work->SetHalf(work->GetPtNum() - 1, arc.mid);
            work->AddPt(arc.end);
        } else {
            const VLine line = src.GetLine(i);
            if (!p1 && OnShape(&line, pt)) {
                if (pt != last(*p0)) p0->AddPt(pt);
                p1 = std::make_unique<VPoly>();
                p1->AddPt(pt);
                if (line.end == pt) continue;
            }
            (p1 ? p1.get() : p0.get())->AddPt(line.end);
        }
    }
    if (!p1) return 0;
    // For a closed square (0,0), (4,0), (4,4), (0,4) cut at (4,2), p0 holds (0,0), (4,0), (4,2)
    // and p1 holds (4,2), (4,4), (0,4), (0,0), so p0 is the part that continues p1.
    if (src.closed) {
        // The outline opened at pt, running from pt all the way round back to it.
        VGPolyPlusVShape(p1.get(), p0.get());
        p1->closed = 0;
        if (PolyDegenerate(*p1)) return 0;
        out->Add(p1.release());
        return 1;
    }
    // A cut at the first or last vertex of an open path leaves a single point on one side and is
    // refused.
    if (PolyDegenerate(*p0) || PolyDegenerate(*p1)) return 0;
    out->Add(p0.release());
    out->Add(p1.release());
    return 1;
}

int CutSplinePt(const VSpline& src, const VPt& pt, VGBuff* out)
{
    const int n = src.GetPtNum();
    if (n < 2) return 0;
    const VPoint target(pt);
    auto s0 = std::make_unique<VSpline>();
    s0->pitch = src.pitch;
    std::unique_ptr<VSpline> s1;
    auto meets = [&](const VPt& a, const VPt& b, VPt* h) {
        const VLine l(a, b);
        VPtBuff xs;
        if (VGGetCross(&l, &target, &xs) == 0) return false;
        *h = *xs.Get(0);
        return true;
    };
    auto start1 = [&](const VPt& h) {
        s1 = std::make_unique<VSpline>();
        s1->pitch = src.pitch;
        s1->AddPt(h, 1);
    };
    // The split point is not repeated as the next control point.
    auto addNew = [](VSpline* s, const VPt& p) {
        if (s->GetPtNum() == 0 || p != *s->Pt(s->GetPtNum() - 1)) s->AddPt(p, 1);
    };
    VPt q = *src.Pt(0);
    for (int i = 0; i < n; ++i) {
        addNew(s1 ? s1.get() : s0.get(), *src.Pt(i));
        // An open spline has no span after its last control point, while a closed one runs on from
        // there to point 0.
        if (!src.closed && i == n - 1) break;
        const VPtBuff* div = src.DivPtBuff(i);
        for (int k = 0; div && k < div->GetNum(); ++k) {
            const VPt d = *div->Get(k);
            if (d != q) {
                VPt h;
                if (!s1 && meets(q, d, &h)) {
                    s0->divPtBuff(s0->GetPtNum() - 1)->Add(new VPt(h));
                    start1(h);
                } else {
                    VSpline* w = s1 ? s1.get() : s0.get();
                    w->divPtBuff(w->GetPtNum() - 1)->Add(new VPt(d));
                }
            }
            q = d;
        }
        const VPt next = *src.Pt((i + 1) % n);
        VPt h;
        if (!s1 && meets(q, next, &h)) {
            addNew(s0.get(), h);
            start1(h);
        }
        q = next;
    }
    if (!s1) return 0;
    if (src.closed) {
        // Whatever each working spline holds, together they are the outline opened at the point.
        VGSplinePlusVShape(s1.get(), s0.get());
        s1->closed = 0;
        out->Add(s1.release());
        return 1;
    }
    if (SplineDegenerate(*s0) || SplineDegenerate(*s1)) return 0;
    out->Add(s0.release());
    out->Add(s1.release());
    return 1;
}

int CutEllipseArcPt(const VEllipseArc& e, const VPt& pt, VGBuff* out)
{
    const VPt c = e.GetCenter();
    const double a = VGetAngle(c.x, c.y, pt.x, pt.y);
    auto first = std::make_unique<VEllipseArc>(e);
    first->ea = a;
    auto second = std::make_unique<VEllipseArc>(e);
    second->sa = a;
    // Equal angles make a whole ellipse of an arc piece: at an end of the arc that piece is empty.
    auto empty = [](const VEllipseArc& x) { return VIsZero(x.sa - x.ea) || VIsZero(VGGetLength(&x)); };
    // Cutting at one end of the arc still adds the other piece and answers 1, unlike CutArcPt,
    // which answers 0 there.
    int result = 0;
    if (!empty(*first)) {
        out->Add(first.release());
        result = 1;
    }
    if (!empty(*second)) {
        out->Add(second.release());
        result = 1;
    }
    return result;
}

int CutMixPt(const VMix& mix, const VPt& pt, BYTE flags, VGBuff* out)
{
    // The member split is the first one that the point lies on and that splits there.
    for (int m = 0; m < mix.GetElmNum(); ++m) {
        const VShape* member = mix.Elm(m);
        if (!member || !OnShape(member, pt)) continue;
        // The pieces first go to a buffer of their own; when a member does not split, out is left
        // as it was and the next member is tried.
        VGBuff pieces;
        if (!VGCut(member, pt, flags, &pieces) || pieces.GetNum() == 0) continue;
        auto mode = [&](int i) {
            const BYTE* b = mix.Mode(i);
            return b ? *b : BYTE(0);
        };
        auto result = std::make_unique<VMix>();
        for (int i = 0; i < m; ++i) {
            if (mix.Elm(i)) result->AddElm(mix.Elm(i)->Clone(), mode(i));
        }
        const int k = pieces.GetNum();
        // If the second of three members splits in two, the modes become mode(0), 0, mode(1),
        // mode(2): the member's own mode goes to its last piece.
        for (int i = 0; i < k; ++i) result->AddElm(pieces.Get(i), i == k - 1 ? mode(m) : BYTE(0));
        // The mix holds the piece pointers now, so the buffer has to let go of them before it is
        // destroyed.
        pieces.Clear(0);
        for (int i = m + 1; i < mix.GetElmNum(); ++i) {
            if (mix.Elm(i)) result->AddElm(mix.Elm(i)->Clone(), mode(i));
        }
        out->Add(result.release());
        return 1;
    }
    return 0;
}

// The cut at a point of each form, for the kinds table.
struct PointCutter {
    // Refers to the caller's point, so a cutter is good for the length of one VGCut call.
    const VPt& pt;
    BYTE flags;
    VGBuff* out;

    int Line(const VLine& l)
    {
        if (pt == l.start || pt == l.end) return 0;
        out->Add(new VLine(l.start, pt));
        out->Add(new VLine(pt, l.end));
        return 1;
    }
    int Circle(const VPt& c, double r) { return CutCirclePt(c, r, pt, out); }
    int Arc(const VArc& a) { return CutArcPt(a, pt, out); }
    int Poly(const VPoly& p) { return CutPolyPt(p, pt, out); }
    int Spline(const VSpline& s) { return CutSplinePt(s, pt, out); }
    // A closed ellipse opens into one elliptic arc starting and ending at the point.
    int Ellipse(const VEllipse& e)
    {
        const VPt c = e.GetCenter();
        const double a = VGetAngle(c.x, c.y, pt.x, pt.y);
        auto arc = std::make_unique<VEllipseArc>(e.corner1, e.corner2, a, a, 1, e.tilt);
        arc->pitch = e.pitch;
        out->Add(arc.release());
        return 1;
    }
    int EllipseArc(const VEllipseArc& e) { return CutEllipseArcPt(e, pt, out); }
    int Mix(const VMix& m) { return CutMixPt(m, pt, flags, out); }
};

} // namespace

int VGCut(const VShape* elm, const VPt& pt, BYTE flags, VGBuff* out)
{
    if (!elm || !out) return 0;
    PointCutter cutter{pt, flags, out};
    return VGCutAsKind(*elm, flags, cutter);
}
