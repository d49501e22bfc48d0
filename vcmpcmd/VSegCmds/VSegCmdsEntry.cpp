/*
 * Exports the plug-in's entry under an unmangled C name and forwards to VSegCmdsCreate, ignoring
 * both message parameters.
 */
#include "VCadOpsEvent.h"
#include "VSegCmds.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM,
                                                                                LPARAM)
{
    return VSegCmdsCreate(manager, subId);
}
