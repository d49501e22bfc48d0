/*
 * Exports the plug-in's entry under an unmangled C name and forwards to VDimCmdsCreate.
 */
#include "VCadOpsEvent.h"
#include "VDimCmds.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT cmdId, WPARAM,
                                                                                LPARAM)
{
    return VDimCmdsCreate(manager, cmdId);
}
