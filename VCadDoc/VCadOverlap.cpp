// The overlap checks of the two check modes: lines, arcs and polylines lying on other drawn
// elements, and texts lying over the drawing. Answers are kept in the renderer for one pass, never
// in the records, so drawing leaves the document as it was and a changed drawing is checked anew.

#include "VArc.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDrawInternal.h"
#include "VCadSw.h"
#include "VCircle.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGInside.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VShapeKinds.h"
#include "VString.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A polyline of 49 points takes part in the checks, one of 50 does not, neither as the checked
// shape nor as a candidate. PolyPoly compares every pair of segments, so this bounds its work.
constexpr int kMaxPolyPts = 50;

bool SameR(double a, double b) { return VIsZero(a - b) != 0; }

bool OnShape(const VShape* s, const VPt& p) { return VIsZero(VGGetDist(s, p)) != 0; }

bool NotChecked(const VShape&) { return false; }
bool Checked(const VShape&) { return true; }
bool CheckedPoly(const VShape& s) { return static_cast<const VPoly&>(s).GetPtNum() < kMaxPolyPts; }

// Indexed by VShapeID: the kinds whose overlaps are checked.
constexpr bool (*kChecked[])(const VShape&) = {
    NotChecked, NotChecked, Checked,     NotChecked, NotChecked, Checked,    Checked,
    NotChecked, NotChecked, CheckedPoly, NotChecked, NotChecked, NotChecked, NotChecked,
    NotChecked, NotChecked, NotChecked,  NotChecked, NotChecked,
};

bool CheckedKind(const VShape* s) { return VShapeKindRow(kChecked, s, NotChecked)(*s); }

bool CandidateKind(const VShape* s)
{
    // Wider than the checked kinds: circles, rectangles and frames are not checked themselves, but
    // a checked line or arc may lie on them. The range test relies on the order of the VShapeID
    // values.
    const int id = s->GetID();
    if (id == VShapeIDPoly) return static_cast<const VPoly*>(s)->GetPtNum() < kMaxPolyPts;
    return (id >= VShapeIDLine && id <= VShapeIDRectAng) || id == VShapeIDFrame;
}

// Collinear segments sharing more than an end point.
int LineLine(const VLine& p, const VLine& q)
{
    // Moves q's start to the origin and turns q onto the x axis. The y values of p are then its
    // distances from q's line, and overlap becomes a comparison of two x ranges.
    VMatrix m;
    m.Move(-q.start.x, -q.start.y);
    m.Turn(-VGGetAngle(q.start, q.end));
    const VPt a = p.start * m, b = p.end * m;
    if (!VIsZero(a.y) || !VIsZero(b.y)) return 0;
    const double p1 = std::min(a.x, b.x), p2 = std::max(a.x, b.x);
    const double q1 = 0.0, q2 = VGGetDist(q.start, q.end);
    const double tol = VGetZero();
    // The tolerance keeps touching ends apart. With q from 0 to 10, p from 10 to 20 gives 0
    // because 10 is not below 10 less the tolerance, while p from 8 to 20 gives 1.
    return p1 < q2 - tol && q1 < p2 - tol ? 1 : 0;
}

// Compares the line with the straight segments only; arc segments of a polyline with arcs are
// skipped, as a line cannot lie along them.
int PolySeg(const VPoly& p, const VLine& l)
{
    const bool arcs = p.IsRPoly() != 0;
    for (int i = 0; i < p.GetElmNum(); ++i) {
        if (arcs && p.IsArc(i)) continue;
        VLine seg;
        if (p.GetLine(i, &seg) && LineLine(seg, l)) return 1;
    }
    return 0;
}

// Callers compare the radii first; this tests only centres and ends. The answer depends on the
// argument order: a lying wholly on b gives 0, b lying wholly on a gives 1. With a from 0 to 180
// degrees and b from 0 to 90 the result is 1, and with the two exchanged it is 0.
int ArcArc(const VArc& a, const VArc& b)
{
    if (a.GetCenter() != b.GetCenter()) return 0;
    if (OnShape(&b, a.start) && OnShape(&b, a.end) && OnShape(&b, a.mid)) return 0;
    if (OnShape(&a, b.start) && OnShape(&a, b.end) && OnShape(&a, b.mid)) return 1;
    // Arcs that share both ends but did not contain each other above are the two parts of one
    // circle, so they only meet at their ends.
    if ((b.start == a.start && b.end == a.end) || (b.start == a.end && b.end == a.start)) return 0;
    // For a partial overlap, an end of a must lie on b without being one of b's ends. Arcs from 0
    // to 90 and 45 to 135 degrees overlap, since 90 lies inside the second; arcs from 0 to 90 and
    // 90 to 180 only touch.
    if (a.start != b.start && a.start != b.end && OnShape(&b, a.start)) return 1;
    if (a.end != b.start && a.end != b.end && OnShape(&b, a.end)) return 1;
    return 0;
}

int PolyArc(const VPoly& p, const VArc& b)
{
    // GetArcElmIdx turns the count of arc segments into the segment index that GetArc takes; the
    // two numberings differ once straight segments lie between the arcs.
    for (int j = 0; j < p.GetArcElmNum(); ++j) {
        VArc seg;
        if (!p.GetArc(p.GetArcElmIdx(j), &seg)) continue;
        if (SameR(seg.GetR(), b.GetR()) && ArcArc(seg, b)) return 1;
    }
    return 0;
}

// Equal centre and radius are enough: the full circle covers every arc drawn on it, whatever its
// ends.
int CircleArc(const VCircle& c, const VArc& b)
{
    return SameR(c.radius, b.GetR()) && c.center == b.GetCenter() ? 1 : 0;
}

int CirclePoly(const VCircle& c, const VPoly& p)
{
    for (int j = 0; j < p.GetArcElmNum(); ++j) {
        VArc seg;
        if (p.GetArc(p.GetArcElmIdx(j), &seg) && CircleArc(c, seg)) return 1;
    }
    return 0;
}

int PolyPoly(const VPoly& a, const VPoly& b)
{
    // The limit is tested again here because outlines built by OutlineOverlap arrive without
    // passing CandidateKind. The size of b was already tested by CheckedKind.
    if (a.GetPtNum() >= kMaxPolyPts) return 0;
    if (a.IsRPoly()) {
        for (int i = 0; i < b.GetElmNum(); ++i) {
            if (b.IsArc(i)) {
                VArc bs;
                if (!b.GetArc(i, &bs)) continue;
                for (int j = 0; j < a.GetArcElmNum(); ++j) {
                    VArc as;
                    if (a.GetArc(a.GetArcElmIdx(j), &as) && SameR(as.GetR(), bs.GetR()) && ArcArc(as, bs)) return 1;
                }
            } else {
                VLine bl;
                if (b.GetLine(i, &bl) && PolySeg(a, bl)) return 1;
            }
        }
        return 0;
    }
    for (int i = 0; i < b.GetElmNum(); ++i) {
        const VPt* s = b.Pt(i);
        // The remainder joins a closing segment back to the first point: in a polyline of four
        // points, segment 3 runs from point 3 to point 0.
        const VPt* e = b.Pt((i + 1) % b.GetPtNum());
        if (s && e && PolySeg(a, VLine(s->x, s->y, e->x, e->y))) return 1;
    }
    return 0;
}

// Declared ahead because OutlineOverlap calls back through the table that holds OutlineOverlap
// itself.
int ShapeOverlap(const VShape* a, const VShape* b);

// The overlap of a candidate of each kind, a, with the checked shape b.
int NoOverlap(const VShape&, const VShape&) { return 0; }

int LineOverlap(const VShape& a, const VShape& b)
{
    const auto& l = static_cast<const VLine&>(a);
    const int kb = b.GetID();
    if (kb == VShapeIDLine) return LineLine(l, static_cast<const VLine&>(b));
    if (kb == VShapeIDPoly) return PolySeg(static_cast<const VPoly&>(b), l);
    return 0;
}

int CircleOverlap(const VCircle& c, const VShape& b)
{
    const int kb = b.GetID();
    if (kb == VShapeIDArc) return CircleArc(c, static_cast<const VArc&>(b));
    if (kb == VShapeIDArcAng) return CircleArc(c, VArc(static_cast<const VArcAng&>(b)));
    if (kb == VShapeIDPoly) return CirclePoly(c, static_cast<const VPoly&>(b));
    return 0;
}

int CircleRowOverlap(const VShape& a, const VShape& b) { return CircleOverlap(static_cast<const VCircle&>(a), b); }
int Cir3PtOverlap(const VShape& a, const VShape& b)
{
    return CircleOverlap(VCircle(static_cast<const VCir3Pt&>(a)), b);
}

// aByAngles: the candidate is an arc by angles, which a plain arc meets the other way round.
int ArcOverlap(const VArc& arc, bool aByAngles, const VShape& b)
{
    const int kb = b.GetID();
    if (kb == VShapeIDArc || kb == VShapeIDArcAng) {
        const VArc other = kb == VShapeIDArc ? static_cast<const VArc&>(b) : VArc(static_cast<const VArcAng&>(b));
        if (!SameR(arc.GetR(), other.GetR())) return 0;
        // Exchanging the arguments changes which containment counts in ArcArc. A candidate by
        // angles from 0 to 90 degrees on a plain checked arc from 0 to 180 gives 1, whereas a
        // plain candidate with the same ends gives 0.
        if (aByAngles && kb == VShapeIDArc) return ArcArc(other, arc);
        return ArcArc(arc, other);
    }
    if (kb == VShapeIDPoly) {
        const auto& p = static_cast<const VPoly&>(b);
        return p.IsRPoly() ? PolyArc(p, arc) : 0;
    }
    return 0;
}

int ArcRowOverlap(const VShape& a, const VShape& b) { return ArcOverlap(static_cast<const VArc&>(a), false, b); }
int ArcAngOverlap(const VShape& a, const VShape& b)
{
    return ArcOverlap(VArc(static_cast<const VArcAng&>(a)), true, b);
}

// Rectangles and frames overlap as their outlines.
int OutlineOverlap(const VShape& a, const VShape& b)
{
    // The outline is a polyline, so the second lookup lands in PolyOverlap and the recursion ends
    // there. A shape that yields no outline counts as not overlapping.
    VPoly p;
    if (!VShapeToVPoly(&a, &p)) return 0;
    return ShapeOverlap(&p, &b);
}

int PolyOverlap(const VShape& a, const VShape& b)
{
    const auto& p = static_cast<const VPoly&>(a);
    const int kb = b.GetID();
    if (kb == VShapeIDLine) return PolySeg(p, static_cast<const VLine&>(b));
    if (kb == VShapeIDArc) return p.IsRPoly() ? PolyArc(p, static_cast<const VArc&>(b)) : 0;
    if (kb == VShapeIDArcAng) return p.IsRPoly() ? PolyArc(p, VArc(static_cast<const VArcAng&>(b))) : 0;
    if (kb == VShapeIDPoly) return PolyPoly(p, static_cast<const VPoly&>(b));
    return 0;
}

// Indexed by VShapeID of the candidate.
constexpr int (*kOverlap[])(const VShape&, const VShape&) = {
    NoOverlap,      NoOverlap,      LineOverlap, CircleRowOverlap, Cir3PtOverlap, ArcRowOverlap, ArcAngOverlap,
    OutlineOverlap, OutlineOverlap, PolyOverlap, NoOverlap,        NoOverlap,     NoOverlap,     NoOverlap,
    NoOverlap,      OutlineOverlap, NoOverlap,   NoOverlap,        NoOverlap,
};

// A as the candidate's shape, B as the checked one.
int ShapeOverlap(const VShape* a, const VShape* b) { return VShapeKindRow(kOverlap, a, NoOverlap)(*a, *b); }

// A shape in paper coordinates: a copy through the record's matrix when it has one.
const VShape* PaperShape(const VShape* s, const VGMatrix* up, std::unique_ptr<VShape>* keep)
{
    // The result is either s itself or the copy held by keep, so the caller must let keep live as
    // long as it uses the pointer. The record's own shape is not transformed.
    if (!up) return s;
    keep->reset(s->Clone());
    (*keep)->MatrixUP(*up);
    return keep->get();
}

bool Hidden(DWORD own)
{
    // The refer flag wins: a record carrying it counts as shown even when a hide flag is set too.
    if (own & VCDRAW_REC_REFER) return false;
    return (own & (VCDRAW_REC_HIDE1 | VCDRAW_REC_HIDE2)) != 0;
}

// Steps shared by both checks: live, shown, switched on, not the record itself, near it, not
// already found.
bool Candidate(const VGdbRec* c, const VGdbRec* r, VCadDraw* draw)
{
    // The qualified call runs VUndoRec's own test, not an override of it. A false answer from this
    // function for a table also drops everything below it, because the walks do not go down into a
    // refused record.
    if (!c->VUndoRec::IsOKRec()) return false;
    if (Hidden(c->GetFlag(0))) return false;
    VCadSw* sw = draw->GetVCadSw();
    if (sw && !VIsDrawOK(c, sw, 0)) return false;
    if (c == r) return false;
    // The root is exempt from the rectangle test, so that the walk can start; other records must
    // have a rectangle that meets the checked record's.
    if (c->GetID() != VGDBID_CDB && !c->GetRect().IsOK(r->GetRect())) return false;
    // Of two lines on top of each other, the first one checked in a pass is found and then no
    // longer counts against the second, so one of the pair is marked and not both.
    return !VCadDrawPriv(*draw).overlap.IsFound(c);
}

// Goes depth first and stops at the first overlap. The checked shape s must already be in paper
// coordinates; each candidate is brought there through its own matrix before the two are compared.
int Walk(const VGdbRec* c, const VGdbRec* r, const VShape* s, VCadDraw* draw)
{
    if (!Candidate(c, r, draw)) return 0;
    if (const VCElm* e = VCadDrawAsElm(c)) {
        const VShape* cs = e->GetVShape();
        if (!cs || !CandidateKind(cs)) return 0;
        const VCMat* m = c->GetMat();
        std::unique_ptr<VShape> keep;
        return ShapeOverlap(PaperShape(cs, m ? &m->GetVGMat() : nullptr, &keep), s);
    }
    if (IsVCTblGrp(c)) {
        const auto* t = static_cast<const VGdbTbl*>(c);
        for (const VGdbRec* child = t->TopData(); child; child = t->NextData(child))
            if (const int a = Walk(child, r, s, draw)) return a;
    }
    return 0;
}

// A text's outline against the drawing: an element crossing it or lying inside it.
int TextWalk(const VGdbRec* c, const VGdbRec* r, const VPoly& outline, VCadDraw* draw)
{
    if (!Candidate(c, r, draw)) return 0;
    if (const VCElm* e = VCadDrawAsElm(c)) {
        const VShape* cs = e->GetVShape();
        if (!cs) return 0;
        const VCMat* m = c->GetMat();
        std::unique_ptr<VShape> keep;
        const VShape* s = PaperShape(cs, m ? &m->GetVGMat() : nullptr, &keep);
        VPoly box;
        // Another text or item is compared by its outline, closed so that its last side counts as
        // well.
        if (s->GetID() == VShapeIDString || s->GetID() == VShapeIDItem) {
            if (!VShapeToVPoly(s, &box)) return 0;
            box.closed = 1;
            s = &box;
        }
        if (s->GetID() == VShapeIDPoint) return VGAreaIn(&static_cast<const VPoint*>(s)->pt, &outline) ? 1 : 0;
        // A shape that surrounds the text without touching it, such as a large frame, neither
        // crosses the outline nor lies inside it and so gives 0.
        return VGIsCross(s, &outline) || VGAreaIn(s, &outline) ? 1 : 0;
    }
    if (IsVCTblGrp(c)) {
        const auto* t = static_cast<const VGdbTbl*>(c);
        for (const VGdbRec* child = t->TopData(); child; child = t->NextData(child))
            if (const int a = TextWalk(child, r, outline, draw)) return a;
    }
    return 0;
}

const VCCdb* RootOf(const VGdbRec* rec, const VCCdb* root) { return root ? root : rec->GetCdb(); }

void Remember(VCadDraw* draw, const VGdbRec* rec, int found)
{
    // Both checks share this store, keyed by the record. Their answers do not mix because the
    // element check takes no text and the text check takes nothing else.
    VCadDrawData& d = VCadDrawPriv(*draw);
    // Outside a pass nothing is kept: the drawing may change before the next question.
    if (d.passDepth > 0) d.overlap.Set(rec, found);
}

} // namespace

int IsElmOverlap(const VGdbRec* rec, const VCCdb* root, VCadDraw* draw)
{
    const VCElm* e = VCadDrawAsElm(rec);
    const VShape* s = e ? e->GetVShape() : nullptr;
    if (!s || !draw || !CheckedKind(s)) return 0;
    // A negative value means the record has not been asked about in this pass; 0 is a kept answer
    // and is returned without another walk.
    const int cached = VCadDrawPriv(*draw).overlap.Get(rec);
    if (cached >= 0) return cached;
    const VCCdb* t = RootOf(rec, root);
    if (!t) return 0;
    // The matrix is looked up in the root being walked, which may be one the caller passed. A
    // negative number means the shape is already in paper coordinates.
    const VCMat* m = rec->MatNo() >= 0 ? t->GetVCMat(rec->MatNo()) : nullptr;
    std::unique_ptr<VShape> keep;
    const int r = Walk(t, rec, PaperShape(s, m ? &m->GetVGMat() : nullptr, &keep), draw);
    Remember(draw, rec, r);
    return r;
}

int IsStrOverlap(const VGdbRec* rec, VCadDraw* draw, const VCCdb* root)
{
    const VCElm* e = VCadDrawAsElm(rec);
    const VShape* s = e ? e->GetVShape() : nullptr;
    if (!s || !draw || s->GetID() != VShapeIDString) return 0;
    const int cached = VCadDrawPriv(*draw).overlap.Get(rec);
    if (cached >= 0) return cached;
    const VCCdb* t = RootOf(rec, root);
    if (!t) return 0;
    const VCMat* m = rec->MatNo() >= 0 ? t->GetVCMat(rec->MatNo()) : nullptr;
    std::unique_ptr<VShape> keep;
    VPoly outline;
    // Fewer than three points enclose no area, so the text counts as clear, and that answer is
    // kept like one from a walk.
    if (!VShapeToVPoly(PaperShape(s, m ? &m->GetVGMat() : nullptr, &keep), &outline) || outline.GetPtNum() < 3) {
        Remember(draw, rec, 0);
        return 0;
    }
    outline.closed = 1;
    const int r = TextWalk(t, rec, outline, draw);
    Remember(draw, rec, r);
    return r;
}
