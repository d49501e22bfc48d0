#pragma once
// The command objects of the coordinate calculations: the calculation frame's command with a
// transform's panel and layout key, and the plug-in's table of its nine command numbers.

#include "VCmdCalcCmd.h"
#include "ZPairDlg.h"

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

// A transform's command, by its description.
class VCadOpsZPair : public VCmdCalcCmd {
public:
    VCadOpsZPair(VDocMgr* manager, VGdbRec* rec, const ZPairDesc& desc);
    CmdZPairDlg& GetDlg() const { return static_cast<CmdZPairDlg&>(GetPanel()); }
};

// The plug-in factory's routing: operations 0 and 1 give a command, 30 and 31 answer through
// their block; any other operation, and a command number the plug-in has no command for, give
// null.
VCadOpsEvent* VCoordCalcCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
