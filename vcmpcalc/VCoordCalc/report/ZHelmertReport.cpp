#include "ZHelmertData.h"

#include "VCalcHelmert.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcOutputHtml.h"
#include "VDocMgr.h"
#include "ZPairReport.h"

#include <vector>

namespace {

const VCalcComputedCol kResidualCols[] = {
    {"ＥＸ", &VDocMgr::DRndText, 4}, {"ＥＹ", &VDocMgr::DRndText, 4}, {"ＥＬ", &VDocMgr::DRndText, 4}};

// The report's own fit, for the residuals: the stored ones may be missing (an old record) or
// older than the rows. A fit that fails shows no parameters and no residuals.
struct Refit {
    VCalcHelmert fit;
    bool ok = false;

    explicit Refit(const ZHelmertData& e) { ok = e.Fit(&fit) == ZHELMERT_OK; }
    std::vector<double> Residuals(const ZPtPairRec& r)
    {
        if (!ok) return {};
        double ex = 0, ey = 0, el = 0;
        ZHelmertData::Residual(fit, r, &ex, &ey, &el);
        return {ex, ey, el};
    }
};

// The page's parameter columns: the mean square errors twice a coordinate's width, every other
// value a coordinate's.
UINT PrmWidth(const ZHelmertField& f)
{
    return f.dbl == &ZHelmertData::m_RmsX || f.dbl == &ZHelmertData::m_RmsY ? 6 : 3;
}

} // namespace

int ZHelmertData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Refit r(*this);

    VCalcTable<ZHelmertData> t;
    t.fields = ZHelmertFields();
    UINT sum = 0;
    for (const ZHelmertField& f : t.fields) {
        if (!f.HasColumn()) continue;
        sum += VCOutputHtmlGetWidth(PrmWidth(f));
        const VCalcTableCol<ZHelmertData> c =
            VCalcCol(f).Html(static_cast<int>(PrmWidth(f))).Text([this, &f](const ZHelmertData&, int) {
                return PrmText(f);
            });
        // The page heads the angle in full; the CSV keeps the parameter row's heading.
        t.cols.push_back(f.kind == VCalcFieldKind::Angle ? c.CsvHead(f.title) : c);
    }
    t.shows = [ok = r.ok](const ZHelmertData&, int) { return ok ? VCalcShow::Text : VCalcShow::Blank; };
    CString width;
    width.Format("%u", sum);
    VCalcTableReport(*this, t, std::vector<const ZHelmertData*>{this}, &report->AddTable().TableWidth(width));

    ZPairReportPairTable(*this, report, true, kResidualCols, [&r](const ZPtPairRec& row) { return r.Residuals(row); });

    ZPairReportPtTable(*this, report);
    return 1;
}

int ZHelmertData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->forms.assign(4, VCalcSheetForm());
    sheet->forms[0].baseWidths = {50, 30, 30, 30, 30, 40, 30};
    sheet->forms[1].baseWidths = {50, 30, 30};
    Refit fit(*this);
    const auto residuals = [&fit](const ZPtPairRec& r) { return fit.Residuals(r); };
    if (!ZPairSheetPointForms(*this, sheet, kResidualCols, residuals, shapeOnly != 0)) return 0;
    if (shapeOnly) return 1;
    const VCalcFields<ZHelmertData> t = ZHelmertFields();
    auto field = [&t](double ZHelmertData::*m) -> const ZHelmertField& { return t[t.Find(m)]; };
    auto z = [this, &fit, &field, angForm](double ZHelmertData::*m) {
        return fit.ok ? PrmText(field(m), 10 + angForm) : CString();
    };
    sheet->forms[0].main = {-1, -1};
    sheet->forms[1].main = {-1};
    sheet->forms[0].headRule = sheet->forms[1].headRule = true;
    sheet->forms[0].header.push_back({0, VCALCSHEET_HEAD, CString()});
    // The centres and the mean square errors widen one pair of columns, the angle and the ratio
    // their own; the labels keep their columns' widths.
    const std::vector<VCalcSheetCol> pair = {{0, 1}, {0, 2}, {1, 1}, {1, 2}};
    sheet->Add(0, 0, 0, VCALCSHEET_BASE_RIGHT, "重心変換前");
    sheet->AddFit(0, 0, 1, VCALCSHEET_BASE_RIGHT, z(&ZHelmertData::m_SrcCentX), pair);
    sheet->AddFit(0, 0, 2, VCALCSHEET_BASE_RIGHT, z(&ZHelmertData::m_SrcCentY), pair);
    sheet->Add(0, 0, 3, VCALCSHEET_BASE_RIGHT, field(&ZHelmertData::m_Angle).title);
    sheet->AddFit(0, 0, 4, VCALCSHEET_BASE_RIGHT, z(&ZHelmertData::m_Angle));
    sheet->Add(0, 0, 5, VCALCSHEET_BASE_RIGHT, field(&ZHelmertData::m_Ratio).title);
    sheet->AddFit(0, 0, 6, VCALCSHEET_BASE_RIGHT, z(&ZHelmertData::m_Ratio));
    sheet->Add(0, 1, 0, VCALCSHEET_BASE_RIGHT, "変換後");
    sheet->AddFit(0, 1, 1, VCALCSHEET_BASE_RIGHT, z(&ZHelmertData::m_DstCentX), pair);
    sheet->AddFit(0, 1, 2, VCALCSHEET_BASE_RIGHT, z(&ZHelmertData::m_DstCentY), pair);
    sheet->Add(1, 0, 0, VCALCSHEET_BASE_RIGHT, "平均二乗誤差");
    sheet->AddFit(1, 0, 1, VCALCSHEET_BASE_RIGHT, z(&ZHelmertData::m_RmsX), pair);
    sheet->AddFit(1, 0, 2, VCALCSHEET_BASE_RIGHT, z(&ZHelmertData::m_RmsY), pair);
    return 1;
}
