/*
 * Computes points along a section of a clothoid, the curve whose curvature grows evenly with its
 * length, and turns the section into polylines, transforms it and stores it. A distance from the
 * start goes through PointAt, which picks one of two walks by the flags; both evaluate the series
 * in the clothoid's own frame, then rotate and shift the result to the section's start. The end
 * point and the polyline use this same path, so they agree on the curve. Transforms change the
 * start, direction and lengths but keep no points, so nothing has to be rebuilt afterwards.
 */
#include "VClothoid.h"

#include "VClothoidSeries.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VShapeRecord.h"

#include <cmath>

namespace {

// The angle in radians the tangent has turned after length l from the origin: l = 50 and A = 100
// give 2500 / 20000 = 0.125. The square loses the sign of l, and A must not be zero.
double Tau(double l, double A) { return l * l / (2.0 * A * A); }

void Rot(double a, double u, double v, double* ox, double* oy)
{
    *ox = u * std::cos(a) - v * std::sin(a);
    *oy = u * std::sin(a) + v * std::cos(a);
}

} // namespace

// The same series as the calculations' clothoid points, taken as far as it needs: six terms drift
// from the curve past about 1.5 A.
double VClothoidX(const double& l, const double& A)
{
    const double t = Tau(l, A);
    double fx = 0.0, fy = 0.0;
    VClothoidUnitXY(t, &fx, &fy);
    // For a positive A, sqrt(2t) * A is the absolute value of l, so the series supplies only a
    // factor on the length. A negative l gives the same result as a positive one; callers must
    // restore the sign.
    return std::sqrt(2.0 * t) * A * fx;
}

double VClothoidY(const double& l, const double& A)
{
    const double t = Tau(l, A);
    double fx = 0.0, fy = 0.0;
    VClothoidUnitXY(t, &fx, &fy);
    return std::sqrt(2.0 * t) * A * fy;
}

void ClothoidPtIn(const double& sx, const double& sy, const double& d, const double& R0, const double& dir,
                  const double& A, const double& s, double* ox, double* oy)
{
    double u, v;
    // A zero R0 means the section starts straight, at the clothoid's origin, so no offset has to
    // be taken away.
    if (VIsZero(R0)) {
        Rot(dir, VClothoidX(d, A), s * VClothoidY(d, A), &u, &v);
    } else {
        // The length from the origin at which the radius has come down to R0: A = 100 and R0 = 200
        // give l0 = 50.
        const double l0 = A * A / R0;
        const double t0 = Tau(l0, A);
        // The tangent at l0 is already turned by t0, so the frame is turned back by that much to
        // make the section leave its start along dir.
        const double phi = VDegToRad(VRadToDeg(dir) - s * t0 * 180.0 / VGetPi());
        Rot(phi, VClothoidX(l0 + d, A) - VClothoidX(l0, A), s * (VClothoidY(l0 + d, A) - VClothoidY(l0, A)), &u, &v);
    }
    *ox = sx + u;
    *oy = sy + v;
}

void ClothoidPtOut(const double& sx, const double& sy, const double& d, const double& R0, const double& dir,
                   const double& A, const double& s, double* ox, double* oy)
{
    // This walk starts at radius R0 and runs towards the origin, l0 being the length left until
    // the curve is straight.
    const double l0 = VIsZero(R0) ? 0.0 : A * A / R0;
    const double t0 = Tau(l0, A);
    // The half turn is there because the clothoid is followed backwards, against its own growing
    // length.
    const double phi = VDegToRad(VRadToDeg(dir) + s * (180.0 - t0 * 180.0 / VGetPi()));
    double u, v;
    if (VIsZero(l0 - d)) {
        Rot(phi, -VClothoidX(l0, A), -s * VClothoidY(l0, A), &u, &v);
    } else {
        // Past the origin the clothoid goes on into its other branch (both series are odd),
        // rather than folding back onto the branch the section came from.
        const double r = l0 - d;
        // The series cannot see a negative length, so it gets the absolute value and k puts the
        // sign back. With l0 = 50 and d = 60, r is -10 and the point is the negated one for length
        // 10.
        const double k = r < 0.0 ? -1.0 : 1.0;
        const double xr = k * VClothoidX(std::fabs(r), A), yr = k * VClothoidY(std::fabs(r), A);
        Rot(phi, xr - VClothoidX(l0, A), s * (yr - VClothoidY(l0, A)), &u, &v);
    }
    *ox = sx + u;
    *oy = sy + v;
}

VClothoid::VClothoid(const double& x, const double& y, const double& dist1, const double& dist2,
                     const double& direction, const double& a, const double& r0, int bend)
    : start{x, y}, d1(dist1), d2(dist2), dir(direction), A(a), R0(r0), flags(bend ? 1 : 0)
{}

int VClothoid::operator==(const VClothoid& o) const
{
    // The flags must match exactly, the other values within tolerance; pitch is not compared.
    return VIsZero(start.x - o.start.x) && VIsZero(start.y - o.start.y) && VIsZero(d1 - o.d1) && VIsZero(d2 - o.d2) &&
                   VIsZero(dir - o.dir) && VIsZero(A - o.A) && VIsZero(R0 - o.R0) && flags == o.flags
               ? 1
               : 0;
}

int VClothoid::operator!=(const VClothoid& o) const { return (*this == o) ? 0 : 1; }

VClothoid VClothoid::operator*(const VMatrix& m) const
{
    VClothoid r(*this);
    r.Matrix(m);
    return r;
}

VClothoid& VClothoid::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VClothoid::GetSPos(VPt* out) const { *out = start; }

namespace {

VPt PointAt(const VClothoid& c, double d)
{
    // Bit 0 of the flags mirrors the bend through the sign s, and bit 1 selects the walk towards
    // the origin.
    const double s = (c.flags & 0x01) ? -1.0 : 1.0;
    VPt p;
    if (c.flags & 0x02)
        ClothoidPtOut(c.start.x, c.start.y, d, c.R0, c.dir, c.A, s, &p.x, &p.y);
    else
        ClothoidPtIn(c.start.x, c.start.y, d, c.R0, c.dir, c.A, s, &p.x, &p.y);
    return p;
}

} // namespace

void VClothoid::GetEPos(VPt* out) const
{
    // Without a parameter the series has nothing to run on: the section stays at its start.
    if (VIsZero(A)) {
        *out = start;
        return;
    }
    // A result that is not finite falls back to the start, so callers never receive such an end
    // point.
    const VPt p = PointAt(*this, GetL());
    *out = (std::isfinite(p.x) && std::isfinite(p.y)) ? p : start;
}

// Only the difference of d1 and d2 counts, in either order: 30 and 80 give 50, as do 80 and 30.
double VClothoid::GetL() const { return std::fabs(d2 - d1); }

int VClothoid::GetPolyPitch(VPtBuff* out, const double& p) const
{
    // These cases return 1 as well but add no point, not even the start.
    if (((flags & 0x02) && VIsZero(R0)) || VIsZero(A)) return 1;
    const double len = GetL();
    const double q = len / p;
    // More points than this would only exhaust memory; a quotient that does not fit counts as none.
    constexpr double kMaxSteps = 1000000.0;
    // The count is cut toward zero, so a length of 25 at pitch 10 gives 2 steps of 12.5, and a
    // length of 5 gives one step of 5. With a pitch of zero n stays -1: the loop does not run and
    // only the start is added.
    int n = -1;
    if (std::isfinite(q) && q > -2147483649.0 && q < 2147483648.0) n = static_cast<int>(q > kMaxSteps ? kMaxSteps : q);
    if (n == 0) n = 1;
    const double step = len / n;
    out->Add(new VPt(start));
    double d = 0.0;
    for (int k = 1; k <= n; ++k) {
        // The distance is summed, but each point is computed afresh from the start, so errors of
        // earlier points are not carried along.
        d += step;
        out->Add(new VPt(PointAt(*this, d)));
    }
    return 1;
}

int VClothoid::GetPolyPitch(VPoly* out, const double& p) const
{
    // This form replaces the polygon's points, while the buffer form appends to what is there.
    out->Clear();
    return GetPolyPitch(out->ptBuff(), p);
}

template <typename Conv> void VClothoid::Transform(Conv conv, bool flipBend)
{
    // The direction is carried over by a second point 10 units ahead. It must be made before start
    // is converted, and dir is then measured between the two images; a quarter turn takes (10, 0)
    // to (0, 10) and dir from 0 to half of pi.
    VPt d{start.x + 10.0 * std::cos(dir), start.y + 10.0 * std::sin(dir)};
    conv(start);
    conv(d);
    dir = VGetAngle(start.x, start.y, d.x, d.y);
    // Toggling leaves the walk's bit alone, and a second mirroring restores the bend.
    if (flipBend) flags ^= 0x01;
}

void VClothoid::Matrix(const VMatrix& m)
{
    // A mirroring matrix turns the bend the other way, or the section would leave its image.
    const bool mirrors = m.m11 * m.m22 - m.m12 * m.m21 < 0.0;
    Transform(VConvMatrix{m}, mirrors);
    // All four lengths must be scaled together to keep the shape: doubling A = 100 and R0 = 200
    // doubles l0 from 50 to 100 while its angle stays 0.125.
    d1 = m.ConvDist(d1);
    d2 = m.ConvDist(d2);
    A = m.ConvDist(A);
    R0 = m.ConvDist(R0);
}

void VClothoid::MatrixUP(const VGMatrix& g)
{
    // Here the exchange of the axes alone decides whether the bend is flipped.
    Transform(VConvUP{g}, g.swapXY != 0);
    d1 = g.ConvDist(d1);
    d2 = g.ConvDist(d2);
    A = g.ConvDist(A);
    R0 = g.ConvDist(R0);
}

void VClothoid::MatrixPU(const VGMatrix& g)
{
    Transform(VConvPU{g}, g.swapXY != 0);
    d1 = g.ConvDist(d1);
    d2 = g.ConvDist(d2);
    A = g.ConvDist(A);
    R0 = g.ConvDist(R0);
}

template <class F> int VClothoid::WriteTo(F* f) const
{
    const BYTE version = 1;
    // ReadFrom takes the fields in this same order, so the two must change together.
    return VRecPut(f, version) && VFileWrite(f, start) && VRecPut(f, d1) && VRecPut(f, d2) && VRecPut(f, dir) &&
                   VRecPut(f, A) && VRecPut(f, R0) && VRecPut(f, flags) && VRecPut(f, pitch)
               ? 1
               : 0;
}

int VClothoid::Write(CFile* f) const { return WriteTo(f); }
int VClothoid::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VClothoid::ReadFrom(F* f)
{
    BYTE version = 0;
    // Another version is refused before any member changes; a read that fails later leaves the
    // earlier members already replaced.
    if (!VRecGet(f, &version) || version != 1) return 0;
    return VFileRead(f, &start) && VRecGet(f, &d1) && VRecGet(f, &d2) && VRecGet(f, &dir) && VRecGet(f, &A) &&
                   VRecGet(f, &R0) && VRecGet(f, &flags) && VRecGet(f, &pitch)
               ? 1
               : 0;
}

int VClothoid::Read(CFile* f) { return ReadFrom(f); }
int VClothoid::ReadSpan(VMemSpan* s) { return ReadFrom(s); }
