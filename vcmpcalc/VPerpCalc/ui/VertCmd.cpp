#include "VertCmd.h"

namespace {

CString Status(VCmdCalcCmd& cmd) { return "[" + cmd.GetCalcName() + "] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"; }

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsVertL>, VCmdCalcMakeElm<VertLData>},
    {2, VCmdCalcMakeCmd<VCadOpsVertA>, VCmdCalcMakeElm<VertAData>},
    {3, VCmdCalcMakeCmd<VCadOpsVertC>, VCmdCalcMakeElm<VertCData>},
};

} // namespace

VCadOpsVertL::VCadOpsVertL(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdVertLDlg>(), rec, "CmdVertL1")
{}
VCadOpsVertA::VCadOpsVertA(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdVertADlg>(), rec, "CmdVertA1")
{}
VCadOpsVertC::VCadOpsVertC(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdVertCDlg>(), rec, "CmdVertC1")
{}
CString VCadOpsVertL::GetStatusText() { return Status(*this); }
CString VCadOpsVertA::GetStatusText() { return Status(*this); }
CString VCadOpsVertC::GetStatusText() { return Status(*this); }

VCadOpsEvent* VVertCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
