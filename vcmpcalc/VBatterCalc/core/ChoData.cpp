#include "ChoData.h"

#include "VCEx.h"
#include "VCadCalcGrp.h"
#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VRect.h"

#include <algorithm>
#include <cmath>

namespace {

int Fail(CString* why, const char* text)
{
    if (why) *why = text;
    return 0;
}

// The collimation height of the instrument from the backsight on A: ground + prism, less the
// height the zenith angle zA gives over the distance from A (nothing for a level sight). 0 when zA
// is vertical (0 or 180°): no height follows from it.
int VChoCollimation(const double& ground, const double& prism, const double& zA, const double& distA, double* out)
{
    double c = ground + prism;
    if (!VIsZero(VRadToDeg(zA) - 90.0)) {
        if (VIsZero(std::sin(zA))) return 0;
        c -= distA / std::tan(zA);
    }
    if (!std::isfinite(c)) return 0;
    if (out) *out = c;
    return 1;
}

// The point laid off from the station s across the direction by width w.
void LayOff(const ChoPt& s, const double& dirAng, const double& w, double* x, double* y)
{
    const double d = dirAng + VGetPi(0.5);
    *x = s.X + w * std::cos(d);
    *y = s.Y + w * std::sin(d);
}

} // namespace

int ChoData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const ChoPt& p : m_Pt)
        if (p.Name == name) return 1;
    for (const ChoRefPt& p : m_RefPt)
        if (p.Name == name) return 1;
    return 0;
}

// ---- the computations

// Typed plan points must both be given; laid-off ones follow from the station, the direction and
// their widths. The line's second point is plan point 2, or the slope point one unit beyond plan
// point 1.
int ChoData::CalcExtension(CString* why)
{
    const size_t i1 = static_cast<size_t>(Plan1Idx());
    ChoPt& p1 = m_Pt[i1];
    if (!m_Plan.laidOff) {
        Ext().Flag &= static_cast<BYTE>(~CHO_CALC);
        if (!p1.IsPresent() || !m_Pt[i1 + 1].IsPresent())
            return Fail(why, "計画点1と計画点2の座標と高さを入力してください。");
    }
    for (int i = 0; i < static_cast<int>(m_Pt.size()); ++i) {
        if (!HasWidth(i)) continue;
        ChoPt& p = m_Pt[static_cast<size_t>(i)];
        LayOff(m_Pt[0], m_DirAng, p.W, &p.X, &p.Y);
        p.Flag |= CHO_CALC;
    }
    if (!m_Plan.slope)
        return Interpolate(p1, m_Pt[i1 + 1].Pt(), m_Pt[i1 + 1].H,
                           "計画点1と計画点2の高さが等しいため、引伸し点が求まりません。", why);
    LayOff(m_Pt[0], m_DirAng, p1.W + 1.0, &m_SlopePt[0], &m_SlopePt[1]);
    m_SlopePt[2] = p1.H + m_SlopeX;
    return Interpolate(p1, VPt{m_SlopePt[0], m_SlopePt[1]}, m_SlopePt[2],
                       "法面勾配が0のため、引伸し点が求まりません。勾配を入力してください。", why);
}

int ChoData::Interpolate(const ChoPt& p1, const VPt& p2, const double& h2, const char* flat, CString* why)
{
    ChoPt& e = Ext();
    e.Flag &= static_cast<BYTE>(~CHO_CALC);
    const double d = h2 - p1.H;
    if (VIsZero(d)) return Fail(why, flat);
    if (VIsZero(VGetDist(p1.X, p1.Y, p2.x, p2.y)))
        return Fail(why, "計画点が同じ位置にあるため、法面の方向が定まらず引伸し点が求まりません。");
    const double k = (e.H - p1.H) / d;
    const double x = (p2.x - p1.X) * k + p1.X;
    const double y = (p2.y - p1.Y) * k + p1.Y;
    if (!std::isfinite(x) || !std::isfinite(y)) return Fail(why, "引伸し点が求まりません。値を確認してください。");
    e.X = x;
    e.Y = y;
    e.Flag |= CHO_CALC;
    return 1;
}

int ChoData::Collimation(double* height, CString* why) const
{
    const ChoRefPt& a = m_RefPt[CHO_REF_A];
    const ChoRefPt& in = m_RefPt[CHO_REF_I];
    if (!VChoCollimation(m_GroundHA, m_PrismH, m_VAngA, VGetDist(a.X, a.Y, in.X, in.Y), height))
        return Fail(why,
                    "A点の鉛直角が0°(真上)または180°では器械高が求まりません。A点を視準した鉛直角を入力してください。");
    return 1;
}

int ChoData::CalcDirection(CString* why)
{
    ChoRefPt& a = m_RefPt[CHO_REF_A];
    ChoRefPt& b = m_RefPt[CHO_REF_B];
    ChoRefPt& in = m_RefPt[CHO_REF_I];
    const ChoPt& e = Ext();
    // Whatever stops the computation leaves no earlier result standing as if it were current.
    m_InFlag &= static_cast<BYTE>(~CHO_CALC);
    m_ExtFlag &= static_cast<BYTE>(~CHO_CALC);
    m_InAng = m_InDist = m_InDir = 0.0;
    m_ExtHAng = m_ExtVAng = m_ExtHDist = 0.0;
    if (!e.IsCalc())
        return Fail(why, "引伸し点の座標が計算されていません。先に「引伸し点の座標計算」を行ってください。");
    if (!a.IsData()) return Fail(why, "A点(後視点)の座標を入力してください。");
    if (!VChoCollimation(m_GroundHA, m_PrismH, m_VAngA, 0.0, nullptr)) return Collimation(nullptr, why);
    if (b.IsData()) {
        in.Flag &= static_cast<BYTE>(~CHO_CALC);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const int n = VGetCrossCC(a.X, a.Y, a.Dist, b.X, b.Y, b.Dist, &x1, &y1, &x2, &y2);
        if (n <= 0 || a.Dist < 0.0 || b.Dist < 0.0)
            return Fail(why, "A点とB点からの距離では機械点が求まりません。機械点からの距離を確認してください。");
        if (n >= 2) {
            // Of two places the side chosen as seen from A towards B.
            const bool firstLeft = VJudgePos(a.X, a.Y, b.X, b.Y, x1, y1) == 1;
            if (firstLeft != ((m_InFlag & CHO_LEFT) != 0)) x1 = x2, y1 = y2;
        }
        in.X = x1;
        in.Y = y1;
        in.Flag |= CHO_CALC;
    } else if (!in.IsPresent()) {
        return Fail(why, "機械点の座標を入力するか、B点とA点・B点の機械点からの距離を入力してください。");
    } else {
        in.Flag |= CHO_CALC;
    }
    if (VIsZero(VGetDist(in.X, in.Y, a.X, a.Y))) return Fail(why, "機械点とA点が同じ位置です。A点を視準できません。");
    if (VIsZero(VGetDist(in.X, in.Y, e.X, e.Y))) return Fail(why, "機械点と引伸し点が同じ位置です。");
    double hi = 0.0;
    if (!Collimation(&hi, why)) return 0;
    const double dir = VGetAngle(in.X, in.Y, e.X, e.Y);
    m_InAng = VGetAngle2Pi(dir - VGetAngle(in.X, in.Y, a.X, a.Y));
    m_InDist = VGetDist(in.X, in.Y, e.X, e.Y);
    m_InDir = dir;
    m_InFlag |= CHO_CALC;
    m_ExtHAng = m_InAng;
    m_ExtHDist = m_InDist;
    // From 0 (straight up) through 90° (level) to 180°.
    m_ExtVAng = std::atan2(m_InDist, e.H + m_PrismH - hi);
    m_ExtFlag |= CHO_CALC;
    return 1;
}

int ChoData::CalcTarget(CString* why)
{
    const ChoRefPt& a = m_RefPt[CHO_REF_A];
    const ChoRefPt& in = m_RefPt[CHO_REF_I];
    const ChoPt& e = Ext();
    m_HoseiFlag &= static_cast<BYTE>(~CHO_CALC);
    m_HoseiAng = m_HoseiDist = m_HoseiH = 0.0;
    if (!e.IsCalc())
        return Fail(why, "引伸し点の座標が計算されていません。先に「引伸し点の座標計算」を行ってください。");
    if (!a.IsData()) return Fail(why, "A点(後視点)の座標を入力してください。");
    if (!in.IsPresent()) return Fail(why, "機械点が求まっていません。先に「引伸し点の方向計算」を行ってください。");
    if (VIsZero(VGetDist(in.X, in.Y, a.X, a.Y))) return Fail(why, "機械点とA点が同じ位置です。A点を視準できません。");
    double hi = 0.0;
    if (!Collimation(&hi, why)) return 0;
    const double hd = std::sin(m_TgtVAng) * m_TgtSDist;
    const double t = VGetAngle(in.X, in.Y, a.X, a.Y) + m_TgtHAng;
    const double tx = in.X + std::cos(t) * hd;
    const double ty = in.Y + std::sin(t) * hd;
    const double th = std::cos(m_TgtVAng) * m_TgtSDist + hi - m_TgtPrismH;
    if (!std::isfinite(tx) || !std::isfinite(ty) || !std::isfinite(th))
        return Fail(why, "ターゲットの位置が求まりません。観測値を確認してください。");
    m_HoseiDist = VGetDist(tx, ty, e.X, e.Y);
    m_HoseiAng = VIsZero(m_HoseiDist) ? 0.0 : VGetAngle(tx, ty, e.X, e.Y);
    m_HoseiH = e.H - th;
    m_HoseiFlag |= CHO_CALC;
    return 1;
}

namespace {

// The three computations in the order they build on one another.
int (ChoData::*const kCalcs[])(CString*) = {&ChoData::CalcExtension, &ChoData::CalcDirection, &ChoData::CalcTarget};

} // namespace

int ChoData::Computed() const
{
    int bits = 0;
    for (const ChoPt& p : m_Pt)
        if (p.IsCalc()) bits |= 1;
    if ((m_InFlag | m_ExtFlag) & CHO_CALC) bits |= 2;
    if (m_HoseiFlag & CHO_CALC) bits |= 4;
    return bits;
}

int ChoData::Run(int which, CString* why)
{
    for (int k = 0; k < 3; ++k)
        if ((which & (1 << k)) && !(this->*kCalcs[k])(why)) return 0;
    return 1;
}

int ChoData::Recompute(CString* why) { return Run(Computed(), why); }

// ---- the figures

VCalcFig ChoData::PlanFigure() const
{
    VCalcFig fig;
    const ChoRefPt& in = m_RefPt[CHO_REF_I];
    for (const ChoPt& p : m_Pt)
        if (p.IsPresent()) fig.Point(p.Name, p.Pt());
    if (Ext().IsPresent() && in.IsCalc()) fig.Line(Ext().Pt(), in.Pt(), VCMDCALCPRINT_LINE1);
    for (const ChoRefPt& p : m_RefPt)
        if (p.IsPresent()) fig.Point(p.Name, p.Pt());
    if (in.IsPresent()) fig.Line(in.Pt(), m_RefPt[CHO_REF_A].Pt(), VCMDCALCPRINT_LINE1);
    return fig;
}

// In print the figure is stated in survey order (X north) and the print exchanges the axes; the
// monitor's record holds east across and north up as it stands.
// The correction is a short offset next to texts of several millimetres: laid along it, the
// texts would cover one another. In print they stand as one column beside the target, on the
// side away from the extension point, whose name stands on its own far side.
VCalcFig ChoData::HoseiFigure(const VCmdCalcPrintElmJkn* jkn, VDocMgr* man, bool exchange) const
{
    VCalcFig fig;
    const VPt o{0.0, 0.0};
    const double n = std::cos(m_HoseiAng) * m_HoseiDist, east = std::sin(m_HoseiAng) * m_HoseiDist;
    const VPt e = jkn ? VPt{n, east} : VPt{east, n};
    if (!jkn) {
        fig.Point("ﾀｰｹﾞｯﾄ", o);
        fig.Point(Ext().Name, e);
        fig.Line(o, e, VCMDCALCPRINT_LINE1);
        return fig;
    }
    fig.Point("ﾀｰｹﾞｯﾄ", o).printName = false;
    fig.Point(Ext().Name, e).printName = false;
    // The figure's point of a place on paper, up and across from the target.
    auto at = [exchange](double up, double across) { return exchange ? VPt{up, across} : VPt{across, up}; };
    const double eUp = exchange ? e.x : e.y, eAcross = exchange ? e.y : e.x;
    // The column goes to the left of the target when the extension point lies to its right.
    const double side = eAcross >= 0.0 ? -1.0 : 1.0;
    const double clear = jkn->plot.size / 2.0 + 0.5;
    // Modes: 3 right end, 7 left end, both on the middle of the text.
    const int mode = side < 0 ? 3 : 7;
    CString h;
    if (man)
        h = man->ZRndText(m_HoseiH, 0);
    else
        h.Format("%.3f", m_HoseiH);
    const double sizes[4] = {jkn->pt.size, jkn->dirAng.size, jkn->dist.size, jkn->pt.size};
    double column = 0.0;
    for (double sz : sizes) column += sz * 1.4;
    double top = column / 2.0;
    auto row = [&](int k) {
        const double mid = top - sizes[k] * 0.7;
        top -= sizes[k] * 1.4;
        return at(mid, side * clear);
    };
    fig.Text("ﾀｰｹﾞｯﾄ", row(0), VCMDCALCPRINT_PTNAME, {mode, 0.0, 0.0, 0, false});
    VCalcFigPart& dir = fig.Text(CString(), row(1), VCMDCALCPRINT_DIRANG, {mode, 0.0, 0.0, 0, false});
    dir.value = VCALCFIG_DIR;
    dir.number = m_HoseiAng;
    VCalcFigPart& dist = fig.Text(CString(), row(2), VCMDCALCPRINT_DIST, {mode, 0.0, 0.0, 0, false});
    dist.value = VCALCFIG_DIST;
    dist.number = m_HoseiDist;
    VCalcFigPart& height = fig.Text(h, row(3), VCMDCALCPRINT_HEIGHT, {mode, 0.0, 0.0, 0, false});
    height.sizeItem = VCMDCALCPRINT_PTNAME;
    height.typeNo = 109;
    if (!Ext().Name.IsEmpty())
        fig.Text(Ext().Name, at(eUp, eAcross - side * clear), VCMDCALCPRINT_PTNAME,
                 {side < 0 ? 7 : 3, 0.0, 0.0, 0, false});
    fig.Line(o, e, VCMDCALCPRINT_LINE1);
    return fig;
}

int ChoData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, PlanFigure()); }

VGdbRec* ChoData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    if (mode & 0x80) return VCalcFigCreatePrint(this, jkn, mode, PlanFigure());
    VDocMgr* man = GetDocMgr();
    return VCalcFigCreatePrint(this, jkn, mode, [this, man, mode](VCalcFig& fig, const VCmdCalcPrintElmJkn& used) {
        fig = HoseiFigure(&used, man, !(mode & 0x01));
    });
}

namespace {

// The monitors fit their figure to the window, names and marks keeping their size on the record's
// plane: a 2 m correction would be hidden under its own names and a 500 m profile lose them.
// The figure is drawn at a fixed span instead, its shape unchanged.
void FitMonitorSpan(VCalcFig& fig)
{
    constexpr double kSpan = 100.0;
    if (fig.parts.empty()) return;
    VRect box(fig.parts.front().p1, fig.parts.front().p1);
    for (const VCalcFigPart& p : fig.parts)
        for (const VPt& q : {p.p1, p.p2}) {
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
            box |= q;
        }
    const double span = std::max(box.GetDx(), box.GetDy());
    if (!(span > 1e-9)) return;
    for (VCalcFigPart& p : fig.parts) {
        p.p1 *= kSpan / span;
        p.p2 *= kSpan / span;
    }
}

// A monitor's figure at its fixed span, on the record's own plane: no calculation matrix applies
// to it.
int SetMonitorWork(VSurvCompElm* elm, VCParts* work, VCalcFig fig)
{
    FitMonitorSpan(fig);
    const int ok = VCalcFigSetWork(elm, work, fig);
    VCExSetMatNo(work, -1);
    return ok;
}

} // namespace

int ChoData::SetVGdbRecCalcJudan(VCParts* work)
{
    if (!work) return 0;
    const int i1 = Plan1Idx();
    const ChoPt& p1 = m_Pt[static_cast<size_t>(i1)];
    const ChoPt& e = Ext();
    auto from1 = [&p1](const double& x, const double& y) { return VGetDist(p1.X, p1.Y, x, y); };
    VCalcFig fig;
    const VPt o{0.0, 0.0};
    // The level line behind plan point 1: to the station, or as long as the set-out.
    const bool station = i1 > 0;
    const VPt lead{-(station ? from1(m_Pt[0].X, m_Pt[0].Y) : from1(e.X, e.Y)), 0.0};
    fig.Line(lead, o, VCMDCALCPRINT_LINE1);
    if (station) fig.Point(m_Pt[0].Name, lead);
    fig.Point(p1.Name, o);
    // The line's second point: plan point 2, or the slope point one unit beyond plan point 1.
    const ChoPt* p2 = HasSlopePoint() ? nullptr : &m_Pt[static_cast<size_t>(i1 + 1)];
    const VPt mid =
        p2 ? VPt{from1(p2->X, p2->Y), p2->H - p1.H} : VPt{from1(m_SlopePt[0], m_SlopePt[1]), m_SlopePt[2] - p1.H};
    fig.Line(o, mid, VCMDCALCPRINT_LINE1);
    fig.Point(p2 ? p2->Name : CString(), mid);
    const VPt end{from1(e.X, e.Y), e.H - p1.H};
    fig.Line(mid, end, VCMDCALCPRINT_LINE1);
    fig.Point(e.Name, end);
    return SetMonitorWork(this, work, fig);
}

int ChoData::SetVGdbRecCalcHosei(VCParts* work)
{
    return work ? SetMonitorWork(this, work, HoseiFigure(nullptr, nullptr)) : 0;
}
