// The compass traverses as descriptions of the traverse family: their known points are stations
// by position only, their rows compass sights (an azimuth and an elevation angle in degrees, a
// slope distance), and their computations those of TravCalcCP.h.

#include "TravCalcCP.h"
#include "TravDesc.h"
#include "TravFields.h"
#include "TravFigure.h"

#include <algorithm>

namespace {

using namespace VTravField;
using K = VCalcFieldKind;

// A compass sight: the azimuth and the elevation angle typed in degrees (as plain numbers with the
// distance rounding), the slope distance; stored azimuth, slope, elevation.
constexpr VTravObsField kAzDeg = In("方位角", K::Dist, &TravObsRec::hAngle, 2);
constexpr VTravObsField kElev = In("高低角", K::Dist, &TravObsRec::elev, 4);

// Stations of the closed and connecting traverses: the sight, what it reduces to, the chained and
// the corrected positions; the azimuth in radians is kept after them.
const VTravObsField kStationCols[] = {
    Label(),
    PtNo(),
    Name(),
    kAzDeg,
    kElev,
    Slope(),
    Out("距離", K::Dist, &TravObsRec::dist, 9, 60),
    Out("高低差", K::Dist, &TravObsRec::dh, 10, 60),
    Out("X座標", K::Coord, &TravObsRec::chainX, 5),
    Out("Y座標", K::Coord, &TravObsRec::chainY, 6),
    Out("補正X座標", K::Coord, &TravObsRec::x, 7),
    Out("補正Y座標", K::Coord, &TravObsRec::y, 8),
    Kept(&TravObsRec::dirAngle, 11),
    Flags(12),
};
// The shots: stored azimuth, slope, elevation, position, horizontal distance, height difference.
const VTravObsField kOpenCols[] = {
    Label(),
    PtNo(),
    Station(),
    Side(),
    kAzDeg,
    kElev,
    Slope(),
    Out("距離", K::Dist, &TravObsRec::dist, 7, 60),
    Out("高低差", K::Dist, &TravObsRec::dh, 8, 60),
    Out("X座標", K::Coord, &TravObsRec::x, 5),
    Out("Y座標", K::Coord, &TravObsRec::y, 6),
    Flags(9),
};
const VTravObsField kRadialCols[] = {
    Label(),
    PtNo(),
    Name(),
    kAzDeg,
    kElev,
    Slope(),
    Out("距離", K::Dist, &TravObsRec::dist, 7, 60),
    Out("高低差", K::Dist, &TravObsRec::dh, 8, 60),
    Out("X座標", K::Coord, &TravObsRec::x, 5),
    Out("Y座標", K::Coord, &TravObsRec::y, 6),
    Flags(9),
};
// The free station's azimuth is read in the document's angle notation.
const VTravObsField kFreeCols[] = {
    Label(),
    PtNo(),
    Name(),
    In("方位角", K::Angle, &TravObsRec::hAngle, 2),
    kElev,
    Slope(),
    Out("X座標", K::Coord, &TravObsRec::x, 5),
    Out("Y座標", K::Coord, &TravObsRec::y, 6),
    Out("距離", K::Dist, &TravObsRec::dist, 7, 60),
    Out("高低差", K::Dist, &TravObsRec::dh, 8, 60),
    Flags(9),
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
    kStationKnown,
    kStationCols,
    VTravInputCount,
    VTravCalcClosedCP,
    VTravFigureClosedCP,
    nullptr,
    false,
    VTRAV_ROWS_COMPASS,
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
    kStationKnown,
    kStationCols,
    VTravInputCount,
    VTravCalcLinkCP,
    VTravFigureLinkHA,
    nullptr,
    false,
    VTRAV_ROWS_COMPASS,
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
    kStationKnown,
    kOpenCols,
    VTravAllRows,
    ComputeOpen,
    VTravFigureOpenHA,
    nullptr,
    false,
    VTRAV_ROWS_SHOT,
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
    kStationKnown,
    kRadialCols,
    VTravAllRows,
    ComputeRadial,
    VTravFigureRadialHA,
    nullptr,
    false,
    VTRAV_ROWS_SHOT,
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
    kFreeKnown,
    kFreeCols,
    VTravAllRows,
    ComputeFree,
    VTravFigureRadialFree,
    nullptr,
    false,
    VTRAV_ROWS_SHOT,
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
