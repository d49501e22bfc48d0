/*
 * Builds the placement matrices, previews records through a matrix and applies one to the
 * document. The three editing functions keep one order: check the inputs, change records inside an
 * undo job, mark the document modified, then refresh the view. Without a manager, document or
 * record to work on they return 0 and change nothing.
 */
#include "VReviseMoveSel.h"

#include "CDC.h"
#include "VCBuff.h"
#include "VCEx.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOpsPtCmd.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VRect.h"
#include "VUndoJob.h"

#include <vector>

// The base goes to the origin first because scaling and turning act about it. With p0 (10,0),
// scale 2, a quarter turn and d (5,5), the point (11,0) passes through (1,0), (2,0) and (0,2) to
// (5,7).
VMatrix VReviseMoveT1(const VPt& p0, double scale, double rotate, const VPt& d)
{
    VMatrix m;
    m.Move(-p0.x, -p0.y);
    m.Scale(scale);
    m.Turn(rotate);
    m.Move(d.x, d.y);
    return m;
}

VMatrix VReviseMoveT2(const VPt& p0, const VPt& p1, const VPt& p2, const VPt& d, int scaleOn)
{
    VMatrix m;
    m.Move(-p0.x, -p0.y);
    if (scaleOn) {
        const double d0 = VGGetDist(p0, p1), d1 = VGGetDist(p2, d);
        // Skipping a zero distance avoids dividing by zero and collapsing the records to a point.
        if (!VIsZero(d0) && !VIsZero(d1)) m.Scale(d1 / d0);
    }
    // Turns the first direction back onto the x axis, then out to the second. For p0 (0,0), p1
    // (10,0), p2 (5,5) and d (5,25), p1 lands on d with scaling, on (5,15) without.
    m.Turn(-VGGetAngle(p0, p1));
    m.Turn(VGGetAngle(p2, d));
    m.Move(p2.x, p2.y);
    return m;
}

VRectAng VReviseSelOutline(VDocMgr* man)
{
    VRect r;
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    if (sel) sel->GetRect(&r);
    r.Sort();
    return VRectAng(VPt{r.x1, r.y1}, VPt{r.x2, r.y2}, 0.0);
}

void VReviseDrawRec(CDC* dc, VDocMgr* man, const VGdbRec* rec, const VMatrix& m)
{
    if (dc && man && rec) VCExDrawVGdbRec(dc, rec, nullptr, &m, man->GetAttr(-1));
}

void VReviseDrawSel(CDC* dc, VDocMgr* man, const VMatrix& m, const VRectAng& outline)
{
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    if (!dc || !sel) return;
    if (sel->GetNum() > VREVISE_DRAW_LIMIT) {
        // The null brush leaves the outline unfilled; restoring the context gives the caller its
        // own brush back.
        const int saved = dc->SaveDC();
        dc->SelectStockObject(NULL_BRUSH);
        VCadOpsPtCmd::DrawShape(&outline, dc, m);
        dc->RestoreDC(saved);
        return;
    }
    VCExDrawVGdbRec(dc, sel, nullptr, &m, man->GetAttr(-1));
}

namespace {

void Refresh(VDocMgr* man, const VRect* box)
{
    // A null box skips only the invalidation; the display area is still updated.
    if (box) man->InvalidateEdit(*box);
    VCanvas* view = man->GetView();
    if (view) VCadDocSetDispArea(view, man->GetCadPage(-1));
}

} // namespace

int VReviseMoveSel(VDocMgr* man, const VMatrix& t, const CString& undoTitle)
{
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (!sel || !doc || sel->GetNum() == 0) return 0;
    VRect before, after;
    // Measured before the loop because the records move in place and their old position is then
    // lost.
    const int hadBox = sel->GetRect(&before);
    {
        VUndoJob job(&doc->undo, undoTitle);
        for (int i = 0; i < sel->GetNum(); ++i)
            if (VGdbRec* r = sel->Get(i)) VCExMove(r, nullptr, &t, nullptr);
    }
    doc->modified = 1;
    const int hasBox = sel->GetRect(&after);
    // Both places need repainting: a box from x 0 to 10 moved by 20 gives 0 to 30.
    VRect box = hadBox ? (hasBox ? (before | after) : before) : after;
    Refresh(man, hadBox || hasBox ? &box : nullptr);
    return 1;
}

int VReviseCopySel(VDocMgr* man, const VMatrix& t, const CString& undoTitle)
{
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (!sel || !doc || sel->GetNum() == 0) return 0;
    VCBuff copies;
    {
        VUndoJob job(&doc->undo, undoTitle);
        for (int i = 0; i < sel->GetNum(); ++i) {
            VGdbRec* src = sel->Get(i);
            VGdbTbl* grp = src ? src->GetGrp() : nullptr;
            std::unique_ptr<VGdbRec> copy(src ? VCExCopy2(src, nullptr, &t, nullptr) : nullptr);
            if (!copy || !grp) continue;
            copy->SetFlag(0x100000, 3);
            // Until the group accepts the copy the unique_ptr owns it, so a refused one is deleted
            // and not counted.
            if (!grp->AddData(copy.get())) continue;
            copies.Add(copy.release());
        }
    }
    doc->modified = 1;
    VRect box;
    const int hasBox = copies.GetNum() > 0 && copies.GetRect(&box);
    Refresh(man, hasBox ? &box : nullptr);
    return copies.GetNum();
}

int VReviseMoveRec(VDocMgr* man, VGdbRec* rec, const VMatrix& t, const CString& undoTitle)
{
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (!doc || !rec) return 0;
    const VGdbAttr* attr = man->GetAttr(-1);
    VRect before, after;
    const int hadBox = VCadDocGetRect(rec, &before, attr, nullptr);
    {
        VUndoJob job(&doc->undo, undoTitle);
        VCExMove(rec, nullptr, &t, nullptr);
    }
    doc->modified = 1;
    const int hasBox = VCadDocGetRect(rec, &after, attr, nullptr);
    VRect box = hadBox ? (hasBox ? (before | after) : before) : after;
    Refresh(man, hadBox || hasBox ? &box : nullptr);
    return 1;
}
