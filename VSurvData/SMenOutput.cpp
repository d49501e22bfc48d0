// The figures, the CSV and HTML tables and the printed list "平面積表" / "斜面積表" of the slope
// area: every parcel with its outline, area, side lengths and directions, every point with its
// coordinates and height, and the signed total in the record's unit.

#include "SMenData.h"

#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VPoly.h"
#include "VRect.h"
#include "VStringPrm.h"
#include "VSurvDataHelper.h"

#include <algorithm>
#include <memory>

CString SMenData::AreaText(int i)
{
    VDocMgr* mgr = GetDocMgr();
    return mgr ? mgr->MRndText(GetMensekiM2toMen(GetMenseki(i))) : CString();
}

CString SMenData::TotalText()
{
    VDocMgr* mgr = GetDocMgr();
    return mgr ? mgr->MRndText(GetMensekiM2toMen(TotalMen)) : CString();
}

namespace {

VPt Center(const VPoly& poly)
{
    VRect r;
    if (!VShapeToVRect(&poly, &r)) return poly.GetPtNum() ? *poly.Pt(0) : VPt{};
    return r.GetCenter();
}

} // namespace

// One body for both figures: the stored one (print false) draws every item and tags the point
// records by row; the printed one follows the switches and may swap the axes.
static void SMenFigure(SMenData& e, const VSurvDataFigure& f)
{
    VDocMgr* mgr = e.GetDocMgr();
    if (!f.work || !mgr) return;
    const VCmdCalcPrintElmJkn& c = f.c;
    const int matNo = e.GetMatNo();
    auto on = [&](int item) { return !f.print || VCmdIsCalcPrintElmJknSw(&c, item) != 0; };
    const VCElmAttr plotAttr = VSurvDataAttr(c.plot.attr, 2);
    const VCElmAttr lineAttr = VSurvDataAttr(c.line1.attr, 3);
    const VCElmAttr distAttr = VSurvDataAttr(c.dist.attr, 5);
    const VCElmAttr dirAttr = VSurvDataAttr(c.dirAng.attr, 6);
    const VCElmAttr areaAttr = VSurvDataAttr(c.area.attr, 8);
    VPoly drawn;
    drawn.closed = 1;
    std::vector<VPt> survey;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        const SMenRec* r = e.Rec(i);
        if (r->Flag & SMENREC_POINT) {
            const VPt q = f.swap ? VPt{r->Y, r->X} : VPt{r->X, r->Y};
            drawn.AddPt(q);
            survey.push_back(VPt{r->X, r->Y});
            if (!f.print) {
                VGdbRec* pt = VCadCreateZahyo(0, r->PtName, matNo, &q, nullptr, &plotAttr, &c.plot.layer);
                if (pt) VSurvCompElmSetNo(pt, i);
                VSurvDataAdd(f.work, pt);
            } else {
                VSurvDataPrintPoint(f.work, c, q, r->PtName, f.nameGap, matNo);
            }
        }
        if (!e.IsClosing(i) || !drawn.GetPtNum()) continue;
        if (on(VCMDCALCPRINT_LINE1))
            VSurvDataAdd(f.work, VSurvDataShape(drawn.Clone(), lineAttr, c.line1.layer, matNo,
                                                f.print ? VSURVDATA_FIG_LINE : 0));
        if (on(VCMDCALCPRINT_AREA)) {
            const VPt m = Center(drawn);
            VSurvDataAdd(f.work, VSurvDataText(mgr->MRndText(e.GetMensekiM2toMen(e.GetMenseki(i))) + e.GetMenType(),
                                               m, m, c.area.size, 0.0, 8, 0, areaAttr, c.area.layer, matNo,
                                               VSURVDATA_FIG_AREA));
        }
        const int n = drawn.GetPtNum();
        for (int k = 1; k <= n; ++k) {
            const VPt a = *drawn.Pt(k - 1);
            const VPt b = *drawn.Pt(k % n);
            const VPt sa = survey[static_cast<size_t>(k - 1)];
            const VPt sb = survey[static_cast<size_t>(k % n)];
            if (on(VCMDCALCPRINT_DIST))
                VSurvDataAdd(f.work, VSurvDataText(mgr->DRndText(VGGetDist(sa, sb)), a, b, c.dist.size, 0.1, 1,
                                                   VSTRF_READABLE, distAttr, c.dist.layer, matNo, VSURVDATA_FIG_DIST));
            if (on(VCMDCALCPRINT_DIRANG)) {
                const double dir = VGGetAngle(sa, sb);
                VSurvDataAdd(f.work, VSurvDataText(f.print ? mgr->ARndText2(dir) : mgr->ARndText(dir), a, b,
                                                   c.dirAng.size, 0.1, 5, VSTRF_READABLE, dirAttr, c.dirAng.layer,
                                                   matNo, VSURVDATA_FIG_DIR));
            }
        }
        drawn.Clear();
        survey.clear();
    }
}

int SMenData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    return VSurvDataWorkFigure(this, rec, [this](const VSurvDataFigure& f) { SMenFigure(*this, f); });
}

VGdbRec* SMenData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VSurvDataPrintFigure(this, jkn, mode, [this](const VSurvDataFigure& f) { SMenFigure(*this, f); });
}

int SMenData::CreateCalcReport(VCalcReport* report)
{
    VDocMgr* mgr = GetDocMgr();
    if (!report || !mgr) return 0;
    VCalcReportTable& t = VSurvDataPointReport(report, Name.IsEmpty() ? CString("斜面積計算") : Name,
                                               MenMode == 0 ? "平面積" : "斜面積", TotalText(), GetMenType(), {"面積"});
    for (int i = 0; i < GetRecNum(); ++i) {
        const SMenRec* r = Rec(i);
        if (!(r->Flag & SMENREC_POINT)) continue;
        VSurvDataPointRow(t, mgr, i, r->PtName, r->X, r->Y, (r->Flag & SMENREC_HEIGHT) ? &r->H : nullptr);
        t.Text(IsClosing(i) ? AreaText(i) : CString());
    }
    return 1;
}

int SMenData::CreateCalcSheet(VCalcSheet* sheet, int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!sheet || !mgr) return 0;
    sheet->unit = 0.125;
    sheet->forms.resize(1);
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = {20, 30, 30, 30, 40};
    const char* titles[5] = {"点名", "X座標", "Y座標", "標高", "面積"};
    for (int c = 0; c < 5; ++c) f.header.push_back({c, VCALCSHEET_HEAD, titles[c]});
    for (int i = 0; i < GetRecNum(); ++i) {
        const SMenRec* r = Rec(i);
        if (!(r->Flag & SMENREC_POINT)) continue;
        const int k = static_cast<int>(f.main.size());
        f.main.push_back(i);
        VSurvDataPointCells(sheet, mgr, k, r->PtName, r->X, r->Y, (r->Flag & SMENREC_HEIGHT) ? &r->H : nullptr);
        // An unmarked last parcel's area depends on the page it falls on (see the main rows).
        if (r->Flag & SMENREC_UP) sheet->Add(0, k, 4, VCALCSHEET_NUMBER, AreaText(i) + GetMenType());
    }
    sheet->widen = [this, mgr](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w = (*widths)[0];
        for (int i = 0; i < GetRecNum(); ++i) {
            const SMenRec* r = Rec(i);
            if (!(r->Flag & SMENREC_POINT)) continue;
            VSurvDataWidenPoint(w, mgr, r->PtName, r->X, r->Y, (r->Flag & SMENREC_HEIGHT) ? &r->H : nullptr, h);
            if (IsClosing(i)) VSurvDataWiden(w, 4, AreaText(i), 3, h);
        }
        VSurvDataWiden(w, 4, TotalText(), 3, h);
    };
    return 1;
}

int SMenData::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                             int from, int to)
{
    const double y0 = y;
    const int ok = VSurvCompElm::CreateVGdbRecPrintListFormMain(page, x, y, jkn, form, from, to);
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    const int last = GetLastIdx();
    VSurvDataLastRowCell(this, page, x, y0, jkn, form, from, to, last,
                         [this](int j) { return (Rec(j)->Flag & SMENREC_UP) != 0; }, 4,
                         last >= 0 ? AreaText(last) + GetMenType() : CString());
    return ok;
}

int SMenData::GetListFormFooterRecNum(int, int to) { return to == GetListFormMainRecNum() - 1 ? 1 : 0; }

int SMenData::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                               int form, int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!mgr) return 1;
    if (!jkn) jkn = mgr->GetCalcPrintListJkn();
    VSurvDataSheetFooter(this, page, x, y, jkn, form, {2, 3},
                         {{3, VCALCSHEET_HEAD, "合 計"}, {4, VCALCSHEET_NUMBER, TotalText() + GetMenType()}});
    return 1;
}
