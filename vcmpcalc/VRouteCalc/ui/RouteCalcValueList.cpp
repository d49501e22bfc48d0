/*
 * Turns a list of column callbacks into a one-row grid, where the row number is ignored and each
 * accepted entry or clearing ends in the owner's changed callback.
 */
#include "RouteCalcValueList.h"

#include <utility>

RouteCalcValueList::RouteCalcValueList(VCmdCalcPanelDlg* dlg, std::function<void()> changed, QWidget* parent)
    : VCalcGrid(dlg, parent)
{
    SetChanged([changed = std::move(changed)](int) {
        if (changed) changed();
    });
}

void RouteCalcValueList::InitList(const CString& key, const std::vector<RouteCalcValueCol>& cols, int clipboard)
{
    std::vector<VCalcGridCol> table;
    for (const RouteCalcValueCol& c : cols) {
        VCalcGridCol g{c.title, 100};
        // Each callback is copied into its cell, so cols may go once InitList returns; a null one
        // leaves that behaviour unset.
        if (c.text) g.Shows([f = c.text](int) { return f(); });
        if (c.set)
            g.Takes([f = c.set](int, const CString& typed) {
                // The callback returns nothing, so the entry always counts as taken.
                f(typed);
                return 1;
            });
        if (c.clear)
            g.Clears([f = c.clear](int) {
                f();
                return 1;
            });
        if (c.stale) g.RedIf([f = c.stale](int) { return f(); });
        if (c.result) g.Back(2);
        table.push_back(std::move(g));
    }
    SetClipboard(clipboard ? 1 : 2);
    InitGrid(key, std::move(table), 1);
}
