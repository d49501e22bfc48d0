#include "KuiCmd.h"

#include "VDocMgr.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {2, VCmdCalcMakeCmd<VCadOpsKuiA>, VCmdCalcMakeElm<KuiAData>},
};

} // namespace

VCadOpsKuiA::VCadOpsKuiA(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdKuiADlg>(), rec, "CmdKuiA1")
{
    m_Extra = std::make_unique<CmdKuiAPDlg>(&GetDlg());
    GetDlg().SetExtraDlg(m_Extra.get());
}

VCadOpsKuiA::~VCadOpsKuiA()
{
    GetDlg().SetExtraDlg(nullptr);
    if (m_Extra && m_Extra->IsCreated()) m_Extra->DestroyWindow();
}

void VCadOpsKuiA::Begin()
{
    VCmdCalcCmd::Begin();
    if (VDocMgr* man = GetCmdMan()) man->SetPanelText(VDOCMGR_PANEL_CMD3, GetCalcName());
}

void VCadOpsKuiA::End()
{
    VCmdCalcCmd::End();
    if (m_Extra && m_Extra->IsCreated()) m_Extra->DestroyWindow();
}

CString VCadOpsKuiA::GetStatusText() { return "[" + GetCalcName() + "] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"; }

int VCadOpsKuiA::GetCmdPanelType(UINT pane)
{
    if (pane == VDOCMGR_PANEL_CMD3) return VCMDCALC_PANEL_USER;
    return VCmdCalcCmd::GetCmdPanelType(pane);
}

CWnd* VCadOpsKuiA::GetCmdPanelAttachUserWnd(UINT pane)
{
    if (pane == VDOCMGR_PANEL_CMD3) return m_Extra->Create() ? m_Extra.get() : nullptr;
    return VCmdCalcCmd::GetCmdPanelAttachUserWnd(pane);
}

VCadOpsEvent* VKuiCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
