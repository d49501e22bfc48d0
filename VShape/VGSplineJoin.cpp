/*
 * Appends shapes to a spline's control points by dispatching on the shape's kind through a
 * function table. Points, lines and polylines feed their points in one by one, and most other
 * kinds are turned into a polyline first. A mix gathers its chain members into a polyline and
 * sends that, like its loose members, back through the same public entry.
 */
#include "VGSplineJoin.h"

#include "VBezier.h"
#include "VGBounds.h"
#include "VGPieces.h"
#include "VPoint.h"
#include "VShapeKinds.h"

namespace {

void AddIfNew(VSpline* s, const VPt& p)
{
    // Only the last point is compared, so a point may still repeat an earlier one.
    const int n = s->GetPtNum();
    if (n == 0 || p != *s->Pt(n - 1)) s->AddPt(p, 1);
}

// A closed spline whose appended chain came back to its first point loses the repeat.
void CloseRule(VSpline* s)
{
    // With the spline closed, A B C A becomes A B C; requiring two points stops a lone point from
    // matching itself and being deleted.
    const int n = s->GetPtNum();
    if (s->closed && n >= 2 && *s->Pt(n - 1) == *s->Pt(0)) s->DelPt(n - 1, 1);
}

void PlusPoly(VSpline* s, const VPoly& p)
{
    if (p.IsRPoly()) {
        VPoly straight;
        if (!VShapeToVPoly(&p, &straight)) return;
        straight.ArcToLine(s->pitch);
        for (int i = 0; i < straight.GetPtNum(); ++i) AddIfNew(s, *straight.Pt(i));
    } else {
        for (int i = 0; i < p.GetPtNum(); ++i) AddIfNew(s, *p.Pt(i));
    }
    CloseRule(s);
}

void PlusSpline(VSpline* s, const VSpline& e)
{
    if (e.GetPtNum() == 0) return;
    if (s->GetPtNum() == 0) {
        *s = e;
        return;
    }
    for (int i = 0; i < e.GetPtNum(); ++i) {
        // The last point is looked up afresh each pass, so repeats inside e are dropped too, along
        // with their division points.
        if (*e.Pt(i) == *s->Pt(s->GetPtNum() - 1)) continue;
        s->AddPt(*e.Pt(i), 1);
        // Appending has already built division points here; they give way to e's own, or stay
        // empty if e has none.
        VPtBuff* div = s->divPtBuff(s->GetPtNum() - 1);
        div->Clear(1);
        if (const VPtBuff* src = e.DivPtBuff(i)) div->Copy(*src);
    }
    CloseRule(s);
}

// Chains of a mix go to the spline as they end; closed polylines, splines and Bezier curves and
// the other loose members go at once, leaving a pending chain pending.
void PlusMix(VSpline* s, const VMix& mix)
{
    VPoly run;
    for (int i = 0; i < mix.GetElmNum(); ++i) {
        const VShape* m = mix.Elm(i);
        if (!m || m->GetID() < VShapeIDPoint || m->GetID() > VShapeIDClothoid) continue;
        if (!VGIsChainKind(m)) {
            VGSplinePlusVShape(s, m);
            continue;
        }
        VGPolyPlusVShape(&run, m);
        const BYTE* mode = mix.Mode(i);
        const BYTE bits = mode ? *mode : 0;
        // Either low bit ends the run and 0x02 also marks it closed: 1 ends it open, 2 or 3
        // closed, 0 keeps gathering.
        if (bits & 0x03) {
            if (bits & 0x02) run.closed = 1;
            VGSplinePlusVShape(s, &run);
            run.Clear();
            run.closed = 0;
        }
    }
    // A last run without an end mark is still added, but not if it holds a single point.
    if (run.GetPtNum() >= 2) VGSplinePlusVShape(s, &run);
}

void SplinePlusNothing(VSpline*, const VShape&) {}
void SplinePlusPoint(VSpline* s, const VShape& e) { AddIfNew(s, static_cast<const VPoint&>(e).pt); }

void SplinePlusLine(VSpline* s, const VShape& e)
{
    const auto& l = static_cast<const VLine&>(e);
    AddIfNew(s, l.start);
    AddIfNew(s, l.end);
}

void SplinePlusPoly(VSpline* s, const VShape& e) { PlusPoly(s, static_cast<const VPoly&>(e)); }
void SplinePlusSpline(VSpline* s, const VShape& e) { PlusSpline(s, static_cast<const VSpline&>(e)); }

void SplinePlusBezier(VSpline* s, const VShape& e)
{
    const VGBorrowedPoly p(static_cast<const VBezier&>(e));
    PlusPoly(s, p.Poly());
}

void SplinePlusMix(VSpline* s, const VShape& e) { PlusMix(s, static_cast<const VMix&>(e)); }

void SplinePlusAsPoly(VSpline* s, const VShape& e)
{
    VPoly p;
    if (VShapeToVPoly(&e, &p)) PlusPoly(s, p);
}

// Indexed by VShapeID: how an element of the kind is appended to a spline's control points.
constexpr void (*kSplinePlus[])(VSpline*, const VShape&) = {
    SplinePlusNothing, SplinePlusPoint,  SplinePlusLine,   SplinePlusAsPoly, SplinePlusAsPoly,
    SplinePlusAsPoly,  SplinePlusAsPoly, SplinePlusAsPoly, SplinePlusAsPoly, SplinePlusPoly,
    SplinePlusSpline,  SplinePlusBezier, SplinePlusAsPoly, SplinePlusAsPoly, SplinePlusAsPoly,
    SplinePlusAsPoly,  SplinePlusAsPoly, SplinePlusMix,    SplinePlusAsPoly,
};

} // namespace

void VGSplinePlusVPt(VSpline* spline, const VPt* pt)
{
    if (spline && pt) AddIfNew(spline, *pt);
}

void VGSplinePlusVShape(VSpline* spline, const VShape* elm)
{
    // PlusSpline rereads e's count every pass, so a spline appended to itself could keep growing
    // ahead of the loop.
    if (!spline || !elm || static_cast<const VShape*>(spline) == elm) return;
    VShapeKindRow(kSplinePlus, elm, SplinePlusNothing)(spline, *elm);
}
