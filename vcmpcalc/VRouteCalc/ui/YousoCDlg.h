#pragma once
// 要素計算(クロソイド)'s panel: A and τ, the point's values (L, R, X, Y, S, C; one of them given
// for 逆計算) and the derived values, one row each; 計算 (4006) and 逆計算 (4010).

#include "RouteCalcCmd.h"
#include "VCalcGrid.h"
#include "YousoCData.h"

#include <QPointer>

constexpr UINT YOUSOCDLG_BTN_INV = 4010; // 逆計算

class CmdYousoCDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    CmdYousoCDlg();
    YousoCData& Data() const { return static_cast<YousoCData&>(CalcElm()); }
    VCalcGrid* GetList(int i) const;
    CString GetBtnHintText(UINT id) override;

protected:
    int OnCompute() override;
    int HasInput() const override { return 1; }
    void InitGrids() override;
    void OnVCCDBaseCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<VCalcGrid> m_Lists[4];
    void Tell(const CString& why);
};

// 要素計算(クロソイド): the plug-in's command 2 with its panel.
using VCadOpsYousoC = RouteCalcDlgCmd<CmdYousoCDlg, 2>;
