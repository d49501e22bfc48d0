#include "CString.h"
#include "VCadOpsEvent.h"
#include "VRasterCmds.h"

// The caller's file (one the user opened or dropped) comes as a CString pointer in the parameter.
extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM,
                                                                                LPARAM l)
{
    return VRasterCmdsCreate(manager, subId, reinterpret_cast<const CString*>(l));
}
