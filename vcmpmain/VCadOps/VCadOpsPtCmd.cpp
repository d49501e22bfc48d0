/*
 * Runs the point-entry cycle of a drawing command, with the derived class supplying the prompt and
 * the preview. A NOT-XOR band vanishes only when the same figure is drawn again, so each change to
 * the points happens between MoveMonitorOFF and MoveMonitorON. Right-button choices arrive as ids
 * in ButtonMouseMoveRun, which handles quit and back and passes the rest to the base class.
 */
#include "VCadOpsPtCmd.h"

#include "VCadOpsAddRec.h"
#include "VCadOpsAttr.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VShape.h"
#include "VShapeDraw.h"

namespace {

// COLORREF keeps blue in the high byte of its three, so 0xFF0000 is blue and not red.
constexpr COLORREF kRubberBlue = 0xFF0000;

} // namespace

VCadOpsRubberPen::VCadOpsRubberPen(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC()), m_pen(PS_SOLID, 1, kRubberBlue)
{
    m_dc->SetROP2(R2_NOTXORPEN);
    m_dc->SelectObject(&m_pen);
}

// The destructor body runs before m_pen is destroyed, so the pen is out of the device context by
// then.
VCadOpsRubberPen::~VCadOpsRubberPen() { m_dc->RestoreDC(m_saved); }

VCadOpsPtCmd::VCadOpsPtCmd(VDocMgr* manager, const CString& undoTitle) : VCadOpsEvent(manager), m_undoTitle(undoTitle)
{}

void VCadOpsPtCmd::Begin()
{
    VCadOpsEvent::Begin();
    ShowPrompt();
}

void VCadOpsPtCmd::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    if (GetPtNum() == 0 || !dc) return;
    VCanvas* view = GetView();
    if (!view) return;
    // An erase leaves m_cur at the point last drawn, so DrawRubber can repeat that figure exactly.
    if (!erase) m_cur = paper;
    VCadOpsRubberPen pen(dc);
    DrawRubber(dc, view->PCMat());
}

UINT VCadOpsPtCmd::GetRButtonMouseMoveCmdID(int item)
{
    switch (item) {
    case VCADOPS_PT_ITEM_BACK: return VCADOPS_PT_ID_BACK;
    case VCADOPS_PT_ITEM_QUIT: return VCADOPS_PT_ID_QUIT;
    // ButtonMouseMoveRun has no case for this id, so it goes on to the base class.
    case VCADOPS_PT_ITEM_TYPED: return VCADOPS_INPUTPOS_FIRST;
    default: return 0;
    }
}

CString VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(int item)
{
    switch (item) {
    case VCADOPS_PT_ITEM_BACK: return "戻る";
    case VCADOPS_PT_ITEM_QUIT: return "終了";
    case VCADOPS_PT_ITEM_TYPED: return "Edit点入力";
    default: return CString();
    }
}

void VCadOpsPtCmd::DrawShape(const VShape* shape, CDC* dc, const VMatrix& paperToClient)
{
    if (!shape) return;
    VShapeDrawPrm prm;
    VShapeDraw(shape, dc, &paperToClient, &prm);
}

void VCadOpsPtCmd::DrawMark(const VPt& paper, CDC* dc, const VMatrix& paperToClient)
{
    VPtDraw(paper * paperToClient, dc, 6, 4);
}

void VCadOpsPtCmd::ShowPrompt()
{
    if (VDocMgr* man = GetCmdMan()) man->SetMessageText(GetPrompt());
}

void VCadOpsPtCmd::Quit()
{
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

void VCadOpsPtCmd::EnterPoint(const VPt& paper, const VPt& user)
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    AddPt(&paper, &user);
    // Moved only while the band is off; an earlier change would make the erase draw a different
    // figure.
    m_cur = paper;
    if (view) view->MoveMonitorON();
}

void VCadOpsPtCmd::BackPoint()
{
    const int n = GetPtNum();
    if (n == 0) {
        Quit();
        return;
    }
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    DelPt(n - 1);
    if (view) view->MoveMonitorON();
}

void VCadOpsPtCmd::StepBack()
{
    // Tested here although BackPoint tests it too, so that no prompt is shown after the command
    // has quit.
    if (GetPtNum() == 0) {
        Quit();
        return;
    }
    BackPoint();
    ShowPrompt();
}

void VCadOpsPtCmd::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    case VCADOPS_PT_ID_BACK: StepBack(); break;
    default: VCadOpsEvent::ButtonMouseMoveRun(cmdId); break;
    }
}

void VCadOpsPtCmd::ClearPoints()
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    // Index -1 takes off all points at once, where BackPoint passes the index of the last one.
    DelPt(-1);
    if (view) view->MoveMonitorON();
}

VGdbRec* VCadOpsPtCmd::Commit(std::unique_ptr<VShape> shape, bool face)
{
    return Commit(std::move(shape), face, m_undoTitle);
}

VGdbRec* VCadOpsPtCmd::Commit(std::unique_ptr<VShape> shape, bool face, const CString& undoTitle)
{
    VDocMgr* man = GetCmdMan();
    VCadOpsPrepareRec prepare;
    // The face settings are applied through this hook, handed on to the add-record helper; without
    // face it stays empty.
    if (face) prepare = [man](VGdbRec* rec) { VCadSetVCElmFaceData(rec, man, 0); };
    return VCadOpsAddRec(man, undoTitle, std::move(shape), prepare);
}
