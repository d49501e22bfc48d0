#pragma once
// Library-wide values of the drawing-data library: the drawing-file extension of the file dialogs
// and the clipboard transfer file.

#include "CString.h"

// Without the dot; "vcd" at start.
CString GetVCadDocEXEC();
void SetVCadDocEXEC(const CString& ext);

// A transfer file unique to this process, made on first use and removed when the library is
// unloaded; drawing records travel on the clipboard as a private data type, never through a
// shared file.
CString VCExGetClipBordFilePath();
