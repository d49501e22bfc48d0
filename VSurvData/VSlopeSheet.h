#pragma once
// What the slope distance and the slope area print alike: every point row with its name,
// coordinates and height, the calculation's own columns after them, and the last column holding
// each run's value, the value of a last run left unmarked, and the signed total.

#include "CString.h"
#include "VCalcSheet.h"
#include "VDocMgr.h"
#include "VSurvCompElm.h"
#include "VSurvDataHelper.h"
#include "VTypes.h"

#include <functional>
#include <utility>
#include <vector>

// The row flags both records share (SDISTREC_* and SMENREC_*).
constexpr BYTE VSLOPEREC_POINT = 0x01;
constexpr BYTE VSLOPEREC_HEIGHT = 0x02;
constexpr BYTE VSLOPEREC_UP = 0x04;

// The list's one form: cells(i, k) adds the calculation's own cells of point row i on record k,
// widen(w, i, h) widens its columns for that row, and the total widens the last column.
template <class E> int VSlopeSheet(E& e, VCalcSheet* sheet, std::vector<double> widths,
                                   const std::vector<const char*>& titles, std::function<void(int, int)> cells,
                                   std::function<void(std::vector<double>&, int, const double&)> widen,
                                   std::function<CString()> total)
{
    VDocMgr* mgr = e.GetDocMgr();
    if (!sheet || !mgr) return 0;
    sheet->unit = 0.125;
    sheet->forms.resize(1);
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = std::move(widths);
    f.Head(titles.begin(), titles.end());
    const int last = static_cast<int>(f.baseWidths.size()) - 1;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        const auto* r = e.Rec(i);
        if (!(r->Flag & VSLOPEREC_POINT)) continue;
        const int k = static_cast<int>(f.main.size());
        f.main.push_back(i);
        VSurvDataPointCells(sheet, mgr, k, r->PtName, r->X, r->Y, (r->Flag & VSLOPEREC_HEIGHT) ? &r->H : nullptr);
        cells(i, k);
    }
    sheet->widen = [&e, mgr, widen, total, last](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w = (*widths)[0];
        for (int i = 0; i < e.GetRecNum(); ++i) {
            const auto* r = e.Rec(i);
            if (!(r->Flag & VSLOPEREC_POINT)) continue;
            VSurvDataWidenPoint(w, mgr, r->PtName, r->X, r->Y, (r->Flag & VSLOPEREC_HEIGHT) ? &r->H : nullptr, h);
            widen(w, i, h);
        }
        VSurvDataWiden(w, last, total(), 3, h);
    };
    return 1;
}

// The main rows of a page, and in column col the value of the last run where it ends unmarked.
template <class E> int VSlopeFormMain(E& e, VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                      int from, int to, int col, const CString& lastValue)
{
    const double y0 = y;
    const int ok = e.VSurvCompElm::CreateVGdbRecPrintListFormMain(page, x, y, jkn, form, from, to);
    if (!jkn && e.GetDocMgr()) jkn = e.GetDocMgr()->GetCalcPrintListJkn();
    VSurvDataLastRowCell(
        &e, page, x, y0, jkn, form, from, to, e.GetLastIdx(),
        [&e](int j) { return (e.Rec(j)->Flag & VSLOPEREC_UP) != 0; }, col, lastValue);
    return ok;
}

// The footer under the last page: "合 計" beside the total in the last column col.
template <class E> int VSlopeFooter(E& e, VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                    int col, const CString& total)
{
    VDocMgr* mgr = e.GetDocMgr();
    if (!mgr) return 1;
    if (!jkn) jkn = mgr->GetCalcPrintListJkn();
    VSurvDataSheetFooter(&e, page, x, y, jkn, form, {col - 2, col - 1},
                         {{col - 1, VCALCSHEET_HEAD, "合 計"}, {col, VCALCSHEET_NUMBER, total}});
    return 1;
}
