#include "KuiCmd.h"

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

VCadOpsEvent* VKuiCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
