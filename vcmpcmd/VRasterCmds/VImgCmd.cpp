/*
 * Gives the image commands their common prompt, right-button items, monitor switch and undo lock,
 * along with free functions that read, measure and store image records. A new record typically
 * goes from VImgReadNew, which sizes it from its pixels, to VImgAddImages, which moves it into the
 * current group. The monitor flag and the undo lock are state of the command object, changed in
 * step with the view and the manager.
 */
#include "VImgCmd.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCImage.h"
#include "VCImagePrm.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VUndoJob.h"

VImgCmd::VImgCmd(VDocMgr* manager, const CString& title) : VCadOpsPtCmd(manager, title), m_title(title) {}

void VImgCmd::Begin()
{
    VCadOpsPtCmd::Begin();
    m_monitorActive = 1;
}

void VImgCmd::End()
{
    m_monitorActive = 0;
    VCadOpsPtCmd::End();
}

UINT VImgCmd::GetRButtonMouseMoveCmdID(int item)
{
    // Back and quit both end the command here, and other items give 0. The title function below
    // has to cover the same items.
    return item == VIMGCMD_ITEM_BACK || item == VIMGCMD_ITEM_QUIT ? VIMGCMD_ID_QUIT : 0;
}

CString VImgCmd::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == VIMGCMD_ITEM_BACK) return "戻る";
    if (item == VIMGCMD_ITEM_QUIT) return "終了";
    return CString();
}

CString VImgCmd::GetPrompt()
{
    CString s;
    s.Format("[%s] ", m_title.GetString());
    return s + m_prompt;
}

void VImgCmd::SetPrompt(const CString& text)
{
    m_prompt = text;
    ShowPrompt();
}

void VImgCmd::MonitorOff()
{
    if (VCanvas* view = GetView()) view->MoveMonitorOFF();
    m_monitorActive = 0;
}

void VImgCmd::MonitorOn()
{
    // The flag goes on before the view is switched, so code the view calls meanwhile already finds
    // the monitor active.
    m_monitorActive = 1;
    if (VCanvas* view = GetView()) view->MoveMonitorON();
}

std::vector<VCImage*> VImgSelectedImages(VDocMgr* manager)
{
    std::vector<VCImage*> out;
    VCBuff* sel = manager ? manager->GetSelBuff() : nullptr;
    // The ID check is what makes the static_cast valid; records of other kinds are passed over.
    for (int i = 0; sel && i < sel->GetNum(); ++i)
        if (VGdbRec* r = sel->Get(i); r && r->GetID() == VGDBID_IMAGE) out.push_back(static_cast<VCImage*>(r));
    return out;
}

void VImgClearSelection(VDocMgr* manager)
{
    VCBuff* sel = manager ? manager->GetSelBuff() : nullptr;
    if (!sel || sel->GetNum() == 0) return;
    VCanvas* view = manager->GetView();
    manager->DelSelBuff(nullptr, 1, manager->GetAttr(-1), view ? &view->CPMat() : nullptr);
}

std::vector<VCImage*> VImgAddImages(VDocMgr* manager, const CString& undoTitle,
                                    std::vector<std::unique_ptr<VCImage>>* images)
{
    std::vector<VCImage*> stored;
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    VCadPage* page = manager ? manager->GetCadPage(-1) : nullptr;
    VCGrp* grp = manager ? manager->GetGrp(-1) : nullptr;
    if (!doc || !page || !grp || !images) return stored;
    VCanvas* view = manager->GetView();
    VRect area;
    bool found = false;
    {
        // The inner block ends the undo job before the redraw below, so the job spans the
        // additions only.
        VUndoJob job(&doc->undo, undoTitle);
        for (std::unique_ptr<VCImage>& rec : *images) {
            // The group gets the raw pointer, and the unique_ptr lets go only after AddData has
            // succeeded. A refused record stays in the caller's vector and is freed there.
            if (!rec || !grp->AddData(rec.get())) continue;
            VRect box;
            if (VCadDocGetRect(rec.get(), &box, manager->GetAttr(-1), view ? &view->CPMat() : nullptr)) {
                // The first box is taken as it is, since joining it with the empty start value
                // could stretch the redrawn area.
                area = found ? (area | box) : box;
                found = true;
            }
            stored.push_back(rec.release());
        }
    }
    if (stored.empty()) return stored;
    doc->modified = 1;
    if (found) manager->InvalidateEdit(area);
    if (view) VCadDocSetDispArea(view, page);
    return stored;
}

int VImgNaturalSize(VCImage* image, double* width, double* height)
{
    if (!image || image->GetWidth() == 0 || image->GetHeight() == 0) return 0;
    // Without a resolution 96 dots per inch are assumed: 960 pixels then measure 25.4 / 96 * 960 =
    // 254 mm.
    const int dx = image->GetDpiX() > 0 ? image->GetDpiX() : 96;
    const int dy = image->GetDpiY() > 0 ? image->GetDpiY() : 96;
    *width = 25.4 / dx * image->GetWidth();
    *height = 25.4 / dy * image->GetHeight();
    return 1;
}

std::unique_ptr<VCImage> VImgReadNew(VCadPage* page, const CString& path)
{
    if (!page) return nullptr;
    // The 100 by 100 rectangle is only a placeholder; the real size is known after the pixels are
    // read and replaces it below.
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(0, 0, 100, 100, 0), &page->curAttr));
    double w = 0, h = 0;
    if (!rec->ReadImage(path) || !VImgNaturalSize(rec.get(), &w, &h)) return nullptr;
    rec->SetLink(path);
    rec->SetVShape(new VRectAng(0, 0, w, h, 0));
    VCImagePrm display = rec->GetImagePrm() ? *rec->GetImagePrm() : VCImagePrm();
    const BYTE ea = rec->ElmAttr() ? rec->ElmAttr()->flags : 0;
    // Frame and blend follow the element flags, and the other display flags stay. With 0x40 set
    // and 0x80 clear, the record is both blended and framed, since 0x80 means no frame.
    display.flags = static_cast<BYTE>((display.flags & ~(VCIMAGEPRM_FRAME | VCIMAGEPRM_ALPHA)) |
                                      ((ea & 0x40) ? VCIMAGEPRM_ALPHA : 0) | ((ea & 0x80) ? 0 : VCIMAGEPRM_FRAME));
    rec->SetImagePrm(VCImagePrmClone(&display));
    return rec;
}

void VImgCmd::LockUndo(int on)
{
    // Compares truth values, so a repeated call with the same state does nothing and each lock
    // added is matched by a single removal.
    if (!on == !m_undoLocked) return;
    if (VDocMgr* man = GetCmdMan()) man->SetLock(VDOCMGR_LOCK_UNDO, on ? VDOCMGR_LOCK_ADD : VDOCMGR_LOCK_REMOVE);
    m_undoLocked = on ? 1 : 0;
}

VCImage* VImgCmd::TakeSelectedImage()
{
    // The list is copied before the selection is emptied, so the pointer returned does not depend
    // on the selection buffer.
    std::vector<VCImage*> sel = VImgSelectedImages(GetCmdMan());
    if (sel.empty()) return nullptr;
    VImgClearSelection(GetCmdMan());
    return sel.front();
}
