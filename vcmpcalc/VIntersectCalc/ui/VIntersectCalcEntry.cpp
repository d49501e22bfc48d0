// The plug-in's one export: the main program and the calculation framework reach every
// intersection command through it, by the command number of the common command list.

#include "CrossCmd.h"
#include "VCadOpsEvent.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT command,
                                                                                WPARAM op, LPARAM l)
{
    return VCrossCmdEntry(manager, command, op, l);
}
