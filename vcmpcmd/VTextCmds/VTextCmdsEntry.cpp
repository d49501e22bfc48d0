/*
 * Exports the plug-in's entry under an unmangled C name and passes the request on to
 * VTextCmdsCreate.
 */
#include "CString.h"
#include "VCadOpsEvent.h"
#include "VTextCmds.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM,
                                                                                LPARAM l)
{
    // Only the two placements take l as a CString pointer; for other numbers it is ignored.
    const bool placement = subId == VTEXTCMD_ADD1 || subId == VTEXTCMD_ADD2;
    return VTextCmdsCreate(manager, subId, placement ? reinterpret_cast<const CString*>(l) : nullptr);
}
