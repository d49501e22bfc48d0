#include "TravDesc.h"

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

// Known-point grids: the label, the name, the position (upper-digit completion), the direction.
// Positions, angles and distances take numbers only (flag 4), positions within a plane
// rectangular system (flag 8).
const VTravColDesc kKnownCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 1},       {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"X座標", 100, 14, VTRAV_FIELD_X, true, 3},     {"Y座標", 100, 14, VTRAV_FIELD_Y, true, 3},
    {"方向角", 100, 4, VTRAV_FIELD_ANGLE, true, 3},
};

const VTravColDesc kObsCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},        {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"水平角", 100, 4, VTRAV_FIELD_HANGLE, true, 3}, {"距離", 100, 4, VTRAV_FIELD_DIST, true, 3},
    {"X座標", 100, 0, VTRAV_FIELD_X, false, 3},      {"Y座標", 100, 0, VTRAV_FIELD_Y, false, 3},
    {"方向角", 100, 0, VTRAV_FIELD_ANGLE, false, 3},
};

const VTravColDesc kOpenObsCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},      {"開放点", 100, 0, VTRAV_FIELD_STATION, true, 1},
    {"放射点", 100, 0, VTRAV_FIELD_SIDE, true, 1}, {"水平角", 100, 4, VTRAV_FIELD_HANGLE, true, 3},
    {"距離", 100, 4, VTRAV_FIELD_DIST, true, 3},   {"X座標", 100, 0, VTRAV_FIELD_X, false, 3},
    {"Y座標", 100, 0, VTRAV_FIELD_Y, false, 3},    {"方向角", 100, 0, VTRAV_FIELD_ANGLE, false, 3},
};

// A free station's references: the name, the position, the distance measured to them.
const VTravColDesc kFreeKnownCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 1},    {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"X座標", 100, 14, VTRAV_FIELD_X, true, 3},  {"Y座標", 100, 14, VTRAV_FIELD_Y, true, 3},
    {"距離", 100, 4, VTRAV_FIELD_DIST, true, 3},
};

// The inverse calculations: the target's position typed, the angle, distance and direction found.
const VTravColDesc kInvObsCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},         {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"X座標", 100, 14, VTRAV_FIELD_X, true, 3},       {"Y座標", 100, 14, VTRAV_FIELD_Y, true, 3},
    {"水平角", 100, 0, VTRAV_FIELD_HANGLE, false, 3}, {"距離", 100, 0, VTRAV_FIELD_DIST, false, 3},
    {"方向角", 100, 0, VTRAV_FIELD_ANGLE, false, 3},
};

// 3D traverses: the known points carry a height (the stations only); the observations are slope
// sights with instrument and target heights, the results a height and the horizontal distance.
const VTravColDesc k3DKnownCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 1},      {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"X座標", 100, 14, VTRAV_FIELD_X, true, 3},    {"Y座標", 100, 14, VTRAV_FIELD_Y, true, 3},
    {"標高", 100, 4, VTRAV_FIELD_HEIGHT, true, 3}, {"方向角", 100, 4, VTRAV_FIELD_ANGLE, true, 3},
};
const VTravColDesc k3DObsCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},        {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"水平角", 100, 4, VTRAV_FIELD_HANGLE, true, 3}, {"斜距離", 100, 4, VTRAV_FIELD_SLOPE, true, 3},
    {"鉛直角", 100, 4, VTRAV_FIELD_ZENITH, true, 3}, {"器械高", 100, 4, VTRAV_FIELD_IH, true, 3},
    {"目標高", 100, 4, VTRAV_FIELD_TH, true, 3},     {"X座標", 100, 0, VTRAV_FIELD_X, false, 3},
    {"Y座標", 100, 0, VTRAV_FIELD_Y, false, 3},      {"標高", 100, 0, VTRAV_FIELD_HEIGHT, false, 3},
    {"距離", 100, 0, VTRAV_FIELD_DIST, false, 3},    {"方向角", 100, 0, VTRAV_FIELD_ANGLE, false, 3},
};
// The 3D open traverse names each row a traverse point or a side shot.
const VTravColDesc k3DOpenObsCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},        {"開放点", 100, 0, VTRAV_FIELD_STATION, true, 1},
    {"放射点", 100, 0, VTRAV_FIELD_SIDE, true, 1},   {"水平角", 100, 4, VTRAV_FIELD_HANGLE, true, 3},
    {"斜距離", 100, 4, VTRAV_FIELD_SLOPE, true, 3},  {"鉛直角", 100, 4, VTRAV_FIELD_ZENITH, true, 3},
    {"器械高", 100, 4, VTRAV_FIELD_IH, true, 3},     {"目標高", 100, 4, VTRAV_FIELD_TH, true, 3},
    {"X座標", 100, 0, VTRAV_FIELD_X, false, 3},      {"Y座標", 100, 0, VTRAV_FIELD_Y, false, 3},
    {"標高", 100, 0, VTRAV_FIELD_HEIGHT, false, 3},  {"距離", 100, 0, VTRAV_FIELD_DIST, false, 3},
    {"方向角", 100, 0, VTRAV_FIELD_ANGLE, false, 3},
};
// A 3D free station: Ａ点 and Ｂ点 with their distances, the station with its height.
const VTravColDesc k3DFreeKnownCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 1},      {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"X座標", 100, 14, VTRAV_FIELD_X, true, 3},    {"Y座標", 100, 14, VTRAV_FIELD_Y, true, 3},
    {"標高", 100, 4, VTRAV_FIELD_HEIGHT, true, 3}, {"距離", 100, 4, VTRAV_FIELD_DIST, true, 3},
};

VTravResult ComputeClosed(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcClosed(known, (flags & TRAV_FLAG_CCW) ? 1 : 0, rows, n);
}

VTravResult ComputeClosed3D(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcClosed3D(known, (flags & TRAV_FLAG_CCW) ? 1 : 0, rows, n);
}

VTravResult ComputeLink3D(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcLink3D(known, rows, n);
}

VTravResult ComputeLink(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcLink(known, rows, n);
}

// The 3D sights and the open traverse take every row they are given; rows past n stay as they are.
VTravResult ComputeOpen3D(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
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

VTravResult ComputeRadial(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcRadial(known, rows);
}
VTravResult ComputeRadialFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcFreeRadial(known, rows);
}
VTravResult ComputeInverse(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcInverse(known, rows, false);
}
VTravResult ComputeChain(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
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
#define TRAV_FREE_ROWS                                                                                                 \
    3,                                                                                                                 \
    {                                                                                                                  \
        {"Ａ点", VTRAV_ROLE_REF, 1, true}, {"Ｂ点", VTRAV_ROLE_REF, 0, true}, {"器械点", VTRAV_ROLE_FREE, -1, false},  \
            VTRAV_KNOWN_NONE,                                                                                          \
    }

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
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kObsCols),
    kObsCols,
    VTravInputCount,
    ComputeClosed,
    VTravFigureClosed,
    &VTravSheet::kClosed,
    false,
};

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
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kObsCols),
    kObsCols,
    VTravInputCount,
    ComputeLink,
    VTravFigureLink,
    &VTravSheet::kLink,
    false,
};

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
    VTravCount(k3DKnownCols),
    k3DKnownCols,
    VTravCount(k3DObsCols),
    k3DObsCols,
    VTravInputCount,
    ComputeClosed3D,
    VTravFigureClosed,
    &VTravSheet::kClosed3D,
    true,
};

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
    VTravCount(k3DKnownCols),
    k3DKnownCols,
    VTravCount(k3DObsCols),
    k3DObsCols,
    VTravInputCount,
    ComputeLink3D,
    VTravFigureLink,
    &VTravSheet::kLink3D,
    true,
};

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
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kOpenObsCols),
    kOpenObsCols,
    VTravAllRows,
    ComputeOpen,
    VTravFigureOpen,
    &VTravSheet::kOpen,
    false,
};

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
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kObsCols),
    kObsCols,
    VTravAllRows,
    ComputeRadial,
    VTravFigureRadial,
    &VTravSheet::kOpen,
    false,
};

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
    VTravCount(kFreeKnownCols),
    kFreeKnownCols,
    VTravCount(kObsCols),
    kObsCols,
    VTravAllRows,
    ComputeRadialFree,
    VTravFigureRadialFree,
    &VTravSheet::kRadialFree,
    false,
};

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
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kInvObsCols),
    kInvObsCols,
    VTravAllRows,
    ComputeInverse,
    VTravFigureInverse,
    &VTravSheet::kInverse,
    false,
};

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
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kInvObsCols),
    kInvObsCols,
    VTravAllRows,
    ComputeChain,
    VTravFigureChain,
    &VTravSheet::kChain,
    false,
};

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
    VTravCount(kFreeKnownCols),
    kFreeKnownCols,
    VTravCount(kInvObsCols),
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
    VTravCount(k3DKnownCols),
    k3DKnownCols,
    VTravCount(k3DOpenObsCols),
    k3DOpenObsCols,
    VTravAllRows,
    ComputeOpen3D,
    VTravFigureOpen,
    &VTravSheet::kOpen3D,
    true,
};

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
    VTravCount(k3DKnownCols),
    k3DKnownCols,
    VTravCount(k3DObsCols),
    k3DObsCols,
    VTravAllRows,
    ComputeRadial3D,
    VTravFigureRadial,
    &VTravSheet::kOpen3D,
    true,
};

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
    VTravCount(k3DFreeKnownCols),
    k3DFreeKnownCols,
    VTravCount(k3DObsCols),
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

const VTravDesc* VTravFindDesc(unsigned int id)
{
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

double VTravShownDirection(VDocMgr* manager, const double& radians)
{
    if (!std::isfinite(radians)) return radians;
    const double a = VGetAngle2Pi(radians);
    if (!manager) return a;
    VDms d;
    d.SetRad(a);
    return manager->GetRnd()->disp[VCADRND_ANGLE].Round(d).seconds.value >= 1296000.0 ? 0.0 : a;
}

CString VTravPrecisionText(VDocMgr* manager, const double& precision, bool computed)
{
    if (precision == 0.0 && computed) return "∞";
    if (manager) return manager->DRndText(precision, 0);
    CString s;
    s.Format("%.3f", precision);
    return s;
}
