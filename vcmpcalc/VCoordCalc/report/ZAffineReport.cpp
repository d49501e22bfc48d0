#include "ZAffineData.h"

#include "VCalcAffine.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcOutputHtml.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "ZPairReport.h"

#include <vector>

namespace {

const char* const kFormulaX = "x=aX+bY+x0";
const char* const kFormulaY = "y=cX+dY+y0";

// The report's own fit; none when the common points give none.
struct Refit {
    VCalcAffine fit;
    bool ok = false;

    explicit Refit(const ZAffineData& e) { ok = e.Fit(&fit) != 0; }
    // DX, DY, DL of a common point; none without a fit.
    std::vector<double> Residuals(const ZPtPairRec& r)
    {
        if (!ok) return {};
        double x = 0, y = 0;
        fit.CalcAffine(r.X[ZPTPAIR_SRC], r.Y[ZPTPAIR_SRC], &x, &y);
        return {x - r.X[ZPTPAIR_DST], y - r.Y[ZPTPAIR_DST], VGetDist(r.X[ZPTPAIR_DST], r.Y[ZPTPAIR_DST], x, y)};
    }
};

const VCalcComputedCol kResidualCols[] = {
    {"ＤＸ", &VDocMgr::DRndText, 4}, {"ＤＹ", &VDocMgr::DRndText, 4}, {"ＤＬ", &VDocMgr::DRndText, 4}};

} // namespace

// The parameters are fitted again from the common points in use; a fit that fails leaves their
// cells and the residuals empty.
int ZAffineData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Refit r(*this);

    // The parameters and the two formulas, in columns of one width.
    VCalcTable<VCalcAffine> t;
    t.fields = ZAffineFields();
    for (const ZAffineField& f : t.fields)
        t.cols.push_back(VCalcCol(f).Html(6).Text([&f](const VCalcAffine& a, int) { return ZAffinePrmText(f, a); }));
    const char* const formulas[][2] = {{"計算式(x)", kFormulaX}, {"計算式(y)", kFormulaY}};
    for (const auto& f : formulas)
        t.cols.push_back(VCalcHeadCol<VCalcAffine>(f[0]).Html(6).Align("center").Text(
            [text = f[1]](const VCalcAffine&, int) { return CString(text); }));
    t.shows = [ok = r.ok](const VCalcAffine&, int c) {
        return ok || c >= ZAffineFields().n ? VCalcShow::Text : VCalcShow::Blank;
    };
    CString width;
    width.Format("%u", static_cast<UINT>(t.cols.size()) * VCOutputHtmlGetWidth(6));
    VCalcTableReport(*this, t, std::vector<const VCalcAffine*>{&r.fit}, &report->AddTable().TableWidth(width));

    ZPairReportPairTable(*this, report, false, kResidualCols, [&r](const ZPtPairRec& row) { return r.Residuals(row); });

    ZPairReportPtTable(*this, report);
    return 1;
}

namespace {

// The parameter line prints each parameter as "a=%s"; the values alone, the constants one byte
// longer, widen its columns (the measured line, not printed).
struct ZAffineLine {
    bool measured = false;
};

VCalcTable<ZAffineLine> ParamLine(const Refit& fit)
{
    VCalcTable<ZAffineLine> t;
    t.noData = true;
    t.cols.push_back(VCalcHeadCol<ZAffineLine>("").Width(5));
    for (const ZAffineField& f : ZAffineFields())
        t.cols.push_back(VCalcHeadCol<ZAffineLine>("").Width(30).Text([&fit, &f](const ZAffineLine& l, int) {
            if (!fit.ok) return CString();
            const CString v = ZAffinePrmText(f, fit.fit);
            if (!l.measured) return CString(f.title) + "=" + v;
            return f.kind == VCalcFieldKind::Coord ? v + " " : v;
        }));
    t.lists = [](const ZAffineLine& l) { return !l.measured; };
    t.measures = [](const ZAffineLine& l) { return l.measured; };
    t.cell = [](const ZAffineLine& l, int, bool) {
        VCalcTableCell c;
        c.measure = l.measured ? 1 : 0;
        return c;
    };
    t.nameStyle = t.numberStyle = VCALCSHEET_BASE;
    return t;
}

// The formulas' line: after the indent, its label and the two formulas, which widen nothing. The
// second formula has a column of its own, so that it sits inside the form.
struct ZAffineFormulas {};

VCalcTable<ZAffineFormulas> FormulaLine()
{
    VCalcTable<ZAffineFormulas> t;
    t.noData = true;
    auto text = [](double width, const char* s) {
        return VCalcHeadCol<ZAffineFormulas>("").Width(width).Text(
            [s](const ZAffineFormulas&, int) { return CString(s); });
    };
    t.cols = {VCalcHeadCol<ZAffineFormulas>("").Width(5), text(30, "計算式"), text(40, kFormulaX), text(40, kFormulaY)};
    t.cell = [](const ZAffineFormulas&, int, bool) {
        VCalcTableCell c;
        c.measure = 0;
        return c;
    };
    t.nameStyle = t.numberStyle = VCALCSHEET_BASE;
    return t;
}

} // namespace

// Form 0 the parameters after an empty heading row, form 1 the formulas, then the common points
// and the points to transform.
int ZAffineData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    sheet->forms.assign(4, VCalcSheetForm());
    Refit fit(*this);
    const auto residuals = [&fit](const ZPtPairRec& r) { return fit.Residuals(r); };
    const std::vector<ZAffineLine> lines = {{false}, {true}};
    const ZAffineFormulas formulas;
    if (!ZPairSheetPointForms(*this, sheet, kResidualCols, residuals, shapeOnly != 0) ||
        !VCalcTableSheet(*this, ParamLine(fit), lines, sheet, 0, 0, shapeOnly != 0) ||
        !VCalcTableSheet(*this, FormulaLine(), std::vector<const ZAffineFormulas*>{&formulas}, sheet, 1, 0,
                         shapeOnly != 0))
        return 0;
    if (shapeOnly) return 1;
    sheet->forms[0].header.push_back({0, VCALCSHEET_HEAD, CString()});
    sheet->forms[0].headRule = sheet->forms[1].headRule = true;
    return 1;
}
