/*
 * Compares, combines, inflates, transforms and stores rectangles held as two corners in whatever
 * order they were given. Queries and set operations work out the ordered sides from both corners
 * each time, while transforms and file access take the corners as they stand. A result may
 * therefore be ordered or not, depending on which operation made it.
 */
#include "VRect.h"

#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VShapeRecord.h"

#include <algorithm>
#include <cmath>

VRect::VRect(const VPoint& p, const double& w, const double& h) : VRect(p.pt, w, h) {}

int VRect::operator==(const VRect& o) const
{
    // The sides are compared, not the fields: (0, 0, 2, 1) equals (2, 1, 0, 0).
    return VIsZero(GetLeft() - o.GetLeft()) && VIsZero(GetTop() - o.GetTop()) && VIsZero(GetRight() - o.GetRight()) &&
                   VIsZero(GetBottom() - o.GetBottom())
               ? 1
               : 0;
}

int VRect::operator!=(const VRect& o) const { return (*this == o) ? 0 : 1; }

VRect& VRect::operator=(const VPt& p)
{
    x1 = x2 = p.x;
    y1 = y2 = p.y;
    return *this;
}

VRect& VRect::operator=(const VPoint& p) { return *this = p.pt; }

VRect VRect::operator&(const VRect& r) const
{
    // Test for emptiness on the raw fields of the result. The x ranges 0..1 and 2..3 give x1 = 2
    // and x2 = 1, but GetLeft and GetRight would order these and report the gap 1..2 as if it were
    // an overlap.
    return VRect(std::max(GetLeft(), r.GetLeft()), std::max(GetBottom(), r.GetBottom()),
                 std::min(GetRight(), r.GetRight()), std::min(GetTop(), r.GetTop()));
}

VRect& VRect::operator&=(const VRect& r) { return *this = *this & r; }

VRect VRect::operator|(const VRect& r) const
{
    return VRect(std::min(GetLeft(), r.GetLeft()), std::min(GetBottom(), r.GetBottom()),
                 std::max(GetRight(), r.GetRight()), std::max(GetTop(), r.GetTop()));
}

VRect VRect::operator|(const VPt& p) const { return *this | VRect(p.x, p.y, p.x, p.y); }
VRect VRect::operator|(const VPoint& p) const { return *this | p.pt; }
// In place, with the very comparisons of operator|: extents unite thousands of boxes and points,
// and a rectangle made for each cost more than the comparisons.
// The sides are taken as GetLeft and the others take them, without a call for each.
VRect& VRect::operator|=(const VRect& r)
{
    const double left = std::min(std::min(x1, x2), std::min(r.x1, r.x2));
    const double bottom = std::min(std::min(y1, y2), std::min(r.y1, r.y2));
    const double right = std::max(std::max(x1, x2), std::max(r.x1, r.x2));
    const double top = std::max(std::max(y1, y2), std::max(r.y1, r.y2));
    // Stored only after all four sides are known. With x1 = 5 and x2 = 2, writing the left side
    // early would lose the 5 that the right side needs.
    x1 = left, y1 = bottom, x2 = right, y2 = top;
    return *this;
}

VRect& VRect::operator|=(const VPt& p)
{
    // A point's rectangle has the point for each of its sides.
    const double left = std::min(std::min(x1, x2), p.x), bottom = std::min(std::min(y1, y2), p.y);
    const double right = std::max(std::max(x1, x2), p.x), top = std::max(std::max(y1, y2), p.y);
    x1 = left, y1 = bottom, x2 = right, y2 = top;
    return *this;
}
VRect& VRect::operator|=(const VPoint& p) { return *this = *this | p.pt; }

VRect VRect::operator*(const VMatrix& m) const
{
    VRect r(*this);
    r.Matrix(m);
    return r;
}

VRect& VRect::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VInflateCorners(VPt& c1, VPt& c2, const double& left, const double& bottom, const double& right, const double& top)
{
    // The corner with the smaller x takes the left amount: x values 10 and 4 with left 1 and right
    // 2 become 12 and 3. Equal values go to the other branch, so 5 and 5 become 7 and 4 and the
    // first corner ends up on the right.
    if (c1.x < c2.x) {
        c1.x -= left;
        c2.x += right;
    } else {
        c1.x += right;
        c2.x -= left;
    }
    if (c1.y < c2.y) {
        c1.y -= bottom;
        c2.y += top;
    } else {
        c1.y += top;
        c2.y -= bottom;
    }
}

void VRect::InflateRect(const double& left, const double& bottom, const double& right, const double& top)
{
    VPt a{x1, y1}, b{x2, y2};
    VInflateCorners(a, b, left, bottom, right, top);
    x1 = a.x;
    y1 = a.y;
    x2 = b.x;
    y2 = b.y;
}

void VRect::Sort()
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

VPt VRect::GetCenter() const { return VPt{(x1 + x2) / 2.0, (y1 + y2) / 2.0}; }
void VRect::GetCenter(VPt* out) const { *out = GetCenter(); }
double VRect::GetDx() const { return std::fabs(x2 - x1); }
double VRect::GetDy() const { return std::fabs(y2 - y1); }
double VRect::GetLeft() const { return std::min(x1, x2); }
double VRect::GetBottom() const { return std::min(y1, y2); }
double VRect::GetRight() const { return std::max(x1, x2); }
double VRect::GetTop() const { return std::max(y1, y2); }

namespace {
template <typename Conv> void ConvCorners(VRect& r, Conv conv)
{
    // Only the two stored corners are converted, so the result is no bounding box of the turned
    // rectangle. Turning (0, 0)-(1, 1) by 45 degrees counter-clockwise puts both corners on x = 0,
    // a width of zero.
    VPt a{r.x1, r.y1}, b{r.x2, r.y2};
    conv(a);
    conv(b);
    r.x1 = a.x;
    r.y1 = a.y;
    r.x2 = b.x;
    r.y2 = b.y;
}
} // namespace

void VRect::Matrix(const VMatrix& m) { ConvCorners(*this, VConvMatrix{m}); }
void VRect::MatrixUP(const VGMatrix& g) { ConvCorners(*this, VConvUP{g}); }
void VRect::MatrixPU(const VGMatrix& g) { ConvCorners(*this, VConvPU{g}); }

int VRect::Write(CFile* f) const { return VTwoPtWrite(f, VPt{x1, y1}, VPt{x2, y2}); }
int VRect::WriteSpan(VMemSpanOut* s) const { return VTwoPtWrite(s, VPt{x1, y1}, VPt{x2, y2}); }

template <class F> int VRect::ReadFrom(F* f)
{
    // Starting from the present corners means that a coordinate the read does not fill keeps its
    // value. The corners are stored back whatever ok says, so the caller has to look at the
    // result.
    VPt a{x1, y1}, b{x2, y2};
    const int ok = VTwoPtRead(f, &a, &b);
    x1 = a.x;
    y1 = a.y;
    x2 = b.x;
    y2 = b.y;
    return ok;
}

int VRect::Read(CFile* f) { return ReadFrom(f); }
int VRect::ReadSpan(VMemSpan* s) { return ReadFrom(s); }
