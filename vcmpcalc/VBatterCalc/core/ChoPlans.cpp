// How each batter-board calculation gives its slope line: its point rows, the head of its stored
// block and its extension-point computation; and the single values its grids and reports show.

#include "ChoData.h"

#include "VFileFields.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <cmath>

const ChoPlan kChoPlans[3] = {
    {246,
     "丁張計算1",
     {{"計画点1", false, true, false}, {"計画点2", false, true, false}, {"引伸し点", true, true, false}},
     false,
     false},
    {247,
     "丁張計算2",
     {{"測点", false, false, false},
      {"計画点1", true, true, true},
      {"計画点2", true, true, true},
      {"引伸し点", true, true, false}},
     true,
     false},
    {248,
     "丁張計算3",
     {{"測点", false, false, false}, {"計画点1", true, true, true}, {"引伸し点", true, true, false}},
     true,
     true},
};

const char* const kChoRefLabels[3] = {"A点", "B点", "機械"};

namespace {

// The grids and the reports title the ground height and the target's prism height each in their
// own way, and the reports show the target's prism height as a distance.
const ChoValueDef kDir[] = {
    {"方向角", nullptr, nullptr, CHO_A, CHO_A, 150, 30, &ChoValues::m_DirAng},
    {"計画点1からの法面勾配 X=", nullptr, nullptr, CHO_Z, CHO_Z, 300, 90, &ChoValues::m_SlopeX, true}};
const ChoValueDef kLevel[] = {{"Ａ点の地盤高", "A点の地盤高", nullptr, CHO_Z, CHO_Z, 150, 60, &ChoValues::m_GroundHA},
                              {"プリズム高さ", nullptr, nullptr, CHO_Z, CHO_Z, 150, 60, &ChoValues::m_PrismH},
                              {"鉛直角", nullptr, nullptr, CHO_A, CHO_A, 150, 60, &ChoValues::m_VAngA}};
const ChoValueDef kSight[] = {{"引伸し点水平角", nullptr, nullptr, CHO_A, CHO_A, 150, 60, &ChoValues::m_ExtHAng},
                              {"鉛直角", nullptr, nullptr, CHO_A, CHO_A, 150, 60, &ChoValues::m_ExtVAng},
                              {"水平距離", nullptr, nullptr, CHO_D, CHO_D, 150, 60, &ChoValues::m_ExtHDist}};
const ChoValueDef kTarget[] = {
    {"プリズム高", "プリズム高さ", "プリズム高", CHO_Z, CHO_D, 150, 60, &ChoValues::m_TgtPrismH},
    {"水平角", nullptr, nullptr, CHO_A, CHO_A, 150, 60, &ChoValues::m_TgtHAng},
    {"鉛直角", nullptr, nullptr, CHO_A, CHO_A, 150, 60, &ChoValues::m_TgtVAng},
    {"斜距離", nullptr, nullptr, CHO_D, CHO_D, 150, 60, &ChoValues::m_TgtSDist}};
const ChoValueDef kHosei[] = {{"補正方向角", nullptr, nullptr, CHO_A, CHO_A, 150, 60, &ChoValues::m_HoseiAng},
                              {"補正距離", nullptr, nullptr, CHO_D, CHO_D, 150, 60, &ChoValues::m_HoseiDist},
                              {"補正高さ", nullptr, nullptr, CHO_Z, CHO_Z, 150, 60, &ChoValues::m_HoseiH}};

template <class P, class Op> int RefFields(P& p, Op& op)
{
    return op.Int(p.PtNo) && op.Str(p.Name) && op.Dbl(p.X) && op.Dbl(p.Y) && op.Dbl(p.Dist) && op.Byte(p.Flag);
}

// The stored block for both directions: the reserved byte; the direction and the gradient where
// the plan has them (the slope point from version 2 on); the slope line's points, calculation 1's
// without a width; then the set-up and the results, alike in all three.
template <class V, class Op> int Block(V& v, Op& op, const ChoPlan& plan, std::int32_t version)
{
    if (!op.Byte(v.m_Reserved) || (plan.laidOff && !op.Dbl(v.m_DirAng))) return 0;
    if (plan.slope && !(op.Dbl(v.m_SlopeX) &&
                        (version < 2 || (op.Dbl(v.m_SlopePt[0]) && op.Dbl(v.m_SlopePt[1]) && op.Dbl(v.m_SlopePt[2])))))
        return 0;
    for (auto& p : v.m_Pt)
        if (!(op.Int(p.PtNo) && op.Str(p.Name) && op.Dbl(p.X) && op.Dbl(p.Y) && op.Dbl(p.H) &&
              (!plan.laidOff || op.Dbl(p.W)) && op.Byte(p.Flag)))
            return 0;
    if (!op.Dbl(v.m_GroundHA) || !op.Dbl(v.m_PrismH) || !op.Dbl(v.m_VAngA) || !op.Byte(v.m_SightFlag)) return 0;
    for (auto& p : v.m_RefPt)
        if (!RefFields(p, op)) return 0;
    return op.Dbl(v.m_InAng) && op.Dbl(v.m_InDist) && op.Dbl(v.m_InDir) && op.Byte(v.m_InFlag) && op.Dbl(v.m_ExtHAng) &&
           op.Dbl(v.m_ExtVAng) && op.Dbl(v.m_ExtHDist) && op.Byte(v.m_ExtFlag) && op.Dbl(v.m_TgtPrismH) &&
           op.Dbl(v.m_TgtHAng) && op.Dbl(v.m_TgtVAng) && op.Dbl(v.m_TgtSDist) && op.Byte(v.m_TgtFlag) &&
           op.Dbl(v.m_HoseiAng) && op.Dbl(v.m_HoseiDist) && op.Dbl(v.m_HoseiH) && op.Byte(v.m_HoseiFlag);
}

// The point laid off from the station s across the direction by width w.
void LayOff(const ChoPt& s, const double& dirAng, const double& w, double* x, double* y)
{
    const double d = dirAng + VGetPi(0.5);
    *x = s.X + w * std::cos(d);
    *y = s.Y + w * std::sin(d);
}

} // namespace

ChoData::ChoData(const ChoPlan& plan) : m_Plan(plan) { m_Pt.resize(plan.rows.size()); }

std::vector<ChoValueDef> ChoData::Values(int group) const
{
    const auto of = [](const auto& defs, size_t count) { return std::vector<ChoValueDef>(defs, defs + count); };
    switch (group) {
    case CHO_VALUES_DIR: return of(kDir, m_Plan.laidOff ? (m_Plan.slope ? 2 : 1) : 0);
    case CHO_VALUES_LEVEL: return of(kLevel, std::size(kLevel));
    case CHO_VALUES_SIGHT: return of(kSight, std::size(kSight));
    case CHO_VALUES_TARGET: return of(kTarget, std::size(kTarget));
    default: return of(kHosei, std::size(kHosei));
    }
}

int ChoData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(m_Name);
    const std::int32_t version = m_Plan.slope ? 2 : 1;
    return PutCalcData(rec, version, [this, version](CFile* f) {
        VFileFieldWriter w{f};
        return Block(static_cast<const ChoValues&>(*this), w, m_Plan, version);
    });
}

int ChoData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    ChoValues v = *this;
    const int ok = GetCalcData(rec, 1, m_Plan.slope ? 2 : 1, [&](CFile* f, std::int32_t version) {
        VFileFieldReader r{f};
        return Block(v, r, m_Plan, version);
    });
    if (!ok) return 0;
    v.m_Name = rec->GetName();
    static_cast<ChoValues&>(*this) = std::move(v);
    return 1;
}

// Typed plan points must both be given; laid-off ones follow from the station, the direction and
// their widths. The line's second point is plan point 2, or the slope point one unit beyond plan
// point 1.
int ChoData::CalcExtension(CString* why)
{
    const size_t i1 = static_cast<size_t>(Plan1Idx());
    ChoPt& p1 = m_Pt[i1];
    if (!m_Plan.laidOff) {
        Ext().Flag &= static_cast<BYTE>(~CHO_CALC);
        if (!p1.IsPresent() || !m_Pt[i1 + 1].IsPresent()) {
            if (why) *why = "計画点1と計画点2の座標と高さを入力してください。";
            return 0;
        }
    }
    for (size_t i = 0; i < m_Pt.size(); ++i) {
        if (!Rows()[i].hasWidth) continue;
        LayOff(m_Pt[0], m_DirAng, m_Pt[i].W, &m_Pt[i].X, &m_Pt[i].Y);
        m_Pt[i].Flag |= CHO_CALC;
    }
    if (!m_Plan.slope)
        return Interpolate(p1, m_Pt[i1 + 1].Pt(), m_Pt[i1 + 1].H,
                           "計画点1と計画点2の高さが等しいため、引伸し点が求まりません。", why);
    LayOff(m_Pt[0], m_DirAng, p1.W + 1.0, &m_SlopePt[0], &m_SlopePt[1]);
    m_SlopePt[2] = p1.H + m_SlopeX;
    return Interpolate(p1, VPt{m_SlopePt[0], m_SlopePt[1]}, m_SlopePt[2],
                       "法面勾配が0のため、引伸し点が求まりません。勾配を入力してください。", why);
}
