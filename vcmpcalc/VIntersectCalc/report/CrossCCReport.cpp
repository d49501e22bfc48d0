// The reports of the circle intersections: CSV and HTML tables, and the printed sheet. Result rows
// without a found point are listed without coordinates.

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossReportRow.h"

namespace {

const VCalcField<CrossPtRec>& Radius() { return VCrossFieldOf(&CrossPtRec::radius); }

VCalcReportTable& CircleTable(VCalcReport* report)
{
    VCalcReportTable& t = VCrossPointTable(report);
    VCalcFieldReportCol(t, Radius());
    return t;
}

// A circle row (with its radius) or a point row of a report table, whose radius cell shows as
// noRadius says (the two circles' points keep the empty field in the CSV, a chain's end before it).
void TableRow(VCrossData& e, VCalcReportTable& t, const char* label, const CrossPtRec& r, bool circle, bool shown,
              VCalcShow noRadius = VCalcShow::Absent)
{
    VCrossPointRow(e, t, label, r, shown);
    t.Cell(circle ? VCalcShow::Text : noRadius, circle ? VCalcFieldText(e, Radius(), r) : CString());
}

// The sheet's columns are the circle row's: the radius follows the point.
void SheetForm(VCalcSheet* sheet) { VCrossSheetForm(sheet, {30, 30, 30, 30, 30}, {}, VCrossPointCols()); }

// Record k of the sheet: the label, and the row's values when shown.
void SheetRow(VCrossData& e, VCalcSheet* sheet, int k, const char* label, const CrossPtRec* r, bool circle, bool shown)
{
    VCrossSheetPoint(e, sheet, k, label, shown ? r : nullptr, true);
    if (r && shown && circle) sheet->Add(0, k, VCrossPointCols(), VCALCSHEET_NUMBER, VCalcFieldText(e, Radius(), *r));
}

void Widen(VCrossData& e, std::vector<double>* w, const CrossPtRec& r, bool circle, const double& h)
{
    const VCrossWiden widen{e, w, h};
    widen.Point(r);
    if (circle) widen.Value(VCrossPointCols(), VCalcFieldText(e, Radius(), r));
}

} // namespace

int CrossCCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    VCalcReportTable& t = CircleTable(report);
    const char* const labels[] = {"円１", "円２", "交点１", "交点２"};
    for (int i = 0; i < CROSSCC_ROWS; ++i)
        TableRow(*this, t, labels[i], rows[i], i < CROSSCC_ROW_P1, i < CROSSCC_ROW_P1 || IsFound(i), VCalcShow::Kept);
    return 1;
}

int CrossCCData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    SheetForm(sheet);
    if (shapeOnly) return 1;
    const char* const labels[] = {"円1", "円2", "交点", "交点"};
    for (int i = 0; i < CROSSCC_ROWS; ++i)
        SheetRow(*this, sheet, i, labels[i], &rows[i], i < CROSSCC_ROW_P1, i < CROSSCC_ROW_P1 || IsFound(i));
    sheet->widen = [this](const double& h, std::vector<std::vector<double>>* w) {
        for (int i = 0; i < CROSSCC_ROWS; ++i)
            if (i < CROSSCC_ROW_P1 || IsFound(i)) Widen(*this, &(*w)[0], rows[i], i < CROSSCC_ROW_P1, h);
    };
    return 1;
}

int CrossCC2Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    TableRow(*this, CircleTable(report), "円", base, true, true);
    VCalcReportTable& t = CircleTable(report);
    for (int g = 0; g < rows.GroupNum(); ++g) {
        const int lead = rows.Lead(g);
        TableRow(*this, t, "円", *rows.At(lead), true, true);
        for (int k = CROSSCC2_KIND_P1; k <= CROSSCC2_KIND_P2; ++k)
            if (IsRowCalc(lead + k)) TableRow(*this, t, "交点", *rows.At(lead + k), false, true);
    }
    return 1;
}

int CrossCC2Data::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    SheetForm(sheet);
    if (shapeOnly) return 1;
    SheetRow(*this, sheet, 0, "基準円", &base, true, true);
    int k = 1;
    for (int g = 0; g < rows.GroupNum(); ++g) {
        const int lead = rows.Lead(g);
        SheetRow(*this, sheet, k++, "円", rows.At(lead), true, true);
        for (int j = CROSSCC2_KIND_P1; j <= CROSSCC2_KIND_P2; ++j)
            SheetRow(*this, sheet, k++, "交点", rows.At(lead + j), false, IsRowCalc(lead + j));
    }
    sheet->widen = [this](const double& h, std::vector<std::vector<double>>* w) {
        for (int i = 0; i < rows.Size(); ++i)
            if (rows.Kind(i) == CROSSCC2_KIND_CIRCLE || IsRowCalc(i))
                Widen(*this, &(*w)[0], *rows.At(i), rows.Kind(i) == CROSSCC2_KIND_CIRCLE, h);
        Widen(*this, &(*w)[0], base, true, h);
    };
    return 1;
}
