#include "ZPairReport.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "ZPairData.h"

#include <algorithm>

namespace {

CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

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

void ZPairReportPointCols(VCalcReportTable& t)
{
    t.Col("№", 1, "right", true).Col("元測点名", 0, "left").Col("元X座標", 3, "right").Col("元Y座標", 3, "right");
    t.Col("先測点名", 0, "left").Col("先X座標", 3, "right").Col("先Y座標", 3, "right");
}

void ZPairReportPointRow(ZPairData& e, VCalcReportTable& t, int i, const ZPtPairRec& r, bool target)
{
    t.Row().Text(Num(i + 1)).Text(r.name[ZPTPAIR_SRC]).Text(e.ZText(r.X[ZPTPAIR_SRC])).Text(e.ZText(r.Y[ZPTPAIR_SRC]));
    if (target)
        t.Text(r.name[ZPTPAIR_DST]).Text(e.ZText(r.X[ZPTPAIR_DST])).Text(e.ZText(r.Y[ZPTPAIR_DST]));
    else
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

void ZPairSheetShapes(VCalcSheet* sheet)
{
    // Widths are eighths of the row height.
    sheet->unit = 0.125;
    if (static_cast<int>(sheet->forms.size()) <= ZPAIRSHEET_PT) sheet->forms.resize(ZPAIRSHEET_PT + 1);
    sheet->forms[ZPAIRSHEET_PAIR].baseWidths.assign(std::begin(kPairWidths), std::end(kPairWidths));
    sheet->forms[ZPAIRSHEET_PT].baseWidths.assign(std::begin(kPairWidths), std::begin(kPairWidths) + 7);
}

void ZPairSheetPointForms(ZPairData& e, VCalcSheet* sheet, const char* const residualTitles[3],
                          const ZPairResidualTexts& residuals)
{
    VCalcSheetForm& pair = sheet->forms[ZPAIRSHEET_PAIR];
    VCalcSheetForm& pt = sheet->forms[ZPAIRSHEET_PT];
    for (int c = 0; c < 7; ++c) {
        pair.header.push_back({c, VCALCSHEET_HEAD, kHeads[c]});
        pt.header.push_back({c, VCALCSHEET_HEAD, kHeads[c]});
    }
    for (int c = 0; c < 3; ++c) pair.header.push_back({7 + c, VCALCSHEET_HEAD, residualTitles[c]});
    for (int i = 0; i < e.m_PairList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PairList.Get(i);
        if (!r->InUse()) continue;
        const int k = static_cast<int>(pair.main.size());
        pair.main.push_back(i);
        PointCells(e, sheet, ZPAIRSHEET_PAIR, k, *r, true);
        const std::vector<CString> res = residuals(*r);
        for (int c = 0; c < static_cast<int>(res.size()) && c < 3; ++c)
            sheet->Add(ZPAIRSHEET_PAIR, k, 7 + c, VCALCSHEET_NUMBER, res[c]);
    }
    for (int i = 0; i < e.m_PtList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PtList.Get(i);
        if (!r->InUse()) continue;
        const int k = static_cast<int>(pt.main.size());
        pt.main.push_back(i);
        PointCells(e, sheet, ZPAIRSHEET_PT, k, *r, r->IsCalc());
    }
    // A form whose cells are all empty still has its records: every in-use row prints its line.
    pair.records.resize(pair.main.size());
    pt.records.resize(pt.main.size());
}

void ZPairSheetWiden(std::vector<std::vector<double>>* w, std::initializer_list<ZPairSheetCol> group, ZPairSheetCol test,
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

void ZPairSheetWidenPoints(ZPairData& e, const double& h, std::vector<std::vector<double>>* w,
                           const ZPairResidualTexts& residuals)
{
    const auto names = {ZPairSheetCol{2, 0}, {2, 4}, {3, 0}, {3, 4}};
    const auto coords = {ZPairSheetCol{2, 1}, {2, 2}, {2, 5}, {2, 6}, {3, 1}, {3, 2}, {3, 5}, {3, 6}};
    auto name = [&](const CString& t, ZPairSheetCol test) { ZPairSheetWiden(w, names, test, VCalcSheetTextWidth(t, h)); };
    auto coord = [&](const double& v, ZPairSheetCol test) {
        ZPairSheetWiden(w, coords, test, VCalcSheetTextWidth(e.ZText(v), h));
    };
    for (int i = 0; i < e.m_PairList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PairList.Get(i);
        if (!r->InUse()) continue;
        name(r->name[ZPTPAIR_SRC], {2, 0});
        name(r->name[ZPTPAIR_DST], {2, 4});
        coord(r->X[ZPTPAIR_SRC], {2, 1});
        coord(r->Y[ZPTPAIR_SRC], {2, 2});
        coord(r->X[ZPTPAIR_DST], {2, 5});
        coord(r->Y[ZPTPAIR_DST], {2, 6});
        const std::vector<CString> res = residuals(*r);
        for (int c = 0; c < static_cast<int>(res.size()) && c < 3; ++c)
            ZPairSheetWiden(w, {{2, 7}, {2, 8}, {2, 9}}, {2, 7 + c}, VCalcSheetTextWidth(res[c], h));
    }
    for (int i = 0; i < e.m_PtList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PtList.Get(i);
        if (!r->InUse()) continue;
        name(r->name[ZPTPAIR_SRC], {3, 0});
        coord(r->X[ZPTPAIR_SRC], {3, 1});
        coord(r->Y[ZPTPAIR_SRC], {3, 2});
        if (!r->IsCalc()) continue;
        name(r->name[ZPTPAIR_DST], {3, 4});
        coord(r->X[ZPTPAIR_DST], {3, 5});
        coord(r->Y[ZPTPAIR_DST], {3, 6});
    }
}
