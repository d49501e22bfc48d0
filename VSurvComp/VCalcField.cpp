/*
 * Turns calculation values into display text by field kind. Directions are first brought into one
 * turn, and computed columns may replace the kind's format with their own decimals or rounding.
 */
#include "VCalcField.h"

#include "VCadRnd.h"
#include "VCmdCalcHelper.h"
#include "VDms.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VRound.h"
#include "VSurvCompElm.h"

#include <cmath>

VCmdCalcNum VCalcFieldNum(VCalcFieldKind k)
{
    switch (k) {
    case VCalcFieldKind::Coord: return VCmdCalcNum::Coord;
    case VCalcFieldKind::Height: return VCmdCalcNum::Height;
    case VCalcFieldKind::Angle:
    case VCalcFieldKind::Direction: return VCmdCalcNum::Angle;
    case VCalcFieldKind::Area: return VCmdCalcNum::Area;
    default: return VCmdCalcNum::Dist;
    }
}

// A direction that would be displayed as a full turn becomes 0. If display rounding is to whole
// seconds, 359°59'59.7" reaches 1296000 (360 * 3600) and gives 0; other directions come back
// unrounded. Non-finite input passes through unchanged.
double VCalcFieldShownDirection(VDocMgr* manager, const double& radians)
{
    if (!std::isfinite(radians)) return radians;
    const double a = VGetAngle2Pi(radians);
    if (!manager) return a;
    VDms d;
    d.SetRad(a);
    return manager->GetRnd()->disp[VCADRND_ANGLE].Round(d).seconds.value >= 1296000.0 ? 0.0 : a;
}

CString VCalcFieldNumText(VSurvCompElm& e, VCalcFieldKind kind, const double& v, int angleMode)
{
    if (kind == VCalcFieldKind::Direction) return e.AText(VCalcFieldShownDirection(e.GetDocMgr(), v), angleMode);
    if (kind == VCalcFieldKind::Angle) return e.AText(v, angleMode);
    return e.NumText(VCalcFieldNum(kind), v);
}

CString VCalcComputedCol::Text(VSurvCompElm& e, const double& v, int angleMode) const
{
    // Fixed decimals win over the kind, and the kind over the rounding member; three decimals
    // remain when there is no manager or no rounding.
    if (decimals >= 0) {
        CString s;
        VRound(decimals, 5, 1).ToText(v, &s);
        return s;
    }
    if (VCalcFieldIsNumber(kind)) return VCalcFieldNumText(e, kind, v, angleMode);
    VDocMgr* manager = e.GetDocMgr();
    if (manager && rounding) return (manager->*rounding)(v, 0);
    CString s;
    s.Format("%.3f", v);
    return s;
}
