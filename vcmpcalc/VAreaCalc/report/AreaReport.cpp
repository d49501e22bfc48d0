// What the list-shaped area calculations report and draw: the fixed sketches of their records,
// the report tables (CSV and HTML) and the printed sheets with their total line.

#include "AreaData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintElmJkn.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

VCalcFig DanSketch();

// The table of an area list over its fields: the row number, then a column per field with the
// sheet's base width. A data row shows its inputs and, once computed, its results (a side never
// typed as its formatted 0); a subtotal row its group's sums, each with 計 (小 計 on the sheet) in
// the column before it and the other columns as none says; a blank row nothing.
template <class Row>
VCalcTable<Row> AreaTable(const VCalcFields<Row>& fields, const std::vector<double>& widths, VCalcShow none)
{
    VCalcTable<Row> t;
    t.fields = fields;
    t.numbered = true;
    t.headStyle = VCALCSHEET_TITLE;
    for (const VCalcField<Row>& f : fields) {
        if (!f.HasColumn() || f.kind == VCalcFieldKind::Label) continue;
        const size_t k = t.cols.size();
        t.cols.push_back(VCalcCol(f).Width(k < widths.size() ? widths[k] : 0.0));
    }
    const std::vector<int> sums = t.ColsWhere([](const VCalcField<Row>& f) { return VAreaHoldsSubtotal(f); });
    const auto holds = [sums](int c) { return std::find(sums.begin(), sums.end(), c) != sums.end(); };
    std::vector<const VCalcField<Row>*> of;
    for (int c = 0; c < static_cast<int>(t.cols.size()); ++c) of.push_back(t.Field(c));
    t.cell = [holds, of, none](const Row& r, int c, bool sheet) -> VCalcTableCell {
        if (AreaIsSubtotal(r)) {
            if (holds(c)) return VCalcShow::Text;
            if (holds(c + 1)) return VCalcTableCell::Label(sheet ? "小 計" : "計");
            return sheet ? VCalcShow::Absent : none;
        }
        if (!AreaIsData(r)) return VCalcShow::Absent;
        return of[static_cast<size_t>(c)]->input || AreaIsDone(r) ? VCalcShow::Text : VCalcShow::Absent;
    };
    return t;
}

// The columns that hold the subtotals: one width, measured by every sum, the totals' too.
template <class Row> std::vector<int> AreaSumCols(const VCalcTable<Row>& t)
{
    return t.ColsWhere([](const VCalcField<Row>& f) { return VAreaHoldsSubtotal(f); });
}

// A sheet of one form listing the rows pred takes and measuring those measures takes as well,
// with the total line under it: 合 計 before each summed column and its total there, the columns
// before the first 合 計 one open cell. The totals widen their columns as every sum does.
template <class E, class Row, class Pred, class Measures> int AreaSheet(E& e, VCalcTable<Row> t, VCalcSheet* sheet,
                                                                        int shapeOnly, Pred pred, Measures measures,
                                                                        const std::vector<CString>& totals)
{
    sheet->forms.assign(1, VCalcSheetForm());
    sheet->unit = 0.125;
    t.lists = pred;
    t.measures = measures;
    if (!VCalcTableSheet(e, t, e.rows, sheet, 0, 0, shapeOnly != 0)) return 0;
    if (shapeOnly) return 1;
    const std::vector<int> cols = AreaSumCols(t);
    std::vector<VCalcSheetCol> group;
    for (int c : cols) group.push_back({0, c});
    std::vector<VCalcSheetCell> line;
    if (!cols.empty() && cols.front() > 1) {
        VCalcSheetCell open{0, VCALCSHEET_NUMBER, ""};
        open.last = cols.front() - 2;
        line.push_back(open);
    }
    for (size_t k = 0; k < cols.size() && k < totals.size(); ++k) {
        sheet->Need(group, {0, cols[k]}, totals[k]);
        line.push_back({cols[k] - 1, VCALCSHEET_TITLE, "合 計"});
        line.push_back({cols[k], VCALCSHEET_NUMBER, totals[k]});
    }
    sheet->forms[0].footer.push_back(std::move(line));
    return 1;
}

// The rows of the given indexes.
template <class E> std::function<bool(const typename E::RowType&)> AreaRowsIn(const E& e, std::vector<int> listed)
{
    const auto* first = e.rows.data();
    return [listed, first](const typename E::RowType& r) {
        return std::find(listed.begin(), listed.end(), static_cast<int>(&r - first)) != listed.end();
    };
}

} // namespace

// ---- section areas and earthwork volumes

namespace {

using DanF = VCalcField<DanRow>;

bool DanIsDist(const DanF& f) { return f.dbl == &DanRow::dist; }
// A row computed with its distance: one whose averages and products the reports show.
bool DanFull(const DanRow& r) { return AreaIsDone(r) && (r.flags & DanRow::DIST); }

// Field f of data row r in the report table: the name always, the distance where it was entered;
// a value where it was entered, else section areas show nothing and earthwork volumes print the
// value in the CSV all the same, leaving only the HTML cell empty unless the row was computed;
// averages and products only on a row computed with its distance. A cell the row has no value for
// keeps its CSV field, so that every line has all fields.
VCalcShow DanReportShows(bool gates, const DanF& f, const DanRow& r)
{
    const bool entered = f.ShownWith(r.flags);
    if (f.kind == VCalcFieldKind::Name || (DanIsDist(f) && entered)) return VCalcShow::Text;
    if (DanIsDist(f) || (!f.input && !DanFull(r))) return VCalcShow::Kept;
    if (entered) return VCalcShow::Text;
    if (gates) return VCalcShow::Empty;
    return AreaIsDone(r) ? VCalcShow::Text : VCalcShow::CsvBlank;
}

// Whether the printed sheet shows field f of data row r: the name, and the distance and the
// values where they were entered; on a row computed with its distance, earthwork volumes every
// value, section areas the averages and products of the heights entered.
bool DanSheetShows(bool gates, const DanF& f, const DanRow& r)
{
    const bool entered = f.ShownWith(r.flags);
    if (f.kind == VCalcFieldKind::Name) return true;
    if (DanIsDist(f)) return entered;
    if (f.input) return entered || (DanFull(r) && !gates);
    return DanFull(r) && (entered || !gates);
}

// The rows' table. The sheet keeps the products at one width and the heights (or areas) entered
// at one with their averages; the earthwork volumes' computed row without its distance (a group's
// first) measures its two areas for every value column instead of what it prints.
VCalcTable<DanRow> DanTable(VDanBase& e)
{
    VCalcTable<DanRow> t = AreaTable(e.Fields(), e.BaseWidths(), VCalcShow::Kept);
    std::vector<const DanF*> of;
    for (int c = 0; c < static_cast<int>(t.cols.size()); ++c) {
        const DanF& f = *t.Field(c);
        of.push_back(&f);
        const bool value = VCalcFieldIsNumber(f.kind) && !DanIsDist(f);
        t.cols[c] = t.cols[c]
                        .Html(static_cast<int>(e.WidthKind(f)))
                        .Width(t.cols[c].width, VAreaHoldsSubtotal(f) ? 0
                                                : value               ? 1
                                                                      : -1);
    }
    auto values = std::make_shared<std::vector<int>>(
        t.ColsWhere([](const DanF& f) { return VCalcFieldIsNumber(f.kind) && !DanIsDist(f); }));
    const bool gates = e.GatesByEntry();
    t.cell = [base = t.cell, of, values, gates](const DanRow& r, int c, bool sheet) -> VCalcTableCell {
        if (!AreaIsData(r)) return base(r, c, sheet);
        const DanF& f = *of[static_cast<size_t>(c)];
        if (!sheet) return DanReportShows(gates, f, r);
        VCalcTableCell cell(DanSheetShows(gates, f, r) ? VCalcShow::Text : VCalcShow::Blank);
        if (!gates && AreaIsDone(r) && !(r.flags & DanRow::DIST) && f.kind != VCalcFieldKind::Name) {
            cell.measure = f.input && !DanIsDist(f) ? 1 : 0;
            cell.group = values.get();
        }
        return cell;
    };
    return t;
}

} // namespace

int VDanBase::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    VCalcReportTable& totals = report->AddItems();
    totals.tightItems = true;
    totals.TableWidth("300");
    totals.Item("切土量", MText(cutTotal), 0, "right").Width("150");
    totals.Item("盛土量", MText(fillTotal), 0, "right").Width("150");
    return VCalcTableReport(*this, DanTable(*this), rows, &report->AddTable());
}

int VDanBase::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    // A single computed subtotal is not listed but still counts.
    return AreaSheet(*this, DanTable(*this), sheet, shapeOnly, AreaRowsIn(*this, MainRows()),
                     [](const DanRow& r) { return AreaIsSubtotal(r); }, {MText(cutTotal), MText(fillTotal)});
}

namespace {

// The section and its cut and fill, the same for every calculation.
VCalcFig DanSketch()
{
    VCalcFig fig;
    fig.Label("切土", VPt{-21, 31});
    fig.Label("盛土", VPt{-35, 79});
    fig.Polyline({{0, 0},
                  {-4.6, 13.8},
                  {-10, 20},
                  {-15.7, 26.3},
                  {-20, 35.5},
                  {-23.6, 44.5},
                  {-32, 52.5},
                  {-34.8, 63.7},
                  {-43, 73.4},
                  {-47, 86.5},
                  {-47.5, 91.4},
                  {-47.8, 108.6}},
                 VCMDCALCPRINT_LINE1);
    fig.Polyline({{-3, 9.4},
                  {-11, 13.8},
                  {-21, 20},
                  {-31.8, 26.3},
                  {-32.1, 35.5},
                  {-32, 44.5},
                  {-32, 52.5},
                  {-32.1, 63.7},
                  {-32, 73.4},
                  {-32, 86.5},
                  {-32, 91.4},
                  {-47.5, 102}},
                 VCMDCALCPRINT_LINE1);
    return fig;
}

} // namespace

VCalcFig DoryoData::Sketch() const { return DanSketch(); }

// The section's sketch also names what its rows hold: the heights between the two lines and the
// distance between two of them.
VCalcFig DanData::Sketch() const
{
    VCalcFig fig = DanSketch();
    const double h[][3] = {{13.8, -4.6, -11.0},  {20.0, -10.0, -21.0}, {26.3, -15.7, -31.8},
                           {35.5, -20.0, -32.1}, {44.5, -23.6, -32.0}, {63.7, -32.1, -34.8},
                           {73.4, -32.0, -43.0}, {86.5, -32.0, -47.0}, {91.4, -32.0, -47.5}};
    for (const auto& l : h) fig.Line(VPt{l[1], l[0]}, VPt{l[2], l[0]}, VCMDCALCPRINT_LINE1);
    fig.Line(VPt{-33.0, 35.5}, VPt{-36.0, 35.5}, VCMDCALCPRINT_LINE1);
    fig.Line(VPt{-33.0, 44.5}, VPt{-36.0, 44.5}, VCMDCALCPRINT_LINE1);
    fig.Label("距離", VPt{-37.0, 41.0});
    fig.Line(VPt{-27.5, 45.0}, VPt{-12.8, 53.0}, VCMDCALCPRINT_LINE1);
    fig.Label("高さ", VPt{-8.0, 57.0});
    return fig;
}

// ---- Heron areas

namespace {

// The triangles' table: the lengths keep one width on the sheet.
VCalcTable<MenHRow> MenHTable(const MenHData& e)
{
    VCalcTable<MenHRow> t = AreaTable(e.Fields(), {20, 30, 30, 30, 30, 30, 40}, VCalcShow::Absent);
    for (const int c : t.ColsWhere([](const VCalcField<MenHRow>& f) { return f.kind == VCalcFieldKind::Dist; }))
        t.cols[c].group = 0;
    return t;
}

} // namespace

int MenHData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    report->AddItems().TableWidth("200").Item("面積", MText(total), 0, "right").Width("200");
    return VCalcTableReport(*this, MenHTable(*this), rows, &report->AddTable());
}

// The sheet lists the computed rows; a single subtotal row that ends the list says what the total
// line says.
int MenHData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    const auto listed = VCalcTableListedLessLone<MenHRow>(
        rows, [](const MenHRow& r) { return AreaIsDone(r); }, [](const MenHRow& r) { return !AreaIsData(r); });
    return AreaSheet(*this, MenHTable(*this), sheet, shapeOnly, listed, [](const MenHRow& r) { return AreaIsDone(r); },
                     {MText(total)});
}

// A triangle with its sides named.
VCalcFig MenHData::Sketch() const
{
    VCalcFig fig;
    VCalcFigPlace top, bottom;
    top.mode = 5;
    bottom.mode = 1;
    fig.SegText("辺A", VPt{0, 0}, VPt{0, 100}, VCMDCALCPRINT_OTHER, top);
    fig.SegText("辺C", VPt{60, 40}, VPt{0, 100}, VCMDCALCPRINT_OTHER, bottom);
    fig.SegText("辺B", VPt{0, 0}, VPt{60, 40}, VCMDCALCPRINT_OTHER, bottom);
    fig.Polyline({{0, 0}, {0, 100}, {60, 40}}, VCMDCALCPRINT_LINE1, true);
    return fig;
}

// ---- six-division volumes

namespace {

VCalcTable<RokuRow> RokuTable(const RokuData& e)
{
    return AreaTable(e.Fields(), {20, 30, 30, 30, 40, 30, 40}, VCalcShow::Absent);
}

} // namespace

int RokuData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    report->AddItems().TableWidth("200").Item("体積", MText(total), 0, "right").Width("200");
    return VCalcTableReport(*this, RokuTable(*this), rows, &report->AddTable());
}

int RokuData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    return AreaSheet(*this, RokuTable(*this), sheet, shapeOnly, AreaRowsIn(*this, MainRows()),
                     [](const RokuRow& r) { return AreaIsSubtotal(r); }, {MText(total)});
}

// What A, B, C, D and H mean.
VCalcFig RokuData::Sketch() const
{
    VCalcFig fig;
    const double s[][4] = {{0, 0, 0, 10},    {0, 6, 17, 6},    {17, 0, 17, 10}, {0, 12, 0, 59},
                           {0, 59, 17, 44},  {17, 44, 17, 16}, {17, 16, 0, 12}, {17, 16, 30, 31},
                           {30, 31, 30, 59}, {30, 59, 15, 73}, {15, 73, 0, 59}, {17, 44, 30, 59}};
    for (const auto& l : s) fig.Line(VPt{l[0], l[1]}, VPt{l[2], l[3]}, VCMDCALCPRINT_LINE1);
    fig.Label("H", VPt{11, 2.3});
    fig.Label("A", VPt{23, 33});
    fig.Label("B", VPt{26, 46});
    fig.Label("C", VPt{6, 33});
    fig.Label("D", VPt{14, 64});
    return fig;
}
