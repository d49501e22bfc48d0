/*
 * Places a set of clipboard records with one click. VReviseCreatePaste reads them and the command
 * takes them into m_recs, which owns them until the click hands them to the group. OnRubber draws
 * them through a matrix and leaves them unchanged; OnMouseEvent applies the same Placement for
 * good, converts them to user coordinates and adds them. Preview and result agree because both use
 * m_scale and m_rotate, which the parameter dialog can change.
 */
#include "VCadOpsClipB.h"

#include "VCEx.h"
#include "VCExClipBord.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOpsMove.h"
#include "VCadOpsPtCmd.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VReviseMoveSel.h"
#include "VUndoJob.h"
#include "VWinMsg.h"

#include <new>

namespace {
const char* const kTitle = "貼り付け";
}

VCadOpsClipB::VCadOpsClipB(VDocMgr* manager, VCBuff* list) : VCadOpsEvent(manager)
{
    if (list) {
        m_recs.Add(list, 0);
        // Clear(0) forgets the records without deleting them; otherwise two lists would own the
        // same ones.
        list->Clear(0);
    }
    VRect box;
    if (m_recs.GetRect(&box)) {
        // Sorting makes x1 and y1 the smaller values. Without an extent the reference stays at (0,
        // 0).
        box.Sort();
        m_ref = VPt{box.x1, box.y1};
    }
    m_cur = m_ref;
}

VCadOpsClipB::~VCadOpsClipB() { m_recs.Clear(1); }

void VCadOpsClipB::Quit()
{
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

VMatrix VCadOpsClipB::Placement(const VPt& d) const { return VReviseMoveT1(m_ref, m_scale, m_rotate, d); }

void VCadOpsClipB::Begin()
{
    VCadOpsEvent::Begin();
    if (VDocMgr* man = GetCmdMan()) man->SetMessageText("[貼り付け] 配置してください。");
    m_rubberOn = 1;
    m_cur = m_ref;
}

void VCadOpsClipB::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (msg == WM_RBUTTONDOWN) {
        Quit();
        return;
    }
    if (msg != WM_LBUTTONDOWN) return;
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    VGdbTbl* grp = man ? man->GetGrp(-1) : nullptr;
    // The records stay in m_recs and the command goes on.
    if (!doc || !grp) return;
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    m_rubberOn = 0;
    // The placement is in paper coordinates, so it is applied before the records go over to the
    // current matrix. In the reverse order the offset, scale and rotation would act in the wrong
    // system.
    const VMatrix t = Placement(p);
    for (int i = 0; i < m_recs.GetNum(); ++i)
        if (VGdbRec* r = m_recs.Get(i)) VCExMovePtr(r, nullptr, &t, nullptr);
    if (VCMat* mat = man->GetMat(-1, -2)) {
        const VGMatrix pu = ~mat->GetVGMat();
        const int matNo = man->GetNowMatNo();
        for (int i = 0; i < m_recs.GetNum(); ++i) {
            if (VGdbRec* r = m_recs.Get(i)) {
                VCExSetMatNo(r, matNo);
                VCExMovePUPtr(r, &pu);
            }
        }
    }
    VRect box;
    const int hasBox = m_recs.GetRect(&box);
    {
        VUndoJob job(&doc->undo, kTitle);
        grp->AddData(&m_recs);
    }
    doc->modified = 1;
    if (hasBox) man->InvalidateEdit(box);
    if (view) VCadDocSetDispArea(view, man->GetCadPage(-1));
    // The group holds the records now. They must be forgotten here, or the destructor's Clear(1)
    // would delete them.
    m_recs.Clear(0);
    Quit();
}

void VCadOpsClipB::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!m_rubberOn || !dc || !view) return;
    if (!erase) m_cur = paper;
    const VMatrix m = Placement(m_cur) * view->PCMat();
    VCadOpsRubberPen pen(dc);
    VDocMgr* man = GetCmdMan();
    VCExDrawVGdbRec(dc, &m_recs, nullptr, &m, man ? man->GetAttr(-1) : nullptr);
}

UINT VCadOpsClipB::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VREVISE_ITEM_PARAM) return VREVISE_ID_PARAM;
    if (item == VCADOPS_PT_ITEM_QUIT) return VCADOPS_PT_ID_QUIT;
    return 0;
}

CString VCadOpsClipB::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == VREVISE_ITEM_PARAM) return "パラメータ設定";
    if (item == VCADOPS_PT_ITEM_QUIT) return "終了";
    return CString();
}

void VCadOpsClipB::ButtonMouseMoveRun(UINT cmdId)
{
    VCanvas* view = GetView();
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); return;
    case VREVISE_ID_PARAM: VReviseAskScaleRotate(view, &m_scale, &m_rotate, &m_rubberOn); return;
    default: return;
    }
}

VCadOpsEvent* VReviseCreatePaste(VDocMgr* manager)
{
    if (!manager) return nullptr;
    VCBuff list;
    if (!VCExGetClipBord(manager->GetAttr(-1), manager->GetNowLayerNo(), &list)) {
        list.Clear(1);
        return nullptr;
    }
    auto* cmd = new (std::nothrow) VCadOpsClipB(manager, &list);
    // When the allocation fails the constructor does not run, so the records still belong to list.
    if (!cmd) list.Clear(1);
    return cmd;
}
