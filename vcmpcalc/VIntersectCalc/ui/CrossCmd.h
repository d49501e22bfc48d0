#pragma once
// The command objects of the intersections: the calculation frame's command with the command's
// dialog and layout key, and the plug-in's command table.

#include "CrossCCDlg.h"
#include "CrossCloDlg.h"
#include "CrossLine2Dlg.h"
#include "CrossLineDlg.h"
#include "VCmdCalcCmd.h"

class VCadOpsCrossLL : public VCmdCalcCmd {
public:
    VCadOpsCrossLL(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsCrossLC : public VCmdCalcCmd {
public:
    VCadOpsCrossLC(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsCrossLL2 : public VCmdCalcCmd {
public:
    VCadOpsCrossLL2(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsCrossLC2 : public VCmdCalcCmd {
public:
    VCadOpsCrossLC2(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsCrossCC : public VCmdCalcCmd {
public:
    VCadOpsCrossCC(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsCrossCloL : public VCmdCalcCmd {
public:
    VCadOpsCrossCloL(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsCrossCloC : public VCmdCalcCmd {
public:
    VCadOpsCrossCloC(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsCrossCC2 : public VCmdCalcCmd {
public:
    VCadOpsCrossCC2(VDocMgr* manager, VGdbRec* rec);
};

// The plug-in factory's routing: commands 1 (two lines), 2 (circle and line), 3 (circle and
// circle), 4 (clothoid and line), 5 (clothoid and circle), 6 (chained lines), 7 (chained circle and
// lines) and 8 (chained circles); any other command gives null.
VCadOpsEvent* VCrossCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
