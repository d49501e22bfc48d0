#pragma once
// The rows of the four small survey calculations (eccentric station, eccentric target, resection,
// levelling by EDM) and their fields. Each row type's fields are one table (VCalcField.h): its
// stored form, walked by either walker of VFileFields.h, its grid columns and its report columns.

#include "CString.h"
#include "VCalcField.h"
#include "VTypes.h"

#include <cstdint>
#include <vector>

// Row flags shared by the rows kept in lists.
constexpr BYTE MISC_ROW_DONE = 0x01; // the results belong to the current inputs
constexpr BYTE MISC_ROW_USED = 0x10; // something was entered in the row
constexpr BYTE MISC_ROW_FORE = 0x20; // levelling: a foresight row

// A row of the eccentric corrections: a name, its values, the flags.
template <int N> struct VMiscValueRec {
    CString name;
    double v[N] = {};
    BYTE flags = 0;
    bool IsUsed() const { return (flags & MISC_ROW_USED) != 0; }
    bool IsDone() const { return (flags & MISC_ROW_DONE) != 0; }
};

// Eccentric station: the observed values from the eccentric instrument and the reduced ones.
enum : int {
    HENSINK_ANG_A = 0,
    HENSINK_DIST_A,
    HENSINK_ANG_B,
    HENSINK_DIST_B,
    HENSINK_ANG_C,
    HENSINK_ECC_ANG,
    HENSINK_ECC_DIST,
    HENSINK_RES_A,
    HENSINK_RES_B,
    HENSINK_RES_C,
    HENSINK_RES_DIST_A,
    HENSINK_RES_DIST_B,
    HENSINK_FIELDS
};
using HensinKRec = VMiscValueRec<HENSINK_FIELDS>;

// Eccentric target: the observation towards the eccentric point and its reduction to the target.
enum : int {
    HENSINM_ANG = 0,
    HENSINM_DIST,
    HENSINM_ECC_ANG,
    HENSINM_ECC_DIST,
    HENSINM_RES_ANG,
    HENSINM_RES_DIST,
    HENSINM_FIELDS
};
using HensinMRec = VMiscValueRec<HENSINM_FIELDS>;

// A value of a row of the eccentric corrections, its field stored after the name.
template <class R, int I> double& VMiscValueOf(R& r) { return r.v[I]; }
template <class R, int I> constexpr VCalcField<R> VMiscValue(const char* title, VCalcFieldKind kind)
{
    return VCalcField<R>::Value(title, kind, &VMiscValueOf<R, I>, I + 1);
}
// An observation typed puts its row in use and the row's results out of date; a result shows
// once its row is computed.
template <class R, int I> constexpr VCalcField<R> VMiscObs(const char* title, VCalcFieldKind kind)
{
    return VMiscValue<R, I>(title, kind).Input(MISC_ROW_USED, MISC_ROW_DONE);
}
template <class R, int I> constexpr VCalcField<R> VMiscRes(const char* title, VCalcFieldKind kind)
{
    return VMiscValue<R, I>(title, kind).Result(MISC_ROW_DONE);
}

// The row number, the name, the observations and the results as shown, then the flags.
constexpr VCalcField<HensinKRec> kHensinKFields[] = {
    VCalcField<HensinKRec>::Label(),
    VCalcField<HensinKRec>::Name("測点名", &HensinKRec::name, 0).Input(0),
    VMiscObs<HensinKRec, HENSINK_ANG_A>("観測角A", VCalcFieldKind::Angle),
    VMiscObs<HensinKRec, HENSINK_DIST_A>("観測距離A", VCalcFieldKind::Dist),
    VMiscObs<HensinKRec, HENSINK_ANG_B>("観測角B", VCalcFieldKind::Angle),
    VMiscObs<HensinKRec, HENSINK_DIST_B>("観測距離B", VCalcFieldKind::Dist),
    VMiscObs<HensinKRec, HENSINK_ANG_C>("観測角C", VCalcFieldKind::Angle),
    VMiscObs<HensinKRec, HENSINK_ECC_ANG>("偏心角", VCalcFieldKind::Angle),
    VMiscObs<HensinKRec, HENSINK_ECC_DIST>("偏心距離", VCalcFieldKind::Dist),
    VMiscRes<HensinKRec, HENSINK_RES_A>("補正角A", VCalcFieldKind::Angle),
    VMiscRes<HensinKRec, HENSINK_RES_DIST_A>("補正距離A", VCalcFieldKind::Dist),
    VMiscRes<HensinKRec, HENSINK_RES_B>("補正角B", VCalcFieldKind::Angle),
    VMiscRes<HensinKRec, HENSINK_RES_DIST_B>("補正距離B", VCalcFieldKind::Dist),
    VMiscRes<HensinKRec, HENSINK_RES_C>("補正角C", VCalcFieldKind::Angle),
    VCalcField<HensinKRec>::Flags(&HensinKRec::flags, HENSINK_FIELDS + 1),
};
constexpr VCalcField<HensinMRec> kHensinMFields[] = {
    VCalcField<HensinMRec>::Label(),
    VCalcField<HensinMRec>::Name("測点名", &HensinMRec::name, 0).Input(0),
    VMiscObs<HensinMRec, HENSINM_ANG>("観測角", VCalcFieldKind::Angle),
    VMiscObs<HensinMRec, HENSINM_DIST>("観測距離", VCalcFieldKind::Dist),
    VMiscObs<HensinMRec, HENSINM_ECC_ANG>("偏心角", VCalcFieldKind::Angle),
    VMiscObs<HensinMRec, HENSINM_ECC_DIST>("偏心距離", VCalcFieldKind::Dist),
    VMiscRes<HensinMRec, HENSINM_RES_ANG>("補正角", VCalcFieldKind::Angle),
    VMiscRes<HensinMRec, HENSINM_RES_DIST>("補正距離", VCalcFieldKind::Dist),
    VCalcField<HensinMRec>::Flags(&HensinMRec::flags, HENSINM_FIELDS + 1),
};
constexpr VCalcFields<HensinKRec> VMiscFieldsOf(const HensinKRec*) { return kHensinKFields; }
constexpr VCalcFields<HensinMRec> VMiscFieldsOf(const HensinMRec*) { return kHensinMFields; }

// Resection: the known points A and B (with the distances measured to them) and the station P.
constexpr BYTE KOUHO_ROW_SET = 0x01;
constexpr BYTE KOUHO_SIDE_LEFT = 0x02;
enum : int { KOUHO_A = 0, KOUHO_B = 1, KOUHO_P = 2, KOUHO_ROWS = 3 };
inline const char* const kKouhoLabels[KOUHO_ROWS] = {"Ａ点", "Ｂ点", "器械点"};

struct KouhoRec {
    std::int32_t number = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    double dist = 0.0;
    BYTE flags = 0;
    bool IsSet() const { return (flags & KOUHO_ROW_SET) != 0; }
};

// The row's label, the point, the distance measured to it (A and B only), the flags. The station's
// position is its result.
constexpr VCalcField<KouhoRec> kKouhoFields[] = {
    VCalcField<KouhoRec>::Label(60),
    VCalcField<KouhoRec>::PtNo(&KouhoRec::number, 0),
    VCalcField<KouhoRec>::Name("測点名", &KouhoRec::name, 1).Input(0),
    VCalcField<KouhoRec>::Value("X座標", VCalcFieldKind::Coord, &KouhoRec::x, 2).Input(KOUHO_ROW_SET),
    VCalcField<KouhoRec>::Value("Y座標", VCalcFieldKind::Coord, &KouhoRec::y, 3).Input(KOUHO_ROW_SET),
    VCalcField<KouhoRec>::Value("距離", VCalcFieldKind::Dist, &KouhoRec::dist, 4).Input(KOUHO_ROW_SET),
    VCalcField<KouhoRec>::Flags(&KouhoRec::flags, 5),
};
constexpr VCalcFields<KouhoRec> VMiscFieldsOf(const KouhoRec*) { return kKouhoFields; }

// Levelling by EDM: one sighting, backsight or foresight.
struct SuijunRec {
    CString name;
    double angle = 0.0;
    double dist = 0.0;
    double height = 0.0; // instrument height (backsight rows)
    double backsight = 0.0;
    double foresight = 0.0;
    double elevation = 0.0; // entered on row 0, computed on foresight rows
    BYTE flags = 0;
    bool IsUsed() const { return (flags & MISC_ROW_USED) != 0; }
    bool IsDone() const { return (flags & MISC_ROW_DONE) != 0; }
    bool IsFore() const { return (flags & MISC_ROW_FORE) != 0; }
};

// The sighting's name under 後視点名 on a backsight, under 前視点名 on a foresight (stored once), the
// sighting typed, the results, then the flags. The first row's elevation is typed, the others'
// computed; which cells a row shows is the grid's and the report's rule.
using SuijunField = VCalcField<SuijunRec>;
constexpr SuijunField kSuijunFields[] = {
    SuijunField::Label(),
    SuijunField::Name("後視点名", &SuijunRec::name, 0).Input(0),
    SuijunField::Name("前視点名", &SuijunRec::name, 0).Input(0).Unstored(),
    SuijunField::Value("鉛直角", VCalcFieldKind::Angle, &SuijunRec::angle, 1).Input(MISC_ROW_USED, MISC_ROW_DONE),
    SuijunField::Value("斜距離", VCalcFieldKind::Dist, &SuijunRec::dist, 2).Input(MISC_ROW_USED, MISC_ROW_DONE),
    SuijunField::Value("器械高", VCalcFieldKind::Height, &SuijunRec::height, 3).Result(MISC_ROW_DONE),
    SuijunField::Value("後視", VCalcFieldKind::Height, &SuijunRec::backsight, 4).Result(MISC_ROW_DONE),
    SuijunField::Value("前視", VCalcFieldKind::Height, &SuijunRec::foresight, 5).Result(MISC_ROW_DONE),
    SuijunField::Value("標高", VCalcFieldKind::Height, &SuijunRec::elevation, 6).Input(MISC_ROW_USED, MISC_ROW_DONE),
    SuijunField::Flags(&SuijunRec::flags, 7),
};
constexpr VCalcFields<SuijunRec> VMiscFieldsOf(const SuijunRec*) { return kSuijunFields; }

// A row list walked row by row by its row type's table.
struct VMiscRowFields {
    template <class R, class Op> int operator()(R& r, Op& op) const
    {
        return VCalcFieldsWalk(r, op, VMiscFieldsOf(&r));
    }
};
// The fewest bytes a stored row of the type takes.
template <class R> constexpr ULONGLONG VMiscMinBytes()
{
    return VCalcFieldsMinBytes(VMiscFieldsOf(static_cast<const R*>(nullptr)));
}
// The fields with a column in the reports and printed sheets, the row number left out.
template <class R> std::vector<const VCalcField<R>*> VMiscReportColumns(const VCalcFields<R>& t)
{
    std::vector<const VCalcField<R>*> cols;
    for (const VCalcField<R>& f : t)
        if (VCalcFieldHasColumn(f) && f.kind != VCalcFieldKind::Label) cols.push_back(&f);
    return cols;
}
