#pragma once
// One point row of the slope-distance record; a segment end keeps the length of its segment.

#include "CString.h"
#include "VCalcField.h"
#include "VTypes.h"

#include <cstdint>

constexpr BYTE SDISTREC_POINT = 0x01;  // the row holds a point
constexpr BYTE SDISTREC_HEIGHT = 0x02; // the point has a height
constexpr BYTE SDISTREC_UP = 0x04;     // the polyline is interrupted after this row
constexpr BYTE SDISTREC_MINUS = 0x08;  // the segment ending here is subtracted

struct SDistRec {
    std::int32_t PtNo = 0;
    CString PtName;
    double X = 0.0;
    double Y = 0.0;
    double H = 0.0;
    double Dist2 = 0.0; // from the previous point of the segment
    double Dist = 0.0;  // on a segment end: the segment's length
    BYTE Flag = 0;
};

// The row's fields in grid column order (the point, then the results in metres), each with its
// stored position.
VCalcFields<SDistRec> SDistRecFields();
