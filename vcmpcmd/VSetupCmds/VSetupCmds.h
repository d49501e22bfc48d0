#pragma once
// The setup and placement commands by sub-command number; the plug-in's entry answers with this
// table.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

constexpr UINT VSETUPCMD_PAPER = 1;
constexpr UINT VSETUPCMD_HOUI = 2;
constexpr UINT VSETUPCMD_SCALE = 3;
constexpr UINT VSETUPCMD_GRID = 4;
constexpr UINT VSETUPCMD_SYRINGE = 5;
constexpr UINT VSETUPCMD_CREATEPARTS = 6;
constexpr UINT VSETUPCMD_PARTS1 = 7;
constexpr UINT VSETUPCMD_PARTS2 = 8;
constexpr UINT VSETUPCMD_PARTSBUFF = 9;
constexpr UINT VSETUPCMD_MESH = 10;

// A new command for the sub-command, or null for a number the plug-in does not answer. arg is
// the entry's last argument: an optional parts file path (CString*) for 7 and 8, the hand-over
// block (AddPartsBuffData*) for 9, without which 9 gives null.
VCadOpsEvent* VSetupCmdsCreate(VDocMgr* manager, UINT subId, LPARAM arg);
