/*
 * Binds each compass traverse command number to two factories, one for its command object and one
 * for its data element, and hands that table to the shared VCmdCalcEntry for dispatch.
 */
#include "VPolygonCalcCPCmds.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsTravCCP>, VCmdCalcMakeElm<TravCCPData>},
    {2, VCmdCalcMakeCmd<VCadOpsTravJCP>, VCmdCalcMakeElm<TravJCPData>},
    {3, VCmdCalcMakeCmd<VCadOpsTravOCP>, VCmdCalcMakeElm<TravOCPData>},
    {4, VCmdCalcMakeCmd<VCadOpsTravRCP>, VCmdCalcMakeElm<TravRCPData>},
    {5, VCmdCalcMakeCmd<VCadOpsTravRNCP>, VCmdCalcMakeElm<TravRNCPData>},
};

} // namespace

VCadOpsEvent* VTravCPCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
