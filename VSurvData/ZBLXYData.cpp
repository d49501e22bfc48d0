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

int ZBLXYData::CreateCalcSheet(VCalcSheet* sheet, int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!sheet || !mgr) return 0;
    OriginSheet(sheet);
    VCalcSheetForm& f = sheet->forms[1];
    f.baseWidths = {20, 40, 40, 20, 40, 40, 40};
    f.innerLines = false;
    const char* titles[7] = {"測点名", "緯度", "経度", "-->", "X座標", "Y座標", "子午線収差角"};
    f.Head(titles);
    for (int i = 0; i < GetRecNum(); ++i) {
        const ZBLXYRec* r = Rec(i);
        if (!(r->Flag & ZBLREC_USED)) continue;
        const int k = static_cast<int>(f.main.size());
        f.main.push_back(i);
        sheet->Add(1, k, 0, VCALCSHEET_NAME, r->PtName);
        sheet->Add(1, k, 1, VCALCSHEET_NUMBER, ARndText8(r->B));
        sheet->Add(1, k, 2, VCALCSHEET_NUMBER, ARndText8(r->L));
        if (!(r->Flag & ZBLREC_CALC)) continue;
        sheet->Add(1, k, 4, VCALCSHEET_NUMBER, mgr->ZRndText(r->X));
        sheet->Add(1, k, 5, VCALCSHEET_NUMBER, mgr->ZRndText(r->Y));
        sheet->Add(1, k, 6, VCALCSHEET_NUMBER, ARndText8(r->Gamma));
    }
    sheet->widen = [this, mgr](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w = (*widths)[1];
        // The name column keeps its width of 20 whatever the row height.
        w[0] = 20;
        for (const auto& r : RecBuff) {
            if (!(r->Flag & ZBLREC_USED)) continue;
            VSurvDataWiden(w, 0, r->PtName, 1, h);
            VCalcSheetWidenGroup(&w, {1, 2}, 1, ARndText8(r->B), h);
            VCalcSheetWidenGroup(&w, {1, 2}, 2, ARndText8(r->L), h);
            if (!(r->Flag & ZBLREC_CALC)) continue;
            VCalcSheetWidenGroup(&w, {4, 5}, 4, mgr->ZRndText(r->X), h);
            VCalcSheetWidenGroup(&w, {4, 5}, 5, mgr->ZRndText(r->Y), h);
            VSurvDataWiden(w, 6, ARndText8(r->Gamma), 1, h);
        }
    };
    return 1;
}
