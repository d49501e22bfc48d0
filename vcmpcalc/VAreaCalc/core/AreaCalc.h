#pragma once
// The computations of the list-shaped area calculations, pure: the Heron area of a triangle, the
// six-division volume of a prismoid, and the one walk over a list that groups its rows at blank
// rows and gives each closed group its subtotal.

#include "AreaRows.h"

#include <vector>

// A triangle of sides a, b, c: its area by Heron's formula, the longest side as base and the
// height on it. done is false where the sides form no triangle (the radicand is negative) or
// give no height (a base of 0): the row keeps no results.
struct VAreaHeronResult {
    bool done = false;
    double base = 0.0;
    double height = 0.0;
    double area = 0.0;
};
VAreaHeronResult VAreaHeron(const double& a, const double& b, const double& c);

// The prismoid between the faces A x B and C x D, H apart: (2CD + AD + BC + 2AB) H, still to be
// divided by 6.
double VAreaRokuProduct(const double& a, const double& b, const double& c, const double& d, const double& h);

// The two running sums a group carries (cut and fill; the single lists use the first).
struct VAreaSums {
    double a = 0.0;
    double b = 0.0;
};

// The walk over the rows: every row's done bit is cleared; a data row is handed to step, which
// answers whether it computed the row and adds its products to the group's sums; a blank row
// after a computed row of the group is handed to close with the group's sums (it becomes the
// subtotal row), and the group ends. A blank row with nothing computed before it leaves the
// group open. The sum of every group, the last one also without its closing row, is the total.
template <class Row, class Step, class Close> VAreaSums VAreaWalkGroups(std::vector<Row>& rows, Step step, Close close)
{
    VAreaSums total, group;
    bool computed = false;
    for (Row& r : rows) {
        r.flags &= static_cast<BYTE>(~AREA_ROW_DONE);
        if (AreaIsData(r)) {
            if (step(r, &group)) computed = true;
        } else if (computed) {
            r.flags |= AREA_ROW_DONE;
            close(r, group);
            total.a += group.a;
            total.b += group.b;
            group = VAreaSums();
            computed = false;
        }
    }
    total.a += group.a;
    total.b += group.b;
    return total;
}
