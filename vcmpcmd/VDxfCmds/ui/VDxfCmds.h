#pragma once
// The DXF plug-in: its two commands, the factory behind its entry, and the progress callbacks
// it hands to the DXF library while a file is read or written.

#include "CString.h"
#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;
class VDxfRec;

constexpr UINT VDXFCMD_READ = 1;  // DXF読み込み
constexpr UINT VDXFCMD_WRITE = 2; // DXF書き込み

// A new command for the sub-id, or null; path, when given, names the file (borrowed).
VCadOpsEvent* VDxfCmdsCreate(VDocMgr* man, UINT subId, CString* path);

extern "C" {
int VDxfCmdEntryR(const VDxfRec* rec, unsigned total, unsigned pos, int ok);
int VDxfCmdEntryW(const VDxfRec* rec, unsigned total, unsigned pos, int ok);
}
