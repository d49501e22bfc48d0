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

// A row in use: its plane point, and once computed its latitude, longitude and convergence.
int ZXYBLData::CreateCalcReport(VCalcReport* report)
{
    if (!report || !GetDocMgr()) return 0;
    VCalcTable<ZXYBLRec> t;
    t.fields = ZXYBLRec::Table();
    t.numbered = true;
    t.cols = {VCalcCol(&ZXYBLRec::PtName),    VCalcCol(&ZXYBLRec::X).Html(6), VCalcCol(&ZXYBLRec::Y).Html(6),
              AngleCol(&ZXYBLRec::B).Html(6), AngleCol(&ZXYBLRec::L).Html(6), AngleCol(&ZXYBLRec::Gamma).Html(6)};
    t.lists = [](const ZXYBLRec& r) { return (r.Flag & ZBLREC_USED) != 0; };
    t.shows = [name = t.Find(&ZXYBLRec::PtName), x = t.Find(&ZXYBLRec::X), y = t.Find(&ZXYBLRec::Y)](const ZXYBLRec& r,
                                                                                                     int c) {
        return c == name || c == x || c == y || (r.Flag & ZBLREC_CALC) ? VCalcShow::Text : VCalcShow::Blank;
    };
    return VCalcTableReport(*this, t, RecBuff, &OriginReport(report, false));
}

int ZXYBLData::CreateCalcSheet(VCalcSheet* sheet, int, int) { return RowsSheet(sheet, false, true); }
