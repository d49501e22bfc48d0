#pragma once
// 要素計算(円)'s panel: the input row (交角, 外線長(SL), 半径) and the result row (接線長(TL),
// 曲線長(CL)), with 半径 (R from IA and SL) beside 計算.

#include "RouteCalcElmDlg.h"
#include "YousoAData.h"

constexpr UINT YOUSOADLG_BTN_RADIUS = 4009; // 半径

class CmdYousoADlg : public RouteCalcElmDlg {
    Q_OBJECT
public:
    CmdYousoADlg();
    YousoAData& Data() const { return static_cast<YousoAData&>(CalcElm()); }

protected:
    CString Calc() override { return Data().Calc(); }
    CString CalcByButton() override { return Data().Radius(); }
    void Stale() override { Data().Stale(); }
    void InitGrids() override;
};

// 要素計算(円): the plug-in's command 1 with its panel.
using VCadOpsYousoA = RouteCalcDlgCmd<CmdYousoADlg, 1>;
