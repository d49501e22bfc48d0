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
    // The height goes with the plane point it is given for, in the coordinates' rounding.
    ZBLXYF::Value("標高", ZBLXYK::Coord, &ZBLXYRec::H, 7).Input(ZBLREC_USED | ZBLREC_HEIGHT),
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

// A row in use: its latitude and longitude, and once computed its plane point, its height where it
// gives one and the convergence.
int ZBLXYData::CreateCalcReport(VCalcReport* report)
{
    if (!report || !GetDocMgr()) return 0;
    VCalcTable<ZBLXYRec> t;
    t.fields = ZBLXYRec::Table();
    t.numbered = true;
    t.cols = {AngleCol(&ZBLXYRec::B).Html(6),    AngleCol(&ZBLXYRec::L).Html(6), VCalcCol(&ZBLXYRec::PtName),
              VCalcCol(&ZBLXYRec::X).Html(6),    VCalcCol(&ZBLXYRec::Y).Html(6), VCalcCol(&ZBLXYRec::H),
              AngleCol(&ZBLXYRec::Gamma).Html(6)};
    // A computed row without a height keeps an empty height cell.
    VCalcTableCol<ZBLXYRec>& h = t.ColOf(&ZBLXYRec::H);
    h = h.Text([this](const ZBLXYRec& r, int) { return (r.Flag & ZBLREC_HEIGHT) ? ZText(r.H) : CString(); });
    t.lists = [](const ZBLXYRec& r) { return (r.Flag & ZBLREC_USED) != 0; };
    t.shows = [b = t.Find(&ZBLXYRec::B), l = t.Find(&ZBLXYRec::L)](const ZBLXYRec& r, int c) {
        return c == b || c == l || (r.Flag & ZBLREC_CALC) ? VCalcShow::Text : VCalcShow::Blank;
    };
    return VCalcTableReport(*this, t, RecBuff, &OriginReport(report, true));
}

int ZBLXYData::CreateCalcSheet(VCalcSheet* sheet, int, int) { return RowsSheet(sheet, true, false); }
