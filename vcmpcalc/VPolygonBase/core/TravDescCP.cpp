// The compass traverses as descriptions of the traverse family: their known points are stations
// by position only, their rows compass sights (an azimuth and an elevation angle in degrees, a
// slope distance), and their computations those of TravCalcCP.h.

#include "TravCalcCP.h"
#include "TravDesc.h"
#include "TravFigure.h"

#include <algorithm>

namespace {

const VTravColDesc kKnownCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 1},
    {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"X座標", 100, 2, VTRAV_FIELD_X, true, 3},
    {"Y座標", 100, 2, VTRAV_FIELD_Y, true, 3},
};
const VTravColDesc kFreeKnownCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 1},    {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"X座標", 100, 2, VTRAV_FIELD_X, true, 3},   {"Y座標", 100, 2, VTRAV_FIELD_Y, true, 3},
    {"距離", 100, 0, VTRAV_FIELD_DIST, true, 3},
};
// Stations of the closed and connecting traverses: the sight, what it reduces to, the chained and
// the corrected positions.
const VTravColDesc kStationCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},        {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"方位角", 100, 0, VTRAV_FIELD_AZDEG, true, 3},  {"高低角", 100, 0, VTRAV_FIELD_ELEV, true, 3},
    {"斜距離", 100, 0, VTRAV_FIELD_SLOPE, true, 3},  {"距離", 60, 0, VTRAV_FIELD_DIST, false, 3},
    {"高低差", 60, 0, VTRAV_FIELD_DH, false, 3},     {"X座標", 100, 0, VTRAV_FIELD_CHAINX, false, 3},
    {"Y座標", 100, 0, VTRAV_FIELD_CHAINY, false, 3}, {"補正X座標", 100, 0, VTRAV_FIELD_X, false, 3},
    {"補正Y座標", 100, 0, VTRAV_FIELD_Y, false, 3},
};
const VTravColDesc kOpenCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},      {"開放点", 100, 0, VTRAV_FIELD_STATION, true, 1},
    {"放射点", 100, 0, VTRAV_FIELD_SIDE, true, 1}, {"方位角", 100, 0, VTRAV_FIELD_AZDEG, true, 3},
    {"高低角", 100, 0, VTRAV_FIELD_ELEV, true, 3}, {"斜距離", 100, 0, VTRAV_FIELD_SLOPE, true, 3},
    {"距離", 60, 0, VTRAV_FIELD_DIST, false, 3},   {"高低差", 60, 0, VTRAV_FIELD_DH, false, 3},
    {"X座標", 100, 0, VTRAV_FIELD_X, false, 3},    {"Y座標", 100, 0, VTRAV_FIELD_Y, false, 3},
};
const VTravColDesc kRadialCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},       {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"方位角", 100, 0, VTRAV_FIELD_AZDEG, true, 3}, {"高低角", 100, 0, VTRAV_FIELD_ELEV, true, 3},
    {"斜距離", 100, 0, VTRAV_FIELD_SLOPE, true, 3}, {"距離", 60, 0, VTRAV_FIELD_DIST, false, 3},
    {"高低差", 60, 0, VTRAV_FIELD_DH, false, 3},    {"X座標", 100, 0, VTRAV_FIELD_X, false, 3},
    {"Y座標", 100, 0, VTRAV_FIELD_Y, false, 3},
};
// The free station's azimuth is read in the document's angle notation.
const VTravColDesc kFreeCols[] = {
    {"", 50, 0, VTRAV_FIELD_LABEL, false, 3},         {"測点名", 100, 0, VTRAV_FIELD_NAME, true, 1},
    {"方位角", 100, 0, VTRAV_FIELD_AZIMUTH, true, 3}, {"高低角", 100, 0, VTRAV_FIELD_ELEV, true, 3},
    {"斜距離", 100, 0, VTRAV_FIELD_SLOPE, true, 3},   {"X座標", 100, 0, VTRAV_FIELD_X, false, 3},
    {"Y座標", 100, 0, VTRAV_FIELD_Y, false, 3},       {"距離", 60, 0, VTRAV_FIELD_DIST, false, 3},
    {"高低差", 60, 0, VTRAV_FIELD_DH, false, 3},
};

VTravResult ComputeOpen(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcSightsCP(known[0], rows, true);
}
VTravResult ComputeRadial(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcSightsCP(known[0], rows, false);
}
VTravResult ComputeFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcFreeCP(known, rows);
}

constexpr VTravKnownDesc kStation = {"基準点", VTRAV_ROLE_STATION, -1, false};

const VTravDesc kClosedCP = {
    TRAVCCP_ID,
    "閉合トラバースコンパス",
    "閉合トラバースコンパス",
    "閉合",
    0x82,
    true,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    1,
    1,
    1,
    {kStation, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE},
    true,
    true,
    "閉合トラバースコンパス0",
    "閉合トラバースコンパス",
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kStationCols),
    kStationCols,
    VTravInputCount,
    VTravCalcClosedCP,
    VTravFigureClosedCP,
    nullptr,
    false,
    VTRAV_ROWS_COMPASS,
    true,
    false,
    VTRAV_SUMMARY_CLOSED,
    "CmdTravCPCDlg",
    false,
};

const VTravDesc kLinkCP = {
    TRAVJCP_ID,
    "結合トラバースコンパス",
    "結合トラバースコンパス",
    "結合",
    0x80,
    true,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    1,
    1,
    2,
    {kStation, {"結合点", VTRAV_ROLE_STATION, -1, false}, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE},
    true,
    false,
    "結合トラバースコンパス0",
    "結合トラバースコンパス",
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kStationCols),
    kStationCols,
    VTravInputCount,
    VTravCalcLinkCP,
    VTravFigureLinkHA,
    nullptr,
    false,
    VTRAV_ROWS_COMPASS,
    true,
    false,
    VTRAV_SUMMARY_LINK,
    "CmdTravCPJDlg",
    false,
};

const VTravDesc kOpenCP = {
    TRAVOCP_ID,
    "開放トラバースコンパス",
    "開放トラバースコンパス",
    "開放",
    0,
    false,
    false,
    true,
    false,
    false,
    false,
    false,
    false,
    1,
    1,
    1,
    {kStation, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE},
    false,
    false,
    "開放トラバースコンパス0",
    "開放トラバースコンパス",
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kOpenCols),
    kOpenCols,
    VTravAllRows,
    ComputeOpen,
    VTravFigureOpenHA,
    nullptr,
    false,
    VTRAV_ROWS_SHOT,
    true,
    false,
};

// A radial row depends on the station alone, not on the other rows.
const VTravDesc kRadialCP = {
    TRAVRCP_ID,
    "放射トラバースコンパス",
    "放射トラバースコンパス",
    "放射",
    0,
    false,
    false,
    false,
    false,
    false,
    true,
    false,
    false,
    1,
    1,
    1,
    {kStation, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE},
    false,
    false,
    "放射トラバースコンパス0",
    "放射トラバースコンパス",
    VTravCount(kKnownCols),
    kKnownCols,
    VTravCount(kRadialCols),
    kRadialCols,
    VTravAllRows,
    ComputeRadial,
    VTravFigureRadialHA,
    nullptr,
    false,
    VTRAV_ROWS_SHOT,
    true,
    false,
};

const VTravDesc kRadialFreeCP = {
    TRAVRNCP_ID,
    "放射(任意点)トラバースコンパス",
    "放射(任意点)トラバースコンパス",
    "放射",
    0,
    false,
    false,
    false,
    false,
    false,
    true,
    true,
    false,
    1,
    1,
    3,
    {{"Ａ点", VTRAV_ROLE_REF, 1, true},
     {"Ｂ点", VTRAV_ROLE_REF, 0, true},
     {"器械点", VTRAV_ROLE_FREE, -1, false},
     VTRAV_KNOWN_NONE},
    false,
    false,
    "放射(任意点)トラバースコンパス0",
    "放射(任意点)トラバースコンパス",
    VTravCount(kFreeKnownCols),
    kFreeKnownCols,
    VTravCount(kFreeCols),
    kFreeCols,
    VTravAllRows,
    ComputeFree,
    VTravFigureRadialFree,
    nullptr,
    false,
    VTRAV_ROWS_SHOT,
    false,
    false,
    VTRAV_SUMMARY_NONE,
    nullptr,
    true,
};

} // namespace

const VTravDesc& VTravDescClosedCP() { return kClosedCP; }
const VTravDesc& VTravDescLinkCP() { return kLinkCP; }
const VTravDesc& VTravDescOpenCP() { return kOpenCP; }
const VTravDesc& VTravDescRadialCP() { return kRadialCP; }
const VTravDesc& VTravDescRadialFreeCP() { return kRadialFreeCP; }
