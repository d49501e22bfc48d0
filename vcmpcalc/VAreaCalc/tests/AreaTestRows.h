#pragma once
// Rows typed as the grids type them: the entered bits follow the cells given.

#include "AreaData.h"

#include <initializer_list>

inline DanRow DanStation(const char* name, double dist, double cut, double fill, bool hasDist = true)
{
    DanRow r;
    r.name = name;
    r.dist = dist;
    r.cut = cut;
    r.fill = fill;
    r.flags = static_cast<BYTE>((*name ? DanRow::NAME : 0) | (hasDist ? DanRow::DIST : 0) | DanRow::CUT | DanRow::FILL);
    return r;
}

// A station row with every value, flagged as one of the stored lists holds it.
inline DanRow Dan(const char* name, double dist, double cut, double fill)
{
    DanRow r;
    r.name = name;
    r.dist = dist;
    r.cut = cut;
    r.fill = fill;
    r.flags = DanRow::DATA;
    return r;
}

inline MenHRow Triangle(const char* name, double a, double b, double c)
{
    MenHRow r;
    r.name = name;
    r.sideA = a;
    r.sideB = b;
    r.sideC = c;
    r.flags = static_cast<BYTE>((*name ? MenHRow::NAME : 0) | MenHRow::A | MenHRow::B | MenHRow::C);
    return r;
}

inline RokuRow Solid(const char* name, double a, double b, double c, double d, double h)
{
    RokuRow r;
    r.name = name;
    r.sideA = a;
    r.sideB = b;
    r.sideC = c;
    r.sideD = d;
    r.height = h;
    r.flags =
        static_cast<BYTE>((*name ? RokuRow::NAME : 0) | RokuRow::A | RokuRow::B | RokuRow::C | RokuRow::D | RokuRow::H);
    return r;
}
