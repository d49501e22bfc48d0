#pragma once
// 要素計算(クロソイド)'s panel: A and τ, the point's values (L, R, X, Y, S, C; one of them given
// for 逆計算) and the derived values, one row each; 計算 (4006) and 逆計算 (4010).

#include "RouteCalcElmDlg.h"
#include "YousoCData.h"

constexpr UINT YOUSOCDLG_BTN_INV = 4010; // 逆計算

class CmdYousoCDlg : public RouteCalcElmDlg {
    Q_OBJECT
public:
    CmdYousoCDlg();
    YousoCData& Data() const { return static_cast<YousoCData&>(CalcElm()); }

protected:
    CString Calc() override { return Data().Calc(); }
    CString CalcByButton() override { return Data().InvCalc(); }
    void Stale() override { Data().Stale(); }
    void InitGrids() override;
};

// 要素計算(クロソイド): the plug-in's command 2 with its panel.
using VCadOpsYousoC = RouteCalcDlgCmd<CmdYousoCDlg, 2>;
