#pragma once
// The command objects of the coordinate calculations: the calculation frame's command with the
// transform's dialog and layout key, and the plug-in's routing of its nine command numbers.

#include "VCmdCalcCmd.h"
#include "ZCoordDlgs.h"

// The plug-in's command numbers.
enum : UINT {
    ZCOORD_CMD_ZAHYO = 1,
    ZCOORD_CMD_ZLIST = 2,
    ZCOORD_CMD_ZMAT1 = 3,
    ZCOORD_CMD_ZMAT2 = 4,
    ZCOORD_CMD_ZMAT3 = 5,
    ZCOORD_CMD_BLXY = 6,
    ZCOORD_CMD_XYBL = 7,
    ZCOORD_CMD_AFFINE = 8,
    ZCOORD_CMD_HELMERT = 9,
};

// A transform's command: its dialog is a pair dialog.
class VCadOpsZPair : public VCmdCalcCmd {
public:
    VCadOpsZPair(VDocMgr* manager, std::unique_ptr<CmdZPairDlg> dlg, VGdbRec* rec, const char* layoutKey);
    CmdZPairDlg& GetDlg() const { return static_cast<CmdZPairDlg&>(GetPanel()); }
};

class VCadOpsZAffine : public VCadOpsZPair {
public:
    VCadOpsZAffine(VDocMgr* manager, VGdbRec* rec);
    CmdZAffineDlg& Dlg() const { return static_cast<CmdZAffineDlg&>(GetPanel()); }
};

class VCadOpsZHelmert : public VCadOpsZPair {
public:
    VCadOpsZHelmert(VDocMgr* manager, VGdbRec* rec);
    CmdZHelmertDlg& Dlg() const { return static_cast<CmdZHelmertDlg&>(GetPanel()); }
};

// The plug-in factory's routing: operations 0 and 1 give a command, 30 and 31 answer through
// their block; any other operation, and a command number the plug-in has no command for, give
// null.
VCadOpsEvent* VCoordCalcCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
