#pragma once
// One break point of a cross-section side, given by two of distance, slope distance, height and
// slope; the other two are derived.

#include "CString.h"
#include "VTypes.h"

constexpr BYTE SDANREC_DATA = 0x10; // the row holds data
// The derived quantities of the row gave no finite value (a zero distance, a height difference
// beyond the slope distance): they are stored as 0 and shown as nothing.
constexpr BYTE SDANREC_NOCALC = 0x20;

struct SDanRec {
    BYTE Mode = 0; // 0 distance/height, 1 slope distance/height, 2 distance/slope, 3 slope distance/slope
    CString PtName;
    double Dist = 0.0;
    double Height = 0.0;
    double SlopeDist = 0.0;
    double Slope = 0.0; // percent
    BYTE Flag = 0;
};
