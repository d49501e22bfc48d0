#pragma once
// The rotated rectangle (kind 8): two diagonal corners and the direction of the sides that start
// at the first corner. The ellipses begin with the same three values and share its transforms.

#include "VPt.h"
#include "VShape.h"

class VPoint;
class VRect;
class VEllipse;
class VEllipseArc;

class VRectAng : public VShape {
public:
    VPt corner1;
    VPt corner2;
    double angle = 0.0;

    VRectAng() = default;
    VRectAng(const double& x1, const double& y1, const double& x2, const double& y2, const double& a)
        : corner1{x1, y1}, corner2{x2, y2}, angle(a)
    {}
    // Width w and height h at corner p, turned by a about p.
    VRectAng(const VPt& p, const double& w, const double& h, const double& a);
    VRectAng(const VPoint& p, const double& w, const double& h, const double& a);
    VRectAng(const VPt& c1, const VPt& c2, const double& a) : corner1(c1), corner2(c2), angle(a) {}
    VRectAng(const VRect& r);
    VRectAng(const VRectAng&) = default;
    VRectAng(const VEllipse& e);
    VRectAng(const VEllipseArc& e);
    ~VRectAng() override = default;

    VRectAng& operator=(const VRect& r);
    VRectAng& operator=(const VRectAng&) = default;
    VRectAng& operator=(const VEllipse& e);
    VRectAng& operator=(const VEllipseArc& e);
    int operator==(const VRectAng& o) const;
    int operator!=(const VRectAng& o) const;
    VRectAng operator*(const VMatrix& m) const;
    VRectAng& operator*=(const VMatrix& m);

    // Grows the sides in the rectangle's own frame; the angle stays.
    void InflateRect(const double& left, const double& bottom, const double& right, const double& top);
    VPt GetCenter() const;
    void GetCenter(VPt* out) const;
    // Width and height along and across the angle, never negative.
    double GetDx() const;
    double GetDy() const;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 41; }
    VShape* Clone() const override { return new VRectAng(*this); }
    VShapeID GetID() const override { return VShapeIDRectAng; }

private:
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};

// The direction-point rule: the corners and a point 10 units along the angle go through conv,
// and the angle becomes the direction from the new first corner to that point.
template <typename Conv> void VTransformTilted(VPt& c1, VPt& c2, double& angle, Conv conv);

// Inflates a tilted corner pair in its own frame (about its centre), as the ellipses do.
void VInflateTilted(VPt& c1, VPt& c2, const double& tilt, const double& left, const double& bottom, const double& right,
                    const double& top);
// Half the sides of a tilted corner pair measured in its own frame, turned about its centre.
void VTiltedHalfSides(const VPt& c1, const VPt& c2, const double& tilt, double* a, double* b);

#include "VGeom.h"

#include <cmath>

template <typename Conv> void VTransformTilted(VPt& c1, VPt& c2, double& angle, Conv conv)
{
    VPt d{c1.x + 10.0 * std::cos(angle), c1.y + 10.0 * std::sin(angle)};
    conv(c1);
    conv(c2);
    conv(d);
    angle = VGetAngle(c1.x, c1.y, d.x, d.y);
}
