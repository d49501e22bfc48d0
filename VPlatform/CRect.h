/*
 * Provides integer rectangle arithmetic on top of a plain RECT. Corners are stored as given, so a
 * rectangle may be inverted until NormalizeRect is called; the emptiness and hit tests treat an
 * inverted one as having no area. IntersectRect and UnionRect overwrite the object they are called
 * on and report whether the result has any area.
 */
#pragma once
#include "CPoint.h"
#include "CSize.h"
#include <algorithm>

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// An integer rectangle; right and bottom lie outside it, as on the platform the drawings came from.
class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r)
    {
        left = r.left;
        top = r.top;
        right = r.right;
        bottom = r.bottom;
    }
    CRect(const CPoint& p, const CSize& s)
    {
        left = p.x;
        top = p.y;
        right = p.x + s.cx;
        bottom = p.y + s.cy;
    }
    CRect(const CPoint& tl, const CPoint& br)
    {
        left = tl.x;
        top = tl.y;
        right = br.x;
        bottom = br.y;
    }

    // With left 10 and right 30 the width is 20, covering 10 to 29. An inverted rectangle gives a
    // negative width.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half toward zero: 0 and 5 give 2, -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: 5, 5, 5, 5 is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Each side moves, so the width grows by twice dx. Negative amounts shrink the rectangle and
    // can invert it.
    void InflateRect(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    bool IntersectRect(const RECT& a, const RECT& b)
    {
        left = std::max(a.left, b.left);
        top = std::max(a.top, b.top);
        right = std::min(a.right, b.right);
        bottom = std::min(a.bottom, b.bottom);
        // Rectangles that only touch do not intersect: 0 to 10 and 10 to 20 give left 10 and right
        // 10. The result is then set to all zeros.
        if (IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        return true;
    }
    bool UnionRect(const RECT& a, const RECT& b)
    {
        const CRect ra(a), rb(b);
        // An empty operand is left out, so a default rectangle does not pull the union toward 0,
        // 0.
        if (ra.IsRectEmpty()) {
            *this = rb;
            return !IsRectEmpty();
        }
        if (rb.IsRectEmpty()) {
            *this = ra;
            return !IsRectEmpty();
        }
        left = std::min(a.left, b.left);
        top = std::min(a.top, b.top);
        right = std::max(a.right, b.right);
        bottom = std::max(a.bottom, b.bottom);
        return true;
    }
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }
};
