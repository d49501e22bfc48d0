#pragma once
// The command objects of the perpendicular feet: the calculation frame's command with the
// command's dialog, layout key and status text, and the plug-in's command table.

#include "VCmdCalcCmd.h"
#include "VertDlg.h"

class VCadOpsVertL : public VCmdCalcCmd {
public:
    VCadOpsVertL(VDocMgr* manager, VGdbRec* rec);
    CString GetStatusText() override;
};
class VCadOpsVertA : public VCmdCalcCmd {
public:
    VCadOpsVertA(VDocMgr* manager, VGdbRec* rec);
    CString GetStatusText() override;
};
class VCadOpsVertC : public VCmdCalcCmd {
public:
    VCadOpsVertC(VDocMgr* manager, VGdbRec* rec);
    CString GetStatusText() override;
};

// The plug-in factory's routing: commands 1 (line), 2 (circle) and 3 (clothoid); any other gives
// null.
VCadOpsEvent* VVertCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
