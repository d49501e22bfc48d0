#pragma once
// 路線座標計算: the plug-in's command with the route's main dialog (pane 341) and its two side
// panels, the computed points (340) and the points asked for by station (342).

#include "RosenDlg.h"
#include "RouteCalcCmd.h"

class VBuffer;

class VCadOpsRosen : public RouteCalcCmd {
public:
    // buffer: the IP route's hand-over (taken and deleted), null for a typed route.
    VCadOpsRosen(VDocMgr* manager, VGdbRec* rec, VBuffer* buffer = nullptr);
    ~VCadOpsRosen() override;

    CmdRosenDlg& GetDlg() const { return static_cast<CmdRosenDlg&>(GetPanel()); }
    CmdRosenDlg2& GetPtDlg() const { return *GetDlg().GetPtDlg(); }
    CmdRosenDlg3& GetStaDlg() const { return *GetDlg().GetStaDlg(); }
};
