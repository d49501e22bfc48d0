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

std::vector<VShiftCol> AtoDData::RowCols() const
{
    return {{"", VSHIFTCELL_INDEX, 0},       {"測点名", VSHIFTCELL_STATION, 0}, {"X座標", VSHIFTCELL_COORD, 0},
            {"Y座標", VSHIFTCELL_COORD, 1},  {"方向角", VSHIFTCELL_ANGLE, 2},   {"距離", VSHIFTCELL_DIST, 3},
            {"求点", VSHIFTCELL_NEWNAME, 1}, {"X座標", VSHIFTCELL_RCOORD, 4},   {"Y座標", VSHIFTCELL_RCOORD, 5}};
}

double& AtoDData::RowValue(int r, int field)
{
    AtoDRec& row = Rows[static_cast<size_t>(r)];
    double* const f[] = {&row.X, &row.Y, &row.Angle, &row.Distance, &row.NewX, &row.NewY};
    return *f[field >= 0 && field < 6 ? field : 0];
}

CString& AtoDData::RowName(int r, int k)
{
    return k ? Rows[static_cast<size_t>(r)].NewName : Rows[static_cast<size_t>(r)].Name;
}
std::int32_t& AtoDData::RowPtNo(int r, int k)
{
    return k ? Rows[static_cast<size_t>(r)].NewPtNo : Rows[static_cast<size_t>(r)].PtNo;
}
VPt AtoDData::RowPt(int r, int k)
{
    const AtoDRec& row = Rows[static_cast<size_t>(r)];
    return k ? VPt{row.NewX, row.NewY} : VPt{row.X, row.Y};
}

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
