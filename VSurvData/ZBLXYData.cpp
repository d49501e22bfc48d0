#include "ZBLXYData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGeom.h"
#include "VSurvDataHelper.h"

ZBLXYData::~ZBLXYData() = default;

// The record's figure marks the computed plane points, the printed one only rows in use.
int ZBLXYData::SetVGdbRecCalcVShape(VGdbRec* rec) { return WorkFigure(rec, ZBLREC_CALC); }

VGdbRec* ZBLXYData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return PrintFigure(jkn, mode, ZBLREC_USED | ZBLREC_CALC);
}

void ZBLXYData::SetVBLXYData(const VBLXYData* block)
{
    if (block) TakeBlock(*block);
}

int ZBLXYData::CreateCalcReport(VCalcReport* report)
{
    VDocMgr* mgr = GetDocMgr();
    if (!report || !mgr) return 0;
    VCalcReportTable& t = OriginReport(report);
    t.Col("緯度", 6, "right").Col("経度", 6, "right").Col("測点名", 0, "left").Col("X座標", 6, "right");
    t.Col("Y座標", 6, "right").Col("標高", 3, "right").Col("子午線収差角", 6, "right");
    for (int i = 0; i < GetRecNum(); ++i) {
        const ZBLXYRec* r = Rec(i);
        if (!(r->Flag & ZBLREC_USED)) continue;
        CString num;
        num.Format("%d", i + 1);
        t.Row().Text(num).Text(ARndText8(r->B)).Text(ARndText8(r->L));
        if (!(r->Flag & ZBLREC_CALC)) {
            t.Blank(5);
            continue;
        }
        t.Text(r->PtName).Text(mgr->ZRndText(r->X)).Text(mgr->ZRndText(r->Y));
        t.Text((r->Flag & ZBLREC_HEIGHT) ? mgr->ZRndText(r->H) : CString()).Text(ARndText8(r->Gamma));
    }
    return 1;
}

int ZBLXYData::CreateCalcSheet(VCalcSheet* sheet, int, int) { return RowsSheet(sheet, true, false); }
