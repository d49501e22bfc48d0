#pragma once
// The element calculations' panel (要素計算(円), 要素計算(クロソイド)): one-row grids from control
// 3000 on, whose edits make the results stale, and 計算 with a second computing button beside it,
// each saying why it found no answer. The values are stored as they stand, computed or not.

#include "RouteCalcCmd.h"
#include "VCalcGrid.h"

#include <QPointer>

#include <array>
#include <memory>
#include <vector>

// The panel's controls: 確定, 取消, the second computing button (text), 計算, CSV, HTML, 印刷 (at
// printX), the name edit, then the one-row grids from control 3000 down.
template <size_t grids>
constexpr std::array<VDlgItem, 8 + grids> RouteCalcElmItems(UINT button, const char* text, int printX)
{
    constexpr DWORD btn = VDS_TABSTOP;
    std::array<VDlgItem, 8 + grids> out{{
        {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", btn},
        {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", btn},
        {static_cast<int>(button), VDlgKind::Button, 85, 3, 38, 22, text, btn},
        {VCMDCALC_BTN_CALC, VDlgKind::Button, 124, 3, 38, 22, "計算", btn},
        {VCMDCALC_BTN_CSV, VDlgKind::Button, 163, 3, 38, 22, "CSV", btn},
        {VCMDCALC_BTN_HTML, VDlgKind::Button, 202, 3, 38, 22, "HTML", btn},
        {VCMDCALC_BTN_PRINT, VDlgKind::Button, printX, 3, 38, 22, "印刷", btn},
        {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    }};
    for (size_t i = 0; i < grids; ++i)
        out[8 + i] = {
            static_cast<int>(3000 + i),           VDlgKind::Custom, 7, static_cast<int>(41 + 32 * i), 216, 30, nullptr,
            VDS_TABSTOP | VDS_BORDER | VDS_REPORT};
    return out;
}

class RouteCalcElmDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    // t: as RouteCalcElmItems makes its controls; button and hint: the second computing button and
    // its hint text.
    RouteCalcElmDlg(UINT number, const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm, UINT button,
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
