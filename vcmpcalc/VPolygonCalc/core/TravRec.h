#pragma once
// The rows of a 2D traverse: known points and observation rows, as the input grids edit them and
// the computations read and fill them. X is the northing, Y the easting; angles are radians, and a
// direction angle runs from +X towards +Y in [0, 2pi).

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

// Flags of a known point.
constexpr BYTE TRAVPT_X = 0x01;  // X given
constexpr BYTE TRAVPT_Y = 0x02;  // Y given

// Flags of an observation row.
constexpr BYTE TRAVOBS_CALC = 0x01;   // X, Y and the direction angle are valid
constexpr BYTE TRAVOBS_INPUT = 0x10;  // an angle or a distance was typed
constexpr BYTE TRAVOBS_SIDE = 0x20;   // side shot of an open traverse

// A known point. For a backsight or foresight the angle is the direction from its station to it;
// for a station it is added to that direction to orient the station.
struct TravPtRec {
    std::int32_t ptNo = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    BYTE flags = 0;
};

// An observation row: the angle observed at the point, the distance to the next one, and the
// computed position with the direction of the leg leaving it.
struct TravObsRec {
    std::int32_t ptNo = 0;
    CString name;
    double hAngle = 0.0;
    double dist = 0.0;
    double x = 0.0;
    double y = 0.0;
    double dirAngle = 0.0;
    BYTE flags = 0;
};
