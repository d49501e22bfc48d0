#pragma once
// Routes the tests share, typed as a surveyor would: a document to bind them to, element rows,
// and an independent clothoid by numerical integration of its tangent direction.

#include "RosenData.h"
#include "VSurvCompDocFixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace rosentest {

const double kPi = std::acos(-1.0);

inline std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// A given element row.
inline RosenElmRec* Row(RosenData& d, int i, BYTE kind, double len, double R = 100.0, double A = 100.0,
                        bool left = false, BYTE mode = ROSEN_INMODE_LA)
{
    RosenElmRec* r = d.ElmAt(i);
    r->m_Kind = kind;
    r->m_Len = len;
    r->m_R = R;
    r->m_A = A;
    r->m_InMode = mode;
    r->m_Flag = static_cast<BYTE>(ROSENELM_GIVEN | (left ? ROSENELM_LEFT : 0));
    return r;
}

// BP at (x, y) with the direction typed, and an empty row after the last element.
inline void Bp(RosenData& d, double x, double y, double dir, const char* name = "BP")
{
    RosenElmRec* bp = d.ElmAt(1);
    bp->m_Name = name;
    bp->m_X = x;
    bp->m_Y = y;
    bp->m_Dir = dir;
    bp->m_Flag |= ROSENELM_GIVEN;
}

struct Pos {
    double x = 0.0, y = 0.0, dir = 0.0;
};

// Integrates (cos θ, sin θ) over s in [0, len] with Simpson's rule, θ from the curvature k(s)
// (positive turns right, towards +Y), starting at the origin heading +X.
inline Pos Integrate(const std::function<double(double)>& theta, double len, int steps = 20000)
{
    Pos p;
    const double h = len / steps;
    for (int i = 0; i <= steps; ++i) {
        const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double t = theta(i * h);
        p.x += w * std::cos(t);
        p.y += w * std::sin(t);
    }
    p.x *= h / 3.0;
    p.y *= h / 3.0;
    p.dir = theta(len);
    return p;
}

// The route bound to a document, so that every number is formatted by the document's rounding.
struct Bound {
    VSurvCompDoc doc;
    RosenData d;
    Bound() { d.Init(&doc.man, nullptr); }
};

} // namespace rosentest
