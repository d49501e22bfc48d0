#include "ZAffineData.h"

#include "VCalcAffine.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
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
    VCalcReportTable& prm = report->AddTable();
    CString width;
    width.Format("%u", static_cast<UINT>(ZAffineFields().n + 2) * VCOutputHtmlGetWidth(6));
    prm.TableWidth(width);
    for (const ZAffineField& f : ZAffineFields()) prm.Col(f.ReportTitle(), 6, VCalcFieldAlign(f.kind));
    prm.Col("計算式(x)", 6, "center").Col("計算式(y)", 6, "center");
    prm.Row();
    for (const CString& t : r.texts) {
        if (r.ok)
            prm.Text(t);
        else
            prm.Blank();
    }
    prm.Text(kFormulaX).Text(kFormulaY);

    ZPairReportPairTable(*this, report, false, kResidualCols, [&r](const ZPtPairRec& row) { return r.Residuals(row); });

    ZPairReportPtTable(*this, report);
    return 1;
}

int ZAffineData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    sheet->forms.assign(4, VCalcSheetForm());
    ZPairSheetShapes(sheet);
    sheet->forms[0].baseWidths = {5, 30, 30, 30, 30, 30, 30};
    // The second formula gets a column of its own, so that it sits inside the form.
    sheet->forms[1].baseWidths = {5, 30, 40, 40};
    if (shapeOnly) return 1;
    Refit fit(*this);
    sheet->forms[0].main = {-1};
    sheet->forms[0].innerLines = false;
    for (int i = 0; i < ZAffineFields().n && fit.ok; ++i) {
        const ZAffineField& f = ZAffineFields()[i];
        sheet->Add(0, 0, 1 + i, VCALCSHEET_LABEL, CString(f.title) + "=" + fit.texts[i]);
        // A column is as wide as its value, the constants' one half row more (one byte longer).
        sheet->Need(0, 1 + i, 1 + i, 1 + i, f.kind == VCalcFieldKind::Coord ? fit.texts[i] + " " : fit.texts[i]);
    }
    sheet->forms[0].records.resize(1);
    sheet->forms[1].main = {-1};
    sheet->forms[1].innerLines = false;
    sheet->Add(1, 0, 1, VCALCSHEET_LABEL, "計算式");
    sheet->Add(1, 0, 2, VCALCSHEET_LABEL, kFormulaX);
    sheet->Add(1, 0, 3, VCALCSHEET_LABEL, kFormulaY);
    ZPairSheetPointForms(*this, sheet, kResidualCols, [&fit](const ZPtPairRec& r) { return fit.Residuals(r); });
    return 1;
}
