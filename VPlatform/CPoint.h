/*
 * Keeps the coordinates in a plain struct and adds arithmetic in a derived class, so a CPoint can
 * be passed wherever a POINT is expected. No extra data is added by the derived class.
 */
#pragma once
#include "VTypes.h"

// A point in device or logical integer units.
struct POINT {
    LONG x = 0;
    LONG y = 0;
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int px, int py)
    {
        x = px;
        y = py;
    }
    // Not explicit, so a plain POINT can be the right-hand operand of the operators below.
    CPoint(const POINT& p)
    {
        x = p.x;
        y = p.y;
    }
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void SetPoint(int px, int py)
    {
        x = px;
        y = py;
    }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    CPoint operator+(const CPoint& o) const { return CPoint(x + o.x, y + o.y); }
    CPoint operator-(const CPoint& o) const { return CPoint(x - o.x, y - o.y); }
    CPoint& operator+=(const CPoint& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    CPoint& operator-=(const CPoint& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};
