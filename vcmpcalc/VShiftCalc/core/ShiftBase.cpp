/*
 * Describes the path between two base points as a straight line or, when a usable radius is
 * entered, an arc, and measures along and across it. Of builds the geometry and falls back to the
 * straight line when no arc can be made, so callers run Problem first to learn whether that
 * fallback hides a bad radius. At, Offset, Foot and Shape share one sign rule: a positive offset
 * lies to the right of travel, seen from the first point to the second.
 */
#include "ShiftBase.h"

#include "VArc.h"
#include "VGeom.h"
#include "VLine.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586476925;

// The negated comparison makes a NaN distance count as coincident.
bool Coincident(const VPt& a, const VPt& b) { return !(std::hypot(b.x - a.x, b.y - a.y) > 1e-9); }

// The angle brought into [0, 2π).
double Norm(double a)
{
    // fmod keeps the sign of its input, so -π/2 stays negative here and becomes 3π/2 below.
    a = std::fmod(a, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

} // namespace

VShiftGeom VShiftGeom::Of(const VMoveBaseRec& b1, const VMoveBaseRec& b2)
{
    VShiftGeom g;
    g.p1 = b1.Pos();
    g.p2 = b2.Pos();
    const double r = b1.radius;
    if (!b1.HasRadius() || VIsZero(r) || !std::isfinite(r) || Coincident(g.p1, g.p2)) return g;
    VPt c;
    if (!VGetCirCenter(g.p1.x, g.p1.y, g.p2.x, g.p2.y, r, 0, &c.x, &c.y)) return g;
    g.arc = true;
    g.radius = r;
    g.centre = c;
    g.rad = std::fabs(r);
    g.a0 = std::atan2(g.p1.y - c.y, g.p1.x - c.x);
    const double a1 = std::atan2(g.p2.y - c.y, g.p2.x - c.x);
    // The sign of the radius picks the way round. With a0 = 0 and a1 = π/2, a positive radius
    // sweeps π/2 and a negative one -3π/2.
    g.sweep = r > 0.0 ? Norm(a1 - g.a0) : -Norm(g.a0 - a1);
    return g;
}

CString VShiftGeom::Problem(const VMoveBaseRec& b1, const VMoveBaseRec& b2)
{
    if (!std::isfinite(b1.x) || !std::isfinite(b1.y) || !std::isfinite(b2.x) || !std::isfinite(b2.y))
        return "測点の座標が正しくありません。値を確認して下さい。";
    // Points so far apart that their distance overflows give no direction to work along.
    const VShiftGeom g = Of(b1, b2);
    if (!std::isfinite(g.Length()) || !std::isfinite(g.ChordDir()))
        return "測点の座標が正しくありません。値を確認して下さい。";
    if (Coincident(b1.Pos(), b2.Pos())) return "測点1と測点2が同じ位置です。座標を確認して下さい。";
    // A radius was entered, yet Of fell back to the straight line. Points 10 apart need a radius
    // of at least 5.
    if (b1.HasRadius() && !VIsZero(b1.radius) && !g.arc)
        return "半径が小さいため、測点1と測点2を結ぶ円弧がありません。半径を確認して下さい。";
    return CString();
}

double VShiftGeom::Length() const
{
    if (arc) return rad * std::fabs(sweep);
    return std::hypot(p2.x - p1.x, p2.y - p1.y);
}

double VShiftGeom::ChordDir() const { return VGetAngle(p1.x, p1.y, p2.x, p2.y); }

double VShiftGeom::DirAt(const double& s) const
{
    if (!arc) return ChordDir();
    // Arc length over radius is the angle turned: 5 along a radius of 10 is half a radian. Nothing
    // limits s to the path.
    const double a = a0 + (sweep >= 0.0 ? s : -s) / rad;
    // Travel is a quarter turn on from the radius, the way the angle runs.
    return Norm(sweep >= 0.0 ? a + kTwoPi / 4.0 : a - kTwoPi / 4.0);
}

VPt VShiftGeom::At(const double& s, const double& o) const
{
    const double dir = DirAt(s);
    // For direction 0, along +x, the right is (0, 1), which is +y.
    const double rx = -std::sin(dir), ry = std::cos(dir); // the right of travel
    if (!arc) {
        const double ux = std::cos(dir), uy = std::sin(dir);
        return VPt{p1.x + s * ux + o * rx, p1.y + s * uy + o * ry};
    }
    const double a = a0 + (sweep >= 0.0 ? s : -s) / rad;
    const VPt on{centre.x + rad * std::cos(a), centre.y + rad * std::sin(a)};
    return VPt{on.x + o * rx, on.y + o * ry};
}

void VShiftGeom::Offset(const double& d, VPt* start, VPt* end) const
{
    if (start) *start = At(0.0, d);
    // The straight end starts from p2 itself, so a zero distance gives back p2 without rounding.
    if (end) *end = arc ? At(Length(), d) : VPt{p2.x - d * std::sin(ChordDir()), p2.y + d * std::cos(ChordDir())};
}

std::optional<VShiftFoot> VShiftGeom::Foot(const VPt& p) const
{
    VShiftFoot f;
    if (!arc) {
        const double len = Length();
        if (!(len > 1e-9)) return std::nullopt;
        const double ux = (p2.x - p1.x) / len, uy = (p2.y - p1.y) / len;
        f.along = (p.x - p1.x) * ux + (p.y - p1.y) * uy;
        // From (0, 0) to (10, 0), the point (3, 4) gives along 3 and offset 4.
        f.offset = -(p.x - p1.x) * uy + (p.y - p1.y) * ux;
        f.foot = VPt{p1.x + f.along * ux, p1.y + f.along * uy};
        f.dir = ChordDir();
        return f;
    }
    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
    // The centre is equally far from the whole arc, so it has no single foot.
    if (!(d > 1e-9)) return std::nullopt;
    const double a = std::atan2(p.y - centre.y, p.x - centre.x);
    // The turn is not negative, so a point 0.1 radian before the start counts as about 6.18
    // radians on, past the end of a shorter arc.
    const double turn = sweep >= 0.0 ? Norm(a - a0) : Norm(a0 - a);
    f.along = turn * rad;
    f.foot = VPt{centre.x + rad * std::cos(a), centre.y + rad * std::sin(a)};
    f.dir = DirAt(f.along);
    // The right of travel is towards the centre while the angle grows.
    f.offset = sweep >= 0.0 ? rad - d : d - rad;
    return f;
}

VShape* VShiftGeom::Shape(const double& d) const
{
    VPt a, b;
    Offset(d, &a, &b);
    if (!arc) return new VLine(a, b);
    // The middle point tells the arc which way round to run between its ends. The shape is newly
    // allocated for the caller.
    const VPt m = At(Length() / 2.0, d);
    return new VArc(a, m, b);
}

namespace {

using BaseF = VCalcField<VMoveBaseRec>;
// The radius shows once entered; Delete takes it back out.
const BaseF kBase[] = {
    BaseF::Label(),
    BaseF::PtNo(&VMoveBaseRec::ptNo, 0),
    BaseF::Name("測点名", &VMoveBaseRec::name, 1).Input(0),
    BaseF::Value("X座標", VCalcFieldKind::Coord, &VMoveBaseRec::x, 2).Input(0),
    BaseF::Value("Y座標", VCalcFieldKind::Coord, &VMoveBaseRec::y, 3).Input(0),
    BaseF::Value("半径", VCalcFieldKind::Dist, &VMoveBaseRec::radius, 4).Input(VMOVE_BASE_RADIUS).Owns(),
    BaseF::Flags(&VMoveBaseRec::flags, 5),
};

} // namespace

VCalcFields<VMoveBaseRec> VMoveBaseRec::Table() { return kBase; }
