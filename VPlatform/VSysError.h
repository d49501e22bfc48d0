#pragma once
// The calling thread's last system error, as the platform the system came from keeps it.

#include "CString.h"
#include "VTypes.h"

DWORD GetLastError();
void SetLastError(DWORD id);

// The system's message for an error id of this platform (an errno value), in Japanese where the
// system has a translation of its own, else the platform's text; empty when there is none.
CString VSystemErrorText(DWORD id);
