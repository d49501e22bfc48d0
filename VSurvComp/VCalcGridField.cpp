#include "VCalcGridField.h"

#include "VCmdCalcHelper.h"
#include "VCmdCalcPanelDlg.h"

#include <utility>

BYTE VCalcGridFieldFlags(const VCalcFieldDesc& f)
{
    if (!f.input) return 0;
    if (f.station) return CCBLIST_COL_STATION;
    if (f.kind == VCalcFieldKind::Int) return CCBLIST_COL_NUMBER | CCBLIST_COL_INTEGER;
    return VCalcFieldIsNumber(f.kind) ? VCalcGridNumFlags(VCalcFieldNum(f.kind)) : BYTE(0);
}

VCalcGridCol VCalcGridFieldCol(const VCalcFieldDesc& f, VCalcGridFieldCells cells, VCmdCalcPanelDlg* dlg)
{
    if (f.kind == VCalcFieldKind::Label) return VCalcGridRowNo(f.width);
    VCalcGridCol c{f.title, f.width, VCalcGridFieldFlags(f)};
    c.align = VCalcFieldIsText(f.kind) ? VCALCGRID_LEFT : VCALCGRID_RIGHT;
    const auto shown = [f, has = cells.has, flags = cells.flags](int row) {
        if (!has(row, false)) return false;
        const BYTE* b = flags(row);
        return f.ShownWith(b ? *b : BYTE(0));
    };
    c.Shows([shown, text = cells.text](int row) { return shown(row) ? text(row) : CString(); });
    if (!f.input) {
        c.Back(2);
        if (cells.stale) c.RedIf([shown, stale = cells.stale](int row) { return shown(row) && stale(); });
        return c;
    }
    if (VCalcFieldIsText(f.kind)) return c;
    c.Takes([f, cells, dlg](int row, const CString& typed) {
        if (!cells.has(row, true)) return 1;
        if (f.kind == VCalcFieldKind::Int && cells.num)
            *cells.num(row) = VCmdCalcReadInt(typed);
        else if (cells.dbl)
            *cells.dbl(row) = typed.IsEmpty() ? f.blank : dlg->ReadNum(typed, VCalcFieldNum(f.kind));
        if (BYTE* b = cells.flags(row)) *b = static_cast<BYTE>((*b & ~f.stales) | f.marks);
        return 1;
    });
    c.Clears([f, cells](int row) {
        if (!cells.has(row, false)) return 0;
        if (f.kind == VCalcFieldKind::Int && cells.num)
            *cells.num(row) = 0;
        else if (cells.dbl)
            *cells.dbl(row) = f.blank;
        if (BYTE* b = cells.flags(row)) *b &= static_cast<BYTE>(~(f.own | f.stales));
        return 1;
    });
    return c;
}
