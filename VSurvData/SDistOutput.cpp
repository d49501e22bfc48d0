// The figures, the CSV and HTML tables and the printed list "平面距離表" / "斜面距離表" of the slope
// distance: every point with its section distance, every segment with its length, and the signed
// total in the record's unit (the figures always in metres).

#include "SDistData.h"

#include "VCalcFigDraw.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VPoly.h"
#include "VSlopeSheet.h"
#include "VStringPrm.h"
#include "VSurvDataHelper.h"

#include <algorithm>
#include <memory>

CString SDistData::SectionText(int i)
{
    VDocMgr* mgr = GetDocMgr();
    return mgr && Rec(i) ? mgr->DRndText(GetDistM2toDist(Rec(i)->Dist2)) : CString();
}

CString SDistData::SegmentText(int i)
{
    VDocMgr* mgr = GetDocMgr();
    return mgr ? mgr->DRndText(GetDistM2toDist(GetDist(i))) : CString();
}

CString SDistData::TotalText()
{
    VDocMgr* mgr = GetDocMgr();
    return mgr ? mgr->DRndText(GetDistM2toDist(TotalDist)) : CString();
}

// One statement for both figures: the stored one draws each run as one polyline, the printed one
// side by side without a record type. A run's length stands at its middle side, at the size of
// the direction texts and, in print, under the plot-mark switch, as its conditions have always
// done.
static VCalcFig SDistFigure(SDistData& e, bool print)
{
    VCalcFig fig;
    VDocMgr* mgr = e.GetDocMgr();
    if (!mgr) return fig;
    const int last = e.GetLastIdx();
    VPoly run;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        const SDistRec* r = e.Rec(i);
        if (r->Flag & SDISTREC_POINT) {
            const VPt q{r->X, r->Y};
            fig.Point(r->PtName, q, i);
            if (const int n = run.GetPtNum()) {
                const VPt prev = *run.Pt(n - 1);
                if (print) fig.Line(prev, q, VCMDCALCPRINT_LINE1).typeNo = VCALCFIG_NOTYPE;
                fig.Dist(r->Dist2, prev, q);
            }
            run.AddPt(q);
        }
        if (!(r->Flag & SDISTREC_UP) && i != last) continue;
        const int n = run.GetPtNum();
        if (n >= 2) {
            if (!print) fig.Shape(VCALCFIG_POLY, run.Clone(), VCMDCALCPRINT_LINE1).typeNo = VCALCFIG_NOTYPE;
            VCalcFigPart& t = fig.SegText(mgr->DRndText(r->Dist), *run.Pt(n / 2 - 1), *run.Pt(n / 2),
                                          VCMDCALCPRINT_DIST, {5, 0.1, 0.0, VSTRF_READABLE, false});
            t.sizeItem = VCMDCALCPRINT_DIRANG;
            t.switchItem = VCMDCALCPRINT_PLOT;
        }
        run.Clear();
    }
    return fig;
}

int SDistData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, SDistFigure(*this, false)); }

VGdbRec* SDistData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, SDistFigure(*this, true));
}

// The list's table (VSlopeTable), each point's section distance after the first of its run, and
// each segment's length on its closing row; the sheet prints the length with its unit on a marked
// closing row only (an unmarked last segment's depends on the page it falls on, see the main rows)
// and measures it without.
VCalcTable<SDistRec> SDistData::ListTable(bool sheet)
{
    const auto index = VCalcTableIndex<SDistRec>(RecBuff);
    VCalcTable<SDistRec> t = VSlopeTable<SDistRec>(
        SDistRecFields(), {20, 30, 30, 30, 30, 30},
        [this, index](const VCalcField<SDistRec>& f, const SDistRec& r, bool sheet) {
            const int i = index(r);
            if (f.dbl == &SDistRec::Dist2)
                return IsDist2OK(i) ? VCalcTableCell() : sheet ? VCalcShow::Blank : VCalcTableCell::Unset();
            if (!sheet) return IsSegEnd(i) ? VCalcTableCell() : VCalcTableCell::Unset();
            VCalcTableCell cell((r.Flag & SDISTREC_UP) ? VCalcShow::Text : VCalcShow::Blank);
            cell.measure = 0;
            return cell;
        });
    t.ColOf(&SDistRec::Dist2).text = [this, index](const SDistRec& r, int) { return SectionText(index(r)); };
    t.ColOf(&SDistRec::Dist).text = [this, index, sheet](const SDistRec& r, int) {
        return SegmentText(index(r)) + (sheet ? GetDistType() : CString());
    };
    return t;
}

int SDistData::CreateCalcReport(VCalcReport* report)
{
    return VSlopeReport(*this, report, DistMode == 0 ? "平距離" : "斜距離", TotalText(), GetDistType(),
                        ListTable(false));
}

static_assert(SDISTREC_POINT == VSLOPEREC_POINT && SDISTREC_HEIGHT == VSLOPEREC_HEIGHT && SDISTREC_UP == VSLOPEREC_UP,
              "the slope lists read the rows' flags alike");

int SDistData::CreateCalcSheet(VCalcSheet* sheet, int, int)
{
    const auto widen = [this](std::vector<double>& w, int i, const double& h) {
        if (IsSegEnd(i)) VSurvDataWiden(w, static_cast<int>(w.size()) - 1, SegmentText(i), 3, h);
    };
    return VSlopeSheet(
        *this, sheet, ListTable(true), widen, [this] { return TotalText(); }, GetDistType());
}

int SDistData::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                              int from, int to)
{
    const int last = GetLastIdx();
    return VSlopeFormMain(*this, page, x, y, jkn, form, from, to,
                          last >= 0 ? SegmentText(last) + GetDistType() : CString());
}
