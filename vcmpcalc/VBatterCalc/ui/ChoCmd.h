#pragma once
// The command objects of the batter-board calculations: the calculation frame's command with the
// calculation's panel in pane 340 and its profile, correction and plan figures in the monitor
// panes 341 to 343; and the plug-in's command table.

#include "ChoDlg.h"
#include "VCmdCalcCmd.h"

class VCadOpsCho : public VCmdCalcCmd {
public:
    VCadOpsCho(VDocMgr* manager, VGdbRec* rec, UINT command);
    CmdChoDlg& Dlg() const { return static_cast<CmdChoDlg&>(GetPanel()); }

    CString GetStatusText() override { return "[" + GetCalcName() + "] "; }
    CString GetPanelTitle(UINT pane) override;
    int GetCmdPanelType(UINT pane) override;
    VGdbRec* GetMoniFigure(UINT pane, bool* allSwitches) override;
    // The figures are shown, not picked: clicks in the drawing and the monitors take no point.
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnMoniWndMouseEvent(UINT, UINT, UINT, const CPoint&) override {}
    // 取消 and 確定 only: the three computations are the panel's buttons.
    void ButtonMouseMoveRun(UINT id) override;
};

// The plug-in factory's routing: commands 1 to 3.
VCadOpsEvent* VChoCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
