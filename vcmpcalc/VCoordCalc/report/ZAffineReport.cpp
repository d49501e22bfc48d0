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

// The report's own fit: the six parameters as texts, empty when the common points give none.
struct Refit {
    VCalcAffine fit;
    bool ok = false;
    std::vector<CString> texts; // in the order of kZAffineFields

    explicit Refit(const ZAffineData& e)
    {
        ok = e.Fit(&fit) != 0;
        for (const ZAffineField& f : ZAffineFields()) texts.push_back(ok ? ZAffinePrmText(f, fit) : CString());
    }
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

int ZAffineData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    sheet->forms.assign(4, VCalcSheetForm());
    sheet->forms[0].baseWidths = {5, 30, 30, 30, 30, 30, 30};
    // The second formula gets a column of its own, so that it sits inside the form.
    sheet->forms[1].baseWidths = {5, 30, 40, 40};
    Refit fit(*this);
    const auto residuals = [&fit](const ZPtPairRec& r) { return fit.Residuals(r); };
    if (!ZPairSheetPointForms(*this, sheet, kResidualCols, residuals, shapeOnly != 0)) return 0;
    if (shapeOnly) return 1;
    sheet->forms[0].main = {-1};
    sheet->forms[0].headRule = sheet->forms[1].headRule = true;
    sheet->forms[0].header.push_back({0, VCALCSHEET_HEAD, CString()});
    for (int i = 0; i < ZAffineFields().n && fit.ok; ++i) {
        const ZAffineField& f = ZAffineFields()[i];
        sheet->Add(0, 0, 1 + i, VCALCSHEET_BASE, CString(f.title) + "=" + fit.texts[i]);
        // A column is as wide as its value, the constants' one half row more (one byte longer).
        sheet->Need(0, 1 + i, 1 + i, 1 + i, f.kind == VCalcFieldKind::Coord ? fit.texts[i] + " " : fit.texts[i]);
    }
    sheet->forms[0].records.resize(1);
    sheet->forms[1].main = {-1};
    sheet->Add(1, 0, 1, VCALCSHEET_BASE, "計算式");
    sheet->Add(1, 0, 2, VCALCSHEET_BASE, kFormulaX);
    sheet->Add(1, 0, 3, VCALCSHEET_BASE, kFormulaY);
    return 1;
}
