#include "KuiCmd.h"

#include "CCmdUI.h"
#include "VCmdIds.h"
#include "VDocMgr.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsKuiL>, VCmdCalcMakeElm<KuiLData>},
    {2, VCmdCalcMakeCmd<VCadOpsKuiA>, VCmdCalcMakeElm<KuiAData>},
    {3, VCmdCalcMakeCmd<VCadOpsKuiC>, VCmdCalcMakeElm<KuiCData>},
};

} // namespace

VKuiCmd::VKuiCmd(VDocMgr* manager, std::unique_ptr<VKuiDlg> dlg, VGdbRec* rec, unsigned id)
    : VCmdCalcSideCmd(manager, std::move(dlg), rec, VKuiDlg::LayoutKey(id), VDOCMGR_PANEL_CMD3)
{
    SetSide(std::make_unique<CmdKuiAPDlg>(&GetDlg()));
    GetDlg().SetExtraDlg(&GetExtraDlg());
}

VKuiCmd::~VKuiCmd() { GetDlg().SetExtraDlg(nullptr); }

void VKuiCmd::OnUpdateViewCommand(CCmdUI* ui)
{
    if (ui && (ui->m_nID == VCMD_EDIT_CUT || ui->m_nID == VCMD_EDIT_PASTE) && !FocusedSide() &&
        GetDlg().GetActiveGrid() == GetDlg().List(KUILIST_STAKES)) {
        ui->Enable(FALSE);
        return;
    }
    VCmdCalcSideCmd::OnUpdateViewCommand(ui);
}

VCadOpsEvent* VKuiCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
