#pragma once
// Writes a file the user keeps: beside the target first, then renamed over it once complete.

#include "CString.h"
#include "VTypes.h"

#include <vector>

int VGdbSaveFile(const CString& path, const std::vector<BYTE>& bytes);
