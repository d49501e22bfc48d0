#pragma once
// One triangle of a triangle network: two points already in the network as its base, the lengths
// of its two other sides, and what Heron's formula gives for it.

#include "CString.h"
#include "VCalcField.h"
#include "VTypes.h"

#include <cstdint>

constexpr BYTE TRIPOLYREC_CALC = 0x01;  // computed
constexpr BYTE TRIPOLYREC_LABEL = 0x10; // the label is given
constexpr BYTE TRIPOLYREC_INPUT = 0x20; // a further input mark
constexpr BYTE TRIPOLYREC_SIDE1 = 0x40; // Side1 is given
constexpr BYTE TRIPOLYREC_SIDE2 = 0x80; // Side2 is given
constexpr BYTE TRIPOLYREC_INPUTS = 0xF0;

struct TRIPolyRec {
    CString Label;
    std::int32_t PNo1 = -1;
    std::int32_t PNo2 = -1;
    double BaseLen = 0.0;
    double Side1 = 0.0;
    double Side2 = 0.0;
    double Height = 0.0;
    double Menseki = 0.0;
    std::int32_t PtNo = 0;
    CString PtName;
    double X = 0.0;
    double Y = 0.0;
    BYTE Flag = 0;

    bool IsCalc() const { return (Flag & TRIPOLYREC_CALC) != 0; }
    bool HasInput() const { return (Flag & TRIPOLYREC_INPUTS) != 0; }
};

// The row's fields in grid column order, each with its stored position: the label, the base's
// network point numbers (shown from 1), the two sides, the apex and what the calculation gives.
VCalcFields<TRIPolyRec> TRIPolyRecFields();
