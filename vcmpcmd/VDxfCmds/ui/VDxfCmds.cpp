/*
 * Creates the read or write command for a sub-id and hands the new object to the caller.
 */
#include "VDxfCmds.h"

#include "VCadOpsDxfRead.h"
#include "VCadOpsDxfWrite.h"

VCadOpsEvent* VDxfCmdsCreate(VDocMgr* man, UINT subId, CString* path)
{
    switch (subId) {
    case VDXFCMD_READ: return new VCadOpsDxfRead(man, path);
    case VDXFCMD_WRITE: return new VCadOpsDxfWrite(man, path);
    default: return nullptr;
    }
}
