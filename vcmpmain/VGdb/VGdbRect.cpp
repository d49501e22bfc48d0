#include "VGdbRect.h"

#include "VPt.h"
#include "VRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

double VGdbRectLtoD(const std::int32_t& v) { return v * 0.001; }

std::int32_t VGdbRectDtoL(const double& v)
{
    // Kept one below the largest value, which stands for an empty box.
    constexpr double hi = 2147483646.0;
    constexpr double lo = -2147483648.0;
    if (std::isnan(v)) return 0;
    // Both limits are whole numbers, so the quotient passes them exactly when its whole part
    // does; between them the conversion cuts toward zero as trunc does, without a call for it.
    const double q = v / 0.001;
    if (q >= hi) return static_cast<std::int32_t>(hi);
    if (q <= lo) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(q);
}

namespace {
// Half a unit past each side absorbs the x + 1 of a first point without overflowing.
std::int32_t Inc(std::int32_t v) { return v < VGdbRect::kEmpty - 1 ? v + 1 : v; }
std::int32_t Dec(std::int32_t v) { return v > std::numeric_limits<std::int32_t>::min() ? v - 1 : v; }

void Sorted(const VRect& r, std::int32_t* l, std::int32_t* b, std::int32_t* rt, std::int32_t* t)
{
    *l = VGdbRectDtoL(std::min(r.x1, r.x2));
    *rt = VGdbRectDtoL(std::max(r.x1, r.x2));
    *b = VGdbRectDtoL(std::min(r.y1, r.y2));
    *t = VGdbRectDtoL(std::max(r.y1, r.y2));
}
} // namespace

void VGdbRect::Set(const std::int32_t& l, const std::int32_t& b, const std::int32_t& r, const std::int32_t& t)
{
    left = l;
    bottom = b;
    right = r;
    top = t;
}

void VGdbRect::Set(const VRect& rect) { Sorted(rect, &left, &bottom, &right, &top); }

int VGdbRect::Get(std::int32_t* l, std::int32_t* b, std::int32_t* r, std::int32_t* t) const
{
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

void VGdbRect::Add(const std::int32_t& x, const std::int32_t& y)
{
    if (!IsDataOk()) {
        Set(Dec(x), Dec(y), Inc(x), Inc(y));
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
}

void VGdbRect::Add(const std::int32_t& l, const std::int32_t& b, const std::int32_t& r, const std::int32_t& t)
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
    std::int32_t l, b, r, t;
    Sorted(rect, &l, &b, &r, &t);
    Add(l, b, r, t);
}

void VGdbRect::Add(const VGdbRect& other)
{
    if (!other.IsDataOk()) return;
    Add(other.left, other.bottom, other.right, other.top);
}

int VGdbRect::IsOK(const std::int32_t& x, const std::int32_t& y) const
{
    return IsDataOk() && left <= x && x <= right && bottom <= y && y <= top ? 1 : 0;
}

int VGdbRect::IsOK(const std::int32_t& l, const std::int32_t& b, const std::int32_t& r, const std::int32_t& t) const
{
    if (l == kEmpty || !IsDataOk()) return 0;
    return r >= left && right >= l && t >= bottom && top >= b ? 1 : 0;
}

int VGdbRect::IsOK(const VPt& p) const { return IsOK(VGdbRectDtoL(p.x), VGdbRectDtoL(p.y)); }

int VGdbRect::IsOK(const VRect& rect) const
{
    std::int32_t l, b, r, t;
    Sorted(rect, &l, &b, &r, &t);
    return IsOK(l, b, r, t);
}

int VGdbRect::IsOK(const VGdbRect& other) const
{
    if (!other.IsDataOk()) return 0;
    return IsOK(other.left, other.bottom, other.right, other.top);
}
