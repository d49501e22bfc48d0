/*
 * Works out a clothoid point in both directions. Calc takes A and τ, gets the point from
 * RosenCloAt and fills groups 1 to 3; InvCalc takes A and the value named by m_Given and changes τ
 * alone, so Calc has to run after it before the groups agree with the new τ. Both clear the
 * calculated flag first, and Calc sets it again on success. The field tables also supply the
 * columns of the report and the sheet and the lookup in GivenValue, so their order matters.
 */
#include "YousoCData.h"
#include "RosenGeom.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VClo.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGeom.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using YousoCF = VCalcField<YousoCStored>;
using YousoCK = VCalcFieldKind;
using YC = YousoCStored;

// τ in radians is a plain number, typed and shown as a distance; in DMS it is the same member.
const YousoCF kYousoC0[] = {
    YousoCF::Value("パラメータA", YousoCK::Dist, &YC::m_A, 0).Input(0),
    YousoCF::Value("接線角T(ﾗｼﾞｱﾝ)", YousoCK::Dist, &YC::m_Tau, 1).Input(0),
    YousoCF::Value("接線角T(DMS)", YousoCK::Angle, &YC::m_Tau, 1).Input(0).Unstored(),
    YousoCF::Flags(&YC::m_Flag0, 2),
    YousoCF::Flags(&YC::m_Given, 3).Hidden(),
};
// In the order of the given kinds, YOUSOC_GIVEN_L on.
const YousoCF kYousoC1[] = {
    YousoCF::Value("距離L", YousoCK::Dist, &YC::m_L, 0).Input(0),
    YousoCF::Value("半径R", YousoCK::Dist, &YC::m_R, 1).Input(0),
    YousoCF::Value("X座標", YousoCK::Coord, &YC::m_X, 2).Input(0),
    YousoCF::Value("Y座標", YousoCK::Coord, &YC::m_Y, 3).Input(0),
    YousoCF::Value("距離S", YousoCK::Dist, &YC::m_S, 4).Input(0),
    YousoCF::Value("角度C", YousoCK::Angle, &YC::m_C, 5).Input(0),
    YousoCF::Flags(&YC::m_Flag1, 6),
};
const YousoCF kYousoC2[] = {
    YousoCF::Value("L/R", YousoCK::Dist, &YC::m_LR, 0),
    YousoCF::Value("L*R", YousoCK::Dist, &YC::m_LxR, 1),
    YousoCF::Value("XM", YousoCK::Dist, &YC::m_XM, 2),
    YousoCF::Value("YM", YousoCK::Dist, &YC::m_YM, 3),
    YousoCF::Value("DR", YousoCK::Dist, &YC::m_DR, 4),
    YousoCF::Value("DR/R", YousoCK::Dist, &YC::m_DRR, 5),
    YousoCF::Flags(&YC::m_Flag2, 6),
};
const YousoCF kYousoC3[] = {
    YousoCF::Value("TK", YousoCK::Dist, &YC::m_TK, 0),
    YousoCF::Value("TL", YousoCK::Dist, &YC::m_TL, 1),
    YousoCF::Value("T0", YousoCK::Dist, &YC::m_T0, 2),
    YousoCF::Value("N", YousoCK::Dist, &YC::m_N, 3),
    YousoCF::Flags(&YC::m_Flag3, 4),
};

CString Fixed(const double& v, const char* format)
{
    CString s;
    s.Format(format, v);
    return s;
}

// The sketch of a clothoid with its tangents, normal and circle of curvature, the same for every
// record.
VCalcFig Sketch()
{
    VCalcFig fig;
    const double lines[][4] = {{0, 0, 85, 0},     {15, 50, 75, 50}, {10, 70, 20, 70},  {5, 85, 55.7, 85},
                               {0, 150, 20, 150}, {0, 0, 0, 150},   {5, 0, 5, 85},     {10, 0, 10, 70},
                               {15, 0, 15, 50},   {20, 0, 20, 165}, {20, 0, 55.7, 85}, {55.7, 85, 20, 70},
                               {75, 50, 20, 150}};
    for (const auto& l : lines) fig.Line(VPt{l[0], l[1]}, VPt{l[2], l[3]}, VCMDCALCPRINT_LINE1);
    const double arcs[][6] = {{20, 0, 35, 60, 55.7, 85},
                              {35, 50, 40, 65, 55.7, 85},
                              {21.7, 4.1, 20.8, 4.5, 20, 4.5},
                              {70.2, 50, 70.6, 52.6, 72.8, 53.8}};
    for (const auto& a : arcs)
        fig.Shape(VCALCFIG_ARC, new VArc(VPt{a[0], a[1]}, VPt{a[2], a[3]}, VPt{a[4], a[5]}), VCMDCALCPRINT_LINE1);
    struct Label {
        const char* text;
        double x, y;
    };
    const Label labels[] = {{"T0", 4, 110}, {"X", 9, 50},   {"TL", 14, 35},  {"XM", 19, 22}, {"C", 23.5, 10},
                            {"S", 37, 32},  {"DR", 30, 40}, {"L", 32, 56.5}, {"TK", 35, 72}, {"Y", 40, 88},
                            {"N", 40, 125}, {"R", 70, 70},  {"T", 69.5, 53}, {"YM", 60, 45}};
    for (const Label& l : labels) fig.Label(l.text, VPt{l.x, l.y}, 4.0);
    return fig;
}

// Newton's steps on τ from start; step gives the next correction. 0 when the steps do not settle
// within the limit or leave the clothoid's range of tangent angles.
int Newton(double start, const std::function<double(double)>& step, double* tau)
{
    double t = start;
    for (int i = 0; i < YOUSOC_MAX_STEPS; ++i) {
        // The steps divide by the square root of 2τ, so an angle of zero or below ends the search
        // before step is called. This also catches a start value that came out as NaN.
        if (!std::isfinite(t) || t <= 0.0) return 0;
        const double d = step(t);
        if (!std::isfinite(d)) return 0;
        t += d;
        // Settled means the last correction was at most 1e-6 radians. It has already been added,
        // so the new angle needs its own check before it is handed out; on failure tau stays
        // untouched.
        if (std::fabs(d) <= 1e-6) {
            if (!std::isfinite(t) || t <= 0.0) return 0;
            *tau = t;
            return 1;
        }
    }
    return 0;
}

} // namespace

VCalcFields<YousoCStored> YousoCFields(int group)
{
    switch (group) {
    case 0: return kYousoC0;
    case 1: return kYousoC1;
    case 2: return kYousoC2;
    default: return kYousoC3;
    }
}

YousoCData::YousoCData() = default;
YousoCData::~YousoCData() = default;

double* YousoCData::GivenValue(BYTE kind)
{
    if (kind < YOUSOC_GIVEN_L || kind > YOUSOC_GIVEN_C) return nullptr;
    // The kinds count from 1 and the table from 0: kind 3 gives index 2, the X value. The pointer
    // reaches into the element itself, and writing through it does not clear the calculated flag.
    return &YousoCFields(1)[kind - YOUSOC_GIVEN_L].Dbl(static_cast<YousoCStored&>(*this));
}

CString YousoCData::Calc()
{
    // Cleared before the early returns, so a refused or empty calculation leaves the old results
    // in place but no longer marked as current.
    Stale();
    if (VIsZero(m_A) || VIsZero(m_Tau)) return CString();
    // The tangent angle grows from 0 at the origin: a negative one is at no point of the curve.
    if (m_Tau < 0.0) return "接線角が負のため、計算できません。";
    const RosenClo c = RosenCloAt(m_A, m_Tau);
    m_L = c.L;
    m_R = c.R;
    // With A = 100 and τ = 0.5 the clothoid has L = 100 and R = 100, so L/R is 1 and L*R is 10000,
    // the square of A.
    m_LR = c.L / c.R;
    m_LxR = c.R * c.L;
    m_X = c.X;
    m_Y = c.Y;
    m_C = c.sigma;
    m_S = c.S;
    m_XM = c.XM;
    m_YM = c.YM;
    m_DR = c.dR;
    m_DRR = c.dR / c.R;
    m_TK = c.TK;
    m_TL = c.T;
    m_T0 = c.U;
    m_N = c.N;
    m_CalcFlag |= YOUSOC_CALCED;
    return CString();
}

CString YousoCData::InvCalc()
{
    Stale();
    const double A = m_A;
    double tau = m_Tau;
    int ok = 1;
    switch (m_Given) {
    // From L² = 2A²τ: A = 100 and L = 60 give τ = 3600 / 10000 / 2 = 0.18. An L of zero gives τ =
    // 0, which passes the check below.
    case YOUSOC_GIVEN_L: tau = m_L * m_L / A / A * 0.5; break;
    // From R² = A² / (2τ): A = 100 and R = 200 give 0.125. An R of zero divides by zero and ends
    // in the message.
    case YOUSOC_GIVEN_R: tau = A * A / m_R / m_R * 0.5; break;
    case YOUSOC_GIVEN_X: {
        // Dividing by A reduces the search to the clothoid of parameter 1. The start is a first
        // estimate for Newton to refine: x = 0.5 starts at about 0.1254.
        const double x = m_X / A;
        const double start = std::exp(std::log(10.0) * (12.9 * x - 18.5)) + 0.5 * x * x + 0.025 * std::pow(x, 6) +
                             0.005 * std::pow(x, 10);
        // The divisor is dX/dτ = cos τ / √(2τ). X peaks at τ = π/2, at roughly 1.38 times A, so a
        // larger X has no angle to find.
        ok = Newton(
            start, [&](double t) { return (x - VCloX(A, t) / A) / (std::cos(t) / std::sqrt(2.0 * t)); }, &tau);
        break;
    }
    case YOUSOC_GIVEN_Y: {
        const double y = m_Y / A;
        const double b = std::exp(std::log(4.5 * y) / 3.0);
        const double start =
            b * (21.0 - 4.0 * b * b) / (21.0 - 5.0 * b * b) - std::exp(std::log(10.0) * (3.0 * y - 3.5));
        // The same scheme, with dY/dτ = sin τ / √(2τ) as the divisor.
        ok = Newton(
            start, [&](double t) { return (y - VCloY(A, t) / A) / (std::sin(t) / std::sqrt(2.0 * t)); }, &tau);
        break;
    }
    case YOUSOC_GIVEN_S: {
        const double s = m_S / A;
        const double b = 0.53 * s * s;
        const double start =
            0.95 * b + 0.06 * std::pow(b, 3) + 0.02 * std::pow(b, 5) + 0.006 * std::pow(b, 7) + 0.002 * std::pow(b, 9);
        ok = Newton(
            start,
            [&](double t) {
                const double x = VCloX(A, t) / A, y = VCloY(A, t) / A;
                const double sp = VGetDist(0.0, 0.0, x, y);
                // The chord length sp changes with τ by (x·x' + y·y') / sp, where x' = cos τ /
                // √(2τ) and y' = sin τ / √(2τ).
                return (s - sp) / ((x * std::cos(t) + y * std::sin(t)) / (std::sqrt(2.0 * t) * sp));
            },
            &tau);
        break;
    }
    case YOUSOC_GIVEN_C: {
        const double d = VRadToDeg(m_C);
        const double target = VGetPi() * d / 180.0;
        // Near the origin the angle to the point is about a third of the tangent angle, hence the
        // factor 3: 10° starts at 30 + 0.0745 = 30.0745°, turned into radians.
        const double start = VGetPi() * (3.0 * d + 7.45e-5 * d * d * d) / 180.0;
        ok = Newton(
            start,
            [&](double t) {
                const double x = VCloX(A, t) / A, y = VCloY(A, t) / A;
                const double sigma = VGetAngle(0.0, 0.0, x, y);
                // The direction from the origin to the point changes with τ by (x·y' - y·x') / (x²
                // + y²).
                return (target - sigma) / ((x * std::sin(t) - y * std::cos(t)) / std::sqrt(2.0 * t) / (x * x + y * y));
            },
            &tau);
        break;
    }
    default: return CString();
    }
    // The L and R formulas leave ok at 1; a zero divisor shows up here as a value that is not
    // finite. Until the next statement the element still has its old τ.
    if (!ok || !std::isfinite(tau) || tau < 0.0) return "与えられた値になる接線角が見つかりませんでした。";
    m_Tau = tau;
    return CString();
}

int YousoCData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Sketch()); }

namespace {

// Group k's values in one row, texted by the element's own rounding: the given values of the
// report's width kind 7, the others of 6. On the sheet (its widths stated for a row height of 8)
// the paired columns (L with S, X with Y) keep one width and the derived values of groups 2 and 3
// share theirs.
VCalcTable<YousoCStored> YousoCValues(YousoCData& e, int k)
{
    // One entry per column, so a field added to a group needs an entry here or the lookup runs
    // past the end. Equal numbers share a width and -1 stands alone: in group 1, L and S are both
    // 0, X and Y both 1.
    static const std::vector<int> kGroups[] = {{-1, -1, -1}, {0, -1, 1, 1, 0, -1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}};
    VCalcTable<YousoCStored> t = VCalcFieldsTable(YousoCFields(k));
    for (size_t c = 0; c < t.cols.size(); ++c)
        t.cols[c] = t.cols[c]
                        .Html(k == 0 ? 7 : 6)
                        .Width(k == 0 ? 50 : 30, kGroups[k][c])
                        .Text([&e, f = t.cols[c].ref](const YousoCStored&, int m) { return e.FieldText(*f, m); });
    return t;
}

} // namespace

int YousoCData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    const char* const widths[] = {"480", "840", "840", "560"};
    const std::vector<const YousoCStored*> self = {this};
    for (int k = 0; k < YOUSOC_GROUPS; ++k)
        if (!VCalcTableReport(*this, YousoCValues(*this, k), self, &report->AddTable().TableWidth(widths[k]))) return 0;
    return 1;
}

int YousoCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    sheet->unit = 0.125;
    // The forms must exist before the loop, because VCalcTableSheet is told its form by index.
    sheet->forms.assign(YOUSOC_GROUPS, VCalcSheetForm());
    const std::vector<const YousoCStored*> self = {this};
    for (int k = 0; k < YOUSOC_GROUPS; ++k)
        if (!VCalcTableSheet(*this, YousoCValues(*this, k), self, sheet, k, 10 + angForm, shapeOnly != 0)) return 0;
    return 1;
}

CString YousoCData::DText(const double& v)
{
    if (VDocMgr* m = GetDocMgr()) return m->DRndText(v, 0);
    return Fixed(v, "%.4f");
}

CString YousoCData::ZText(const double& v)
{
    if (VDocMgr* m = GetDocMgr()) return m->ZRndText(v, 0);
    return Fixed(v, "%.4f");
}

CString YousoCData::FieldText(const VCalcField<YousoCStored>& f, int angleMode)
{
    const double& v = f.Dbl(static_cast<const YousoCStored&>(*this));
    switch (f.kind) {
    case VCalcFieldKind::Angle: return AText(v, angleMode);
    case VCalcFieldKind::Coord: return ZText(v);
    // L/R, DR/R and τ in radians come here too, since their fields are declared as distances.
    default: return DText(v);
    }
}
