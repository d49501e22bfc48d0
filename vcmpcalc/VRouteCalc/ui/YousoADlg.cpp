#include "YousoADlg.h"

#include "RouteCalcListUtil.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VMessageBox.h"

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

CmdYousoADlg::CmdYousoADlg() : RouteCalcPanelDlg(*RouteCalcFindDef(1), kTemplate, std::make_unique<YousoAData>()) {}

CString CmdYousoADlg::GetBtnHintText(UINT id)
{
    if (id == YOUSOADLG_BTN_RADIUS) return "設定します";
    return RouteCalcPanelDlg::GetBtnHintText(id);
}

QWidget* CmdYousoADlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != 3000 && item.id != 3001) return nullptr;
    auto* l = AddGrid(new VCalcGrid(this, parent));
    l->SetChanged([this](int) {
        Data().Stale();
        RedrawGrids();
    });
    (item.id == 3000 ? m_List0 : m_List1) = l;
    return l;
}

void CmdYousoADlg::InitGrids()
{
    YousoAData* d = &Data();
    const auto field = [](double* v) { return [v](int) { return v; }; };
    const auto dist = [d](const double& v) { return d->DText(v); };
    const auto read = [this](VCmdCalcNum n) {
        return [this, n](const CString& t) { return VCmdCalcReadNum(GetDocMgr(), t, n); };
    };
    m_List0->InitGrid(
        "要素計算(円)0",
        {VCalcGridValue(
             "交角", 100, 0, field(&d->m_IA), [d](const double& v) { return d->AText(v); }, read(VCmdCalcNum::Angle)),
         VCalcGridValue("外線長(SL)", 100, 0, field(&d->m_SL), dist, read(VCmdCalcNum::Dist)),
         // A radius typed, or cleared, is the radius 計算 works from.
         RouteCalcMarked(VCalcGridValue("半径", 100, 0, field(&d->m_R), dist, read(VCmdCalcNum::Dist)),
                         [d](bool) { d->m_Flag0 |= YOUSOA_RGIVEN; })},
        1);
    const auto stale = [d] { return !d->IsCalced(); };
    m_List1->SetClipboard(2);
    m_List1->InitGrid("要素計算(円)1",
                      {RouteCalcResultCol(
                           "接線長(TL)", [d] { return d->DText(d->m_TL); }, stale),
                       RouteCalcResultCol(
                           "曲線長(CL)", [d] { return d->DText(d->m_CL); }, stale)},
                      1);
    // The result row has the cursor first, then the input row.
    m_List1->SetCurPos(0, 0);
    m_List0->SetCurPos(0, 0);
    SetActiveGrid(m_List1);
}

void CmdYousoADlg::Tell(const CString& why)
{
    if (!why.IsEmpty()) VMessageBox(this, why, Data().GetCalcName(), MB_OK | MB_ICONWARNING);
    RedrawGrids();
}

int CmdYousoADlg::OnCompute()
{
    const CString why = Data().Calc();
    Tell(why);
    return why.IsEmpty() ? 1 : 0;
}

void CmdYousoADlg::OnVCCDBaseCommand(UINT id)
{
    if (id == YOUSOADLG_BTN_RADIUS) {
        Tell(Data().Radius());
        return;
    }
    RouteCalcPanelDlg::OnVCCDBaseCommand(id);
}
