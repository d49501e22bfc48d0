// The rows of a point calculation in its reports, from the columns its grid shows: the row number
// (HTML only), the row's input and, once computed, the named points and results. A row in use but
// not computed shows its input and grey cells for the rest; rows not in use are left out but keep
// their numbers.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

int VShiftData::InputCols() const
{
    const std::vector<VShiftCol> cols = RowCols();
    int n = 0;
    for (size_t c = 1; c < cols.size() && cols[c].kind != VSHIFTCELL_NEWNAME; ++c) ++n;
    return n;
}

CString VShiftData::CellText(int r, const VShiftCol& c, int angleMode)
{
    switch (c.kind) {
    case VSHIFTCELL_STATION:
    case VSHIFTCELL_NEWNAME: return RowName(r, c.field);
    case VSHIFTCELL_COORD:
    case VSHIFTCELL_RCOORD: return ZText(RowValue(r, c.field));
    case VSHIFTCELL_DIST:
    case VSHIFTCELL_RDIST: return DText(RowValue(r, c.field));
    case VSHIFTCELL_ANGLE:
    case VSHIFTCELL_RANGLE: return AText(RowValue(r, c.field), angleMode);
    default: return CString();
    }
}

namespace {

bool IsName(const VShiftCol& c) { return c.kind == VSHIFTCELL_STATION || c.kind == VSHIFTCELL_NEWNAME; }
bool IsCoord(const VShiftCol& c) { return c.kind == VSHIFTCELL_COORD || c.kind == VSHIFTCELL_RCOORD; }

UINT WidthKind(const VShiftCol& c)
{
    if (IsCoord(c)) return 3;
    if (c.kind == VSHIFTCELL_DIST || c.kind == VSHIFTCELL_RDIST) return 4;
    if (c.kind == VSHIFTCELL_ANGLE || c.kind == VSHIFTCELL_RANGLE) return 5;
    return 0;
}

} // namespace

void VShiftData::RowTable(VCalcReport* report)
{
    const std::vector<VShiftCol> cols = RowCols();
    VCalcReportTable& t = report->AddTable();
    t.NumberCol();
    for (size_t c = 1; c < cols.size(); ++c)
        t.Col(cols[c].title, WidthKind(cols[c]), IsName(cols[c]) ? "left" : "right");
    const int given = RowGivenCells();
    for (int r = 0; r < RowNum(); ++r) {
        if (!RowUsed(r)) continue;
        t.NumberedRow(r);
        const bool done = RowDone(r);
        for (size_t c = 1; c < cols.size(); ++c) {
            if (done || static_cast<int>(c) <= given)
                t.Text(CellText(r, cols[c], 0));
            else
                t.Absent();
        }
    }
}

void VShiftData::RowSheet(VCalcSheet* sheet, int form, int angForm)
{
    const std::vector<VShiftCol> cols = RowCols();
    VCalcSheetForm& f = sheet->forms[static_cast<size_t>(form)];
    std::vector<const char*> titles;
    for (size_t c = 1; c < cols.size(); ++c) titles.push_back(cols[c].title);
    f.Head(titles.begin(), titles.end());
    const int given = InputCols();
    for (int r = 0; r < RowNum(); ++r) {
        if (!RowUsed(r)) continue;
        const int k = f.AddRecord(r);
        const bool done = RowDone(r);
        for (size_t c = 1; c < cols.size(); ++c)
            if (done || static_cast<int>(c) <= given)
                sheet->Add(form, k, static_cast<int>(c) - 1, IsName(cols[c]) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER,
                           CellText(r, cols[c], angForm + 10));
    }
}

// The name columns share one width and the coordinate columns another; every other column fits
// its own texts.
void VShiftData::WidenRows(std::vector<double>* w, const double& h, int angForm)
{
    const std::vector<VShiftCol> cols = RowCols();
    std::vector<int> names, coords;
    for (size_t c = 1; c < cols.size(); ++c) {
        if (IsName(cols[c])) names.push_back(static_cast<int>(c) - 1);
        if (IsCoord(cols[c])) coords.push_back(static_cast<int>(c) - 1);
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
        for (size_t c = 1; c < cols.size(); ++c) {
            if (!done && static_cast<int>(c) > given) continue;
            const int col = static_cast<int>(c) - 1;
            const CString text = CellText(r, cols[c], angForm + 10);
            if (IsName(cols[c]))
                widen(names, names.front(), text);
            else if (IsCoord(cols[c]))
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
    sheet->forms[1].baseWidths.assign(RowCols().size() - 1, 30.0);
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
    sheet->forms[0].baseWidths.assign(RowCols().size() - 1, 30.0);
    if (shapeOnly) return 1;
    RowSheet(sheet, 0, angForm);
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        WidenRows(&(*widths)[0], h, angForm);
    };
    return 1;
}
