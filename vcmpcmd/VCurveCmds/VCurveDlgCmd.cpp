/*
 * Shared control flow for commands that hold a picked element while a dialog is open. Dialog
 * buttons and menu items arrive in ButtonMouseMoveRun, which hands the work to the derived class's
 * CommitHeld, Release and InvalidatePreview.
 */
#include "VCurveDlgCmd.h"

#include "ArcRSetDlg.h"
#include "VCanvas.h"

void VCurveDlgCmd::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    ArcRSetDlg* dlg = HeldDlg();
    // The dialog follows the canvas only during a hold; otherwise uncovering the canvas would
    // bring up a dialog with nothing to set.
    if (dlg && dlg->IsCreated() && IsHeld()) {
        if (code == VCANVAS_CMD_COVERED)
            dlg->hide();
        else if (code == VCANVAS_CMD_UNCOVERED)
            dlg->show();
    }
    VCadOpsPtCmd::OnCmdMessage(code, w, l);
}

UINT VCurveDlgCmd::GetRButtonMouseMoveCmdID(int item)
{
    // Id 0 here and the empty title below belong together for the typed-input item.
    return item == VCADOPS_PT_ITEM_TYPED ? 0 : VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCurveDlgCmd::GetRButtonMouseMoveCmdTitle(int item)
{
    return item == VCADOPS_PT_ITEM_TYPED ? CString() : VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VCurveDlgCmd::StepBackHeld()
{
    if (IsHeld())
        Release();
    else
        Quit();
}

void VCurveDlgCmd::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_BACK:
    case ARCDLG_BACK: StepBackHeld(); break;
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    case ARCDLG_COMMIT:
        CommitHeld();
        ShowPrompt();
        break;
    case ARCDLG_PREVIEW_OFF:
    case ARCDLG_PREVIEW_ON:
        m_preview = cmdId == ARCDLG_PREVIEW_ON ? 1 : 0;
        InvalidatePreview();
        break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}
