#pragma once
// 縦断曲線計算: the plug-in's command with the vertical-curve dialog on the frame's panel.

#include "JDanDlg.h"
#include "RouteCalcCmd.h"

class VCadOpsJDan : public RouteCalcCmd {
public:
    VCadOpsJDan(VDocMgr* manager, VGdbRec* rec);
    CmdJDanDlg& GetDlg() const { return static_cast<CmdJDanDlg&>(GetPanel()); }
};

VCadOpsEvent* CmdJDanEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
