/*
 * Finds tangent touching points by reducing the circle and arc overloads to a centre and a radius,
 * which CircleTangent solves in closed form. The arc overloads then pass through ArcTangent, which
 * keeps the candidates lying on the arc. A null touch gives 0 before anything is computed.
 */
#include "VGTangent.h"

#include "VArc.h"
#include "VCircle.h"
#include "VGDist.h"
#include "VGPieces.h"
#include "VGeom.h"

#include <cmath>

namespace {

int CircleTangent(const VPt& c, double r, const VPt& f, VPt* touch)
{
    const double dx = f.x - c.x, dy = f.y - c.y;
    const double q = dx * dx + dy * dy;
    // e is the squared tangent length: negative inside the circle, near zero on it.
    const double e = q - r * r;
    const double tol = VGetZero();
    if (e <= -tol) return 0;
    if (e < tol) {
        // From a point on the circle: the point r along the tangent, the radius turned clockwise.
        touch[0] = VPt{f.x + dy, f.y - dx};
        return 1;
    }
    // With c (0,0), r 3 and f (5,0), q is 25, e 16, s 4 and k 0.12, giving (1.8,-2.4) and
    // (1.8,2.4).
    const double s = std::sqrt(e), k = r / q;
    touch[0] = VPt{c.x + k * (r * dx + s * dy), c.y + k * (r * dy - s * dx)};
    touch[1] = VPt{c.x + k * (r * dx - s * dy), c.y + k * (s * dx + r * dy)};
    return 2;
}

int ArcTangent(const VPt& c, double r, const VShape& arc, const VPt& f, VPt* touch)
{
    VPt cand[2];
    const int n = CircleTangent(c, r, f, cand);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // Survivors are packed to the front, so a single hit lands in touch[0] whichever candidate
        // it was.
        if (VIsZero(VGGetDist(&arc, cand[i]))) touch[kept++] = cand[i];
    }
    return kept;
}

} // namespace

int VGTangent(const VCircle& c, const VPt& from, VPt* const touch)
{
    return touch ? CircleTangent(c.center, c.radius, from, touch) : 0;
}

int VGTangent(const VCir3Pt& c, const VPt& from, VPt* const touch)
{
    VPt m;
    double r;
    if (!touch || !VGCir3Circle(c, &m, &r)) return 0;
    return CircleTangent(m, r, from, touch);
}

int VGTangent(const VArc& a, const VPt& from, VPt* const touch)
{
    VPt m;
    if (!touch || !VGetCirCenter(a.start.x, a.start.y, a.end.x, a.end.y, a.mid.x, a.mid.y, &m.x, &m.y)) return 0;
    return ArcTangent(m, VGetDist(m.x, m.y, a.start.x, a.start.y), a, from, touch);
}

int VGTangent(const VArcAng& a, const VPt& from, VPt* const touch)
{
    return touch ? ArcTangent(a.center, a.radius, a, from, touch) : 0;
}
