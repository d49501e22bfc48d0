#pragma once
// The rows of the coordinate-method area records: a point row holds a corner, a blank row closes
// the ring before it and then keeps that ring's signed area in X.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

constexpr BYTE MENZREC_POINT = 0x01; // a point row; clear: a blank row
constexpr BYTE MENZREC_LARGE = 0x04; // the side to the next corner is the longer arc

struct MenZRec {
    std::int32_t PtNo = 0;
    CString PtName;
    double X = 0.0;
    double Y = 0.0;
    BYTE Flag = 0;

    virtual ~MenZRec() = default;
    bool IsPoint() const { return (Flag & MENZREC_POINT) != 0; }
};

// A row whose side to the next corner may be an arc: R is its signed radius (0 straight,
// positive turning left on the map).
struct MenZRRec : MenZRec {
    double R = 0.0;
};
