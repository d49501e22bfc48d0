/*
 * Moves a base line or arc sideways by each row's distance and keeps the two moved end points in
 * the row. Compute takes its geometry from the two base points, and VSHIFT_ROW_DONE tells Figure
 * which rows hold a result. The same Base and Rows go through Store and Load in one order, which
 * the saved record depends on.
 */
#include "ShiftData.h"

#include "VCmdCalcPrintElmJkn.h"

#include <cmath>

int PMoveData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    if (IsBaseName(name)) return 1;
    for (const PMoveRec& r : Rows)
        if (r.PtName[0] == name || r.PtName[1] == name) return 1;
    return 0;
}

VShiftOutcome PMoveData::Compute()
{
    Invalidate();
    VShiftOutcome out;
    // The marks go before the base is checked, so a refused calculation leaves no row marked as
    // done.
    for (PMoveRec& r : Rows) r.Flags &= static_cast<BYTE>(~VSHIFT_ROW_DONE);
    out.message = VShiftGeom::Problem(Base[0], Base[1]);
    if (!out.message.IsEmpty()) return out;
    const VShiftGeom g = Geom();
    for (PMoveRec& r : Rows) {
        if (!r.IsUsed()) continue;
        VPt a, b;
        // On a straight base from (0, 0) to (10, 0), a distance of 2 gives (0, 2) and (10, 2).
        g.Offset(r.Distance, &a, &b);
        // An overflowing row is passed over with its old coordinates still in place, so readers
        // must go by the done mark and not by X and Y.
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
        r.X[0] = a.x;
        r.Y[0] = a.y;
        r.X[1] = b.x;
        r.Y[1] = b.y;
        r.Flags |= VSHIFT_ROW_DONE;
    }
    CalcState |= VSHIFT_CALC;
    // The run counts as done even when no row was in use.
    out.ran = 1;
    return out;
}

// Version 1: the state, the two base points, then the counted rows.
int PMoveData::SetVGdbRecCalcData(VGdbRec* rec) { return Store(rec, VShiftBaseBlock(), Base, Rows); }
int PMoveData::GetVGdbRecCalcData(const VGdbRec* rec) { return Load(rec, VShiftBaseBlock(), Base, Rows); }

namespace {

// The two points of a row, each its number, name and position.
template <int J> std::int32_t& PMovePtNoOf(PMoveRec& r) { return r.PtNo[J]; }
// A member pointer cannot name one element of an array, so the field table takes these functions,
// one instance for each J.
template <int J> CString& PMoveNameOf(PMoveRec& r) { return r.PtName[J]; }
template <int J> double& PMoveXOf(PMoveRec& r) { return r.X[J]; }
template <int J> double& PMoveYOf(PMoveRec& r) { return r.Y[J]; }

using K = VCalcFieldKind;
using PMoveF = VCalcField<PMoveRec>;
const PMoveF kPMoveRow[] = {
    PMoveF::Label(),
    VShiftIn<PMoveRec>("距離", K::Dist, &PMoveRec::Distance, 0),
    PMoveF::PtNo(&PMovePtNoOf<0>, 1),
    VShiftName<PMoveRec>("求点", &PMoveNameOf<0>, 2),
    VShiftOut<PMoveRec>("X座標", K::Coord, &PMoveXOf<0>, 3),
    VShiftOut<PMoveRec>("Y座標", K::Coord, &PMoveYOf<0>, 4),
    PMoveF::PtNo(&PMovePtNoOf<1>, 5),
    VShiftName<PMoveRec>("求点", &PMoveNameOf<1>, 6),
    VShiftOut<PMoveRec>("X座標", K::Coord, &PMoveXOf<1>, 7),
    VShiftOut<PMoveRec>("Y座標", K::Coord, &PMoveYOf<1>, 8),
    PMoveF::Flags(&PMoveRec::Flags, 9),
};

} // namespace

VCalcFields<PMoveRec> PMoveRec::Table() { return kPMoveRow; }

// The base, and per computed row its two points and the base moved by its distance.
VCalcFig PMoveData::Figure(bool)
{
    VCalcFig fig;
    BaseFigure(&fig);
    const VShiftGeom g = Geom();
    for (size_t i = 0; i < Rows.size(); ++i) {
        const PMoveRec& r = Rows[i];
        if (!r.IsDone()) continue;
        const int tag = static_cast<int>(i);
        const VPt a{r.X[0], r.Y[0]}, b{r.X[1], r.Y[1]};
        fig.Point(r.PtName[0], a, tag);
        fig.Point(r.PtName[1], b, tag);
        // An arc is built again from the base as it stands now, while a straight line joins the
        // row's stored points.
        if (g.arc)
            fig.Shape(VCALCFIG_ARC, g.Shape(r.Distance), VCMDCALCPRINT_LINE1, tag);
        else
            fig.Line(a, b, VCMDCALCPRINT_LINE1, tag);
    }
    return fig;
}
