#include "VPolygonCalc3DCmds.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsTravC3D>, VCmdCalcMakeElm<TravC3DData>},
    {2, VCmdCalcMakeCmd<VCadOpsTravJ3D>, VCmdCalcMakeElm<TravJ3DData>},
};

} // namespace

VCadOpsEvent* VTrav3DCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
