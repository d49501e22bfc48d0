#include "MiscCmd.h"

#include "VDocMgr.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsSuijun>, VCmdCalcMakeElm<SuijunData>},
    {2, VCmdCalcMakeCmd<VCadOpsKouho>, VCmdCalcMakeElm<KouhoData>},
    {3, VCmdCalcMakeCmd<VCadOpsHensinM>, VCmdCalcMakeElm<HensinMData>},
    {4, VCmdCalcMakeCmd<VCadOpsHensinK>, VCmdCalcMakeElm<HensinKData>},
    {5, VCmdCalcMakeCmd<VCadOpsTri>, VCmdCalcMakeElm<TriData>},
};

} // namespace

VCadOpsSuijun::VCadOpsSuijun(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdSuijunDlg>(), rec, "CmdSuijun1")
{
}
VCadOpsKouho::VCadOpsKouho(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdKouhoDlg>(), rec, "CmdKouho1")
{
}
VCadOpsHensinM::VCadOpsHensinM(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdHensinMDlg>(), rec, "CmdHensinM1")
{
}
VCadOpsTri::VCadOpsTri(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdTriDlg>(), rec, "CmdTri1")
{
}
VCadOpsHensinK::VCadOpsHensinK(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdHensinKDlg>(), rec, "CmdHensinK1")
{
    m_ResDlg = std::make_unique<CmdHensinKDlg2>(&GetDlg());
}

VCadOpsHensinK::~VCadOpsHensinK()
{
    if (m_ResDlg && m_ResDlg->IsCreated()) m_ResDlg->DestroyWindow();
}

void VCadOpsHensinK::Begin()
{
    VCmdCalcCmd::Begin();
    if (VDocMgr* man = GetCmdMan()) man->SetPanelText(VDOCMGR_PANEL_CMD2, GetCalcName());
    // The observations' pane is the frame's top pane; the rows must be in sight from the start.
    if (GetDlg().IsCreated()) VCmdCalcOpenPane(&GetDlg(), 300);
}

void VCadOpsHensinK::End()
{
    VCmdCalcCmd::End();
    if (m_ResDlg && m_ResDlg->IsCreated()) m_ResDlg->DestroyWindow();
}

int VCadOpsHensinK::GetCmdPanelType(UINT pane)
{
    switch (pane) {
    case VDOCMGR_PANEL_CMD1:
    case VDOCMGR_PANEL_CMD2: return VCMDCALC_PANEL_USER;
    case VDOCMGR_PANEL_CMD4: return VCMDCALC_PANEL_MONI;
    default: return VCMDCALC_PANEL_NONE;
    }
}

CWnd* VCadOpsHensinK::GetCmdPanelAttachUserWnd(UINT pane)
{
    switch (pane) {
    case VDOCMGR_PANEL_CMD1: return m_ResDlg->Create() ? m_ResDlg.get() : nullptr;
    case VDOCMGR_PANEL_CMD2: return VCmdCalcCmd::GetCmdPanelAttachUserWnd(VDOCMGR_PANEL_CMD1);
    default: return nullptr;
    }
}

CString VCadOpsKouho::GetStatusText() { return "[" + GetCalcName() + "] CTRL+ｸﾘｯｸ:点指定 SHIFT+ｸﾘｯｸ:座標検索。"; }

VCadOpsEvent* VMiscCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
