#pragma once
// The folders the platform knows for the running program and the user, as Shift-JIS paths.

#include "CString.h"

// The folder that holds the running program (its libraries and data files lie beside it).
CString VGetProgramFolder();
// The user's documents folder; empty when the platform does not know one.
CString VGetDocumentsFolder();
