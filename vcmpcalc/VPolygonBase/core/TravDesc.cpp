/*
 * Describes the traverse calculations as constant tables: texts, switches, versions, known-point
 * rows, grid columns, and the functions that count rows, compute and draw. An element holds a
 * reference to its table and is driven by it, so a new kind of traverse is mostly a new table. The
 * small Compute functions give the differing VTravCalc functions one shared signature: known
 * points, flags, rows and a row count go in, and a VTravResult comes back by value with the input
 * rows untouched. Tables are reached through an accessor function, or by id through VTravFindDesc.
 * They are constants of static storage, so the references and pointers handed out stay valid while
 * the program runs.
 */
#include "TravDesc.h"

#include "TravFields.h"
#include "TravFigure.h"
#include "TravRadial.h"
#include "TravSheet.h"
#include "VCadRnd.h"
#include "VDms.h"
#include "VDocMgr.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace VTravField;
using K = VCalcFieldKind;

// Known-point grids: the label, the name, the position, the direction; each stored with its point
// number and flags around it.
const VTravKnownField kKnownCols[] = {
    KnownLabel(),
    KnownPtNo(),
    KnownName(),
    Known("X座標", K::Coord, &TravPtRec::x, 2),
    Known("Y座標", K::Coord, &TravPtRec::y, 3),
    Known("方向角", K::Angle, &TravPtRec::angle, 4),
    KnownFlags(5),
};

// The number at the end of an entry is not its place in this array: 水平角 is the fourth entry and
// has number 2. In marks observed values and Out the computed ones; kInvObsCols swaps these roles
// over the same TravObsRec members.
const VTravObsField kObsCols[] = {
    Label(),
    PtNo(),
    Name(),
    In("水平角", K::Angle, &TravObsRec::hAngle, 2),
    In("距離", K::Dist, &TravObsRec::dist, 3),
    Out("X座標", K::Coord, &TravObsRec::x, 4),
    Out("Y座標", K::Coord, &TravObsRec::y, 5),
    Out("方向角", K::Direction, &TravObsRec::dirAngle, 6),
    Flags(7),
};

// Station and Side stand where kObsCols has Name, yet the numbers still run from 2 to 7. The extra
// entry therefore does not shift the entries after it, and the two tables keep the same numbers
// for the same members.
const VTravObsField kOpenObsCols[] = {
    Label(),
    PtNo(),
    Station(),
    Side(),
    In("水平角", K::Angle, &TravObsRec::hAngle, 2),
    In("距離", K::Dist, &TravObsRec::dist, 3),
    Out("X座標", K::Coord, &TravObsRec::x, 4),
    Out("Y座標", K::Coord, &TravObsRec::y, 5),
    Out("方向角", K::Direction, &TravObsRec::dirAngle, 6),
    Flags(7),
};

// The inverse calculations: the target's position typed, the angle, distance and direction found.
const VTravObsField kInvObsCols[] = {
    Label(),
    PtNo(),
    Name(),
    In("X座標", K::Coord, &TravObsRec::x, 2),
    In("Y座標", K::Coord, &TravObsRec::y, 3),
    Out("水平角", K::Angle, &TravObsRec::hAngle, 4),
    Out("距離", K::Dist, &TravObsRec::dist, 5),
    Out("方向角", K::Direction, &TravObsRec::dirAngle, 6),
    Flags(7),
};

// 3D traverses: the known points carry a height (the stations only); the observations are slope
// sights with instrument and target heights, the results a height and the horizontal distance.
const VTravKnownField k3DKnownCols[] = {
    KnownLabel(),
    KnownPtNo(),
    KnownName(),
    Known("X座標", K::Coord, &TravPtRec::x, 2),
    Known("Y座標", K::Coord, &TravPtRec::y, 3),
    Known("標高", K::Height, &TravPtRec::height, 4),
    Known("方向角", K::Angle, &TravPtRec::angle, 5),
    KnownFlags(6),
};
// Slope and Zenith give no number here; 3 and 4 are left free between 水平角 at 2 and 器械高 at 5. An
// Own entry also names a TRAVOBS_ constant, which has to match its member: TRAVOBS_IH with ih,
// TRAVOBS_TH with th.
const VTravObsField k3DObsCols[] = {
    Label(),
    PtNo(),
    Name(),
    In("水平角", K::Angle, &TravObsRec::hAngle, 2),
    Slope(),
    Zenith(),
    Own("器械高", &TravObsRec::ih, TRAVOBS_IH, 5),
    Own("目標高", &TravObsRec::th, TRAVOBS_TH, 6),
    Out("X座標", K::Coord, &TravObsRec::x, 7),
    Out("Y座標", K::Coord, &TravObsRec::y, 8),
    Out("標高", K::Height, &TravObsRec::height, 9),
    Out("距離", K::Dist, &TravObsRec::dist, 10),
    Out("方向角", K::Direction, &TravObsRec::dirAngle, 11),
    Flags(12),
};
// The 3D open traverse names each row a traverse point or a side shot.
const VTravObsField k3DOpenObsCols[] = {
    Label(),
    PtNo(),
    Station(),
    Side(),
    In("水平角", K::Angle, &TravObsRec::hAngle, 2),
    Slope(),
    Zenith(),
    Own("器械高", &TravObsRec::ih, TRAVOBS_IH, 5),
    Own("目標高", &TravObsRec::th, TRAVOBS_TH, 6),
    Out("X座標", K::Coord, &TravObsRec::x, 7),
    Out("Y座標", K::Coord, &TravObsRec::y, 8),
    Out("標高", K::Height, &TravObsRec::height, 9),
    Out("距離", K::Dist, &TravObsRec::dist, 10),
    Out("方向角", K::Direction, &TravObsRec::dirAngle, 11),
    Flags(12),
};
// A 3D free station: Ａ点 and Ｂ点 with their distances, the station with its height.
const VTravKnownField k3DFreeKnownCols[] = {
    KnownLabel(),
    KnownPtNo(),
    KnownName(),
    Known("X座標", K::Coord, &TravPtRec::x, 2),
    Known("Y座標", K::Coord, &TravPtRec::y, 3),
    Known("標高", K::Height, &TravPtRec::height, 4),
    Known("距離", K::Dist, &TravPtRec::angle, 5),
    KnownFlags(6),
};

// The known points and flags come from the element, but only the turning direction is read from
// the flags.
VTravResult ComputeClosed(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n)
{
    // The conditional turns the masked bit into exactly 1 or 0, so the other flags, such as
    // TRAV_FLAG_CALC, and the bit's own position do not reach the calculation.
    return VTravCalcClosed(known, (flags & TRAV_FLAG_CCW) ? 1 : 0, rows, n);
}

// The turning direction is taken from the flags as in ComputeClosed; the heights travel inside the
// known points and rows.
VTravResult ComputeClosed3D(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcClosed3D(known, (flags & TRAV_FLAG_CCW) ? 1 : 0, rows, n);
}

// The flags parameter is unnamed because a connecting traverse does not depend on it; it stays in
// the list so that the function fits the signature shared by the descriptions.
VTravResult ComputeLink3D(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcLink3D(known, rows, n);
}

// known must point at four rows, in the order of kLink: 後視点, 基準点, 視準点, 結合点. The row count is
// passed on, and the last counted row is the end station.
VTravResult ComputeLink(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcLink(known, rows, n);
}

// The 3D sights and the open traverse take every row they are given; rows past n stay as they are.
VTravResult ComputeOpen3D(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    // VTravCalcOpen3D has no count parameter, so VTravFirstRows hands it the rows to compute as a
    // vector of their own. The lambda copies just the pointer known, and the points behind it must
    // live until the call returns.
    return VTravFirstRows(rows, n, [known](const std::vector<TravObsRec>& t) { return VTravCalcOpen3D(known, t); });
}
VTravResult ComputeRadial3D(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return VTravFirstRows(rows, n, [known](const std::vector<TravObsRec>& t) { return VTravCalcRadial3D(known, t); });
}
VTravResult ComputeRadialFree3D(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return VTravFirstRows(rows, n,
                          [known](const std::vector<TravObsRec>& t) { return VTravCalcFreeRadial3D(known, t); });
}
VTravResult ComputeOpen(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return VTravFirstRows(rows, n, [known](const std::vector<TravObsRec>& t) { return VTravCalcOpen(known, t); });
}

// The row count is unnamed and unused: the whole vector is computed. A caller that wants fewer
// rows computed has to pass a shorter vector.
VTravResult ComputeRadial(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcRadial(known, rows);
}
// Here known holds three rows, Ａ点, Ｂ点 and the free station 器械点, instead of the two rows of a
// station with a backsight. The count is ignored as in ComputeRadial.
VTravResult ComputeRadialFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcFreeRadial(known, rows);
}
VTravResult ComputeInverse(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    // The last argument chooses between the two inverse forms. With false, every target is seen
    // from the one station 基準点; ComputeChain passes true to the same function.
    return VTravCalcInverse(known, rows, false);
}
VTravResult ComputeChain(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    // With true, a target becomes the station for the next one, so the order of the rows matters
    // and a changed position also affects results further down.
    return VTravCalcInverse(known, rows, true);
}
VTravResult ComputeInverseFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcFreeInverse(known, rows);
}

// The known rows of a station oriented on a backsight, and of a free station.
#define TRAV_BACKSIGHT_ROWS                                                                                            \
    2,                                                                                                                 \
    {                                                                                                                  \
        {"後視点", VTRAV_ROLE_ORIENT, 1, true}, {"基準点", VTRAV_ROLE_STATION, 0, false}, VTRAV_KNOWN_NONE,            \
            VTRAV_KNOWN_NONE,                                                                                          \
    }
// Expands to two neighbouring initializers, the number of known rows and the array of rows, so it
// takes the place of both in a table. The array is filled up to four with VTRAV_KNOWN_NONE. Ａ点 and
// Ｂ点 name each other's index, 1 and 0, as partners, while 器械点 has -1 for no partner.
#define TRAV_FREE_ROWS                                                                                                 \
    3,                                                                                                                 \
    {                                                                                                                  \
        {"Ａ点", VTRAV_ROLE_REF, 1, true}, {"Ｂ点", VTRAV_ROLE_REF, 0, true}, {"器械点", VTRAV_ROLE_FREE, -1, false},  \
            VTRAV_KNOWN_NONE,                                                                                          \
    }

// The members are set by position. Eight switches stand in a row after the starting flags,
// followed by two version numbers, so swapping two of them still compiles and silently changes the
// behaviour. TRAV_FLAG_CCW among the starting flags makes a new element 左回り. In the known rows,
// the number after the role is the index of the partner row: 後視点 at 0 names 1, and 基準点 at 1 names
// 0.
const VTravDesc kClosed = {
    TRAVC_ID,
    "閉合トラバース",
    "閉合トラバース計算書",
    "閉合",
    TRAV_FLAG_CCW,
    true,
    true,
    false,
    false,
    false,
    false,
    false,
    false,
    1,
    1,
    2,
    {{"後視点", VTRAV_ROLE_ORIENT, 1, true},
     {"基準点", VTRAV_ROLE_STATION, 0, true},
     VTRAV_KNOWN_NONE,
     VTRAV_KNOWN_NONE},
    true,
    true,
    "閉合トラバース0",
    "閉合トラバース",
    kKnownCols,
    kObsCols,
    VTravInputCount,
    ComputeClosed,
    VTravFigureClosed,
    &VTravSheet::kClosed,
    false,
};

// All four known rows are used, as two pairs: rows 0 and 1 orient the start, rows 2 and 3 the end.
// The partner indices 1, 0, 3, 2 must be changed together with the order of the rows, and so must
// ComputeLink, which receives the points in this order.
const VTravDesc kLink = {
    TRAVJ_ID,
    "結合トラバース",
    "結合トラバース計算書",
    "結合",
    0,
    true,
    false,
    false,
    true,
    false,
    false,
    false,
    false,
    1,
    1,
    4,
    {{"後視点", VTRAV_ROLE_ORIENT, 1, true},
     {"基準点", VTRAV_ROLE_STATION, 0, true},
     {"視準点", VTRAV_ROLE_ORIENT, 3, true},
     {"結合点", VTRAV_ROLE_STATION, 2, true}},
    true,
    false,
    "結合トラバース0",
    "結合トラバース",
    kKnownCols,
    kObsCols,
    VTravInputCount,
    ComputeLink,
    VTravFigureLink,
    &VTravSheet::kLink,
    false,
};

// Known rows, switches, row counting and figure are the same as in kClosed. The columns,
// computation and sheet are separate, and the last member is true, as in the other 3D tables here.
// A change to VTravFigureClosed shows in both calculations.
const VTravDesc kClosed3D = {
    TRAVC3D_ID,
    "閉合トラバース３次元",
    "３次元閉合トラバース計算書",
    "閉合",
    TRAV_FLAG_CCW,
    true,
    true,
    false,
    false,
    false,
    false,
    false,
    false,
    1,
    1,
    2,
    {{"後視点", VTRAV_ROLE_ORIENT, 1, true},
     {"基準点", VTRAV_ROLE_STATION, 0, true},
     VTRAV_KNOWN_NONE,
     VTRAV_KNOWN_NONE},
    true,
    true,
    "閉合トラバース３次元0",
    "閉合トラバース３次元",
    k3DKnownCols,
    k3DObsCols,
    VTravInputCount,
    ComputeClosed3D,
    VTravFigureClosed,
    &VTravSheet::kClosed3D,
    true,
};

// Shares its figure function and the layout of the known rows with kLink, so the pair indices have
// to stay alike in both tables.
const VTravDesc kLink3D = {
    TRAVJ3D_ID,
    "結合トラバース３次元",
    "３次元結合トラバース計算書",
    "結合",
    0,
    true,
    false,
    false,
    true,
    false,
    false,
    false,
    false,
    1,
    1,
    4,
    {{"後視点", VTRAV_ROLE_ORIENT, 1, true},
     {"基準点", VTRAV_ROLE_STATION, 0, true},
     {"視準点", VTRAV_ROLE_ORIENT, 3, true},
     {"結合点", VTRAV_ROLE_STATION, 2, true}},
    true,
    false,
    "結合トラバース３次元0",
    "結合トラバース３次元",
    k3DKnownCols,
    k3DObsCols,
    VTravInputCount,
    ComputeLink3D,
    VTravFigureLink,
    &VTravSheet::kLink3D,
    true,
};

// The third switch is true here and in kOpen3D, the two tables whose observation columns include
// Side. Rows are counted by VTravAllRows, where the closing traverses use VTravInputCount.
const VTravDesc kOpen = {
    TRAVO_ID,
    "開放トラバース",
    "開放トラバース計算書",
    "開放",
    0,
    false,
    false,
    true,
    true,
    false,
    false,
    false,
    false,
    1,
    1,
    2,
    {{"後視点", VTRAV_ROLE_ORIENT, 1, true},
     {"基準点", VTRAV_ROLE_STATION, 0, false},
     VTRAV_KNOWN_NONE,
     VTRAV_KNOWN_NONE},
    false,
    false,
    "開放トラバース0",
    "開放トラバース",
    kKnownCols,
    kOpenObsCols,
    VTravAllRows,
    ComputeOpen,
    VTravFigureOpen,
    &VTravSheet::kOpen,
    false,
};

// The sheet layout is the one of kOpen, so an edit to VTravSheet::kOpen changes the printed form
// of both calculations.
const VTravDesc kRadial = {
    TRAVR_ID,
    "放射トラバース",
    "放射トラバース計算書",
    "放射",
    0,
    false,
    false,
    false,
    true,
    false,
    true,
    false,
    false,
    1,
    1,
    TRAV_BACKSIGHT_ROWS,
    false,
    false,
    "放射トラバース0",
    "放射トラバース",
    kKnownCols,
    kObsCols,
    VTravAllRows,
    ComputeRadial,
    VTravFigureRadial,
    &VTravSheet::kOpen,
    false,
};

// The seventh switch is true in the tables with a free station, together with TRAV_FREE_ROWS and
// free-station columns; these three belong together.
const VTravDesc kRadialFree = {
    TRAVRN_ID,
    "放射(任意点)トラバース",
    "放射(任意点)トラバース計算書",
    "放射",
    0,
    false,
    false,
    false,
    true,
    false,
    true,
    true,
    false,
    1,
    1,
    TRAV_FREE_ROWS,
    false,
    false,
    "放射(任意点)トラバース0",
    "放射(任意点)トラバース",
    kFreeKnown,
    kObsCols,
    VTravAllRows,
    ComputeRadialFree,
    VTravFigureRadialFree,
    &VTravSheet::kRadialFree,
    false,
};

// The fifth switch marks the inverse calculations and goes with kInvObsCols, where positions are
// typed and angles and distances found.
const VTravDesc kInverse = {
    RTRAVO_ID,
    "逆計算(単点)",
    "逆トラバース計算書",
    "放射",
    0,
    false,
    false,
    false,
    true,
    true,
    true,
    false,
    false,
    1,
    1,
    TRAV_BACKSIGHT_ROWS,
    false,
    false,
    "逆計算(単点)0",
    "逆計算(単点)",
    kKnownCols,
    kInvObsCols,
    VTravAllRows,
    ComputeInverse,
    VTravFigureInverse,
    &VTravSheet::kInverse,
    false,
};

// The sixth switch is false here but true in kInverse: a target is also the next station, so the
// rows are not independent of one another.
const VTravDesc kChain = {
    RTRAVP_ID,
    "逆計算(連続)",
    "逆トラバース計算書",
    "路線",
    0,
    false,
    false,
    false,
    true,
    true,
    false,
    false,
    false,
    1,
    1,
    TRAV_BACKSIGHT_ROWS,
    false,
    false,
    "逆計算(連続)0",
    "逆計算(連続)",
    kKnownCols,
    kInvObsCols,
    VTravAllRows,
    ComputeChain,
    VTravFigureChain,
    &VTravSheet::kChain,
    false,
};

// The versions are 2 and 1 where the other tables here have 1 and 1: blocks are written as version
// 2, and those of version 1 are still read.
const VTravDesc kInverseFree = {
    RTRAVN_ID,
    "逆計算(任意点)",
    "逆(任意点)トラバース計算書",
    "放射",
    0,
    false,
    false,
    false,
    true,
    true,
    true,
    true,
    true,
    2,
    1,
    TRAV_FREE_ROWS,
    false,
    false,
    "逆計算(任意点)0",
    "逆計算(任意点)",
    kFreeKnown,
    kInvObsCols,
    VTravAllRows,
    ComputeInverseFree,
    VTravFigureInverseFree,
    &VTravSheet::kInverseFree,
    false,
};

// The 3D open, radial and free-station sights. A row's heights carry on to the later rows, so
// an edited row leaves no other result current.
const VTravDesc kOpen3D = {
    TRAVO3D_ID,
    "開放トラバース３次元",
    "３次元開放トラバース計算書",
    "開放",
    0,
    false,
    false,
    true,
    true,
    false,
    false,
    false,
    false,
    1,
    1,
    2,
    {{"後視点", VTRAV_ROLE_ORIENT, 1, true},
     {"基準点", VTRAV_ROLE_STATION, 0, false},
     VTRAV_KNOWN_NONE,
     VTRAV_KNOWN_NONE},
    false,
    false,
    "開放トラバース３次元0",
    "開放トラバース３次元",
    k3DKnownCols,
    k3DOpenObsCols,
    VTravAllRows,
    ComputeOpen3D,
    VTravFigureOpen,
    &VTravSheet::kOpen3D,
    true,
};

// Uses the figure of kRadial and the sheet of kOpen3D. Its sixth switch is false, unlike that of
// kRadial, because heights carry on from row to row.
const VTravDesc kRadial3D = {
    TRAVR3D_ID,
    "放射トラバース３次元",
    "３次元放射トラバース計算書",
    "放射",
    0,
    false,
    false,
    false,
    true,
    false,
    false,
    false,
    false,
    1,
    1,
    TRAV_BACKSIGHT_ROWS,
    false,
    false,
    "放射トラバース３次元0",
    "放射トラバース３次元",
    k3DKnownCols,
    k3DObsCols,
    VTravAllRows,
    ComputeRadial3D,
    VTravFigureRadial,
    &VTravSheet::kOpen3D,
    true,
};

// k3DFreeKnownCols shows TravPtRec::angle as 距離, so for Ａ点 and Ｂ点 that member holds a length and
// must not be converted as an angle.
const VTravDesc kRadialFree3D = {
    TRAVRN3D_ID,
    "放射(任意点)トラバース３次元",
    "３次元放射(任意点)トラバース計算書",
    "放射",
    0,
    false,
    false,
    false,
    true,
    false,
    false,
    true,
    false,
    1,
    1,
    TRAV_FREE_ROWS,
    false,
    false,
    "放射(任意点)トラバース３次元0",
    "放射(任意点)トラバース３次元",
    k3DFreeKnownCols,
    k3DObsCols,
    VTravAllRows,
    ComputeRadialFree3D,
    VTravFigureRadialFree,
    &VTravSheet::kRadialFree3D,
    true,
};

#undef TRAV_BACKSIGHT_ROWS
#undef TRAV_FREE_ROWS

} // namespace

// The tables have internal linkage, so other source files reach them through these functions.
// VTravData keeps the reference for its whole life, which is why a table must never be a local or
// temporary object.
const VTravDesc& VTravDescRadial() { return kRadial; }
const VTravDesc& VTravDescRadialFree() { return kRadialFree; }
const VTravDesc& VTravDescInverse() { return kInverse; }
const VTravDesc& VTravDescChain() { return kChain; }
const VTravDesc& VTravDescInverseFree() { return kInverseFree; }

const VTravDesc& VTravDescClosed() { return kClosed; }
const VTravDesc& VTravDescLink() { return kLink; }
const VTravDesc& VTravDescOpen() { return kOpen; }
const VTravDesc& VTravDescClosed3D() { return kClosed3D; }
const VTravDesc& VTravDescLink3D() { return kLink3D; }
const VTravDesc& VTravDescOpen3D() { return kOpen3D; }
const VTravDesc& VTravDescRadial3D() { return kRadial3D; }
const VTravDesc& VTravDescRadialFree3D() { return kRadialFree3D; }

// Gives null for an unknown id, which the caller has to check before using the result.
const VTravDesc* VTravFindDesc(unsigned int id)
{
    // The search is linear and the first match wins, so ids must be unique. A new table is found
    // only after it is added to this list; its accessor alone is not enough. Taking the address of
    // an accessor's result works because it returns a reference.
    for (const VTravDesc* d : {&kClosed,
                               &kLink,
                               &kOpen,
                               &kRadial,
                               &kRadialFree,
                               &kInverse,
                               &kChain,
                               &kInverseFree,
                               &kClosed3D,
                               &kLink3D,
                               &kOpen3D,
                               &kRadial3D,
                               &kRadialFree3D,
                               &VTravDescClosedHA(),
                               &VTravDescLinkHA(),
                               &VTravDescOpenHA(),
                               &VTravDescRadialHA(),
                               &VTravDescRadialFreeHA(),
                               &VTravDescClosedCP(),
                               &VTravDescLinkCP(),
                               &VTravDescOpenCP(),
                               &VTravDescRadialCP(),
                               &VTravDescRadialFreeCP()})
        if (d->id == id) return d;
    return nullptr;
}

// Takes the direction in radians and leaves the conversion to the shared field code, so that
// traverse texts agree with the grid fields.
double VTravShownDirection(VDocMgr* manager, const double& radians)
{
    return VCalcFieldShownDirection(manager, radians);
}

CString VTravPrecisionText(VDocMgr* manager, const double& precision, bool computed)
{
    // Zero means either not yet computed or an exact closure, and computed tells them apart. The
    // exact comparison is intended, as 0 is a stored marker: 0 with computed true gives ∞, while 0
    // with false goes on as an ordinary number.
    if (precision == 0.0 && computed) return "∞";
    // The manager's own rounding comes first; without a manager the text has three decimals, so
    // 12345.6789 gives 12345.679.
    if (manager) return manager->DRndText(precision, 0);
    CString s;
    s.Format("%.3f", precision);
    return s;
}
