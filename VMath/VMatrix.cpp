/*
 * Implements the affine transform as two rows of three numbers, which the step methods change in
 * place so that each step acts on the result of the earlier ones. Scales, angle and distances are
 * not stored: they are measured by sending the origin and points 100 units along the axes through
 * the virtual ConvXY. Write and Read exchange the six numbers behind a tag and must keep the same
 * order.
 */
#include "VMatrix.h"

#include "VFileIO.h"
#include "VGeom.h"

#include <cmath>
#include <cstdint>
#include <utility>

VMatrix::VMatrix(const double& a11, const double& a12, const double& a21, const double& a22, const double& tx,
                 const double& ty)
    : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty)
{}

void VMatrix::SetMatrix(const double& a11, const double& a12, const double& a21, const double& a22, const double& tx,
                        const double& ty)
{
    m11 = a11;
    m12 = a12;
    m21 = a21;
    m22 = a22;
    dx = tx;
    dy = ty;
}

void VMatrix::Init() { SetMatrix(1.0, 0.0, 0.0, 1.0, 0.0, 0.0); }

void VMatrix::Move(const double& tx, const double& ty)
{
    dx += tx;
    dy += ty;
}

void VMatrix::Scale(const double& s) { Scale(s, s); }

// The offset is scaled with its row because the step acts on points already moved: Move(10, 0)
// then Scale(2) gives dx = 20, while the reverse order gives 10.
void VMatrix::Scale(const double& sx, const double& sy)
{
    m11 *= sx;
    m12 *= sx;
    dx *= sx;
    m21 *= sy;
    m22 *= sy;
    dy *= sy;
}

void VMatrix::Turn(const double& a)
{
    const double c = std::cos(a), s = std::sin(a);
    // Both old rows are kept because the second row still needs the first one's values after they
    // are overwritten.
    const double r1[3] = {m11, m12, dx};
    const double r2[3] = {m21, m22, dy};
    m11 = c * r1[0] - s * r2[0];
    m12 = c * r1[1] - s * r2[1];
    dx = c * r1[2] - s * r2[2];
    m21 = s * r1[0] + c * r2[0];
    m22 = s * r1[1] + c * r2[1];
    dy = s * r1[2] + c * r2[2];
}

void VMatrix::MirrorX(const double& x0)
{
    m11 = -m11;
    m12 = -m12;
    // Reflects the current output about x0: with x0 = 5, a point that came out at 3 now comes out
    // at 7.
    dx = 2.0 * x0 - dx;
}

void VMatrix::MirrorY(const double& y0)
{
    m21 = -m21;
    m22 = -m22;
    dy = 2.0 * y0 - dy;
}

VMatrix& VMatrix::operator*=(const VMatrix& b)
{
    const VMatrix a(*this);
    m11 = a.m11 * b.m11 + a.m21 * b.m12;
    m12 = a.m12 * b.m11 + a.m22 * b.m12;
    m21 = a.m11 * b.m21 + a.m21 * b.m22;
    m22 = a.m12 * b.m21 + a.m22 * b.m22;
    dx = a.dx * b.m11 + a.dy * b.m12 + b.dx;
    dy = a.dx * b.m21 + a.dy * b.m22 + b.dy;
    return *this;
}

VMatrix VMatrix::operator*(const VMatrix& b) const
{
    VMatrix r(m11, m12, m21, m22, dx, dy);
    r *= b;
    return r;
}

// In-place Gauss-Jordan elimination on the 3x3 form, taking the largest remaining entry of each
// column as pivot. A quarter turn, whose m11 is about 0, therefore still inverts.
VMatrix VMatrix::operator~() const
{
    double a[3][3] = {{m11, m12, dx}, {m21, m22, dy}, {0.0, 0.0, 1.0}};
    int pivotRow[3] = {0, 1, 2};
    for (int k = 0; k < 3; ++k) {
        int p = -1;
        // The limit applies to each pivot, not to the determinant: a uniform scale of 1e-60 still
        // inverts, though its determinant is 1e-120.
        double best = 1e-100;
        for (int j = k; j < 3; ++j) {
            if (std::fabs(a[j][k]) > best) {
                best = std::fabs(a[j][k]);
                p = j;
            }
        }
        if (p < 0) return VMatrix(m11, m12, m21, m22, dx, dy);
        pivotRow[k] = p;
        if (p != k)
            for (int c = 0; c < 3; ++c) std::swap(a[k][c], a[p][c]);
        const double v = a[k][k];
        // Putting 1 here before the division leaves 1/v, so the inverse grows in the same array.
        // For x' = 2x + 6 the first row ends as 0.5 and -3.
        a[k][k] = 1.0;
        for (int c = 0; c < 3; ++c) a[k][c] /= v;
        for (int i = 0; i < 3; ++i) {
            if (i == k) continue;
            const double t = a[i][k];
            a[i][k] = 0.0;
            for (int c = 0; c < 3; ++c) a[i][c] -= t * a[k][c];
        }
    }
    // Row swaps made on the way in become column swaps of the inverse, and must be undone last to
    // first.
    for (int k = 2; k >= 0; --k)
        if (pivotRow[k] != k)
            for (int r = 0; r < 3; ++r) std::swap(a[r][k], a[r][pivotRow[k]]);
    return VMatrix(a[0][0], a[0][1], a[1][0], a[1][1], a[0][2], a[1][2]);
}

void VMatrix::ConvXY(double* x, double* y) const { VMatrixPlainConvXY(*this, x, y); }

namespace {

double ImageLength(const VMatrix& m, double ux, double uy)
{
    // Subtracting the mapped origin cancels the offset. The result is a length, so a mirrored axis
    // still has a positive scale.
    double ox = 0.0, oy = 0.0, ex = ux, ey = uy;
    m.ConvXY(&ox, &oy);
    m.ConvXY(&ex, &ey);
    return VGetDist(ox, oy, ex, ey);
}

} // namespace

double VMatrix::GetScaleX() const { return ImageLength(*this, 100.0, 0.0) / 100.0; }
double VMatrix::GetScaleY() const { return ImageLength(*this, 0.0, 100.0) / 100.0; }

double VMatrix::GetAngle() const
{
    double ox = 0.0, oy = 0.0, exx = 100.0, exy = 0.0, eyx = 0.0, eyy = 100.0;
    ConvXY(&ox, &oy);
    ConvXY(&exx, &exy);
    ConvXY(&eyx, &eyy);
    const double ax = VGetAngle2Pi(std::atan2(exy - oy, exx - ox));
    const double ay = VGetAngle2Pi(std::atan2(eyy - oy, eyx - ox));
    double d = ay - ax;
    if (VGetZero() > std::fabs(d)) return ax;
    d = VGetAngle2Pi(d);
    // The y axis lies more than half a turn ahead of the x axis only when the transform mirrors,
    // and the angle is then given as ax - 2pi. MirrorX(0) has ax = pi and ay = pi/2, so it returns
    // -pi; a plain Turn(pi/2) returns pi/2.
    if (d > VGetPi()) return (VGetPi(2.0) - ax) * (-1.0);
    return ax;
}

// Follows the x scale alone: after Scale(2, 3), ConvDist(10) is 20 and ConvDistY(10) is 30.
double VMatrix::ConvDist(const double& d) const { return ImageLength(*this, 100.0, 0.0) / 100.0 * d; }
double VMatrix::ConvDistX(const double& d) const { return ConvDist(d); }
double VMatrix::ConvDistY(const double& d) const { return ImageLength(*this, 0.0, 100.0) / 100.0 * d; }
double VMatrix::ConvAngle(const double& a) const { return GetAngle() + a; }

int VMatrix::Write(CFile* f) const
{
    const std::int32_t tag = kStreamTag;
    if (!VFileWrite(f, &tag, sizeof tag)) return 0;
    for (const double* v : {&m11, &m12, &m21, &m22, &dx, &dy})
        if (!VFileWrite(f, v, sizeof *v)) return 0;
    return 1;
}

int VMatrix::Read(CFile* f)
{
    std::int32_t tag = 0;
    if (!VFileRead(f, &tag, sizeof tag) || tag != kStreamTag) return 0;
    // Read whole before taking it, so a cut-off record leaves the matrix as it was.
    double v[6];
    for (double& d : v)
        if (!VFileRead(f, &d, sizeof d)) return 0;
    SetMatrix(v[0], v[1], v[2], v[3], v[4], v[5]);
    return 1;
}

int VMatrixIsSameXYScale(const VMatrix& m) { return std::fabs(m.GetScaleX() - m.GetScaleY()) < 1e-8 ? 1 : 0; }
