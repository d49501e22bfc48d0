/*
 * Pairs each command number from 1 to 8 with the makers of its command and its calculation
 * element, and routes calls through that one constant table.
 */
#include "VPolygonCalcCmds.h"

namespace {

// The inverse calculations take the points that a route or stake calculation hands over.
const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsTravC>, VCmdCalcMakeElm<TravCData>},
    {2, VCmdCalcMakeCmd<VCadOpsTravJ>, VCmdCalcMakeElm<TravJData>},
    {3, VCmdCalcMakeCmd<VCadOpsTravO>, VCmdCalcMakeElm<TravOData>},
    {4, VCmdCalcMakeCmd<VCadOpsTravR>, VCmdCalcMakeElm<TravRData>},
    {5, VCmdCalcMakeCmd<VCadOpsTravRN>, VCmdCalcMakeElm<TravRNData>},
    {6, VCmdCalcMakeCmd<VCadOpsRTravO>, VCmdCalcMakeElm<RTravOData>, true},
    {7, VCmdCalcMakeCmd<VCadOpsRTravP>, VCmdCalcMakeElm<RTravPData>, true},
    {8, VCmdCalcMakeCmd<VCadOpsRTravN>, VCmdCalcMakeElm<RTravNData>, true},
};

} // namespace

VCadOpsEvent* VTravCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    // Command 7, for example, belongs to the row pairing VCadOpsRTravP with RTravPData; op and l
    // pass through unchanged.
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
