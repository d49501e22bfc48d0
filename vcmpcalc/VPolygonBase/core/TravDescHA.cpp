// The traverses observed by azimuth as descriptions of the traverse family: their known points
// are stations without a direction, their rows sights of an azimuth, a slope distance and a zenith
// angle, and their computations those of TravCalcHA.h.

#include "TravCalcHA.h"
#include "TravDesc.h"
#include "TravFields.h"
#include "TravFigure.h"
#include "TravSheet.h"

#include <algorithm>

namespace {

using namespace VTravField;
using K = VCalcFieldKind;

// The sight: the observed azimuth.
constexpr VTravObsField kAzimuth = In("方位角", K::Angle, &TravObsRec::hAngle, 2);

// Stations of the closed and connecting traverses: the sight to the next station, and what the
// adjustment gives.
const VTravObsField kStationCols[] = {
    Label(),
    PtNo(),
    Name(),
    kAzimuth,
    Slope(),
    Zenith(),
    Out("X座標", K::Coord, &TravObsRec::x, 5),
    Out("Y座標", K::Coord, &TravObsRec::y, 6),
    Out("距離", K::Dist, &TravObsRec::dist, 7),
    Out("方向角", K::Direction, &TravObsRec::dirAngle, 8),
    Flags(9),
};
// The sights keep no direction of their own: their azimuth is used as observed.
const VTravObsField kOpenCols[] = {
    Label(),
    PtNo(),
    Station(),
    Side(),
    kAzimuth,
    Slope(),
    Zenith(),
    Out("X座標", K::Coord, &TravObsRec::x, 5),
    Out("Y座標", K::Coord, &TravObsRec::y, 6),
    Out("距離", K::Dist, &TravObsRec::dist, 7),
    Flags(8),
};
// Shared by the radial and the free-station description. Its stored positions match those of
// kOpenCols (name 1, azimuth 2, slope 3, zenith 4, position 5 and 6, distance 7, flags 8), so both
// go with VTRAV_ROWS_SIGHT; the station table differs by a direction at 8 that pushes the flags to
// 9.
const VTravObsField kSightCols[] = {
    Label(),
    PtNo(),
    Name(),
    kAzimuth,
    Slope(),
    Zenith(),
    Out("X座標", K::Coord, &TravObsRec::x, 5),
    Out("Y座標", K::Coord, &TravObsRec::y, 6),
    Out("距離", K::Dist, &TravObsRec::dist, 7),
    Flags(8),
};

// The flags go on whole: besides the turn they carry TRAV_FLAG_NOCORR, which this description and
// the connecting one offer in the dialog. The sight computations below leave them out.
VTravResult ComputeClosed(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcClosedHA(known, flags, rows, n);
}
VTravResult ComputeLink(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n)
{
    return VTravCalcLinkHA(known, flags, rows, n);
}
// The sight calculations take every row; rows past n stay as they are.
VTravResult Sights(const TravPtRec* known, const std::vector<TravObsRec>& rows, int n, bool walks)
{
    // VTravFirstRows clamps n to the row count and hands the lambda a copy of the first n rows:
    // with 5 rows and n = 3, t holds rows 0 to 2, and rows 3 and 4 are appended to the result
    // unchanged. The station is read from known[0], so it has to be the first known row of the
    // description.
    return VTravFirstRows(rows, n,
                          [&](const std::vector<TravObsRec>& t) { return VTravCalcSightsHA(known[0], t, walks); });
}
VTravResult ComputeOpen(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return Sights(known, rows, n, true);
}
VTravResult ComputeRadial(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int n)
{
    return Sights(known, rows, n, false);
}
// Here n plays no part and the whole row list goes in; with VTravAllRows as the description's
// inputCount the two agree. All known rows are passed, as the station is solved from the two
// references.
VTravResult ComputeFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, int)
{
    return VTravCalcFreeHA(known, rows);
}

// The values are matched to VTravDesc by position alone, so a field added in the middle of that
// struct shifts every later one, and neighbouring bools would still compile. With closes and loop
// both true VTravDescMinStations asks for 3 stations. A new element starts with the
// counter-clockwise bit, and as hasTurn is false the turn is not offered as a choice.
const VTravDesc kClosedHA = {
    TRAVCHA_ID,
    "閉合トラバース方位角",
    "方位角閉合トラバース計算書",
    "閉合",
    TRAV_FLAG_CCW,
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
    {{"基準点", VTRAV_ROLE_STATION, -1, false}, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE},
    true,
    true,
    "閉合トラバース方位角0",
    "閉合トラバース方位角",
    kStationKnown,
    kStationCols,
    VTravInputCount,
    ComputeClosed,
    VTravFigureClosedHA,
    &VTravSheet::kClosedHA,
    false,
    VTRAV_ROWS_AZIMUTH,
    true,
};

// Two known ends and no loop, so the least number of stations is 2. Without orientation rows the
// stations sit at known[0] and known[1], whereas Link in TravFigure.cpp reads them at 1 and 3;
// hence a figure function of its own.
const VTravDesc kLinkHA = {
    TRAVJHA_ID,
    "結合トラバース方位角",
    "方位角結合トラバース計算書",
    "結合",
    0,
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
    {{"基準点", VTRAV_ROLE_STATION, -1, false},
     {"結合点", VTRAV_ROLE_STATION, -1, false},
     VTRAV_KNOWN_NONE,
     VTRAV_KNOWN_NONE},
    true,
    false,
    "結合トラバース方位角0",
    "結合トラバース方位角",
    kStationKnown,
    kStationCols,
    VTravInputCount,
    ComputeLink,
    VTravFigureLinkHA,
    &VTravSheet::kLinkHA,
    false,
    VTRAV_ROWS_AZIMUTH,
    true,
};

// The one description here with sideShots set. It ends on no known point, so there is no precision
// to store and VTravDescMinStations gives 0. rowsIndependent stays false because later rows hang
// on the station rows before them.
const VTravDesc kOpenHA = {
    TRAVOHA_ID,
    "開放トラバース方位角",
    "方位角開放トラバース計算書",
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
    {{"基準点", VTRAV_ROLE_STATION, -1, false}, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE},
    false,
    false,
    "開放トラバース方位角0",
    "開放トラバース方位角",
    kStationKnown,
    kOpenCols,
    VTravAllRows,
    ComputeOpen,
    VTravFigureOpenHA,
    &VTravSheet::kOpenHA,
    false,
    VTRAV_ROWS_SIGHT,
    false,
};

// A radial row depends on the station alone, not on the other rows.
const VTravDesc kRadialHA = {
    TRAVRHA_ID,
    "放射トラバース方位角",
    "方位角放射トラバース計算書",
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
    {{"基準点", VTRAV_ROLE_STATION, -1, false}, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE, VTRAV_KNOWN_NONE},
    false,
    false,
    "放射トラバース方位角0",
    "放射トラバース方位角",
    kStationKnown,
    kSightCols,
    VTravAllRows,
    ComputeRadial,
    VTravFigureRadialHA,
    &VTravSheet::kRadialHA,
    false,
    VTRAV_ROWS_SIGHT,
    false,
};

// The references name each other as partner (1 and 0). Their hasAngle stands for a measured
// distance, which kFreeKnown keeps in TravPtRec::angle, so that member must not be read as a
// direction here. stationTyped is false: the station is only ever solved.
const VTravDesc kRadialFreeHA = {
    TRAVRNHA_ID,
    "放射(任意点)トラバース方位角",
    "方位角放射(任意点)トラバース計算書",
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
    "放射(任意点)トラバース方位角0",
    "放射(任意点)トラバース方位角",
    kFreeKnown,
    kSightCols,
    VTravAllRows,
    ComputeFree,
    VTravFigureRadialFreeHA,
    &VTravSheet::kRadialFreeHA,
    false,
    VTRAV_ROWS_SIGHT,
    false,
};

} // namespace

// These accessors return references to constants that live as long as the program, so a caller may
// keep the address and must not free it.
const VTravDesc& VTravDescClosedHA() { return kClosedHA; }
const VTravDesc& VTravDescLinkHA() { return kLinkHA; }
const VTravDesc& VTravDescOpenHA() { return kOpenHA; }
const VTravDesc& VTravDescRadialHA() { return kRadialHA; }
const VTravDesc& VTravDescRadialFreeHA() { return kRadialFreeHA; }
