// What the list-shaped area calculations report and draw: the fixed sketches of their records,
// the report tables (CSV and HTML) and the printed sheets with their total line.

#include "AreaData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintElmJkn.h"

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

// Row r's fields after its number as the columns give them, each with its text by its kind: an
// input always, a result only once the row is computed. cell(col, field, text) takes each shown
// one, col counting from the first field after the number.
template <class Row, class Cell>
void AreaEachCell(VSurvCompElm& e, const VCalcFields<Row>& fields, const Row& r, Cell cell)
{
    int col = 0;
    for (int c = 0; c < fields.Columns(); ++c) {
        const VCalcField<Row>& f = fields[fields.Column(c)];
        if (f.kind == VCalcFieldKind::Label) continue;
        if (f.input || AreaIsDone(r)) cell(col, f, VCalcFieldText(e, f, r));
        ++col;
    }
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

// Row r's cells in record rk of the printed sheet: names left, numbers right.
template <class Row>
void AreaSheetCells(VSurvCompElm& e, VCalcSheet* sheet, int rk, const VCalcFields<Row>& fields, const Row& r)
{
    AreaEachCell(e, fields, r, [&](int col, const VCalcField<Row>& f, const CString& text) {
        sheet->Add(0, rk, col, VCalcFieldIsText(f.kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER, text);
    });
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

} // namespace

// ---- section areas and earthwork volumes

int VDanBase::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    VCalcReportTable& totals = report->AddItems();
    totals.tightItems = true;
    totals.TableWidth("300");
    totals.Item("切土量", MText(cutTotal), 0, "right").Width("150");
    totals.Item("盛土量", MText(fillTotal), 0, "right").Width("150");
    VCalcReportTable& t = report->AddTable();
    AreaReportHead(t, Fields(), [this](const VCalcField<DanRow>& f) { return WidthKind(f); });
    // A value of an entry bit: section areas show nothing where the bit is clear; earthwork
    // volumes print the value in the CSV all the same and leave only the HTML cell empty, unless
    // the row was computed.
    const bool gated = GatesByEntry();
    auto value = [&](VCalcReportTable& tb, const DanRow& r, BYTE bit, const CString& text) -> VCalcReportTable& {
        if (r.flags & bit) return tb.CsvText(text, -1);
        if (gated) return tb.CsvText(CString(), VCALCREPORT_BLANK);
        return tb.CsvText(text, AreaIsDone(r) ? -1 : VCALCREPORT_BLANK);
    };
    // A cell the row has no value for, its CSV field kept so that every line has all fields.
    auto none = [](VCalcReportTable& tb, int n) -> VCalcReportTable& {
        for (int i = 0; i < n; ++i) tb.CsvText(CString(), VCALCREPORT_ABSENT);
        return tb;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const DanRow& r = rows[i];
        t.NumberedRow(i);
        const bool data = AreaIsData(r), done = AreaIsDone(r);
        const bool dist = (r.flags & DanRow::DIST) != 0;
        if (!data && done) {
            none(t, 3).Text("計").Text(MText(r.cutProd));
            none(t, 1).Text("計").Text(MText(r.fillProd));
        } else if (!data) {
            t.Absent(8);
        } else if (done && dist) {
            t.Text(r.name).Text(DText(r.dist));
            const BYTE cut = DanRow::CUT, fill = DanRow::FILL;
            value(t, r, cut, InText(r.cut));
            value(t, r, cut, InText(r.cutAvg));
            value(t, r, cut, MText(r.cutProd));
            value(t, r, fill, InText(r.fill));
            value(t, r, fill, InText(r.fillAvg));
            value(t, r, fill, MText(r.fillProd));
        } else {
            t.Text(r.name);
            if (!done && dist)
                t.Text(DText(r.dist));
            else
                none(t, 1);
            value(t, r, DanRow::CUT, InText(r.cut));
            none(t, 2);
            value(t, r, DanRow::FILL, InText(r.fill));
            none(t, 2);
        }
    }
    return 1;
}

int VDanBase::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    sheet->forms.assign(1, VCalcSheetForm());
    sheet->unit = 0.125;
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = BaseWidths();
    if (shapeOnly) return 1;
    const std::vector<const char*> titles = AreaSheetTitles(Fields());
    f.Head(titles.begin(), titles.end(), 0, VCALCSHEET_TITLE);
    for (const int i : MainRows()) {
        const DanRow& r = rows[static_cast<size_t>(i)];
        const int rk = f.AddRecord(i);
        const bool data = AreaIsData(r), done = AreaIsDone(r);
        if (!data && done) {
            sheet->Add(0, rk, 3, VCALCSHEET_TITLE, "小 計");
            sheet->Add(0, rk, 4, VCALCSHEET_NUMBER, MText(r.cutProd));
            sheet->Add(0, rk, 6, VCALCSHEET_TITLE, "小 計");
            sheet->Add(0, rk, 7, VCALCSHEET_NUMBER, MText(r.fillProd));
            continue;
        }
        if (!data) continue;
        sheet->Add(0, rk, 0, VCALCSHEET_NAME, r.name);
        if (done && (r.flags & DanRow::DIST)) {
            sheet->Add(0, rk, 1, VCALCSHEET_NUMBER, DText(r.dist));
            if (!GatesByEntry() || (r.flags & DanRow::CUT)) {
                sheet->Add(0, rk, 2, VCALCSHEET_NUMBER, InText(r.cut));
                sheet->Add(0, rk, 3, VCALCSHEET_NUMBER, InText(r.cutAvg));
                sheet->Add(0, rk, 4, VCALCSHEET_NUMBER, MText(r.cutProd));
            }
            if (!GatesByEntry() || (r.flags & DanRow::FILL)) {
                sheet->Add(0, rk, 5, VCALCSHEET_NUMBER, InText(r.fill));
                sheet->Add(0, rk, 6, VCALCSHEET_NUMBER, InText(r.fillAvg));
                sheet->Add(0, rk, 7, VCALCSHEET_NUMBER, MText(r.fillProd));
            }
            continue;
        }
        if (!done && (r.flags & DanRow::DIST)) sheet->Add(0, rk, 1, VCALCSHEET_NUMBER, DText(r.dist));
        if (r.flags & DanRow::CUT) sheet->Add(0, rk, 2, VCALCSHEET_NUMBER, InText(r.cut));
        if (r.flags & DanRow::FILL) sheet->Add(0, rk, 5, VCALCSHEET_NUMBER, InText(r.fill));
    }
    sheet->widen = [this](const double& h, std::vector<std::vector<double>>* w) {
        std::vector<double>& c = (*w)[0];
        for (const DanRow& r : rows) {
            const bool data = AreaIsData(r), done = AreaIsDone(r);
            if (!data) {
                if (done) {
                    VCalcSheetWidenGroup(&c, {4, 7}, 4, MText(r.cutProd), h);
                    VCalcSheetWidenGroup(&c, {4, 7}, 7, MText(r.fillProd), h);
                }
                continue;
            }
            VCalcSheetWidenGroup(&c, {0}, 0, r.name, h);
            if (GatesByEntry()) {
                // Section areas: the four height columns widen together, the two areas together,
                // each by the values the row shows.
                if (r.flags & DanRow::DIST) VCalcSheetWidenGroup(&c, {1}, 1, DText(r.dist), h);
                const bool full = done && (r.flags & DanRow::DIST);
                if (r.flags & DanRow::CUT) {
                    VCalcSheetWidenGroup(&c, {2, 3, 5, 6}, 2, InText(r.cut), h);
                    if (full) VCalcSheetWidenGroup(&c, {2, 3, 5, 6}, 3, InText(r.cutAvg), h);
                    if (full) VCalcSheetWidenGroup(&c, {4, 7}, 4, MText(r.cutProd), h);
                }
                if (r.flags & DanRow::FILL) {
                    VCalcSheetWidenGroup(&c, {2, 3, 5, 6}, 5, InText(r.fill), h);
                    if (full) VCalcSheetWidenGroup(&c, {2, 3, 5, 6}, 6, InText(r.fillAvg), h);
                    if (full) VCalcSheetWidenGroup(&c, {4, 7}, 7, MText(r.fillProd), h);
                }
                continue;
            }
            if (done && (r.flags & DanRow::DIST)) {
                VCalcSheetWidenGroup(&c, {1}, 1, DText(r.dist), h);
                for (const double* v : {&r.cut, &r.cutAvg, &r.fill, &r.fillAvg})
                    VCalcSheetWidenGroup(&c, {2, 3, 5, 6}, 2, InText(*v), h);
                VCalcSheetWidenGroup(&c, {4, 7}, 4, MText(r.cutProd), h);
                VCalcSheetWidenGroup(&c, {4, 7}, 7, MText(r.fillProd), h);
            } else if (done) {
                VCalcSheetWidenGroup(&c, {2, 3, 4, 5, 6, 7}, 2, InText(r.cut), h);
                VCalcSheetWidenGroup(&c, {2, 3, 4, 5, 6, 7}, 5, InText(r.fill), h);
            } else {
                if (r.flags & DanRow::DIST) VCalcSheetWidenGroup(&c, {1}, 1, DText(r.dist), h);
                if (r.flags & DanRow::CUT) VCalcSheetWidenGroup(&c, {2, 3, 5, 6}, 2, InText(r.cut), h);
                if (r.flags & DanRow::FILL) VCalcSheetWidenGroup(&c, {2, 3, 5, 6}, 5, InText(r.fill), h);
            }
        }
        VCalcSheetWidenGroup(&c, {4, 7}, 4, MText(cutTotal), h);
        VCalcSheetWidenGroup(&c, {4, 7}, 7, MText(fillTotal), h);
    };
    return 1;
}

void VDanBase::FooterCells(std::vector<VCalcSheetCell>* cells)
{
    *cells = {{3, VCALCSHEET_TITLE, "合 計"},
              {4, VCALCSHEET_NUMBER, MText(cutTotal)},
              {6, VCALCSHEET_TITLE, "合 計"},
              {7, VCALCSHEET_NUMBER, MText(fillTotal)}};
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
        const bool data = AreaIsData(r), done = AreaIsDone(r);
        if (!data && done)
            t.Absent(5).Text("計").Text(MText(r.area));
        else if (!data)
            t.Absent(7);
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
        if (!AreaIsData(r)) {
            sheet->Add(0, rk, 5, VCALCSHEET_TITLE, "小 計");
            sheet->Add(0, rk, 6, VCALCSHEET_NUMBER, MText(r.area));
            continue;
        }
        AreaSheetCells(*this, sheet, rk, Fields(), r);
    }
    sheet->widen = [this](const double& h, std::vector<std::vector<double>>* w) {
        std::vector<double>& c = (*w)[0];
        // The lengths keep one width.
        const auto group = [](int col) {
            return col >= 1 && col <= 5 ? std::vector<int>{1, 2, 3, 4, 5} : std::vector<int>{col};
        };
        for (const MenHRow& r : rows) {
            if (!AreaIsDone(r)) continue;
            if (AreaIsData(r))
                AreaWidenRow(*this, c, h, Fields(), r, group);
            else
                VCalcSheetWidenGroup(&c, {6}, 6, MText(r.area), h);
        }
        VCalcSheetWidenGroup(&c, {6}, 6, MText(total), h);
    };
    return 1;
}

void MenHData::FooterCells(std::vector<VCalcSheetCell>* cells)
{
    *cells = {{5, VCALCSHEET_TITLE, "合 計"}, {6, VCALCSHEET_NUMBER, MText(total)}};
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
        const bool data = AreaIsData(r), done = AreaIsDone(r);
        if (!data && done) {
            t.Absent(5).Text("計").Text(MText(r.volume));
        } else if (!data) {
            t.Absent(7);
        } else {
            AreaRowCells(*this, t, Fields(), r);
        }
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
        const bool data = AreaIsData(r), done = AreaIsDone(r);
        if (!data) {
            if (done) {
                sheet->Add(0, rk, 5, VCALCSHEET_TITLE, "小 計");
                sheet->Add(0, rk, 6, VCALCSHEET_NUMBER, MText(r.volume));
            }
            continue;
        }
        AreaSheetCells(*this, sheet, rk, Fields(), r);
    }
    sheet->widen = [this](const double& h, std::vector<std::vector<double>>* w) {
        std::vector<double>& c = (*w)[0];
        for (const RokuRow& r : rows) {
            if (AreaIsData(r))
                AreaWidenRow(*this, c, h, Fields(), r, [](int col) { return std::vector<int>{col}; });
            else if (AreaIsDone(r))
                VCalcSheetWidenGroup(&c, {6}, 6, MText(r.volume), h);
        }
        VCalcSheetWidenGroup(&c, {6}, 6, MText(total), h);
    };
    return 1;
}

void RokuData::FooterCells(std::vector<VCalcSheetCell>* cells)
{
    *cells = {{5, VCALCSHEET_TITLE, "合 計"}, {6, VCALCSHEET_NUMBER, MText(total)}};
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
