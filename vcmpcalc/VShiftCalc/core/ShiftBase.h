#pragma once
// The base of the point calculations that start from two given points: the straight line from
// base point 1 to base point 2, or the arc of a signed radius between them (a positive radius
// turns from +X towards +Y, its centre on the right of travel). One model serves the division
// points, the parallel offsets, the feet and the perpendicular offsets, in their computations,
// figures and reports alike.

#include "CString.h"
#include "VCalcField.h"
#include "VPt.h"
#include "VTypes.h"

#include <cstdint>
#include <optional>

class VShape;

// The calculation's results match its input (CalcState).
constexpr BYTE VSHIFT_CALC = 0x01;
// Rows: in use (input present) and computed by the last 計算.
constexpr BYTE VSHIFT_ROW_USED = 0x10;
constexpr BYTE VSHIFT_ROW_DONE = 0x01;
// A base point's radius has been entered.
constexpr BYTE VMOVE_BASE_RADIUS = 0x02;

struct VMoveBaseRec {
    std::int32_t ptNo = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    BYTE flags = 0;

    VPt Pos() const { return VPt{x, y}; }
    bool HasRadius() const { return (flags & VMOVE_BASE_RADIUS) != 0; }

    // Its fields: the base grid's columns, the stored base point and the reports' columns.
    static VCalcFields<VMoveBaseRec> Table();
};

// Where a point lies against the base: the distance along it from base point 1 and the signed
// offset, positive on the right of travel.
struct VShiftFoot {
    VPt foot;
    double along = 0.0;
    double offset = 0.0;
    // The direction of travel at the foot.
    double dir = 0.0;
};

class VShiftGeom {
public:
    // The base of two base points: an arc when base point 1 has an entered non-zero radius with
    // which a circle through both points exists, else the line.
    static VShiftGeom Of(const VMoveBaseRec& b1, const VMoveBaseRec& b2);

    VPt p1, p2;
    bool arc = false;
    double radius = 0.0; // signed, as entered (arcs only)
    VPt centre;
    double rad = 0.0;   // |radius|
    double a0 = 0.0;    // direction angle from the centre to p1
    double sweep = 0.0; // signed turn from p1 to p2 about the centre: positive while the angle grows

    // Why 計算 cannot run on these base points, empty when it can: coincident points, or a
    // radius that cannot span them (the base would silently fall back to the line).
    static CString Problem(const VMoveBaseRec& b1, const VMoveBaseRec& b2);

    double Length() const;
    // The direction angle of P1 to P2 (of the chord for an arc).
    double ChordDir() const;
    // The point at distance s along the base from p1 (the line and the circle go on past the ends)
    // and offset o to the right of travel there.
    VPt At(const double& s, const double& o = 0.0) const;
    double DirAt(const double& s) const;
    // The base moved sideways by d (positive to the right of travel): its two ends.
    void Offset(const double& d, VPt* start, VPt* end) const;
    // The foot of p on the unbounded line or the whole circle; none for a point at the centre.
    std::optional<VShiftFoot> Foot(const VPt& p) const;
    // The base, or the base moved by d, as a drawable shape (owned by the caller).
    VShape* Shape(const double& d = 0.0) const;
};
