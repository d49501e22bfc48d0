#pragma once
// What the calculations along an alignment of fixed points share (the perpendicular feet, the
// stakes): the station interval, the curve direction, the fixed points and the status as they are
// stored, what they give (the start direction, the chainage of a station) and the fixed points'
// table of the reports.

#include "CString.h"
#include "VCalcReport.h"
#include "VPt.h"
#include "VertRec.h"

#include <functional>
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

// The text of fixed point p's field f as the reports give it: the station as its label.
CString VVertFixText(VSurvCompElm& e, const VCalcField<VertFixPt>& f, const VertFixPt& p, int angleMode = 0);
// Fixed point p's cells after its label in the fixed points' table, each field shown as show says
// (the station as typed where typedStation: a point not computed).
void VVertFixRowCells(VCalcReportTable& t, VSurvCompElm& e, const VertFixPt& p,
                      const std::function<VCalcShow(const VCalcFieldDesc&)>& show, bool typedStation = false);

// The fixed points' table of e's report: the IP unless the direction is typed, then the start under
// the label start; the caller adds the end and the curve's own points.
VCalcReportTable& VVertFixReportTable(VCalcReport* report, VSurvCompElm& e, const VVertAlign& a, const char* start);

// What the printed fixed points' form shows of a row after its label and name: the station text
// (none when empty), the coordinates and the direction.
struct VVertFixSheetRow {
    CString station;
    bool coords = true;
    bool angle = false;
};

// The fixed points' form form of e's sheet (its widths the caller's), a row per fixed point under
// its label: the IP (its name and position, unless the direction is typed), then each other row
// as row says; X and Y widen together.
void VVertFixSheetForm(VCalcSheet* sheet, int form, VSurvCompElm& e, const VVertAlign& a, int angForm,
                       const char* const labels[], const std::function<VVertFixSheetRow(int row)>& row);
