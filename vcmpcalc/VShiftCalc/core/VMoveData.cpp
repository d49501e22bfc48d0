#include "ShiftData.h"

#include "VCmdCalcPrintElmJkn.h"

#include <cmath>

int VMoveData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    if (IsBaseName(name)) return 1;
    for (const VMoveRec& r : Rows)
        if (r.PtName[0] == name || r.PtName[1] == name) return 1;
    return 0;
}

// F at 距離1 along the base from base point 1 (beyond either end on the line or the circle), Q at
// 距離2 square to the base from F, positive to the right of travel. On a straight base the side
// follows the direction from P1 to P2 whatever the sign of 距離1.
VShiftOutcome VMoveData::Compute()
{
    Invalidate();
    VShiftOutcome out;
    for (VMoveRec& r : Rows) r.Flags &= static_cast<BYTE>(~VSHIFT_ROW_DONE);
    out.message = VShiftGeom::Problem(Base[0], Base[1]);
    if (!out.message.IsEmpty()) return out;
    const VShiftGeom g = Geom();
    for (VMoveRec& r : Rows) {
        if (!(r.Flags & VSHIFT_ROW_USED)) continue;
        const VPt f = g.At(r.Dist[0]);
        const VPt q = g.At(r.Dist[0], r.Dist[1]);
        if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        r.X[0] = f.x;
        r.Y[0] = f.y;
        r.X[1] = q.x;
        r.Y[1] = q.y;
        r.Flags |= VSHIFT_ROW_DONE;
    }
    CalcState |= VSHIFT_CALC;
    out.ran = 1;
    return out;
}

namespace {

// The two points of a row, each stored after its distance: number, name, position.
template <int J> double& VMoveDistOf(VMoveRec& r) { return r.Dist[J]; }
template <int J> std::int32_t& VMovePtNoOf(VMoveRec& r) { return r.PtNo[J]; }
template <int J> CString& VMoveNameOf(VMoveRec& r) { return r.PtName[J]; }
template <int J> double& VMoveXOf(VMoveRec& r) { return r.X[J]; }
template <int J> double& VMoveYOf(VMoveRec& r) { return r.Y[J]; }

using K = VCalcFieldKind;
using VMoveF = VCalcField<VMoveRec>;
const VMoveF kVMoveRow[] = {
    VMoveF::Label(),
    VShiftIn<VMoveRec>("距離1", K::Dist, &VMoveDistOf<0>, 0),
    VShiftIn<VMoveRec>("距離2", K::Dist, &VMoveDistOf<1>, 5),
    VMoveF::PtNo(&VMovePtNoOf<0>, 1),
    VShiftName<VMoveRec>("求点", &VMoveNameOf<0>, 2),
    VShiftOut<VMoveRec>("X座標", K::Coord, &VMoveXOf<0>, 3),
    VShiftOut<VMoveRec>("Y座標", K::Coord, &VMoveYOf<0>, 4),
    VMoveF::PtNo(&VMovePtNoOf<1>, 6),
    VShiftName<VMoveRec>("求点", &VMoveNameOf<1>, 7),
    VShiftOut<VMoveRec>("X座標", K::Coord, &VMoveXOf<1>, 8),
    VShiftOut<VMoveRec>("Y座標", K::Coord, &VMoveYOf<1>, 9),
    VMoveF::Flags(&VMoveRec::Flags, 10),
};

} // namespace

VCalcFields<VMoveRec> VMoveRec::Table() { return kVMoveRow; }

// Version 1: the state, the two base points, then the counted rows.
int VMoveData::SetVGdbRecCalcData(VGdbRec* rec) { return Store(rec, VShiftBaseBlock(), Base, Rows); }
int VMoveData::GetVGdbRecCalcData(const VGdbRec* rec) { return Load(rec, VShiftBaseBlock(), Base, Rows); }

// The base, and per computed row F and Q joined by their line.
VCalcFig VMoveData::Figure(bool)
{
    VCalcFig fig;
    BaseFigure(&fig);
    for (size_t i = 0; i < Rows.size(); ++i) {
        const VMoveRec& r = Rows[i];
        if ((r.Flags & (VSHIFT_ROW_USED | VSHIFT_ROW_DONE)) != (VSHIFT_ROW_USED | VSHIFT_ROW_DONE)) continue;
        const int tag = static_cast<int>(i);
        const VPt f{r.X[0], r.Y[0]}, q{r.X[1], r.Y[1]};
        fig.Point(r.PtName[0], f, tag);
        fig.Point(r.PtName[1], q, tag);
        fig.Line(f, q, VCMDCALCPRINT_LINE1, tag);
    }
    return fig;
}
