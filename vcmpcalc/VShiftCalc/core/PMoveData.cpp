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
    for (PMoveRec& r : Rows) r.Flags &= static_cast<BYTE>(~VSHIFT_ROW_DONE);
    out.message = VShiftGeom::Problem(Base[0], Base[1]);
    if (!out.message.IsEmpty()) return out;
    const VShiftGeom g = Geom();
    for (PMoveRec& r : Rows) {
        if (!r.IsUsed()) continue;
        VPt a, b;
        g.Offset(r.Distance, &a, &b);
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
        r.X[0] = a.x;
        r.Y[0] = a.y;
        r.X[1] = b.x;
        r.Y[1] = b.y;
        r.Flags |= VSHIFT_ROW_DONE;
    }
    CalcState |= VSHIFT_CALC;
    out.ran = 1;
    return out;
}

// Version 1: the state, the two base points, then the counted rows.
int PMoveData::SetVGdbRecCalcData(VGdbRec* rec) { return Store(rec, VShiftBaseBlock(), Base, Rows); }
int PMoveData::GetVGdbRecCalcData(const VGdbRec* rec) { return Load(rec, VShiftBaseBlock(), Base, Rows); }

std::vector<VShiftCol> PMoveData::RowCols() const
{
    return {{"", VSHIFTCELL_INDEX, 0},       {"距離", VSHIFTCELL_DIST, 0},    {"求点", VSHIFTCELL_NEWNAME, 0},
            {"X座標", VSHIFTCELL_RCOORD, 1}, {"Y座標", VSHIFTCELL_RCOORD, 2}, {"求点", VSHIFTCELL_NEWNAME, 1},
            {"X座標", VSHIFTCELL_RCOORD, 3}, {"Y座標", VSHIFTCELL_RCOORD, 4}};
}

double& PMoveData::RowValue(int r, int field)
{
    PMoveRec& row = Rows[static_cast<size_t>(r)];
    switch (field) {
    case 1: return row.X[0];
    case 2: return row.Y[0];
    case 3: return row.X[1];
    case 4: return row.Y[1];
    default: return row.Distance;
    }
}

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
        if (g.arc)
            fig.Shape(VCALCFIG_ARC, g.Shape(r.Distance), VCMDCALCPRINT_LINE1, tag);
        else
            fig.Line(a, b, VCMDCALCPRINT_LINE1, tag);
    }
    return fig;
}
