/*
 * Exports the plug-in's unmangled entry point, which drops the WPARAM and forwards the rest to
 * VSetupCmdsCreate.
 */
#include "VCadOpsEvent.h"
#include "VSetupCmds.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM,
                                                                                LPARAM l)
{
    return VSetupCmdsCreate(manager, subId, l);
}
