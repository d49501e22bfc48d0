// The triangle solution's reports: an unsolved row shows its known parts in their own columns,
// a subtotal "計" and its sum; the printed sheet leaves out a single subtotal that ends the list,
// since the total line says the same.

#include "MiscTri.h"
#include "VCalcField.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

#include <vector>

namespace {

// The part (0 to 5: the sides, then the angles) field f of r is over; -1 for none (the area).
int PartOf(const TriRec& r, const VCalcField<TriRec>& f)
{
    for (int k = 0; k < 6; ++k)
        if (r.Part(k) == &f.Dbl(r)) return k;
    return -1;
}

// The table: on the page only the mode, then the 区分, the sides, the angles and the area, the
// sides at one sheet width and the angles at another. A triangle shows its known parts and, once
// solved, all; a solved subtotal its sum under a label in the angle C column (計, on the sheet
// 小 計), an unsolved one nothing. Every other cell is grey.
VCalcTable<TriRec> TriTable()
{
    VCalcTable<TriRec> t;
    t.fields = VTriFields();
    t.numbered = true;
    // A row not in use (inserted, its mode alone) writes nothing.
    t.lists = [](const TriRec& r) { return r.IsUsed(); };
    VCalcTableCol<TriRec> mode = VCalcHeadCol<TriRec>("モード").Html(2).Align("left").HtmlOnly();
    mode.text = [](const TriRec& r, int) { return CString(r.mode <= TRI_ASA ? kTriModeTexts[r.mode] : ""); };
    t.cols.push_back(mode);
    const double widths[] = {40, 30, 30, 30, 30, 30, 30, 30};
    for (const VCalcField<TriRec>* f : VMiscReportColumns(VTriFields())) {
        const int group = f->kind == VCalcFieldKind::Dist ? 0 : f->kind == VCalcFieldKind::Angle ? 1 : -1;
        t.cols.push_back(VCalcCol(*f).Width(widths[t.cols.size() - 1], group));
    }
    const std::vector<const VCalcField<TriRec>*> of = t.ColFields();
    const int modeCol = t.FindHead("モード");
    const int kubun = t.Find(&TriRec::name);
    const int area = t.Find(&TriRec::area);
    const int label = t.Find(&TriRec::angC);
    t.labelStyle = t.headStyle = VCALCSHEET_TITLE;
    t.cell = [of, modeCol, kubun, area, label](const TriRec& r, int c, bool sheet) -> VCalcTableCell {
        if (!r.IsTriangle()) {
            if (!r.IsDone() || (c != label && c != area)) return VCalcShow::Absent;
            return c == area ? VCalcTableCell() : VCalcTableCell::Label(sheet ? "小 計" : "計");
        }
        const VCalcField<TriRec>* f = of[static_cast<size_t>(c)];
        const int k = f && f->dbl ? PartOf(r, *f) : -1;
        const bool shown = c == modeCol || c == kubun || r.IsDone() || (k >= 0 && VTriGiven(r.mode, k));
        return shown ? VCalcShow::Text : VCalcShow::Absent;
    };
    return t;
}

} // namespace

int TriData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    report->AddItems().Item("面積", MText(total), 0, "right").Width("200");
    return VCalcTableReport(*this, TriTable(), rows, &report->AddTable());
}

// The sheet lists the rows in use that print something, but not a single subtotal that ends the
// list, which still widens the area column as the total does.
int TriData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    NewSheet(sheet, 1);
    VCalcTable<TriRec> t = TriTable();
    t.lists = VCalcTableListedLessLone<TriRec>(
        rows, [](const TriRec& r) { return r.IsUsed() && (r.IsTriangle() || r.IsDone()); },
        [](const TriRec& r) { return !r.IsTriangle(); });
    if (!VCalcTableSheet(*this, t, rows, sheet, 0, angForm + 10, shapeOnly != 0)) return 0;
    if (shapeOnly) return 1;
    const int areaCol = t.Find(&TriRec::area);
    const int area = t.SheetCol(areaCol);
    for (const TriRec& r : rows)
        if (r.IsUsed() && r.IsDone() && !r.IsTriangle() && !t.Lists(r))
            sheet->Need(0, area, area, area, VCalcFieldText(*this, *t.Field(areaCol), r));
    // The total line: 合 計 under the angle C column and the total under the area, the columns
    // before them one cell.
    const int label = t.SheetCol(t.Find(&TriRec::angC));
    sheet->forms[0].footer.push_back(VCalcSheetTotalLine(label, VCALCSHEET_TITLE, "合 計", area, MText(total)));
    sheet->Need(0, area, area, area, MText(total));
    return 1;
}
