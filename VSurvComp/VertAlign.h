#pragma once
// What the calculations along an alignment of fixed points share (the perpendicular feet, the
// stakes): the station interval, the curve direction, the fixed points and the status as they are
// stored, what they give (the start direction, the chainage of a station) and the fixed points'
// table of the reports.

#include "CString.h"
#include "VPt.h"
#include "VertRec.h"

#include <vector>

class VSurvCompElm;
class VCalcReport;
struct VCalcReportTable;

struct VVertAlign {
    double interval = 20.0;
    // The curve direction; the line's reserved byte.
    BYTE dir = 0;
    std::vector<VertFixPt> fix;
    BYTE status = 0;

    bool IsCalc() const { return (status & VERT_STATUS_CALC) != 0; }
    bool IsLeft() const { return (dir & VERT_DIR_LEFT) != 0; }
    double Side() const { return IsLeft() ? -1.0 : 1.0; }
    bool IsAngle() const { return (fix[VERT_FIX_START].flags & VERT_FIX_ANGLE) != 0; }
    // An input changed: the results no longer match.
    void Invalidate() { status &= static_cast<BYTE>(~VERT_STATUS_CALC); }
    void SetLeft(bool left);
    // The direction at the start: typed, or from the start towards the IP.
    double StartDir() const;
    VPt Start() const { return VPt{fix[VERT_FIX_START].x, fix[VERT_FIX_START].y}; }
    // Where the start direction leads in a figure: the IP, or 10 units along a typed direction.
    VPt Ahead() const;
    // The chainage of a station text.
    double Chainage(const CString& station) const;
};

// The fixed points' table of e's report: the IP unless the direction is typed, then the start under
// the label start; the caller adds the end and the curve's own points.
VCalcReportTable& VVertFixReportTable(VCalcReport* report, VSurvCompElm& e, const VVertAlign& a, const char* start);
