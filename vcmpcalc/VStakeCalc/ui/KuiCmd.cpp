/*
 * Routes a plug-in command number to its stake kind through a table pairing each number with a
 * command maker and an element maker.
 */
#include "KuiCmd.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsKuiL>, VCmdCalcMakeElm<KuiLData>},
    {2, VCmdCalcMakeCmd<VCadOpsKuiA>, VCmdCalcMakeElm<KuiAData>},
    {3, VCmdCalcMakeCmd<VCadOpsKuiC>, VCmdCalcMakeElm<KuiCData>},
};

} // namespace

VCadOpsEvent* VKuiCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
