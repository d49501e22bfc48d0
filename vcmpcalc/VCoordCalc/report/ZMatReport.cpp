#include "ZMatData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "ZPairReport.h"

namespace {

constexpr int kPtForm = 1;

} // namespace

int ZMatData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    ZPairReportOriginTable<ZMatData>(*this, report, kZMatFields);
    ZPairReportPtTable(*this, report);
    return 1;
}

// Form 0 the origin and angle, form 1 the points.
int ZMatData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->forms.assign(2, VCalcSheetForm());
    sheet->forms[0].baseWidths = {10, 50, 50, 50};
    if (!ZPairSheetForm(*this, sheet, kPtForm, ZPairTable(*this, false), m_PtList, {}, shapeOnly != 0)) return 0;
    if (shapeOnly) return 1;
    const char* const heads[] = {"X0", "Y0", "回転角"};
    ZPairSheetLabelLine(sheet, ZPairSheetOriginLabels<ZMatData>(*this, kZMatFields, heads, angForm));
    return 1;
}
