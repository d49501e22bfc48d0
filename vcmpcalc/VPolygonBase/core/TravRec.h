#pragma once
// The rows of a 2D traverse: known points and observation rows, as the input grids edit them and
// the computations read and fill them. X is the northing, Y the easting; angles are radians, and a
// direction angle runs from +X towards +Y in [0, 2pi).

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

// Flags of a known point.
constexpr BYTE TRAVPT_X = 0x01; // X given
constexpr BYTE TRAVPT_Y = 0x02; // Y given
// A free station's reference points and the station itself keep one bit: the reference is given
// (its position or its distance was entered), the station is valid (solved or typed).
constexpr BYTE TRAVPT_GIVEN = 0x01;

// Flags of an observation row.
constexpr BYTE TRAVOBS_CALC = 0x01;  // X, Y and the direction angle are valid
constexpr BYTE TRAVOBS_INPUT = 0x10; // an angle or a distance was typed
constexpr BYTE TRAVOBS_SIDE = 0x20;  // side shot of an open traverse
constexpr BYTE TRAVOBS_IH = 0x40;    // 3D rows: the instrument height was entered
constexpr BYTE TRAVOBS_TH = 0x80;    // 3D rows: the target height was entered

// A known point. For a backsight or foresight the angle is the direction from its station to it;
// for a station it is added to that direction to orient the station.
struct TravPtRec {
    std::int32_t ptNo = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    BYTE flags = 0;
    // 3D traverses: the station's height (the base point's starts the loop).
    double height = 0.0;
};

// A known point given by both X and Y.
inline bool VTravHasXY(const TravPtRec& p) { return (p.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y); }

// An observation row: a point and five values. The traverses name them as below (the angle
// observed at the point, the distance to the next one, the computed position and the direction of
// the leg leaving it). The inverse calculations use the same names for what they mean there (the
// target's position given, the angle, distance and direction to it computed); only their stored
// form puts the position first (see VTravDesc::targetRows). Where each value is stored is its
// description's field table (TravFields.h).
struct TravObsRec {
    std::int32_t ptNo = 0;
    CString name;
    double hAngle = 0.0;
    double dist = 0.0;
    double x = 0.0;
    double y = 0.0;
    double dirAngle = 0.0;
    BYTE flags = 0;

    // 3D traverses observe the slope: dist is then the horizontal distance the reduction gives.
    // Instrument and target heights hold on from the last row that gave them (0x40, 0x80).
    double slope = 0.0;
    double zenith = 1.5707963267948966; // horizontal sight until one is typed
    double ih = 0.0;
    double th = 0.0;
    double height = 0.0; // computed

    // Compass sights: the elevation angle in degrees (0 level, positive up), the position chained
    // before the closure was spread, and the height difference of the sight.
    double elev = 0.0;
    double chainX = 0.0;
    double chainY = 0.0;
    double dh = 0.0;
};

// A row the last computation gave its results.
inline bool VTravIsCalc(const TravObsRec& r) { return (r.flags & TRAVOBS_CALC) != 0; }
