#include "YousoADlg.h"

#include "RouteCalcListUtil.h"
#include "VCmdCalcHelper.h"

namespace {

constexpr auto kItems = RouteCalcElmItems<2>(YOUSOADLG_BTN_RADIUS, "半径", 242);
const VDlgTemplate kTemplate = VCmdCalcPanelTemplate(324, 345, kItems);

} // namespace

CmdYousoADlg::CmdYousoADlg() : RouteCalcElmDlg(1, kTemplate, std::make_unique<YousoAData>(), YOUSOADLG_BTN_RADIUS) {}

void CmdYousoADlg::InitGrids()
{
    YousoAData* d = &Data();
    std::vector<VCalcGridCol> in = RouteCalcFieldCols(YousoAInFields(), static_cast<YousoAStored*>(d), this);
    // A radius typed, or cleared, is the radius 計算 works from.
    in[2] = RouteCalcMarked(in[2], [d](int, bool) { d->m_Flag0 |= YOUSOA_RGIVEN; });
    GetList(0)->InitGrid("要素計算(円)0", std::move(in), 1);
    GetList(1)->SetClipboard(2);
    GetList(1)->InitGrid(
        "要素計算(円)1",
        RouteCalcFieldCols(YousoAOutFields(), static_cast<YousoAStored*>(d), this, [d] { return !d->IsCalced(); }), 1);
    // The result row has the cursor first, then the input row.
    GetList(1)->SetCurPos(0, 0);
    GetList(0)->SetCurPos(0, 0);
    SetActiveGrid(GetList(1));
}
