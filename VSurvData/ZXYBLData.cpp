#include "ZXYBLData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGeom.h"
#include "VSurvDataHelper.h"

ZXYBLData::~ZXYBLData() = default;

// Both figures mark the input points, computed or not.
int ZXYBLData::SetVGdbRecCalcVShape(VGdbRec* rec) { return WorkFigure(rec, ZBLREC_USED); }

VGdbRec* ZXYBLData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return PrintFigure(jkn, mode, ZBLREC_USED);
}

// The block's latitude and longitude are kept, but not as results: no convergence came with
// them, so the rows wait for the next calculation.
void ZXYBLData::SetVXYBLData(const VXYBLData* block)
{
    if (block) TakeBlock(*block);
}

int ZXYBLData::CreateCalcReport(VCalcReport* report)
{
    VDocMgr* mgr = GetDocMgr();
    if (!report || !mgr) return 0;
    VCalcReportTable& t = OriginReport(report);
    t.Col("測点名", 0, "left").Col("X座標", 6, "right").Col("Y座標", 6, "right").Col("緯度", 6, "right");
    t.Col("経度", 6, "right").Col("子午線収差角", 6, "right");
    for (int i = 0; i < GetRecNum(); ++i) {
        const ZXYBLRec* r = Rec(i);
        if (!(r->Flag & ZBLREC_USED)) continue;
        CString num;
        num.Format("%d", i + 1);
        t.Row().Text(num).Text(r->PtName).Text(mgr->ZRndText(r->X)).Text(mgr->ZRndText(r->Y));
        if (!(r->Flag & ZBLREC_CALC)) {
            t.Blank(3);
            continue;
        }
        t.Text(ARndText8(r->B)).Text(ARndText8(r->L)).Text(ARndText8(r->Gamma));
    }
    return 1;
}

int ZXYBLData::CreateCalcSheet(VCalcSheet* sheet, int, int) { return RowsSheet(sheet, false, true); }
