// The reports of the line intersections: CSV and HTML tables, and the printed sheet. The IP row of
// a line given by its direction is left out (the sheet keeps its label); a result row that holds
// no intersection of the current inputs is listed without coordinates or distance.

#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossReportRow.h"

namespace {

// The columns of a line table: the label, the point and then the given heads.
VCalcReportTable& LineTable(VCalcReport* report, std::initializer_list<const char*> heads)
{
    VCalcReportTable& t = VCrossPointTable(report);
    for (const char* h : heads) {
        const CString head(h);
        t.Col(head, head == "方向角" ? 5 : 4, "right");
    }
    return t;
}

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
    VCalcReportTable& t = LineTable(report, {"方向角", "交点距離"});
    const bool found = IsFound(CROSSLL_ROW_CROSS);
    const char* const labels[] = {"IP1", "直線1", "IP2", "直線2"};
    for (int base : {CROSSLL_ROW_LINE1, CROSSLL_ROW_LINE2}) {
        if (!IsByDir(base)) VCrossPointRow(*this, t, labels[base - 1], rows[base - 1], true).Absent(2);
        const CrossLinePtRec& b = rows[base];
        VCrossPointRow(*this, t, labels[base], b, true).Text(AText(b.angle));
        t.TextIf(found, DText(b.value));
    }
    VCrossPointRow(*this, t, "交点", rows[CROSSLL_ROW_CROSS], found).Absent(2);
    return 1;
}

int CrossLLData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    VCrossSheetForm(sheet, {20, 30, 30, 30, 30, 30}, {"点名", "X座標", "Y座標", "方向角", "交点距離"});
    if (shapeOnly) return 1;
    const bool found = IsFound(CROSSLL_ROW_CROSS);
    const char* const labels[] = {"IP1", "直線1", "IP2", "直線2", "交点"};
    for (int i = 0; i < CROSSLINE_ROWS; ++i) {
        const bool ip = i == CROSSLL_ROW_IP1 || i == CROSSLL_ROW_IP2;
        const bool shown = ip ? IsUsed(i) : i == CROSSLL_ROW_CROSS ? found : true;
        VCrossSheetPoint(*this, sheet, i, labels[i], ip && !shown ? nullptr : &rows[i], shown);
        if (i != CROSSLL_ROW_LINE1 && i != CROSSLL_ROW_LINE2) continue;
        sheet->Add(0, i, 4, VCALCSHEET_NUMBER, AText(rows[i].angle, angForm + 10));
        if (found) sheet->Add(0, i, 5, VCALCSHEET_NUMBER, DText(rows[i].value));
    }
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        for (int i = 0; i < CROSSLINE_ROWS; ++i) {
            if (!IsUsed(i)) continue;
            w.Point(rows[i]);
            if (i != CROSSLL_ROW_LINE1 && i != CROSSLL_ROW_LINE2) continue;
            w.Value(4, AText(rows[i].angle, angForm + 10));
            w.Value(5, DText(rows[i].value));
        }
    };
    return 1;
}

// ======================================================================== a circle and a line

int CrossLCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    VCalcReportTable& t = LineTable(report, {"半径", "方向角", "交点距離"});
    const CrossLinePtRec& c = rows[CROSSLC_ROW_CIRCLE];
    const CrossLinePtRec& b = rows[CROSSLC_ROW_LINE];
    VCrossPointRow(*this, t, "円", c, true).Text(DText(c.value)).Absent(2);
    if (!IsByDir(CROSSLC_ROW_LINE)) VCrossPointRow(*this, t, "IP", rows[CROSSLC_ROW_IP], true).Absent(3);
    VCrossPointRow(*this, t, "直線", b, true).Absent().Text(AText(b.angle)).Absent();
    const char* const labels[] = {"交点1", "交点2"};
    for (int i = CROSSLC_ROW_P1; i <= CROSSLC_ROW_P2; ++i) {
        const bool found = IsFound(i);
        VCrossPointRow(*this, t, labels[i - CROSSLC_ROW_P1], rows[i], found).Absent(2);
        t.TextIf(found, DText(rows[i].value));
    }
    return 1;
}

int CrossLCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    VCrossSheetForm(sheet, {30, 30, 30, 30, 30, 30, 30}, {"点名", "X座標", "Y座標", "半径", "方向角", "交点距離"});
    if (shapeOnly) return 1;
    const char* const labels[] = {"円", "IP", "直線", "交点", "交点"};
    for (int i = 0; i < CROSSLINE_ROWS; ++i) {
        const bool listed = i != CROSSLC_ROW_IP || IsUsed(i);
        VCrossSheetPoint(*this, sheet, i, labels[i], listed ? &rows[i] : nullptr, !IsResultRow(i) || IsFound(i));
    }
    sheet->Add(0, CROSSLC_ROW_CIRCLE, 4, VCALCSHEET_NUMBER, DText(rows[CROSSLC_ROW_CIRCLE].value));
    sheet->Add(0, CROSSLC_ROW_LINE, 5, VCALCSHEET_NUMBER, AText(rows[CROSSLC_ROW_LINE].angle, angForm + 10));
    for (int i = CROSSLC_ROW_P1; i <= CROSSLC_ROW_P2; ++i)
        if (IsFound(i)) sheet->Add(0, i, 6, VCALCSHEET_NUMBER, DText(rows[i].value));
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        for (int i = 0; i < CROSSLINE_ROWS; ++i)
            if (IsUsed(i)) w.Point(rows[i]);
        w.Value(4, DText(rows[CROSSLC_ROW_CIRCLE].value));
        w.Value(5, AText(rows[CROSSLC_ROW_LINE].angle, angForm + 10));
        for (int i = CROSSLC_ROW_P1; i <= CROSSLC_ROW_P2; ++i)
            if (IsFound(i)) w.Value(6, DText(rows[i].value));
    };
    return 1;
}

// ======================================================================== chained lines

namespace {

// The list table of a chained calculation: per used group its IP (left out of the HTML by
// direction), its 直線 and each result row holding an intersection.
void ChainTable(VCrossLine2Data& e, VCalcReportTable& t)
{
    const int size = e.rows.GroupSize();
    for (int g = 0; g < e.rows.GroupNum(); ++g) {
        if (!e.IsGroupUsed(g)) continue;
        const int lead = e.rows.Lead(g);
        if (e.IsByDir(g))
            HiddenIp(t);
        else
            VCrossPointRow(e, t, "IP", *e.rows.At(lead), true).Absent(2);
        const CrossLinePtRec& s = *e.rows.At(lead + CROSSLINE2_KIND_LINE);
        VCrossPointRow(e, t, "直線", s, true).Text(e.AText(s.angle)).Absent();
        for (int k = CROSSLINE2_KIND_RESULT; k < size; ++k)
            if (e.IsSolved(lead + k)) {
                const CrossLinePtRec& r = *e.rows.At(lead + k);
                VCrossPointRow(e, t, "交点", r, true).Absent().Text(e.DText(r.value));
            }
    }
}

// The sheet records of the used groups from record first on: IP, 直線 and the result rows. The
// base line's list names every row it has; the base circle's names an IP in use and a result row
// holding an intersection.
void ChainSheet(VCrossLine2Data& e, VCalcSheet* sheet, int first, int angForm)
{
    int k = first;
    const int size = e.rows.GroupSize();
    const bool lines = size == CROSSLL2_GROUP;
    const int dirCol = lines ? 4 : 5;
    for (int g = 0; g < e.rows.GroupNum(); ++g) {
        if (!e.IsGroupUsed(g)) continue;
        const int lead = e.rows.Lead(g);
        const bool byDir = e.IsByDir(g);
        VCrossSheetPoint(e, sheet, k++, "IP", lines || !byDir ? e.rows.At(lead) : nullptr, !byDir);
        const CrossLinePtRec& s = *e.rows.At(lead + CROSSLINE2_KIND_LINE);
        VCrossSheetPoint(e, sheet, k, "直線", &s, true);
        sheet->Add(0, k++, dirCol, VCALCSHEET_NUMBER, e.AText(s.angle, angForm + 10));
        for (int r = CROSSLINE2_KIND_RESULT; r < size; ++r, ++k) {
            const bool solved = e.IsSolved(lead + r);
            VCrossSheetPoint(e, sheet, k, "交点", lines || solved ? e.rows.At(lead + r) : nullptr, solved);
            if (solved) sheet->Add(0, k, dirCol + 1, VCALCSHEET_NUMBER, e.DText(e.rows.At(lead + r)->value));
        }
    }
}

void ChainWiden(VCrossLine2Data& e, const VCrossWiden& w, int angForm)
{
    const int size = e.rows.GroupSize();
    const int distCol = size == CROSSLL2_GROUP ? 5 : 6;
    for (int g = 0; g < e.rows.GroupNum(); ++g) {
        if (!e.IsGroupUsed(g)) continue;
        const int lead = e.rows.Lead(g);
        if (!e.IsByDir(g)) w.Point(*e.rows.At(lead));
        const CrossLinePtRec& s = *e.rows.At(lead + CROSSLINE2_KIND_LINE);
        w.Point(s);
        w.Value(distCol - 1, e.AText(s.angle, angForm + 10));
        for (int r = CROSSLINE2_KIND_RESULT; r < size; ++r)
            if (e.IsSolved(lead + r)) {
                w.Point(*e.rows.At(lead + r));
                w.Value(distCol, e.DText(e.rows.At(lead + r)->value));
            }
    }
}

} // namespace

int CrossLL2Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    VCalcReportTable& b = LineTable(report, {"方向角"});
    if (!IsBaseByDir()) VCrossPointRow(*this, b, "IP", base[0], true).Absent();
    VCrossPointRow(*this, b, "直線", base[1], true).Text(AText(base[1].angle));
    ChainTable(*this, LineTable(report, {"方向角", "交点距離"}));
    return 1;
}

int CrossLL2Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    VCrossSheetForm(sheet, {30, 30, 30, 30, 30, 30}, {"点名", "X座標", "Y座標", "方向角", "交点距離"});
    if (shapeOnly) return 1;
    VCrossSheetPoint(*this, sheet, 0, "基準IP", &base[0], !IsBaseByDir());
    VCrossSheetPoint(*this, sheet, 1, "基準直線", &base[1], true);
    sheet->Add(0, 1, 4, VCALCSHEET_NUMBER, AText(base[1].angle, angForm + 10));
    ChainSheet(*this, sheet, 2, angForm);
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        ChainWiden(*this, w, angForm);
        if (!IsBaseByDir()) w.Point(base[0]);
        w.Point(base[1]);
        w.Value(4, AText(base[1].angle, angForm + 10));
    };
    return 1;
}

int CrossLC2Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    VCrossPointRow(*this, LineTable(report, {"半径"}), "円", circle, true).Text(DText(circle.value));
    ChainTable(*this, LineTable(report, {"方向角", "交点距離"}));
    return 1;
}

int CrossLC2Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    VCrossSheetForm(sheet, {30, 30, 30, 30, 30, 30, 30}, {"点名", "X座標", "Y座標", "半径", "方向角", "交点距離"});
    if (shapeOnly) return 1;
    VCrossSheetPoint(*this, sheet, 0, "基準円", &circle, true);
    sheet->Add(0, 0, 4, VCALCSHEET_NUMBER, DText(circle.value));
    ChainSheet(*this, sheet, 1, angForm);
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{*this, &(*widths)[0], h};
        ChainWiden(*this, w, angForm);
        w.Point(circle);
        w.Value(4, DText(circle.value));
    };
    return 1;
}
