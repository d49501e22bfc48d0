#pragma once
// One point of a point-file block as the slope records take it over: plane coordinates, a height
// and the block's flag byte (0x02 has a height, 0x04 starts a new run, 0x08 that run is
// subtracted).

#include "VTypes.h"

struct VSurvDataXYRow {
    double X = 0.0;
    double Y = 0.0;
    double H = 0.0;
    BYTE Flag = 0;
};
