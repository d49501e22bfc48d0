#pragma once
// The grid column of a calculation field (VCalcField.h): its title, width and alignment, the cell's
// text by the document's rounding of the field's kind while the row shows it, typing by the
// typed-number rule into the field's member with the row flags the field marks and stales, Delete
// back to the field's blank value. A result is shown on the result background, red while the
// element's results are stale. A name column shows its name; typing a name is the family's own
// (it searches the point table), added to the column with Takes.

#include "VCalcField.h"
#include "VCalcGrid.h"
#include "VCmdCalcPanelDlg.h"

#include <cstdint>
#include <functional>

// Where a grid finds the rows of a table.
template <class R> struct VCalcGridFieldRows {
    // The row at a grid row; null where there is none (the cell shows empty, clears nothing).
    std::function<R*(int row)> find;
    // The row typing goes into, made where there was none; null: the one find gives.
    std::function<R*(int row)> make;
    // The element's results no longer match its input: results still shown are red.
    std::function<bool()> stale;
};

// A field's cells seen without the row type: what the column reads and writes of a grid row.
struct VCalcGridFieldCells {
    // Whether the grid row has its row, made first when make is set (false: nothing is kept).
    std::function<bool(int row, bool make)> has;
    // The row's flags, its text of the field and the field's member (the row is there).
    std::function<BYTE*(int row)> flags;
    std::function<CString(int row)> text;
    std::function<double*(int row)> dbl;
    std::function<std::int32_t*(int row)> num;
    std::function<bool()> stale;
};

// The column flags of a field typed in a grid: numbers only, coordinates with upper-digit
// completion, whole numbers and stations as such.
BYTE VCalcGridFieldFlags(const VCalcFieldDesc& f);

// The column of field f over its cells.
VCalcGridCol VCalcGridFieldCol(const VCalcFieldDesc& f, VCalcGridFieldCells cells, VCmdCalcPanelDlg* dlg);

// The column of field i of table t (a table of static storage: the column refers to it).
template <class R>
VCalcGridCol VCalcGridField(const VCalcFields<R>& t, int i, const VCalcGridFieldRows<R>& rows, VCmdCalcPanelDlg* dlg)
{
    const VCalcField<R>* f = &t[i];
    const auto find = rows.find;
    const auto make = rows.make ? rows.make : rows.find;
    VCalcGridFieldCells cells;
    cells.has = [find, make](int row, bool made) { return (made ? make(row) : find(row)) != nullptr; };
    cells.flags = [t, find](int row) { return t.RowFlags(*find(row)); };
    cells.text = [f, find, dlg](int row) { return VCalcFieldText(dlg->CalcElm(), *f, *find(row)); };
    if (f->dbl || f->dblAt) cells.dbl = [f, find](int row) { return &f->Dbl(*find(row)); };
    if (f->num || f->numAt) cells.num = [f, find](int row) { return &f->Num(*find(row)); };
    cells.stale = rows.stale;
    return VCalcGridFieldCol(*f, std::move(cells), dlg);
}
