#pragma once
// The command objects of the point calculations: the calculation frame's command with the
// command's dialog and layout key; １点方向と距離 takes the second command pane. And the
// plug-in's command table.

#include "ShiftDlg.h"
#include "VCmdCalcCmd.h"

class VShiftCmd : public VCmdCalcCmd {
public:
    VShiftCmd(VDocMgr* manager, std::unique_ptr<VShiftDlg> dlg, VGdbRec* rec, const char* layout, UINT pane);
};

class VCadOpsVMove : public VShiftCmd {
public:
    VCadOpsVMove(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsPMove : public VShiftCmd {
public:
    VCadOpsPMove(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsVert : public VShiftCmd {
public:
    VCadOpsVert(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsAtoD : public VShiftCmd {
public:
    VCadOpsAtoD(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsDivPt : public VShiftCmd {
public:
    VCadOpsDivPt(VDocMgr* manager, VGdbRec* rec);
};

// The plug-in factory's routing: commands 1 (垂直移動点), 2 (平行移動点), 3 (垂線), 4 (１点方向と距離)
// and 5 (等分割点); any other gives null.
VCadOpsEvent* VShiftCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
