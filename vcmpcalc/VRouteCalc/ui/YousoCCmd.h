#pragma once
// 要素計算(クロソイド): the plug-in's command 2 with its panel.

#include "YousoCDlg.h"

class VCadOpsYousoC : public RouteCalcCmd {
public:
    VCadOpsYousoC(VDocMgr* manager, VGdbRec* rec);
    CmdYousoCDlg& GetDlg() const { return static_cast<CmdYousoCDlg&>(GetPanel()); }
};

VCadOpsEvent* CmdYousoCEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
