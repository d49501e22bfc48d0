#include "YousoCData.h"
#include "RosenGeom.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VClo.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGeom.h"

#include <cmath>
#include <functional>

namespace {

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
        if (!std::isfinite(t) || t <= 0.0) return 0;
        const double d = step(t);
        if (!std::isfinite(d)) return 0;
        t += d;
        if (std::fabs(d) <= 1e-6) {
            if (!std::isfinite(t) || t <= 0.0) return 0;
            *tau = t;
            return 1;
        }
    }
    return 0;
}

} // namespace

YousoCData::YousoCData() = default;
YousoCData::~YousoCData() = default;

double* YousoCData::GivenValue(BYTE kind)
{
    switch (kind) {
    case YOUSOC_GIVEN_L: return &m_L;
    case YOUSOC_GIVEN_R: return &m_R;
    case YOUSOC_GIVEN_X: return &m_X;
    case YOUSOC_GIVEN_Y: return &m_Y;
    case YOUSOC_GIVEN_S: return &m_S;
    case YOUSOC_GIVEN_C: return &m_C;
    default: return nullptr;
    }
}

CString YousoCData::Calc()
{
    Stale();
    if (VIsZero(m_A) || VIsZero(m_Tau)) return CString();
    // The tangent angle grows from 0 at the origin: a negative one is at no point of the curve.
    if (m_Tau < 0.0) return "接線角が負のため、計算できません。";
    const RosenClo c = RosenCloAt(m_A, m_Tau);
    m_L = c.L;
    m_R = c.R;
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
    case YOUSOC_GIVEN_L: tau = m_L * m_L / A / A * 0.5; break;
    case YOUSOC_GIVEN_R: tau = A * A / m_R / m_R * 0.5; break;
    case YOUSOC_GIVEN_X: {
        const double x = m_X / A;
        const double start = std::exp(std::log(10.0) * (12.9 * x - 18.5)) + 0.5 * x * x + 0.025 * std::pow(x, 6) +
                             0.005 * std::pow(x, 10);
        ok = Newton(
            start, [&](double t) { return (x - VCloX(A, t) / A) / (std::cos(t) / std::sqrt(2.0 * t)); }, &tau);
        break;
    }
    case YOUSOC_GIVEN_Y: {
        const double y = m_Y / A;
        const double b = std::exp(std::log(4.5 * y) / 3.0);
        const double start =
            b * (21.0 - 4.0 * b * b) / (21.0 - 5.0 * b * b) - std::exp(std::log(10.0) * (3.0 * y - 3.5));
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
                return (s - sp) / ((x * std::cos(t) + y * std::sin(t)) / (std::sqrt(2.0 * t) * sp));
            },
            &tau);
        break;
    }
    case YOUSOC_GIVEN_C: {
        const double d = VRadToDeg(m_C);
        const double target = VGetPi() * d / 180.0;
        const double start = VGetPi() * (3.0 * d + 7.45e-5 * d * d * d) / 180.0;
        ok = Newton(
            start,
            [&](double t) {
                const double x = VCloX(A, t) / A, y = VCloY(A, t) / A;
                const double sigma = VGetAngle(0.0, 0.0, x, y);
                return (target - sigma) / ((x * std::sin(t) - y * std::cos(t)) / std::sqrt(2.0 * t) / (x * x + y * y));
            },
            &tau);
        break;
    }
    default: return CString();
    }
    if (!ok || !std::isfinite(tau) || tau < 0.0) return "与えられた値になる接線角が見つかりませんでした。";
    m_Tau = tau;
    return CString();
}

int YousoCData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Sketch()); }

namespace {

// The four tables of the element, as the report and the printed sheet both show them.
const std::vector<std::vector<const char*>>& Titles()
{
    static const std::vector<std::vector<const char*>> titles = {{"パラメータA", "接線角T(ﾗｼﾞｱﾝ)", "接線角T(DMS)"},
                                                                 {"距離L", "半径R", "X座標", "Y座標", "距離S", "角度C"},
                                                                 {"L/R", "L*R", "XM", "YM", "DR", "DR/R"},
                                                                 {"TK", "TL", "T0", "N"}};
    return titles;
}

// The texts under the titles; angle gives an angle's.
std::vector<std::vector<CString>> Values(YousoCData& d, const std::function<CString(const double&)>& angle)
{
    return {{d.DText(d.m_A), d.DText(d.m_Tau), angle(d.m_Tau)},
            {d.DText(d.m_L), d.DText(d.m_R), d.ZText(d.m_X), d.ZText(d.m_Y), d.DText(d.m_S), angle(d.m_C)},
            {d.DText(d.m_LR), d.DText(d.m_LxR), d.DText(d.m_XM), d.DText(d.m_YM), d.DText(d.m_DR), d.DText(d.m_DRR)},
            {d.DText(d.m_TK), d.DText(d.m_TL), d.DText(d.m_T0), d.DText(d.m_N)}};
}

} // namespace

int YousoCData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    const std::vector<std::vector<CString>> values = Values(*this, [this](const double& v) { return AText(v); });
    const char* const widths[] = {"480", "840", "840", "560"};
    for (size_t k = 0; k < values.size(); ++k) {
        VCalcReportTable& t = report->AddTable();
        t.TableWidth(widths[k]);
        for (const char* c : Titles()[k]) t.Col(c, k == 0 ? 7 : 6, "right");
        t.Row();
        for (const CString& v : values[k]) t.Text(v);
    }
    return 1;
}

int YousoCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    // The widths are stated for a row height of 8.
    sheet->unit = 0.125;
    sheet->forms.assign(4, VCalcSheetForm());
    sheet->forms[0].baseWidths = {50, 50, 50};
    sheet->forms[1].baseWidths = std::vector<double>(6, 30);
    sheet->forms[2].baseWidths = std::vector<double>(6, 30);
    sheet->forms[3].baseWidths = std::vector<double>(4, 30);
    if (shapeOnly) return 1;
    const std::vector<std::vector<const char*>>& titles = Titles();
    const std::vector<std::vector<CString>> values =
        Values(*this, [&](const double& v) { return AText(v, 10 + angForm); });
    // Paired columns widen together (L with S, X with Y); the derived values of forms 2 and 3
    // share one width.
    const std::vector<std::vector<int>> groups[] = {
        {{0}, {1}, {2}}, {{0, 4}, {1}, {2, 3}, {2, 3}, {0, 4}, {5}}, {6, {0, 1, 2, 3, 4, 5}}, {4, {0, 1, 2, 3}}};
    for (int form = 0; form < 4; ++form) {
        VCalcSheetForm& f = sheet->forms[form];
        f.main.push_back(0);
        f.Head(titles[form].begin(), titles[form].end());
        for (size_t c = 0; c < titles[form].size(); ++c) {
            sheet->Add(form, 0, static_cast<int>(c), VCALCSHEET_NUMBER, values[form][c]);
            sheet->NeedGroup(form, groups[form][c], values[form][c]);
        }
    }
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
