#include "CrossCmd.h"

VCadOpsCrossLL::VCadOpsCrossLL(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossLLDlg>(), rec, "CmdCrossLL1")
{}
VCadOpsCrossLC::VCadOpsCrossLC(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossLCDlg>(), rec, "CmdCrossLC1")
{}
VCadOpsCrossLL2::VCadOpsCrossLL2(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossLL2Dlg>(), rec, "CmdCrossLL21")
{}
VCadOpsCrossLC2::VCadOpsCrossLC2(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossLC2Dlg>(), rec, "CmdCrossLC21")
{}
VCadOpsCrossCC::VCadOpsCrossCC(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossCCDlg>(), rec, "CmdCrossCC1")
{}
VCadOpsCrossCloL::VCadOpsCrossCloL(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossCloLDlg>(), rec, "CmdCrossCloL1")
{}
VCadOpsCrossCloC::VCadOpsCrossCloC(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossCloCDlg>(), rec, "CmdCrossCloC1")
{}
VCadOpsCrossCC2::VCadOpsCrossCC2(VDocMgr* manager, VGdbRec* rec)
    : VCmdCalcCmd(manager, std::make_unique<CmdCrossCC2Dlg>(), rec, "CmdCrossCC21")
{}

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsCrossLL>, VCmdCalcMakeElm<CrossLLData>},
    {2, VCmdCalcMakeCmd<VCadOpsCrossLC>, VCmdCalcMakeElm<CrossLCData>},
    {3, VCmdCalcMakeCmd<VCadOpsCrossCC>, VCmdCalcMakeElm<CrossCCData>},
    {4, VCmdCalcMakeCmd<VCadOpsCrossCloL>, VCmdCalcMakeElm<CrossCloLData>},
    {5, VCmdCalcMakeCmd<VCadOpsCrossCloC>, VCmdCalcMakeElm<CrossCloCData>},
    {6, VCmdCalcMakeCmd<VCadOpsCrossLL2>, VCmdCalcMakeElm<CrossLL2Data>},
    {7, VCmdCalcMakeCmd<VCadOpsCrossLC2>, VCmdCalcMakeElm<CrossLC2Data>},
    {8, VCmdCalcMakeCmd<VCadOpsCrossCC2>, VCmdCalcMakeElm<CrossCC2Data>},
};

} // namespace

VCadOpsEvent* VCrossCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
