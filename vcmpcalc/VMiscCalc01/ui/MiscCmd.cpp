#include "MiscCmd.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsSuijun>, VCmdCalcMakeElm<SuijunData>},
    {2, VCmdCalcMakeCmd<VCadOpsKouho>, VCmdCalcMakeElm<KouhoData>},
    {3, VCmdCalcMakeCmd<VCadOpsHensinM>, VCmdCalcMakeElm<HensinMData>},
    {4, VCmdCalcMakeCmd<VCadOpsHensinK>, VCmdCalcMakeElm<HensinKData>},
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
VCadOpsHensinK::VCadOpsHensinK(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdHensinKDlg>(), rec, "CmdHensinK1")
{
}

CString VCadOpsKouho::GetStatusText() { return "[" + GetCalcName() + "] CTRL+ｸﾘｯｸ:点指定 SHIFT+ｸﾘｯｸ:座標検索。"; }

VCadOpsEvent* VMiscCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
