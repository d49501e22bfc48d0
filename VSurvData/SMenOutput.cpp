// The figures, the CSV and HTML tables and the printed list "平面積表" / "斜面積表" of the slope
// area: every parcel with its outline, area, side lengths and directions, every point with its
// coordinates and height, and the signed total in the record's unit.

#include "SMenData.h"

#include "VCalcFigDraw.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VPoly.h"
#include "VSlopeSheet.h"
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

// One statement for both figures: the stored one tags the point records by row and keeps its
// outlines without a record type; the printed one follows the switches and may swap the axes.
static VCalcFig SMenFigure(SMenData& e, bool print)
{
    VCalcFig fig;
    VDocMgr* mgr = e.GetDocMgr();
    if (!mgr) return fig;
    VPoly ring;
    ring.closed = 1;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        const SMenRec* r = e.Rec(i);
        if (r->Flag & SMENREC_POINT) {
            ring.AddPt(VPt{r->X, r->Y});
            fig.Point(r->PtName, VPt{r->X, r->Y}, i);
        }
        if (!e.IsClosing(i) || !ring.GetPtNum()) continue;
        fig.Shape(VCALCFIG_POLY, ring.Clone(), VCMDCALCPRINT_LINE1).typeNo = print ? 0 : VCALCFIG_NOTYPE;
        fig.Text(mgr->MRndText(e.GetMensekiM2toMen(e.GetMenseki(i))) + e.GetMenType(), VSurvDataCenter(ring),
                 VCMDCALCPRINT_AREA, {8, 0.0});
        const int n = ring.GetPtNum();
        for (int k = 1; k <= n; ++k) {
            const VPt a = *ring.Pt(k - 1);
            const VPt b = *ring.Pt(k % n);
            fig.Dist(VGGetDist(a, b), a, b);
            fig.Dir(VGGetAngle(a, b), a, b);
        }
        ring.Clear();
    }
    return fig;
}

int SMenData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, SMenFigure(*this, false)); }

VGdbRec* SMenData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, SMenFigure(*this, true));
}

// The list's table (VSlopeTable), each parcel's area on its closing row; the sheet prints it with
// its unit on a marked closing row only (an unmarked last parcel's depends on the page it falls on,
// see the main rows) and measures it without.
VCalcTable<SMenRec> SMenData::ListTable(bool sheet)
{
    const auto index = VCalcTableIndex<SMenRec>(RecBuff);
    VCalcTable<SMenRec> t = VSlopeTable<SMenRec>(
        SMenRecFields(), {20, 30, 30, 30, 40}, [this, index](const VCalcField<SMenRec>&, const SMenRec& r, bool sheet) {
            if (!sheet) return IsClosing(index(r)) ? VCalcTableCell() : VCalcTableCell::Unset();
            VCalcTableCell cell((r.Flag & SMENREC_UP) ? VCalcShow::Text : VCalcShow::Blank);
            cell.measure = 0;
            return cell;
        });
    t.cols.back().text = [this, index, sheet](const SMenRec& r, int) {
        return AreaText(index(r)) + (sheet ? GetMenType() : CString());
    };
    return t;
}

int SMenData::CreateCalcReport(VCalcReport* report)
{
    return VSlopeReport(*this, report, MenMode == 0 ? "平面積" : "斜面積", TotalText(), GetMenType(), ListTable(false));
}

static_assert(SMENREC_POINT == VSLOPEREC_POINT && SMENREC_HEIGHT == VSLOPEREC_HEIGHT && SMENREC_UP == VSLOPEREC_UP,
              "the slope lists read the rows' flags alike");

int SMenData::CreateCalcSheet(VCalcSheet* sheet, int, int)
{
    const auto widen = [this](std::vector<double>& w, int i, const double& h) {
        if (IsClosing(i)) VSurvDataWiden(w, static_cast<int>(w.size()) - 1, AreaText(i), 3, h);
    };
    return VSlopeSheet(
        *this, sheet, ListTable(true), widen, [this] { return TotalText(); }, GetMenType());
}

int SMenData::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                             int from, int to)
{
    const int last = GetLastIdx();
    return VSlopeFormMain(*this, page, x, y, jkn, form, from, to,
                          last >= 0 ? AreaText(last) + GetMenType() : CString());
}
