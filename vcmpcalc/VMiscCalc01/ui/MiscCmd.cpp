/*
 * Routes a command number through one table to the makers of its command and its element, and
 * holds the two commands that need more than the common template. The eccentric station adds a
 * second panel for results; the cross-section turns clicks into a placement point and draws its
 * figure at the cursor.
 */
#include "MiscCmd.h"

#include "VCEx.h"
#include "VCMat.h"
#include "VCadOpsPtCmd.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VWinMsg.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsSuijun>, VCmdCalcMakeElm<SuijunData>},
    {2, VCmdCalcMakeCmd<VCadOpsKouho>, VCmdCalcMakeElm<KouhoData>},
    {3, VCmdCalcMakeCmd<VCadOpsHensinM>, VCmdCalcMakeElm<HensinMData>},
    {4, VCmdCalcMakeCmd<VCadOpsHensinK>, VCmdCalcMakeElm<HensinKData>},
    {5, VCmdCalcMakeCmd<VCadOpsTri>, VCmdCalcMakeElm<TriData>},
    {6, VCmdCalcMakeCmd<VCadOpsSDan>, VCmdCalcMakeElm<SDanData>},
};

} // namespace

VCadOpsHensinK::VCadOpsHensinK(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcSideCmd(manager, std::make_unique<CmdHensinKDlg>(), rec, "CmdHensinK1", VDOCMGR_PANEL_CMD1)
{
    SetPanelPane(VDOCMGR_PANEL_CMD2);
    // The side panel works through a pointer to the main dialog, which the base constructor has
    // already taken over.
    SetSide(std::make_unique<CmdHensinKDlg2>(&GetDlg()), "計算結果");
}

VCadOpsSDan::VCadOpsSDan(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdSDanDlg>(), rec, "CmdSDan1")
{
    DropCalcItem();
}

void VCadOpsSDan::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCmdCalcEventBase::OnMouseEvent(msg, keys, paper, user);
    if (msg != WM_LBUTTONDOWN) return;
    switch (GetClickKind()) {
    case CLICK_CTRL: break;
    case CLICK_SHIFT: GetDlg().SetRowFromZahyo(paper, user); break;
    default: GetDlg().SetPlacement(user); break;
    }
}

// The work figure, moved so that its placement point lies under the cursor, in the not-XOR pen:
// drawn twice at one place it is gone again.
void VCadOpsSDan::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCmdCalcCmd::OnRubber(dc, paper, user, erase);
    VGdbRec* fig = GetDlg().GetWorkFigure();
    VDocMgr* man = GetCmdMan();
    VCanvas* view = man ? man->GetView() : nullptr;
    if (!fig || !view || !dc) return;
    // The erasing pass keeps the remembered cursor, so it redraws at the old place and cancels the
    // figure there; taking the new point would leave the old image standing.
    if (!erase) m_Cursor = paper;
    const SDanData& d = GetDlg().Data();
    VPt at{d.PosX, d.PosY};
    if (const VCMat* mat = GetDlg().CalcElm().GetMat()) VMatrixUP(at, mat->GetVGMat());
    VMatrix toDevice;
    // The shift is made in paper units, before the view's matrix is applied: a placement point at
    // (40, 30) with the cursor at (100, 50) moves the figure by (60, 20).
    toDevice.Move(m_Cursor.x - at.x, m_Cursor.y - at.y);
    toDevice *= view->PCMat();
    VCadOpsRubberPen pen(dc);
    VCExDrawVGdbRec(dc, fig, nullptr, &toDevice, man->GetAttr(-1));
}

VCadOpsEvent* VMiscCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
