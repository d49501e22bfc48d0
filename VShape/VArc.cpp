/*
 * Builds, compares, trims, transforms and stores circular arcs in two forms that convert into each
 * other. The three-point form stores no centre, radius or direction and works them out from its
 * points at each call, so a method that moves a point must first read what it needs of the old
 * arc. The angle form converts to three points for comparing and transforming, and takes the
 * result back by assignment.
 */
#include "VArc.h"

#include "VGBounds.h"
#include "VGDist.h"
#include "VGMove.h"
#include "VGeom.h"
#include "VLine.h"
#include "VShapeRecord.h"

#include <cmath>

namespace {

VPt OnCircle(const VPt& c, double r, double a) { return VPt{c.x + r * std::cos(a), c.y + r * std::sin(a)}; }

} // namespace

VArc::VArc(const VPt& c, const double& r, const double& sa, const double& ea, int ccw)
{
    start = OnCircle(c, r, sa);
    end = OnCircle(c, r, ea);
    // The mid-point lies half the sweep from the start in the running direction: from 0 to 90
    // degrees counter-clockwise the sweep is 90 and mid sits at 45.
    const double sweep = VGetInAngle(start.x, start.y, end.x, end.y, c.x, c.y, ccw);
    mid = OnCircle(c, r, ccw ? sa + sweep / 2.0 : sa - sweep / 2.0);
}

VArc::VArc(const double& cx, const double& cy, const double& r, const double& sa, const double& ea, unsigned char ccw)
    : VArc(VPt{cx, cy}, r, sa, ea, static_cast<int>(ccw))
{}

VArc::VArc(const VPt& s, const VPt& e, const double& r, int side)
    : start(s), mid{(s.x + e.x) / 2.0, (s.y + e.y) / 2.0}, end(e)
{
    VPt c;
    // Without a centre the arc keeps the chord's midpoint set above as mid, which makes its three
    // points collinear.
    if (!VGetCirCenter(s.x, s.y, e.x, e.y, r, side, &c.x, &c.y)) return;
    double a = VGetAngle(c.x, c.y, s.x, s.y);
    const VLine chord(s, e);
    const double d = VGGetDist(&chord, c.x, c.y);
    const bool left = r > VGetZero();
    // A centre on the chord means a half circle, so mid is a quarter turn from the start. For ends
    // (1,0) and (-1,0) around (0,0), radius 1 puts mid at (0,1) and radius -1 at (0,-1).
    if (VIsZero(d))
        a += left ? VGetPi(0.5) : -VGetPi(0.5);
    else if (left)
        a += VGetInAngle(s.x, s.y, e.x, e.y, c.x, c.y, 1) / 2.0;
    else
        a -= VGetInAngle(e.x, e.y, s.x, s.y, c.x, c.y, 1) / 2.0;
    // The sign of r has served as the direction by now; only its size is a radius.
    mid = OnCircle(c, std::fabs(r), a);
}

VArc::VArc(const VArcAng& a) { *this = a; }

VArc& VArc::operator=(const VArcAng& a)
{
    start = OnCircle(a.center, a.radius, a.sa);
    end = OnCircle(a.center, a.radius, a.ea);
    double half;
    // On a full circle start and end coincide, so their points cannot tell a whole turn from none;
    // half a turn is set directly to put mid opposite the start.
    if (a.IsCircle())
        half = VGetPi();
    else
        half = VGetInAngle(start.x, start.y, end.x, end.y, a.center.x, a.center.y, a.ccw) / 2.0;
    mid = OnCircle(a.center, a.radius, a.ccw ? a.sa + half : a.sa - half);
    return *this;
}

int VArc::operator==(const VArc& o) const
{
    const VPt c = GetCenter(), oc = o.GetCenter();
    if (!VIsZero(c.x - oc.x) || !VIsZero(c.y - oc.y)) return 0;
    // Both radii are measured from this arc's centre, which is enough because the centres have
    // just been found equal.
    if (!VIsZero(VGetDist(c.x, c.y, start.x, start.y) - VGetDist(c.x, c.y, o.start.x, o.start.y))) return 0;
    VArc copy(*this);
    // Turning a copy lets an arc match the same arc run backwards. The mid-points are not
    // compared, since they may sit anywhere on equal arcs.
    if (copy.IsTurnLeft() != o.IsTurnLeft()) copy.Turn();
    return copy.start == o.start && copy.end == o.end ? 1 : 0;
}

int VArc::operator!=(const VArc& o) const { return (*this == o) ? 0 : 1; }
int VArc::operator==(const VArcAng& o) const { return *this == VArc(o); }
int VArc::operator!=(const VArcAng& o) const { return (*this == o) ? 0 : 1; }

VPt VArc::GetCenter() const
{
    VPt c;
    if (!VGetCirCenter(start.x, start.y, end.x, end.y, mid.x, mid.y, &c.x, &c.y))
        c = VPt{(start.x + end.x) / 2.0, (start.y + end.y) / 2.0};
    return c;
}

void VArc::GetCenter(VPt* out) const { *out = GetCenter(); }

// With collinear points the centre is the chord's midpoint, so the radius comes out as half the
// chord: 2 for ends (0,0) and (4,0).
double VArc::GetR() const
{
    const VPt c = GetCenter();
    return VGetDist(c.x, c.y, start.x, start.y);
}

double VArc::GetSAngle() const
{
    const VPt c = GetCenter();
    return VGetAngle(c.x, c.y, start.x, start.y);
}

double VArc::GetEAngle() const
{
    const VPt c = GetCenter();
    return VGetAngle(c.x, c.y, end.x, end.y);
}

double VArc::GetInAngle() const { return VGetInAngle(start.x, start.y, end.x, end.y, mid.x, mid.y); }

// The arc runs counter-clockwise when that way from start meets mid no later than end. With start
// at 0 and end at 90 degrees, mid at 45 gives 1 (90 >= 45), and mid at 225 gives 0 (90 < 225).
int VArc::IsTurnLeft() const
{
    const VPt c = GetCenter();
    return VGetInAngle(start.x, start.y, end.x, end.y, c.x, c.y, 1) >=
                   VGetInAngle(start.x, start.y, mid.x, mid.y, c.x, c.y, 1)
               ? 1
               : 0;
}

int VArc::IsCircle() const { return start == end && mid != start ? 1 : 0; }

void VArc::TurnLeft(int ccw)
{
    if (IsTurnLeft() != (ccw ? 1 : 0)) Turn();
}

// Swapping the ends is enough: mid stays on the arc, and the direction is worked out from the
// three points.
void VArc::Turn() { std::swap(start, end); }

namespace {

// The share of the swept angle per unit of length; 0 for an arc without length.
bool SweepPerLength(const VArc& a, double* sw, double* len)
{
    *sw = a.GetInAngle();
    *len = VGGetLength(&a);
    // The callers divide both ways, sw / L and L / sw, so both must be above zero and the quotient
    // finite; otherwise they leave the arc as it is.
    return *len > 0.0 && *sw > 0.0 && std::isfinite(*sw / *len);
}

} // namespace

// Turns the length into an angle and moves the start by it, and mid by half of it. On a
// counter-clockwise arc from 0 to 90 degrees, a third of the length gives a delta of 30: the start
// goes to 30 and mid from 45 to 60. A negative length moves the start the other way and lengthens
// the arc.
void VArc::ChgStart(const double& len)
{
    double sw, L;
    if (VIsZero(len) || !SweepPerLength(*this, &sw, &L)) return;
    // Centre, radius, direction and true middle are all taken before start is overwritten, because
    // each of them depends on it.
    const VPt c = GetCenter();
    const double r = VGetDist(c.x, c.y, start.x, start.y);
    const int ccw = IsTurnLeft();
    VPt m;
    // The stored mid may lie anywhere on the arc, so the middle is found by going half the length
    // along it.
    VGMove(*this, L / 2.0, 1, &m);
    const double delta = sw / L * len;
    const double sgn = ccw ? 1.0 : -1.0;
    start = OnCircle(c, r, VGetAngle(c.x, c.y, start.x, start.y) + sgn * delta);
    mid = OnCircle(c, r, VGetAngle(c.x, c.y, m.x, m.y) + sgn * delta / 2.0);
}

void VArc::ChgEnd(const double& len)
{
    double sw, L;
    if (VIsZero(len) || !SweepPerLength(*this, &sw, &L)) return;
    const VPt c = GetCenter();
    const double r = VGetDist(c.x, c.y, start.x, start.y);
    const int ccw = IsTurnLeft();
    VPt m;
    VGMove(*this, L / 2.0, 1, &m);
    const double delta = sw / L * len;
    const double sgn = ccw ? 1.0 : -1.0;
    // The end moves against the running direction, so the signs are the reverse of those in
    // ChgStart: cutting 30 degrees off an arc from 0 to 90 leaves the end at 60 and mid at 30.
    end = OnCircle(c, r, VGetAngle(c.x, c.y, end.x, end.y) - sgn * delta);
    mid = OnCircle(c, r, VGetAngle(c.x, c.y, m.x, m.y) - sgn * delta / 2.0);
}

void VArc::ChgStart(const VPt& p)
{
    double sw, L;
    if (!SweepPerLength(*this, &sw, &L)) return;
    const VPt c = GetCenter();
    double d = IsTurnLeft() ? VGetInAngle(start.x, start.y, p.x, p.y, c.x, c.y, 1)
                            : VGetInAngle(p.x, p.y, start.x, start.y, c.x, c.y, 1);
    // A point past the end is reached by going backwards from the start instead. On a
    // counter-clockwise arc from 0 to 90 degrees, p at 300 gives 300 - 360 = -60, so the start
    // moves back by 60 and the arc grows.
    if (d > sw) d -= VGetPi(2.0);
    ChgStart(L / sw * d);
}

void VArc::ChgEnd(const VPt& p)
{
    double sw, L;
    if (!SweepPerLength(*this, &sw, &L)) return;
    const VPt c = GetCenter();
    double d = IsTurnLeft() ? VGetInAngle(p.x, p.y, end.x, end.y, c.x, c.y, 1)
                            : VGetInAngle(end.x, end.y, p.x, p.y, c.x, c.y, 1);
    // The same wrap at the other end: for an arc from 0 to 90 degrees and p at 120, the way from p
    // round to the end is 330, which becomes -30 and lengthens the arc by 30.
    if (d > sw) d -= VGetPi(2.0);
    ChgEnd(L / sw * d);
}

VArc VArc::operator*(const VMatrix& m) const
{
    VArc r(*this);
    r.Matrix(m);
    return r;
}

VArc& VArc::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

// The result is the circle through the three moved points, so a matrix that scales x and y
// differently still gives a circular arc. A mirroring matrix reverses the direction without
// further work, as no direction is stored.
void VArc::Matrix(const VMatrix& m)
{
    VConvMatrix c{m};
    c(start);
    c(mid);
    c(end);
}

void VArc::MatrixUP(const VGMatrix& g)
{
    VConvUP c{g};
    c(start);
    c(mid);
    c(end);
}

void VArc::MatrixPU(const VGMatrix& g)
{
    VConvPU c{g};
    c(start);
    c(mid);
    c(end);
}

template <class F> int VArc::WriteTo(F* f) const
{
    const BYTE version = 1;
    // Mid is written last, unlike its place among the members, and ReadFrom relies on the same
    // order. One version byte and three points of 16 bytes make the 49 of DataSize.
    return VRecPut(f, version) && VFileWrite(f, start) && VFileWrite(f, end) && VFileWrite(f, mid) ? 1 : 0;
}

int VArc::Write(CFile* f) const { return WriteTo(f); }
int VArc::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VArc::ReadFrom(F* f)
{
    BYTE version = 0;
    // Another version is refused before a member changes; a failure further on leaves the points
    // read so far in place.
    if (!VRecGet(f, &version) || version != 1) return 0;
    return VFileRead(f, &start) && VFileRead(f, &end) && VFileRead(f, &mid) ? 1 : 0;
}

int VArc::Read(CFile* f) { return ReadFrom(f); }
int VArc::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

VArcAng::VArcAng(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3,
                 const double& y3)
{
    *this = VArc(x1, y1, x2, y2, x3, y3);
}

VArcAng::VArcAng(const VPt& s, const VPt& m, const VPt& e) { *this = VArc(s, m, e); }
VArcAng::VArcAng(const VArc& a) { *this = a; }

VArcAng& VArcAng::operator=(const VArc& a)
{
    center = a.GetCenter();
    radius = VGetDist(center.x, center.y, a.start.x, a.start.y);
    sa = VGetAngle(center.x, center.y, a.start.x, a.start.y);
    ea = VGetAngle(center.x, center.y, a.end.x, a.end.y);
    // A full circle is taken as counter-clockwise without comparing sweeps, since its ends
    // coincide and IsCircle of this form asks for that direction.
    if (a.start == a.end && a.mid != a.start)
        ccw = 1;
    else
        ccw = VGetInAngle(a.start.x, a.start.y, a.end.x, a.end.y, center.x, center.y, 1) >=
                      VGetInAngle(a.start.x, a.start.y, a.mid.x, a.mid.y, center.x, center.y, 1)
                  ? 1
                  : 0;
    return *this;
}

int VArcAng::operator==(const VArc& o) const { return VArc(*this) == o; }
int VArcAng::operator!=(const VArc& o) const { return (*this == o) ? 0 : 1; }
int VArcAng::operator==(const VArcAng& o) const { return VArc(*this) == VArc(o); }
int VArcAng::operator!=(const VArcAng& o) const { return (*this == o) ? 0 : 1; }

VPt VArcAng::GetStart() const { return OnCircle(center, radius, sa); }
void VArcAng::GetStart(VPt* out) const { *out = GetStart(); }
VPt VArcAng::GetEnd() const { return OnCircle(center, radius, ea); }
void VArcAng::GetEnd(VPt* out) const { *out = GetEnd(); }

// The difference is taken in the running direction and then wrapped: from 350 to 10 degrees
// counter-clockwise, -340 becomes 20.
double VArcAng::GetInAngle() const { return ccw ? VGetAngle2Pi(ea - sa) : VGetAngle2Pi(sa - ea); }

int VArcAng::IsCircle() const { return VIsZero(sa - ea) && ccw ? 1 : 0; }

void VArcAng::TurnLeft(int dir)
{
    if (dir != static_cast<int>(ccw)) Turn();
}

// Direction and angles have to change together; flipping ccw alone would give the rest of the
// circle instead of the same arc.
void VArcAng::Turn()
{
    ccw = ccw ? 0 : 1;
    std::swap(sa, ea);
}

VArcAng VArcAng::operator*(const VMatrix& m) const
{
    VArcAng r(*this);
    r.Matrix(m);
    return r;
}

VArcAng& VArcAng::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

// Going through three points lets centre, radius, angles and direction all follow from the moved
// arc, including the change of direction under a mirror.
void VArcAng::Matrix(const VMatrix& m)
{
    VArc a(*this);
    a.Matrix(m);
    *this = a;
}

void VArcAng::MatrixUP(const VGMatrix& g)
{
    VArc a(*this);
    a.MatrixUP(g);
    *this = a;
}

void VArcAng::MatrixPU(const VGMatrix& g)
{
    VArc a(*this);
    a.MatrixPU(g);
    *this = a;
}

template <class F> int VArcAng::WriteTo(F* f) const
{
    const BYTE version = 1;
    return VRecPut(f, version) && VFileWrite(f, center) && VRecPut(f, radius) && VRecPut(f, sa) && VRecPut(f, ea) &&
                   VRecPut(f, ccw)
               ? 1
               : 0;
}

int VArcAng::Write(CFile* f) const { return WriteTo(f); }
int VArcAng::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VArcAng::ReadFrom(F* f)
{
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    return VFileRead(f, &center) && VRecGet(f, &radius) && VRecGet(f, &sa) && VRecGet(f, &ea) && VRecGet(f, &ccw) ? 1
                                                                                                                  : 0;
}

int VArcAng::Read(CFile* f) { return ReadFrom(f); }
int VArcAng::ReadSpan(VMemSpan* s) { return ReadFrom(s); }
