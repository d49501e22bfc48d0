// The perpendicular-foot figure, stated once as parts: the start (named by its station), the end
// and the curve once calculated, the IP or the tangent while the curve is not, and per given
// point the point, its foot named by the foot's station, the perpendicular with the offset above
// it and the direction from the foot to the point below it. The print leaves out the tangent of a
// curve and, on the line, the names of the given points.

#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"
#include "VertData.h"

VCalcFig VVertData::FigureParts(bool print)
{
    VCalcFig fig;
    const VertFixPt& s = fix[VERT_FIX_START];
    const VPt start = Start();
    fig.Point(s.station.IsEmpty() ? CString("№") : VVertStationLabel(s.station), start);
    if (HasCurve() && IsCalc()) {
        const VertFixPt& e = fix[VERT_FIX_END];
        fig.Point(VVertStationLabel(e.station), VPt{e.x, e.y});
        CurveParts(&fig);
    }
    const VPt ahead = Ahead();
    if (!IsAngle()) fig.Point(fix[VERT_FIX_IP].name, ahead);
    // A calculated curve shows itself in place of its tangent.
    if (!HasCurve() || (!IsCalc() && !print)) fig.Line(start, ahead, VCMDCALCPRINT_LINE1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const VertPtRec& r = rows[i];
        if (!r.IsGiven()) continue;
        const int tag = static_cast<int>(i);
        const VPt p{r.x, r.y};
        fig.Point(print && !HasCurve() ? CString() : r.name, p, tag);
        if (!r.IsDone()) continue;
        const VPt foot{r.fx, r.fy};
        fig.Point(VVertStationLabel(r.station), foot, tag);
        fig.Line(p, foot, VCMDCALCPRINT_LINE1, tag);
        fig.Dist(r.offset, p, foot, tag);
        fig.Dir(VGetAngle(foot.x, foot.y, p.x, p.y), p, foot, tag);
    }
    return fig;
}

void VertAData::CurveParts(VCalcFig* fig)
{
    const VertFixPt& e = fix[VERT_FIX_END];
    const VPt start = Start();
    if (VGetDist(start.x, start.y, e.x, e.y) > 1e-9)
        ArcPart(fig, start, fix[VERT_FIX_START].angle, param, start, VPt{e.x, e.y});
}

void VertCData::CurveParts(VCalcFig* fig) { ClothoidPart(fig, fix[VERT_FIX_START], fix[VERT_FIX_END], param); }
