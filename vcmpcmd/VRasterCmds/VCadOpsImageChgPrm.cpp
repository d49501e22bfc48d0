/*
 * Shows the display parameters of the first of the chosen images in a dialog and applies the
 * accepted values to the whole list. The list comes from the selection at the start or from a
 * click later, and both ways end in Change, which empties it and waits for the next pick. Change
 * highlights the images while the dialog is open and clears the highlight whether the dialog was
 * accepted or cancelled.
 */
#include "VCadOpsImageChgPrm.h"

#include "ImgPrmDlg.h"
#include "VCBuff.h"
#include "VCImage.h"
#include "VCadDoc.h"
#include "VCadOpsAttr.h"
#include "VCadOpsPickImages.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VRect.h"
#include "VUndoJob.h"

namespace {

constexpr DWORD kHighlight = 0x400000;

} // namespace

VCadOpsImageChgPrm::VCadOpsImageChgPrm(VDocMgr* manager) : VImgCmd(manager, "画像パラメータ変更") {}

void VCadOpsImageChgPrm::Begin()
{
    VImgCmd::Begin();
    m_list = VImgSelectedImages(GetCmdMan());
    SetPrompt("画像を指定してください。");
    if (!m_list.empty()) ButtonMouseMoveRun(VIMGCMD_ID_SELECTED);
}

void VCadOpsImageChgPrm::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsRClick(msg)) {
        Quit();
        return;
    }
    if (!IsLClick(msg)) return;
    m_list = VCadOpsPickImages(GetCmdMan(), p);
    if (!m_list.empty()) ButtonMouseMoveRun(VIMGCMD_ID_PICKED);
}

void VCadOpsImageChgPrm::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT:
    case VIMGCMD_ID_BACK: Quit(); return;
    case VIMGCMD_ID_PICKED: Change(1); return;
    case VIMGCMD_ID_SELECTED: Change(0); return;
    default: VImgCmd::ButtonMouseMoveRun(cmdId); return;
    }
}

void VCadOpsImageChgPrm::Change(int atCursor)
{
    VDocMgr* man = GetCmdMan();
    if (!man || m_list.empty()) return;
    SetPrompt("パラメータの変更をしてください。");
    VImgPrmBlock block;
    VCImage* first = m_list.front();
    if (const VCImagePrm* prm = first->GetImagePrm()) block.prm = *prm;
    // Frame and transparency are taken from the element attributes, not from the image parameters.
    // Bit 0x40 means transparent, while bit 0x80 means no frame, so it is inverted: 0xC0 gives
    // transparent without a frame, 0 gives an opaque image with one.
    const BYTE ea = first->ElmAttr() ? first->ElmAttr()->flags : 0;
    block.prm.flags = static_cast<BYTE>((block.prm.flags & ~(VCIMAGEPRM_FRAME | VCIMAGEPRM_ALPHA)) |
                                        ((ea & 0x40) ? VCIMAGEPRM_ALPHA : 0) | ((ea & 0x80) ? 0 : VCIMAGEPRM_FRAME));
    VCBuff list;
    for (VCImage* r : m_list) list.Add(r);
    VRect box;
    const int hasBox = list.GetRect(&box);
    list.SetFlag(kHighlight, 1);
    if (hasBox) man->InvalidateEdit(box);
    MonitorOff();
    const int ok = ImgPrmDlg::Run(&block, atCursor, IMGPRMDLG_DISPLAY, GetView());
    MonitorOn();
    if (ok) {
        VCadDoc* doc = man->GetCadData();
        VUndoJob job(doc ? &doc->undo : nullptr, "画像ﾊﾟﾗﾒｰﾀ変更");
        for (VCImage* r : m_list) {
            // Each image keeps its other attribute bits; just the two display bits are replaced,
            // with the frame bit inverted again.
            VCElmAttr attr = r->ElmAttr() ? *r->ElmAttr() : VCElmAttr();
            attr.flags = static_cast<BYTE>((attr.flags & ~0xC0) | ((block.prm.flags & VCIMAGEPRM_ALPHA) ? 0x40 : 0) |
                                           ((block.prm.flags & VCIMAGEPRM_FRAME) ? 0 : 0x80));
            // Every record gets its own clone, as one parameter block serves the whole list.
            r->SetImagePrm(VCImagePrmClone(&block.prm));
            r->SetElmAttr(new VCElmAttr(attr));
        }
        job.End();
        if (doc) doc->modified = 1;
    }
    list.SetFlag(kHighlight, 3);
    if (hasBox) man->InvalidateEdit(box);
    m_list.clear();
    SetPrompt("画像を指定してください。");
    // The attribute helper runs if the first selected record is itself an image; a selection that
    // begins with another element is passed over.
    std::vector<VCImage*> sel = VImgSelectedImages(man);
    VCBuff* sb = man->GetSelBuff();
    if (sb && sb->GetNum() > 0 && !sel.empty() && sb->Get(0) == sel.front()) VCadOpsSetElmAttr(man, sel.front());
}
