/*
 * Routes pane requests, commands and messages either to a side panel or to the base command. Pane
 * questions are decided by the pane number looked up in m_Sides, while edit and row commands are
 * decided by which side grid holds the keyboard focus. Whatever no side panel claims falls through
 * to VCmdCalcCmd. The command owns the panels, and their windows are destroyed at End or, failing
 * that, in the destructor.
 */
#include "VCmdCalcSideCmd.h"

#include "CCmdUI.h"
#include "VCmdIds.h"
#include "VDocMgr.h"

#include <QApplication>

VCmdCalcSideCmd::VCmdCalcSideCmd(VDocMgr* manager, std::unique_ptr<VCmdCalcPanelDlg> dlg, VGdbRec* rec,
                                 const CString& layoutKey, UINT sidePane)
    : VCmdCalcCmd(manager, std::move(dlg), rec, layoutKey), m_SidePane(sidePane)
{}

// Covers a command deleted without End; after End, panels that are no longer created are skipped.
// It runs while m_Sides still holds the dialogs.
VCmdCalcSideCmd::~VCmdCalcSideCmd() { CloseSides(); }

void VCmdCalcSideCmd::AddSide(UINT pane, const char* role, std::unique_ptr<VCmdCalcSideDlg> side)
{
    m_Sides.push_back({pane, role, std::move(side)});
}

const VCmdCalcSideCmd::Side* VCmdCalcSideCmd::SideOn(UINT pane) const
{
    // The first entry wins: AddSide does not check for a pane already in use, so a second panel on
    // the same pane would not be found here.
    for (const Side& s : m_Sides)
        if (s.pane == pane) return &s;
    return nullptr;
}

VCmdCalcSideDlg* VCmdCalcSideCmd::GetSideOn(UINT pane) const
{
    const Side* s = SideOn(pane);
    return s ? s->dlg.get() : nullptr;
}

void VCmdCalcSideCmd::CloseSides()
{
    for (Side& s : m_Sides)
        if (s.dlg && s.dlg->IsCreated()) s.dlg->DestroyWindow();
}

void VCmdCalcSideCmd::End()
{
    VCmdCalcCmd::End();
    CloseSides();
}

int VCmdCalcSideCmd::GetCmdPanelType(UINT pane)
{
    if (GetSideOn(pane)) return VCMDCALC_PANEL_USER;
    return VCmdCalcCmd::GetCmdPanelType(pane);
}

CWnd* VCmdCalcSideCmd::GetCmdPanelAttachUserWnd(UINT pane)
{
    VCmdCalcSideDlg* side = GetSideOn(pane);
    if (!side) return VCmdCalcCmd::GetCmdPanelAttachUserWnd(pane);
    return side->Create() ? side : nullptr;
}

CString VCmdCalcSideCmd::GetPanelTitle(UINT pane)
{
    const Side* s = SideOn(pane);
    return s ? VCmdCalcPaneTitle(GetCalcName(), s->role) : VCmdCalcCmd::GetPanelTitle(pane);
}

CmdCalcBaseList* VCmdCalcSideCmd::FocusedSide() const
{
    QWidget* focus = QApplication::focusWidget();
    for (const Side& s : m_Sides) {
        CmdCalcBaseList* grid = s.dlg ? s.dlg->GetGrid() : nullptr;
        // An editor opened inside the grid holds the focus itself, so a focused descendant counts
        // as the grid having it.
        if (grid && focus && (focus == grid || grid->isAncestorOf(focus))) return grid;
    }
    return nullptr;
}

void VCmdCalcSideCmd::OnViewCommand(UINT id)
{
    if (CmdCalcBaseList* grid = FocusedSide()) {
        // A grid of results is only copied from.
        if ((id == VCMD_EDIT_CUT || id == VCMD_EDIT_PASTE) && !grid->IsClipboard()) return;
        // The grid gets the first chance. The row commands below return even when the grid refuses
        // them, so they never act on the main panel while a side grid has the focus.
        if (grid->RunEditCmd(id)) return;
        switch (id) {
        case VCMD_ROW_DELETE:
            if (grid->IsDelete()) grid->DeleteRec();
            return;
        case VCMD_ROW_INSERT:
            if (grid->IsInsert()) grid->InsertRec(1);
            return;
        case VCMD_ROW_MENU:
            if (grid->GetCnt() > 0 && grid->GetCurRec() >= 0 && grid->GetCurCol() >= 0)
                grid->RClick(grid->GetCurRec(), grid->GetCurCol());
            return;
        default: break;
        }
    }
    VCmdCalcCmd::OnViewCommand(id);
}

void VCmdCalcSideCmd::OnUpdateViewCommand(CCmdUI* ui)
{
    if (!ui) return;
    const UINT id = ui->m_nID;
    // The side grid takes these commands while it has the keyboard: each is enabled where that
    // grid can do it (a grid of results is only copied from).
    CmdCalcBaseList* grid = FocusedSide();
    // A row to act on is either the current row or a selection, and an empty grid has neither.
    const bool rows = grid && grid->GetCnt() > 0 && (grid->GetCurRec() >= 0 || grid->GetSelectCnt() > 0);
    // Without a focused side grid the id is replaced by 0, which sends the update to the base
    // class.
    switch (grid ? id : 0) {
    case VCMD_EDIT_COPY: ui->Enable(TRUE); return;
    case VCMD_EDIT_CUT:
    case VCMD_EDIT_PASTE: ui->Enable(grid->IsClipboard() ? TRUE : FALSE); return;
    case VCMD_ROW_DELETE: ui->Enable(rows && grid->IsDelete() ? TRUE : FALSE); return;
    case VCMD_ROW_INSERT: ui->Enable(rows && grid->IsInsert() ? TRUE : FALSE); return;
    default: break;
    }
    VCmdCalcCmd::OnUpdateViewCommand(ui);
}

// The rules round what the side grids show too.
void VCmdCalcSideCmd::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    // The side grids are only repainted, and the message still goes on to the base command.
    if (code == VCMD_MSG_ROUNDING)
        for (const Side& s : m_Sides)
            if (CmdCalcBaseList* g = s.dlg ? s.dlg->GetGrid() : nullptr) g->viewport()->update();
    VCmdCalcCmd::OnCmdMessage(code, w, l);
}
