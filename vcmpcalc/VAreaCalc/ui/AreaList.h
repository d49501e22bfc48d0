#pragma once
// The one grid of the list-shaped area calculations: row i shows element row i through the
// calculation's column table. Typing a number keeps its entered bit and clears the row's results;
// typing a name keeps them; a numbered range typed as a name fills the rows below; a new row may
// take the next name after the row above it.

#include "AreaCells.h"
#include "AreaCols.h"
#include "VCalcGrid.h"
#include "VCalcGridNames.h"
#include "VCmdCalcPanelDlg.h"

#include <vector>

template <class E> class VAreaList : public VCalcGrid {
public:
    using Row = typename E::RowType;

    VAreaList(VCmdCalcPanelDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent) {}

    E& Elm() const { return static_cast<E&>(Dlg()->CalcElm()); }

    // The grid's columns under the calculation's name, as many rows as the element holds.
    void InitList()
    {
        int n = 0;
        const VAreaCol<Row>* cols = VAreaColumns<E>::Get(&n);
        std::vector<VCalcGridCol> table;
        for (int c = 0; c < n; ++c) table.push_back(Column(cols[c]));
        InitGrid(Elm().GetCalcName(), std::move(table), VCalcGridBind(Elm().rows));
    }

private:
    CString Text(const VAreaCol<Row>& c, const double& v)
    {
        return c.rule == AREACOL_AREA ? Elm().MText(v) : Elm().DText(v);
    }

    VCalcGridCol Column(const VAreaCol<Row>& c)
    {
        if (c.kind == AREACOL_NUMBER) return VCalcGridRowNo();
        VCalcGridCol g{c.title, 100};
        g.Shows([this, c](int row) {
            CString text;
            const Row* r = VCalcGridRow(Elm().rows, row);
            if (!r) return text;
            if (AreaIsSubtotal(*r) && (c.subtotalText || c.onSubtotal))
                return c.subtotalText ? CString(c.subtotalText) : Text(c, r->*c.field);
            const bool entered = (r->flags & c.bit) != 0;
            if (c.kind == AREACOL_NAME && entered) text = r->name;
            if (c.kind == AREACOL_INPUT && entered) text = Text(c, r->*c.field);
            if (c.kind == AREACOL_RESULT && AreaIsData(*r) && AreaIsDone(*r) && (!c.bit || entered))
                text = Text(c, r->*c.field);
            return text;
        });
        if (c.firstRowKind || c.colourKind) g.Back([c](int row) { return row == 0 ? c.firstRowKind : c.colourKind; });
        if (c.kind == AREACOL_NAME) {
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
                .Clears([this, c](int row) {
                    Row* r = VCalcGridRow(Elm().rows, row);
                    if (!r) return 0;
                    r->name.Empty();
                    r->flags &= static_cast<BYTE>(~c.bit);
                    return 1;
                });
        } else if (c.kind == AREACOL_INPUT) {
            g.flags = CCBLIST_COL_NUMBER;
            g.Takes([this, c](int row, const CString& text) {
                 Row& r = VCalcGridAt(Elm().rows, row);
                 r.*c.field = VCmdCalcReadNum(Dlg()->GetDocMgr(), text,
                                           c.rule == AREACOL_AREA ? VCmdCalcNum::Area : VCmdCalcNum::Dist);
                 if (text.IsEmpty())
                     r.flags &= static_cast<BYTE>(~c.bit);
                 else
                     r.flags |= c.bit;
                 r.flags &= static_cast<BYTE>(~AREA_ROW_DONE);
                 viewport()->update();
                 return 1;
             }).Clears([this, c](int row) {
                Row* r = VCalcGridRow(Elm().rows, row);
                if (!r) return 0;
                r->*c.field = 0.0;
                r->flags &= static_cast<BYTE>(~(c.bit | AREA_ROW_DONE));
                return 1;
            });
            // The first row's cell opens its group and takes nothing.
            if (c.fixedOnFirstRow) g.EditableIf([](int row) { return row != 0; });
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
