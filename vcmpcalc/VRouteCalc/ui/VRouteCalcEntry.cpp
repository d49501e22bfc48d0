// The plug-in's one export: the main program and the calculation framework reach the route
// command through it, by the command number of the common command list.

#include "RosenCmd.h"
#include "VCadOpsEvent.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                 WPARAM op, LPARAM l)
{
    return CmdRosenEntry(manager, command, op, l);
}
