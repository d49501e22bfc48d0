#include "ZPairReport.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcOutputHtml.h"
#include "ZPairData.h"
#include "ZPtPair.h"

#include <algorithm>

namespace {

const double kPairWidths[] = {30, 40, 40, 20, 30, 40, 40, 40, 40, 40};
const char* const kHeads[] = {"測点名", "X座標", "Y座標", "-->", "測点名", "X座標", "Y座標"};

// The seven point cells of a printed row: the source, the arrow column left empty, the target.
void PointCells(ZPairData& e, VCalcSheet* sheet, int form, int k, const ZPtPairRec& r, bool target)
{
    sheet->Add(form, k, 0, VCALCSHEET_NAME, r.name[ZPTPAIR_SRC]);
    sheet->Add(form, k, 1, VCALCSHEET_NUMBER, e.ZText(r.X[ZPTPAIR_SRC]));
    sheet->Add(form, k, 2, VCALCSHEET_NUMBER, e.ZText(r.Y[ZPTPAIR_SRC]));
    if (!target) return;
    sheet->Add(form, k, 4, VCALCSHEET_NAME, r.name[ZPTPAIR_DST]);
    sheet->Add(form, k, 5, VCALCSHEET_NUMBER, e.ZText(r.X[ZPTPAIR_DST]));
    sheet->Add(form, k, 6, VCALCSHEET_NUMBER, e.ZText(r.Y[ZPTPAIR_DST]));
}

} // namespace

void ZPairReportSideCols(VCalcReportTable& t)
{
    t.Col("元測点名", 0, "left").Col("元X座標", 3, "right").Col("元Y座標", 3, "right");
    t.Col("先測点名", 0, "left").Col("先X座標", 3, "right").Col("先Y座標", 3, "right");
}

void ZPairReportPointCols(VCalcReportTable& t)
{
    t.NumberCol();
    ZPairReportSideCols(t);
}

void ZPairReportSides(ZPairData& e, VCalcReportTable& t, const ZPtPairRec& r)
{
    t.Text(r.name[ZPTPAIR_SRC]).Text(e.ZText(r.X[ZPTPAIR_SRC])).Text(e.ZText(r.Y[ZPTPAIR_SRC]));
    t.Text(r.name[ZPTPAIR_DST]).Text(e.ZText(r.X[ZPTPAIR_DST])).Text(e.ZText(r.Y[ZPTPAIR_DST]));
}

void ZPairReportPointRow(ZPairData& e, VCalcReportTable& t, int i, const ZPtPairRec& r, bool target)
{
    t.NumberedRow(i);
    if (target) {
        ZPairReportSides(e, t, r);
        return;
    }
    t.Text(r.name[ZPTPAIR_SRC]).Text(e.ZText(r.X[ZPTPAIR_SRC])).Text(e.ZText(r.Y[ZPTPAIR_SRC]));
    t.Blank(3);
}

void ZPairReportPtTable(ZPairData& e, VCalcReport* report)
{
    VCalcReportTable& t = report->AddTable();
    ZPairReportPointCols(t);
    for (int i = 0; i < e.m_PtList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PtList.Get(i);
        if (r->InUse()) ZPairReportPointRow(e, t, i, *r, r->IsCalc());
    }
}

VCalcReportTable& ZPairReportOriginTable(ZPairData& e, VCalcReport* report, const double& x0, const double& y0,
                                         const double& angle)
{
    VCalcReportTable& prm = report->AddTable();
    CString width;
    width.Format("%u", 5 * VCOutputHtmlGetWidth(6));
    prm.TableWidth(width);
    prm.Col("原点X座標", 6, "right").Col("原点Y座標", 6, "right").Col("回転角", 6, "right");
    prm.Row().Text(e.ZText(x0)).Text(e.ZText(y0)).Text(e.AText(angle));
    return prm;
}

CString ZPairLabel(const char* format, const CString& value)
{
    CString s;
    s.Format(format, value.GetString());
    return s;
}

void ZPairSheetLabelLine(VCalcSheet* sheet, const std::vector<CString>& labels)
{
    VCalcSheetForm& f0 = sheet->forms[0];
    f0.header.push_back({0, VCALCSHEET_HEAD, CString()});
    f0.main = {-1};
    f0.innerLines = false;
    for (size_t i = 0; i < labels.size(); ++i) sheet->Add(0, 0, static_cast<int>(i) + 1, VCALCSHEET_LABEL, labels[i]);
    f0.records.resize(1);
}

void ZPairSheetWidenLabelLine(const std::vector<CString>& labels, const double& h, std::vector<std::vector<double>>* w)
{
    for (size_t i = 0; i < labels.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        const double need = VCalcSheetTextWidth(labels[i], h);
        if (col <= 2)
            ZPairSheetWiden(w, {{0, 1}, {0, 2}}, {0, col}, need);
        else
            ZPairSheetWiden(w, {{0, col}}, {0, col}, need);
    }
}

void ZPairSheetRowsShape(VCalcSheet* sheet, int form)
{
    // Widths are eighths of the row height.
    sheet->unit = 0.125;
    if (static_cast<int>(sheet->forms.size()) <= form) sheet->forms.resize(form + 1);
    sheet->forms[form].baseWidths.assign(std::begin(kPairWidths), std::begin(kPairWidths) + 7);
}

void ZPairSheetShapes(VCalcSheet* sheet)
{
    ZPairSheetRowsShape(sheet, ZPAIRSHEET_PT);
    sheet->forms[ZPAIRSHEET_PAIR].baseWidths.assign(std::begin(kPairWidths), std::end(kPairWidths));
}

void ZPairSheetRows(ZPairData& e, VCalcSheet* sheet, int form, const ZPtPairList& rows, bool common)
{
    VCalcSheetForm& f = sheet->forms[form];
    f.Head(kHeads);
    for (int i = 0; i < rows.GetNum(); ++i) {
        const ZPtPairRec* r = rows.Get(i);
        if (common ? !e.PairShown(*r) : !r->InUse()) continue;
        const int k = static_cast<int>(f.main.size());
        f.main.push_back(i);
        PointCells(e, sheet, form, k, *r, common || r->IsCalc());
    }
    // A form whose cells are all empty still has its records: every row shown prints its line.
    f.records.resize(f.main.size());
}

void ZPairSheetPointForms(ZPairData& e, VCalcSheet* sheet, const char* const residualTitles[3],
                          const ZPairResidualTexts& residuals)
{
    ZPairSheetRows(e, sheet, ZPAIRSHEET_PAIR, e.m_PairList, true);
    ZPairSheetRows(e, sheet, ZPAIRSHEET_PT, e.m_PtList, false);
    VCalcSheetForm& pair = sheet->forms[ZPAIRSHEET_PAIR];
    pair.Head(residualTitles, residualTitles + 3, 7);
    for (int k = 0; k < static_cast<int>(pair.main.size()); ++k) {
        const std::vector<CString> res = residuals(*e.m_PairList.Get(pair.main[k]));
        for (int c = 0; c < static_cast<int>(res.size()) && c < 3; ++c)
            sheet->Add(ZPAIRSHEET_PAIR, k, 7 + c, VCALCSHEET_NUMBER, res[c]);
    }
}

void ZPairSheetWiden(std::vector<std::vector<double>>* w, const std::vector<ZPairSheetCol>& group, ZPairSheetCol test,
                     const double& need)
{
    auto at = [w](ZPairSheetCol c) -> double* {
        if (c.form < 0 || c.form >= static_cast<int>(w->size())) return nullptr;
        std::vector<double>& f = (*w)[c.form];
        return c.col >= 0 && c.col < static_cast<int>(f.size()) ? &f[c.col] : nullptr;
    };
    const double* t = at(test);
    if (!t || need <= *t) return;
    for (ZPairSheetCol c : group)
        if (double* v = at(c)) *v = std::max(*v, need);
}

void ZPairSheetWiden(std::vector<std::vector<double>>* w, std::initializer_list<ZPairSheetCol> group,
                     ZPairSheetCol test, const double& need)
{
    ZPairSheetWiden(w, std::vector<ZPairSheetCol>(group), test, need);
}

void ZPairSheetWidenRows(ZPairData& e, const double& h, std::vector<std::vector<double>>* w, int form,
                         const ZPtPairList& rows, bool common, const std::vector<ZPairSheetCol>& names,
                         const std::vector<ZPairSheetCol>& coords)
{
    auto name = [&](const CString& t, int col) { ZPairSheetWiden(w, names, {form, col}, VCalcSheetTextWidth(t, h)); };
    auto coord = [&](const double& v, int col) {
        ZPairSheetWiden(w, coords, {form, col}, VCalcSheetTextWidth(e.ZText(v), h));
    };
    for (int i = 0; i < rows.GetNum(); ++i) {
        const ZPtPairRec* r = rows.Get(i);
        if (common ? !e.PairShown(*r) : !r->InUse()) continue;
        name(r->name[ZPTPAIR_SRC], 0);
        coord(r->X[ZPTPAIR_SRC], 1);
        coord(r->Y[ZPTPAIR_SRC], 2);
        if (!common && !r->IsCalc()) continue;
        name(r->name[ZPTPAIR_DST], 4);
        coord(r->X[ZPTPAIR_DST], 5);
        coord(r->Y[ZPTPAIR_DST], 6);
    }
}

void ZPairSheetWidenPoints(ZPairData& e, const double& h, std::vector<std::vector<double>>* w,
                           const ZPairResidualTexts& residuals)
{
    const std::vector<ZPairSheetCol> names = {{2, 0}, {2, 4}, {3, 0}, {3, 4}};
    const std::vector<ZPairSheetCol> coords = {{2, 1}, {2, 2}, {2, 5}, {2, 6}, {3, 1}, {3, 2}, {3, 5}, {3, 6}};
    ZPairSheetWidenRows(e, h, w, ZPAIRSHEET_PAIR, e.m_PairList, true, names, coords);
    ZPairSheetWidenRows(e, h, w, ZPAIRSHEET_PT, e.m_PtList, false, names, coords);
    for (int i = 0; i < e.m_PairList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PairList.Get(i);
        if (!e.PairShown(*r)) continue;
        const std::vector<CString> res = residuals(*r);
        for (int c = 0; c < static_cast<int>(res.size()) && c < 3; ++c)
            ZPairSheetWiden(w, {{2, 7}, {2, 8}, {2, 9}}, {2, 7 + c}, VCalcSheetTextWidth(res[c], h));
    }
}
