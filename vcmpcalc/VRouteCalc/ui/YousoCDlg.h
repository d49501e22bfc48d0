#pragma once
// 要素計算(クロソイド)'s panel: A and τ, the point's values (L, R, X, Y, S, C; one of them given
// for 逆計算) and the derived values, one row each; 計算 (4006) and 逆計算 (4010).

#include "RouteCalcCmd.h"
#include "RouteCalcValueList.h"
#include "YousoCData.h"

#include <QPointer>

constexpr UINT YOUSOCDLG_BTN_INV = 4010; // 逆計算

class CmdYousoCList0 : public RouteCalcValueList {
    Q_OBJECT
public:
    using RouteCalcValueList::RouteCalcValueList;
};

class CmdYousoCList1 : public RouteCalcValueList {
    Q_OBJECT
public:
    using RouteCalcValueList::RouteCalcValueList;
};

class CmdYousoCList2 : public RouteCalcValueList {
    Q_OBJECT
public:
    using RouteCalcValueList::RouteCalcValueList;
};

class CmdYousoCList3 : public RouteCalcValueList {
    Q_OBJECT
public:
    using RouteCalcValueList::RouteCalcValueList;
};

class CmdYousoCDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    CmdYousoCDlg();
    YousoCData& Data() const { return static_cast<YousoCData&>(CalcElm()); }
    RouteCalcValueList* GetList(int i) const;
    CString GetBtnHintText(UINT id) override;
    void InvalidateLists();

protected:
    int OnCompute() override;
    int HasInput() const override { return 1; }
    void InitGrids() override;
    void OnVCCDBaseCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<RouteCalcValueList> m_Lists[4];
    void Tell(const CString& why);
};
