/*
 * Builds, compares, transforms, measures and stores a rectangle held as two diagonal corners and
 * an angle. Inflating and measuring turn the corners back by the angle, so that the sides lie
 * along x and y; inflating then turns them forward again. The three transforms instead hand a
 * converter to VTransformTilted, which takes the angle anew. Reading and writing each have one
 * body for file and span.
 */
#include "VRectAng.h"

#include "VEllipse.h"
#include "VPoint.h"
#include "VRect.h"
#include "VShapeRecord.h"

#include <cmath>

namespace {

// Turns about c by a: move by -c, turn, move back.
VMatrix TurnAbout(const VPt& c, double a)
{
    VMatrix m;
    m.Move(-c.x, -c.y);
    m.Turn(a);
    m.Move(c.x, c.y);
    return m;
}

} // namespace

VRectAng::VRectAng(const VPt& p, const double& w, const double& h, const double& a)
    : corner1(p), corner2{p.x + w, p.y + h}, angle(0.0)
{
    // The turn leaves corner1 at p but for rounding, and d shows where the first side now points.
    // With p (0, 0), w 4, h 2 and a quarter turn, corner2 goes from (4, 2) to (-2, 4) and d to (0,
    // 10), so the angle is pi/2.
    const VMatrix m = TurnAbout(p, a);
    VPt d{p.x + 10.0, p.y};
    m.ConvXY(&corner1.x, &corner1.y);
    m.ConvXY(&corner2.x, &corner2.y);
    m.ConvXY(&d.x, &d.y);
    angle = VGetAngle(corner1.x, corner1.y, d.x, d.y);
}

VRectAng::VRectAng(const VPoint& p, const double& w, const double& h, const double& a) : VRectAng(p.pt, w, h, a) {}
VRectAng::VRectAng(const VRect& r) : corner1{r.x1, r.y1}, corner2{r.x2, r.y2}, angle(0.0) {}
VRectAng::VRectAng(const VEllipse& e) : corner1(e.corner1), corner2(e.corner2), angle(e.tilt) {}
VRectAng::VRectAng(const VEllipseArc& e) : corner1(e.corner1), corner2(e.corner2), angle(e.tilt) {}

VRectAng& VRectAng::operator=(const VRect& r) { return *this = VRectAng(r); }
VRectAng& VRectAng::operator=(const VEllipse& e) { return *this = VRectAng(e); }
VRectAng& VRectAng::operator=(const VEllipseArc& e) { return *this = VRectAng(e); }

int VRectAng::operator==(const VRectAng& o) const
{
    const VRect a(corner1, corner2), b(o.corner1, o.corner2);
    return a == b && VIsZero(VGetAngle2Pi(angle) - VGetAngle2Pi(o.angle)) ? 1 : 0;
}

int VRectAng::operator!=(const VRectAng& o) const { return (*this == o) ? 0 : 1; }

VRectAng VRectAng::operator*(const VMatrix& m) const
{
    VRectAng r(*this);
    r.Matrix(m);
    return r;
}

VRectAng& VRectAng::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VInflateTilted(VPt& c1, VPt& c2, const double& tilt, const double& left, const double& bottom, const double& right,
                    const double& top)
{
    if (VIsZero(tilt)) {
        VInflateCorners(c1, c2, left, bottom, right, top);
        return;
    }
    const VPt c{(c1.x + c2.x) / 2.0, (c1.y + c2.y) / 2.0};
    const VMatrix m = TurnAbout(c, -tilt);
    // The way back pivots on the old centre even when uneven growth has moved the centre; turning
    // about the new one would shift the sides that did not grow.
    const VMatrix back = ~m;
    m.ConvXY(&c1.x, &c1.y);
    m.ConvXY(&c2.x, &c2.y);
    VInflateCorners(c1, c2, left, bottom, right, top);
    back.ConvXY(&c1.x, &c1.y);
    back.ConvXY(&c2.x, &c2.y);
}

void VTiltedHalfSides(const VPt& c1, const VPt& c2, const double& tilt, double* a, double* b)
{
    VPt p = c1, q = c2;
    if (!VIsZero(tilt)) {
        const VMatrix m = TurnAbout(VPt{(c1.x + c2.x) / 2.0, (c1.y + c2.y) / 2.0}, -tilt);
        m.ConvXY(&p.x, &p.y);
        m.ConvXY(&q.x, &q.y);
    }
    *a = std::fabs(q.x - p.x) / 2.0;
    *b = std::fabs(q.y - p.y) / 2.0;
}

void VRectAng::InflateRect(const double& left, const double& bottom, const double& right, const double& top)
{
    VInflateTilted(corner1, corner2, angle, left, bottom, right, top);
}

VPt VRectAng::GetCenter() const { return VPt{(corner1.x + corner2.x) / 2.0, (corner1.y + corner2.y) / 2.0}; }
void VRectAng::GetCenter(VPt* out) const { *out = GetCenter(); }

namespace {
void TurnedSides(const VRectAng& r, double* dx, double* dy)
{
    VPt p = r.corner1, q = r.corner2;
    if (!VIsZero(r.angle)) {
        // The pivot does not affect the sides, since only differences are used. Corners (0, 0) and
        // (-2, 4) at pi/2 turn back to (0, 0) and (4, 2), giving 4 and 2.
        const VMatrix m = TurnAbout(r.corner1, -r.angle);
        m.ConvXY(&p.x, &p.y);
        m.ConvXY(&q.x, &q.y);
    }
    *dx = std::fabs(q.x - p.x);
    *dy = std::fabs(q.y - p.y);
}
} // namespace

double VRectAng::GetDx() const
{
    double dx, dy;
    TurnedSides(*this, &dx, &dy);
    return dx;
}

double VRectAng::GetDy() const
{
    double dx, dy;
    TurnedSides(*this, &dx, &dy);
    return dy;
}

// Unequal scales can make a tilted rectangle's image a parallelogram; mapping two corners and one
// direction still yields a rectangle.
void VRectAng::Matrix(const VMatrix& m) { VTransformTilted(corner1, corner2, angle, VConvMatrix{m}); }
void VRectAng::MatrixUP(const VGMatrix& g) { VTransformTilted(corner1, corner2, angle, VConvUP{g}); }
void VRectAng::MatrixPU(const VGMatrix& g) { VTransformTilted(corner1, corner2, angle, VConvPU{g}); }

template <class F> int VRectAng::WriteTo(F* f) const
{
    const BYTE version = 1;
    // Stops at the first failure; ReadFrom takes the fields in this same order.
    return VRecPut(f, version) && VFileWrite(f, corner1) && VFileWrite(f, corner2) && VRecPut(f, angle) ? 1 : 0;
}

int VRectAng::Write(CFile* f) const { return WriteTo(f); }
int VRectAng::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VRectAng::ReadFrom(F* f)
{
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    // Fields go straight into the members, so a failure here can leave some already replaced.
    return VFileRead(f, &corner1) && VFileRead(f, &corner2) && VRecGet(f, &angle) ? 1 : 0;
}

int VRectAng::Read(CFile* f) { return ReadFrom(f); }
int VRectAng::ReadSpan(VMemSpan* s) { return ReadFrom(s); }
