#include "RouteCalcElmDlg.h"

#include "VMessageBox.h"

namespace {

constexpr int kFirstGrid = 3000;

} // namespace

RouteCalcElmDlg::RouteCalcElmDlg(UINT number, const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm, UINT button,
                                 const char* hint)
    : RouteCalcPanelDlg(*RouteCalcFindDef(number), t, std::move(elm)), m_Button(button), m_Hint(hint)
{
    for (int i = 0; i < t.count; ++i)
        if (t.items[i].kind == VDlgKind::Custom) m_Lists.emplace_back();
}

VCalcGrid* RouteCalcElmDlg::GetList(int i) const
{
    return i >= 0 && i < static_cast<int>(m_Lists.size()) ? m_Lists[static_cast<size_t>(i)].data() : nullptr;
}

CString RouteCalcElmDlg::GetBtnHintText(UINT id)
{
    if (id == m_Button) return m_Hint;
    return RouteCalcPanelDlg::GetBtnHintText(id);
}

QWidget* RouteCalcElmDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    const int i = item.id - kFirstGrid;
    if (i < 0 || i >= static_cast<int>(m_Lists.size())) return nullptr;
    auto* list = AddGrid(new VCalcGrid(this, parent));
    list->SetChanged([this](int) {
        Stale();
        RedrawGrids();
    });
    m_Lists[static_cast<size_t>(i)] = list;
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
