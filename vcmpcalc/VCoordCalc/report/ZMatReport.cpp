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
    ZPairSheetRowsShape(sheet, kPtForm);
    sheet->forms[0].baseWidths = {10, 50, 50, 50};
    if (shapeOnly) return 1;
    const std::vector<CString> labels = {ZPairLabel("X0=%s", ZText(m_X0)), ZPairLabel("Y0=%s", ZText(m_Y0)),
                                         ZPairLabel("回転角=%s", AText(m_Angle, 10 + angForm))};
    ZPairSheetLabelLine(sheet, labels);
    ZPairSheetRows(*this, sheet, kPtForm, m_PtList, false, {kPtForm});
    return 1;
}
