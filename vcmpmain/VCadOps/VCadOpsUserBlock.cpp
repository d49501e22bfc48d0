/*
 * Compares the stored size with the caller's before reading, so a mismatch returns before data is
 * passed on.
 */
#include "VCadOpsUserBlock.h"

#include "VSysReg.h"

int VCadOpsReadUserBlock(const CString& entry, const CString& name, void* data, DWORD size)
{
    if (!data || size == 0 || VSysSizeUserReg("AlvaneCAD", entry, name) != size) return 0;
    return VSysGetUserReg("AlvaneCAD", entry, name, data, size);
}
