// The reports of the line intersections: CSV and HTML tables, and the printed sheet. The IP row of
// a line given by its direction is left out (the sheet keeps its label); a result row that holds
// no intersection of the current inputs is listed without coordinates or distance.

#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossReportRow.h"

namespace {

// The columns of each command's report tables and sheet after the point columns.
const VCrossCols kCrossLLCols = {VCrossCol::Angle, VCrossCol::Dist};
const VCrossCols kCrossLCCols = {VCrossCol::Radius, VCrossCol::Angle, VCrossCol::Dist};

// The IP row of a chained line given by its direction: its label alone in the CSV, no HTML row.
void HiddenIp(VCalcReportTable& t)
{
    t.Row().Text("IP");
    t.rows.back().csvOnly = true;
}

} // namespace

// ======================================================================== two lines

int CrossLLData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    const VCrossLineCols c{*this, kCrossLLCols};
    VCalcReportTable& t = VCrossPointTable(report, c.cols);
    const bool found = IsFound(CROSSLL_ROW_CROSS);
    const char* const labels[] = {"IP1", "直線1", "IP2", "直線2"};
    for (int base : {CROSSLL_ROW_LINE1, CROSSLL_ROW_LINE2}) {
        if (!IsByDir(base)) VCrossPointRow(*this, t, labels[base - 1], rows[base - 1], true).Absent(2);
        const CrossLinePtRec& b = rows[base];
        VCrossPointRow(*this, t, labels[base], b, true).Text(c.Text(VCrossCol::Angle, b));
        t.TextOrEmpty(found, c.Text(VCrossCol::Dist, b));
    }
    VCrossPointRow(*this, t, "交点", rows[CROSSLL_ROW_CROSS], found).Absent(2);
    return 1;
}

int CrossLLData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VCrossLineCols c{*this, kCrossLLCols, angForm};
    VCrossSheetForm(sheet, {20, 30, 30, 30, 30, 30}, c.cols);
    if (shapeOnly) return 1;
    const bool found = IsFound(CROSSLL_ROW_CROSS);
    const char* const labels[] = {"IP1", "直線1", "IP2", "直線2", "交点"};
    for (int i = 0; i < CROSSLINE_ROWS; ++i) {
        const bool ip = i == CROSSLL_ROW_IP1 || i == CROSSLL_ROW_IP2;
        const bool shown = ip ? IsUsed(i) : i == CROSSLL_ROW_CROSS ? found : true;
        VCrossSheetPoint(*this, sheet, i, labels[i], ip && !shown ? nullptr : &rows[i], shown);
        if (i != CROSSLL_ROW_LINE1 && i != CROSSLL_ROW_LINE2) continue;
        c.Put(sheet, i, VCrossCol::Angle, rows[i]);
        if (found) c.Put(sheet, i, VCrossCol::Dist, rows[i]);
    }
    sheet->widen = [this, c](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        for (int i = 0; i < CROSSLINE_ROWS; ++i) {
            if (!IsUsed(i)) continue;
            w.Point(rows[i]);
            if (i != CROSSLL_ROW_LINE1 && i != CROSSLL_ROW_LINE2) continue;
            c.Widen(w, VCrossCol::Angle, rows[i]);
            c.Widen(w, VCrossCol::Dist, rows[i]);
        }
    };
    return 1;
}

// ======================================================================== a circle and a line

int CrossLCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    const VCrossLineCols c{*this, kCrossLCCols};
    VCalcReportTable& t = VCrossPointTable(report, c.cols);
    const CrossLinePtRec& o = rows[CROSSLC_ROW_CIRCLE];
    const CrossLinePtRec& b = rows[CROSSLC_ROW_LINE];
    VCrossPointRow(*this, t, "円", o, true).Text(c.Text(VCrossCol::Radius, o)).Absent(2);
    if (!IsByDir(CROSSLC_ROW_LINE)) VCrossPointRow(*this, t, "IP", rows[CROSSLC_ROW_IP], true).Absent(3);
    VCrossPointRow(*this, t, "直線", b, true).Absent().Text(c.Text(VCrossCol::Angle, b)).Absent();
    const char* const labels[] = {"交点1", "交点2"};
    for (int i = CROSSLC_ROW_P1; i <= CROSSLC_ROW_P2; ++i) {
        const bool found = IsFound(i);
        VCrossPointRow(*this, t, labels[i - CROSSLC_ROW_P1], rows[i], found).Absent(2);
        t.TextOrEmpty(found, c.Text(VCrossCol::Dist, rows[i]));
    }
    return 1;
}

int CrossLCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VCrossLineCols c{*this, kCrossLCCols, angForm};
    VCrossSheetForm(sheet, {30, 30, 30, 30, 30, 30, 30}, c.cols);
    if (shapeOnly) return 1;
    const char* const labels[] = {"円", "IP", "直線", "交点", "交点"};
    for (int i = 0; i < CROSSLINE_ROWS; ++i) {
        const bool listed = i != CROSSLC_ROW_IP || IsUsed(i);
        VCrossSheetPoint(*this, sheet, i, labels[i], listed ? &rows[i] : nullptr, i < CROSSLC_ROW_P1 || IsFound(i));
    }
    c.Put(sheet, CROSSLC_ROW_CIRCLE, VCrossCol::Radius, rows[CROSSLC_ROW_CIRCLE]);
    c.Put(sheet, CROSSLC_ROW_LINE, VCrossCol::Angle, rows[CROSSLC_ROW_LINE]);
    for (int i = CROSSLC_ROW_P1; i <= CROSSLC_ROW_P2; ++i)
        if (IsFound(i)) c.Put(sheet, i, VCrossCol::Dist, rows[i]);
    sheet->widen = [this, c](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        for (int i = 0; i < CROSSLINE_ROWS; ++i)
            if (IsUsed(i)) w.Point(rows[i]);
        c.Widen(w, VCrossCol::Radius, rows[CROSSLC_ROW_CIRCLE]);
        c.Widen(w, VCrossCol::Angle, rows[CROSSLC_ROW_LINE]);
        for (int i = CROSSLC_ROW_P1; i <= CROSSLC_ROW_P2; ++i)
            if (IsFound(i)) c.Widen(w, VCrossCol::Dist, rows[i]);
    };
    return 1;
}

// ======================================================================== chained lines

namespace {

// The list table of a chained calculation: per used group its IP (left out of the HTML by
// direction), its 直線 and each result row holding an intersection.
void ChainTable(VCrossLine2Data& e, VCalcReport* report)
{
    const VCrossLineCols c{e, kCrossLLCols};
    VCalcReportTable& t = VCrossPointTable(report, c.cols);
    const int size = e.rows.GroupSize();
    for (int g = 0; g < e.rows.GroupNum(); ++g) {
        if (!e.IsGroupUsed(g)) continue;
        const int lead = e.rows.Lead(g);
        if (e.IsByDir(g))
            HiddenIp(t);
        else
            VCrossPointRow(e, t, "IP", *e.rows.At(lead), true).Absent(2);
        const CrossLinePtRec& s = *e.rows.At(lead + CROSSLINE2_KIND_LINE);
        VCrossPointRow(e, t, "直線", s, true).Text(c.Text(VCrossCol::Angle, s)).Absent();
        for (int k = CROSSLINE2_KIND_RESULT; k < size; ++k)
            if (e.IsSolved(lead + k)) {
                const CrossLinePtRec& r = *e.rows.At(lead + k);
                VCrossPointRow(e, t, "交点", r, true).Absent().Text(c.Text(VCrossCol::Dist, r));
            }
    }
}

// The sheet records of the used groups from record first on: IP, 直線 and the result rows. The
// base line's list names every row it has; the base circle's names an IP in use and a result row
// holding an intersection.
void ChainSheet(VCrossLine2Data& e, VCalcSheet* sheet, int first, const VCrossLineCols& c)
{
    int k = first;
    const int size = e.rows.GroupSize();
    const bool lines = size == CROSSLL2_GROUP;
    for (int g = 0; g < e.rows.GroupNum(); ++g) {
        if (!e.IsGroupUsed(g)) continue;
        const int lead = e.rows.Lead(g);
        const bool byDir = e.IsByDir(g);
        VCrossSheetPoint(e, sheet, k++, "IP", lines || !byDir ? e.rows.At(lead) : nullptr, !byDir);
        const CrossLinePtRec& s = *e.rows.At(lead + CROSSLINE2_KIND_LINE);
        VCrossSheetPoint(e, sheet, k, "直線", &s, true);
        c.Put(sheet, k++, VCrossCol::Angle, s);
        for (int r = CROSSLINE2_KIND_RESULT; r < size; ++r, ++k) {
            const bool solved = e.IsSolved(lead + r);
            VCrossSheetPoint(e, sheet, k, "交点", lines || solved ? e.rows.At(lead + r) : nullptr, solved);
            if (solved) c.Put(sheet, k, VCrossCol::Dist, *e.rows.At(lead + r));
        }
    }
}

void ChainWiden(VCrossLine2Data& e, const VCrossWiden& w, const VCrossLineCols& c)
{
    const int size = e.rows.GroupSize();
    for (int g = 0; g < e.rows.GroupNum(); ++g) {
        if (!e.IsGroupUsed(g)) continue;
        const int lead = e.rows.Lead(g);
        if (!e.IsByDir(g)) w.Point(*e.rows.At(lead));
        const CrossLinePtRec& s = *e.rows.At(lead + CROSSLINE2_KIND_LINE);
        w.Point(s);
        c.Widen(w, VCrossCol::Angle, s);
        for (int r = CROSSLINE2_KIND_RESULT; r < size; ++r)
            if (e.IsSolved(lead + r)) {
                w.Point(*e.rows.At(lead + r));
                c.Widen(w, VCrossCol::Dist, *e.rows.At(lead + r));
            }
    }
}

} // namespace

int CrossLL2Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    const VCrossLineCols c{*this, {VCrossCol::Angle}};
    VCalcReportTable& b = VCrossPointTable(report, c.cols);
    if (!IsBaseByDir()) VCrossPointRow(*this, b, "IP", base[0], true).Absent();
    VCrossPointRow(*this, b, "直線", base[1], true).Text(c.Text(VCrossCol::Angle, base[1]));
    ChainTable(*this, report);
    return 1;
}

int CrossLL2Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VCrossLineCols c{*this, kCrossLLCols, angForm};
    VCrossSheetForm(sheet, {30, 30, 30, 30, 30, 30}, c.cols);
    if (shapeOnly) return 1;
    VCrossSheetPoint(*this, sheet, 0, "基準IP", &base[0], !IsBaseByDir());
    VCrossSheetPoint(*this, sheet, 1, "基準直線", &base[1], true);
    c.Put(sheet, 1, VCrossCol::Angle, base[1]);
    ChainSheet(*this, sheet, 2, c);
    sheet->widen = [this, c](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        ChainWiden(*this, w, c);
        if (!IsBaseByDir()) w.Point(base[0]);
        w.Point(base[1]);
        c.Widen(w, VCrossCol::Angle, base[1]);
    };
    return 1;
}

int CrossLC2Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    const VCrossLineCols c{*this, {VCrossCol::Radius}};
    VCrossPointRow(*this, VCrossPointTable(report, c.cols), "円", circle, true).Text(c.Text(VCrossCol::Radius, circle));
    ChainTable(*this, report);
    return 1;
}

int CrossLC2Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VCrossLineCols c{*this, kCrossLCCols, angForm};
    VCrossSheetForm(sheet, {30, 30, 30, 30, 30, 30, 30}, c.cols);
    if (shapeOnly) return 1;
    VCrossSheetPoint(*this, sheet, 0, "基準円", &circle, true);
    c.Put(sheet, 0, VCrossCol::Radius, circle);
    ChainSheet(*this, sheet, 1, c);
    sheet->widen = [this, c](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        ChainWiden(*this, w, c);
        w.Point(circle);
        c.Widen(w, VCrossCol::Radius, circle);
    };
    return 1;
}
