// The pick of a stored coordinate point by a left click.

#include "VCadOpsEvent.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadJkn.h"
#include "VCadOpsCalcData.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCadZahyoSelBuffDlg.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VWinMsg.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kLastShapeKind = 63;

} // namespace

// Only the left press picks. PickZahyo writes the picked position back into paper and user, so a
// caller that goes on using its own points works with the moved ones.
void VCadOpsEvent::OnMouseEvent(UINT msg, UINT, const VPt& paper, const VPt& user)
{
    if (msg != WM_LBUTTONDOWN) return;
    PickZahyo(paper, user);
}

// The outcome is reported through the manager's click record, which is reset before any later
// check can return, so an early exit does not leave the previous pick's result in it.
void VCadOpsEvent::PickZahyo(const VPt& paperIn, const VPt& userIn)
{
    VDocMgr* man = GetCmdMan();
    if (!man) return;
    VDOCMGR_EXEMSGID_GetLBDInfoDef* info = man->GetLBDInfo();
    if (!info) return;
    info->Reset();

    const VGdbRec* block = VCadOpsGetZahyoBlk(VCadOpsGetCalcGrp(man->GetCdb(-1)));
    if (!block) return;

    VCanvas* view = GetView();
    if (!view) return;
    // Ctrl is tested first, so Ctrl with Shift counts as Ctrl alone. Shift stops the pick unless
    // the command's flag allows it, and Insert or Delete stops it only when neither Ctrl nor Shift
    // is down.
    if (view->IsKeyDown(VK_CONTROL)) {
        info->flags |= VDOCMGR_LBD_CTRL;
    } else if (view->IsKeyDown(VK_SHIFT)) {
        if (!(GetCEFlag() & VCADOPS_CEFLAG_SHIFTPICK)) return;
        info->flags |= VDOCMGR_LBD_SHIFT;
    } else if (view->IsKeyDown(VK_INSERT) || view->IsKeyDown(VK_DELETE)) {
        return;
    }

    VCadSrch* srch = man->GetSrch(-1);
    const VCadJkn* jkn = man->GetCadJkn();
    if (!srch || !srch->IsSnapType(VCSNAP_SPOINT) || !jkn) return;

    // Only point shapes are looked at, and calculation records are not passed over.
    VCadSw sw;
    if (const VCadSw* pageSw = man->GetCadSw(-1)) sw = *pageSw;
    // Every kind gets a cell first, so that switching all off reaches kinds never asked about.
    sw.IsSrchOK(VCADSWID_SHAPE, kLastShapeKind);
    // All kinds go off before points go on; the other order would switch the points off again.
    sw.SetSrchSw(VCADSWID_SHAPE, -1, VCADSW_OFF);
    sw.SetSrchSw(VCADSWID_SHAPE, VShapeIDPoint, VCADSW_ON);
    // The switches and flags are set on a copy, so the page's own search keeps its settings. The
    // copy points at sw, which therefore has to outlive it.
    VCadSrch search(*srch);
    search.SetVCadSw(&sw);
    search.SetSrchFlag(VCSRCH_NOCALC, 1);
    search.SetPosAreaSize(jkn->srchPosAreaSize);

    VCBuff found;
    const VPt at = paperIn;
    search.Srch(view->PCMat(), block, &at, &found);
    // Running backwards keeps the indexes still to be visited valid after a deletion.
    for (int i = found.GetNum() - 1; i >= 0; --i) {
        const VGdbRec* r = found.Get(i);
        if (!VCadOpsIsZahyo(r) || !VCadOpsGetZahyoPt(r)) found.Del(i, 0);
    }
    if (found.GetNum() == 0) return;

    VGdbRec* picked = nullptr;
    if (found.GetNum() == 1) {
        picked = found.Get(0);
    } else {
        // Several hits are left to the user. Cancelling sets the cancel flag, while closing the
        // dialog with nothing selected returns without it.
        VCadZahyoSelBuffDlg chooser;
        if (!chooser.DoModal(man, &found, view)) {
            info->flags |= VDOCMGR_LBD_CANCEL;
            return;
        }
        if (chooser.GetSelNum() < 1) return;
        picked = found.Get(chooser.GetSelIdx(0));
        if (!picked) return;
    }

    const VCElm* elm = VCadOpsGetZahyoPt(picked);
    const auto* pt = elm ? static_cast<const VPoint*>(elm->GetVShape()) : nullptr;
    if (!pt) return;
    info->found = 1;
    std::uint32_t no = 0;
    // The number is copied only when the stored data is exactly four bytes long; otherwise ptNo
    // stays 0.
    if (picked->GetUserDataSize("PtNo") == sizeof no) std::memcpy(&no, picked->GetUserDataPtr("PtNo"), sizeof no);
    info->ptNo = static_cast<int>(no);
    info->name = picked->GetName();

    // The caller's own points move onto the picked point; it continues with them.
    VPt& user = const_cast<VPt&>(userIn);
    // The casts need the caller's points to be non-const objects. The stored point is in user
    // coordinates, so paper first takes those values and is then converted in place.
    VPt& paper = const_cast<VPt&>(paperIn);
    user = pt->pt;
    paper = user;
    VMatrixUP(paper, view->UPMat());
}
