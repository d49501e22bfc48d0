#pragma once
// The rows of the four small survey calculations (eccentric station, eccentric target, resection,
// levelling by EDM) and their stored forms. Each row's fields are listed once (Fields, walked by
// either walker of VFileFields.h), so writing and reading can never disagree.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <type_traits>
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

    template <class R, class Op> static int Fields(R& r, Op& op)
    {
        if (!op.Str(r.name)) return 0;
        for (auto& v : r.v)
            if (!op.Dbl(v)) return 0;
        return op.Byte(r.flags);
    }
    // A row with an empty name, by which a count is checked against the bytes left.
    static constexpr unsigned MINBYTES = 4 + 8 * N + 1;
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

// A value of the eccentric corrections as the grids and the reports head and show it.
struct VMiscValueDef {
    const char* title;
    int field;
    bool angle;
};
// In the order shown: the observations, then the results.
inline const std::vector<VMiscValueDef> kHensinKObs = {
    {"観測角A", HENSINK_ANG_A, true},     {"観測距離A", HENSINK_DIST_A, false}, {"観測角B", HENSINK_ANG_B, true},
    {"観測距離B", HENSINK_DIST_B, false}, {"観測角C", HENSINK_ANG_C, true},     {"偏心角", HENSINK_ECC_ANG, true},
    {"偏心距離", HENSINK_ECC_DIST, false}};
inline const std::vector<VMiscValueDef> kHensinKRes = {{"補正角A", HENSINK_RES_A, true},
                                                       {"補正距離A", HENSINK_RES_DIST_A, false},
                                                       {"補正角B", HENSINK_RES_B, true},
                                                       {"補正距離B", HENSINK_RES_DIST_B, false},
                                                       {"補正角C", HENSINK_RES_C, true}};
inline const std::vector<VMiscValueDef> kHensinMObs = {{"観測角", HENSINM_ANG, true},
                                                       {"観測距離", HENSINM_DIST, false},
                                                       {"偏心角", HENSINM_ECC_ANG, true},
                                                       {"偏心距離", HENSINM_ECC_DIST, false}};
inline const std::vector<VMiscValueDef> kHensinMRes = {{"補正角", HENSINM_RES_ANG, true},
                                                       {"補正距離", HENSINM_RES_DIST, false}};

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

    template <class R, class Op> static int Fields(R& r, Op& op)
    {
        return op.Int(r.number) && op.Str(r.name) && op.Dbl(r.x) && op.Dbl(r.y) && op.Dbl(r.dist) && op.Byte(r.flags);
    }
};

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

    template <class R, class Op> static int Fields(R& r, Op& op)
    {
        return op.Str(r.name) && op.Dbl(r.angle) && op.Dbl(r.dist) && op.Dbl(r.height) && op.Dbl(r.backsight) &&
               op.Dbl(r.foresight) && op.Dbl(r.elevation) && op.Byte(r.flags);
    }
    static constexpr unsigned MINBYTES = 4 + 6 * 8 + 1;
};

// A row list walked row by row by the row's own fields.
struct VMiscRowFields {
    template <class R, class Op> int operator()(R& r, Op& op) const { return std::remove_const_t<R>::Fields(r, op); }
};
