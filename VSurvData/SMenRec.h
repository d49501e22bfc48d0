#pragma once
// One point row of the slope-area record; a closing row ends its parcel and keeps its area.

#include "CString.h"
#include "VCalcField.h"
#include "VTypes.h"

#include <cstdint>

constexpr BYTE SMENREC_POINT = 0x01;  // the row holds a point
constexpr BYTE SMENREC_HEIGHT = 0x02; // the point has a height
constexpr BYTE SMENREC_UP = 0x04;     // the row closes its parcel
constexpr BYTE SMENREC_MINUS = 0x08;  // the parcel is subtracted from the total

struct SMenRec {
    std::int32_t PtNo = 0;
    CString PtName;
    double X = 0.0;
    double Y = 0.0;
    double H = 0.0;
    double Men = 0.0; // area of the parcel this row closes, m², never negative
    BYTE Flag = 0;
};

// The row's fields in grid column order (the point, then the results in metres), each with its
// stored position.
VCalcFields<SMenRec> SMenRecFields();
