#include "YousoCDlg.h"

#include "RouteCalcListUtil.h"
#include "VCmdCalcHelper.h"

namespace {

constexpr auto kItems = RouteCalcElmItems<4>(YOUSOCDLG_BTN_INV, "計算", 241);
const VDlgTemplate kTemplate = VCmdCalcPanelTemplate(334, 345, kItems);

} // namespace

CmdYousoCDlg::CmdYousoCDlg() : RouteCalcElmDlg(2, kTemplate, std::make_unique<YousoCData>(), YOUSOCDLG_BTN_INV) {}

void CmdYousoCDlg::InitGrids()
{
    YousoCData* d = &Data();
    const auto stale = [d] { return !d->IsCalced(); };
    // The tangent angle in radians is read with the distance rule.
    const auto value = [this](const char* title, double* v, VCmdCalcNum n) {
        return VCalcGridElmValue(title, v, n, this, 0);
    };
    GetList(0)->InitGrid("要素計算(クロソイド)0",
                         {value("パラメータA", &d->m_A, VCmdCalcNum::Dist),
                          value("接線角T(ﾗｼﾞｱﾝ)", &d->m_Tau, VCmdCalcNum::Dist),
                          RouteCalcMarked(value("接線角T(DMS)", &d->m_Tau, VCmdCalcNum::Angle),
                                          [d](int, bool) { d->m_Flag0 |= YOUSOC_TYPED; })},
                         1);

    // A value typed or cleared here becomes the given one of 逆計算; it is not stale itself.
    struct Given {
        const char* title;
        BYTE kind;
        VCmdCalcNum rule;
    };
    const Given given[] = {
        {"距離L", YOUSOC_GIVEN_L, VCmdCalcNum::Dist},  {"半径R", YOUSOC_GIVEN_R, VCmdCalcNum::Dist},
        {"X座標", YOUSOC_GIVEN_X, VCmdCalcNum::Coord}, {"Y座標", YOUSOC_GIVEN_Y, VCmdCalcNum::Coord},
        {"距離S", YOUSOC_GIVEN_S, VCmdCalcNum::Dist},  {"角度C", YOUSOC_GIVEN_C, VCmdCalcNum::Angle}};
    std::vector<VCalcGridCol> cols1;
    for (const Given& g : given) {
        const BYTE kind = g.kind;
        cols1.push_back(RouteCalcMarked(value(g.title, d->GivenValue(kind), g.rule), [d, kind](int, bool typed) {
                            d->m_Given = kind;
                            if (typed) d->m_Flag1 |= YOUSOC_TYPED;
                        }).RedIf([d, kind](int) { return !d->IsCalced() && d->m_Given != kind; }));
    }
    GetList(1)->InitGrid("要素計算(クロソイド)1", std::move(cols1), 1);

    const auto result = [d, stale](const char* title, double* v) {
        return RouteCalcResultCol(
            title, [d, v] { return d->DText(*v); }, stale);
    };
    GetList(2)->SetClipboard(2);
    GetList(2)->InitGrid("要素計算(クロソイド)2",
                         {result("L/R", &d->m_LR), result("L*R", &d->m_LxR), result("XM", &d->m_XM),
                          result("YM", &d->m_YM), result("DR", &d->m_DR), result("DR/R", &d->m_DRR)},
                         1);
    GetList(3)->SetClipboard(2);
    GetList(3)->InitGrid("要素計算(クロソイド)3",
                         {result("TK", &d->m_TK), result("TL", &d->m_TL), result("T0", &d->m_T0), result("N", &d->m_N)},
                         1);
    for (int i = 3; i >= 0; --i) GetList(i)->SetCurPos(0, 0);
    SetActiveGrid(GetList(0));
}
