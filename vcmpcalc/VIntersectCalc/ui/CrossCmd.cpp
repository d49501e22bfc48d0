#include "CrossCmd.h"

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
