/*
 * Exports the plug-in's entry point, which passes its LPARAM on to the factory as a path pointer.
 */
#include "VDxfCmds.h"

#include "CString.h"
#include "VCadOpsEvent.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM,
                                                                                LPARAM l)
{
    return VDxfCmdsCreate(manager, subId, reinterpret_cast<CString*>(l));
}
