#pragma once
// The grid column of a calculation field (VCalcField.h): its title, width and alignment, the cell's
// text by the document's rounding of the field's kind while the row shows it, typing by the
// typed-number rule into the field's member with the row flags the field marks and stales, Delete
// back to the field's blank value. A result is shown on the result background, red while the
// element's results are stale. A name column shows its name; typing a name is the family's own
// (it searches the point table), added to the column with Takes.

#include "VCalcField.h"
#include "VCalcGrid.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPanelDlg.h"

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

// The column flags of a field typed in a grid: numbers only, coordinates with upper-digit
// completion, whole numbers as such.
template <class R> BYTE VCalcGridFieldFlags(const VCalcField<R>& f)
{
    if (!f.input) return 0;
    if (f.kind == VCalcFieldKind::Int) return CCBLIST_COL_NUMBER | CCBLIST_COL_INTEGER;
    return VCalcFieldIsNumber(f.kind) ? VCalcGridNumFlags(VCalcFieldNum(f.kind)) : BYTE(0);
}

// The column of field i of table t (a table of static storage: the column refers to it).
template <class R>
VCalcGridCol VCalcGridField(const VCalcFields<R>& t, int i, const VCalcGridFieldRows<R>& rows, VCmdCalcPanelDlg* dlg)
{
    const VCalcField<R>* f = &t[i];
    if (f->kind == VCalcFieldKind::Label) return VCalcGridRowNo(f->width);
    VCalcGridCol c{f->title, f->width, VCalcGridFieldFlags(*f)};
    c.align = f->kind == VCalcFieldKind::Name ? VCALCGRID_LEFT : VCALCGRID_RIGHT;
    const auto find = rows.find;
    c.Shows([t, f, find, dlg](int row) {
        const R* r = find(row);
        return r && t.Shows(*f, *r) ? VCalcFieldText(dlg->CalcElm(), *f, *r) : CString();
    });
    if (!f->input) {
        c.Back(2);
        if (rows.stale)
            c.RedIf([t, f, find, stale = rows.stale](int row) {
                const R* r = find(row);
                return r && t.Shows(*f, *r) && stale();
            });
        return c;
    }
    if (f->kind == VCalcFieldKind::Name) return c;
    const auto make = rows.make ? rows.make : rows.find;
    c.Takes([t, f, make, dlg](int row, const CString& typed) {
        R* r = make(row);
        if (!r) return 1;
        if (f->kind == VCalcFieldKind::Int)
            f->Num(*r) = VCmdCalcReadInt(typed);
        else
            f->Dbl(*r) = typed.IsEmpty() ? f->blank : dlg->ReadNum(typed, VCalcFieldNum(f->kind));
        if (BYTE* flags = t.RowFlags(*r)) *flags = static_cast<BYTE>((*flags & ~f->stales) | f->marks);
        return 1;
    });
    c.Clears([t, f, find](int row) {
        R* r = find(row);
        if (!r) return 0;
        if (f->kind == VCalcFieldKind::Int)
            f->Num(*r) = 0;
        else
            f->Dbl(*r) = f->blank;
        if (BYTE* flags = t.RowFlags(*r)) *flags &= static_cast<BYTE>(~(f->own | f->stales));
        return 1;
    });
    return c;
}
