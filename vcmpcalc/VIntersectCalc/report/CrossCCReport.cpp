// The reports of the circle intersections: CSV and HTML tables, and the printed sheet. Result rows
// without a found point are listed without coordinates.

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossReportRow.h"

namespace {

using CircleRow = VCrossRow<CrossPtRec>;

// The circles' radius follows the point; the sheet's columns are 30 wide.
VCalcTable<CircleRow> CircleTable(VCrossData& e, VCalcShow lacking = VCalcShow::Absent)
{
    return VCrossTable<CrossPtRec>(e, {VCrossCol::Radius}, std::vector<double>(5, 30.0), static_cast<size_t>(-1),
                                   lacking);
}
CircleRow Circle(const char* label, const CrossPtRec* r) { return CircleRow(label, r).Has({VCrossCol::Radius}); }

// An intersection: in the report its name and, once found, its position; on the sheet its label
// alone until found.
CircleRow Point(const char* label, const CrossPtRec* r, bool found, bool sheet)
{
    return sheet && !found ? CircleRow(label) : CircleRow(label, r).Coords(found);
}

// The two circles, then the two intersections; the sheet numbers neither.
std::vector<CircleRow> Rows(const CrossCCData& e, bool sheet)
{
    const char* const labels[] = {"円１", "円２", "交点１", "交点２"};
    const char* const sheetLabels[] = {"円1", "円2", "交点", "交点"};
    std::vector<CircleRow> rows;
    for (int i = 0; i < CROSSCC_ROWS; ++i) {
        const char* label = sheet ? sheetLabels[i] : labels[i];
        rows.push_back(i < CROSSCC_ROW_P1 ? Circle(label, &e.rows[i]) : Point(label, &e.rows[i], e.IsFound(i), sheet));
    }
    return rows;
}

// Each circle with its intersections, which the report lists once computed; the sheet lists
// both of every circle after the base circle, which it measures after the groups.
std::vector<CircleRow> ChainRows(const CrossCC2Data& e, bool sheet)
{
    std::vector<CircleRow> rows;
    if (sheet) rows.push_back(Circle("基準円", &e.base).Last());
    for (int g = 0; g < e.rows.GroupNum(); ++g) {
        const int lead = e.rows.Lead(g);
        rows.push_back(Circle("円", e.rows.At(lead)));
        for (int k = lead + CROSSCC2_KIND_P1; k <= lead + CROSSCC2_KIND_P2; ++k)
            if (sheet || e.IsRowCalc(k)) rows.push_back(Point("交点", e.rows.At(k), e.IsRowCalc(k), sheet));
    }
    return rows;
}

} // namespace

// Every line keeps the radius's field.
int CrossCCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    return VCalcTableReport(*this, CircleTable(*this, VCalcShow::Kept), Rows(*this, false), &report->AddTable());
}

int CrossCCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    return VCrossSheet(*this, sheet, CircleTable(*this), Rows(*this, true), angForm, shapeOnly);
}

// The base circle's table, then the list's.
int CrossCC2Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    const VCalcTable<CircleRow> t = CircleTable(*this);
    return VCalcTableReport(*this, t, std::vector<CircleRow>{Circle("円", &base)}, &report->AddTable()) &&
           VCalcTableReport(*this, t, ChainRows(*this, false), &report->AddTable());
}

int CrossCC2Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    return VCrossSheet(*this, sheet, CircleTable(*this), ChainRows(*this, true), angForm, shapeOnly);
}
