#pragma once
// The commands' per-user blocks in the settings store, under the program's section and the
// command's entry.

#include "CString.h"
#include "VTypes.h"

// 1 only when the stored value has exactly size bytes; otherwise 0 and data untouched, so that a
// block of another length (an older or damaged one) never fills the block in part.
int VCadOpsReadUserBlock(const CString& entry, const CString& name, void* data, DWORD size);
