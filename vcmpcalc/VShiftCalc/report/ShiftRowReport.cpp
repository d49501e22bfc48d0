// The rows of a point calculation in its reports, from the columns its grid shows: the row number
// (HTML only), the row's input and, once computed, the named points and results. A row in use but
// not computed shows its input and grey cells for the rest; rows not in use are left out but keep
// their numbers.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

int VShiftData::InputCols() const
{
    // The first new point's name: the first name unless slot 0 is a given point.
    const int first = NameCol(HasGivenSlot() ? 1 : 0);
    return first < 0 ? RowColNum() - 1 : first - 1;
}

namespace {

// The rows' one table: every column of the grid after the row number, the names keeping one width
// on the sheet and the coordinates another. A row not computed shows its first given cells.
template <class R> VCalcTable<R> ShiftRows(int given)
{
    VCalcTable<R> t;
    t.fields = R::Table();
    t.numbered = true;
    for (int c = 1; c < t.fields.Columns(); ++c) {
        const VCalcField<R>& f = t.fields[t.fields.Column(c)];
        const VCalcFieldKind k = f.kind;
        t.cols.push_back(VCalcCol(f).Width(30, k == VCalcFieldKind::Name ? 0 : k == VCalcFieldKind::Coord ? 1 : -1));
    }
    t.lists = [](const R& r) { return (r.Flags & VSHIFT_ROW_USED) != 0; };
    t.cell = [given](const R& r, int c, bool sheet) -> VCalcTableCell {
        if ((r.Flags & VSHIFT_ROW_DONE) || c < given) return VCalcShow::Text;
        return sheet ? VCalcShow::Blank : VCalcShow::Absent;
    };
    return t;
}

} // namespace

template <class B, class R> int VShiftRowsOf<B, R>::RowTable(VCalcReport* report)
{
    return VCalcTableReport(*this, ShiftRows<R>(this->RowGivenCells()), Rows, &report->AddTable());
}

// The sheet shows every input cell of a row not computed.
template <class B, class R> int VShiftRowsOf<B, R>::RowSheet(VCalcSheet* sheet, int form, int angForm, int shapeOnly)
{
    return VCalcTableSheet(*this, ShiftRows<R>(this->InputCols()), Rows, sheet, form, angForm + 10, shapeOnly != 0);
}

template class VShiftRowsOf<VShiftBaseData, VMoveRec>;
template class VShiftRowsOf<VShiftBaseData, PMoveRec>;
template class VShiftRowsOf<VShiftBaseData, VertRowRec>;
template class VShiftRowsOf<VShiftBaseData, DivPtPoint>;
template class VShiftRowsOf<VShiftData, AtoDRec>;

int VShiftBaseData::BaseAndRowReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    BaseTable(report);
    return RowTable(report);
}

int VShiftBaseData::BaseAndRowSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(2, VCalcSheetForm());
    return VCalcTableSheet(*this, BaseForm(), Base, sheet, 0, angForm + 10, shapeOnly != 0) &&
           RowSheet(sheet, 1, angForm, shapeOnly);
}

int AtoDData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    return RowTable(report);
}

int AtoDData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    return RowSheet(sheet, 0, angForm, shapeOnly);
}
