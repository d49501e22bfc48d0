#pragma once
// 要素計算(円): the plug-in's command 1 with its panel.

#include "YousoADlg.h"

class VCadOpsYousoA : public RouteCalcCmd {
public:
    VCadOpsYousoA(VDocMgr* manager, VGdbRec* rec);
    CmdYousoADlg& GetDlg() const { return static_cast<CmdYousoADlg&>(GetPanel()); }
};

VCadOpsEvent* CmdYousoAEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
