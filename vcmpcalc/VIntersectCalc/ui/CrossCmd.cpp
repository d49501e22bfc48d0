#include "CrossCmd.h"

VCadOpsCrossCC::VCadOpsCrossCC(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossCCDlg>(), rec, "CmdCrossCC1")
{
}
VCadOpsCrossCloL::VCadOpsCrossCloL(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossCloLDlg>(), rec, "CmdCrossCloL1")
{
}
VCadOpsCrossCloC::VCadOpsCrossCloC(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossCloCDlg>(), rec, "CmdCrossCloC1")
{
}
VCadOpsCrossCC2::VCadOpsCrossCC2(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossCC2Dlg>(), rec, "CmdCrossCC21")
{
}

namespace {

// 1, 2, 6 and 7 are the line intersections, not in the plug-in yet.
const VCmdCalcEntryDef kCommands[] = {
    {3, VCmdCalcMakeCmd<VCadOpsCrossCC>, VCmdCalcMakeElm<CrossCCData>},
    {4, VCmdCalcMakeCmd<VCadOpsCrossCloL>, VCmdCalcMakeElm<CrossCloLData>},
    {5, VCmdCalcMakeCmd<VCadOpsCrossCloC>, VCmdCalcMakeElm<CrossCloCData>},
    {8, VCmdCalcMakeCmd<VCadOpsCrossCC2>, VCmdCalcMakeElm<CrossCC2Data>},
};

} // namespace

VCadOpsEvent* VCrossCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
