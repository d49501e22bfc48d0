#include "ZXYBLData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGeom.h"
#include "VSurvDataHelper.h"

namespace {

using ZXYBLF = VCalcField<ZXYBLRec>;
using ZXYBLK = VCalcFieldKind;

// The plane point is the conversion's input, latitude, longitude and convergence its results.
const ZXYBLF kZXYBLRow[] = {
    ZXYBLF::Label(),
    ZXYBLF::PtNo(&ZXYBLRec::PtNo, 0),
    ZXYBLF::Name("測点名", &ZXYBLRec::PtName, 1),
    ZXYBLF::Value("X座標", ZXYBLK::Coord, &ZXYBLRec::X, 2).Input(ZBLREC_USED, ZBLREC_CALC),
    ZXYBLF::Value("Y座標", ZXYBLK::Coord, &ZXYBLRec::Y, 3).Input(ZBLREC_USED, ZBLREC_CALC),
    ZXYBLF::Value("緯度", ZXYBLK::Angle, &ZXYBLRec::B, 4, 140).Result(ZBLREC_CALC),
    ZXYBLF::Value("経度", ZXYBLK::Angle, &ZXYBLRec::L, 5, 140).Result(ZBLREC_CALC),
    ZXYBLF::Value("子午線収差角", ZXYBLK::Angle, &ZXYBLRec::Gamma, 6, 140).Result(ZBLREC_CALC),
    ZXYBLF::Flags(&ZXYBLRec::Flag, 7),
};

} // namespace

VCalcFields<ZXYBLRec> ZXYBLRec::Table() { return kZXYBLRow; }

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
    VCalcReportTable& t = OriginReport(report, false);
    ReportCols(t, ZXYBLRec::Table());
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
