// The plug-in's one export: the main program and the calculation framework reach the three
// perpendicular-foot commands through it, by the command number of the common command list.

#include "VCadOpsEvent.h"
#include "VertCmd.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return VVertCmdEntry(manager, command, op, l);
}
