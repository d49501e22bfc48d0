#include "VEllipse.h"

#include "VGeom.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeRecord.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = VGetPi();

// The parameter angle where the ray at phi (against the first axis) meets the ellipse.
double RayParameter(double a, double b, double phi)
{
    const double c = std::cos(phi), s = std::sin(phi);
    double q = 0.0;
    if (!VIsZero(c)) {
        const double tn = std::tan(phi);
        q = a * b / std::sqrt(a * a * tn * tn + b * b);
        if (c < 0.0) q = -q;
    }
    if (VIsZero(s)) return c > 0.0 ? 0.0 : kPi;
    const double ac = std::acos(std::max(-1.0, std::min(1.0, q / a)));
    if (s > 0.0) {
        if (VIsZero(q - a)) return 0.0;
        if (VIsZero(q + a)) return kPi;
        return ac;
    }
    if (VIsZero(q - a)) return 2.0 * kPi;
    if (VIsZero(q + a)) return kPi;
    return 2.0 * kPi - ac;
}

// The division tolerance taken from the size of the ellipse.
double SizeTolerance(double a, double b)
{
    const double len = 2.0 * kPi * std::sqrt(((2 * a) * (2 * a) + (2 * b) * (2 * b)) / 2.0);
    return std::min(2.0, std::max(0.01, len / 50000.0));
}

// Turns about c by a.
VMatrix TurnAbout(const VPt& c, double a)
{
    VMatrix m;
    m.Move(-c.x, -c.y);
    m.Turn(a);
    m.Move(c.x, c.y);
    return m;
}

// Corners of the ellipse with the given centre and semi-axes, turned by tilt.
void CornersFromAxes(const VPt& c, double r1, double r2, double tiltIn, VPt* c1, VPt* c2, double* tiltOut)
{
    *c1 = VPt{c.x - r1, c.y - r2};
    *c2 = VPt{c.x + r1, c.y + r2};
    double t = 0.0;
    VTransformTilted(*c1, *c2, t, VConvMatrix{TurnAbout(c, tiltIn)});
    *tiltOut = t;
}

// The corners and tilt after conv. A map that keeps the tilted rectangle's sides at right angles
// (a move, a turn, a mirror, a scale along the sides) takes the corners and the tilt through as
// they are; any other stretches the ellipse across its axes, which are then found anew as the
// principal axes of the images of two conjugate semi-axes.
template <typename Conv> void TransformAxes(VPt& c1, VPt& c2, double& tilt, Conv conv)
{
    double a, b;
    VTiltedHalfSides(c1, c2, tilt, &a, &b);
    VPt c{(c1.x + c2.x) / 2.0, (c1.y + c2.y) / 2.0};
    const double ct = std::cos(tilt), st = std::sin(tilt);
    VPt pu{c.x + a * ct, c.y + a * st}, pv{c.x - b * st, c.y + b * ct};
    conv(c);
    conv(pu);
    conv(pv);
    const double ux = pu.x - c.x, uy = pu.y - c.y, vx = pv.x - c.x, vy = pv.y - c.y;
    const double uv = ux * vx + uy * vy;
    if (uv * uv <= 1e-24 * (ux * ux + uy * uy) * (vx * vx + vy * vy)) {
        VTransformTilted(c1, c2, tilt, conv);
        return;
    }
    // The ellipse is M (cos s, sin s) with M = [u v]; its semi-axes are the roots of the
    // eigenvalues of M M^T, the first along the eigenvector of the larger one.
    const double p = ux * ux + vx * vx, q = ux * uy + vx * vy, r = uy * uy + vy * vy;
    const double mean = (p + r) / 2.0, half = std::hypot((p - r) / 2.0, q);
    const double r1 = std::sqrt(mean + half), r2 = std::sqrt(std::max(0.0, mean - half));
    CornersFromAxes(c, r1, r2, 0.5 * std::atan2(2.0 * q, p - r), &c1, &c2, &tilt);
}

void ReverseTail(VPtBuff* out, int from)
{
    int i = from, j = out->GetNum() - 1;
    while (i < j) {
        VPt* a = out->Get(i);
        VPt* b = out->Get(j);
        out->Set(i, b, 0);
        out->Set(j, a, 0);
        ++i;
        --j;
    }
}

} // namespace

int MakeEllipseDivPt(const double& a, const double& b, const double& t, const double& cx, const double& cy,
                     const double& sa, const double& ea, int whole, const double& tol, int mode, VPtBuff* out)
{
    if (b < VGetZero()) return 1;
    const double g = tol * 0.01;
    double h0, h1;
    if (whole) {
        h0 = kPi / 2.0;
        h1 = kPi / 2.0 + 2.0 * kPi;
    } else {
        h0 = RayParameter(a, b, sa - t);
        h1 = RayParameter(a, b, ea - t);
    }
    while (h1 <= h0) h1 += 2.0 * kPi;
    const double ct = std::cos(t), st = std::sin(t);
    // A step never smaller than this keeps the walk bounded for an ellipse of any size.
    const double minStep = (h1 - h0) / 1.0e6;
    double h = h0;
    for (;;) {
        bool last = false;
        if (h > h1) {
            h = h1;
            last = true;
        }
        const double ch = std::cos(h), sh = std::sin(h);
        const VPt p{cx + a * ch * ct - b * sh * st, cy + a * ch * st + b * sh * ct};
        if (mode != 2 || last) out->Add(new VPt(p));
        if (mode == 1 || last) break;
        const double rho = VGetDist(cx, cy, p.x, p.y);
        double step = (g > 2.0 * rho) ? kPi / 50.0 : 2.0 * std::acos(1.0 - g / rho);
        if (!(step >= minStep)) step = minStep;
        h += step;
    }
    return 0;
}

VEllipse::VEllipse(const VPt& center, const double& r1, const double& r2, const double& t)
{
    CornersFromAxes(center, r1, r2, t, &corner1, &corner2, &tilt);
}

VEllipse::VEllipse(const VRect& r) : corner1{r.x1, r.y1}, corner2{r.x2, r.y2} {}
VEllipse::VEllipse(const VRectAng& r) : corner1(r.corner1), corner2(r.corner2), tilt(r.angle) {}
VEllipse::VEllipse(const VEllipseArc& a) : corner1(a.corner1), corner2(a.corner2), tilt(a.tilt), pitch(a.pitch) {}

VEllipse& VEllipse::operator=(const VEllipseArc& a) { return *this = VEllipse(a); }

VEllipse& VEllipse::operator=(const VRect& r)
{
    corner1 = VPt{r.x1, r.y1};
    corner2 = VPt{r.x2, r.y2};
    tilt = 0.0;
    return *this;
}

VEllipse& VEllipse::operator=(const VRectAng& r)
{
    corner1 = r.corner1;
    corner2 = r.corner2;
    tilt = r.angle;
    return *this;
}

int VEllipse::operator==(const VEllipse& o) const
{
    return VRectAng(corner1, corner2, tilt) == VRectAng(o.corner1, o.corner2, o.tilt);
}

int VEllipse::operator!=(const VEllipse& o) const { return (*this == o) ? 0 : 1; }

VEllipse VEllipse::operator*(const VMatrix& m) const
{
    VEllipse r(*this);
    r.Matrix(m);
    return r;
}

VEllipse& VEllipse::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

VPt VEllipse::GetCenter() const { return VPt{(corner1.x + corner2.x) / 2.0, (corner1.y + corner2.y) / 2.0}; }
void VEllipse::GetCenter(VPt* out) const { *out = GetCenter(); }

double VEllipse::GetR1() const
{
    double a, b;
    VTiltedHalfSides(corner1, corner2, tilt, &a, &b);
    return a;
}

double VEllipse::GetR2() const
{
    double a, b;
    VTiltedHalfSides(corner1, corner2, tilt, &a, &b);
    return b;
}

void VEllipse::InflateRect(const double& left, const double& bottom, const double& right, const double& top)
{
    VInflateTilted(corner1, corner2, tilt, left, bottom, right, top);
}

int VEllipse::GetPolyPitch(VPtBuff* out, const double&) const
{
    double a, b;
    VTiltedHalfSides(corner1, corner2, tilt, &a, &b);
    if (a < VGetZero()) return 0;
    const double tol = (VIsZero(a) || VIsZero(b)) ? 0.01 : SizeTolerance(a, b);
    const VPt c = GetCenter();
    return MakeEllipseDivPt(a, b, tilt, c.x, c.y, 0.0, 0.0, 1, tol, 0, out) ? 0 : 1;
}

int VEllipse::GetPolyPitch(VPoly* out, const double& p) const
{
    out->Clear();
    return GetPolyPitch(out->ptBuff(), p);
}

void VEllipse::Matrix(const VMatrix& m) { TransformAxes(corner1, corner2, tilt, VConvMatrix{m}); }
void VEllipse::MatrixUP(const VGMatrix& g) { TransformAxes(corner1, corner2, tilt, VConvUP{g}); }
void VEllipse::MatrixPU(const VGMatrix& g) { TransformAxes(corner1, corner2, tilt, VConvPU{g}); }

template <class F> int VEllipse::WriteTo(F* f) const
{
    const BYTE version = 1;
    return VRecPut(f, version) && VFileWrite(f, corner1) && VFileWrite(f, corner2) && VRecPut(f, tilt) &&
                   VRecPut(f, pitch)
               ? 1
               : 0;
}

int VEllipse::Write(CFile* f) const { return WriteTo(f); }
int VEllipse::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VEllipse::ReadFrom(F* f)
{
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    return VFileRead(f, &corner1) && VFileRead(f, &corner2) && VRecGet(f, &tilt) && VRecGet(f, &pitch) ? 1 : 0;
}

int VEllipse::Read(CFile* f) { return ReadFrom(f); }
int VEllipse::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

VEllipseArc::VEllipseArc(const double& x1, const double& y1, const double& x2, const double& y2, const double& a1,
                         const double& a2, unsigned char d, const double& t)
    : corner1{x1, y1}, corner2{x2, y2}, tilt(t), sa(a1), ea(a2), dir(d)
{}

VEllipseArc::VEllipseArc(const VPt& c1, const VPt& c2, const double& a1, const double& a2, unsigned char d,
                         const double& t)
    : corner1(c1), corner2(c2), tilt(t), sa(a1), ea(a2), dir(d)
{}

VEllipseArc::VEllipseArc(const VPt& center, const double& r1, const double& r2, const double& a1, const double& a2,
                         unsigned char d, const double& t)
    : sa(a1), ea(a2), dir(d)
{
    CornersFromAxes(center, r1, r2, t, &corner1, &corner2, &tilt);
}

VEllipseArc::VEllipseArc(const VPt& center, const double& r1, const double& r2, const VPt& sp, const VPt& ep,
                         unsigned char d, const double& t)
    : sa(VGetAngle(center.x, center.y, sp.x, sp.y)), ea(VGetAngle(center.x, center.y, ep.x, ep.y)), dir(d)
{
    CornersFromAxes(center, r1, r2, t, &corner1, &corner2, &tilt);
}

VEllipseArc::VEllipseArc(const VPt& c1, const VPt& c2, const VPt& sp, const VPt& ep, unsigned char d, const double& t)
    : corner1(c1), corner2(c2), tilt(t), dir(d)
{
    const VPt c = GetCenter();
    sa = VGetAngle(c.x, c.y, sp.x, sp.y);
    ea = VGetAngle(c.x, c.y, ep.x, ep.y);
}

VEllipseArc::VEllipseArc(const VRect& r) : corner1{r.x1, r.y1}, corner2{r.x2, r.y2} {}
VEllipseArc::VEllipseArc(const VRectAng& r) : corner1(r.corner1), corner2(r.corner2), tilt(r.angle) {}
VEllipseArc::VEllipseArc(const VEllipse& e) : corner1(e.corner1), corner2(e.corner2), tilt(e.tilt), pitch(e.pitch) {}

VEllipseArc& VEllipseArc::operator=(const VRect& r)
{
    const double keep = pitch;
    *this = VEllipseArc(r);
    pitch = keep;
    return *this;
}

VEllipseArc& VEllipseArc::operator=(const VRectAng& r)
{
    const double keep = pitch;
    *this = VEllipseArc(r);
    pitch = keep;
    return *this;
}

VEllipseArc& VEllipseArc::operator=(const VEllipse& e) { return *this = VEllipseArc(e); }

int VEllipseArc::operator==(const VEllipseArc& o) const
{
    if (!(VRectAng(corner1, corner2, tilt) == VRectAng(o.corner1, o.corner2, o.tilt))) return 0;
    const double s1 = VGetAngle2Pi(sa), e1 = VGetAngle2Pi(ea);
    const double s2 = VGetAngle2Pi(o.sa), e2 = VGetAngle2Pi(o.ea);
    if (dir == o.dir) return VIsZero(s1 - s2) && VIsZero(e1 - e2) ? 1 : 0;
    return VIsZero(s1 - e2) && VIsZero(e1 - s2) ? 1 : 0;
}

int VEllipseArc::operator!=(const VEllipseArc& o) const { return (*this == o) ? 0 : 1; }

VEllipseArc VEllipseArc::operator*(const VMatrix& m) const
{
    VEllipseArc r(*this);
    r.Matrix(m);
    return r;
}

VEllipseArc& VEllipseArc::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

VPt VEllipseArc::GetCenter() const { return VPt{(corner1.x + corner2.x) / 2.0, (corner1.y + corner2.y) / 2.0}; }
void VEllipseArc::GetCenter(VPt* out) const { *out = GetCenter(); }

double VEllipseArc::GetR1() const
{
    double a, b;
    VTiltedHalfSides(corner1, corner2, tilt, &a, &b);
    return a;
}

double VEllipseArc::GetR2() const
{
    double a, b;
    VTiltedHalfSides(corner1, corner2, tilt, &a, &b);
    return b;
}

void VEllipseArc::InflateRect(const double& left, const double& bottom, const double& right, const double& top)
{
    VInflateTilted(corner1, corner2, tilt, left, bottom, right, top);
}

namespace {

// One end of the arc: mode 1 the start, mode 2 the end; the centre for a degenerate ellipse.
VPt ArcEnd(const VEllipseArc& e, int mode, bool* made)
{
    double a, b;
    VTiltedHalfSides(e.corner1, e.corner2, e.tilt, &a, &b);
    const VPt c = e.GetCenter();
    *made = false;
    if (a < VGetZero() || b < VGetZero()) return c;
    VPtBuff pts;
    MakeEllipseDivPt(a, b, e.tilt, c.x, c.y, e.sa, e.ea, 0, SizeTolerance(a, b), mode, &pts);
    if (pts.GetNum() == 0) return c;
    *made = true;
    return *pts.Get(0);
}

} // namespace

VPt VEllipseArc::GetStart() const
{
    bool made;
    return ArcEnd(*this, 1, &made);
}

void VEllipseArc::GetStart(VPt* out) const { *out = GetStart(); }

VPt VEllipseArc::GetEnd() const
{
    bool made;
    return ArcEnd(*this, 2, &made);
}

void VEllipseArc::GetEnd(VPt* out) const { *out = GetEnd(); }

int VEllipseArc::GetPolyPitch(VPtBuff* out, const double&) const
{
    double a, b;
    VTiltedHalfSides(corner1, corner2, tilt, &a, &b);
    if (a < VGetZero()) return 0;
    const double tol = SizeTolerance(a, b);
    const VPt c = GetCenter();
    const int from = out->GetNum();
    int r;
    if (dir) {
        r = MakeEllipseDivPt(a, b, tilt, c.x, c.y, sa, ea, 0, tol, 0, out);
    } else {
        r = MakeEllipseDivPt(a, b, tilt, c.x, c.y, ea, sa, 0, tol, 0, out);
        ReverseTail(out, from);
    }
    return r ? 0 : 1;
}

int VEllipseArc::GetPolyPitch(VPoly* out, const double& p) const
{
    out->Clear();
    return GetPolyPitch(out->ptBuff(), p);
}

template <typename Conv> void VEllipseArc::Transform(Conv conv)
{
    VPt c = GetCenter();
    bool made1, made2;
    VPt s = ArcEnd(*this, 1, &made1);
    VPt e = ArcEnd(*this, 2, &made2);
    if (!made1 || !made2) s = e = VPt{};
    const double m = dir ? VGetAngle2Pi(sa + VGetInAngle(s.x, s.y, e.x, e.y, c.x, c.y, 1) / 2.0)
                         : VGetAngle2Pi(ea + VGetInAngle(e.x, e.y, s.x, s.y, c.x, c.y, 1) / 2.0);
    VPt mp{c.x + 10.0 * std::cos(m), c.y + 10.0 * std::sin(m)};
    TransformAxes(corner1, corner2, tilt, conv);
    conv(s);
    conv(e);
    conv(mp);
    conv(c);
    sa = VGetAngle(c.x, c.y, s.x, s.y);
    ea = VGetAngle(c.x, c.y, e.x, e.y);
    dir = VGetInAngle(s.x, s.y, e.x, e.y, c.x, c.y, 1) >= VGetInAngle(s.x, s.y, mp.x, mp.y, c.x, c.y, 1) ? 1 : 0;
}

void VEllipseArc::Matrix(const VMatrix& m) { Transform(VConvMatrix{m}); }
void VEllipseArc::MatrixUP(const VGMatrix& g) { Transform(VConvUP{g}); }
void VEllipseArc::MatrixPU(const VGMatrix& g) { Transform(VConvPU{g}); }

template <class F> int VEllipseArc::WriteTo(F* f) const
{
    const BYTE version = 2;
    return VRecPut(f, version) && VFileWrite(f, corner1) && VFileWrite(f, corner2) && VRecPut(f, tilt) &&
                   VRecPut(f, sa) && VRecPut(f, ea) && VRecPut(f, dir) && VRecPut(f, pitch)
               ? 1
               : 0;
}

int VEllipseArc::Write(CFile* f) const { return WriteTo(f); }
int VEllipseArc::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VEllipseArc::ReadFrom(F* f)
{
    BYTE version = 0;
    // Version 1 has the same layout.
    if (!VRecGet(f, &version) || (version != 1 && version != 2)) return 0;
    return VFileRead(f, &corner1) && VFileRead(f, &corner2) && VRecGet(f, &tilt) && VRecGet(f, &sa) &&
                   VRecGet(f, &ea) && VRecGet(f, &dir) && VRecGet(f, &pitch)
               ? 1
               : 0;
}

int VEllipseArc::Read(CFile* f) { return ReadFrom(f); }
int VEllipseArc::ReadSpan(VMemSpan* s) { return ReadFrom(s); }
