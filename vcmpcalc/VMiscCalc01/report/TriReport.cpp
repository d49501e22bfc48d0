// The triangle solution's reports: an unsolved row shows its known parts in their own columns,
// a subtotal "計" and its sum; the printed sheet leaves out a single subtotal that ends the list,
// since the total line says the same.

#include "MiscTri.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VDocMgr.h"

namespace {

const char* TriModeText(BYTE mode)
{
    switch (mode) {
    case TRI_SSS: return "３辺";
    case TRI_SAS: return "２辺夾角";
    case TRI_ASA: return "２角夾辺";
    default: return "";
    }
}

// Which of the seven values (sides A to C, angles A to C, area) an unsolved row of mode shows.
bool TriKnown(BYTE mode, int k)
{
    switch (mode) {
    case TRI_SSS: return k <= 2;
    case TRI_SAS: return k == 0 || k == 1 || k == 5;
    case TRI_ASA: return k == 0 || k == 4 || k == 5;
    default: return false;
    }
}

} // namespace

int TriData::CreateCalcReport(VCalcReport* report)
{
    NewReport(report);
    report->AddItems().Item("面積", MText(total), 0, "right").Width("200");
    report->AddTable();
    VCalcReportTable& t = report->tables[1];
    t.Col("№", 1, "right", true).Col("モード", 2, "left", true).Col("区分", 0, "left");
    t.Col("辺A", 4, "right").Col("辺B", 4, "right").Col("辺C", 4, "right");
    t.Col("角A", 5, "right").Col("角B", 5, "right").Col("角C", 5, "right").Col("面積", 6, "right");
    for (size_t i = 0; i < rows.size(); ++i) {
        const TriRec& r = rows[i];
        if (!r.IsUsed()) continue;
        CString num;
        num.Format("%d", static_cast<int>(i) + 1);
        t.Row().Text(num);
        if (!r.IsTriangle()) {
            if (r.IsDone())
                t.Absent(7).Text("計").Text(MText(r.area));
            else
                t.Absent(9);
            continue;
        }
        t.Text(TriModeText(r.mode)).Text(r.name);
        const double* v[] = {&r.sideA, &r.sideB, &r.sideC, &r.angA, &r.angB, &r.angC};
        for (int k = 0; k < 6; ++k) {
            if (!r.IsDone() && !TriKnown(r.mode, k))
                t.Absent();
            else
                t.Text(k < 3 ? DText(*v[k]) : AText(*v[k]));
        }
        if (r.IsDone())
            t.Text(MText(r.area));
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
    const char* const titles[] = {"区分", "辺A", "辺B", "辺C", "角A", "角B", "角C", "面積"};
    f.Head(titles, 0, VCALCSHEET_TITLE);
    int subtotals = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TriRec& r = rows[i];
        if (!r.IsUsed() || (!r.IsTriangle() && !r.IsDone())) continue;
        f.main.push_back(static_cast<int>(i));
        subtotals += r.IsTriangle() ? 0 : 1;
    }
    if (subtotals == 1 && !f.main.empty() && !rows[static_cast<size_t>(f.main.back())].IsTriangle()) f.main.pop_back();
    // Every text the rows print, by column, for the widening as well.
    auto cells = [this, angForm](const TriRec& r) {
        std::vector<VCalcSheetCell> out;
        if (!r.IsTriangle()) {
            out = {{6, VCALCSHEET_TITLE, "小 計"}, {7, VCALCSHEET_NUMBER, MText(r.area)}};
            return out;
        }
        out.push_back({0, VCALCSHEET_NAME, r.name});
        const double* v[] = {&r.sideA, &r.sideB, &r.sideC, &r.angA, &r.angB, &r.angC};
        for (int k = 0; k < 6; ++k)
            if (r.IsDone() || TriKnown(r.mode, k))
                out.push_back({k + 1, VCALCSHEET_NUMBER, k < 3 ? DText(*v[k]) : AText(*v[k], angForm + 10)});
        if (r.IsDone()) out.push_back({7, VCALCSHEET_NUMBER, MText(r.area)});
        return out;
    };
    for (size_t k = 0; k < f.main.size(); ++k) {
        f.records.emplace_back();
        for (const VCalcSheetCell& c : cells(rows[static_cast<size_t>(f.main[k])]))
            sheet->Add(0, static_cast<int>(k), c.col, c.style, c.text);
    }
    sheet->widen = [this, cells](const double& h, std::vector<std::vector<double>>* w) {
        std::vector<double>& c = (*w)[0];
        for (const TriRec& r : rows) {
            if (!r.IsUsed() || (!r.IsTriangle() && !r.IsDone())) continue;
            for (const VCalcSheetCell& cell : cells(r)) {
                if (cell.style == VCALCSHEET_TITLE) continue;
                if (cell.col == 0)
                    VCalcSheetWidenGroup(&c, {0}, 0, cell.text, h);
                else if (cell.col <= 3)
                    VCalcSheetWidenGroup(&c, {1, 2, 3}, 1, cell.text, h);
                else if (cell.col <= 6)
                    VCalcSheetWidenGroup(&c, {4, 5, 6}, 4, cell.text, h);
                else
                    VCalcSheetWidenGroup(&c, {7}, 7, cell.text, h);
            }
        }
        VCalcSheetWidenGroup(&c, {7}, 7, MText(total), h);
    };
    return 1;
}

int TriData::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                              int, int)
{
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    if (!jkn || form != 0) return 0;
    VCalcSheet footer;
    footer.forms.assign(1, VCalcSheetForm());
    footer.forms[0].main = {-1};
    footer.forms[0].records.push_back({{6, VCALCSHEET_TITLE, "合 計"}, {7, VCALCSHEET_NUMBER, MText(total)}});
    return VCalcSheetMain(footer, this, page, x, y, jkn, 0, 0, 0);
}
