#include "ZHelmertData.h"

#include "VCalcHelmert.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcOutputHtml.h"
#include "ZPairReport.h"

#include <vector>

namespace {

const char* const kResidualTitles[] = {"ＥＸ", "ＥＹ", "ＥＬ"};

// The report's own fit, for the residuals: the stored ones may be missing (an old record) or
// older than the rows. A fit that fails shows no parameters and no residuals.
struct Refit {
    VCalcHelmert fit;
    bool ok = false;

    explicit Refit(const ZHelmertData& e) { ok = e.Fit(&fit) == ZHELMERT_OK; }
    std::vector<CString> Residuals(ZHelmertData& e, const ZPtPairRec& r)
    {
        if (!ok) return {};
        double ex = 0, ey = 0, el = 0;
        ZHelmertData::Residual(fit, r, &ex, &ey, &el);
        return {e.DText(ex), e.DText(ey), e.DText(el)};
    }
};

} // namespace

int ZHelmertData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Refit r(*this);

    VCalcReportTable& prm = report->AddTable();
    CString width;
    width.Format("%u", 6 * VCOutputHtmlGetWidth(3) + 2 * VCOutputHtmlGetWidth(6));
    prm.TableWidth(width);
    prm.Col("変換前重心X", 3, "right").Col("変換前重心Y", 3, "right").Col("変換後重心X", 3, "right");
    prm.Col("変換後重心Y", 3, "right").Col("回転角度", 3, "right").CsvTitle("回転角").Col("距離比率", 3, "right");
    prm.Col("平均二乗誤差X", 6, "right").Col("平均二乗誤差Y", 6, "right");
    prm.Row();
    if (r.ok) {
        prm.Text(ZText(m_SrcCentX)).Text(ZText(m_SrcCentY)).Text(ZText(m_DstCentX)).Text(ZText(m_DstCentY));
        prm.Text(AText(m_Angle)).Text(RatioText(ShownRatio())).Text(ZText(m_RmsX)).Text(ZText(m_RmsY));
    } else {
        prm.Blank(8);
    }

    ZPairReportPairTable(*this, report, true, kResidualTitles,
                         [this, &r](const ZPtPairRec& row) { return r.Residuals(*this, row); });

    ZPairReportPtTable(*this, report);
    return 1;
}

int ZHelmertData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->forms.assign(4, VCalcSheetForm());
    ZPairSheetShapes(sheet);
    sheet->forms[0].baseWidths = {50, 30, 30, 30, 30, 40, 30};
    sheet->forms[1].baseWidths = {50, 30, 30};
    if (shapeOnly) return 1;
    Refit fit(*this);
    const CString angle = fit.ok ? AText(m_Angle, 10 + angForm) : CString();
    const CString ratio = fit.ok ? RatioText(ShownRatio()) : CString();
    auto z = [this, &fit](const double& v) { return fit.ok ? ZText(v) : CString(); };
    sheet->forms[0].main = {-1, -1};
    sheet->forms[1].main = {-1};
    sheet->forms[0].innerLines = sheet->forms[1].innerLines = false;
    // The centres and the mean square errors widen one pair of columns, the angle and the ratio
    // their own; the labels keep their columns' widths.
    const std::vector<VCalcSheetCol> pair = {{0, 1}, {0, 2}, {1, 1}, {1, 2}};
    sheet->Add(0, 0, 0, VCALCSHEET_LABEL, "重心変換前");
    sheet->AddFit(0, 0, 1, VCALCSHEET_LABEL, z(m_SrcCentX), pair);
    sheet->AddFit(0, 0, 2, VCALCSHEET_LABEL, z(m_SrcCentY), pair);
    sheet->Add(0, 0, 3, VCALCSHEET_LABEL, "回転角");
    sheet->AddFit(0, 0, 4, VCALCSHEET_LABEL, angle);
    sheet->Add(0, 0, 5, VCALCSHEET_LABEL, "距離比率");
    sheet->AddFit(0, 0, 6, VCALCSHEET_LABEL, ratio);
    sheet->Add(0, 1, 0, VCALCSHEET_LABEL, "変換後");
    sheet->AddFit(0, 1, 1, VCALCSHEET_LABEL, z(m_DstCentX), pair);
    sheet->AddFit(0, 1, 2, VCALCSHEET_LABEL, z(m_DstCentY), pair);
    sheet->Add(1, 0, 0, VCALCSHEET_LABEL, "平均二乗誤差");
    sheet->AddFit(1, 0, 1, VCALCSHEET_LABEL, z(m_RmsX), pair);
    sheet->AddFit(1, 0, 2, VCALCSHEET_LABEL, z(m_RmsY), pair);
    ZPairSheetPointForms(*this, sheet, kResidualTitles,
                         [this, &fit](const ZPtPairRec& r) { return fit.Residuals(*this, r); });
    return 1;
}
