#include "YousoCDlg.h"

#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VMessageBox.h"

namespace {

const VDlgItem kItems[] = {
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", VDS_TABSTOP},
    {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", VDS_TABSTOP},
    {YOUSOCDLG_BTN_INV, VDlgKind::Button, 85, 3, 38, 22, "計算", VDS_TABSTOP},
    {VCMDCALC_BTN_CALC, VDlgKind::Button, 124, 3, 38, 22, "計算", VDS_TABSTOP},
    {VCMDCALC_BTN_CSV, VDlgKind::Button, 163, 3, 38, 22, "CSV", VDS_TABSTOP},
    {VCMDCALC_BTN_HTML, VDlgKind::Button, 202, 3, 38, 22, "HTML", VDS_TABSTOP},
    {VCMDCALC_BTN_PRINT, VDlgKind::Button, 241, 3, 38, 22, "印刷", VDS_TABSTOP},
    {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {3000, VDlgKind::Custom, 7, 41, 216, 30, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
    {3001, VDlgKind::Custom, 7, 73, 216, 30, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
    {3002, VDlgKind::Custom, 7, 105, 216, 30, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
    {3003, VDlgKind::Custom, 7, 137, 216, 30, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(334, 345, nullptr, "MS UI Gothic", 10, 0, kItems);

} // namespace

CmdYousoCDlg::CmdYousoCDlg() : RouteCalcPanelDlg(*RouteCalcFindDef(2), kTemplate, std::make_unique<YousoCData>()) {}

RouteCalcValueList* CmdYousoCDlg::GetList(int i) const { return i >= 0 && i < 4 ? m_Lists[i].data() : nullptr; }

CString CmdYousoCDlg::GetBtnHintText(UINT id)
{
    if (id == YOUSOCDLG_BTN_INV) return "逆計算をします";
    return RouteCalcPanelDlg::GetBtnHintText(id);
}

QWidget* CmdYousoCDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    auto changed = [this] {
        Data().Stale();
        InvalidateLists();
    };
    RouteCalcValueList* list = nullptr;
    switch (item.id) {
    case 3000: list = new CmdYousoCList0(this, changed, parent); break;
    case 3001: list = new CmdYousoCList1(this, changed, parent); break;
    case 3002: list = new CmdYousoCList2(this, changed, parent); break;
    case 3003: list = new CmdYousoCList3(this, changed, parent); break;
    default: return nullptr;
    }
    m_Lists[item.id - 3000] = list;
    return AddGrid(list);
}

void CmdYousoCDlg::InitGrids()
{
    YousoCData* d = &Data();
    VDocMgr* man = GetDocMgr();
    auto stale = [d] { return !d->IsCalced(); };
    // Read with the distance rule (the radian value).
    auto dist = [man](double* v) {
        return [man, v](const CString& t) { *v = VCmdCalcReadNum(man, t, VCmdCalcNum::Dist); };
    };
    auto zero = [](double* v) { return [v] { *v = 0.0; }; };
    m_Lists[0]->InitList(
        "要素計算(クロソイド)0",
        {{"パラメータA", [d] { return d->DText(d->m_A); }, dist(&d->m_A), zero(&d->m_A), nullptr},
         {"接線角T(ﾗｼﾞｱﾝ)", [d] { return d->DText(d->m_Tau); }, dist(&d->m_Tau), zero(&d->m_Tau), nullptr},
         {"接線角T(DMS)", [d] { return d->AText(d->m_Tau); },
          [d, man](const CString& t) {
              d->m_Tau = VCmdCalcReadNum(man, t, VCmdCalcNum::Angle);
              d->m_Flag0 |= YOUSOC_TYPED;
          },
          [d] {
              d->m_Tau = 0.0;
              d->m_Flag0 |= YOUSOC_TYPED;
          },
          nullptr}},
        1);

    // A value typed or cleared here becomes the given one of 逆計算; it is not stale itself.
    struct Given {
        const char* title;
        BYTE kind;
        char rule; // 'D' distance, 'Z' coordinate, 'A' angle
    };
    const Given given[] = {{"距離L", YOUSOC_GIVEN_L, 'D'}, {"半径R", YOUSOC_GIVEN_R, 'D'},
                           {"X座標", YOUSOC_GIVEN_X, 'Z'}, {"Y座標", YOUSOC_GIVEN_Y, 'Z'},
                           {"距離S", YOUSOC_GIVEN_S, 'D'}, {"角度C", YOUSOC_GIVEN_C, 'A'}};
    std::vector<RouteCalcValueCol> cols1;
    for (const Given& g : given) {
        const BYTE kind = g.kind;
        double* v = d->GivenValue(kind);
        const char rule = g.rule;
        cols1.push_back(
            {g.title, [d, v, rule] { return rule == 'Z'   ? d->ZText(*v)
                                            : rule == 'A' ? d->AText(*v)
                                                          : d->DText(*v); },
             [d, v, kind, rule, man](const CString& t) {
                 const VCmdCalcNum num = rule == 'Z'   ? VCmdCalcNum::Coord
                                         : rule == 'A' ? VCmdCalcNum::Angle
                                                       : VCmdCalcNum::Dist;
                 *v = VCmdCalcReadNum(man, t, num);
                 d->m_Given = kind;
                 d->m_Flag1 |= YOUSOC_TYPED;
             },
             [d, v, kind] {
                 *v = 0.0;
                 d->m_Given = kind;
             },
             [d, kind] { return !d->IsCalced() && d->m_Given != kind; }});
    }
    m_Lists[1]->InitList("要素計算(クロソイド)1", std::move(cols1), 1);

    auto result = [stale](const char* title, double* v, YousoCData* e) {
        return RouteCalcValueCol{title, [e, v] { return e->DText(*v); }, nullptr, nullptr, stale, true};
    };
    m_Lists[2]->InitList("要素計算(クロソイド)2",
                         {result("L/R", &d->m_LR, d), result("L*R", &d->m_LxR, d), result("XM", &d->m_XM, d),
                          result("YM", &d->m_YM, d), result("DR", &d->m_DR, d), result("DR/R", &d->m_DRR, d)},
                         0);
    m_Lists[3]->InitList(
        "要素計算(クロソイド)3",
        {result("TK", &d->m_TK, d), result("TL", &d->m_TL, d), result("T0", &d->m_T0, d), result("N", &d->m_N, d)}, 0);
    for (int i = 3; i >= 0; --i) m_Lists[i]->SetCurPos(0, 0);
    SetActiveGrid(m_Lists[0]);
}

void CmdYousoCDlg::InvalidateLists()
{
    for (const QPointer<RouteCalcValueList>& l : m_Lists)
        if (l) l->viewport()->update();
}

void CmdYousoCDlg::Tell(const CString& why)
{
    if (!why.IsEmpty()) VMessageBox(this, why, Data().GetCalcName(), MB_OK | MB_ICONWARNING);
    InvalidateLists();
}

int CmdYousoCDlg::OnCompute()
{
    const CString why = Data().Calc();
    Tell(why);
    return why.IsEmpty() ? 1 : 0;
}

void CmdYousoCDlg::OnVCCDBaseCommand(UINT id)
{
    if (id == YOUSOCDLG_BTN_INV) {
        Tell(Data().InvCalc());
        return;
    }
    RouteCalcPanelDlg::OnVCCDBaseCommand(id);
}
