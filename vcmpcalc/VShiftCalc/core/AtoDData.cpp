#include "ShiftData.h"

#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"

#include <cmath>

namespace {

const auto kBlock = [](auto& op, auto& rows) { return VShiftRowFields(op, rows); };

} // namespace

int AtoDData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const AtoDRec& r : Rows)
        if (r.Name == name || r.NewName == name) return 1;
    return 0;
}

// A row with only a direction and a distance starts from (0, 0), a local origin; a distance of
// zero places nothing.
VShiftOutcome AtoDData::Compute()
{
    Invalidate();
    VShiftOutcome out;
    for (AtoDRec& r : Rows) {
        r.Flags &= static_cast<BYTE>(~VSHIFT_ROW_DONE);
        if (!(r.Flags & VSHIFT_ROW_USED) || VIsZero(r.Distance)) continue;
        const double x = std::cos(r.Angle) * r.Distance + r.X;
        const double y = std::sin(r.Angle) * r.Distance + r.Y;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        r.NewX = x;
        r.NewY = y;
        r.Flags |= VSHIFT_ROW_DONE;
    }
    CalcState |= VSHIFT_CALC;
    out.ran = 1;
    return out;
}

namespace {

using K = VCalcFieldKind;
using AtoDF = VCalcField<AtoDRec>;
const AtoDF kAtoDRow[] = {
    AtoDF::Label(),
    AtoDF::PtNo(&AtoDRec::PtNo, 0),
    VShiftName<AtoDRec>("測点名", &AtoDRec::Name, 1),
    VShiftIn<AtoDRec>("X座標", K::Coord, &AtoDRec::X, 2),
    VShiftIn<AtoDRec>("Y座標", K::Coord, &AtoDRec::Y, 3),
    VShiftIn<AtoDRec>("方向角", K::Angle, &AtoDRec::Angle, 4),
    VShiftIn<AtoDRec>("距離", K::Dist, &AtoDRec::Distance, 5),
    AtoDF::PtNo(&AtoDRec::NewPtNo, 6),
    VShiftName<AtoDRec>("求点", &AtoDRec::NewName, 7),
    VShiftOut<AtoDRec>("X座標", K::Coord, &AtoDRec::NewX, 8),
    VShiftOut<AtoDRec>("Y座標", K::Coord, &AtoDRec::NewY, 9),
    AtoDF::Flags(&AtoDRec::Flags, 10),
};

} // namespace

VCalcFields<AtoDRec> AtoDRec::Table() { return kAtoDRow; }

// Version 1: the state, then the counted rows.
int AtoDData::SetVGdbRecCalcData(VGdbRec* rec) { return Store(rec, kBlock, Rows); }
int AtoDData::GetVGdbRecCalcData(const VGdbRec* rec) { return Load(rec, kBlock, Rows); }

// Per row in use its station and, once computed, the new point, the line to it with the distance
// above and the direction below.
VCalcFig AtoDData::Figure(bool)
{
    VCalcFig fig;
    for (size_t i = 0; i < Rows.size(); ++i) {
        const AtoDRec& r = Rows[i];
        if (!(r.Flags & VSHIFT_ROW_USED)) continue;
        const int tag = static_cast<int>(i);
        const VPt p{r.X, r.Y};
        fig.Point(r.Name, p, tag);
        if (!(r.Flags & VSHIFT_ROW_DONE)) continue;
        const VPt q{r.NewX, r.NewY};
        fig.Point(r.NewName, q, tag);
        fig.Leg(p, q, r.Distance, r.Angle, tag);
    }
    return fig;
}
