#pragma once
// The grips of one shape in paper coordinates, shared by drawing and searching.

#include "VPt.h"
#include "VTypes.h"

#include <memory>
#include <vector>

class VGMatrix;
class VGdbRec;
class VShape;

struct VCExGrip {
    VPt pt;
    int idx = 0;
    BYTE mode = 1;
    BYTE flag = 0; // VCEXCHGPT_FLAG_HALF for a polyline arc mid-point
    int half = 0;  // drawn at half size
    int orange = 0;
};

// The record's user-to-paper matrix, null when it selects none.
const VGMatrix* VCExGripMatrix(const VGdbRec* rec);
// A paper copy of a shape.
std::unique_ptr<VShape> VCExGripPaper(const VShape* shape, const VGMatrix* up);
