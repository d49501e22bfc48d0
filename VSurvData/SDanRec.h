#pragma once
// One break point of a cross-section side, given by two of distance, slope distance, height and
// slope; the other two are derived.

#include "CString.h"
#include "VCalcField.h"
#include "VTypes.h"

#include <cstdint>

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

using SDanField = VCalcField<SDanRec>;

constexpr std::int32_t SDANDATA_VERSION = 4; // the record's stored form written

// The row's fields in grid column order (the mode, whose drop-down is the grid's own, the name,
// the four values), each with its stored position as the record's version stores it; the flags
// come first so that they are the table's row flags, the mode being a byte of its own. A version 1
// row holds no name: its table is the same fields, the name unstored and those after it a place
// earlier.
VCalcFields<SDanRec> SDanRecFields(std::int32_t version = SDANDATA_VERSION);
