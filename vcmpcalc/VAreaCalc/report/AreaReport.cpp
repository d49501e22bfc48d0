// What the list-shaped area calculations report and draw: the fixed sketches of their records,
// the report tables (CSV and HTML) and the printed sheets with their total line.

#include "AreaData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintElmJkn.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

VCalcFig DanSketch();

// The report table's columns: the row number, then each field's column.
template <class Row, class W> void AreaReportHead(VCalcReportTable& t, const VCalcFields<Row>& fields, W widthKind)
{
    for (int c = 0; c < fields.Columns(); ++c) {
        const VCalcField<Row>& f = fields[fields.Column(c)];
        if (f.kind == VCalcFieldKind::Label)
            t.NumberCol();
        else
            t.Col(f.title, widthKind(f), VCalcFieldAlign(f.kind));
    }
}
template <class Row> void AreaReportHead(VCalcReportTable& t, const VCalcFields<Row>& fields)
{
    AreaReportHead(t, fields, [](const VCalcFieldDesc& f) { return VCalcFieldWidthKind(f.kind); });
}

// The printed sheet's column titles: every field's but the row number's.
template <class Row> std::vector<const char*> AreaSheetTitles(const VCalcFields<Row>& fields)
{
    std::vector<const char*> titles;
    for (int c = 0; c < fields.Columns(); ++c) {
        const VCalcField<Row>& f = fields[fields.Column(c)];
        if (f.kind != VCalcFieldKind::Label) titles.push_back(f.title);
    }
    return titles;
}

// Each field after the row number with its column, counted from the first of them (the printed
// sheet's column; the report's after the number).
template <class Row, class Fn> void AreaEachField(const VCalcFields<Row>& fields, Fn fn)
{
    int col = 0;
    for (int c = 0; c < fields.Columns(); ++c) {
        const VCalcField<Row>& f = fields[fields.Column(c)];
        if (f.kind != VCalcFieldKind::Label) fn(col++, f);
    }
}

// The columns of the fields pred takes: a group that keeps one width in the printed sheet.
template <class Row, class Pred> std::vector<int> AreaColsWhere(const VCalcFields<Row>& fields, Pred pred)
{
    std::vector<int> cols;
    AreaEachField(fields, [&](int col, const VCalcField<Row>& f) {
        if (pred(f)) cols.push_back(col);
    });
    return cols;
}

// Row r's fields after its number as the columns give them, each with its text by its kind: an
// input always, a result only once the row is computed. cell(col, field, text) takes each shown
// one.
template <class Row, class Cell>
void AreaEachCell(VSurvCompElm& e, const VCalcFields<Row>& fields, const Row& r, Cell cell)
{
    AreaEachField(fields, [&](int col, const VCalcField<Row>& f) {
        if (f.input || AreaIsDone(r)) cell(col, f, VCalcFieldText(e, f, r));
    });
}

// Row r's cells in the report table; a result not yet computed is absent.
template <class Row>
void AreaRowCells(VSurvCompElm& e, VCalcReportTable& t, const VCalcFields<Row>& fields, const Row& r)
{
    int next = 0;
    AreaEachCell(e, fields, r, [&](int col, const VCalcField<Row>&, const CString& text) {
        for (; next < col; ++next) t.Absent();
        t.Text(text);
        ++next;
    });
    const int cols = fields.Columns() - 1;
    for (; next < cols; ++next) t.Absent();
}

// A field's cell in record rk of the printed sheet: names left, numbers right.
template <class Row>
void AreaSheetCell(VSurvCompElm& e, VCalcSheet* sheet, int rk, int col, const VCalcField<Row>& f, const Row& r)
{
    sheet->Add(0, rk, col, VCalcFieldIsText(f.kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER, VCalcFieldText(e, f, r));
}

// Row r's cells in record rk of the printed sheet.
template <class Row>
void AreaSheetCells(VSurvCompElm& e, VCalcSheet* sheet, int rk, const VCalcFields<Row>& fields, const Row& r)
{
    AreaEachCell(e, fields, r,
                 [&](int col, const VCalcField<Row>& f, const CString&) { AreaSheetCell(e, sheet, rk, col, f, r); });
}

// Widens the sheet's columns for row r's texts as its cells show them; group(col) names the
// columns that keep one width with col, the first of them tested.
template <class Row, class Group> void AreaWidenRow(VSurvCompElm& e, std::vector<double>& w, const double& h,
                                                    const VCalcFields<Row>& fields, const Row& r, Group group)
{
    AreaEachCell(e, fields, r, [&](int col, const VCalcField<Row>&, const CString& text) {
        const std::vector<int> g = group(col);
        VCalcSheetWidenGroup(&w, g, g.front(), text, h);
    });
}

// ---- a group's subtotals and the totals: each summed field's value, "計" in the column before it

// The sums of a subtotal row, in the order of their fields.
template <class Row> std::vector<CString> AreaSubtotals(VSurvCompElm& e, const VCalcFields<Row>& fields, const Row& r)
{
    std::vector<CString> sums;
    AreaEachField(fields, [&](int, const VCalcField<Row>& f) {
        if (VAreaHoldsSubtotal(f)) sums.push_back(VCalcFieldText(e, f, r));
    });
    return sums;
}

// A subtotal row's report cells: none(n) fills the n columns before a "計".
template <class Row, class None>
void AreaSubtotalRow(VSurvCompElm& e, VCalcReportTable& t, const VCalcFields<Row>& fields, const Row& r, None none)
{
    int next = 0;
    AreaEachField(fields, [&](int col, const VCalcField<Row>& f) {
        if (!VAreaHoldsSubtotal(f)) return;
        none(col - 1 - next);
        t.Text("計").Text(VCalcFieldText(e, f, r));
        next = col + 1;
    });
}

// The printed cells of a line of sums: head before each summed field's column, then its sum.
template <class Row> std::vector<VCalcSheetCell> AreaSumCells(const VCalcFields<Row>& fields, const char* head,
                                                              const std::vector<CString>& sums)
{
    std::vector<VCalcSheetCell> cells;
    const std::vector<int> cols = AreaColsWhere(fields, [](const VCalcField<Row>& f) { return VAreaHoldsSubtotal(f); });
    for (size_t k = 0; k < cols.size() && k < sums.size(); ++k) {
        cells.push_back({cols[k] - 1, VCALCSHEET_TITLE, head});
        cells.push_back({cols[k], VCALCSHEET_NUMBER, sums[k]});
    }
    return cells;
}

// A subtotal row in record rk of the printed sheet.
template <class Row>
void AreaSubtotalSheetCells(VSurvCompElm& e, VCalcSheet* sheet, int rk, const VCalcFields<Row>& fields, const Row& r)
{
    for (const VCalcSheetCell& c : AreaSumCells(fields, "小 計", AreaSubtotals(e, fields, r)))
        sheet->Add(0, rk, c.col, c.style, c.text);
}

// The summed columns keep one width, measured by the sums given (a subtotal row's, the totals).
template <class Row> void AreaWidenSums(std::vector<double>& w, const double& h, const VCalcFields<Row>& fields,
                                        const std::vector<CString>& sums)
{
    const std::vector<int> cols = AreaColsWhere(fields, [](const VCalcField<Row>& f) { return VAreaHoldsSubtotal(f); });
    for (size_t k = 0; k < cols.size() && k < sums.size(); ++k) VCalcSheetWidenGroup(&w, cols, cols[k], sums[k], h);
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
void DanReportCell(VDanBase& e, VCalcReportTable& t, const DanF& f, const DanRow& r)
{
    const CString text = VCalcFieldText(e, f, r);
    const bool entered = f.ShownWith(r.flags);
    if (f.kind == VCalcFieldKind::Name || (DanIsDist(f) && entered))
        t.Text(text);
    else if (DanIsDist(f) || (!f.input && !DanFull(r)))
        t.CsvText(CString(), VCALCREPORT_ABSENT);
    else if (entered)
        t.CsvText(text, -1);
    else if (e.GatesByEntry())
        t.CsvText(CString(), VCALCREPORT_BLANK);
    else
        t.CsvText(text, AreaIsDone(r) ? -1 : VCALCREPORT_BLANK);
}

// Whether the printed sheet shows field f of data row r: the name, and the distance and the
// values where they were entered; on a row computed with its distance, earthwork volumes every
// value, section areas the averages and products of the heights entered.
bool DanSheetShows(const VDanBase& e, const DanF& f, const DanRow& r)
{
    const bool entered = f.ShownWith(r.flags);
    if (f.kind == VCalcFieldKind::Name) return true;
    if (DanIsDist(f)) return entered;
    if (f.input) return entered || (DanFull(r) && !e.GatesByEntry());
    return DanFull(r) && (entered || !e.GatesByEntry());
}

// The printed columns that keep one width with field f's: the heights (or areas) entered with
// their averages, the products together, the rest each alone.
std::vector<int> DanWidthGroup(const VCalcFields<DanRow>& fields, const DanF& f)
{
    if (VAreaHoldsSubtotal(f)) return AreaColsWhere(fields, [](const DanF& g) { return VAreaHoldsSubtotal(g); });
    if (f.kind == VCalcFieldKind::Name || DanIsDist(f))
        return AreaColsWhere(fields, [&](const DanF& g) { return &g == &f; });
    return AreaColsWhere(
        fields, [](const DanF& g) { return VCalcFieldIsNumber(g.kind) && !DanIsDist(g) && !VAreaHoldsSubtotal(g); });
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
    VCalcReportTable& t = report->AddTable();
    const VCalcFields<DanRow> fields = Fields();
    AreaReportHead(t, fields, [this](const DanF& f) { return WidthKind(f); });
    for (size_t i = 0; i < rows.size(); ++i) {
        const DanRow& r = rows[i];
        t.NumberedRow(i);
        if (AreaIsSubtotal(r))
            AreaSubtotalRow(*this, t, fields, r, [&](int n) {
                for (int k = 0; k < n; ++k) t.CsvText(CString(), VCALCREPORT_ABSENT);
            });
        else if (!AreaIsData(r))
            t.Absent(fields.Columns() - 1);
        else
            AreaEachField(fields, [&](int, const DanF& f) { DanReportCell(*this, t, f, r); });
    }
    return 1;
}

int VDanBase::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    sheet->forms.assign(1, VCalcSheetForm());
    sheet->unit = 0.125;
    VCalcSheetForm& form = sheet->forms[0];
    form.baseWidths = BaseWidths();
    if (shapeOnly) return 1;
    const VCalcFields<DanRow> fields = Fields();
    const std::vector<const char*> titles = AreaSheetTitles(fields);
    form.Head(titles.begin(), titles.end(), 0, VCALCSHEET_TITLE);
    for (const int i : MainRows()) {
        const DanRow& r = rows[static_cast<size_t>(i)];
        const int rk = form.AddRecord(i);
        if (AreaIsSubtotal(r))
            AreaSubtotalSheetCells(*this, sheet, rk, fields, r);
        else if (AreaIsData(r))
            AreaEachField(fields, [&](int col, const DanF& f) {
                if (DanSheetShows(*this, f, r)) AreaSheetCell(*this, sheet, rk, col, f, r);
            });
    }
    sheet->widen = [this, fields](const double& h, std::vector<std::vector<double>>* w) {
        std::vector<double>& c = (*w)[0];
        // Every value the sheet shows measures its group; earthwork volumes' computed row without
        // its distance (a group's first) measures its two areas for every value column instead.
        const std::vector<int> values =
            AreaColsWhere(fields, [](const DanF& f) { return VCalcFieldIsNumber(f.kind) && !DanIsDist(f); });
        for (const DanRow& r : rows) {
            if (AreaIsSubtotal(r)) AreaWidenSums(c, h, fields, AreaSubtotals(*this, fields, r));
            if (!AreaIsData(r)) continue;
            const bool first = !GatesByEntry() && AreaIsDone(r) && !(r.flags & DanRow::DIST);
            AreaEachField(fields, [&](int col, const DanF& f) {
                const CString text = VCalcFieldText(*this, f, r);
                if (first && f.kind != VCalcFieldKind::Name) {
                    if (f.input && !DanIsDist(f)) VCalcSheetWidenGroup(&c, values, col, text, h);
                } else if (DanSheetShows(*this, f, r)) {
                    VCalcSheetWidenGroup(&c, DanWidthGroup(fields, f), col, text, h);
                }
            });
        }
        AreaWidenSums(c, h, fields, {MText(cutTotal), MText(fillTotal)});
    };
    return 1;
}

void VDanBase::FooterCells(std::vector<VCalcSheetCell>* cells)
{
    *cells = AreaSumCells(Fields(), "合 計", {MText(cutTotal), MText(fillTotal)});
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

int MenHData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    report->AddItems().TableWidth("200").Item("面積", MText(total), 0, "right").Width("200");
    VCalcReportTable& t = report->AddTable();
    AreaReportHead(t, Fields());
    for (size_t i = 0; i < rows.size(); ++i) {
        const MenHRow& r = rows[i];
        t.NumberedRow(i);
        if (AreaIsSubtotal(r))
            AreaSubtotalRow(*this, t, Fields(), r, [&](int n) { t.Absent(n); });
        else if (!AreaIsData(r))
            t.Absent(Fields().Columns() - 1);
        else
            AreaRowCells(*this, t, Fields(), r);
    }
    return 1;
}

int MenHData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    sheet->forms.assign(1, VCalcSheetForm());
    sheet->unit = 0.125;
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = {20, 30, 30, 30, 30, 30, 40};
    if (shapeOnly) return 1;
    const std::vector<const char*> titles = AreaSheetTitles(Fields());
    f.Head(titles.begin(), titles.end(), 0, VCALCSHEET_TITLE);
    // The computed rows; a single subtotal row that ends the list says what the total line says.
    int subtotals = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (AreaIsDone(rows[i])) {
            f.main.push_back(static_cast<int>(i));
            subtotals += AreaIsData(rows[i]) ? 0 : 1;
        }
    if (subtotals == 1 && !f.main.empty() && !AreaIsData(rows[static_cast<size_t>(f.main.back())])) f.main.pop_back();
    for (size_t k = 0; k < f.main.size(); ++k) {
        const MenHRow& r = rows[static_cast<size_t>(f.main[k])];
        const int rk = static_cast<int>(k);
        f.records.emplace_back();
        if (AreaIsData(r))
            AreaSheetCells(*this, sheet, rk, Fields(), r);
        else
            AreaSubtotalSheetCells(*this, sheet, rk, Fields(), r);
    }
    sheet->widen = [this](const double& h, std::vector<std::vector<double>>* w) {
        std::vector<double>& c = (*w)[0];
        const VCalcFields<MenHRow> fields = Fields();
        // The lengths keep one width.
        const std::vector<int> lengths =
            AreaColsWhere(fields, [](const VCalcField<MenHRow>& f) { return f.kind == VCalcFieldKind::Dist; });
        const auto group = [&](int col) {
            return std::find(lengths.begin(), lengths.end(), col) != lengths.end() ? lengths : std::vector<int>{col};
        };
        for (const MenHRow& r : rows) {
            if (!AreaIsDone(r)) continue;
            if (AreaIsData(r))
                AreaWidenRow(*this, c, h, fields, r, group);
            else
                AreaWidenSums(c, h, fields, AreaSubtotals(*this, fields, r));
        }
        AreaWidenSums(c, h, fields, {MText(total)});
    };
    return 1;
}

void MenHData::FooterCells(std::vector<VCalcSheetCell>* cells)
{
    *cells = AreaSumCells(Fields(), "合 計", {MText(total)});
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

int RokuData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    report->AddItems().TableWidth("200").Item("体積", MText(total), 0, "right").Width("200");
    VCalcReportTable& t = report->AddTable();
    AreaReportHead(t, Fields());
    for (size_t i = 0; i < rows.size(); ++i) {
        const RokuRow& r = rows[i];
        t.NumberedRow(i);
        if (AreaIsSubtotal(r))
            AreaSubtotalRow(*this, t, Fields(), r, [&](int n) { t.Absent(n); });
        else if (!AreaIsData(r))
            t.Absent(Fields().Columns() - 1);
        else
            AreaRowCells(*this, t, Fields(), r);
    }
    return 1;
}

int RokuData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    sheet->forms.assign(1, VCalcSheetForm());
    sheet->unit = 0.125;
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = {20, 30, 30, 30, 40, 30, 40};
    if (shapeOnly) return 1;
    const std::vector<const char*> titles = AreaSheetTitles(Fields());
    f.Head(titles.begin(), titles.end(), 0, VCALCSHEET_TITLE);
    for (const int i : MainRows()) {
        const RokuRow& r = rows[static_cast<size_t>(i)];
        const int rk = f.AddRecord(i);
        if (AreaIsData(r))
            AreaSheetCells(*this, sheet, rk, Fields(), r);
        else if (AreaIsDone(r))
            AreaSubtotalSheetCells(*this, sheet, rk, Fields(), r);
    }
    sheet->widen = [this](const double& h, std::vector<std::vector<double>>* w) {
        std::vector<double>& c = (*w)[0];
        const VCalcFields<RokuRow> fields = Fields();
        for (const RokuRow& r : rows) {
            if (AreaIsData(r))
                AreaWidenRow(*this, c, h, fields, r, [](int col) { return std::vector<int>{col}; });
            else if (AreaIsDone(r))
                AreaWidenSums(c, h, fields, AreaSubtotals(*this, fields, r));
        }
        AreaWidenSums(c, h, fields, {MText(total)});
    };
    return 1;
}

void RokuData::FooterCells(std::vector<VCalcSheetCell>* cells)
{
    *cells = AreaSumCells(Fields(), "合 計", {MText(total)});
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
