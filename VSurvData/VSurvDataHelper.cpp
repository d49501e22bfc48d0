/*
 * Supplies shared pieces for printing calculation records: a centre point, print conditions with a
 * fallback, cells laid over rows, padded area totals, column widening and a check of row counts
 * before reading. The last row's cell goes through the general cell printer, which builds a
 * one-record sheet. The pads computed from the rounding settings are the ones the total lines
 * take.
 */
#include "VSurvDataHelper.h"

#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCadRnd.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGBounds.h"
#include "VGdbTbl.h"
#include "VPoly.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompElm.h"

#include <algorithm>
#include <memory>

VPt VSurvDataCenter(const VPoly& poly)
{
    VRect r;
    if (!VShapeToVRect(&poly, &r)) return poly.GetPtNum() ? *poly.Pt(0) : VPt{};
    return r.GetCenter();
}

// The reference points into the manager's data or at *defaults, so defaults must outlive its use.
const VCmdCalcPrintElmJkn& VSurvDataElmJkn(VDocMgr* mgr, UINT typeId, VCmdCalcPrintElmJkn* defaults)
{
    if (mgr)
        if (VCmdCalcPrintElmJkn* jkn = mgr->GetCalcPrintElmJkn(typeId)) return *jkn;
    VCmdCalcPrintElmJknInit(defaults);
    return *defaults;
}

void VSurvDataSheetCells(VSurvCompElm* elm, VCParts* page, const double& x, const double& y, VCmdCalcPrintListJkn* jkn,
                         int form, const std::vector<VCalcSheetCell>& cells)
{
    if (!elm || !jkn || cells.empty()) return;
    VCalcSheet one;
    // Empty forms fill the places before it, so that the index form stays valid; record 0 is the
    // only one.
    one.forms.resize(static_cast<size_t>(form) + 1);
    one.forms[form].records.push_back(cells);
    VCmdCalcPrintListJkn plain = *jkn;
    // Cleared in a copy, so the caller's conditions keep their line switch.
    plain.sw = static_cast<BYTE>(plain.sw & ~VCMDCALCLIST_SW_LINE);
    double px = x;
    double py = y;
    VCalcSheetMain(one, elm, page, px, py, &plain, form, 0, 0);
}

void VSurvDataLastRowCell(VSurvCompElm* elm, VCParts* page, const double& x, const double& y0,
                          VCmdCalcPrintListJkn* jkn, int form, int from, int to, int last,
                          const std::function<bool(int)>& closing, int col, const CString& text)
{
    if (!elm || !jkn || last < 0 || closing(last)) return;
    bool printed = false;
    for (int k = from < 0 ? 0 : from; k <= to; ++k) {
        const int j = elm->GetListFormMainRecToDataIdx(k);
        if (j < 0) continue;
        // The text appears only if an earlier row in from..to closes a run. Rows without data
        // still take a height: with from 10, row 12 lies at y0 - 2×rowHeight.
        if (j == last && printed)
            VSurvDataSheetCells(elm, page, x, y0 - (k - from) * jkn->rowHeight, jkn, form,
                                {{col, VCALCSHEET_NUMBER, text}});
        if (closing(j)) printed = true;
    }
}

VSurvDataAreaPads VSurvDataAreaPadsOf(VDocMgr* mgr)
{
    VSurvDataAreaPads p;
    const VCadRnd* rnd = mgr ? mgr->GetRnd() : nullptr;
    if (!rnd) return p;
    const int M = rnd->disp[VCADRND_AREA].digits;
    const int B = rnd->disp[VCADRND_AREA2].digits;
    const int T = rnd->disp[VCADRND_CHISEKI].digits;
    p.doubled = M > B ? M - B : 0;
    p.area = B > M ? B - M : 0;
    // A value without decimals has no decimal point either.
    const int d = std::max(M, B);
    // With M = 2, B = 4 and T = 0, area gets 2 and land 4+1 = 5, the extra place standing for the
    // point.
    p.land = d - (T == 0 && d != 0 ? -1 : T);
    return p;
}

void VSurvDataAreaTotals(VCalcSheetForm* form, int label, int value, const CString& doubled, const CString& area,
                         const CString& land, const VSurvDataAreaPads& pads)
{
    const char* const labels[] = {"倍面積", "面　積", "地　積"};
    const CString* const values[] = {&doubled, &area, &land};
    const int padOf[] = {pads.doubled, pads.area, pads.land};
    for (int i = 0; i < 3; ++i) {
        std::vector<VCalcSheetCell> line = VCalcSheetTotalLine(label, VCALCSHEET_HEAD, labels[i], value, *values[i]);
        line.back().pad = padOf[i];
        if (i == 2) line.push_back({value, VCALCSHEET_UNIT, "㎡"});
        form->footer.push_back(std::move(line));
    }
}

void VSurvDataWiden(std::vector<double>& w, int c, const CString& text, int extra, const double& rowHeight)
{
    // Seven characters plus 3 extra at row height 4 need 10×4×0.5 = 20; a wider column keeps its
    // width.
    const double need = (text.GetLength() + extra) * rowHeight * 0.5;
    if (c >= 0 && c < static_cast<int>(w.size()) && need > w[static_cast<size_t>(c)]) w[static_cast<size_t>(c)] = need;
}

int VSurvDataCanReadRows(CFile* file, std::int32_t n, ULONGLONG minRowBytes)
{
    // A negative count must stop here, as the cast would turn it into a huge unsigned one.
    if (n < 0) return 0;
    return VFileCanRead(file, static_cast<ULONGLONG>(n) * minRowBytes);
}
