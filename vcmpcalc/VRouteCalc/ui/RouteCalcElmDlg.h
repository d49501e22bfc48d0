#pragma once
// The element calculations' panel (要素計算(円), 要素計算(クロソイド)): one-row grids from control
// 3000 on, whose edits make the results stale, and 計算 with a second computing button beside it,
// each saying why it found no answer. The values are stored as they stand, computed or not.

#include "RouteCalcCmd.h"
#include "VCalcGrid.h"

#include <array>
#include <memory>

// The panel's controls: 確定, 取消, the second computing button (text), 計算, CSV, HTML, 印刷 (at
// printX), the name edit, then the one-row grids from control 3000 down.
template <size_t grids>
constexpr std::array<VDlgItem, 8 + grids> RouteCalcElmItems(UINT button, const char* text, int printX)
{
    const VCmdCalcButton row[] = {
        {VCMDCALC_BTN_OK, "確定"},   {VCMDCALC_BTN_CANCEL, "取消"}, {button, text},
        {VCMDCALC_BTN_CALC, "計算"}, {VCMDCALC_BTN_CSV, "CSV"},     {VCMDCALC_BTN_HTML, "HTML"},
        {VCMDCALC_BTN_PRINT, "印刷"}};
    std::array<VDlgItem, grids> own{};
    for (size_t i = 0; i < grids; ++i)
        own[i] = {
            static_cast<int>(3000 + i),           VDlgKind::Custom, 7, static_cast<int>(41 + 32 * i), 216, 30, nullptr,
            VDS_TABSTOP | VDS_BORDER | VDS_REPORT};
    std::array<VDlgItem, 8 + grids> out = VCmdCalcPanelItems(row, own);
    out[6].x = printX;
    return out;
}

class RouteCalcElmDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    // t: as RouteCalcElmItems makes its controls; button: the second computing button.
    RouteCalcElmDlg(UINT number, const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm, UINT button);
    VCalcGrid* GetList(int i) const;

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
    UINT m_Button;
    int Tell(const CString& why);
};
