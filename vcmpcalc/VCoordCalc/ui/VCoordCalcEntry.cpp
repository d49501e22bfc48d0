// The plug-in's one export: the main program and the calculation framework reach every
// coordinate calculation through it, by the command number of the common command list.

#include "VCadOpsEvent.h"
#include "ZCoordCmd.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return VCoordCalcCmdEntry(manager, command, op, l);
}
