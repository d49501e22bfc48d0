/*
 * Exports the plug-in's entry point with C linkage, ignoring its last two arguments.
 */
#include "VCadOpsEvent.h"
#include "VCurveCmds.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM,
                                                                                LPARAM)
{
    return VCurveCmdsCreate(manager, subId);
}
