/*
 * Serves as the base of an element calculation panel: both computing buttons end in Tell, which
 * reports why there is no answer and redraws the grids, while an accepted change in a grid drops
 * the results through Stale.
 */
#include "RouteCalcElmDlg.h"

#include "VMessageBox.h"
#include "VSurvCompElm.h"

namespace {

constexpr int kFirstGrid = 3000;

} // namespace

RouteCalcElmDlg::RouteCalcElmDlg(UINT number, const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm, UINT button)
    : RouteCalcPanelDlg(*RouteCalcFindDef(number), t, std::move(elm)), m_Button(button)
{}

// The grids are made in their controls' order, from control 3000 on.
VCalcGrid* RouteCalcElmDlg::GetList(int i) const { return static_cast<VCalcGrid*>(GetGrid(i)); }

QWidget* RouteCalcElmDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    // Null leaves the buttons and the name edit, numbered below 3000, without a grid of their own.
    if (item.id < kFirstGrid) return nullptr;
    auto* list = AddGrid(new VCalcGrid(this, parent));
    list->SetChanged([this](int) {
        // Stale comes before the redraw, since the cells of the other grids read their red state
        // from the same element.
        Stale();
        RedrawGrids();
    });
    return list;
}

int RouteCalcElmDlg::Tell(const CString& why)
{
    const int found = SayWhy(why, MB_ICONWARNING);
    RedrawGrids();
    return found;
}

int RouteCalcElmDlg::OnCompute() { return Tell(Calc()); }

void RouteCalcElmDlg::OnVCCDBaseCommand(UINT id)
{
    if (id == m_Button) {
        Tell(CalcByButton());
        return;
    }
    RouteCalcPanelDlg::OnVCCDBaseCommand(id);
}
