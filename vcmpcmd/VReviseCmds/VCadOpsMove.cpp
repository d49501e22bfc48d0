/*
 * Collects points click by click, turns them into one matrix and lets Apply move or copy the
 * selection through it. The number of stored points is the state of both commands: the prompt, the
 * rubber band, the typed-input id and the meaning of the next click all follow from GetPtNum.
 * BeginMove must succeed before points are taken, since it checks the selection and prepares the
 * outline that the rubber band draws. Copying leaves the stored points in place, so the next click
 * yields another copy from the same references.
 */
#include "VCadOpsMove.h"

#include "CmdMoveDlg.h"
#include "VCBuff.h"
#include "VCMat.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VReviseMoveSel.h"
#include "VWinMsg.h"

// A missing manager or selection buffer counts as an empty selection and gives the same message.
int VReviseCheckSelection(VCadOpsEvent* cmd, const CString& title)
{
    VDocMgr* man = cmd->GetCmdMan();
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    if (sel && sel->GetNum() > 0) return 1;
    VMessageBox(cmd->GetView(), "選択データがありません、選択後に処理してください。", title, MB_OK);
    return 0;
}

// ---------------------------------------------------------------- shared

void VReviseAskScaleRotate(VCanvas* view, double* scale, double* rotate, int* rubberOn)
{
    if (view) view->MoveMonitorOFF();
    *rubberOn = 0;
    // The dialog writes through the pointers, so new values take effect at the next preview or
    // click. The rubber flag ends up as 1 whatever it was before; the preview still depends on the
    // number of points.
    CmdMoveDlg::Run(scale, rotate, 1, view);
    *rubberOn = 1;
    if (view) view->MoveMonitorON();
}

VCadOpsMoveBase::VCadOpsMoveBase(VDocMgr* manager, int moveMode, const CString& undoTitle)
    : VCadOpsPtCmd(manager, undoTitle), m_moveMode(moveMode)
{}

int VCadOpsMoveBase::BeginMove()
{
    VCadOpsEvent::Begin();
    VDocMgr* man = GetCmdMan();
    // End removes this lock without asking whether there was a selection, so it is added before
    // the check that may end the command.
    if (man) man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_ADD);
    if (!VReviseCheckSelection(this, Title())) {
        Quit();
        return 0;
    }
    // The check above fails for a null manager, so man is valid from here on. The outline is
    // worked out once and reused by each rubber-band drawing.
    m_outline = VReviseSelOutline(man);
    m_rubberOn = 1;
    return 1;
}

void VCadOpsMoveBase::End()
{
    if (VDocMgr* man = GetCmdMan()) man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_REMOVE);
    VCadOpsEvent::End();
}

void VCadOpsMoveBase::Apply(const VMatrix& t)
{
    // A move clears the points and quits after the records have moved. Callers must therefore
    // return straight after Apply in move mode and not show another prompt.
    if (m_moveMode) {
        ClearPoints();
        VReviseMoveSel(GetCmdMan(), t, GetUndoTitle());
        Quit();
        return;
    }
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    // DrawRubber draws nothing while this is 0, which keeps the preview out of the way while the
    // copies are being made.
    m_rubberOn = 0;
    VReviseCopySel(GetCmdMan(), t, GetUndoTitle());
    m_rubberOn = 1;
    if (view) view->MoveMonitorON();
}

// ---------------------------------------------------------------- one-point

VCadOpsMove::VCadOpsMove(VDocMgr* manager, int moveMode, const VPt* presetBase)
    : VCadOpsMoveBase(manager, moveMode, moveMode ? "移動" : "複写"), m_presetBase(presetBase)
{}

CString VCadOpsMove::Title() const { return m_moveMode ? "１点移動" : "１点複写"; }

CString VCadOpsMove::GetPrompt()
{
    CString s;
    s.Format(GetPtNum() == 0 ? "[%s] 移動基準を入力してください。" : "[%s] 移動先を入力してください。",
             Title().GetString());
    return s;
}

void VCadOpsMove::Begin()
{
    if (!BeginMove()) return;
    VDocMgr* man = GetCmdMan();
    // The preset base is in paper coordinates, and its user position comes from the inverse of the
    // current matrix, or equals the paper point if there is none. With it stored, the first click
    // is already the destination.
    if (m_presetBase) {
        VPt user = *m_presetBase;
        if (VCMat* mat = man->GetMat(-1, -2)) VMatrixUP(user, ~mat->GetVGMat());
        AddPt(m_presetBase, &user);
        // Puts the cursor point on the base, so the preview starts without displacement instead of
        // from an older cursor position.
        SetCurPt(*m_presetBase);
    }
    ShowPrompt();
}

// The first click stores the base, and later ones are destinations. In copy mode the base stays
// stored: with base (0,0), clicks at (10,0) and (20,0) give copies displaced by 10 and by 20 from
// the original, at scale 1 and rotation 0.
void VCadOpsMove::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    // Local copies keep this event's coordinates for the code below, whatever the base handler
    // does with the storage behind the references.
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsRClick(msg)) {
        Quit();
        return;
    }
    if (!IsLClick(msg)) return;
    if (GetPtNum() == 0) {
        EnterPoint(p, u);
    } else {
        Apply(VReviseMoveT1(*GetPPt(0), m_scale, m_rotate, p));
        if (m_moveMode) return;
    }
    ShowPrompt();
}

void VCadOpsMove::DrawRubber(CDC* dc, const VMatrix& paperToClient)
{
    if (!m_rubberOn || GetPtNum() != 1) return;
    // The order matters: the move is expressed in paper coordinates and must be applied before the
    // conversion to client coordinates.
    const VMatrix m = VReviseMoveT1(*GetPPt(0), m_scale, m_rotate, GetCurPt()) * paperToClient;
    VReviseDrawSel(dc, GetCmdMan(), m, m_outline);
}

UINT VCadOpsMove::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VREVISE_ITEM_PARAM) return VREVISE_ID_PARAM;
    // When moving, the id carries the number of points still wanted: FIRST + 2 with none stored,
    // FIRST + 1 once the base is there. When copying it is plain FIRST, as destinations can go on
    // without limit.
    if (item == VCADOPS_PT_ITEM_TYPED)
        return m_moveMode ? static_cast<UINT>(VCADOPS_INPUTPOS_FIRST + 2 - std::min(GetPtNum(), 2))
                          : VCADOPS_INPUTPOS_FIRST;
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsMove::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == VREVISE_ITEM_PARAM) return "パラメータ設定";
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsMove::ButtonMouseMoveRun(UINT cmdId)
{
    VCanvas* view = GetView();
    switch (cmdId) {
    case VCADOPS_PT_ID_BACK:
        // Back drops the base, including a preset one, and asks for a new one. With nothing stored
        // it ends the command.
        if (GetPtNum() == 0) {
            Quit();
            return;
        }
        ClearPoints();
        ShowPrompt();
        return;
    case VREVISE_ID_PARAM: VReviseAskScaleRotate(view, &m_scale, &m_rotate, &m_rubberOn); return;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); return;
    }
}

// ---------------------------------------------------------------- two-point

VCadOpsMove2::VCadOpsMove2(VDocMgr* manager, int moveMode, LPARAM arg)
    : VCadOpsMoveBase(manager, moveMode, moveMode ? "２点移動" : "２点複写"), m_arg(arg)
{}

CString VCadOpsMove2::Title() const { return m_moveMode ? "２点移動" : "２点複写"; }

CString VCadOpsMove2::GetPrompt()
{
    static const char* const kAsk[] = {"移動基準始点", "移動基準終点", "移動先始点", "移動先終点"};
    CString s;
    // The index is capped at 3, so the last prompt also serves while further copies are placed.
    s.Format("[%s] %sを入力してください。", Title().GetString(), kAsk[std::min(GetPtNum(), 3)]);
    return s;
}

void VCadOpsMove2::Begin()
{
    if (BeginMove()) ShowPrompt();
}

void VCadOpsMove2::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsRClick(msg)) {
        Quit();
        return;
    }
    if (!IsLClick(msg)) return;
    const int n = GetPtNum();
    // The second point must differ from the first, because two equal reference points give no
    // direction or length to map. Such a click is ignored and the same prompt shown again; the
    // fourth point is held to the third in the same way.
    if (n == 0 || (n == 1 && p != *GetPPt(0)) || n == 2) {
        EnterPoint(p, u);
    } else if (n == 3 && p != *GetPPt(2)) {
        Apply(VReviseMoveT2(*GetPPt(0), *GetPPt(1), *GetPPt(2), p, m_scaleOn));
        if (m_moveMode) return;
    }
    ShowPrompt();
}

void VCadOpsMove2::DrawRubber(CDC* dc, const VMatrix& paperToClient)
{
    if (!m_rubberOn) return;
    const int n = GetPtNum();
    // With one point there is only a reference line to show. With three, the cursor stands in for
    // the fourth point, and it is skipped while it lies on the third for the same reason as in the
    // click handler.
    if (n == 1) {
        const VLine band(*GetPPt(0), GetCurPt());
        DrawShape(&band, dc, paperToClient);
        DrawMark(*GetPPt(0), dc, paperToClient);
    } else if (n == 3 && GetCurPt() != *GetPPt(2)) {
        const VMatrix m = VReviseMoveT2(*GetPPt(0), *GetPPt(1), *GetPPt(2), GetCurPt(), m_scaleOn) * paperToClient;
        VReviseDrawSel(dc, GetCmdMan(), m, m_outline);
        DrawMark(*GetPPt(2), dc, paperToClient);
    }
}

UINT VCadOpsMove2::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VREVISE_ITEM_PARAM) return VREVISE_ID_PARAM;
    // Typed points: the missing ones when moving, any number when copying.
    if (item == VCADOPS_PT_ITEM_TYPED)
        return m_moveMode ? static_cast<UINT>(VCADOPS_INPUTPOS_FIRST + 4 - std::min(GetPtNum(), 4))
                          : VCADOPS_INPUTPOS_FIRST;
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsMove2::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == VREVISE_ITEM_PARAM) return m_scaleOn ? "倍率固定" : "倍率有効";
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

// This title names the setting in force, while the mouse-move title names what choosing the item
// will switch to. With m_scaleOn at 1 they read "倍率有効" and "倍率固定".
CString VCadOpsMove2::GetRButtonWndCmdTitle(int item)
{
    if (item == VREVISE_ITEM_PARAM) return m_scaleOn ? "倍率有効" : "倍率固定";
    return GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsMove2::ButtonMouseMoveRun(UINT cmdId)
{
    VCanvas* view = GetView();
    if (cmdId == VREVISE_ID_PARAM) {
        if (view) view->MoveMonitorOFF();
        m_rubberOn = 1;
        m_scaleOn = m_scaleOn ? 0 : 1;
        if (view) view->MoveMonitorON();
        // The button titles depend on m_scaleOn, so the button window is reset after the change.
        ResetRButtonWnd();
        return;
    }
    VCadOpsPtCmd::ButtonMouseMoveRun(cmdId);
}
