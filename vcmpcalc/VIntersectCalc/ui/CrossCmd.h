#pragma once
// The plug-in's command table: each intersection command is the calculation frame's command with
// the command's dialog and layout key.

#include "CrossCCDlg.h"
#include "CrossCloDlg.h"
#include "CrossLine2Dlg.h"
#include "CrossLineDlg.h"
#include "VCmdCalcCmd.h"

// The plug-in factory's routing: commands 1 (two lines), 2 (circle and line), 3 (circle and
// circle), 4 (clothoid and line), 5 (clothoid and circle), 6 (chained lines), 7 (chained circle and
// lines) and 8 (chained circles); any other command gives null.
VCadOpsEvent* VCrossCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
