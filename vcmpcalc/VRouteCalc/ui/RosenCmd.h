#pragma once
// 路線座標計算: the calculation frame's command with the route's main dialog (pane 341) and its two
// side panels, the computed points (340) and the points asked for by station (342).

#include "RosenDlg.h"
#include "VCmdCalcCmd.h"

#include <memory>

class VBuffer;

class VCadOpsRosen : public VCmdCalcCmd {
public:
    // buffer: the IP route's hand-over (taken and deleted), null for a typed route.
    VCadOpsRosen(VDocMgr* manager, VGdbRec* rec, VBuffer* buffer = nullptr);
    ~VCadOpsRosen() override;

    CmdRosenDlg& GetDlg() const { return static_cast<CmdRosenDlg&>(GetPanel()); }
    CmdRosenDlg2& GetPtDlg() const { return *m_PtDlg; }
    CmdRosenDlg3& GetStaDlg() const { return *m_StaDlg; }

    void Begin() override;
    void End() override;
    int GetCmdPanelType(UINT pane) override;
    CWnd* GetCmdPanelAttachUserWnd(UINT pane) override;

private:
    std::unique_ptr<CmdRosenDlg2> m_PtDlg;
    std::unique_ptr<CmdRosenDlg3> m_StaDlg;
};

// The route plug-in's entry: command 5 is the route by elements; any other command gives null.
VCadOpsEvent* CmdRosenEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
