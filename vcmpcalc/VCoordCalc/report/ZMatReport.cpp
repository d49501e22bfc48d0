#include "ZMatData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcOutputHtml.h"
#include "ZPairReport.h"

namespace {

constexpr int kPtForm = 1;

CString Label(const char* format, const CString& value)
{
    CString s;
    s.Format(format, value.GetString());
    return s;
}

} // namespace

int ZMatData::CreateCalcReport(VCalcReport* report)
{
    const CString title = ReportTitle();
    *report = VCalcReport(title, title);
    VCalcReportTable& prm = report->AddTable();
    CString width;
    width.Format("%u", 5 * VCOutputHtmlGetWidth(6));
    prm.TableWidth(width);
    prm.Col("原点X座標", 6, "right").Col("原点Y座標", 6, "right").Col("回転角", 6, "right");
    prm.Row().Text(ZText(m_X0)).Text(ZText(m_Y0)).Text(AText(m_Angle));
    ZPairReportPtTable(*this, report);
    return 1;
}

// Form 0 the origin and angle after an empty heading row, form 1 the points.
int ZMatData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->forms.assign(2, VCalcSheetForm());
    ZPairSheetRowsShape(sheet, kPtForm);
    sheet->forms[0].baseWidths = {10, 50, 50, 50};
    if (shapeOnly) return 1;
    VCalcSheetForm& f0 = sheet->forms[0];
    f0.header.push_back({0, VCALCSHEET_HEAD, CString()});
    f0.main = {-1};
    f0.innerLines = false;
    const CString x0 = Label("X0=%s", ZText(m_X0)), y0 = Label("Y0=%s", ZText(m_Y0));
    const CString angle = Label("回転角=%s", AText(m_Angle, 10 + angForm));
    sheet->Add(0, 0, 1, VCALCSHEET_LABEL, x0);
    sheet->Add(0, 0, 2, VCALCSHEET_LABEL, y0);
    sheet->Add(0, 0, 3, VCALCSHEET_LABEL, angle);
    f0.records.resize(1);
    ZPairSheetRows(*this, sheet, kPtForm, m_PtList, false);
    sheet->widen = [this, x0, y0, angle](const double& h, std::vector<std::vector<double>>* w) {
        ZPairSheetWiden(w, {{0, 1}, {0, 2}}, {0, 1}, VCalcSheetTextWidth(x0, h));
        ZPairSheetWiden(w, {{0, 1}, {0, 2}}, {0, 2}, VCalcSheetTextWidth(y0, h));
        ZPairSheetWiden(w, {{0, 3}}, {0, 3}, VCalcSheetTextWidth(angle, h));
        ZPairSheetWidenRows(*this, h, w, kPtForm, m_PtList, false, {{kPtForm, 0}, {kPtForm, 4}},
                            {{kPtForm, 1}, {kPtForm, 2}, {kPtForm, 5}, {kPtForm, 6}});
    };
    return 1;
}
