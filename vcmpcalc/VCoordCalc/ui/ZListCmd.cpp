#include "ZListCmd.h"

#include "CCmdUI.h"
#include "VDocMgr.h"

VCadOpsZList::VCadOpsZList(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdZListDlg>(), rec, "CmdZList1")
{}

void VCadOpsZList::Begin()
{
    VCmdCalcCmd::Begin();
    // The list's points are drawn in the list's own matrix.
    VDocMgr* man = GetCmdMan();
    if (man && GetSavedMatNo() != -2) man->SetNowMatNo(GetDlg().Elm().GetMatNo());
}

void VCadOpsZList::OnViewCommand(UINT id)
{
    if (id == VCMD_FILE_SIMA_SAVE) {
        GetDlg().SaveSima();
        return;
    }
    VCmdCalcCmd::OnViewCommand(id);
}

void VCadOpsZList::OnUpdateViewCommand(CCmdUI* ui)
{
    if (ui && (ui->m_nID == VCMD_FILE_SIMA_IMPORT || ui->m_nID == VCMD_FILE_SIMA_SAVE)) {
        ui->Enable(ui->m_nID == VCMD_FILE_SIMA_SAVE);
        return;
    }
    if (ui && ui->m_nID == VCMD_ROW_MENU) {
        // The cursor cell's menu holds the sort items, so it is there whenever a cell is.
        const CmdZListList* grid = GetDlg().GetList();
        ui->Enable(grid && grid->GetCnt() > 0 && grid->GetCurRec() >= 0 && grid->GetCurCol() >= 0);
        return;
    }
    VCmdCalcCmd::OnUpdateViewCommand(ui);
}
