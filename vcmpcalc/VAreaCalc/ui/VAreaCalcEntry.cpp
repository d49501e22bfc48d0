// The plug-in's one export: the main program and the calculation framework reach the area
// commands through it, by the command number of the common command list.

#include "AreaCmd.h"
#include "VCadOpsEvent.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return VAreaCmdEntry(manager, command, op, l);
}
