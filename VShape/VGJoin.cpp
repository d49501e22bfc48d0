#include "VGJoin.h"

#include "VBezier.h"
#include "VGBounds.h"
#include "VGPieces.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VShapeKinds.h"
#include "VSpline.h"

namespace {

int Empty(const VPoly* p) { return p->GetPtNum() == 0; }

const VPt& Last(const VPoly* p) { return *p->Pt(p->GetPtNum() - 1); }

void AddIfNew(VPoly* poly, const VPt& p)
{
    if (Empty(poly) || p != Last(poly)) poly->AddPt(p);
}

// Appends a polyline's vertices (and arcs) as an open chain.
void PlusPoly(VPoly* poly, const VPoly* elm)
{
    const int n = elm->GetPtNum();
    if (n == 0) return;
    if (Empty(poly)) {
        *poly = *elm;
        return;
    }
    AddIfNew(poly, *elm->Pt(0));
    for (int i = 1; i < n; ++i) {
        AddIfNew(poly, *elm->Pt(i));
        if (elm->IsArc(i - 1) && poly->GetPtNum() >= 2) poly->SetHalf(poly->GetPtNum() - 2, *elm->Half(i - 1));
    }
    if (poly->closed && poly->GetPtNum() >= 2 && Last(poly) == *poly->Pt(0)) poly->DelPt(poly->GetPtNum() - 1);
}

void PlusConverted(VPoly* poly, const VShape* elm)
{
    VPoly tmp;
    if (VShapeToVPoly(elm, &tmp)) PlusPoly(poly, &tmp);
}

// Runs of joined members are cut after a mode byte with bit 0 or 1 and appended as they end.
// Members that join no run (closed curves, and circles, rectangles, texts, frames, items and
// chains through their polylines) go to poly at once; a pending run stays pending.
void PlusMix(VPoly* poly, const VMix* mix)
{
    VPoly run;
    for (int i = 0; i < mix->GetElmNum(); ++i) {
        const VShape* m = mix->Elm(i);
        if (!m || m->GetID() < VShapeIDPoint || m->GetID() > VShapeIDClothoid) continue;
        if (!VGIsChainKind(m)) {
            VGPolyPlusVShape(poly, m);
            continue;
        }
        VGPolyPlusVShape(&run, m);
        const BYTE* mode = mix->Mode(i);
        const BYTE bits = mode ? *mode : 0;
        if (bits & 0x03) {
            if (bits & 0x02) run.closed = 1;
            VGPolyPlusVShape(poly, &run);
            run.Clear();
            run.closed = 0;
        }
    }
    if (run.GetPtNum() >= 2) VGPolyPlusVShape(poly, &run);
}

void PlusNothing(VPoly*, const VShape&) {}
void PlusPoint(VPoly* poly, const VShape& e) { AddIfNew(poly, static_cast<const VPoint&>(e).pt); }
void PlusLine(VPoly* poly, const VShape& e)
{
    const auto& l = static_cast<const VLine&>(e);
    AddIfNew(poly, l.start);
    AddIfNew(poly, l.end);
}
void PlusPolyRow(VPoly* poly, const VShape& e) { PlusPoly(poly, &static_cast<const VPoly&>(e)); }
void PlusMixRow(VPoly* poly, const VShape& e) { PlusMix(poly, &static_cast<const VMix&>(e)); }
void PlusConvertedRow(VPoly* poly, const VShape& e) { PlusConverted(poly, &e); }

// Indexed by VShapeID: how each kind is appended to a polyline.
constexpr void (*kPlus[])(VPoly*, const VShape&) = {
    PlusNothing,      PlusPoint,        PlusLine,         PlusConvertedRow, PlusConvertedRow,
    PlusConvertedRow, PlusConvertedRow, PlusConvertedRow, PlusConvertedRow, PlusPolyRow,
    PlusConvertedRow, PlusConvertedRow, PlusConvertedRow, PlusConvertedRow, PlusConvertedRow,
    PlusConvertedRow, PlusConvertedRow, PlusMixRow,       PlusConvertedRow,
};

} // namespace

void VGPolyPlusVPt(VPoly* poly, const VPt* pt)
{
    if (!poly || !pt) return;
    AddIfNew(poly, *pt);
}

void VGPolyPlusVShape(VPoly* poly, const VShape* elm)
{
    if (!poly || !elm || static_cast<const VShape*>(poly) == elm) return;
    VShapeKindRow(kPlus, elm, PlusNothing)(poly, *elm);
}
