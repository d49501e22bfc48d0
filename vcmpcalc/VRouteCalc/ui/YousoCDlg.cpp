/*
 * Lays out the clothoid element panel as four one-row grids over a single YousoCData. Grids 0 and
 * 1 take the inputs and note in the element what the user gave, and grids 2 and 3 show derived
 * values that turn red while the element is not calculated.
 */
#include "YousoCDlg.h"

#include "RouteCalcListUtil.h"
#include "VCmdCalcHelper.h"

#include <functional>
#include <vector>

namespace {

constexpr auto kItems = RouteCalcElmItems<4>(YOUSOCDLG_BTN_INV, "計算", 241);
const VDlgTemplate kTemplate = VCmdCalcPanelTemplate(334, 345, kItems);

} // namespace

CmdYousoCDlg::CmdYousoCDlg() : RouteCalcElmDlg(2, kTemplate, std::make_unique<YousoCData>(), YOUSOCDLG_BTN_INV) {}

void CmdYousoCDlg::InitGrids()
{
    // The cells keep this pointer, so the element must live as long as the grids.
    YousoCData* d = &Data();
    // A group's cells in the element's own number texts; the point's coordinates are the
    // clothoid's own, typed without the plane coordinates' upper digits.
    const auto cols = [this, d](int group, std::function<bool()> stale) {
        const VCalcFields<YousoCStored> t = YousoCFields(group);
        std::vector<VCalcGridCol> c = RouteCalcFieldCols(t, static_cast<YousoCStored*>(d), this, std::move(stale));
        for (int k = 0; k < t.Columns(); ++k) {
            const VCalcField<YousoCStored>* f = &t[t.Column(k)];
            VCalcGridCol& col = c[static_cast<size_t>(k)];
            // This replaces the text callback set by RouteCalcFieldCols, while its typing and
            // clearing stay in force.
            col.Shows([d, f](int) { return d->FieldText(*f); });
            if (f->input) col.flags = CCBLIST_COL_NUMBER;
        }
        return c;
    };
    std::vector<VCalcGridCol> cols0 = cols(0, {});
    // The mark is set on clearing too, unlike in grid 1, where only typing sets it.
    cols0[2] = RouteCalcMarked(cols0[2], [d](int, bool) { d->m_Flag0 |= YOUSOC_TYPED; });
    GetList(0)->InitGrid("要素計算(クロソイド)0", std::move(cols0), 1);

    // A value typed or cleared here becomes the given one of 逆計算; it is not stale itself.
    std::vector<VCalcGridCol> cols1 = cols(1, {});
    for (size_t k = 0; k < cols1.size(); ++k) {
        // The column's place gives the kind, so group 1 must keep the order of the YOUSOC_GIVEN
        // constants: column 0 is YOUSOC_GIVEN_L, column 1 the value after it.
        const auto kind = static_cast<BYTE>(YOUSOC_GIVEN_L + k);
        cols1[k] = RouteCalcMarked(cols1[k], [d, kind](int, bool typed) {
                       d->m_Given = kind;
                       if (typed) d->m_Flag1 |= YOUSOC_TYPED;
                   }).RedIf([d, kind](int) { return !d->IsCalced() && d->m_Given != kind; });
    }
    GetList(1)->InitGrid("要素計算(クロソイド)1", std::move(cols1), 1);

    const auto stale = [d] { return !d->IsCalced(); };
    GetList(2)->SetClipboard(2);
    GetList(2)->InitGrid("要素計算(クロソイド)2", cols(2, stale), 1);
    GetList(3)->SetClipboard(2);
    GetList(3)->InitGrid("要素計算(クロソイド)3", cols(3, stale), 1);
    // Counting down leaves grid 0 as the last to have its cursor set, the same grid that is then
    // made active.
    for (int i = 3; i >= 0; --i) GetList(i)->SetCurPos(0, 0);
    SetActiveGrid(GetList(0));
}
