#pragma once
// The element calculations' panel (要素計算(円), 要素計算(クロソイド)): one-row grids from control
// 3000 on, whose edits make the results stale, and 計算 with a second computing button beside it,
// each saying why it found no answer. The values are stored as they stand, computed or not.

#include "RouteCalcCmd.h"
#include "VCalcGrid.h"

#include <QPointer>

#include <memory>
#include <vector>

class RouteCalcElmDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    // grids: how many the template holds; button and hint: the second computing button and its
    // hint text.
    RouteCalcElmDlg(UINT number, const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm, int grids, UINT button,
                    const char* hint);
    VCalcGrid* GetList(int i) const;
    CString GetBtnHintText(UINT id) override;

protected:
    // 計算 and the second button: why there is no answer, empty when there is one.
    virtual CString Calc() = 0;
    virtual CString CalcByButton() = 0;
    // An input changed: the element's results no longer hold.
    virtual void Stale() = 0;

    int OnCompute() override;
    int HasInput() const override { return 1; }
    void OnVCCDBaseCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    std::vector<QPointer<VCalcGrid>> m_Lists;
    UINT m_Button;
    const char* m_Hint;
    int Tell(const CString& why);
};
