#pragma once
// The library's own error id beside the thread's system last error, and the box that shows
// either after a failed file operation.

#include "CString.h"
#include "VTypes.h"

class CWnd;

// The id of a file written by another version of the system.
constexpr DWORD VERROR_FILE_VERSION = 50000;

void VSetLastErrorID(DWORD id);
DWORD VGetLastErrorID();
// The thread's system last error when there is one, else the stored id.
DWORD VGetLastError();
CString VGetLastErrorString(DWORD id);
// Shows the last error's text under caption in a box owned by parent (nothing without a parent);
// 1 when there was nothing to show, 0 when there was an error text.
int VLastErrorMessageBox(const CString& caption, CWnd* parent);
