// The plug-in's one export: the main program and the calculation framework reach both 3D
// traverse commands through it, by the command number of the common command list.

#include "VCadOpsEvent.h"
#include "VPolygonCalc3DCmds.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return VTrav3DCmdEntry(manager, command, op, l);
}
