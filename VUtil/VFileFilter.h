#pragma once
// The file-type text of file choosers: title|pattern|title|pattern|, the final bar optional.

#include "CString.h"

// The number of title and pattern pairs: the bars halved, rounded up; 0 without a bar.
int VFileGetExtCnt(const CString& filter);
// The title of pair i; empty when there is no pair i.
CString VFileGetExtTitle(const CString& filter, int i);
// The pattern of pair i; empty when there is no pair i.
CString VFileGetExt(const CString& filter, int i);
