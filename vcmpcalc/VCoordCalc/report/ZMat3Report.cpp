#include "ZMat3Data.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "ZPairReport.h"

namespace {

constexpr int kBaseForm = 1;
constexpr int kPtForm = 2;

} // namespace

int ZMat3Data::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    // The scale is in the CSV and the printed sheet; the page's table keeps to three columns.
    ZPairReportOriginTable<ZMat3Data>(*this, report, kZMat3Fields);

    VCalcTableReport(*this, ZPairTable(*this, true, false), ZPairRows(m_PairList), &report->AddTable());

    ZPairReportPtTable(*this, report);
    return 1;
}

// Form 0 the parameters, form 1 the control points, form 2 the points.
int ZMat3Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->forms.assign(3, VCalcSheetForm());
    const std::vector<int> forms = {kBaseForm, kPtForm};
    const char* const heads[] = {"X0", "Y0", "回転角", "倍率"};
    const double widths[] = {50, 50, 50, 80};
    return ZPairSheetForm(*this, sheet, kBaseForm, ZPairTable(*this, true), m_PairList, forms, shapeOnly != 0) &&
           ZPairSheetForm(*this, sheet, kPtForm, ZPairTable(*this, false), m_PtList, forms, shapeOnly != 0) &&
           ZPairSheetOriginLine<ZMat3Data>(*this, sheet, kZMat3Fields, heads, widths, angForm, shapeOnly != 0);
}
