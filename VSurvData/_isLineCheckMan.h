#pragma once
// Remembers the segments a printed figure has drawn, so that a side two triangles share is drawn
// and labelled once, and the points already marked.

#include "VPt.h"

#include <vector>

class _isLineCheckMan {
public:
    std::vector<VPt> StartPts;
    std::vector<VPt> EndPts;
    std::vector<VPt> DrawnPts;

    virtual ~_isLineCheckMan() = default;
    // 0 when p-q (either way round) is registered; else registers it and gives 1.
    int CheckLine(const VPt& p, const VPt& q);
    // 0 when p is among DrawnPts; else adds it and gives 1.
    int CheckPoint(const VPt& p);
};
