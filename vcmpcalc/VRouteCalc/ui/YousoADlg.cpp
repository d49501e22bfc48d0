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
    const auto value = [this](const char* title, double* v, VCmdCalcNum n) {
        return VCalcGridElmValue(title, v, n, this, 0);
    };
    GetList(0)->InitGrid(
        "要素計算(円)0",
        {value("交角", &d->m_IA, VCmdCalcNum::Angle), value("外線長(SL)", &d->m_SL, VCmdCalcNum::Dist),
         // A radius typed, or cleared, is the radius 計算 works from.
         RouteCalcMarked(value("半径", &d->m_R, VCmdCalcNum::Dist), [d](int, bool) { d->m_Flag0 |= YOUSOA_RGIVEN; })},
        1);
    const auto stale = [d] { return !d->IsCalced(); };
    GetList(1)->SetClipboard(2);
    GetList(1)->InitGrid("要素計算(円)1",
                         {RouteCalcResultCol(
                              "接線長(TL)", [d] { return d->DText(d->m_TL); }, stale),
                          RouteCalcResultCol(
                              "曲線長(CL)", [d] { return d->DText(d->m_CL); }, stale)},
                         1);
    // The result row has the cursor first, then the input row.
    GetList(1)->SetCurPos(0, 0);
    GetList(0)->SetCurPos(0, 0);
    SetActiveGrid(GetList(1));
}
