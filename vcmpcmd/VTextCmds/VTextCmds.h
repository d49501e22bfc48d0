#pragma once
// The text commands by sub-command number; the plug-in's entry answers with this table.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;
class CString;

// Sub-command numbers of the text plug-in.
constexpr UINT VTEXTCMD_ADD1 = 1;
constexpr UINT VTEXTCMD_ADD2 = 2;
constexpr UINT VTEXTCMD_CHANGE = 3;
constexpr UINT VTEXTCMD_CONVERT = 4;
constexpr UINT VTEXTCMD_CALC = 5;
constexpr UINT VTEXTCMD_LEADER = 6;
constexpr UINT VTEXTCMD_LEADER_DEL = 7;
constexpr UINT VTEXTCMD_REDINK = 8;
constexpr UINT VTEXTCMD_ALIGN_FIRST = 10;
constexpr UINT VTEXTCMD_ALIGN_LAST = 15;

// A new command for the sub-command, or null for a number the plug-in does not answer. text is
// the initial text of the placements (may be null).
VCadOpsEvent* VTextCmdsCreate(VDocMgr* manager, UINT subId, const CString* text);
