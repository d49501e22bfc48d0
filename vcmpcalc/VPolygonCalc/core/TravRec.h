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

// An observation row: a point and five values. The traverses name them as below (the angle
// observed at the point, the distance to the next one, the computed position and the direction of
// the leg leaving it); the inverse calculations, which store the same row, read the values by
// number through their own accessors.
struct TravObsRec {
    std::int32_t ptNo = 0;
    CString name;
    double hAngle = 0.0;    // value 1
    double dist = 0.0;      // value 2
    double x = 0.0;         // value 3
    double y = 0.0;         // value 4
    double dirAngle = 0.0;  // value 5
    BYTE flags = 0;

    // Value i (1 to 5) in stored order.
    double& Value(int i) { return this->*ValueField(i); }
    const double& Value(int i) const { return this->*ValueField(i); }
    static double TravObsRec::*ValueField(int i)
    {
        static double TravObsRec::*const fields[5] = {&TravObsRec::hAngle, &TravObsRec::dist, &TravObsRec::x,
                                                      &TravObsRec::y, &TravObsRec::dirAngle};
        return fields[i < 1 ? 0 : i > 5 ? 4 : i - 1];
    }
};

// The values of the inverse calculations' rows (targets given, results computed).
inline double& VInvTargetX(TravObsRec& r) { return r.Value(1); }
inline double& VInvTargetY(TravObsRec& r) { return r.Value(2); }
inline double& VInvHAngle(TravObsRec& r) { return r.Value(3); }
inline double& VInvDist(TravObsRec& r) { return r.Value(4); }
inline double& VInvDirAngle(TravObsRec& r) { return r.Value(5); }
