#include "ShiftData.h"

#include "VGeom.h"

#include <cmath>

int VertData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    if (IsBaseName(name)) return 1;
    for (const VertRowRec& r : Rows)
        if (r.Name == name || r.FootName == name) return 1;
    return 0;
}

// Feet on the whole line or the whole circle; a point at the centre of the circle takes the
// circle's point due north of it.
VShiftOutcome VertData::Compute()
{
    Invalidate();
    VShiftOutcome out;
    for (VertRowRec& r : Rows) r.Flags &= static_cast<BYTE>(~VSHIFT_ROW_DONE);
    out.message = VShiftGeom::Problem(Base[0], Base[1]);
    if (!out.message.IsEmpty()) return out;
    const VShiftGeom g = Geom();
    for (VertRowRec& r : Rows) {
        if (!(r.Flags & VSHIFT_ROW_USED)) continue;
        const VPt p{r.X, r.Y};
        VPt foot;
        if (g.arc) {
            const double a = std::hypot(p.x - g.centre.x, p.y - g.centre.y) > 1e-9
                                 ? VGetAngle(g.centre.x, g.centre.y, p.x, p.y)
                                 : 0.0;
            foot = VPt{g.centre.x + g.rad * std::cos(a), g.centre.y + g.rad * std::sin(a)};
        } else {
            foot = g.Foot(p)->foot;
        }
        if (!std::isfinite(foot.x) || !std::isfinite(foot.y)) continue;
        r.FootX = foot.x;
        r.FootY = foot.y;
        r.Distance = VGetDist(p.x, p.y, foot.x, foot.y);
        r.Angle = VIsZero(r.Distance) ? 0.0 : VGetAngle(foot.x, foot.y, p.x, p.y);
        r.Flags |= VSHIFT_ROW_DONE;
    }
    CalcState |= VSHIFT_CALC;
    out.ran = 1;
    return out;
}

namespace {

using K = VCalcFieldKind;
using VertF = VCalcField<VertRowRec>;
const VertF kVertRow[] = {
    VertF::Label(),
    VertF::PtNo(&VertRowRec::PtNo, 0),
    VShiftName<VertRowRec>("測点名", &VertRowRec::Name, 1),
    VShiftIn<VertRowRec>("X座標", K::Coord, &VertRowRec::X, 2),
    VShiftIn<VertRowRec>("Y座標", K::Coord, &VertRowRec::Y, 3),
    VertF::PtNo(&VertRowRec::FootPtNo, 4),
    VShiftName<VertRowRec>("求点", &VertRowRec::FootName, 5),
    VShiftOut<VertRowRec>("X座標", K::Coord, &VertRowRec::FootX, 6),
    VShiftOut<VertRowRec>("Y座標", K::Coord, &VertRowRec::FootY, 7),
    VShiftOut<VertRowRec>("距離", K::Dist, &VertRowRec::Distance, 8),
    VShiftOut<VertRowRec>("方向角", K::Angle, &VertRowRec::Angle, 9),
    VertF::Flags(&VertRowRec::Flags, 10),
};

} // namespace

VCalcFields<VertRowRec> VertRowRec::Table() { return kVertRow; }

// Version 1: the state, the two base points, then the counted rows.
int VertData::SetVGdbRecCalcData(VGdbRec* rec) { return Store(rec, VShiftBaseBlock(), Base, Rows); }
int VertData::GetVGdbRecCalcData(const VGdbRec* rec) { return Load(rec, VShiftBaseBlock(), Base, Rows); }

// The base; per row in use its point and, once computed, its foot, the perpendicular with its
// length above it and the direction from the foot to the point below it.
VCalcFig VertData::Figure(bool)
{
    VCalcFig fig;
    BaseFigure(&fig);
    for (size_t i = 0; i < Rows.size(); ++i) {
        const VertRowRec& r = Rows[i];
        if (!(r.Flags & VSHIFT_ROW_USED)) continue;
        const int tag = static_cast<int>(i);
        const VPt p{r.X, r.Y};
        fig.Point(r.Name, p, tag);
        if (!(r.Flags & VSHIFT_ROW_DONE)) continue;
        const VPt foot{r.FootX, r.FootY};
        fig.Point(r.FootName, foot, tag);
        fig.Leg(p, foot, r.Distance, r.Angle, tag);
    }
    return fig;
}
