// How each batter-board calculation gives its slope line: its point rows, the head of its stored
// block and its extension-point computation.

#include "Cho1Data.h"
#include "Cho2Data.h"
#include "Cho3Data.h"

#include "VFileFields.h"
#include "VGeom.h"

#include <cmath>

namespace {

// A width point as calculations 2 and 3 store it; calculation 1 stores its height as the value of
// a set-up point's layout (no width).
// The points of the slope line; calculation 1 stores them without a width.
template <class V, class Op> int Points(V& pts, Op& op, bool width)
{
    for (auto& p : pts)
        if (!(op.Int(p.PtNo) && op.Str(p.Name) && op.Dbl(p.X) && op.Dbl(p.Y) && op.Dbl(p.H) &&
              (!width || op.Dbl(p.W)) && op.Byte(p.Flag)))
            return 0;
    return 1;
}

// Each calculation's head of the stored block, for both directions.
const auto kCho1Head = [](auto& v, auto& op, std::int32_t) { return Points(v.m_Pt, op, false); };
const auto kCho2Head = [](auto& v, auto& op, std::int32_t) { return op.Dbl(v.m_DirAng) && Points(v.m_Pt, op, true); };
// Version 1 has no slope point, which then keeps its value.
const auto kCho3Head = [](auto& v, auto& op, std::int32_t version) {
    return op.Dbl(v.m_DirAng) && op.Dbl(v.m_SlopeX) &&
           (version < 2 || (op.Dbl(v.m_SlopePt[0]) && op.Dbl(v.m_SlopePt[1]) && op.Dbl(v.m_SlopePt[2]))) &&
           Points(v.m_Pt, op, true);
};

// The point laid off from the station s across the direction by width w.
void LayOff(const ChoPt& s, const double& dirAng, const double& w, double* x, double* y)
{
    const double d = dirAng + VGetPi(0.5);
    *x = s.X + w * std::cos(d);
    *y = s.Y + w * std::sin(d);
}

const char* const kFlatPlans = "計画点1と計画点2の高さが等しいため、引伸し点が求まりません。";

} // namespace

// ---- 丁張計算1

Cho1Data::Cho1Data() { m_Pt.resize(3); }

const std::vector<ChoRowDef>& Cho1Data::Rows() const
{
    static const std::vector<ChoRowDef> rows = {
        {"計画点1", false, true, false}, {"計画点2", false, true, false}, {"引伸し点", true, true, false}};
    return rows;
}

int Cho1Data::SetVGdbRecCalcData(VGdbRec* rec) { return WriteBlock(rec, 1, kCho1Head); }
int Cho1Data::GetVGdbRecCalcData(const VGdbRec* rec) { return ReadBlock(rec, 1, 1, kCho1Head); }

int Cho1Data::CalcExtension(CString* why)
{
    Ext().Flag &= static_cast<BYTE>(~CHO_CALC);
    if (!m_Pt[0].IsPresent() || !m_Pt[1].IsPresent()) {
        if (why) *why = "計画点1と計画点2の座標と高さを入力してください。";
        return 0;
    }
    return Interpolate(m_Pt[0], m_Pt[1].Pt(), m_Pt[1].H, kFlatPlans, why);
}

// ---- 丁張計算2

Cho2Data::Cho2Data() { m_Pt.resize(4); }

const std::vector<ChoRowDef>& Cho2Data::Rows() const
{
    static const std::vector<ChoRowDef> rows = {{"測点", false, false, false},
                                                {"計画点1", true, true, true},
                                                {"計画点2", true, true, true},
                                                {"引伸し点", true, true, false}};
    return rows;
}

int Cho2Data::SetVGdbRecCalcData(VGdbRec* rec) { return WriteBlock(rec, 1, kCho2Head); }
int Cho2Data::GetVGdbRecCalcData(const VGdbRec* rec) { return ReadBlock(rec, 1, 1, kCho2Head); }

int Cho2Data::CalcExtension(CString* why)
{
    ChoPt& p1 = m_Pt[1];
    ChoPt& p2 = m_Pt[2];
    for (ChoPt* p : {&p1, &p2}) {
        LayOff(m_Pt[0], m_DirAng, p->W, &p->X, &p->Y);
        p->Flag |= CHO_CALC;
    }
    return Interpolate(p1, p2.Pt(), p2.H, kFlatPlans, why);
}

// ---- 丁張計算3

Cho3Data::Cho3Data() { m_Pt.resize(3); }

const std::vector<ChoRowDef>& Cho3Data::Rows() const
{
    static const std::vector<ChoRowDef> rows = {
        {"測点", false, false, false}, {"計画点1", true, true, true}, {"引伸し点", true, true, false}};
    return rows;
}

int Cho3Data::SetVGdbRecCalcData(VGdbRec* rec) { return WriteBlock(rec, 2, kCho3Head); }
int Cho3Data::GetVGdbRecCalcData(const VGdbRec* rec) { return ReadBlock(rec, 1, 2, kCho3Head); }

int Cho3Data::CalcExtension(CString* why)
{
    ChoPt& p1 = m_Pt[1];
    LayOff(m_Pt[0], m_DirAng, p1.W, &p1.X, &p1.Y);
    p1.Flag |= CHO_CALC;
    LayOff(m_Pt[0], m_DirAng, p1.W + 1.0, &m_SlopePt[0], &m_SlopePt[1]);
    m_SlopePt[2] = p1.H + m_SlopeX;
    return Interpolate(p1, VPt{m_SlopePt[0], m_SlopePt[1]}, m_SlopePt[2],
                       "法面勾配が0のため、引伸し点が求まりません。勾配を入力してください。", why);
}
