#include "VCmdCalcSideCmd.h"

#include "CCmdUI.h"
#include "VCmdIds.h"
#include "VDocMgr.h"

#include <QApplication>

VCmdCalcSideCmd::VCmdCalcSideCmd(VDocMgr* manager, std::unique_ptr<VCmdCalcPanelDlg> dlg, VGdbRec* rec,
                                 const CString& layoutKey, UINT sidePane)
    : VCmdCalcCmd(manager, std::move(dlg), rec, layoutKey), m_SidePane(sidePane)
{}

VCmdCalcSideCmd::~VCmdCalcSideCmd() { CloseSide(); }

void VCmdCalcSideCmd::CloseSide()
{
    if (m_Side && m_Side->IsCreated()) m_Side->DestroyWindow();
}

void VCmdCalcSideCmd::Begin()
{
    VCmdCalcCmd::Begin();
    if (VDocMgr* man = GetCmdMan()) man->SetPanelText(m_SidePane, GetCalcName());
}

void VCmdCalcSideCmd::End()
{
    VCmdCalcCmd::End();
    CloseSide();
}

int VCmdCalcSideCmd::GetCmdPanelType(UINT pane)
{
    if (pane == m_SidePane) return VCMDCALC_PANEL_USER;
    return VCmdCalcCmd::GetCmdPanelType(pane);
}

CWnd* VCmdCalcSideCmd::GetCmdPanelAttachUserWnd(UINT pane)
{
    if (pane != m_SidePane) return VCmdCalcCmd::GetCmdPanelAttachUserWnd(pane);
    return m_Side && m_Side->Create() ? m_Side.get() : nullptr;
}

CmdCalcBaseList* VCmdCalcSideCmd::FocusedSide() const
{
    CmdCalcBaseList* grid = m_Side ? m_Side->GetGrid() : nullptr;
    QWidget* focus = QApplication::focusWidget();
    return grid && focus && (focus == grid || grid->isAncestorOf(focus)) ? grid : nullptr;
}

void VCmdCalcSideCmd::OnViewCommand(UINT id)
{
    if (CmdCalcBaseList* grid = FocusedSide()) {
        if (grid->RunEditCmd(id)) return;
        switch (id) {
        case VCMD_ROW_DELETE: grid->DeleteRec(); return;
        case VCMD_ROW_INSERT: grid->InsertRec(1); return;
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
    const bool rows = grid && grid->GetCnt() > 0 && (grid->GetCurRec() >= 0 || grid->GetSelectCnt() > 0);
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
