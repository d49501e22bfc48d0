// The reports of the line intersections: CSV and HTML tables, and the printed sheet. The IP row of
// a line given by its direction is left out (the sheet keeps its label); a result row that holds
// no intersection of the current inputs is listed without coordinates or distance.

#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossReportRow.h"

namespace {

using LineRow = VCrossRow<CrossLinePtRec>;

// The columns of each command's report tables and sheet after the point columns.
const VCrossCols kCrossLLCols = {VCrossCol::Angle, VCrossCol::Dist};
const VCrossCols kCrossLCCols = {VCrossCol::Radius, VCrossCol::Angle, VCrossCol::Dist};

VCalcTable<LineRow> LineTable(VCrossData& e, const VCrossCols& cols, std::vector<double> widths = {})
{
    if (widths.empty()) widths.assign(4 + cols.size(), 30.0);
    return VCrossTable<CrossLinePtRec>(e, cols, widths);
}

// A line's IP, where the line is not given by its direction; the sheet keeps its label.
void Ip(std::vector<LineRow>* rows, const char* label, const CrossLinePtRec& ip, bool byDir, bool sheet)
{
    if (!byDir)
        rows->push_back(LineRow(label, &ip));
    else if (sheet)
        rows->push_back(LineRow(label));
}

} // namespace

// ======================================================================== two lines

namespace {

// Each line, its IP and its base point with the direction and the distance to the intersection,
// then the intersection.
std::vector<LineRow> Rows(const CrossLLData& e, bool sheet)
{
    const bool found = e.IsFound(CROSSLL_ROW_CROSS);
    const char* const labels[] = {"IP1", "直線1", "IP2", "直線2"};
    std::vector<LineRow> rows;
    for (int base : {CROSSLL_ROW_LINE1, CROSSLL_ROW_LINE2}) {
        Ip(&rows, labels[base - 1], e.rows[base - 1], e.IsByDir(base), sheet);
        rows.push_back(LineRow(labels[base], &e.rows[base]).Has(kCrossLLCols).Known(found));
    }
    rows.push_back(LineRow("交点", &e.rows[CROSSLL_ROW_CROSS]).Coords(found));
    return rows;
}

} // namespace

int CrossLLData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    return VCalcTableReport(*this, LineTable(*this, kCrossLLCols), Rows(*this, false), &report->AddTable());
}

int CrossLLData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VCalcTable<LineRow> t = LineTable(*this, kCrossLLCols, {20, 30, 30, 30, 30, 30});
    return VCrossSheet(*this, sheet, t, Rows(*this, true), angForm, shapeOnly);
}

// ======================================================================== a circle and a line

namespace {

// The circle with its radius, the line's IP and base point with its direction, then the two
// intersections with their distances, the report numbering them.
std::vector<LineRow> Rows(const CrossLCData& e, bool sheet)
{
    std::vector<LineRow> rows = {LineRow("円", &e.rows[CROSSLC_ROW_CIRCLE]).Has({VCrossCol::Radius})};
    Ip(&rows, "IP", e.rows[CROSSLC_ROW_IP], e.IsByDir(CROSSLC_ROW_LINE), sheet);
    rows.push_back(LineRow("直線", &e.rows[CROSSLC_ROW_LINE]).Has({VCrossCol::Angle}));
    const char* const labels[] = {"交点1", "交点2"};
    for (int i = CROSSLC_ROW_P1; i <= CROSSLC_ROW_P2; ++i) {
        const bool found = e.IsFound(i);
        rows.push_back(LineRow(sheet ? "交点" : labels[i - CROSSLC_ROW_P1], &e.rows[i])
                           .Coords(found)
                           .Has({VCrossCol::Dist})
                           .Known(found));
    }
    return rows;
}

} // namespace

int CrossLCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    return VCalcTableReport(*this, LineTable(*this, kCrossLCCols), Rows(*this, false), &report->AddTable());
}

int CrossLCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    return VCrossSheet(*this, sheet, LineTable(*this, kCrossLCCols), Rows(*this, true), angForm, shapeOnly);
}

// ======================================================================== chained lines

namespace {

// Per used group its IP (by direction the CSV keeps its label), its 直線 and its result rows, which
// the report lists while they hold an intersection. The base line's list names every row it has;
// the base circle's names an IP in use and a result row holding an intersection.
void ChainRows(const VCrossLine2Data& e, bool sheet, std::vector<LineRow>* rows)
{
    const int size = e.rows.GroupSize();
    const bool lines = size == CROSSLL2_GROUP;
    for (int g = 0; g < e.rows.GroupNum(); ++g) {
        if (!e.IsGroupUsed(g)) continue;
        const int lead = e.rows.Lead(g);
        const bool byDir = e.IsByDir(g);
        if (!sheet)
            rows->push_back(byDir ? LineRow("IP").CsvOnly() : LineRow("IP", e.rows.At(lead)));
        else
            rows->push_back(LineRow("IP", lines || !byDir ? e.rows.At(lead) : nullptr).Coords(!byDir));
        rows->push_back(LineRow("直線", e.rows.At(lead + CROSSLINE2_KIND_LINE)).Has({VCrossCol::Angle}));
        for (int r = lead + CROSSLINE2_KIND_RESULT; r < lead + size; ++r) {
            const bool solved = e.IsSolved(r);
            if (sheet || solved)
                rows->push_back(LineRow("交点", lines || solved ? e.rows.At(r) : nullptr)
                                    .Coords(solved)
                                    .Has({VCrossCol::Dist})
                                    .Known(solved));
        }
    }
}

// The report's list, after the base's own table.
int ChainReport(VCrossLine2Data& e, VCalcReport* report)
{
    std::vector<LineRow> rows;
    ChainRows(e, false, &rows);
    return VCalcTableReport(e, LineTable(e, kCrossLLCols), rows, &report->AddTable());
}

// The sheet's list: the base (measured after the groups), then the groups.
int ChainSheet(VCrossLine2Data& e, VCalcSheet* sheet, const VCrossCols& cols, std::vector<LineRow> base, int angForm,
               int shapeOnly)
{
    for (LineRow& r : base) r = r.Last();
    ChainRows(e, true, &base);
    return VCrossSheet(e, sheet, LineTable(e, cols), base, angForm, shapeOnly);
}

} // namespace

int CrossLL2Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    std::vector<LineRow> rows;
    Ip(&rows, "IP", base[0], IsBaseByDir(), false);
    rows.push_back(LineRow("直線", &base[1]).Has({VCrossCol::Angle}));
    return VCalcTableReport(*this, LineTable(*this, {VCrossCol::Angle}), rows, &report->AddTable()) &&
           ChainReport(*this, report);
}

int CrossLL2Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const std::vector<LineRow> head = {LineRow("基準IP", &base[0]).Coords(!IsBaseByDir()),
                                       LineRow("基準直線", &base[1]).Has({VCrossCol::Angle})};
    return ChainSheet(*this, sheet, kCrossLLCols, head, angForm, shapeOnly);
}

int CrossLC2Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    const std::vector<LineRow> rows = {LineRow("円", &circle).Has({VCrossCol::Radius})};
    return VCalcTableReport(*this, LineTable(*this, {VCrossCol::Radius}), rows, &report->AddTable()) &&
           ChainReport(*this, report);
}

int CrossLC2Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    return ChainSheet(*this, sheet, kCrossLCCols, {LineRow("基準円", &circle).Has({VCrossCol::Radius})}, angForm,
                      shapeOnly);
}
