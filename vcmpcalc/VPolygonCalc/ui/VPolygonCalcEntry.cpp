// The plug-in's one export: the main program and the calculation framework reach every traverse
// command through it, by the command number of the common command list.

#include "VCadOpsEvent.h"
#include "VPolygonCalcCmds.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return VTravCmdEntry(manager, command, op, l);
}
