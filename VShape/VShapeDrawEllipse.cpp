#include "VShapeDrawInternal.h"

#include "VCircle.h"
#include "VEllipse.h"
#include "VGeom.h"
#include "VRectAng.h"
#include "VShapeDrawRun.h"

#include <algorithm>
#include <cmath>

namespace VShapeDrawing {
namespace {

// VMatrix::Turn by the angle whose cosine is c and sine s, in its order of operations.
void TurnBy(VMatrix* m, double c, double s)
{
    const double r1[3] = {m->m11, m->m12, m->dx};
    const double r2[3] = {m->m21, m->m22, m->dy};
    m->m11 = c * r1[0] - s * r2[0];
    m->m12 = c * r1[1] - s * r2[1];
    m->dx = c * r1[2] - s * r2[2];
    m->m21 = s * r1[0] + c * r2[0];
    m->m22 = s * r1[1] + c * r2[1];
    m->dy = s * r1[2] + c * r2[2];
}

// The cosine and sine of x, |x| up to 1e5, each within 1e-15 of the library's (some four ulps;
// the test holds them to it): the turn taken back by a quarter's multiple in three parts of
// it, each product exact, then the polynomials of the usual kernels on the eighth of a turn left.
// False, setting nothing, for another x.
bool NearTurn(double x, double* c, double* s)
{
    if (!(std::fabs(x) <= 1e5)) return false;
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kPio2a = 1.57079632673412561417e+00, kPio2b = 6.07710050630396597660e-11,
                     kPio2c = 2.02226624871116645580e-21;
    // The nearest whole number, exactly, by the sum's rounding at 2^52.
    constexpr double kRound = 6755399441055744.0;
    const double k = (x * kTwoOverPi + kRound) - kRound;
    const double r = ((x - k * kPio2a) - k * kPio2b) - k * kPio2c;
    // In pairs of terms, so that the sums wait on fewer products.
    const double z = r * r, z2 = z * z, z4 = z2 * z2;
    const double sp = (-1.66666666666666324348e-01 + z * 8.33333333332248946124e-03) +
                      z2 * (-1.98412698298579493134e-04 + z * 2.75573137070700676789e-06) +
                      z4 * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10);
    const double cp = (4.16666666666666019037e-02 + z * -1.38888888888741095749e-03) +
                      z2 * (2.48015872894767294178e-05 + z * -2.75573143513906633035e-07) +
                      z4 * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11);
    const double sr = r + r * z * sp;
    const double cr = (1.0 - 0.5 * z) + z2 * cp;
    switch (static_cast<long long>(k) & 3) {
    case 0: *c = cr, *s = sr; break;
    case 1: *c = -sr, *s = cr; break;
    case 2: *c = -cr, *s = -sr; break;
    default: *c = sr, *s = -cr; break;
    }
    return true;
}

template <typename E> SemiAxes AxesOf(const E& e)
{
    SemiAxes s;
    VTiltedHalfSides(e.corner1, e.corner2, e.tilt, &s.r1, &s.r2);
    return s;
}

bool UnderCurveLimit(const SemiAxes& a) { return a.r1 < kCurveLimit && a.r2 < kCurveLimit; }

// Whether an ellipse of these semi-axes stays under the curve limit through m, known without
// measuring the mapped ellipse: its mapped semi-axes are at most the mapped half diagonal, under
// 1.5 times the larger semi-axis times what m stretches a length by, which is at most the sum of
// its coefficients' sizes; the margin leaves rounding no say. False when it may not.
bool FarUnderCurveLimit(const SemiAxes& a, const VMatrix* m)
{
    const double stretch = m ? std::fabs(m->m11) + std::fabs(m->m12) + std::fabs(m->m21) + std::fabs(m->m22) : 1.0;
    return std::max(a.r1, a.r2) * stretch < kCurveLimit / 2;
}

} // namespace

// A turned ellipse in its own frame, w by h from its first corner (x1, y1) there: the world turned
// by the angle whose cosine is c and sine s.
void DrawFramedEllipse(CDC* dc, double c, double s, double x1, double y1, int w, int h, VPixelRun* kept)
{
    if (kept) kept->count = 0;
    if (Far(w, 0) <= 1 && Far(h, 0) <= 1) return;
    const XFORM x = VShapeDrawTurnXform(c, s, x1, y1);
    if (w != 0 && h != 0) {
        dc->EllipseInWorld(x, 0, 0, w, h, kept);
        return;
    }
    XFORM saved;
    dc->GetWorldTransform(&saved);
    const int oldMode = dc->SetGraphicsMode(GM_ADVANCED);
    dc->SetWorldTransform(&x);
    dc->MoveTo(0, 0);
    dc->LineTo(w, h);
    dc->SetWorldTransform(&saved);
    dc->SetGraphicsMode(oldMode);
}

namespace {

// The same from (x1, y1) to (x2, y2): the far corner turned back into the frame gives its size.
// One sine and cosine serve both ways: the library's cosine is even and its sine odd to the last
// bit, so turning by the negated sine equals VMatrix::Turn(-tilt) after the move.
void DrawTurnedEllipse(CDC* dc, double c, double s, double x1, double y1, double x2, double y2)
{
    VMatrix toFrame;
    toFrame.Move(-x1, -y1);
    TurnBy(&toFrame, c, -s);
    double wx = x2, hy = y2;
    VShapeDrawConvXY(toFrame, &wx, &hy);
    DrawFramedEllipse(dc, c, s, x1, y1, VGCCRound(wx), VGCCRound(hy));
}

} // namespace
} // namespace VShapeDrawing

XFORM VShapeDrawTurnXform(double c, double s, double x, double y)
{
    XFORM t;
    t.eM11 = static_cast<float>(c);
    t.eM12 = static_cast<float>(s);
    t.eM21 = static_cast<float>(-s);
    t.eM22 = static_cast<float>(c);
    t.eDx = static_cast<float>(x);
    t.eDy = static_cast<float>(y);
    return t;
}

namespace {

// VShapeDrawUnitTurn's, the direction's length in *length.
bool UnitTurn(double ux, double uy, double* c, double* s, double* length)
{
    const double r = std::sqrt(ux * ux + uy * uy);
    *length = r;
    if (!(r > 1e-100 && r < 1e100)) return false;
    const double tc = ux / r, ts = uy / r;
    // Only a direction plainly off no turn is taken (the angle is then at least |ts|).
    const double zero = VGetZero();
    if (!(zero < 0.5) || !(tc < 0 || std::fabs(ts) > zero + 1e-9)) return false;
    *c = tc;
    *s = ts;
    return true;
}

} // namespace

bool VShapeDrawUnitTurn(double ux, double uy, double* c, double* s)
{
    double length = 0;
    return UnitTurn(ux, uy, c, s, &length);
}

bool VShapeDrawTurnOfDirection(double ux, double uy, double x1, double y1, double x2, double y2, double* c, double* s,
                               int* w, int* h, double moved)
{
    double tc = 0, ts = 0, length = 0;
    if (!UnitTurn(ux, uy, &tc, &ts, &length)) return false;
    // Its cosine and sine move by at most twice the direction's move over its length, beside the
    // few ulps of their own division; the direction moved stands for is taken only where it is
    // as plainly a turn.
    const double off = moved > 0 ? 3 * moved / length + 1e-15 : 0.0;
    if (off > 0 && !(length > 1e-99 && length < 1e99 && (tc < -off || std::fabs(ts) > VGetZero() + 1e-9 + off)))
        return false;
    const double kSlack = kVShapeDrawTurnSlack + off;
    const auto sameFloat = [kSlack](double v) {
        return static_cast<float>(v - kSlack) == static_cast<float>(v + kSlack);
    };
    if (!sameFloat(tc) || !sameFloat(ts)) return false;
    // The frame's size rounds alike for any turn that near: the far corner turned back about the
    // first, within the slack of the frame's own arithmetic.
    const double wx = (y2 * ts + x2 * tc) - (tc * x1 + ts * y1);
    const double hy = (y2 * tc - x2 * ts) + (ts * x1 - tc * y1);
    const double reach = 1 + std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2);
    // Beside the turn's own slack, the offset's and the rounding of the products it moves.
    const double slack = 4 * kVShapeDrawTurnSlack * reach + (off > 0 ? (off + 2e-15) * reach : 0.0);
    // Device rounding changes at the halves, away from zero: none may lie within the slack.
    const auto roundsAlike = [slack, off](double v) {
        const double a = std::fabs(v);
        if (!(a < (off > 0 ? 1e9 - slack : 1e9))) return false;
        return std::fabs(a - static_cast<double>(static_cast<long long>(a)) - 0.5) > slack;
    };
    if (!roundsAlike(wx) || !roundsAlike(hy)) return false;
    *c = tc;
    *s = ts;
    *w = VGCCRound(wx);
    *h = VGCCRound(hy);
    return true;
}

namespace VShapeDrawing {
namespace {

// underLimit: both semi-axes of the device ellipse lie under the curve limit.
void DrawEllipseDevice(const VEllipse& deviceEllipse, CDC* dc, const VShapeDrawPrm* prm, bool underLimit)
{
    const VEllipse& d = deviceEllipse;
    if (underLimit)
        VShapeDrawEllipseGdi(dc, d.corner1.x, d.corner1.y, d.corner2.x, d.corner2.y, d.tilt);
    else
        DrawDeviceFallback(d, dc, prm, true);
}

void DrawEllipseArcDevice(const VEllipseArc& deviceArc, CDC* dc, const VShapeDrawPrm* prm)
{
    const VEllipseArc& d = deviceArc;
    const SemiAxes axes = AxesOf(d);
    if (axes.r1 < kCurveLimit && axes.r2 < kCurveLimit)
        VShapeDrawEllipseArcGdi(dc, d.dir, d.corner1.x, d.corner1.y, d.corner2.x, d.corner2.y, d.tilt, d.GetStart(),
                                d.GetEnd());
    else
        DrawDeviceFallback(d, dc, prm, false);
}

} // namespace

EllipseMeasure MeasureEllipse(const VEllipse& e)
{
    EllipseMeasure m;
    m.c = std::cos(e.tilt);
    m.s = std::sin(e.tilt);
    VPt p = e.corner1, q = e.corner2;
    if (!VIsZero(e.tilt)) {
        const VPt mid{(e.corner1.x + e.corner2.x) / 2.0, (e.corner1.y + e.corner2.y) / 2.0};
        VMatrix t;
        t.Move(-mid.x, -mid.y);
        TurnBy(&t, m.c, -m.s);
        t.Move(mid.x, mid.y);
        VShapeDrawConvXY(t, &p.x, &p.y);
        VShapeDrawConvXY(t, &q.x, &q.y);
    }
    m.axes.r1 = std::fabs(q.x - p.x) / 2.0;
    m.axes.r2 = std::fabs(q.y - p.y) / 2.0;
    return m;
}

EllipseMeasure MeasureEllipseToDecide(const VEllipse& e, const VMatrix* toDevice, bool nearTurn)
{
    EllipseMeasure m;
    if (nearTurn && NearTurn(e.tilt, &m.c, &m.s)) {
        m.nearTurn = true;
    } else {
        m.c = std::cos(e.tilt);
        m.s = std::sin(e.tilt);
    }
    if (VIsZero(e.tilt)) {
        m.axes.r1 = std::fabs(e.corner2.x - e.corner1.x) / 2.0;
        m.axes.r2 = std::fabs(e.corner2.y - e.corner1.y) / 2.0;
        return m;
    }
    // The corners' difference turned back: the frame's sides, within some ulps of the turn about
    // the centre, whose rounding follows the coordinates' size.
    const double dx = e.corner2.x - e.corner1.x, dy = e.corner2.y - e.corner1.y;
    m.axes.r1 = std::fabs(m.c * dx + m.s * dy) / 2.0;
    m.axes.r2 = std::fabs(m.c * dy - m.s * dx) / 2.0;
    const double slack =
        1e-14 * (1 + std::fabs(e.corner1.x) + std::fabs(e.corner1.y) + std::fabs(e.corner2.x) + std::fabs(e.corner2.y));
    // Every ellipse that may be a circle takes its radius from the measure itself, and one that
    // far from the circles and from the curve limit decides alike either way.
    const double apart = std::fabs(m.axes.r1 - m.axes.r2);
    const double stretch = toDevice ? std::fabs(toDevice->m11) + std::fabs(toDevice->m12) + std::fabs(toDevice->m21) +
                                          std::fabs(toDevice->m22)
                                    : 1.0;
    const double reach = std::max(m.axes.r1, m.axes.r2) * stretch;
    if (!(apart > 1e-4 + 4 * slack) || !(std::fabs(reach - kCurveLimit / 2) > 4 * slack * stretch))
        return MeasureEllipse(e);
    return m;
}

namespace {

// The run of the turned frame.
RunMade Framed(double tc, double ts, const VPt& c1, int w, int h, DeviceRun* run)
{
    run->call = DeviceRun::kFramed;
    run->framed[0] = tc;
    run->framed[1] = ts;
    run->framed[2] = c1.x;
    run->framed[3] = c1.y;
    run->line[0] = POINT{w, h};
    return RunMade::kMade;
}

} // namespace

// The common runs of an ellipse under a uniform matrix: a circle's where the semi-axes meet, else
// the turned frame of a tilt its device direction gives exactly.
RunMade EllipseRun(const VEllipse& e, const EllipseMeasure& m, const VMatrix* toDevice, VShapeDrawPrm* prm,
                   DeviceRun* run)
{
    if (std::fabs(m.axes.r1 - m.axes.r2) < 1e-4) {
        const VCircle circle(VPt{(e.corner1.x + e.corner2.x) / 2, (e.corner1.y + e.corner2.y) / 2}, m.axes.r2);
        if (Flags(prm) & VSHAPEDRAW_CURVE) return RunMade::kGeneral;
        return CircleRun(circle, toDevice, run);
    }
    if (!toDevice || !FarUnderCurveLimit(m.axes, toDevice)) return RunMade::kGeneral;
    VPt c1 = e.corner1, c2 = e.corner2;
    VPt ahead{c1.x + 10.0 * m.c, c1.y + 10.0 * m.s};
    VShapeDrawConvXY(*toDevice, &c1.x, &c1.y);
    VShapeDrawConvXY(*toDevice, &c2.x, &c2.y);
    VShapeDrawConvXY(*toDevice, &ahead.x, &ahead.y);
    // The device tilt is only turned back into its cosine and sine: where the direction gives
    // them as exactly as the angle would, no angle is taken.
    double tc = 1, ts = 0;
    int w = 0, h = 0;
    const double ux = ahead.x - c1.x, uy = ahead.y - c1.y;
    const auto exactRun = [&] {
        EllipseMeasure exact = m;
        exact.c = std::cos(e.tilt);
        exact.s = std::sin(e.tilt);
        exact.nearTurn = false;
        return EllipseRun(e, exact, toDevice, prm, run);
    };
    // The bound below follows the plain conversion's arithmetic.
    if (m.nearTurn && !VShapeDrawIsPlain(*toDevice)) return exactRun();
    if (m.nearTurn) {
        // How far the direction of the library's cosine and sine may lie from this one: the
        // point ahead moves by ten times theirs and may round an ulp otherwise, its mapping as
        // much again at the size of its terms.
        const double first = std::fabs(e.corner1.x) + std::fabs(e.corner1.y) + 10;
        const double stretch =
            std::fabs(toDevice->m11) + std::fabs(toDevice->m12) + std::fabs(toDevice->m21) + std::fabs(toDevice->m22);
        const double moved = stretch * (2e-14 + 2.3e-16 * first) +
                             1e-15 * (stretch * first + std::fabs(toDevice->dx) + std::fabs(toDevice->dy)) +
                             2.3e-16 * (std::fabs(ux) + std::fabs(uy));
        if (VShapeDrawTurnOfDirection(ux, uy, c1.x, c1.y, c2.x, c2.y, &tc, &ts, &w, &h, moved))
            return Framed(tc, ts, c1, w, h, run);
        // Too near a bound for the offset: the library's own.
        return exactRun();
    }
    if (!VShapeDrawTurnOfDirection(ux, uy, c1.x, c1.y, c2.x, c2.y, &tc, &ts, &w, &h)) return RunMade::kGeneral;
    return Framed(tc, ts, c1, w, h, run);
}

void DrawEllipse(const VEllipse& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (g) {
        if (toDevice && !Uniform(toDevice)) {
            DrawDividedConverted(&e, dc, g, toDevice, prm, (~*g).GetScaleX(), true);
            return;
        }
        VEllipse d(e);
        d.MatrixUP(*g);
        if (toDevice) d.Matrix(*toDevice);
        const SemiAxes axes = AxesOf(d);
        if (std::fabs(axes.r1 - axes.r2) < 1e-4) {
            const VCircle circle(VPt{(d.corner1.x + d.corner2.x) / 2, (d.corner1.y + d.corner2.y) / 2}, axes.r2);
            DrawCircleDevice(circle, dc, nullptr, prm);
            return;
        }
        DrawEllipseDevice(d, dc, prm, UnderCurveLimit(axes));
        return;
    }
    if (!Uniform(toDevice)) {
        DrawDividedConverted(&e, dc, nullptr, toDevice, prm, (~*toDevice).GetScaleX(), true);
        return;
    }
    const EllipseMeasure m = MeasureEllipseToDecide(e, toDevice);
    DeviceRun run;
    if (EllipseRun(e, m, toDevice, prm, &run) == RunMade::kMade) {
        run.Emit(dc);
        return;
    }
    if (std::fabs(m.axes.r1 - m.axes.r2) < 1e-4) {
        const VCircle circle(VPt{(e.corner1.x + e.corner2.x) / 2, (e.corner1.y + e.corner2.y) / 2}, m.axes.r2);
        DrawCircleDevice(circle, dc, toDevice, prm);
        return;
    }
    VEllipse d(e);
    if (toDevice) {
        VPt ahead{d.corner1.x + 10.0 * m.c, d.corner1.y + 10.0 * m.s};
        VShapeDrawConvXY(*toDevice, &d.corner1.x, &d.corner1.y);
        VShapeDrawConvXY(*toDevice, &d.corner2.x, &d.corner2.y);
        VShapeDrawConvXY(*toDevice, &ahead.x, &ahead.y);
        d.tilt = VGetAngle(d.corner1.x, d.corner1.y, ahead.x, ahead.y);
    }
    DrawEllipseDevice(d, dc, prm, FarUnderCurveLimit(m.axes, toDevice) || UnderCurveLimit(AxesOf(d)));
}

void DrawEllipseArc(const VEllipseArc& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (g) {
        if (toDevice && !Uniform(toDevice)) {
            DrawDividedConverted(&e, dc, g, toDevice, prm, (~*g).GetScaleX(), false);
            return;
        }
        VEllipseArc d(e);
        d.MatrixUP(*g);
        if (toDevice) d.Matrix(*toDevice);
        DrawEllipseArcDevice(d, dc, prm);
        return;
    }
    if (!Uniform(toDevice)) {
        DrawDividedConverted(&e, dc, nullptr, toDevice, prm, (~*toDevice).GetScaleX(), false);
        return;
    }
    VEllipseArc d(e);
    if (toDevice) d.Matrix(*toDevice);
    DrawEllipseArcDevice(d, dc, prm);
}

} // namespace VShapeDrawing

void VShapeDrawEllipseGdi(CDC* dc, double x1, double y1, double x2, double y2, double tilt)
{
    using namespace VShapeDrawing;
    if (VIsZero(tilt)) {
        const int l = VGCCRound(x1), t = VGCCRound(y1), r = VGCCRound(x2), b = VGCCRound(y2);
        if (Far(l, r) <= 1 && Far(t, b) <= 1) return;
        if (l != r && t != b) {
            dc->Ellipse(l, t, r, b);
        } else {
            dc->MoveTo(l, t);
            dc->LineTo(r, b);
        }
        return;
    }
    DrawTurnedEllipse(dc, std::cos(tilt), std::sin(tilt), x1, y1, x2, y2);
}

void VShapeDrawEllipseArcGdi(CDC* dc, BYTE direction, double x1, double y1, double x2, double y2, double tilt,
                             const VPt& start, const VPt& end)
{
    using namespace VShapeDrawing;
    const int arcDirection = direction ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE;
    if (VIsZero(tilt)) {
        const int l = VGCCRound(x1), t = VGCCRound(y1), r = VGCCRound(x2), b = VGCCRound(y2);
        if (Far(l, r) <= 1 && Far(t, b) <= 1) return;
        if (l == r || t == b) {
            dc->MoveTo(l, t);
            dc->LineTo(r, b);
            return;
        }
        const int old = dc->SetArcDirection(arcDirection);
        dc->Arc(l, t, r, b, VGCCRound(start.x), VGCCRound(start.y), VGCCRound(end.x), VGCCRound(end.y));
        dc->SetArcDirection(old);
        return;
    }
    VMatrix toFrame;
    toFrame.Move(-x1, -y1);
    toFrame.Turn(-tilt);
    double wx = x2, hy = y2;
    toFrame.ConvXY(&wx, &hy);
    const int w = VGCCRound(wx), h = VGCCRound(hy);
    if (Far(w, 0) <= 1 && Far(h, 0) <= 1) return;
    XFORM saved;
    dc->GetWorldTransform(&saved);
    const int oldMode = dc->SetGraphicsMode(GM_ADVANCED);
    XFORM x;
    x.eM11 = static_cast<float>(std::cos(tilt));
    x.eM12 = static_cast<float>(std::sin(tilt));
    x.eM21 = static_cast<float>(-std::sin(tilt));
    x.eM22 = static_cast<float>(std::cos(tilt));
    x.eDx = static_cast<float>(x1);
    x.eDy = static_cast<float>(y1);
    dc->SetWorldTransform(&x);
    if (w != 0 && h != 0) {
        double sx = start.x, sy = start.y, ex = end.x, ey = end.y;
        toFrame.ConvXY(&sx, &sy);
        toFrame.ConvXY(&ex, &ey);
        const int old = dc->SetArcDirection(arcDirection);
        dc->Arc(0, 0, w, h, VGCCRound(sx), VGCCRound(sy), VGCCRound(ex), VGCCRound(ey));
        dc->SetArcDirection(old);
    } else {
        dc->MoveTo(0, 0);
        dc->LineTo(w, h);
    }
    dc->SetWorldTransform(&saved);
    dc->SetGraphicsMode(oldMode);
}
