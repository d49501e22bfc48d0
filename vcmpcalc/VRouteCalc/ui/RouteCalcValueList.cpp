#include "RouteCalcValueList.h"

#include "RouteCalcListUtil.h"
#include "VCmdCalcPanelDlg.h"
#include "VSurvCompElm.h"

#include <utility>

RouteCalcValueList::RouteCalcValueList(VCmdCalcPanelDlg* dlg, std::function<void()> changed, QWidget* parent)
    : CmdCalcBaseList(parent), m_Dlg(dlg), m_Changed(std::move(changed))
{
}

void RouteCalcValueList::InitList(const CString& key, std::vector<RouteCalcValueCol> cols, int clipboard)
{
    m_Cols = std::move(cols);
    m_Clipboard = clipboard;
    const int n = static_cast<int>(m_Cols.size());
    std::vector<CCBaseListColPrm> prm;
    for (int i = 0; i < n; ++i) prm.push_back({m_Cols[static_cast<size_t>(i)].title, 100, 0, 0});
    Init(m_Dlg->GetDocMgr(), m_Dlg->CalcElm().GetZahyo(), key, std::move(prm));
    SetMaxCnt(1, 1);
}

const RouteCalcValueCol* RouteCalcValueList::Col(int column) const
{
    return column >= 0 && column < static_cast<int>(m_Cols.size()) ? &m_Cols[static_cast<size_t>(column)] : nullptr;
}

int RouteCalcValueList::GetItemEditMode(int row, int column)
{
    const RouteCalcValueCol* c = Col(column);
    return c && c->set ? CmdCalcBaseList::GetItemEditMode(row, column) : 0;
}

int RouteCalcValueList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const RouteCalcValueCol* c = Col(column);
    if (c && c->stale && c->stale()) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int RouteCalcValueList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    const RouteCalcValueCol* c = Col(column);
    return c && c->result && RouteCalcColour(2, colour) ? 1 : 0;
}

int RouteCalcValueList::SetItemText(int row, int column, const CString& text)
{
    CString typed = text;
    CmdCalcBaseList::SetItemText(row, column, typed);
    const RouteCalcValueCol* c = Col(column);
    if (!c || !c->set) return 1;
    c->set(typed);
    if (m_Changed) m_Changed();
    return 1;
}

void RouteCalcValueList::GetItemText(int, int column, CString& text)
{
    const RouteCalcValueCol* c = Col(column);
    text = c && c->text ? c->text() : CString();
}

void RouteCalcValueList::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveGrid(this);
}

void RouteCalcValueList::InitCol(int, int column)
{
    const RouteCalcValueCol* c = Col(column);
    if (!c || !c->clear) return;
    c->clear();
    if (m_Changed) m_Changed();
}

// A grid without clipboard keeps copy only.
int RouteCalcValueList::RClickIsPupupMenu(int row, int column, int id)
{
    if (!m_Clipboard) return id == CCBLIST_ID_COPY ? 1 : 0;
    return CmdCalcBaseList::RClickIsPupupMenu(row, column, id);
}
