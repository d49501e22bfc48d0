// The plug-in's one export: the main program and the calculation framework reach the five
// compass traverse commands through it, by the command number of the common command list.

#include "VCadOpsEvent.h"
#include "VPolygonCalcCPCmds.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return VTravCPCmdEntry(manager, command, op, l);
}
