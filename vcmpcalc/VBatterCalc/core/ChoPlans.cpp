// How each batter-board calculation gives its slope line: its point rows and the head of its
// stored block; and the single values its grids and reports show.

#include "ChoData.h"

#include "VFileFields.h"
#include "VGdbRec.h"

#include <array>

const ChoPlan kChoPlans[3] = {
    {246, "丁張計算1", {"計画点1", "計画点2", "引伸し点"}, false, false},
    {247, "丁張計算2", {"測点", "計画点1", "計画点2", "引伸し点"}, true, false},
    {248, "丁張計算3", {"測点", "計画点1", "引伸し点"}, true, true},
};

const char* const kChoRefLabels[3] = {"A点", "B点", "機械"};

namespace {

using ChoK = VCalcFieldKind;
using ChoPtF = VCalcField<ChoPoint>;
using ChoValF = VCalcField<ChoValues>;

// A point table: the label, the number, the name and the position; then the row's own values,
// stored after the position; the flags last.
template <size_t N> constexpr std::array<ChoPtF, N + 6> ChoPointFields(const ChoPtF (&own)[N])
{
    std::array<ChoPtF, N + 6> t = {
        ChoPtF::Label(), ChoPtF::PtNo(&ChoPoint::PtNo, 0), ChoPtF::Name("測点名", &ChoPoint::Name, 1),
        ChoPtF::Value("X座標", ChoK::Coord, &ChoPoint::X, 2), ChoPtF::Value("Y座標", ChoK::Coord, &ChoPoint::Y, 3)};
    for (size_t i = 0; i < N; ++i) t[5 + i] = own[i];
    t[5 + N] = ChoPtF::Flags(&ChoPoint::Flag, static_cast<int>(4 + N));
    return t;
}

// The slope line's points, with a width where the plan points are laid off; A, B and the
// instrument point (the printed list writes the distance with 器械 where the grid writes 機械).
constexpr ChoPtF kChoHeight = ChoPtF::Value("高さ", ChoK::Coord, &ChoPoint::H, 4);
constexpr auto kChoLine = ChoPointFields({kChoHeight});
constexpr auto kChoLaidOff = ChoPointFields({kChoHeight, ChoPtF::Value("幅", ChoK::Dist, &ChoPoint::W, 5)});
constexpr auto kChoRef =
    ChoPointFields({ChoPtF::Value("機械点からの距離", ChoK::Dist, &ChoPoint::Dist, 4).Reported("器械点からの距離")});

template <int I> double& ChoSlopePtOf(ChoValues& v) { return v.m_SlopePt[I]; }

// The single values: the field's width is its report column's. The direction and gradient store
// the slope point after them from version 2 on; the instrument's own direction is stored only.
const ChoValF kChoDir[] = {
    ChoValF::Value("方向角", ChoK::Angle, &ChoValues::m_DirAng, 0, 150),
    ChoValF::Value("計画点1からの法面勾配 X=", ChoK::Coord, &ChoValues::m_SlopeX, 1, 300),
    ChoValF::Value("", ChoK::Coord, &ChoSlopePtOf<0>, 2).Hidden(),
    ChoValF::Value("", ChoK::Coord, &ChoSlopePtOf<1>, 3).Hidden(),
    ChoValF::Value("", ChoK::Coord, &ChoSlopePtOf<2>, 4).Hidden(),
};
const ChoValF kChoLevel[] = {
    ChoValF::Value("Ａ点の地盤高", ChoK::Coord, &ChoValues::m_GroundHA, 0, 150).Reported("A点の地盤高"),
    ChoValF::Value("プリズム高さ", ChoK::Coord, &ChoValues::m_PrismH, 1, 150),
    ChoValF::Value("鉛直角", ChoK::Angle, &ChoValues::m_VAngA, 2, 150),
    ChoValF::Flags(&ChoValues::m_SightFlag, 3),
};
const ChoValF kChoIn[] = {
    ChoValF::Value("", ChoK::Angle, &ChoValues::m_InAng, 0).Hidden(),
    ChoValF::Value("", ChoK::Dist, &ChoValues::m_InDist, 1).Hidden(),
    ChoValF::Value("", ChoK::Angle, &ChoValues::m_InDir, 2).Hidden(),
    ChoValF::Flags(&ChoValues::m_InFlag, 3),
};
const ChoValF kChoSight[] = {
    ChoValF::Value("引伸し点水平角", ChoK::Angle, &ChoValues::m_ExtHAng, 0, 150),
    ChoValF::Value("鉛直角", ChoK::Angle, &ChoValues::m_ExtVAng, 1, 150),
    ChoValF::Value("水平距離", ChoK::Dist, &ChoValues::m_ExtHDist, 2, 150),
    ChoValF::Flags(&ChoValues::m_ExtFlag, 3),
};
const ChoValF kChoTarget[] = {
    ChoValF::Value("プリズム高", ChoK::Coord, &ChoValues::m_TgtPrismH, 0, 150),
    ChoValF::Value("水平角", ChoK::Angle, &ChoValues::m_TgtHAng, 1, 150),
    ChoValF::Value("鉛直角", ChoK::Angle, &ChoValues::m_TgtVAng, 2, 150),
    ChoValF::Value("斜距離", ChoK::Dist, &ChoValues::m_TgtSDist, 3, 150),
    ChoValF::Flags(&ChoValues::m_TgtFlag, 4),
};
const ChoValF kChoHosei[] = {
    ChoValF::Value("補正方向角", ChoK::Angle, &ChoValues::m_HoseiAng, 0, 150),
    ChoValF::Value("補正距離", ChoK::Dist, &ChoValues::m_HoseiDist, 1, 150),
    ChoValF::Value("補正高さ", ChoK::Coord, &ChoValues::m_HoseiH, 2, 150),
    ChoValF::Flags(&ChoValues::m_HoseiFlag, 3),
};

// The reports' target prism height: a distance, under its own title.
const ChoValF kChoPrintTgtPrismH = ChoValF::Value("プリズム高さ", ChoK::Dist, &ChoValues::m_TgtPrismH, 0, 150);

// The direction group as the plan stores it: none, the direction, or with the gradient and (from
// version 2 on) the slope point.
VCalcFields<ChoValues> ChoDirFields(const ChoPlan& plan, std::int32_t version)
{
    if (!plan.laidOff) return VCalcFields<ChoValues>(kChoDir, 0);
    if (!plan.slope) return VCalcFields<ChoValues>(kChoDir, 1);
    return VCalcFields<ChoValues>(kChoDir, version < 2 ? 2 : 5);
}

template <class P, class Op> int ChoPoints(P& points, Op& op, const VCalcFields<ChoPoint>& t)
{
    for (auto& p : points)
        if (!VCalcFieldsWalk(p, op, t)) return 0;
    return 1;
}

// The stored block for both directions: the reserved byte; the direction and the gradient where
// the plan has them; the slope line's points; then the set-up and the results, alike in all
// three.
template <class V, class Op> int Block(V& v, Op& op, const ChoPlan& plan, std::int32_t version)
{
    return op.Byte(v.m_Reserved) && VCalcFieldsWalk(v, op, ChoDirFields(plan, version)) &&
           ChoPoints(v.m_Pt, op, VChoLineFields(plan.laidOff)) &&
           VCalcFieldsWalk(v, op, VCalcFields<ChoValues>(kChoLevel)) && ChoPoints(v.m_RefPt, op, VChoRefFields()) &&
           VCalcFieldsWalk(v, op, VCalcFields<ChoValues>(kChoIn)) &&
           VCalcFieldsWalk(v, op, VCalcFields<ChoValues>(kChoSight)) &&
           VCalcFieldsWalk(v, op, VCalcFields<ChoValues>(kChoTarget)) &&
           VCalcFieldsWalk(v, op, VCalcFields<ChoValues>(kChoHosei));
}

} // namespace

VCalcFields<ChoPoint> VChoLineFields(bool laidOff)
{
    return laidOff ? VCalcFields<ChoPoint>(kChoLaidOff.data(), static_cast<int>(kChoLaidOff.size()))
                   : VCalcFields<ChoPoint>(kChoLine.data(), static_cast<int>(kChoLine.size()));
}
VCalcFields<ChoPoint> VChoRefFields() { return {kChoRef.data(), static_cast<int>(kChoRef.size())}; }

const VCalcField<ChoValues>* VChoPrintField(const VCalcField<ChoValues>& f)
{
    return f.dbl == &ChoValues::m_TgtPrismH ? &kChoPrintTgtPrismH : &f;
}

ChoData::ChoData(const ChoPlan& plan) : m_Plan(plan) { m_Pt.resize(plan.rows.size()); }

const char* ChoData::Label(bool line, int row) const
{
    return line ? m_Plan.rows[static_cast<size_t>(row)] : kChoRefLabels[row];
}

bool ChoData::LineHas(int row, const VCalcField<ChoPoint>& f) const
{
    return f.dbl == &ChoPoint::H ? HasHeight(row) : f.dbl != &ChoPoint::W || HasWidth(row);
}

bool ChoData::Shows(bool line, int row, const VCalcField<ChoPoint>& f) const
{
    if (line) return m_Pt[static_cast<size_t>(row)].IsPresent() && LineHas(row, f);
    if (f.dbl == &ChoPoint::Dist) return row != CHO_REF_I && m_RefPt[row].IsData();
    return row != CHO_REF_B || m_RefPt[row].IsData();
}

VCalcFields<ChoValues> ChoData::Values(int group) const
{
    switch (group) {
    case CHO_VALUES_DIR: return ChoDirFields(m_Plan, 2);
    case CHO_VALUES_LEVEL: return kChoLevel;
    case CHO_VALUES_SIGHT: return kChoSight;
    case CHO_VALUES_TARGET: return kChoTarget;
    default: return kChoHosei;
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
