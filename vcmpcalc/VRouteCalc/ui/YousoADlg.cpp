#include "YousoADlg.h"

#include "RouteCalcListUtil.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"

namespace {

const VDlgItem kItems[] = {
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", VDS_TABSTOP},
    {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", VDS_TABSTOP},
    {YOUSOADLG_BTN_RADIUS, VDlgKind::Button, 85, 3, 38, 22, "半径", VDS_TABSTOP},
    {VCMDCALC_BTN_CALC, VDlgKind::Button, 124, 3, 38, 22, "計算", VDS_TABSTOP},
    {VCMDCALC_BTN_CSV, VDlgKind::Button, 163, 3, 38, 22, "CSV", VDS_TABSTOP},
    {VCMDCALC_BTN_HTML, VDlgKind::Button, 202, 3, 38, 22, "HTML", VDS_TABSTOP},
    {VCMDCALC_BTN_PRINT, VDlgKind::Button, 242, 3, 38, 22, "印刷", VDS_TABSTOP},
    {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {3000, VDlgKind::Custom, 7, 41, 216, 30, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
    {3001, VDlgKind::Custom, 7, 73, 216, 30, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(324, 345, nullptr, "MS UI Gothic", 10, 0, kItems);

} // namespace

CmdYousoADlg::CmdYousoADlg()
    : RouteCalcElmDlg(1, kTemplate, std::make_unique<YousoAData>(), 2, YOUSOADLG_BTN_RADIUS, "設定します")
{}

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
         RouteCalcMarked(value("半径", &d->m_R, VCmdCalcNum::Dist), [d](bool) { d->m_Flag0 |= YOUSOA_RGIVEN; })},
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
