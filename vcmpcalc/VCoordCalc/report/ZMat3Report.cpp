#include "ZMat3Data.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcOutputHtml.h"
#include "ZPairReport.h"

namespace {

constexpr int kBaseForm = 1;
constexpr int kPtForm = 2;

CString Label(const char* format, const CString& value)
{
    CString s;
    s.Format(format, value.GetString());
    return s;
}

} // namespace

int ZMat3Data::CreateCalcReport(VCalcReport* report)
{
    const CString title = ReportTitle();
    *report = VCalcReport(title, title);
    VCalcReportTable& prm = report->AddTable();
    CString width;
    width.Format("%u", 5 * VCOutputHtmlGetWidth(6));
    prm.TableWidth(width);
    // The scale is in the CSV and the printed sheet; the page's table keeps to three columns.
    prm.Col("原点X座標", 6, "right").Col("原点Y座標", 6, "right").Col("回転角", 6, "right");
    prm.Col("倍率", 6, "right").CsvOnly();
    prm.Row().Text(ZText(m_X0)).Text(ZText(m_Y0)).Text(AText(m_Angle)).Text(DText(m_Scale));

    VCalcReportTable& base = report->AddTable();
    ZPairReportSideCols(base);
    for (int i = 0; i < 2; ++i) ZPairReportSides(*this, base.Row(), *Base(i));

    ZPairReportPtTable(*this, report);
    return 1;
}

// Form 0 the parameters after an empty heading row, form 1 the control points, form 2 the points.
int ZMat3Data::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->forms.assign(3, VCalcSheetForm());
    ZPairSheetRowsShape(sheet, kBaseForm);
    ZPairSheetRowsShape(sheet, kPtForm);
    sheet->forms[0].baseWidths = {10, 50, 50, 50, 80};
    if (shapeOnly) return 1;
    VCalcSheetForm& f0 = sheet->forms[0];
    f0.header.push_back({0, VCALCSHEET_HEAD, CString()});
    f0.main = {-1};
    f0.innerLines = false;
    const CString x0 = Label("X0=%s", ZText(m_X0)), y0 = Label("Y0=%s", ZText(m_Y0));
    const CString angle = Label("回転角=%s", AText(m_Angle, 10 + angForm));
    const CString scale = Label("倍率=%s", DText(m_Scale));
    sheet->Add(0, 0, 1, VCALCSHEET_LABEL, x0);
    sheet->Add(0, 0, 2, VCALCSHEET_LABEL, y0);
    sheet->Add(0, 0, 3, VCALCSHEET_LABEL, angle);
    sheet->Add(0, 0, 4, VCALCSHEET_LABEL, scale);
    f0.records.resize(1);
    ZPairSheetRows(*this, sheet, kBaseForm, m_PairList, true);
    ZPairSheetRows(*this, sheet, kPtForm, m_PtList, false);
    sheet->widen = [this, x0, y0, angle, scale](const double& h, std::vector<std::vector<double>>* w) {
        ZPairSheetWiden(w, {{0, 1}, {0, 2}}, {0, 1}, VCalcSheetTextWidth(x0, h));
        ZPairSheetWiden(w, {{0, 1}, {0, 2}}, {0, 2}, VCalcSheetTextWidth(y0, h));
        ZPairSheetWiden(w, {{0, 3}}, {0, 3}, VCalcSheetTextWidth(angle, h));
        ZPairSheetWiden(w, {{0, 4}}, {0, 4}, VCalcSheetTextWidth(scale, h));
        const std::vector<ZPairSheetCol> names = {{1, 0}, {1, 4}, {2, 0}, {2, 4}};
        const std::vector<ZPairSheetCol> coords = {{1, 1}, {1, 2}, {1, 5}, {1, 6}, {2, 1}, {2, 2}, {2, 5}, {2, 6}};
        ZPairSheetWidenRows(*this, h, w, kBaseForm, m_PairList, true, names, coords);
        ZPairSheetWidenRows(*this, h, w, kPtForm, m_PtList, false, names, coords);
    };
    return 1;
}
