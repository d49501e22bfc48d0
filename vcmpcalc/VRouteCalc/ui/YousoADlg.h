#pragma once
// 要素計算(円)'s panel: the input row (交角, 外線長(SL), 半径) and the result row (接線長(TL),
// 曲線長(CL)), with 半径 (R from IA and SL) beside 計算.

#include "RouteCalcCmd.h"
#include "VCalcGrid.h"
#include "YousoAData.h"

#include <QPointer>

constexpr UINT YOUSOADLG_BTN_RADIUS = 4009; // 半径

class CmdYousoADlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    CmdYousoADlg();
    YousoAData& Data() const { return static_cast<YousoAData&>(CalcElm()); }
    VCalcGrid* GetList0() const { return m_List0; }
    VCalcGrid* GetList1() const { return m_List1; }
    CString GetBtnHintText(UINT id) override;

protected:
    int OnCompute() override;
    // The values are stored as they stand, computed or not.
    int HasInput() const override { return 1; }
    void InitGrids() override;
    void OnVCCDBaseCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<VCalcGrid> m_List0;
    QPointer<VCalcGrid> m_List1;
    void Tell(const CString& why);
};

// 要素計算(円): the plug-in's command 1 with its panel.
using VCadOpsYousoA = RouteCalcDlgCmd<CmdYousoADlg, 1>;
