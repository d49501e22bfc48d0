// The triangle solution's reports: an unsolved row shows its known parts in their own columns,
// a subtotal "計" and its sum; the printed sheet leaves out a single subtotal that ends the list,
// since the total line says the same.

#include "MiscTri.h"
#include "VCalcField.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

#include <optional>
#include <vector>

namespace {

// The part (0 to 5: the sides, then the angles) field f of r is over; -1 for none (the area).
int PartOf(const TriRec& r, const VCalcField<TriRec>& f)
{
    for (int k = 0; k < 6; ++k)
        if (r.Part(k) == &f.Dbl(r)) return k;
    return -1;
}

// What a row prints, by column (区分, the sides, the angles, the area), each its field's text; a
// solved subtotal its label under angle C and its sum, an unsolved one nothing. angleMode: the
// angle form of the report or of the printed sheet.
std::vector<VCalcSheetCell> TriCells(TriData& e, const TriRec& r, int angleMode, const char* subtotal)
{
    const std::vector<const VCalcField<TriRec>*> cols = VMiscReportColumns(VTriFields());
    const int area = static_cast<int>(cols.size()) - 1;
    if (!r.IsTriangle()) {
        if (!r.IsDone()) return {};
        return {{area - 1, VCALCSHEET_TITLE, subtotal}, {area, VCALCSHEET_NUMBER, VCalcFieldText(e, *cols.back(), r)}};
    }
    std::vector<VCalcSheetCell> out;
    for (int c = 0; c <= area; ++c) {
        const VCalcField<TriRec>& f = *cols[static_cast<size_t>(c)];
        if (VCalcFieldIsText(f.kind)) {
            out.push_back({c, VCALCSHEET_NAME, VCalcFieldText(e, f, r)});
            continue;
        }
        const int part = PartOf(r, f);
        if (r.IsDone() || (part >= 0 && VTriGiven(r.mode, part)))
            out.push_back({c, VCALCSHEET_NUMBER, VCalcFieldText(e, f, r, angleMode)});
    }
    return out;
}

} // namespace

int TriData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    report->AddItems().Item("面積", MText(total), 0, "right").Width("200");
    VCalcReportTable& t = report->AddTable();
    t.NumberCol().Col("モード", 2, "left", true);
    for (const VCalcField<TriRec>* f : VMiscReportColumns(VTriFields())) VCalcFieldReportCol(t, *f);
    for (size_t i = 0; i < rows.size(); ++i) {
        const TriRec& r = rows[i];
        if (!r.IsUsed()) continue;
        t.NumberedRow(i);
        // The mode, then the cells as the printed sheet has them; a cell of none is grey.
        std::vector<std::optional<CString>> texts(9);
        if (r.IsTriangle()) texts[0] = r.mode <= TRI_ASA ? kTriModeTexts[r.mode] : "";
        for (const VCalcSheetCell& c : TriCells(*this, r, 0, "計")) texts[static_cast<size_t>(c.col) + 1] = c.text;
        for (const std::optional<CString>& text : texts)
            if (text)
                t.Text(*text);
            else
                t.Absent();
    }
    return 1;
}

int TriData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    NewSheet(sheet, 1);
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = {40, 30, 30, 30, 30, 30, 30, 30};
    if (shapeOnly) return 1;
    std::vector<const char*> titles;
    for (const VCalcField<TriRec>* c : VMiscReportColumns(VTriFields())) titles.push_back(c->title);
    f.Head(titles.begin(), titles.end(), 0, VCALCSHEET_TITLE);
    int subtotals = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TriRec& r = rows[i];
        if (!r.IsUsed() || (!r.IsTriangle() && !r.IsDone())) continue;
        f.main.push_back(static_cast<int>(i));
        subtotals += r.IsTriangle() ? 0 : 1;
    }
    if (subtotals == 1 && !f.main.empty() && !rows[static_cast<size_t>(f.main.back())].IsTriangle()) f.main.pop_back();
    const auto cells = [this, angForm](const TriRec& r) { return TriCells(*this, r, angForm + 10, "小 計"); };
    for (size_t k = 0; k < f.main.size(); ++k) {
        f.records.emplace_back();
        for (const VCalcSheetCell& c : cells(rows[static_cast<size_t>(f.main[k])]))
            sheet->Add(0, static_cast<int>(k), c.col, c.style, c.text);
    }
    // Every row the sheet could print widens its columns, the sides together and the angles.
    static const int kFirst[] = {0, 1, 1, 1, 4, 4, 4, 7}, kLast[] = {0, 3, 3, 3, 6, 6, 6, 7};
    for (const TriRec& r : rows)
        if (r.IsUsed())
            for (const VCalcSheetCell& c : cells(r))
                if (c.style != VCALCSHEET_TITLE) sheet->Need(0, kFirst[c.col], kLast[c.col], kFirst[c.col], c.text);
    sheet->Need(0, 7, 7, 7, MText(total));
    return 1;
}

int TriData::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                              int, int)
{
    if (form != 0) return 0;
    return VCalcSheetFooter(this, page, x, y, jkn, 0,
                            {{6, VCALCSHEET_TITLE, "合 計"}, {7, VCALCSHEET_NUMBER, MText(total)}});
}
