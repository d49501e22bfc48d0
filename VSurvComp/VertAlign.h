#pragma once
// What the calculations along an alignment of fixed points share (the perpendicular feet, the
// stakes): the station interval, the curve direction, the fixed points and the status as they are
// stored, what they give (the start direction, the chainage of a station) and the fixed points'
// table of the reports and printed lists.

#include "CString.h"
#include "VCalcReport.h"
#include "VCalcTable.h"
#include "VPt.h"
#include "VertRec.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class VSurvCompElm;
class VCalcFig;
class VCalcSheet;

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

    // The figure's arc of radius R that leaves at along dir to the curve's side, drawn about its
    // centre from from to to.
    void ArcPart(VCalcFig* fig, const VPt& at, const double& dir, const double& R, const VPt& from,
                 const VPt& to) const;
    // The figure's clothoid A from the fixed point from to the fixed point to: leaving the
    // tangent, or with a radius r0 running out of it towards the tangent.
    void ClothoidPart(VCalcFig* fig, const VertFixPt& from, const VertFixPt& to, const double& A,
                      const double& r0 = 0.0) const;
};

// The centre of the circle of radius R that leaves start in direction dir, turning right (side
// +1) or left (-1).
VPt VVertCircleCentre(const VPt& start, double dir, double R, double side);

// A row of the fixed points' table: its label, its point (null: the label alone), how each of the
// point's fields shows (null: every one), the station's text where it is not the point's label
// (as typed), and whether the report's HTML page or its CSV alone has it.
struct VVertFixRow {
    const char* label = "";
    const VertFixPt* p = nullptr;
    std::function<VCalcShow(const VCalcFieldDesc&)> show;
    std::optional<CString> station;
    bool htmlOnly = false;
    bool csvOnly = false;

    VVertFixRow(const char* label, const VertFixPt* p, std::function<VCalcShow(const VCalcFieldDesc&)> show = nullptr,
                std::optional<CString> station = std::nullopt)
        : label(label), p(p), show(std::move(show)), station(std::move(station))
    {}
};

// The fixed points' table of e's report and printed list over such rows: the label, then the
// point's name, station, position and direction. The printed list names every point it lists and
// keeps X and Y at one width.
VCalcTable<VVertFixRow> VVertFixPtsTable(VSurvCompElm& e);
// The rows every fixed points' table begins with: the IP, its name and position (in the printed
// list its label alone while the direction is typed, which the report leaves out), then the start
// under the label start. The caller adds the end and the curve's own points.
std::vector<VVertFixRow> VVertFixStartRows(const VVertAlign& a, const char* start, bool sheet);
