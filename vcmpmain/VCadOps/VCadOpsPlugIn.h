#pragma once
// Command plug-ins: each library is loaded once, by its absolute path in the plug-in folder, and
// stays loaded for the life of the process, since the objects it made may outlive any caller.
// The main program's commands, the calculation framework and the 3D export all reach a plug-in's
// VCadExtCmdEntry through here.

#include "CString.h"
#include "VCadOpsEvent.h"
#include "VTypes.h"

class VCadOpsList;

// The entry of the library at path (loaded when it is not yet). Null when the file is missing
// ("path(2)reason"), does not load ("path(8)reason") or has no VCadExtCmdEntry (message empty).
VCadExtCmdEntryFunc VCadOpsLoadPlugIn(const CString& path, CString* message = nullptr);

// The entry of the plug-in that carries command id in list, and its sub-id. Null, with the
// reason in *message, when the id is not listed, the list names no bare library file or the
// library cannot give its entry.
VCadExtCmdEntryFunc VCadOpsGetCmdEntry(const VCadOpsList* list, UINT id, UINT* subId, CString* message = nullptr);
