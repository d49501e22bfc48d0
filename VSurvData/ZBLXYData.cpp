#include "ZBLXYData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGeom.h"
#include "VSurvDataHelper.h"

namespace {

using ZBLXYF = VCalcField<ZBLXYRec>;
using ZBLXYK = VCalcFieldKind;

// Latitude, longitude and height are the conversion's input, the plane point and the convergence
// its results; angles in radians, shown in the packed sexagesimal form of ZBLBase.
const ZBLXYF kZBLXYRow[] = {
    ZBLXYF::Label(),
    ZBLXYF::Value("緯度", ZBLXYK::Angle, &ZBLXYRec::B, 0, 140).Input(ZBLREC_USED, ZBLREC_CALC),
    ZBLXYF::Value("経度", ZBLXYK::Angle, &ZBLXYRec::L, 1, 140).Input(ZBLREC_USED, ZBLREC_CALC),
    ZBLXYF::PtNo(&ZBLXYRec::PtNo, 3),
    ZBLXYF::Name("測点名", &ZBLXYRec::PtName, 4),
    ZBLXYF::Value("X座標", ZBLXYK::Coord, &ZBLXYRec::X, 5).Result(ZBLREC_CALC),
    ZBLXYF::Value("Y座標", ZBLXYK::Coord, &ZBLXYRec::Y, 6).Result(ZBLREC_CALC),
    ZBLXYF::Value("標高", ZBLXYK::Height, &ZBLXYRec::H, 7).Input(ZBLREC_USED | ZBLREC_HEIGHT),
    ZBLXYF::Value("子午線収差角", ZBLXYK::Angle, &ZBLXYRec::Gamma, 2, 140).Result(ZBLREC_CALC),
    ZBLXYF::Flags(&ZBLXYRec::Flag, 8),
};

} // namespace

VCalcFields<ZBLXYRec> ZBLXYRec::Table() { return kZBLXYRow; }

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
    VCalcReportTable& t = OriginReport(report, true);
    ReportCols(t, ZBLXYRec::Table());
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
