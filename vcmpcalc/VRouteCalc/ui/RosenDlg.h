#pragma once
// The route's panels: the main dialog (settings and element grids, the buttons and the option
// boxes) on the calculation frame's panel, and its two side panels, the computed points and the
// points asked for by station. The frame's panel does storing, picks and grid commands; the main
// dialog says what 計算, 単路線, 全路線, 転送 and a stored point are for a route.

#include "RosenData.h"
#include "RosenList.h"
#include "RouteCalcCmd.h"
#include "VCmdCalcPanelDlg.h"

#include <QPointer>

class CmdRosenDlg;

// The side panels: the computed points (panel 340) and the points asked for by station (342).
using CmdRosenDlg2 = VCmdCalcGridSide<CmdRosenList2, CmdRosenDlg>;
using CmdRosenDlg3 = VCmdCalcGridSide<CmdRosenList3, CmdRosenDlg>;

enum : int {
    ROSENDLG_ID_LIST0 = 3000,
    ROSENDLG_ID_LIST = 3001,
};
enum : UINT {
    ROSENDLG_BTN_ONE = 4013,   // 単路線
    ROSENDLG_BTN_ALL = 4016,   // 全路線
    ROSENDLG_BTN_TRANS = 4028, // 転送
};
// The option boxes 14000 to 14009 and the option bit each shows inverted.
constexpr int ROSENDLG_ID_OPT_FIRST = 14000;
constexpr int ROSENDLG_ID_OPT_LAST = 14009;
BYTE RosenOptionBit(int id);

class CmdRosenDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    CmdRosenDlg();
    ~CmdRosenDlg() override;

    RosenData& Data() const { return static_cast<RosenData&>(CalcElm()); }
    void SetPanels(CmdRosenDlg2* points, CmdRosenDlg3* stations);
    CmdRosenDlg2* GetPtDlg() const { return m_PtDlg; }
    CmdRosenDlg3* GetStaDlg() const { return m_StaDlg; }
    CmdRosenList0* GetList0() const { return m_List0; }
    CmdRosenList* GetList() const { return m_List; }
    CmdRosenList2* GetPtList() const;
    CmdRosenList3* GetStaList() const;

    // An input edit: the computed cells turn red until the next 計算.
    void InvalidateCalc();
    // The laid-out points changed: the point panel follows.
    void PointsChanged();
    // A message for a refusal.
    void ShowStatus(int status, int row);
    // 確定, then 転送 of the laid-out points to one of the inverse calculations (VCMD_CALC_INVERSE_*).
    void TransferTo(UINT id);

protected:
    int OnCompute() override;
    void CommitPoints() override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    void InitGrids() override;
    void OnVCCDBaseCommand(UINT id) override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<CmdRosenList0> m_List0;
    QPointer<CmdRosenList> m_List;
    CmdRosenDlg2* m_PtDlg = nullptr;
    CmdRosenDlg3* m_StaDlg = nullptr;

    void MakePoints(int e);
    // What the points were last made for (an element, or -1 for every one); kNoPoints when the
    // dialog made none.
    static constexpr int kNoPoints = -2;
    int m_MadeFor = kNoPoints;
};
