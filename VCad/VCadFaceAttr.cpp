/*
 * Each function here checks a pick from the bars, stores it in a record that VDocMgr hands out,
 * moves the page's face type where needed and redraws the bars. VCadAttrNotifyApply comes last
 * because it is given codes and not values, so the records must already hold the new state. A null
 * manager or an index out of range ends the call with nothing sent, while null bars only skip the
 * redrawing.
 */
#include "VCadFaceAttr.h"

#include "VCAttrDraw.h"
#include "VCElmAttr.h"
#include "VCadAttrCtrl.h"
#include "VCadAttrPane.h"
#include "VCadOpsAttr.h"
#include "VCadPage.h"
#include "VDocMgr.h"
#include "VGdbAttr.h"

#include <QAbstractScrollArea>

namespace {

void SetFaceType(VDocMgr* man, BYTE type)
{
    if (VCadPage* page = man->GetCadPage(-1)) page->curFaceType = type;
}

void Send(VDocMgr* man, UINT code)
{
    // The count passed below must match this array. The gauge leaves the face type alone and so
    // sends its single code without coming through here.
    const UINT codes[2] = {VCADOPS_ATTR_FACETYPE, code};
    VCadAttrNotifyApply(man, 2, codes, 0);
}

// The face, hatch and gradient panes and controls show the new face state.
void Refresh(VCadAttrBars* bars, VCADATTRKIND facePane)
{
    if (!bars) return;
    if (bars->pane[facePane]) bars->pane[facePane]->ResetSel();
    if (bars->pane[VCADATTR_HATCH]) bars->pane[VCADATTR_HATCH]->ResetSel();
    if (bars->grad) bars->grad->ResetSel();
    for (VCADATTRKIND k : {VCADATTR_FACE1, VCADATTR_FACE2, VCADATTR_HATCH, VCADATTR_GRAD1, VCADATTR_GRAD2})
        bars->RedrawCtrl(k);
}

} // namespace

void VCadFaceChooseColor(VDocMgr* man, VCadAttrBars* bars, int mode, int choice, int changed)
{
    if (!man) return;
    const VGdbAttr* attr = man->GetAttr(-1);
    if (!attr || choice < 0 || choice >= attr->GetColorNum()) return;
    if (changed) {
        VCadPage* page = man->GetCadPage(-1);
        if (mode == 0) {
            VCElmAttr* e = man->GetEAttr(-1);
            if (!e) return;
            e->faceColor = static_cast<BYTE>(choice);
            if (page && page->curFaceType == VCADFACE_NONE) SetFaceType(man, VCADFACE_FILL);
        } else {
            // Face colour 2 is kept in both face records.
            if (VCElmFace* f = man->GetFAttr(-1)) f->color = static_cast<BYTE>(choice);
            if (VCElmFace* h = man->GetHAttr(-1)) h->color = static_cast<BYTE>(choice);
            // No face and a plain fill both become a hatch here, but a gradient stays a gradient
            // and only takes the new colour.
            if (page && page->curFaceType != VCADFACE_GRAD && page->curFaceType != VCADFACE_HATCH)
                SetFaceType(man, VCADFACE_HATCH);
        }
        Refresh(bars, mode ? VCADATTR_FACE2 : VCADATTR_FACE1);
    }
    Send(man, mode ? VCADOPS_ATTR_FACECOLOR2 : VCADOPS_ATTR_FACECOLOR);
}

void VCadFaceChooseHatch(VDocMgr* man, VCadAttrBars* bars, int pattern, int changed)
{
    if (!man || pattern < 0 || pattern >= VCAttrHatchTypeNum()) return;
    VCElmFace* h = man->GetHAttr(-1);
    if (!h) return;
    if (changed) h->hatch = static_cast<BYTE>(pattern);
    // Runs with changed 0 as well, so picking the current pattern again still turns a filled face
    // into a hatched one.
    SetFaceType(man, VCADFACE_HATCH);
    if (bars && bars->pane[VCADATTR_HATCH]) bars->pane[VCADATTR_HATCH]->ResetSel();
    if (bars) bars->RedrawCtrl(VCADATTR_HATCH);
    Send(man, VCADOPS_ATTR_HATCH);
}

void VCadFaceChooseGradType(VDocMgr* man, VCadAttrBars* bars, int index, int changed)
{
    if (!man || index < 0 || index >= VCAttrGradTypeNum()) return;
    VCElmFace* f = man->GetFAttr(-1);
    if (!f) return;
    // The position in the list is not the stored number; it has to be translated first.
    if (changed) f->style = static_cast<BYTE>(VCAttrGradTypeIdxToNo(index));
    SetFaceType(man, VCADFACE_GRAD);
    if (bars && bars->grad) bars->grad->ResetList();
    if (bars) {
        bars->RedrawCtrl(VCADATTR_GRAD1);
        bars->RedrawCtrl(VCADATTR_GRAD2);
    }
    Send(man, VCADOPS_ATTR_GRAD);
}

void VCadFaceChooseGradVariant(VDocMgr* man, VCadAttrBars* bars, int index, int changed)
{
    if (!man || index < 0 || index > 3) return;
    VCElmFace* f = man->GetFAttr(-1);
    if (!f) return;
    // The variant lives in the hatch field of the gradient's record, counted from 1: index 0 to 3
    // is stored as 1 to 4. The pattern number in the GetHAttr record is not touched.
    if (changed) f->hatch = static_cast<BYTE>(index + 1);
    SetFaceType(man, VCADFACE_GRAD);
    if (bars && bars->grad) bars->grad->ResetSel();
    if (bars) {
        bars->RedrawCtrl(VCADATTR_GRAD1);
        bars->RedrawCtrl(VCADATTR_GRAD2);
    }
    Send(man, VCADOPS_ATTR_GRAD);
}

int VCadFaceChooseGauge(VDocMgr* man, VCadAttrBars* bars, int value)
{
    if (!man || !man->GetView() || value < 1 || value > 100) return 0;
    VCElmFace* f = man->GetFAttr(-1);
    // An equal value stops here, so a gauge reporting the same position twice does not apply it to
    // the selection again.
    if (!f || f->scale == value) return 0;
    f->scale = static_cast<BYTE>(value);
    if (bars) {
        // A scroll area shows its content on its viewport, so the update has to go there and not
        // to the list widget itself.
        const auto repaint = [](QAbstractScrollArea* list) {
            if (list) list->viewport()->update();
        };
        if (bars->pane[VCADATTR_HATCH]) repaint(bars->pane[VCADATTR_HATCH]->GetList());
        if (bars->grad) {
            repaint(bars->grad->GetTypeList());
            repaint(bars->grad->GetVariantList());
        }
        for (VCADATTRKIND k : {VCADATTR_HATCH, VCADATTR_GRAD1, VCADATTR_GRAD2}) bars->RedrawCtrl(k);
    }
    const UINT code = VCADOPS_ATTR_GRADCAGE;
    VCadAttrNotifyApply(man, 1, &code, 0);
    return 1;
}
