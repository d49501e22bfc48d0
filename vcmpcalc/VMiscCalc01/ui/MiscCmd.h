#pragma once
// The command objects of the small calculations: the calculation frame's command with the
// command's dialog and layout key, and the plug-in's command table.

#include "CmdSDanDlg.h"
#include "CmdTriDlg.h"
#include "MiscDlg.h"
#include "VCmdCalcSideCmd.h"

class VCadOpsSuijun : public VCmdCalcCmd {
public:
    VCadOpsSuijun(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsKouho : public VCmdCalcCmd {
public:
    VCadOpsKouho(VDocMgr* manager, VGdbRec* rec);
    CString GetStatusText() override;
};
class VCadOpsHensinM : public VCmdCalcCmd {
public:
    VCadOpsHensinM(VDocMgr* manager, VGdbRec* rec);
};
// The eccentric station: the observations in pane 341, the reduced values beside them in 340.
class VCadOpsHensinK : public VCmdCalcSideCmd {
public:
    VCadOpsHensinK(VDocMgr* manager, VGdbRec* rec);
    CmdHensinKDlg& GetDlg() const { return static_cast<CmdHensinKDlg&>(GetPanel()); }
};

class VCadOpsTri : public VCmdCalcCmd {
public:
    VCadOpsTri(VDocMgr* manager, VGdbRec* rec);
    CString GetStatusText() override { return "[" + GetCalcName() + "]"; }
};

// The cross-section: a click in the view places the figure there, and the figure follows the
// cursor until then; there is no 計算.
class VCadOpsSDan : public VCmdCalcCmd {
public:
    VCadOpsSDan(VDocMgr* manager, VGdbRec* rec);
    CmdSDanDlg& GetDlg() const { return static_cast<CmdSDanDlg&>(GetPanel()); }
    CString GetStatusText() override { return "[" + GetCalcName() + "] ｸﾘｯｸ:基準位置取得。"; }
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;

private:
    VPt m_Cursor{0.0, 0.0};
};

// The plug-in factory's routing: commands 1 (levelling), 2 (resection), 3 (eccentric target),
// 4 (eccentric station), 5 (triangle solution) and 6 (cross-section); any other number gives null.
VCadOpsEvent* VMiscCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
