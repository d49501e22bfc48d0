/*
 * Lays out one transform's results as report tables and as a printed sheet, both from the shared
 * pair helpers and the field table kZMatFields.
 */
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
    // Sized first: ZPairSheetForm sets its rule only on an existing form, and ZPairSheetOriginLine
    // indexes forms[0].
    sheet->forms.assign(2, VCalcSheetForm());
    const char* const heads[] = {"X0", "Y0", "回転角"};
    const double widths[] = {50, 50, 50};
    return ZPairSheetForm(*this, sheet, kPtForm, ZPairTable(*this, false), m_PtList, {}, shapeOnly != 0) &&
           ZPairSheetOriginLine<ZMatData>(*this, sheet, kZMatFields, heads, widths, angForm, shapeOnly != 0);
}
