/*
 * Cuts one shape with a rectangle, circle or polyline and reports whether it was cut, lies inside
 * or lies outside. The public overloads wrap the area in a CutArea and go to Cut, which picks a
 * handler from kCut by the kind of the shape. Handlers have VGCutPieces split the shape and put
 * the new pieces in out; when that yields nothing they return the inside test and out gains
 * nothing. Groups and converted kinds go through Cut again. Regions cut as faces also get their
 * pieces joined and closed along the outline of the area.
 */
#include "VGCut.h"

#include "VClothoid.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCross.h"
#include "VGCutCore.h"
#include "VGInside.h"
#include "VGPieces.h"
#include "VRect.h"
#include "VShapeKinds.h"

#include <memory>

namespace {

// The cutting area as the forms hand it on.
struct CutArea {
    // InsideTest casts shape by this value, so form and shape must be set together.
    enum Form { Rect, Circle, Poly } form;
    const VShape* shape;
    bool open; // an open polyline only splits
};

// Decides the result for a shape that gave no pieces. An open polyline has no inside, so with one
// everything counts as in. The casts pick the VGAreaIn overload for the real type of the area.
VSHAPECUTRES InsideTest(const VShape* elm, const CutArea& a)
{
    if (a.open) return VSHAPECUTRES_IN;
    int in = 0;
    switch (a.form) {
    case CutArea::Rect: in = VGAreaIn(elm, static_cast<const VRect*>(a.shape)); break;
    case CutArea::Circle: in = VGAreaIn(elm, static_cast<const VCircle*>(a.shape)); break;
    case CutArea::Poly: in = VGAreaIn(elm, static_cast<const VPoly*>(a.shape)); break;
    }
    return in ? VSHAPECUTRES_IN : VSHAPECUTRES_OUT;
}

// Maps the mode onto the two buffers of the splitter: the side to drop gets a null buffer. Keeping
// one side needs sorting (1), so that pieces are tested; a split takes both sides and skips the
// test (0). A crossed shape whose pieces all fall on the dropped side gives 0, and the caller
// falls back on InsideTest.
int CoreByMode(const VShape* elm, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    // The splitter hands back an uncrossed polyline or spline whole; untouched is not cut.
    if (!VGIsCross(elm, a.shape)) return 0;
    switch (mode) {
    case VSHAPECUT_KEEPOUT: return VGCutPieces(elm, a.shape, nullptr, out, 1, flags);
    case VSHAPECUT_KEEPIN: return VGCutPieces(elm, a.shape, out, nullptr, 1, flags);
    default: return VGCutPieces(elm, a.shape, out, nullptr, 0, flags);
    }
}

bool Open(const VShape&) { return false; }
bool Region(const VShape&) { return true; }
// An open polyline, spline or Bezier curve has no inside, so it gets the plain cut even when a
// face cut is asked for.
template <class T> bool ClosedCurve(const VShape& e) { return static_cast<const T&>(e).closed != 0; }

// Indexed by VShapeID: the kinds with an inside that a face cut closes its pieces round.
constexpr bool (*kRegion[])(const VShape&) = {
    Open,
    Open,
    Open,
    Region,
    Open,
    Open,
    Open,
    Open,
    Open,
    ClosedCurve<VPoly>,
    ClosedCurve<VSpline>,
    ClosedCurve<VBezier>,
    Region,
    Open,
    Open,
    Open,
    Open,
    Open,
    Open,
};

bool IsRegion(const VShape* e) { return VShapeKindRow(kRegion, e, Open)(*e); }

// ---- joining face pieces

bool NoEnds(const VShape&, VPt*, VPt*) { return false; }

bool LineEnds(const VShape& e, VPt* s, VPt* t)
{
    const auto& l = static_cast<const VLine&>(e);
    *s = l.start;
    *t = l.end;
    return true;
}

bool ArcEnds(const VArc& a, VPt* s, VPt* t)
{
    *s = a.start;
    *t = a.end;
    return true;
}

bool ArcRowEnds(const VShape& e, VPt* s, VPt* t) { return ArcEnds(static_cast<const VArc&>(e), s, t); }
bool ArcAngEnds(const VShape& e, VPt* s, VPt* t) { return ArcEnds(VArc(static_cast<const VArcAng&>(e)), s, t); }

// Polylines, splines and Bezier curves end at their first and last points.
template <class T> bool CurveEnds(const VShape& e, VPt* s, VPt* t)
{
    const auto& p = static_cast<const T&>(e);
    // Without two points there is no pair of ends, and VGCutJoinClose drops such a piece.
    if (p.GetPtNum() < 2) return false;
    *s = *p.Pt(0);
    *t = *p.Pt(p.GetPtNum() - 1);
    return true;
}

bool EllipseArcEnds(const VShape& e, VPt* s, VPt* t)
{
    const auto& a = static_cast<const VEllipseArc&>(e);
    *s = a.GetStart();
    *t = a.GetEnd();
    return true;
}

bool ClothoidEnds(const VShape& e, VPt* s, VPt* t)
{
    const auto& c = static_cast<const VClothoid&>(e);
    *s = c.start;
    c.GetEPos(t);
    return true;
}

// Indexed by VShapeID: the two ends of the kinds a face cut joins.
constexpr bool (*kEnds[])(const VShape&, VPt*, VPt*) = {
    NoEnds,
    NoEnds,
    LineEnds,
    NoEnds,
    NoEnds,
    ArcRowEnds,
    ArcAngEnds,
    NoEnds,
    NoEnds,
    CurveEnds<VPoly>,
    CurveEnds<VSpline>,
    CurveEnds<VBezier>,
    NoEnds,
    EllipseArcEnds,
    NoEnds,
    NoEnds,
    NoEnds,
    NoEnds,
    ClothoidEnds,
};

bool GetEnds(const VShape* e, VPt* s, VPt* t) { return VShapeKindRow(kEnds, e, NoEnds)(*e, s, t); }

// a itself when it is a polyline, else a new polyline of it; null when it has none.
VPoly* AsPoly(VShape* a, std::unique_ptr<VPoly>* made)
{
    // A polyline is extended in place. made then stays empty, which tells VGCutJoin that nothing
    // new was allocated.
    if (a->GetID() == VShapeIDPoly) return static_cast<VPoly*>(a);
    auto p = std::make_unique<VPoly>();
    if (!VShapeToVPoly(a, p.get())) return nullptr;
    *made = std::move(p);
    return made->get();
}

// Polylines, splines and Bezier curves turn in place; any other kind turns as its polyline.
template <class T> void TurnedCurve(VPoly* to, VShape& b)
{
    // This reverses b itself, not a copy. VGCutJoinClose drops b right after the join, so the
    // changed direction is not seen again.
    static_cast<T&>(b).Turn();
    VGPolyPlusVShape(to, &b);
}

void TurnedPoly(VPoly* to, VShape& b)
{
    VPoly tmp;
    if (VShapeToVPoly(&b, &tmp)) {
        tmp.Turn();
        VGPolyPlusVShape(to, &tmp);
    }
}

constexpr void (*kTurned[])(VPoly*, VShape&) = {
    TurnedPoly, TurnedPoly, TurnedPoly,         TurnedPoly,           TurnedPoly,           TurnedPoly, TurnedPoly,
    TurnedPoly, TurnedPoly, TurnedCurve<VPoly>, TurnedCurve<VSpline>, TurnedCurve<VBezier>, TurnedPoly, TurnedPoly,
    TurnedPoly, TurnedPoly, TurnedPoly,         TurnedPoly,           TurnedPoly,
};

void AppendReversed(VPoly* to, VShape* b) { VShapeKindRow(kTurned, b, TurnedPoly)(to, *b); }

// The joined polyline (possibly a itself), or null when the two pieces share no end.
VShape* VGCutJoin(VShape* a, VShape* b)
{
    VPt sa, ea, sb, eb;
    // Two pieces can meet in four ways, and the end of a is tried first. With a from (0,0) to
    // (1,0) and b from (2,0) to (1,0) the ends match, so b is added reversed and the result runs
    // from (0,0) to (2,0).
    if (!GetEnds(a, &sa, &ea) || !GetEnds(b, &sb, &eb)) return nullptr;
    std::unique_ptr<VPoly> made;
    if (ea == sb || ea == eb) {
        VPoly* res = AsPoly(a, &made);
        if (!res) return nullptr;
        if (ea == sb)
            VGPolyPlusVShape(res, b);
        else
            AppendReversed(res, b);
        // A released polyline belongs to the caller; otherwise res is a itself, still held by its
        // slot in the buffer.
        return made ? made.release() : res;
    }
    // Here a has to come second, so a new polyline is built from b, reversed when both start at
    // the same point, and a is added to it. Neither a nor b is taken over.
    if (sa == sb || sa == eb) {
        auto res = std::make_unique<VPoly>();
        if (!VShapeToVPoly(b, res.get())) return nullptr;
        if (sa == sb) res->Turn();
        VGPolyPlusVShape(res.get(), a);
        return res.release();
    }
    return nullptr;
}

// Joins the pieces end to end, closes the polylines and moves everything to out.
void VGCutJoinClose(VGBuff* pieces, VGBuff* out)
{
    // Slots are set to null rather than removed, so n and the indices stay valid through both
    // loops.
    const int n = pieces->GetNum();
    VPt s, e;
    for (int i = 0; i < n; ++i) {
        VShape* pi = pieces->Get(i);
        if (!pi) continue;
        // A piece without two ends, such as a full circle, cannot be part of a joined outline and
        // is dropped.
        if (!GetEnds(pi, &s, &e)) {
            pieces->Set(i, nullptr, 1);
            continue;
        }
        for (int j = i + 1; j < n; ++j) {
            VShape* pj = pieces->Get(j);
            if (!pj) continue;
            if (!GetEnds(pj, &s, &e)) {
                pieces->Set(j, nullptr, 1);
                continue;
            }
            VShape* joined = VGCutJoin(pi, pj);
            if (!joined) continue;
            // The last argument says whether the old piece goes: 1 when a new polyline replaces
            // it, 0 when the old piece itself was extended and is put back.
            pieces->Set(i, joined, joined != pi ? 1 : 0);
            pi = joined;
            pieces->Set(j, nullptr, 1);
            // The joined piece has a new end, which may meet a piece passed over before. A join
            // empties one slot, so the restarts come to an end.
            j = i; // the scan starts again after i with the joined piece
        }
    }
    for (int i = 0; i < n; ++i) {
        VShape* p = pieces->Get(i);
        if (!p) continue;
        if (p->GetID() == VShapeIDPoly) {
            VPoly* poly = static_cast<VPoly*>(p);
            if (poly->GetPtNum() >= 2) {
                poly->closed = 1;
                // closed already implies the edge back to the first point, so a repeated last
                // point would add an edge without length: (0,0), (4,0), (4,4), (0,0) keeps three
                // points.
                if (*poly->Pt(poly->GetPtNum() - 1) == *poly->Pt(0)) poly->DelPt(poly->GetPtNum() - 1);
            }
            // Two points in one place are down to one by now and draw nothing.
            if (poly->GetPtNum() < 2) {
                pieces->Set(i, nullptr, 1);
                continue;
            }
        }
        // Ownership moves to out, so the slot is emptied without deleting. A piece that joined
        // nothing and is not a polyline, such as a lone arc, goes out in its own kind.
        out->Add(p);
        pieces->Set(i, nullptr, 0);
    }
    pieces->Clear(0);
}

// ---- the forms

VSHAPECUTRES Cut(const VShape* elm, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out);

int NotInRegion(const VShape&, const VShape&) { return 0; }
template <class T> int InRegion(const VShape& area, const VShape& region)
{
    return VGAreaIn(&area, &static_cast<const T&>(region));
}

// Indexed by VShapeID: whether the cutting area lies inside a region of the kind.
constexpr int (*kInRegion[])(const VShape&, const VShape&) = {
    NotInRegion, NotInRegion, NotInRegion,     InRegion<VCircle>, NotInRegion,       NotInRegion,        NotInRegion,
    NotInRegion, NotInRegion, InRegion<VPoly>, InRegion<VSpline>, InRegion<VBezier>, InRegion<VEllipse>, NotInRegion,
    NotInRegion, NotInRegion, NotInRegion,     NotInRegion,       NotInRegion,
};

// The reverse of InsideTest: the region is the container here. The table does not look at closed;
// CurveCut has checked that through IsRegion before CutFace runs.
int AreaInRegion(const CutArea& a, const VShape* region)
{
    return VShapeKindRow(kInRegion, region, NotInRegion)(*a.shape, *region);
}

// Cuts a region into closed faces. To keep the inside, bufA gathers the region's stretches inside
// the area and the area's stretches inside the region. For a square from (0,0) to (4,4) and an
// area from (2,2) to (6,6) these join to the square from (2,2) to (4,4). To keep the outside, the
// region's stretches outside the area take the place of those inside.
VSHAPECUTRES CutFace(const VShape* elm, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    const VShape* src = elm;
    VPoly conv;
    if (a.form == CutArea::Rect) {
        const VShapeID id = elm->GetID();
        if (id == VShapeIDSpline || id == VShapeIDBezier || id == VShapeIDEllipse) {
            // Both passes below use src, so they work on the same straight edges and the ends they
            // produce can match. conv has to live as long as src may point at it.
            if (VShapeToVPoly(elm, &conv) && conv.GetPtNum() > 0) src = &conv;
            flags |= VSHAPECUT_POLYLINE;
        }
    }
    VGBuff bufA, bufB;
    int cut = 0;
    // An outline that the area does not cross is not cut, whichever side it lies on.
    if (VGIsCross(src, a.shape)) {
        VGBuff* first = mode == VSHAPECUT_KEEPOUT ? nullptr : &bufA;
        VGBuff* second = mode == VSHAPECUT_KEEPOUT ? &bufA : (mode == VSHAPECUT_KEEPIN ? nullptr : &bufB);
        cut = VGCutPieces(src, a.shape, first, second, 1, flags);
        if (cut) {
            // The area's own outline, cut by the region: the stretches inside it close the pieces.
            VGCutPieces(a.shape, src, &bufA, mode == VSHAPECUT_SPLIT ? &bufB : nullptr, 1, flags);
        }
    }
    // Both buffers are empty when nothing was cut, and joining them then adds nothing.
    VGCutJoinClose(&bufA, out);
    VGCutJoinClose(&bufB, out);
    if (cut) return VSHAPECUTRES_CUT;
    // The outlines do not cross, but the area may lie wholly within the region. For a circle of
    // radius 10 with a small rectangle at its middle, the part to keep is the rectangle, so a
    // clone of it goes out. Without the flag the circle is reported as outside.
    if (mode == VSHAPECUT_KEEPIN && (flags & VSHAPECUT_ENCLOSED) && AreaInRegion(a, elm)) {
        out->Add(a.shape->Clone());
        return VSHAPECUTRES_CUT;
    }
    return InsideTest(elm, a);
}

// Cuts a curve into loose pieces and leaves them open. Under a rectangle a closed spline is split
// as its polyline; flags is a copy, so the caller's value does not change.
VSHAPECUTRES CutPlain(const VShape* elm, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    if (a.form == CutArea::Rect && (elm->GetID() == VShapeIDSpline || elm->GetID() == VShapeIDBezier) && IsRegion(elm))
        flags |= VSHAPECUT_POLYLINE;
    if (CoreByMode(elm, a, mode, flags, out)) return VSHAPECUTRES_CUT;
    return InsideTest(elm, a);
}

// Tells a group what to do with a member that gave no pieces: it stays when it lies on the kept
// side, and a split keeps both sides. A member refused here leaves the group, which then counts as
// cut.
bool KeptWhole(VSHAPECUTRES r, VSHAPECUTMODE mode)
{
    return (r == VSHAPECUTRES_IN && mode == VSHAPECUT_KEEPIN) || (r == VSHAPECUTRES_OUT && mode == VSHAPECUT_KEEPOUT) ||
           mode == VSHAPECUT_SPLIT;
}

// Rebuilds the group from its cut members. Chain members are gathered in run and cut as one
// polyline, so a closed chain can be treated as a region; other kinds are cut one at a time,
// nested groups by a further CutMix. While nothing changes, result holds just clones.
VSHAPECUTRES CutMix(const VMix& mix, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    auto result = std::make_unique<VMix>();
    VGBuff pieces;
    VPoly run;
    int runStart = 0;
    int lastMember = -1;
    bool changed = false;
    auto bits = [&](int i) {
        const BYTE* m = mix.Mode(i);
        return m ? *m : BYTE(0);
    };
    // Pieces replace what was cut, each ending its own chain.
    auto takePieces = [&] {
        if (pieces.GetNum() == 0) return false;
        for (int k = 0; k < pieces.GetNum(); ++k) result->AddElm(pieces.Get(k), 1);
        // result has taken over the pieces, so the buffer is cleared without deleting and is empty
        // for the next member.
        pieces.Clear(0);
        changed = true;
        return true;
    };
    auto endChain = [&](int i) {
        // Bit 0x02 ends the chain and closes it; 0x01 alone ends it open.
        run.closed = (bits(i) & 0x02) ? 1 : 0;
        const VSHAPECUTRES r = Cut(&run, a, mode, flags, &pieces);
        if (!takePieces()) {
            if (KeptWhole(r, mode)) {
                // An untouched chain goes back as clones of its members with their mode bytes, not
                // as the polyline made for the test, so their kinds survive. Other kinds lying
                // between them were handled by the main loop and must not be added twice.
                for (int k = runStart; k <= i; ++k) {
                    const VShape* m = mix.Elm(k);
                    if (m && VGIsChainKind(m)) result->AddElm(m->Clone(), bits(k));
                }
            } else {
                changed = true;
            }
        }
        runStart = i + 1;
        run.Clear();
        run.closed = 0;
    };
    for (int i = 0; i < mix.GetElmNum(); ++i) {
        const VShape* m = mix.Elm(i);
        if (!m) continue;
        if (VGIsChainKind(m)) {
            VGPolyPlusVShape(&run, m);
            lastMember = i;
            if (bits(i) & 0x03) endChain(i);
            continue;
        }
        const VSHAPECUTRES r = Cut(m, a, mode, flags, &pieces);
        if (!takePieces()) {
            if (KeptWhole(r, mode))
                result->AddElm(m->Clone(), bits(i));
            else
                changed = true;
        }
    }
    // Chain members still pending at the end are never dropped unseen, even a lone point.
    if (lastMember >= runStart && run.GetPtNum() >= 1) endChain(lastMember);
    // Keeping the inside of a group with one text inside and one outside gives a new group with
    // the first text, and the result is CUT. For an unchanged group result is freed and the
    // original is tested as a whole.
    if (changed) {
        out->Add(result.release());
        return VSHAPECUTRES_CUT;
    }
    return InsideTest(&mix, a);
}

using CutRow = VSHAPECUTRES (*)(const VShape&, const CutArea&, VSHAPECUTMODE, BYTE, VGBuff*);

VSHAPECUTRES NotCut(const VShape&, const CutArea&, VSHAPECUTMODE, BYTE, VGBuff*) { return VSHAPECUTRES_IN; }

VSHAPECUTRES PointCut(const VShape& e, const CutArea& a, VSHAPECUTMODE, BYTE, VGBuff*) { return InsideTest(&e, a); }

VSHAPECUTRES PieceCut(const VShape& e, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    if (CoreByMode(&e, a, mode, flags, out)) return VSHAPECUTRES_CUT;
    return InsideTest(&e, a);
}

VSHAPECUTRES CurveCut(const VShape& e, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    // With the face flag set, an elliptic arc or a clothoid still takes the plain cut, since
    // neither is a region.
    if ((flags & VSHAPECUT_FACE) && IsRegion(&e)) return CutFace(&e, a, mode, flags, out);
    return CutPlain(&e, a, mode, flags, out);
}

VSHAPECUTRES Cir3PtCut(const VShape& e, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    VPt c;
    double r;
    if (!VGCir3Circle(static_cast<const VCir3Pt&>(e), &c, &r)) return VSHAPECUTRES_IN;
    const VCircle circle(c, r);
    // Going back through Cut, not straight to the splitter, lets the circle have the face cut too.
    return Cut(&circle, a, mode, flags, out);
}

VSHAPECUTRES RectCut(const VShape& e, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    VPoly p;
    if (!VShapeToVPoly(&e, &p)) return VSHAPECUTRES_IN;
    return Cut(&p, a, mode, flags, out);
}

// Texts, frames and items are never cut: one the area crosses counts as inside.
VSHAPECUTRES LabelCut(const VShape& e, const CutArea& a, VSHAPECUTMODE, BYTE, VGBuff*)
{
    if (VGIsCross(&e, a.shape)) return VSHAPECUTRES_IN;
    return InsideTest(&e, a);
}

VSHAPECUTRES MixCut(const VShape& e, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    return CutMix(static_cast<const VMix&>(e), a, mode, flags, out);
}

// Indexed by VShapeID: how the area cuts each kind.
constexpr CutRow kCut[] = {
    NotCut,   PointCut, PieceCut, CurveCut, Cir3PtCut, PieceCut, PieceCut, RectCut, RectCut,  CurveCut,
    CurveCut, CurveCut, CurveCut, CurveCut, LabelCut,  LabelCut, LabelCut, MixCut,  CurveCut,
};

VSHAPECUTRES Cut(const VShape* elm, const CutArea& a, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    if (!elm || !out) return VSHAPECUTRES_IN;
    // An open area has no sides to keep, so the requested mode gives way to a split.
    if (a.open) mode = VSHAPECUT_SPLIT;
    return VShapeKindRow(kCut, elm, NotCut)(*elm, a, mode, flags, out);
}

} // namespace

VSHAPECUTRES VGCut(const VShape* elm, const VRect& area, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    return Cut(elm, CutArea{CutArea::Rect, &area, false}, mode, flags, out);
}

VSHAPECUTRES VGCut(const VShape* elm, const VCircle& area, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    return Cut(elm, CutArea{CutArea::Circle, &area, false}, mode, flags, out);
}

VSHAPECUTRES VGCut(const VShape* elm, const VPoly& area, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    return Cut(elm, CutArea{CutArea::Poly, &area, area.closed == 0}, mode, flags, out);
}

VSHAPECUTRES VGCut(const VShape* elm, const VPtBuff* pts, int closed, VSHAPECUTMODE mode, BYTE flags, VGBuff* out)
{
    // area must outlive the call, because CutArea keeps a pointer to its polyline.
    const VGBorrowedPoly area(pts, closed);
    return VGCut(elm, area.Poly(), mode, flags, out);
}
