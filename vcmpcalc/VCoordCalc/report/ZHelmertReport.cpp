#include "ZHelmertData.h"

#include "VCalcHelmert.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcOutputHtml.h"
#include "VDocMgr.h"
#include "ZPairReport.h"

#include <functional>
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

namespace {

// A parameter line of the printed list: its label, a pair of values after it, and on the turn's
// line the rotation angle and the ratio, each after its title.
struct ZHelmertLine {
    const char* label;
    double ZHelmertData::*x;
    double ZHelmertData::*y;
    bool turn;
};

// The lines set as text to the right, on the row's lower edge: the labels and titles keep their
// columns' widths, the pairs widen one pair of columns (and the other form's), the angle and the
// ratio their own. The turn's columns only where a line has them.
VCalcTable<ZHelmertLine> LineTable(ZHelmertData& e, bool fitted, bool turn, int other)
{
    const VCalcFields<ZHelmertData> fields = ZHelmertFields();
    const ZHelmertField& angle = fields[fields.Find(&ZHelmertData::m_Angle)];
    const ZHelmertField& ratio = fields[fields.Find(&ZHelmertData::m_Ratio)];
    auto value = [&e, fitted, fields](std::function<double ZHelmertData::*(const ZHelmertLine&)> of) {
        return VCalcHeadCol<ZHelmertLine>("").Width(30).Text([&e, fitted, fields, of](const ZHelmertLine& l, int mode) {
            double ZHelmertData::*m = of(l);
            return fitted && m ? e.PrmText(fields[fields.Find(m)], mode) : CString();
        });
    };
    VCalcTable<ZHelmertLine> t;
    t.noData = true;
    t.alike = {other};
    t.cols.push_back(VCalcHeadCol<ZHelmertLine>("").Width(50));
    t.cols.push_back(value([](const ZHelmertLine& l) { return l.x; }).Group(0));
    t.cols.push_back(value([](const ZHelmertLine& l) { return l.y; }).Group(0));
    static constexpr int label = 0;
    int angleTitle = -1, ratioTitle = -1;
    if (turn) {
        angleTitle = static_cast<int>(t.cols.size());
        t.cols.push_back(VCalcHeadCol<ZHelmertLine>("").Width(30));
        t.cols.push_back(value([](const ZHelmertLine& l) { return l.turn ? &ZHelmertData::m_Angle : nullptr; }));
        ratioTitle = static_cast<int>(t.cols.size());
        t.cols.push_back(VCalcHeadCol<ZHelmertLine>("").Width(40));
        t.cols.push_back(value([](const ZHelmertLine& l) { return l.turn ? &ZHelmertData::m_Ratio : nullptr; }));
    }
    t.cell = [angleTitle, ratioTitle, angleHead = angle.title, ratioHead = ratio.title](const ZHelmertLine& l,
                                                                                               int c, bool) {
        if (c == label) return VCalcTableCell::Label(l.label);
        if (c == angleTitle || c == ratioTitle)
            return l.turn ? VCalcTableCell::Label(c == angleTitle ? angleHead : ratioHead)
                          : VCalcTableCell(VCalcShow::Blank);
        return VCalcTableCell();
    };
    t.nameStyle = t.numberStyle = t.labelStyle = VCALCSHEET_BASE_RIGHT;
    return t;
}

} // namespace

// Form 0 the centres before and after with the angle and the ratio, after an empty heading row;
// form 1 the mean square errors; then the common points and the points to transform.
int ZHelmertData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->forms.assign(4, VCalcSheetForm());
    Refit fit(*this);
    const auto residuals = [&fit](const ZPtPairRec& r) { return fit.Residuals(r); };
    const std::vector<ZHelmertLine> centres = {
        {"重心変換前", &ZHelmertData::m_SrcCentX, &ZHelmertData::m_SrcCentY, true},
        {"変換後", &ZHelmertData::m_DstCentX, &ZHelmertData::m_DstCentY, false}};
    const std::vector<ZHelmertLine> errors = {{"平均二乗誤差", &ZHelmertData::m_RmsX, &ZHelmertData::m_RmsY, false}};
    const bool heads = shapeOnly != 0;
    if (!ZPairSheetPointForms(*this, sheet, kResidualCols, residuals, heads) ||
        !VCalcTableSheet(*this, LineTable(*this, fit.ok, true, 1), centres, sheet, 0, 10 + angForm, heads) ||
        !VCalcTableSheet(*this, LineTable(*this, fit.ok, false, 0), errors, sheet, 1, 10 + angForm, heads))
        return 0;
    if (heads) return 1;
    sheet->forms[0].header.push_back({0, VCALCSHEET_HEAD, CString()});
    sheet->forms[0].headRule = sheet->forms[1].headRule = true;
    return 1;
}
