/*
 * Converts between paper units and integer thousandths, and grows, reads and tests the integer
 * box. Points and rectangles in paper units go through VGdbRectDtoL before they meet a side, so
 * boxes are compared as integers. The Add overloads end in the two-integer or four-integer form,
 * where an empty box takes its first sides.
 */
#include "VGdbRect.h"

#include "VPt.h"
#include "VRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

double VGdbRectLtoD(const VGdbCoord& v) { return static_cast<double>(v) * 0.001; }

VGdbCoord VGdbRectDtoL(const double& v)
{
    // A power of two, so the double holds it exactly.
    constexpr double limit = static_cast<double>(VGDBRECT_LIMIT);
    // Not-a-number fails both limit tests below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(v)) return 0;
    // The limit is a whole number, so the quotient passes it exactly when its whole part does;
    // inside it the conversion cuts toward zero as trunc does, without a call for it.
    const double q = v / 0.001;
    if (q >= limit) return VGDBRECT_LIMIT;
    if (q <= -limit) return -VGDBRECT_LIMIT;
    // 1.2345 gives 1234, and -1.2345 gives -1234.
    return static_cast<VGdbCoord>(q);
}

namespace {
// A first point grows by a unit on each side; given sides already at the largest values keep
// them rather than overflow or turn into the empty mark.
VGdbCoord Inc(VGdbCoord v) { return v < VGdbRect::kEmpty - 1 ? v + 1 : v; }
VGdbCoord Dec(VGdbCoord v) { return v > std::numeric_limits<VGdbCoord>::min() ? v - 1 : v; }

// Opposite corners may come in either order. Saturation keeps each side below kEmpty, so the
// result never reads as empty.
void Sorted(const VRect& r, VGdbCoord* l, VGdbCoord* b, VGdbCoord* rt, VGdbCoord* t)
{
    *l = VGdbRectDtoL(std::min(r.x1, r.x2));
    *rt = VGdbRectDtoL(std::max(r.x1, r.x2));
    *b = VGdbRectDtoL(std::min(r.y1, r.y2));
    *t = VGdbRectDtoL(std::max(r.y1, r.y2));
}
} // namespace

void VGdbRect::Set(const VGdbCoord& l, const VGdbCoord& b, const VGdbCoord& r, const VGdbCoord& t)
{
    left = l;
    bottom = b;
    right = r;
    top = t;
}

void VGdbRect::Set(const VRect& rect) { Sorted(rect, &left, &bottom, &right, &top); }

int VGdbRect::Get(VGdbCoord* l, VGdbCoord* b, VGdbCoord* r, VGdbCoord* t) const
{
    // An empty box leaves the outputs untouched.
    if (!IsDataOk()) return 0;
    if (l) *l = left;
    if (b) *b = bottom;
    if (r) *r = right;
    if (t) *t = top;
    return 1;
}

int VGdbRect::Get(VRect* rect) const
{
    if (!IsDataOk() || !rect) return 0;
    rect->x1 = VGdbRectLtoD(left);
    rect->y1 = VGdbRectLtoD(bottom);
    rect->x2 = VGdbRectLtoD(right);
    rect->y2 = VGdbRectLtoD(top);
    return 1;
}

void VGdbRect::Add(const VGdbCoord& x, const VGdbCoord& y)
{
    if (!IsDataOk()) {
        // A first point (5, 7) gives 4, 6, 6, 8; later points add no margin.
        Set(Dec(x), Dec(y), Inc(x), Inc(y));
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
}

void VGdbRect::Add(const VGdbCoord& l, const VGdbCoord& b, const VGdbCoord& r, const VGdbCoord& t)
{
    if (!IsDataOk()) {
        Set(l, b, r, t);
        return;
    }
    left = std::min(left, l);
    bottom = std::min(bottom, b);
    right = std::max(right, r);
    top = std::max(top, t);
}

void VGdbRect::Add(const VPt& p) { Add(VGdbRectDtoL(p.x), VGdbRectDtoL(p.y)); }

void VGdbRect::Add(const VRect& rect)
{
    VGdbCoord l, b, r, t;
    Sorted(rect, &l, &b, &r, &t);
    Add(l, b, r, t);
}

void VGdbRect::Add(const VGdbRect& other)
{
    // An empty box's other sides are meaningless, and merging them could stretch this one, say to
    // a stale zero.
    if (!other.IsDataOk()) return;
    Add(other.left, other.bottom, other.right, other.top);
}

int VGdbRect::IsOK(const VGdbCoord& x, const VGdbCoord& y) const
{
    return IsDataOk() && left <= x && x <= right && bottom <= y && y <= top ? 1 : 0;
}

int VGdbRect::IsOK(const VGdbCoord& l, const VGdbCoord& b, const VGdbCoord& r, const VGdbCoord& t) const
{
    if (l == kEmpty || !IsDataOk()) return 0;
    // Edges count: a box ending at 10 meets one starting at 10.
    return r >= left && right >= l && t >= bottom && top >= b ? 1 : 0;
}

int VGdbRect::IsOK(const VPt& p) const { return IsOK(VGdbRectDtoL(p.x), VGdbRectDtoL(p.y)); }

int VGdbRect::IsOK(const VRect& rect) const
{
    VGdbCoord l, b, r, t;
    Sorted(rect, &l, &b, &r, &t);
    return IsOK(l, b, r, t);
}

// Touches doesn't look for the empty mark, so both boxes are checked first.
int VGdbRect::IsOK(const VGdbRect& other) const { return other.IsDataOk() && IsDataOk() && Touches(other) ? 1 : 0; }
