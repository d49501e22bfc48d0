/*
 * Holds a width and a height in a plain struct, with a derived class adding construction and
 * comparison; the default is 0 by 0.
 */
#pragma once
#include "VTypes.h"

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int w, int h)
    {
        cx = w;
        cy = h;
    }
    CSize(const SIZE& s)
    {
        cx = s.cx;
        cy = s.cy;
    }
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
};
