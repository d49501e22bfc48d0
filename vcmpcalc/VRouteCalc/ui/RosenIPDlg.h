#pragma once
// The IP route's panels: the main dialog (the settings row and the IP rows, the buttons) on pane
// 341, and the element list on pane 340. The frame's panel does storing, picks and grid commands;
// the dialog says what 計算, 転送, a pick and a stored point are for an IP route.

#include "RosenIPData.h"
#include "RosenIPList.h"
#include "RouteCalcCmd.h"

#include <QPointer>

class CmdRosenIPDlg2;

enum : int {
    ROSENIPDLG_ID_LIST0 = 3000,
    ROSENIPDLG_ID_LIST = 3001,
};
constexpr UINT ROSENIPDLG_BTN_TRANS = 4030; // 転送
// The route by elements, which 転送 starts.
constexpr UINT ROSENIP_CMD_ROSEN = 20227;

class CmdRosenIPDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    CmdRosenIPDlg();
    ~CmdRosenIPDlg() override;

    RosenIPData& Data() const { return static_cast<RosenIPData&>(CalcElm()); }
    void SetElmDlg(CmdRosenIPDlg2* dlg) { m_ElmDlg = dlg; }
    CmdRosenIPDlg2* GetElmDlg() const { return m_ElmDlg; }
    CmdRosenIPList0* GetList0() const { return m_List0; }
    CmdRosenIPList* GetList() const { return m_List; }
    CmdRosenIPList2* GetElmList() const;
    // 0 the settings row, 1 the IP rows, 2 the element rows: the grid used last.
    void SetActiveList(int n) { m_ActiveList = n; }
    int GetActiveList() const { return m_ActiveList; }
    // 転送: computes, hands the route to the route by elements and stores it.
    void Transfer();

protected:
    // 計算: 0 when the route has no finite result (after the message naming the IP).
    int OnCompute() override;
    int HasInput() const override;
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    void InitGrids() override;
    void OnVCCDBaseCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<CmdRosenIPList0> m_List0;
    QPointer<CmdRosenIPList> m_List;
    CmdRosenIPDlg2* m_ElmDlg = nullptr;
    int m_ActiveList = 1;
};

// The element rows (pane 340).
class CmdRosenIPDlg2 : public VCmdCalcSideDlg {
    Q_OBJECT
public:
    explicit CmdRosenIPDlg2(CmdRosenIPDlg* dlg) : m_Dlg(dlg) {}
    CmdRosenIPList2* GetList() const { return static_cast<CmdRosenIPList2*>(GetGrid()); }
    // The grid's rows follow the element rows of the last 計算.
    void ResetList();

protected:
    CmdCalcBaseList* MakeGrid(QWidget* parent) override;
    void InitGrid() override;

private:
    CmdRosenIPDlg* m_Dlg;
};
