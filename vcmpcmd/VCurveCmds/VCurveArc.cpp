#include "VCurveArc.h"

#include "VGDist.h"

#include <cmath>

int VCurveArcBySER(const VPt& s, const VPt& e, double r, int large, VArc* out)
{
    const VPt m{(s.x + e.x) / 2.0, (s.y + e.y) / 2.0};
    if (out) *out = VArc(s, m, e);
    const double d = VGGetDist(s, e);
    const double R = std::fabs(r);
    if (!(R > 0.0) || !(d > 0.0) || d > 2.0 * R || !std::isfinite(d) || !std::isfinite(R)) return 0;
    const double h = std::sqrt(std::max(0.0, R * R - d * d / 4.0));
    const VPt n{-(e.y - s.y) / d, (e.x - s.x) / d};
    // Seen from the start towards the end, a counter-clockwise short arc has its centre on the
    // left and bulges to the right; the long arc has its centre on the other side.
    const double turn = r > 0 ? 1.0 : -1.0;
    const double side = turn * (large ? -1.0 : 1.0);
    const VPt c{m.x + side * h * n.x, m.y + side * h * n.y};
    const VPt mid{c.x - turn * R * n.x, c.y - turn * R * n.y};
    if (out) *out = VArc(s, mid, e);
    return 1;
}

VPoly VCurveSector(const VArc& arc)
{
    VPoly poly;
    poly.AddPt(arc.GetCenter());
    poly.AddPt(arc.start);
    poly.AddPt(arc.end);
    poly.closed = 1;
    poly.SetHalf(1, arc.mid);
    return poly;
}

int VCurveArcParallel(const VArc& source, double d, VArc* out)
{
    const VPt c = source.GetCenter();
    const double R = source.GetR();
    const double R2 = R + d;
    if (!(R2 > 0.0) || !std::isfinite(R2)) return 0;
    // The chord line through the ends: the circle of radius R2 meets it where the foot of the
    // centre is offset by the half chord.
    const VPt a = source.start, b = source.end;
    const double len = VGGetDist(a, b);
    if (!(len > 0.0)) return 0;
    const VPt u{(b.x - a.x) / len, (b.y - a.y) / len};
    const double t = (c.x - a.x) * u.x + (c.y - a.y) * u.y;
    const VPt foot{a.x + t * u.x, a.y + t * u.y};
    const double dist = VGGetDist(foot, c);
    const double half2 = R2 * R2 - dist * dist;
    if (!(half2 > 0.0)) return 0;
    const double half = std::sqrt(half2);
    const VPt p1{foot.x - half * u.x, foot.y - half * u.y};
    const VPt p2{foot.x + half * u.x, foot.y + half * u.y};
    const double away = VGGetDist(source.mid, c);
    if (!(away > 0.0)) return 0;
    const VPt mid{c.x + R2 * (source.mid.x - c.x) / away, c.y + R2 * (source.mid.y - c.y) / away};
    // p1 lies on the start's side of the chord's midpoint along u.
    if (out) *out = VArc(p1, mid, p2);
    return 1;
}
