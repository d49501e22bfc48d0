#pragma once
// The commands of the two latitude/longitude conversions: the calculation frame's command with the
// conversion's panel, title and layout key. A point-file block handed over at the start becomes
// the conversion's settings and rows, converted at once.

#include "VCmdCalcCmd.h"
#include "ZBLDlgs.h"

class VBLXYData;
class VXYBLData;

// Either conversion's command, by its shared panel.
class VCadOpsZBL : public VCmdCalcCmd {
public:
    using VCmdCalcCmd::VCmdCalcCmd;
    CmdZBLDlg& GetDlg() const { return static_cast<CmdZBLDlg&>(GetPanel()); }
};

class VCadOpsZBLXY : public VCadOpsZBL {
public:
    VCadOpsZBLXY(VDocMgr* manager, VGdbRec* rec, const VBLXYData* block = nullptr);
    CmdZBLXYDlg& Dlg() const { return static_cast<CmdZBLXYDlg&>(GetPanel()); }
    CString GetCalcName() override { return "BLXY変換"; }
    // The command takes no point on CTRL+click.
    CString GetStatusText() override { return "[BLXY変換] SHIFT+ｸﾘｯｸ:座標検索。"; }
};

class VCadOpsZXYBL : public VCadOpsZBL {
public:
    VCadOpsZXYBL(VDocMgr* manager, VGdbRec* rec, const VXYBLData* block = nullptr);
    CmdZXYBLDlg& Dlg() const { return static_cast<CmdZXYBLDlg&>(GetPanel()); }
    CString GetCalcName() override { return "XYBL変換"; }
};
