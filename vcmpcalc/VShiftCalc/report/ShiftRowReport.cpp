// The rows of a point calculation in its reports, from the columns its grid shows: the row number
// (HTML only), the row's input and, once computed, the named points and results. A row in use but
// not computed shows its input and grey cells for the rest; rows not in use are left out but keep
// their numbers.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

int VShiftData::InputCols() const
{
    // The first new point's name: the first name unless slot 0 is a given point.
    const int first = NameCol(HasGivenSlot() ? 1 : 0);
    return first < 0 ? RowColNum() - 1 : first - 1;
}

namespace {

bool IsName(const VCalcFieldDesc& c) { return c.kind == VCalcFieldKind::Name; }
bool IsCoord(const VCalcFieldDesc& c) { return c.kind == VCalcFieldKind::Coord; }

} // namespace

void VShiftData::RowTable(VCalcReport* report)
{
    const int cols = RowColNum();
    VCalcReportTable& t = report->AddTable();
    t.NumberCol();
    for (int c = 1; c < cols; ++c) VCalcFieldReportCol(t, RowCol(c));
    const int given = RowGivenCells();
    for (int r = 0; r < RowNum(); ++r) {
        if (!RowUsed(r)) continue;
        t.NumberedRow(r);
        const bool done = RowDone(r);
        for (int c = 1; c < cols; ++c) {
            if (done || c <= given)
                t.Text(RowText(r, c, 0));
            else
                t.Absent();
        }
    }
}

void VShiftData::RowSheet(VCalcSheet* sheet, int form, int angForm)
{
    const int cols = RowColNum();
    VCalcSheetForm& f = sheet->forms[static_cast<size_t>(form)];
    std::vector<const char*> titles;
    for (int c = 1; c < cols; ++c) titles.push_back(RowCol(c).title);
    f.Head(titles.begin(), titles.end());
    const int given = InputCols();
    for (int r = 0; r < RowNum(); ++r) {
        if (!RowUsed(r)) continue;
        const int k = f.AddRecord(r);
        const bool done = RowDone(r);
        for (int c = 1; c < cols; ++c)
            if (done || c <= given)
                sheet->Add(form, k, c - 1, IsName(RowCol(c)) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER,
                           RowText(r, c, angForm + 10));
    }
}

// The name columns share one width and the coordinate columns another; every other column fits
// its own texts.
void VShiftData::WidenRows(std::vector<double>* w, const double& h, int angForm)
{
    const int cols = RowColNum();
    std::vector<int> names, coords;
    for (int c = 1; c < cols; ++c) {
        if (IsName(RowCol(c))) names.push_back(c - 1);
        if (IsCoord(RowCol(c))) coords.push_back(c - 1);
    }
    auto widen = [&](const std::vector<int>& group, int test, const CString& text) {
        const double need = VCalcSheetTextWidth(text, h);
        if (!(need > (*w)[static_cast<size_t>(test)])) return;
        for (int g : group) (*w)[static_cast<size_t>(g)] = need;
    };
    const int given = InputCols();
    for (int r = 0; r < RowNum(); ++r) {
        if (!RowUsed(r)) continue;
        const bool done = RowDone(r);
        for (int c = 1; c < cols; ++c) {
            if (!done && c > given) continue;
            const int col = c - 1;
            const CString text = RowText(r, c, angForm + 10);
            if (IsName(RowCol(c)))
                widen(names, names.front(), text);
            else if (IsCoord(RowCol(c)))
                widen(coords, coords.front(), text);
            else
                widen({col}, col, text);
        }
    }
}

int VShiftBaseData::BaseAndRowReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    BaseTable(report);
    RowTable(report);
    return 1;
}

int VShiftBaseData::BaseAndRowSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(2, VCalcSheetForm());
    sheet->forms[0].baseWidths.assign(7, 30.0);
    sheet->forms[1].baseWidths.assign(static_cast<size_t>(RowColNum() - 1), 30.0);
    if (shapeOnly) return 1;
    const CString col6 = BaseSheet(sheet, angForm);
    RowSheet(sheet, 1, angForm);
    sheet->widen = [this, col6, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        WidenBase(&(*widths)[0], h, col6);
        WidenRows(&(*widths)[1], h, angForm);
    };
    return 1;
}

int AtoDData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    RowTable(report);
    return 1;
}

int AtoDData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    sheet->forms[0].baseWidths.assign(static_cast<size_t>(RowColNum() - 1), 30.0);
    if (shapeOnly) return 1;
    RowSheet(sheet, 0, angForm);
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        WidenRows(&(*widths)[0], h, angForm);
    };
    return 1;
}
