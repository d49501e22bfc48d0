#pragma once
// The settings of the red-ink annotation: built afresh from the defaults and the stored values
// for each processing, written back after one that annotated a text.

#include "CString.h"

class VGdbAttr;

constexpr int VSYUGAKI_ABOVE = 0;
constexpr int VSYUGAKI_RIGHT = 1;
constexpr int VSYUGAKI_BELOW = 2;
constexpr int VSYUGAKI_LEFT = 3;

struct VCadStrSyugakiPrm {
    VGdbAttr* attr = nullptr;
    CString text;
    int pos = VSYUGAKI_ABOVE;
    int strike = 1;
    int layer = 0;
    int color = 1;
    double dist = 0.2;
    CString front;
    CString end;

    // The stored values that exist and are usable replace the defaults.
    void Read();
    void Write() const;
};
