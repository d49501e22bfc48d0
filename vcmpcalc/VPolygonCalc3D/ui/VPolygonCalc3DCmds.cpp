/*
 * Pairs each 3D traverse's command number with makers for its command and its element, and leaves
 * the dispatch to the shared VCmdCalcEntry.
 */
#include "VPolygonCalc3DCmds.h"

namespace {

// The caller's command number arrives here unchanged, so renumbering a row changes which traverse
// it reaches.
const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsTravC3D>, VCmdCalcMakeElm<TravC3DData>},
    {2, VCmdCalcMakeCmd<VCadOpsTravJ3D>, VCmdCalcMakeElm<TravJ3DData>},
    {3, VCmdCalcMakeCmd<VCadOpsTravO3D>, VCmdCalcMakeElm<TravO3DData>},
    {4, VCmdCalcMakeCmd<VCadOpsTravR3D>, VCmdCalcMakeElm<TravR3DData>},
    {5, VCmdCalcMakeCmd<VCadOpsTravRN3D>, VCmdCalcMakeElm<TravRN3DData>},
};

} // namespace

VCadOpsEvent* VTrav3DCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
