/*
 * Routes commands 1 to 5 through one table, where a row pairs the number with the makers of its
 * dialog command and its calculation element, and hands the request to the shared VCmdCalcEntry.
 */
#include "VPolygonCalcHACmds.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsTravCHA>, VCmdCalcMakeElm<TravCHAData>},
    {2, VCmdCalcMakeCmd<VCadOpsTravJHA>, VCmdCalcMakeElm<TravJHAData>},
    {3, VCmdCalcMakeCmd<VCadOpsTravOHA>, VCmdCalcMakeElm<TravOHAData>},
    {4, VCmdCalcMakeCmd<VCadOpsTravRHA>, VCmdCalcMakeElm<TravRHAData>},
    {5, VCmdCalcMakeCmd<VCadOpsTravRNHA>, VCmdCalcMakeElm<TravRNHAData>},
};

} // namespace

VCadOpsEvent* VTravHACmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
