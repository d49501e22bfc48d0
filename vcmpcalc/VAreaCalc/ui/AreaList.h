#pragma once
// The one grid of the list-shaped area calculations: row i shows element row i through the
// calculation's field table (AreaFields.h). Typing a number keeps its entered bit and clears the
// row's results; typing a name keeps them; a numbered range typed as a name fills the rows below;
// a new row may take the next name after the row above it. A subtotal row shows its subtotals and
// "計" before each.

#include "AreaCells.h"
#include "AreaData.h"
#include "VCalcGrid.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPanelDlg.h"

#include <vector>

template <class E> class VAreaList : public VCalcGrid {
public:
    using Row = typename E::RowType;
    using Field = VCalcField<Row>;

    VAreaList(VCmdCalcPanelDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent) {}

    E& Elm() const { return static_cast<E&>(Dlg()->CalcElm()); }

    // The grid's columns under the calculation's name, as many rows as the element holds.
    void InitList()
    {
        const VCalcFields<Row> t = Elm().Fields();
        std::vector<VCalcGridCol> table;
        for (int c = 0; c < t.Columns(); ++c) {
            const int i = t.Column(c);
            const int next = t.Column(c + 1);
            table.push_back(Column(t[i], next >= 0 && VAreaHoldsSubtotal(t[next])));
        }
        InitGrid(Elm().GetCalcName(), std::move(table), VCalcGridBind(Elm().rows));
    }

private:
    // before: the next column holds a subtotal (this one says "計" on a subtotal row).
    VCalcGridCol Column(const Field& f, bool before)
    {
        if (f.kind == VCalcFieldKind::Label) return VCalcGridRowNo(f.width);
        VCalcGridCol g{f.title, f.width};
        const bool subtotal = VAreaHoldsSubtotal(f);
        g.Shows([this, f, subtotal, before](int row) {
            CString text;
            const Row* r = VCalcGridRow(Elm().rows, row);
            if (!r) return text;
            if (AreaIsSubtotal(*r) && (before || subtotal))
                return before ? CString("計") : VCalcFieldText(Elm(), f, *r);
            const bool shown = f.ShownWith(r->flags) && (f.input || (AreaIsData(*r) && AreaIsDone(*r)));
            if (shown) text = VCalcFieldText(Elm(), f, *r);
            return text;
        });
        // A group's first row computes nothing: on the list's first row its results and its
        // opening value are shaded as not taking part.
        const bool opening = f.dbl && Row::Opening(f.dbl);
        if (!f.input) g.Back([](int row) { return row == 0 && Row::OPENS ? 1 : 2; });
        if (opening) g.Back([](int row) { return row == 0 ? 1 : 0; });
        if (f.kind == VCalcFieldKind::Name) {
            g.Left()
                .Takes([this](int row, const CString& text) {
                    if (VCalcGridRangeTooLong(*this, text)) return 0;
                    VCalcGridAt(Elm().rows, row);
                    SetName(row, text);
                    viewport()->update();
                    return 1;
                })
                .Proposes([this](int row) {
                    const Row* above = VCalcGridRow(Elm().rows, row - 1);
                    return above ? VAreaNextName(Elm(), Dlg()->GetDocMgr(), above->name) : CString();
                })
                .Clears([this, f](int row) {
                    Row* r = VCalcGridRow(Elm().rows, row);
                    if (!r) return 0;
                    f.Str(*r).Empty();
                    r->flags &= static_cast<BYTE>(~f.marks);
                    return 1;
                });
        } else if (f.input) {
            g.flags = VCalcGridFieldFlags(f);
            g.Takes([this, f](int row, const CString& text) {
                 Row& r = VCalcGridAt(Elm().rows, row);
                 f.Dbl(r) = VCmdCalcReadNum(Dlg()->GetDocMgr(), text, VCalcFieldNum(f.kind));
                 if (text.IsEmpty())
                     r.flags &= static_cast<BYTE>(~f.marks);
                 else
                     r.flags |= f.marks;
                 r.flags &= static_cast<BYTE>(~f.stales);
                 viewport()->update();
                 return 1;
             }).Clears([this, f](int row) {
                Row* r = VCalcGridRow(Elm().rows, row);
                if (!r) return 0;
                f.Dbl(*r) = f.blank;
                r->flags &= static_cast<BYTE>(~(f.marks | f.stales));
                return 1;
            });
            // The first row's opening value takes nothing.
            if (opening) g.EditableIf([](int row) { return row != 0; });
        }
        return g;
    }

    // A name, or a numbered range naming this row and those below it.
    void SetName(int row, const CString& text)
    {
        std::vector<Row>& rows = Elm().rows;
        const BYTE bit = Row::NAME;
        const auto put = [&](int at, const CString& n) {
            Row& r = VCalcGridAt(rows, at);
            r.name = n;
            if (n.IsEmpty())
                r.flags &= static_cast<BYTE>(~bit);
            else
                r.flags |= bit;
        };
        if (VCalcGridPutRange(*this, text, row, put) == 0) put(row, text);
        // The grid's own rows follow for the rows the range made, which keep the range's names.
        SyncRows();
    }
};
