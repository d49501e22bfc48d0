// The plug-in's one export: the main program and the calculation framework reach the five point
// calculations through it, by the command number of the common command list.

#include "ShiftCmd.h"
#include "VCadOpsEvent.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return VShiftCmdEntry(manager, command, op, l);
}
