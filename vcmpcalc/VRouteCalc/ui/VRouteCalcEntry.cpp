// The plug-in's one export: the main program and the calculation framework reach its commands
// through it, by the command number of the common command list.

#include "RouteCalcCmd.h"
#include "VCadOpsEvent.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return RouteCalcEntry(manager, command, op, l);
}
