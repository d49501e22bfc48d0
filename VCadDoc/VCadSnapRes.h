#pragma once
// The result of a snap that an interactive command keeps: the kind that produced the point, the
// records it lies on and, for an end point, the index of the point on its shape.

#include "VCBuff.h"

#include <cstdint>

struct VCadSnapRes {
    // The snap type bit of the point (1 the free cursor point, 0 none).
    std::uint16_t kind = 0;
    VCBuff recs;
    int value = -1;
    int ptIdx = -1;
};
