#pragma once
// 路線IP座標計算: the plug-in's command with the IP route's dialog (pane 341) and its element list
// (pane 340).

#include "RosenIPDlg.h"
#include "RouteCalcCmd.h"

class VCadOpsRosenIP : public RouteCalcCmd {
public:
    VCadOpsRosenIP(VDocMgr* manager, VGdbRec* rec);
    ~VCadOpsRosenIP() override;

    CmdRosenIPDlg& GetDlg() const { return static_cast<CmdRosenIPDlg&>(GetPanel()); }
    CmdRosenIPDlg2& GetElmDlg() const { return *GetDlg().GetElmDlg(); }
};
