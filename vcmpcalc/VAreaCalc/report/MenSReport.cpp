// The CSV and HTML tables and the printed list "三斜求積表" of the base-by-height areas: one row
// per triangle with its base, height and doubled area, then the doubled area, the area and (in
// print) the cadastral area of the whole. Values of fewer decimals are moved left so that their
// decimal points line up.

#include "MenSData.h"

#include "VCalcReport.h"
#include "VCalcTable.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

CString Index(int n, bool brackets)
{
    CString s;
    s.Format(brackets ? "(%d)" : "%d", n);
    return s;
}

// The reports' columns after the triangle's mark: the base, the height and the doubled area.
std::vector<const VCalcField<MenSRow>*> MenSReportFields()
{
    const VCalcFields<MenSRow> t = VMenSFields();
    std::vector<const VCalcField<MenSRow>*> out;
    for (const VCalcField<MenSRow>& f : t)
        if (f.kind == VCalcFieldKind::Dist || f.kind == VCalcFieldKind::Area) out.push_back(&f);
    return out;
}

// The doubled area is shown by the doubled area's rounding, which no field kind has.
const VCalcComputedCol& Doubled()
{
    static const VCalcComputedCol c{VMenSFields()[VMenSFields().Nth(VCalcFieldKind::Area, 0)].title,
                                    &VDocMgr::BMRndText, 0};
    return c;
}

// The reports' table of the data rows: the triangle's mark (its number in the CSV, in brackets on
// the page), its base and height, and the doubled area from the base and height as shown. A row
// edited since the calculation is on the page only, without the values it no longer has.
VCalcTable<MenSRow> MenSTable(MenSData& e)
{
    VCalcTable<MenSRow> t;
    t.fields = VMenSFields();
    t.cols = {VCalcHeadCol<MenSRow>("符号").Html(0).Align("right").CsvOnly().Position("%d"),
              VCalcHeadCol<MenSRow>("符号").Html(1).Align("center").HtmlOnly().Position("(%d)")};
    for (const VCalcField<MenSRow>* f : MenSReportFields())
        t.cols.push_back(
            f->kind != VCalcFieldKind::Area
                ? VCalcCol(*f).Width(30, 0)
                : VCalcCol<MenSRow>(Doubled(), [&e](const MenSRow& r) { return e.DRound(r.base) * e.DRound(r.height); })
                      .Html(0)
                      .Width(40)
                      .SheetText([&e](const MenSRow& r, int) { return Doubled().Text(e, r.doubledArea); }));
    t.lists = [](const MenSRow& r) { return r.IsData(); };
    t.htmlOnlyRows = [](const MenSRow& r) { return !r.IsCalc(); };
    constexpr int csvMark = 0, htmlMark = 1;
    t.shows = [](const MenSRow& r, int c) {
        return r.IsCalc() || c == csvMark || c == htmlMark ? VCalcShow::Text : VCalcShow::Blank;
    };
    return t;
}

// The printed list's table: the reports' columns after the triangle's mark, which the list counts
// over the data rows alone; every data row prints all it holds.
VCalcTable<MenSRow> MenSSheetTable(MenSData& e)
{
    VCalcTable<MenSRow> t = MenSTable(e);
    auto marks = std::make_shared<std::vector<int>>();
    int k = 0;
    for (int i = 0; i < e.GetRecNum(); ++i) marks->push_back(e.Rec(i)->IsData() ? ++k : 0);
    VCalcTableCol<MenSRow> mark = VCalcHeadCol<MenSRow>("符号").SheetOnly().Width(20);
    mark.text = [&e, marks](const MenSRow& r, int) {
        for (int i = 0; i < e.GetRecNum(); ++i)
            if (e.Rec(i) == &r) return Index((*marks)[static_cast<size_t>(i)], true);
        return CString();
    };
    t.cols.insert(t.cols.begin(), mark);
    t.labelStyle = VCALCSHEET_ROW;
    t.shows = nullptr;
    // The mark's column is measured by the row's place in the whole list instead.
    t.cell = [at = t.FindHead("符号")](const MenSRow&, int c, bool) {
        VCalcTableCell cell;
        if (c == at) cell.measure = 0;
        return cell;
    };
    return t;
}

} // namespace

int MenSData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(GetCalcName());
    report->subtitle = name;
    report->spaceBeforeTables = true;
    VCalcReportTable& t = report->AddTable();
    if (!VCalcTableReport(*this, MenSTable(*this), rows, &t)) return 0;
    // The totals the dialog and the printed list show: the rounded doubled areas summed.
    t.Row().Text("").Text("").Text("").Text("倍面積").Text(Doubled().Text(*this, std::fabs(doubledSum)));
    t.Row().Text("").Text("").Text("").Text("面積").Text(MText(std::fabs(doubledSum * 0.5)));
    return 1;
}

// The printed list "三斜求積表": the name over the columns after 地番, the triangles by their marks,
// the doubled area, the area and the land area of the whole under them.
int MenSData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    if (!sheet) return 0;
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    const VCalcTable<MenSRow> t = MenSSheetTable(*this);
    if (!VCalcTableSheet(*this, t, rows, sheet, 0, 0, shapeOnly != 0)) return 0;
    VDocMgr* m = GetDocMgr();
    if (shapeOnly || !m) return 1;
    VCalcSheetForm& f = sheet->forms[0];
    for (VCalcSheetCell& c : f.header) c.row = 1;
    const int mark = t.SheetCol(t.FindHead("符号")), doubled = t.SheetCol(t.Find(Doubled()));
    VCalcSheetCell title{mark + 1, VCALCSHEET_NAME, name};
    title.last = doubled;
    f.header.insert(f.header.begin(), {{mark, VCALCSHEET_HEAD, "地番"}, title});
    const VSurvDataAreaPads pads = VSurvDataAreaPadsOf(m);
    // The marks are centred, the doubled areas' decimal points kept under the total's.
    for (auto& record : f.records)
        for (VCalcSheetCell& c : record) {
            if (c.col == mark) c.style = VCALCSHEET_ROW;
            if (c.col == doubled) c.pad = pads.doubled;
        }
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsData()) sheet->Need(0, mark, mark, mark, Index(i + 1, true));
    sheet->Need(0, doubled, doubled, doubled, Doubled().Text(*this, doubledSum));
    const double s = std::fabs(doubledSum);
    VSurvDataAreaTotals(&f, doubled - 1, doubled, Doubled().Text(*this, s), m->MRndText(s * 0.5, 0),
                        m->TRndText(s * 0.5, 0), pads);
    return 1;
}
