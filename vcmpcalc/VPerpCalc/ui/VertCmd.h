#pragma once
// The commands of the perpendicular feet: the calculation frame's command with the dialog of the
// command's element, and the plug-in's command table.

#include "VCmdCalcCmd.h"
#include "VertDlg.h"

// The plug-in factory's routing: commands 1 (line), 2 (circle) and 3 (clothoid); any other gives
// null.
VCadOpsEvent* VVertCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
