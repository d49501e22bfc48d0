#include "VShapeDraw.h"

#include "CDC.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VCircleChords.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGBounds.h"
#include "VGCCPointBuff.h"
#include "VGJoin.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VItem.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPixelRun.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VQuickAngle.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeDrawInternal.h"
#include "VSpline.h"
#include "VString.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr double kTwoPi = 6.283185307179586476925;
// The device's curve calls take radii and semi-axes below this; larger curves become chords.
constexpr double kCurveLimit = 10000.0;

std::uint32_t Flags(const VShapeDrawPrm* prm) { return prm ? prm->flags : 0; }

bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

VPt Map(const VMatrix* m, VPt p)
{
    if (m) VShapeDrawConvXY(*m, &p.x, &p.y);
    return p;
}

VPt MapUP(const VGMatrix* g, const VMatrix* m, VPt p)
{
    if (g) g->ConvXYUP(&p.x, &p.y);
    return Map(m, p);
}

// The distance of two device coordinates, without overflow.
long long Far(int a, int b) { return std::llabs(static_cast<long long>(a) - b); }

bool Uniform(const VMatrix* m) { return !m || VGMatrixIsSameXYScale(*m); }

CPoint Round(const VPt& p) { return CPoint(VGCCRound(p.x), VGCCRound(p.y)); }

void Dot(CDC* dc, const CPoint& p)
{
    dc->MoveTo(p.x, p.y);
    dc->LineTo(p.x, p.y);
}

VShapeDrawPrm Nested(const VShapeDrawPrm* prm, std::uint32_t add, bool keepUser)
{
    VShapeDrawPrm p;
    p.flags = Flags(prm) | add;
    p.user = (keepUser && prm) ? prm->user : nullptr;
    return p;
}

void Draw(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm);

void DrawFramedEllipse(CDC* dc, double c, double s, double x1, double y1, int w, int h, VPixelRun* kept = nullptr);

// What the plain drawing of a curve hands the device: one call and its arguments. Its points lie
// in a buffer of the maker's.
struct DeviceRun {
    enum Call : std::uint16_t { kNothing, kPolygon, kPolyline, kPolylineTo, kLine, kFramed };
    Call call = kNothing;
    const POINT* pts = nullptr;
    int count = 0;
    // kLine: from line[0] to line[1] (a dot where they meet); kFramed: the frame's size.
    POINT line[2] = {};
    // kFramed: the turn's cosine and sine and the frame's first corner, and where the run is kept,
    // the pixels the device stepped for it.
    double framed[4] = {};
    VPixelRun pixels;

    void Dot(const CPoint& p)
    {
        call = kLine;
        line[0] = line[1] = POINT{p.x, p.y};
    }
    // keep: where the device's own pixels of a framed ellipse are wanted.
    void Emit(CDC* dc, VPixelRun* keep = nullptr) const
    {
        switch (call) {
        case kNothing: break;
        case kPolygon: dc->Polygon(pts, count); break;
        case kPolyline: dc->Polyline(pts, count); break;
        case kPolylineTo: dc->PolylineTo(pts, count); break;
        case kLine:
            dc->MoveTo(line[0].x, line[0].y);
            dc->LineTo(line[1].x, line[1].y);
            break;
        case kFramed:
            DrawFramedEllipse(dc, framed[0], framed[1], framed[2], framed[3], line[0].x, line[0].y, keep);
            break;
        }
    }
};

// Whether the maker gave the run, or left the shape to the general way without drawing anything.
enum class RunMade { kMade, kGeneral };

// One buffer per thread for the points of the run made last.
[[gnu::noinline]] std::vector<POINT>& RunPoints()
{
    thread_local std::vector<POINT> pts;
    return pts;
}

// The centre of the circle through three device points; the chord's midpoint when they are collinear.
VPt CenterOf(const VPt& s, const VPt& m, const VPt& e)
{
    VPt c;
    VGetCirCenter(s.x, s.y, e.x, e.y, m.x, m.y, &c.x, &c.y);
    if (!Finite(c)) c = VPt{(s.x + e.x) / 2, (s.y + e.y) / 2};
    return c;
}

// A device arc measured once for its chords. VPoly::ArcToLine and the chord count asked for the
// same centre, sweep and turn again in each of their steps, some twenty atan2 an arc; these are
// the very expressions they evaluate, so the chord count and angles come out bit for bit as before.
struct DeviceArcWalk {
    VPt c;
    double r = 0, sweep = 0, len = 0, base = 0, fwd = 1;
    // The start's direction from the centre, as a unit vector.
    double startCos = 1, startSin = 0;
};

// Whether the mid-point comes first going counterclockwise from the start, by the order of the
// three directions from c, where each pair of them lies plainly apart and plainly off opposite:
// there the angles' own comparison, rounding and snapping to zero included, cannot answer
// otherwise. False, leaving the answer to the angles, for every nearer case.
bool PlainTurn(const VPt& c, const VArc& arc, bool* left)
{
    const double tolerance = VGetZero();
    if (!(tolerance < 1e-3)) return false;
    const double k = 4 * tolerance + 1e-9, k2 = k * k;
    const double sx = arc.start.x - c.x, sy = arc.start.y - c.y;
    const double mx = arc.mid.x - c.x, my = arc.mid.y - c.y;
    const double ex = arc.end.x - c.x, ey = arc.end.y - c.y;
    const double ns = sx * sx + sy * sy, nm = mx * mx + my * my, ne = ex * ex + ey * ey;
    const double sm = sx * my - sy * mx, me = mx * ey - my * ex, es = ex * sy - ey * sx;
    if (!(sm * sm > k2 * ns * nm) || !(me * me > k2 * nm * ne) || !(es * es > k2 * ne * ns)) return false;
    // In counterclockwise order at most one of the three turns exceeds a half turn.
    *left = (sm > 0) + (me > 0) + (es > 0) >= 2;
    return true;
}

// False for what the general path must judge itself: a closed arc, or no finite centre.
bool MeasureDeviceArc(const VArc& arc, DeviceArcWalk* w)
{
    if (arc.start == arc.end) return false;
    VPt c;
    if (!VGetCirCenter(arc.start.x, arc.start.y, arc.end.x, arc.end.y, arc.mid.x, arc.mid.y, &c.x, &c.y) || !Finite(c))
        return false;
    const double a1 = VGetAngle(c.x, c.y, arc.start.x, arc.start.y);
    const double a2 = VGetAngle(c.x, c.y, arc.end.x, arc.end.y);
    const double ccw = VGetInAngle(a1, a2, 1);
    bool left = false;
    if (!PlainTurn(c, arc, &left)) {
        const double a3 = VGetAngle(c.x, c.y, arc.mid.x, arc.mid.y);
        left = ccw >= VGetInAngle(a1, a3, 1);
    }
    w->c = c;
    w->r = VGetDist(c.x, c.y, arc.start.x, arc.start.y);
    w->startCos = (arc.start.x - c.x) / w->r;
    w->startSin = (arc.start.y - c.y) / w->r;
    w->sweep = left ? ccw : VGetInAngle(a1, a2, 0);
    w->len = w->r * w->sweep;
    w->base = a1;
    w->fwd = left ? 1.0 : -1.0;
    return true;
}

// An arc measured for its pixels without the angles of its ends: the sweep from the two end
// directions by one quick atan2, which lies within a few units of the last place of the angles'
// own difference. Where the angles would snap to zero or a whole turn, or the turn is not plain, the
// angles' measure decides instead.
struct QuickArc {
    VPt c;
    double r = 0, sweep = 0, fwd = 1;
    double startCos = 1, startSin = 0;
};

bool MeasureQuickArc(const VArc& arc, QuickArc* q)
{
    const double tolerance = VGetZero();
    // The ends' equality within the tolerance, as VPt compares them.
    if (!(tolerance < 1e-3) ||
        (tolerance > std::fabs(arc.start.x - arc.end.x) && tolerance > std::fabs(arc.start.y - arc.end.y)))
        return false;
    VPt c;
    if (!VGetCirCenter(arc.start.x, arc.start.y, arc.end.x, arc.end.y, arc.mid.x, arc.mid.y, &c.x, &c.y) || !Finite(c))
        return false;
    bool left = false;
    if (!PlainTurn(c, arc, &left)) return false;
    const double r = VGetDist(c.x, c.y, arc.start.x, arc.start.y);
    // Far larger radii would leave the chord angle's own rounding a say in the count's margin.
    if (!(r >= 0.5 && r < 1e5) || !(std::fabs(c.x) + r < 1e9) || !(std::fabs(c.y) + r < 1e9)) return false;
    const double sx = arc.start.x - c.x, sy = arc.start.y - c.y;
    const double ex = arc.end.x - c.x, ey = arc.end.y - c.y;
    // An end direction within the tolerance of angle zero has its angle snapped.
    const double k = 2 * tolerance + 1e-9;
    if ((sx > 0 && std::fabs(sy) <= k * sx) || (ex > 0 && std::fabs(ey) <= k * ex)) return false;
    const double turn = VQuickAtan2(sx * ey - sy * ex, sx * ex + sy * ey);
    const double ccw = turn >= 0 ? turn : turn + kTwoPi;
    if (!(ccw > k && ccw < kTwoPi - k)) return false;
    q->c = c;
    q->r = r;
    q->sweep = left ? ccw : kTwoPi - ccw;
    q->fwd = left ? 1.0 : -1.0;
    q->startCos = sx / r;
    q->startSin = sy / r;
    return true;
}

// Whether v lies within tolerance of a point where device rounding changes its pixel.
// The floor through a 64-bit integer where that is exact, sparing the library call each point of
// every curve made.
bool NearHalf(double v, double tolerance)
{
    double f;
    if (std::fabs(v) < 4.0e15) {
        const double t = static_cast<double>(static_cast<long long>(v));
        f = t > v ? t - 1.0 : t;
    } else {
        f = std::floor(v);
    }
    return std::fabs(v - f - 0.5) <= tolerance;
}

// The points VPoly::ArcToLine(pitch) puts between the arc's ends, with its bounds, into a run
// that is reused rather than a heap point each. Only their pixels are ever used, so the walk
// turns by a fixed step instead of a sine and cosine each: it restarts from the exact angle every
// few steps, which holds its drift to some 1e-14 of the radius, and a point within a far wider
// margin of a pixel boundary is taken exactly, so every pixel stays the exact walk's. The first
// step turns from the start's own direction, within a few units of the last place of the exact
// angle's, unless the start angle was snapped to zero and so lies off the start.
// Pixels: each point handed on rounded as the device takes it, sink(x, y); else sink(point).
// VGCCRound of a value known to lie well inside its range, without asking.
inline int RoundInRange(double v) { return v > 0 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5); }

template <bool Pixels, typename Sink>
void WalkChordsAs(const DeviceArcWalk& w, double pitch, Sink&& sink)
{
    const double p = std::max(pitch, 0.001);
    const double q = w.len / p;
    const int c = std::isfinite(q) && q > 0.0 ? static_cast<int>(std::min(q, 1000000.0)) : 0;
    if (c <= 1) return;
    const double perLength = (w.len > 0.0 && std::isfinite(w.sweep / w.len)) ? w.sweep / w.len : 0.0;
    const auto exactAngle = [&](int j) { return w.base + w.fwd * (perLength * (w.len / c * j)); };
    const double step = w.fwd * (perLength * (w.len / c));
    const double stepCos = std::cos(step), stepSin = std::sin(step);
    constexpr int kRestart = 32;
    double u = 0, v = 0;
    for (int j = 1; j < c; ++j) {
        if (j == 1 && w.base != 0.0 && std::isfinite(w.startCos) && std::isfinite(w.startSin)) {
            u = w.startCos * stepCos - w.startSin * stepSin;
            v = w.startCos * stepSin + w.startSin * stepCos;
        } else if ((j - 1) % kRestart == 0) {
            const double a = exactAngle(j);
            u = std::cos(a);
            v = std::sin(a);
        } else {
            const double turned = u * stepCos - v * stepSin;
            v = u * stepSin + v * stepCos;
            u = turned;
        }
        VPt pt{w.c.x + w.r * u, w.c.y + w.r * v};
        const double margin = 1e-12 * (w.r + std::fabs(pt.x) + std::fabs(pt.y));
        const auto exact = [&] {
            const double a = exactAngle(j);
            return VPt{w.c.x + w.r * std::cos(a), w.c.y + w.r * std::sin(a)};
        };
        if constexpr (Pixels) {
            // Rounded here, where the distance to the pixel boundary comes with the rounding: a
            // point within the margin of one is the one NearHalf finds, and takes the exact angle.
            if (std::fabs(pt.x) < 1e9 && std::fabs(pt.y) < 1e9) {
                const int x = RoundInRange(pt.x), y = RoundInRange(pt.y);
                if (std::fabs(pt.x - x) < 0.5 - margin && std::fabs(pt.y - y) < 0.5 - margin) {
                    sink(x, y);
                    continue;
                }
                pt = exact();
            } else if (NearHalf(pt.x, margin) || NearHalf(pt.y, margin)) {
                pt = exact();
            }
            sink(VGCCRound(pt.x), VGCCRound(pt.y));
        } else {
            if (NearHalf(pt.x, margin) || NearHalf(pt.y, margin)) pt = exact();
            sink(pt);
        }
    }
}

template <typename Sink>
void WalkChords(const DeviceArcWalk& w, double pitch, Sink&& sink)
{
    WalkChordsAs<false>(w, pitch, sink);
}

void AppendChords(const DeviceArcWalk& w, double pitch, std::vector<VPt>* out)
{
    WalkChords(w, pitch, [out](const VPt& pt) { out->push_back(pt); });
}

// One run per thread serves every curve: a curve's points are handed on before the next is made.
std::vector<VPt>& ChordRun()
{
    thread_local std::vector<VPt> run;
    run.clear();
    return run;
}

// A point run handed to the device by the rule of the drawing parameters.
void OutputRun(VGCCPointBuff& buff, CDC* dc, int closed, const VShapeDrawPrm* prm)
{
    const int count = buff.GetCount();
    if (count == 0) return;
    const std::uint32_t f = Flags(prm);
    if (closed) {
        if (!prm || (f & VSHAPEDRAW_POLYGON) || !(f & VSHAPEDRAW_CONTINUE)) {
            dc->Polygon(buff.GetPoints(), count);
        } else {
            const POINT first = buff.GetPoints()[0];
            buff.AddPoint(first.x, first.y, 1);
            dc->PolylineTo(buff.GetPoints(), buff.GetCount());
        }
    } else if (f & VSHAPEDRAW_CONTINUE) {
        dc->PolylineTo(buff.GetPoints(), count);
    } else {
        dc->Polyline(buff.GetPoints(), count);
    }
}

// The element as a polyline, drawn in the same form (kinds without a curve of their own).
void DrawConverted(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!g && elm->GetID() == VShapeIDRect) {
        // The corners of its polyline, in its order, without building one for every rectangle.
        const auto* r = static_cast<const VRect*>(elm);
        const VPt corners[4] = {{r->GetLeft(), r->GetBottom()},
                                {r->GetRight(), r->GetBottom()},
                                {r->GetRight(), r->GetTop()},
                                {r->GetLeft(), r->GetTop()}};
        VGCCPointBuffLease buff;
        buff->AppendPts(corners, 4, toDevice);
        const VShapeDrawPrm p2 = Nested(prm, VSHAPEDRAW_POLYGON, true);
        OutputRun(*buff, dc, 1, &p2);
        return;
    }
    VPoly poly;
    if (!VShapeToVPoly(elm, &poly)) return;
    VShapeDrawPrm p2 = Nested(prm, VSHAPEDRAW_POLYGON, true);
    Draw(&poly, dc, g, toDevice, &p2);
}

// A curve under unequal x and y scales: its polyline divided at one unit of the far side of the
// scaling matrix, then mapped point by point.
void DrawDividedConverted(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice,
                          VShapeDrawPrm* prm, double pitch, bool addPolygon)
{
    VPoly poly;
    if (!VShapeToVPoly(elm, &poly)) return;
    pitch = VShapeDrawChordPitch(poly, pitch);
    if (!(pitch > 0)) return;
    poly.ArcToLine(pitch);
    VShapeDrawPrm p2 = Nested(prm, addPolygon ? VSHAPEDRAW_POLYGON : 0, true);
    Draw(&poly, dc, g, toDevice, &p2);
}

// A device-space curve too large for the curve calls: at most 10000 chords of at least one unit.
void DrawDeviceFallback(const VShape& deviceShape, CDC* dc, const VShapeDrawPrm* prm, bool addPolygon)
{
    VPoly poly;
    if (!VShapeToVPoly(&deviceShape, &poly)) return;
    // The polyline's length is the shape's own, without converting the shape a second time.
    const double length = VGGetLength(&poly);
    if (!std::isfinite(length)) return;
    poly.ArcToLine(std::max(1.0, length / 10000.0));
    VShapeDrawPrm p2 = Nested(prm, addPolygon ? VSHAPEDRAW_POLYGON : 0, false);
    Draw(&poly, dc, nullptr, nullptr, &p2);
}

// The common run of a circle on the device (no curve call asked for): a dot, or the chord
// polygon of its radius; nothing where the centre or radius is not finite.
RunMade CircleRun(const VCircle& circle, const VMatrix* toDevice, DeviceRun* run)
{
    if (!Uniform(toDevice)) return RunMade::kGeneral;
    const VPt c = Map(toDevice, circle.center);
    const double r = std::fabs(toDevice ? toDevice->ConvDist(circle.radius) : circle.radius);
    if (!Finite(c) || !std::isfinite(r)) {
        run->call = DeviceRun::kNothing;
        return RunMade::kMade;
    }
    if (VGCCRound(r) <= 1) {
        run->Dot(Round(c));
        return RunMade::kMade;
    }
    // One buffer per thread, grown to the largest circle drawn.
    std::vector<POINT>& pts = RunPoints();
    int count = VCircleChordPolygonOfRadius(c, r, pts.data(), static_cast<int>(pts.size()));
    if (count < 0) {
        pts.resize(static_cast<size_t>(-count));
        count = VCircleChordPolygonOfRadius(c, r, pts.data(), -count);
    }
    if (count <= 0) return RunMade::kGeneral;
    run->call = DeviceRun::kPolygon;
    run->pts = pts.data();
    run->count = count;
    return RunMade::kMade;
}

// Kind 3 in the device form.
void DrawCircleDevice(const VCircle& circle, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!Uniform(toDevice)) {
        DrawDividedConverted(&circle, dc, nullptr, toDevice, prm, (~*toDevice).GetScaleX(), true);
        return;
    }
    if (!(Flags(prm) & VSHAPEDRAW_CURVE)) {
        DeviceRun run;
        if (CircleRun(circle, toDevice, &run) == RunMade::kMade) {
            run.Emit(dc);
            return;
        }
    }
    const VPt c = Map(toDevice, circle.center);
    const double r = std::fabs(toDevice ? toDevice->ConvDist(circle.radius) : circle.radius);
    if (!Finite(c) || !std::isfinite(r)) return;
    const CPoint cc = Round(c);
    const int R = VGCCRound(r);
    if (Flags(prm) & VSHAPEDRAW_CURVE) {
        if (r < kCurveLimit) {
            if (R > 1) dc->Ellipse(cc.x - R, cc.y - R, cc.x + R, cc.y + R);
            else Dot(dc, cc);
        } else {
            DrawDeviceFallback(VCircle(c, r), dc, prm, true);
        }
        return;
    }
    std::vector<POINT>& pts = RunPoints();
    int count = 0;
    // Every chord spans the angle whose sagitta is half a unit; huge radii are held to a bound.
    const double a = std::acos((r - 0.5) / r);
    const double chords = std::min(kTwoPi / a, kVShapeDrawMaxChords);
    const double pitch = kTwoPi * r / chords;
    count = VCircleChordPolygon(c, r, pitch, pts.data(), static_cast<int>(pts.size()));
    if (count < 0) {
        pts.resize(static_cast<size_t>(-count));
        count = VCircleChordPolygon(c, r, pitch, pts.data(), -count);
    }
    if (count > 0) {
        dc->Polygon(pts.data(), count);
        return;
    }
    VShapeDrawPrm p2 = Nested(prm, VSHAPEDRAW_POLYGON, true);
    // The two halves the circle's polyline is made of, from its right and its left end.
    const VPt right{c.x + r, c.y}, left{c.x - r, c.y};
    DeviceArcWalk upper, lower;
    if (MeasureDeviceArc(VArc(right, VPt{c.x, c.y + r}, left), &upper) &&
        MeasureDeviceArc(VArc(left, VPt{c.x, c.y - r}, right), &lower)) {
        std::vector<VPt>& run = ChordRun();
        run.push_back(right);
        AppendChords(upper, pitch, &run);
        run.push_back(left);
        AppendChords(lower, pitch, &run);
        VGCCPointBuffLease buff;
        buff->AppendPts(run.data(), static_cast<int>(run.size()), nullptr);
        OutputRun(*buff, dc, 1, &p2);
        return;
    }
    VPoly poly;
    const VCircle device(c, r);
    if (!VShapeToVPoly(&device, &poly)) return;
    poly.ArcToLine(pitch);
    Draw(&poly, dc, nullptr, nullptr, &p2);
}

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

// Both semi-axes from one measure: each of GetR1 and GetR2 measures them both.
struct SemiAxes {
    double r1 = 0, r2 = 0;
};
template <typename E>
SemiAxes AxesOf(const E& e)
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

}  // namespace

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

bool VShapeDrawTurnOfDirection(double ux, double uy, double x1, double y1, double x2, double y2, double* c, double* s,
                               int* w, int* h)
{
    const double r = std::sqrt(ux * ux + uy * uy);
    if (!(r > 1e-100 && r < 1e100)) return false;
    const double tc = ux / r, ts = uy / r;
    // tc and ts lie within some 2e-15 of the cosine and sine of the angle atan2 gives the direction
    // (kept in a whole turn): what holds for all within kSlack of them holds for those.
    constexpr double kSlack = 1e-14;
    // A direction within the tolerance of no turn snaps to none; only one plainly off it is taken.
    const double zero = VGetZero();
    if (!(zero < 0.5) || !(tc < 0 || std::fabs(ts) > zero + 1e-9)) return false;
    const auto sameFloat = [](double v) {
        return static_cast<float>(v - kSlack) == static_cast<float>(v + kSlack);
    };
    if (!sameFloat(tc) || !sameFloat(ts)) return false;
    // The frame's size rounds alike for any turn that near: the far corner turned back about the
    // first, within the slack of the frame's own arithmetic.
    const double wx = (y2 * ts + x2 * tc) - (tc * x1 + ts * y1);
    const double hy = (y2 * tc - x2 * ts) + (ts * x1 - tc * y1);
    const double slack = 4 * kSlack * (1 + std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2));
    // Device rounding changes at the halves, away from zero: none may lie within the slack.
    const auto roundsAlike = [slack](double v) {
        const double a = std::fabs(v);
        if (!(a < 1e9)) return false;
        return std::fabs(a - static_cast<double>(static_cast<long long>(a)) - 0.5) > slack;
    };
    if (!roundsAlike(wx) || !roundsAlike(hy)) return false;
    *c = tc;
    *s = ts;
    *w = VGCCRound(wx);
    *h = VGCCRound(hy);
    return true;
}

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

// One sine and cosine of the tilt serve the measure and the mapping, each of which would take
// them again: these are the steps of VTiltedHalfSides and VEllipse::Matrix, in their order.
struct EllipseMeasure {
    double c = 1, s = 0;
    SemiAxes axes;
};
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
    if (!VShapeDrawTurnOfDirection(ahead.x - c1.x, ahead.y - c1.y, c1.x, c1.y, c2.x, c2.y, &tc, &ts, &w, &h))
        return RunMade::kGeneral;
    run->call = DeviceRun::kFramed;
    run->framed[0] = tc;
    run->framed[1] = ts;
    run->framed[2] = c1.x;
    run->framed[3] = c1.y;
    run->line[0] = POINT{w, h};
    return RunMade::kMade;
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
    const EllipseMeasure m = MeasureEllipse(e);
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

void DrawArcKind(const VArc& arc, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!g) {
        VShapeDrawArc(arc, dc, toDevice, prm, 0);
        return;
    }
    if (!VMatrixIsSameXYScale(*g)) {
        DrawDividedConverted(&arc, dc, g, toDevice, prm, (~*g).GetScaleX(), true);
        return;
    }
    VArc copy(arc);
    copy.MatrixUP(*g);
    VShapeDrawArc(copy, dc, toDevice, prm, 0);
}

void DrawCircle(const VCircle& circle, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!g) {
        DrawCircleDevice(circle, dc, toDevice, prm);
        return;
    }
    if (!VMatrixIsSameXYScale(*g)) {
        DrawDividedConverted(&circle, dc, g, toDevice, prm, (~*g).GetScaleX(), true);
        return;
    }
    VPt c = circle.center;
    g->ConvXYUP(&c.x, &c.y);
    DrawCircleDevice(VCircle(c, circle.radius * g->GetScaleX()), dc, toDevice, prm);
}

// A polyline with arc segments by the device's line and arc calls; closed with 0x01, a filled path.
void DrawPolyCurves(const VPoly& poly, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    const bool pathFill = poly.closed && (Flags(prm) & VSHAPEDRAW_POLYGON);
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    if (pathFill) dc->BeginPath();
    const int n = poly.GetPtNum();
    const int segments = n < 2 ? 0 : (poly.closed ? n : n - 1);
    const CPoint first = Round(MapUP(g, toDevice, *poly.Pt(0)));
    dc->MoveTo(first.x, first.y);
    for (int i = 0; i < segments; ++i) {
        if (poly.IsArc(i)) {
            VArc arc;
            if (!poly.GetArc(i, &arc)) continue;
            if (g) arc.MatrixUP(*g);
            VShapeDrawArc(arc, dc, toDevice, prm, 1);
        } else {
            const CPoint p = Round(MapUP(g, toDevice, *poly.Pt((i + 1) % n)));
            dc->LineTo(p.x, p.y);
        }
    }
    if (pathFill) {
        dc->CloseFigure();
        dc->EndPath();
        dc->StrokeAndFillPath();
        dc->AbortPath();
    }
    dc->SetBkMode(oldBk);
}

void DrawPoly(const VPoly& poly, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (poly.GetPtNum() == 0) return;
    // Under unequal scales an arc becomes a separate chord run that leaves the current position
    // behind, so curve mode would join the next segment to the wrong point: the run serves instead.
    if (poly.IsRPoly() && (Flags(prm) & VSHAPEDRAW_CURVE) && Uniform(toDevice)) {
        DrawPolyCurves(poly, dc, g, toDevice, prm);
        return;
    }
    VGCCPointBuffLease buff;
    if (poly.IsRPoly()) {
        if (g) buff->AppendPolyUP(poly, *g, toDevice);
        else buff->AppendPoly(poly, toDevice);
    } else if (poly.PtBuff()) {
        if (g) buff->AppendPtsUP(*poly.PtBuff(), *g, toDevice);
        else buff->AppendPts(*poly.PtBuff(), toDevice);
    }
    OutputRun(*buff, dc, poly.closed, prm);
}

void AppendPts(VGCCPointBuff& buff, const VPtBuff& pts, const VGMatrix* g, const VMatrix* toDevice)
{
    if (g) buff.AppendPtsUP(pts, *g, toDevice);
    else buff.AppendPts(pts, toDevice);
}

void DrawSpline(const VSpline& spline, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VGCCPointBuffLease buff;
    const VPtBuff* control = spline.PtBuff();
    const int n = control ? control->GetNum() : 0;
    for (int i = 0; i < n; ++i) {
        const VPt* p = control->Get(i);
        if (!p) continue;
        const CPoint d = Round(MapUP(g, toDevice, *p));
        buff->AddPoint(d.x, d.y, 1);
        const VPtBuff* division = spline.DivPtBuff(i);
        if (division && division->GetNum() > 0) AppendPts(*buff, *division, g, toDevice);
    }
    OutputRun(*buff, dc, spline.closed, prm);
}

void DrawBezier(const VBezier& bezier, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VGCCPointBuffLease buff;
    const VPtBuff* division = bezier.DivPtBuff();
    const VPtBuff* control = bezier.PtBuff();
    if (division && division->GetNum() > 0) AppendPts(*buff, *division, g, toDevice);
    else if (control) AppendPts(*buff, *control, g, toDevice);
    OutputRun(*buff, dc, bezier.closed, prm);
}

// Whether a chain member joins the run being collected rather than being drawn by itself.
bool JoinsRun(const VShape* m)
{
    switch (m->GetID()) {
    case VShapeIDPoint:
    case VShapeIDLine:
    case VShapeIDArc:
    case VShapeIDArcAng:
    case VShapeIDEllipseArc:
    case VShapeIDClothoid: return true;
    case VShapeIDPoly: return !static_cast<const VPoly*>(m)->closed;
    case VShapeIDSpline: return !static_cast<const VSpline*>(m)->closed;
    case VShapeIDBezier: return !static_cast<const VBezier*>(m)->closed;
    default: return false;
    }
}

void DrawMix(const VMix& mix, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    VPoly acc;
    const int n = mix.GetElmNum();
    for (int j = 0; j < n; ++j) {
        const VShape* m = mix.Elm(j);
        if (!m) continue;
        if (!JoinsRun(m)) {
            Draw(m, dc, g, toDevice, prm);
            continue;
        }
        VGPolyPlusVShape(&acc, m);
        const BYTE* modeByte = mix.Mode(j);
        const BYTE mode = modeByte ? *modeByte : 0;
        if (mode & 0x03) {
            if (mode & 0x02) acc.closed = 1;
            Draw(&acc, dc, g, toDevice, prm);
            acc.Clear();
            acc.closed = 0;
        }
    }
    if (acc.GetPtNum() > 0) Draw(&acc, dc, g, toDevice, prm);
}

// The common run of a polyline with arcs: its points as the point buffer takes them.
void PolyRun(const VPoly& poly, const VGMatrix* g, const VMatrix* toDevice, VGCCPointBuff& buff, DeviceRun* run)
{
    if (g) buff.AppendPolyUP(poly, *g, toDevice);
    else buff.AppendPoly(poly, toDevice);
    run->count = buff.GetCount();
    run->pts = buff.GetPoints();
    run->call = run->count == 0 ? DeviceRun::kNothing : poly.closed ? DeviceRun::kPolygon : DeviceRun::kPolyline;
}

RunMade ArcRun(const VArc& arc, const VMatrix* toDevice, const VShapeDrawPrm* prm, DeviceRun* run);

bool g_keepRuns = true;

// The views drawn lately, each by its matrix and tolerance, under a number never given to another:
// a kept run is handed again only through the view it was made in.
struct KeptView {
    double values[16];
    std::uint64_t stamp;
    // Whether any run was kept through it: until then no shape's block is read to find none.
    bool kept;
};

// Null where nothing is kept through user (null: none) and toDevice.
KeptView* ViewOf(const VGMatrix* user, const VMatrix* toDevice)
{
    // A derived kind of matrix may convert otherwise than its coefficients say.
    if (toDevice && !VShapeDrawIsPlain(*toDevice)) return nullptr;
    if (user && typeid(*user) != typeid(VGMatrix)) return nullptr;
    constexpr int kViews = 4;
    thread_local KeptView views[kViews] = {};
    thread_local int next = 0;
    static std::atomic<std::uint64_t> made{0};
    const VGMatrix identity;
    const VMatrix& m = toDevice ? *toDevice : identity;
    const VGMatrix& u = user ? *user : identity;
    const double values[16] = {m.m11,  m.m12,  m.m21,  m.m22, m.dx,        m.dy,
                               u.m11,  u.m12,  u.m21,  u.m22, u.dx,        u.dy,
                               double(u.swapXY), VGetZero(), toDevice ? 1.0 : 0.0, user ? 1.0 : 0.0};
    for (KeptView& v : views)
        if (v.stamp && std::memcmp(v.values, values, sizeof values) == 0) return &v;
    KeptView& v = views[next];
    next = (next + 1) % kViews;
    std::memcpy(v.values, values, sizeof values);
    v.stamp = ++made;
    v.kept = false;
    return &v;
}

}  // namespace

// The block a kept run lives in: this header, the shape's values it was made from, the values its
// call takes beside its points, then the points, as steps of a byte where each lies that near the
// one before. A framed ellipse whose device pixels are kept keeps them in place of its frame.
struct VShapeDrawMemo::Kept {
    enum Flags : std::uint16_t { kPacked = 1, kPixels = 2 };
    // The run of pixels: where its first lies, the bounds and count of its steps.
    struct Pixels {
        std::int32_t x, y;
        std::int8_t left, top, right, bottom;
        std::int32_t count;
    };

    std::uint64_t view;
    std::uint16_t call;
    std::uint16_t keys;
    std::uint16_t extras;
    std::uint16_t flags;
    std::int32_t count;
    std::uint32_t bytes;

    static size_t PointBytes(int count, bool packed)
    {
        const size_t n = count <= 0 ? 0 : packed ? sizeof(POINT) + 2 * static_cast<size_t>(count - 1)
                                                 : sizeof(POINT) * static_cast<size_t>(count);
        return (n + 3) & ~static_cast<size_t>(3);
    }
    const double* Keys() const { return reinterpret_cast<const double*>(this + 1); }
    double* Keys() { return reinterpret_cast<double*>(this + 1); }
    const double* Extras() const { return Keys() + keys; }
    const unsigned char* PointBytes() const { return reinterpret_cast<const unsigned char*>(Extras() + extras); }
    unsigned char* PointBytes() { return reinterpret_cast<unsigned char*>(Keys() + keys + extras); }
    const Pixels* PixelHead() const
    {
        return reinterpret_cast<const Pixels*>(PointBytes() + PointBytes(count, flags & kPacked));
    }
    Pixels* PixelHead() { return reinterpret_cast<Pixels*>(PointBytes() + PointBytes(count, flags & kPacked)); }
    const std::int8_t* Steps() const { return reinterpret_cast<const std::int8_t*>(PixelHead() + 1); }
    std::int8_t* Steps() { return reinterpret_cast<std::int8_t*>(PixelHead() + 1); }
};

namespace {

using Kept = VShapeDrawMemo::Kept;

// The values a kept run of the shape stands for, compared bit for bit; -1 where none is kept.
constexpr int kKeptPolyPoints = 16;
// A polyline's: closed flag, count, its vertices, and up to one arc a vertex by segment and mid-point.
constexpr int kMaxKeys = 2 + 5 * kKeptPolyPoints;

int KeysOf(const VShape* elm, VShapeID kind, double* key, const VShapeDrawMemo** memo)
{
    switch (kind) {
    case VShapeIDCircle: {
        const auto* c = static_cast<const VCircle*>(elm);
        key[0] = c->center.x;
        key[1] = c->center.y;
        key[2] = c->radius;
        *memo = &c->DrawMemo();
        return 3;
    }
    case VShapeIDArc: {
        const auto* a = static_cast<const VArc*>(elm);
        const VPt pts[3] = {a->start, a->mid, a->end};
        for (int i = 0; i < 3; ++i) {
            key[2 * i] = pts[i].x;
            key[2 * i + 1] = pts[i].y;
        }
        *memo = &a->DrawMemo();
        return 6;
    }
    case VShapeIDEllipse: {
        const auto* e = static_cast<const VEllipse*>(elm);
        key[0] = e->corner1.x;
        key[1] = e->corner1.y;
        key[2] = e->corner2.x;
        key[3] = e->corner2.y;
        key[4] = e->tilt;
        *memo = &e->DrawMemo();
        return 5;
    }
    case VShapeIDPoly: {
        // Polylines of straight edges are mapped about as fast as their values are compared.
        const auto* p = static_cast<const VPoly*>(elm);
        const int n = p->GetPtNum();
        if (n < 1 || n > kKeptPolyPoints || !p->IsRPoly()) return -1;
        // The vertices, then each arc by its segment and mid-point.
        int k = 0;
        key[k++] = p->closed;
        key[k++] = n;
        for (int i = 0; i < n; ++i) {
            const VPt* v = p->Pt(i);
            key[k++] = v->x;
            key[k++] = v->y;
        }
        for (int i = 0; i < n; ++i) {
            if (const VPt* h = p->Half(i)) {
                key[k++] = i;
                key[k++] = h->x;
                key[k++] = h->y;
            }
        }
        *memo = &p->DrawMemo();
        return k;
    }
    default: return -1;
    }
}

VPixelRun PixelsOf(const Kept& k)
{
    const Kept::Pixels& p = *k.PixelHead();
    VPixelRun run;
    run.x = p.x;
    run.y = p.y;
    run.left = p.left;
    run.top = p.top;
    run.right = p.right;
    run.bottom = p.bottom;
    run.count = p.count;
    run.steps = k.Steps();
    return run;
}

// The kept run, its points unpacked into the run buffer where they were packed.
DeviceRun RunOf(const Kept& k)
{
    DeviceRun run;
    run.call = static_cast<DeviceRun::Call>(k.call);
    run.count = k.count;
    const unsigned char* bytes = k.PointBytes();
    if (k.count > 0 && (k.flags & Kept::kPacked)) {
        std::vector<POINT>& pts = RunPoints();
        if (pts.size() < static_cast<size_t>(k.count)) pts.resize(static_cast<size_t>(k.count));
        POINT p;
        std::memcpy(&p, bytes, sizeof p);
        pts[0] = p;
        const auto* step = reinterpret_cast<const std::int8_t*>(bytes + sizeof(POINT));
        for (int i = 1; i < k.count; ++i, step += 2) {
            p.x += step[0];
            p.y += step[1];
            pts[static_cast<size_t>(i)] = p;
        }
        run.pts = pts.data();
    } else {
        run.pts = reinterpret_cast<const POINT*>(bytes);
    }
    if (run.call == DeviceRun::kLine) {
        run.line[0] = run.pts[0];
        run.line[1] = run.pts[1];
    } else if (run.call == DeviceRun::kFramed) {
        std::copy(k.Extras(), k.Extras() + 4, run.framed);
        run.line[0] = run.pts[0];
    }
    return run;
}

// Whether every point lies within a byte's step of the one before.
bool Packable(const POINT* pts, int count)
{
    for (int i = 1; i < count; ++i) {
        const long long dx = static_cast<long long>(pts[i].x) - pts[i - 1].x;
        const long long dy = static_cast<long long>(pts[i].y) - pts[i - 1].y;
        if (dx < -128 || dx > 127 || dy < -128 || dy > 127) return false;
    }
    return true;
}

// The run is kept in the shape's block, grown where it lacks room; false, keeping nothing, where
// no room is to be had.
bool Keep(const VShapeDrawMemo& memo, std::uint64_t view, const double* key, int keys, const DeviceRun& run)
{
    const VPixelRun& pixels = run.pixels;
    const bool hasPixels = run.call == DeviceRun::kFramed && pixels.count > 0 && pixels.steps;
    const POINT* pts = run.pts;
    int count = run.count;
    int extras = 0;
    if (run.call == DeviceRun::kLine) {
        pts = run.line;
        count = 2;
    } else if (run.call == DeviceRun::kFramed) {
        // Kept pixels stand for the frame; where the device does not take them, it is made again.
        pts = run.line;
        count = hasPixels ? 0 : 1;
        extras = hasPixels ? 0 : 4;
    } else if (run.call == DeviceRun::kNothing) {
        count = 0;
    }
    const bool packed = count > 1 && Packable(pts, count);
    const size_t bytes = sizeof(Kept) + sizeof(double) * static_cast<size_t>(keys + extras) +
                         Kept::PointBytes(count, packed) +
                         (hasPixels ? sizeof(Kept::Pixels) + 2 * static_cast<size_t>(pixels.count) : 0);
    // A huge run is walked in far more time than it takes to make: it is not worth its room.
    constexpr size_t kMaxBytes = size_t(1) << 16;
    if (bytes > kMaxBytes) {
        memo.Drop();
        return false;
    }
    Kept* k = memo.Get();
    // A block grown for a close view gives its room back when a far one needs much less.
    if (!k || k->bytes < bytes || k->bytes > 2 * bytes + 256) {
        Kept* const old = memo.Release();
        k = static_cast<Kept*>(std::realloc(old, bytes));
        if (!k) {
            std::free(old);
            return false;
        }
        k->bytes = static_cast<std::uint32_t>(bytes);
        memo.Take(k);
    }
    k->view = view;
    k->call = static_cast<std::uint16_t>(run.call);
    k->keys = static_cast<std::uint16_t>(keys);
    k->extras = static_cast<std::uint16_t>(extras);
    k->flags = static_cast<std::uint16_t>((packed ? Kept::kPacked : 0) | (hasPixels ? Kept::kPixels : 0));
    k->count = count;
    std::copy(key, key + keys, k->Keys());
    if (extras) std::copy(run.framed, run.framed + 4, k->Keys() + keys);
    unsigned char* out = k->PointBytes();
    if (packed) {
        std::memcpy(out, pts, sizeof(POINT));
        auto* step = reinterpret_cast<std::int8_t*>(out + sizeof(POINT));
        for (int i = 1; i < count; ++i, step += 2) {
            step[0] = static_cast<std::int8_t>(pts[i].x - pts[i - 1].x);
            step[1] = static_cast<std::int8_t>(pts[i].y - pts[i - 1].y);
        }
    } else if (count > 0) {
        std::memcpy(out, pts, sizeof(POINT) * static_cast<size_t>(count));
    }
    if (hasPixels) {
        *k->PixelHead() =
            Kept::Pixels{pixels.x, pixels.y, pixels.left, pixels.top, pixels.right, pixels.bottom, pixels.count};
        std::copy(pixels.steps, pixels.steps + 2 * pixels.count, k->Steps());
    }
    return true;
}

// The common run of a kind that keeps its runs, through the user matrix g (null: none) and
// toDevice, as Draw hands it the device; buff takes a polyline's points.
RunMade MakeRun(const VShape* elm, VShapeID kind, const VGMatrix* g, const VMatrix* toDevice, VGCCPointBuff* buff,
                DeviceRun* run)
{
    switch (kind) {
    case VShapeIDPoly: PolyRun(*static_cast<const VPoly*>(elm), g, toDevice, *buff, run); return RunMade::kMade;
    case VShapeIDCircle: {
        const auto& c = *static_cast<const VCircle*>(elm);
        if (!g) return CircleRun(c, toDevice, run);
        if (!VMatrixIsSameXYScale(*g)) return RunMade::kGeneral;
        VPt p = c.center;
        g->ConvXYUP(&p.x, &p.y);
        return CircleRun(VCircle(p, c.radius * g->GetScaleX()), toDevice, run);
    }
    case VShapeIDArc: {
        const auto& a = *static_cast<const VArc*>(elm);
        if (!g) return ArcRun(a, toDevice, nullptr, run);
        if (!VMatrixIsSameXYScale(*g)) return RunMade::kGeneral;
        VArc copy(a);
        copy.MatrixUP(*g);
        return ArcRun(copy, toDevice, nullptr, run);
    }
    case VShapeIDEllipse: {
        if (g || !Uniform(toDevice)) return RunMade::kGeneral;
        const auto& e = *static_cast<const VEllipse*>(elm);
        return EllipseRun(e, MeasureEllipse(e), toDevice, nullptr, run);
    }
    default: return RunMade::kGeneral;
    }
}

// The shape drawn from its kept run where that was made from the same values through the same
// view, else drawn afresh and, with keep, its run kept; false, drawing nothing, where the general
// way draws it.
bool DrawKept(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, bool keep)
{
    const VShapeID kind = elm->GetID();
    double key[kMaxKeys];
    const VShapeDrawMemo* memo = nullptr;
    const int keys = KeysOf(elm, kind, key, &memo);
    if (keys < 0) return false;
    KeptView* const seen = ViewOf(g, toDevice);
    if (!seen) return false;
    const std::uint64_t view = seen->stamp;
    // A polyline's points are made in the shared point buffer, leased only when they are made.
    std::optional<VGCCPointBuffLease> buff;
    DeviceRun run;
    const auto make = [&] {
        if (kind == VShapeIDPoly && !buff) buff.emplace();
        return MakeRun(elm, kind, g, toDevice, buff ? buff->operator->() : nullptr, &run);
    };
    if (const Kept* k = seen->kept ? memo->Get() : nullptr;
        k && k->view == view && k->keys == keys &&
        std::memcmp(k->Keys(), key, sizeof(double) * static_cast<size_t>(keys)) == 0) {
        if (!(k->flags & Kept::kPixels)) {
            RunOf(*k).Emit(dc);
            return true;
        }
        if (dc->PixelsAgain(PixelsOf(*k))) return true;
        // The device would not take the pixels now (another clip or pen): the run is made again
        // and drawn, the pixels staying kept for the frames after.
        if (make() != RunMade::kMade) return false;
        run.Emit(dc);
        return true;
    }
    if (make() == RunMade::kGeneral) {
        memo->Drop();
        return false;
    }
    if (!keep) {
        run.Emit(dc);
        return true;
    }
    run.Emit(dc, &run.pixels);
    seen->kept = Keep(*memo, view, key, keys, run) || seen->kept;
    return true;
}

void Draw(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!elm || !dc) return;
    switch (elm->GetID()) {
    case VShapeIDPoint: {
        const CPoint p = Round(MapUP(g, toDevice, static_cast<const VPoint*>(elm)->pt));
        const POINT ends[4] = {{p.x, p.y - 1}, {p.x, p.y + 1}, {p.x - 1, p.y}, {p.x + 1, p.y}};
        dc->LinePairs(ends, 2);
        break;
    }
    case VShapeIDLine: {
        const auto* line = static_cast<const VLine*>(elm);
        const CPoint s = Round(MapUP(g, toDevice, line->start));
        const CPoint e = Round(MapUP(g, toDevice, line->end));
        dc->MoveTo(s.x, s.y);
        dc->LineTo(e.x, e.y);
        break;
    }
    case VShapeIDCircle: DrawCircle(*static_cast<const VCircle*>(elm), dc, g, toDevice, prm); break;
    case VShapeIDCir3Pt: {
        const VCircle circle(*static_cast<const VCir3Pt*>(elm));
        Draw(&circle, dc, g, toDevice, prm);
        break;
    }
    case VShapeIDArc: DrawArcKind(*static_cast<const VArc*>(elm), dc, g, toDevice, prm); break;
    case VShapeIDArcAng: {
        VArc arc;
        arc = *static_cast<const VArcAng*>(elm);
        DrawArcKind(arc, dc, g, toDevice, prm);
        break;
    }
    case VShapeIDRect:
    case VShapeIDRectAng:
    case VShapeIDClothoid: DrawConverted(elm, dc, g, toDevice, prm); break;
    case VShapeIDPoly: DrawPoly(*static_cast<const VPoly*>(elm), dc, g, toDevice, prm); break;
    case VShapeIDSpline: DrawSpline(*static_cast<const VSpline*>(elm), dc, g, toDevice, prm); break;
    case VShapeIDBezier: DrawBezier(*static_cast<const VBezier*>(elm), dc, g, toDevice, prm); break;
    case VShapeIDEllipse: DrawEllipse(*static_cast<const VEllipse*>(elm), dc, g, toDevice, prm); break;
    case VShapeIDEllipseArc: DrawEllipseArc(*static_cast<const VEllipseArc*>(elm), dc, g, toDevice, prm); break;
    case VShapeIDString: {
        const auto* str = static_cast<const VString*>(elm);
        if (!g) {
            VShapeDrawString(str, dc, toDevice, prm);
            break;
        }
        // A working copy takes the paper positions, so the element itself is never changed.
        VString paper(*str);
        paper.MatrixUP(*g);
        VShapeDrawString(&paper, dc, toDevice, prm);
        break;
    }
    case VShapeIDFrame: {
        const auto* frame = static_cast<const VFrame*>(elm);
        for (int i = 0; i <= frame->GetRecCnt(); ++i) {
            const VLine line = frame->GetRecLine(i);
            Draw(&line, dc, g, toDevice, prm);
        }
        for (int j = 0; j <= frame->GetColCnt(); ++j) {
            const VLine line = frame->GetColLine(j);
            Draw(&line, dc, g, toDevice, prm);
        }
        break;
    }
    case VShapeIDItem: {
        const auto* item = static_cast<const VItem*>(elm);
        const VRect box(item->p1, item->p2);
        Draw(&box, dc, g, toDevice, prm);
        VString text;
        text.text = item->text;
        text.p1 = item->p1;
        text.p2 = item->p2;
        text.prm = item->prm;
        Draw(&text, dc, g, toDevice, prm);
        break;
    }
    case VShapeIDMix: DrawMix(*static_cast<const VMix*>(elm), dc, g, toDevice, prm); break;
    default: break;
    }
}

}  // namespace

namespace {

// Outlines up to this long, a text's box among them, are mapped on the stack.
constexpr int kStackOutline = 8;

// The point run AppendPts and OutputRun give a short outline through a plain matrix, without the
// shared buffer: the plain conversion, the buffer's rounding, and its rule of leaving out a point
// within one pixel of the point kept last. A derived matrix may convert otherwise.
bool DrawShortOutline(const VPt* pts, int n, CDC* dc, const VMatrix* toDevice)
{
    if (n > kStackOutline) return false;
    if (toDevice && !VShapeDrawIsPlain(*toDevice)) return false;
    POINT run[kStackOutline];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        double x = pts[i].x, y = pts[i].y;
        if (toDevice) VMatrixPlainConvXY(*toDevice, &x, &y);
        const int ix = VGCCRound(x), iy = VGCCRound(y);
        if (count > 0 && VGCCPointBuff::WithinPixel(ix, iy, run[count - 1].x, run[count - 1].y)) continue;
        run[count].x = ix;
        run[count].y = iy;
        ++count;
    }
    dc->Polygon(run, count);
    return true;
}

}  // namespace

void VShapeDrawOutline(const VPt* pts, int n, CDC* dc, const VMatrix* toDevice)
{
    if (!pts || n <= 0 || !dc) return;
    if (DrawShortOutline(pts, n, dc, toDevice)) return;
    VGCCPointBuffLease buff;
    buff->AppendPts(pts, n, toDevice);
    OutputRun(*buff, dc, 1, nullptr);
}

void VShapeDraw(const VShape* elm, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    Draw(elm, dc, nullptr, toDevice, prm);
}

void VShapeDrawKept(const VShape* elm, CDC* dc, const VGMatrix* userToPaper, const VMatrix* toDevice, bool keep)
{
    if (!elm || !dc) return;
    if (g_keepRuns && DrawKept(elm, dc, userToPaper, toDevice, keep)) return;
    Draw(elm, dc, userToPaper, toDevice, nullptr);
}

int VShapeDrawKeptEnable(int on)
{
    const int was = g_keepRuns ? 1 : 0;
    g_keepRuns = on != 0;
    return was;
}

void VShapeDraw(const VShape* elm, CDC* dc, const VGMatrix& userToPaper, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    Draw(elm, dc, &userToPaper, toDevice, prm);
}

double VShapeDrawChordPitch(const VPoly& poly, double pitch)
{
    const double length = VGGetLength(&poly);
    if (!std::isfinite(length)) return 0.0;
    const double least = length / kVShapeDrawMaxChords;
    return std::isfinite(pitch) && pitch > least ? pitch : least;
}

namespace {

// measured: whether w holds the arc's measure; the general path judges the others itself.
// DivideDeviceArc's run, each point handed to put as it comes; with Pixels rounded as the device
// takes it, put(x, y).
template <bool Pixels, typename Put>
int WalkDeviceArc(const VArc& arc, bool measured, const DeviceArcWalk& w, Put&& put)
{
    const auto putPoint = [&put](const VPt& p) {
        if constexpr (Pixels) put(VGCCRound(p.x), VGCCRound(p.y));
        else put(p);
    };
    const double length = measured ? w.len : VGGetLength(&arc);
    if (length == 0 || !std::isfinite(length)) return 0;
    double r = w.r;
    if (!measured) {
        const VPt c = CenterOf(arc.start, arc.mid, arc.end);
        r = VGetDist(c.x, c.y, arc.start.x, arc.start.y);
    }
    if (!std::isfinite(r)) return 0;
    if (r < 0.25) return -1;
    const double a = std::acos(std::clamp((r - 0.5) / r, -1.0, 1.0));
    const double theta =
        measured ? w.sweep : VGetInAngle(arc.start.x, arc.start.y, arc.end.x, arc.end.y, arc.mid.x, arc.mid.y);
    const double count = std::clamp(theta / a, 1.0, kVShapeDrawMaxChords);
    if (measured) {
        putPoint(arc.start);
        WalkChordsAs<Pixels>(w, length / count, put);
        putPoint(arc.end);
        return 1;
    }
    VPoly chords;
    if (!VShapeToVPoly(&arc, &chords)) return 0;
    chords.ArcToLine(length / count);
    for (int i = 0; i < chords.GetPtNum(); ++i)
        if (const VPt* p = chords.Pt(i)) putPoint(*p);
    return 1;
}

// What WalkQuickArc answers when the chord count lies too near a whole number to be told
// without the angles: the arc is left to the angles' measure, and nothing was handed on.
constexpr int kUndecided = 2;

// WalkDeviceArc<true>'s pixels of an arc the quick measure took, put(x, y) each. The chord count
// is told from the quick sweep unless it lies within a margin of a whole number; each point turns
// from the start by the quick step, and one within a margin of a pixel boundary, far wider than
// the quick angles' distance from the exact ones, takes its exact angle from the angles' measure.
template <typename Put>
int WalkQuickArc(const VArc& arc, const QuickArc& q, Put&& put)
{
    // acos((r - 0.5) / r), the chord angle, is twice the angle whose tangent is 0.5 / sqrt(r - 0.25).
    const double a = 2 * VQuickAtan01(0.5 / std::sqrt(q.r - 0.25));
    const double count = q.sweep / a;
    constexpr double kCountMargin = 1e-9;
    int c = 0;
    if (count >= 2 - kCountMargin) {
        if (!(count < 1e5)) return kUndecided;
        const double whole = static_cast<double>(static_cast<int>(count + 0.5));
        if (std::fabs(count - whole) <= kCountMargin * count) return kUndecided;
        c = static_cast<int>(count);
    }
    put(VGCCRound(arc.start.x), VGCCRound(arc.start.y));
    if (c > 1) {
        const double step = q.fwd * (q.sweep / c);
        double stepCos, stepSin;
        if (std::fabs(step) <= 0.8) {
            VQuickCosSin(step, &stepCos, &stepSin);
        } else {
            stepCos = std::cos(step);
            stepSin = std::sin(step);
        }
        const double margin = 1e-9 * (q.r + 1) + 1e-13 * (std::fabs(q.c.x) + std::fabs(q.c.y));
        const double inside = 0.5 - margin;
        DeviceArcWalk exact;
        bool measured = false;
        double u = q.startCos, v = q.startSin;
#if defined(__SSE2__)
        const __m128d centre = _mm_set_pd(q.c.y, q.c.x), radius = _mm_set1_pd(q.r), sign = _mm_set1_pd(-0.0);
        const __m128d halfPixel = _mm_set1_pd(0.5), limit = _mm_set1_pd(inside);
#endif
        constexpr int kRestart = 32;
        for (int j = 1, restart = kRestart + 1; j < c; ++j) {
            if (j == restart) {
                restart += kRestart;
                const double t = step * j, tc = std::cos(t), ts = std::sin(t);
                u = q.startCos * tc - q.startSin * ts;
                v = q.startCos * ts + q.startSin * tc;
            } else {
                const double turned = u * stepCos - v * stepSin;
                v = u * stepSin + v * stepCos;
                u = turned;
            }
#if defined(__SSE2__)
            {
                // x and y side by side, each lane the scalar arithmetic below.
                const __m128d p = _mm_add_pd(centre, _mm_mul_pd(radius, _mm_set_pd(v, u)));
                const __m128i ip = _mm_cvttpd_epi32(_mm_add_pd(p, _mm_or_pd(_mm_and_pd(p, sign), halfPixel)));
                const __m128d off = _mm_andnot_pd(sign, _mm_sub_pd(p, _mm_cvtepi32_pd(ip)));
                if (!_mm_movemask_pd(_mm_cmpge_pd(off, limit))) {
                    put(_mm_cvtsi128_si32(ip), _mm_cvtsi128_si32(_mm_shuffle_epi32(ip, 1)));
                    continue;
                }
            }
#endif
            VPt pt{q.c.x + q.r * u, q.c.y + q.r * v};
            int x = RoundInRange(pt.x), y = RoundInRange(pt.y);
            if (!(std::fabs(pt.x - x) < inside && std::fabs(pt.y - y) < inside)) {
                // The angle the exact walk gives this point, by its very expression.
                if (!measured) measured = MeasureDeviceArc(arc, &exact);
                if (measured) {
                    const double perLength =
                        (exact.len > 0.0 && std::isfinite(exact.sweep / exact.len)) ? exact.sweep / exact.len : 0.0;
                    const double angle = exact.base + exact.fwd * (perLength * (exact.len / c * j));
                    pt = VPt{exact.c.x + exact.r * std::cos(angle), exact.c.y + exact.r * std::sin(angle)};
                }
                x = VGCCRound(pt.x);
                y = VGCCRound(pt.y);
            }
            put(x, y);
        }
    }
    put(VGCCRound(arc.end.x), VGCCRound(arc.end.y));
    return 1;
}

int DivideDeviceArc(const VArc& arc, bool measured, const DeviceArcWalk& w, std::vector<VPt>* pts)
{
    pts->clear();
    return WalkDeviceArc<false>(arc, measured, w, [pts](const VPt& p) { pts->push_back(p); });
}

// Whether VGetDistStraight finds the arc's mid-point on its chord. Its distance comes from two
// angles, each of which may snap to zero within the tolerance; a mid-point farther off the chord
// than any such snap could move it is not asked for the angles.
bool MidOnChord(const VArc& arc)
{
    const double cx = arc.end.x - arc.start.x, cy = arc.end.y - arc.start.y;
    const double mx = arc.mid.x - arc.start.x, my = arc.mid.y - arc.start.y;
    const double chord = std::sqrt(cx * cx + cy * cy), reach = std::sqrt(mx * mx + my * my);
    const double tolerance = VGetZero();
    if (chord > 0 && std::isfinite(chord) && std::isfinite(reach) && tolerance < 0.1) {
        const double off = std::fabs(cx * my - cy * mx) / chord;
        if (off > tolerance + (4 * tolerance + 1e-12) * reach) return false;
    }
    return VIsZero(VGetDistStraight(arc.start.x, arc.start.y, arc.end.x, arc.end.y, arc.mid.x, arc.mid.y)) != 0;
}

// One buffer per thread for the arcs' device points. Out of line, so that the thread's variable is
// looked up once an arc: inlined, the compiler looks it up again for every point.
[[gnu::noinline]] std::vector<POINT>& ArcPoints()
{
    thread_local std::vector<POINT> pts;
    return pts;
}

// A run's points into pts (emptied first), leaving out each one within a pixel of the one kept
// before, as the device's run and the point buffer both thin them.
class ThinnedPoints {
public:
    explicit ThinnedPoints(std::vector<POINT>* pts) : m_pts(pts) { m_pts->clear(); }
    void operator()(int x, int y)
    {
        if (!m_pts->empty() && std::llabs(x - m_kx) <= 1 && std::llabs(y - m_ky) <= 1) return;
        m_kx = x;
        m_ky = y;
        m_pts->push_back(POINT{x, y});
    }

private:
    std::vector<POINT>* m_pts;
    long long m_kx = 0, m_ky = 0;
};

// The quick walk's pixels, thinned, into pts. One copy of the walk, out of line, serves the arcs
// drawn alone and those of polylines, which a page meets in turn: an inlined copy in each would
// have each evict the other.
[[gnu::noinline]] int WalkQuickArcPoints(const VArc& arc, const QuickArc& q, std::vector<POINT>* pts)
{
    ThinnedPoints put(pts);
    return WalkQuickArc(arc, q, put);
}

// A thinned arc run as the device takes it: a polyline, or on from the current position.
void ArcPointsRun(const std::vector<POINT>& pts, const VShapeDrawPrm* prm, DeviceRun* run)
{
    run->call = (Flags(prm) & VSHAPEDRAW_CONTINUE) ? DeviceRun::kPolylineTo : DeviceRun::kPolyline;
    run->pts = pts.data();
    run->count = static_cast<int>(pts.size());
}

// The run DivideDeviceArc gives a measured arc, thinned as the point buffer thins it and handed to
// the device, without building the run or filling the buffer: the very points, rounded alike.
void DrawMeasuredArcChords(const VArc& arc, const DeviceArcWalk& w, CDC* dc, const VShapeDrawPrm* prm)
{
    std::vector<POINT>& pts = ArcPoints();
    ThinnedPoints put(&pts);
    if (WalkDeviceArc<true>(arc, true, w, put) != 1) return;
    DeviceRun run;
    ArcPointsRun(pts, prm, &run);
    run.Emit(dc);
}

}  // namespace

int VShapeDrawDivideDeviceArc(const VArc& arc, std::vector<VPt>* pts)
{
    DeviceArcWalk w;
    const bool measured = MeasureDeviceArc(arc, &w);
    return DivideDeviceArc(arc, measured, w, pts);
}

int VShapeDrawAppendDeviceArc(const VArc& arc, VGCCPointBuff* buff)
{
    int keptX = 0, keptY = 0;
    bool first = true;
    const auto put = [&](int x, int y) {
        buff->AppendRounded(x, y, first, &keptX, &keptY);
        first = false;
    };
    QuickArc q;
    if (MeasureQuickArc(arc, &q)) {
        std::vector<POINT>& pts = ArcPoints();
        const int walked = WalkQuickArcPoints(arc, q, &pts);
        if (walked != kUndecided) {
            // The run is thinned as the buffer thins it, so each point is kept again.
            for (const POINT& p : pts) put(p.x, p.y);
            return walked;
        }
    }
    DeviceArcWalk w;
    const bool measured = MeasureDeviceArc(arc, &w);
    return WalkDeviceArc<true>(arc, measured, w, put);
}

namespace {

// The common run of an arc: its chord where the mid-point lies on it, else, where the quick
// measure tells them, a dot or the quick walk's points.
RunMade ArcRun(const VArc& arc, const VMatrix* toDevice, const VShapeDrawPrm* prm, DeviceRun* run)
{
    // A mid-point on the chord makes the arc its chord; a full circle has no chord to lie on.
    if (!arc.IsCircle() && MidOnChord(arc)) {
        const CPoint s = Round(Map(toDevice, arc.start));
        const CPoint e = Round(Map(toDevice, arc.end));
        run->call = DeviceRun::kLine;
        run->line[0] = POINT{s.x, s.y};
        run->line[1] = POINT{e.x, e.y};
        return RunMade::kMade;
    }
    if (!Uniform(toDevice) || (Flags(prm) & VSHAPEDRAW_CURVE)) return RunMade::kGeneral;
    const VArc device(Map(toDevice, arc.start), Map(toDevice, arc.mid), Map(toDevice, arc.end));
    if (!Finite(device.start) || !Finite(device.mid) || !Finite(device.end)) {
        run->call = DeviceRun::kNothing;
        return RunMade::kMade;
    }
    // The measures find the centre and radius by the very calls CenterOf and VGetDist make.
    QuickArc q;
    if (!MeasureQuickArc(device, &q)) return RunMade::kGeneral;
    if (VGCCRound(q.r) <= 1) {
        run->Dot(Round(q.c));
        return RunMade::kMade;
    }
    std::vector<POINT>& pts = ArcPoints();
    const int walked = WalkQuickArcPoints(device, q, &pts);
    if (walked == kUndecided) return RunMade::kGeneral;
    if (walked == 1) ArcPointsRun(pts, prm, run);
    else run->call = DeviceRun::kNothing;
    return RunMade::kMade;
}

}  // namespace

void VShapeDrawArc(const VArc& arc, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm, int continuePath)
{
    {
        DeviceRun run;
        if (ArcRun(arc, toDevice, prm, &run) == RunMade::kMade) {
            run.Emit(dc);
            return;
        }
    }
    if (!Uniform(toDevice)) {
        DrawDividedConverted(&arc, dc, nullptr, toDevice, prm, (~*toDevice).GetScaleX(), false);
        return;
    }
    const VArc device(Map(toDevice, arc.start), Map(toDevice, arc.mid), Map(toDevice, arc.end));
    if (!Finite(device.start) || !Finite(device.mid) || !Finite(device.end)) return;
    if (Flags(prm) & VSHAPEDRAW_CURVE) {
        const VPt c = toDevice ? CenterOf(device.start, device.mid, device.end) : arc.GetCenter();
        const int R = VGCCRound(device.GetR());
        const CPoint cc = Round(c);
        if (R <= 1) {
            Dot(dc, cc);
            return;
        }
        // Turning left with y pointing down runs clockwise on the device.
        const int old = dc->SetArcDirection(device.IsTurnLeft() ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
        const CPoint s = Round(device.start), e = Round(device.end);
        if (continuePath) dc->ArcTo(cc.x - R, cc.y - R, cc.x + R, cc.y + R, s.x, s.y, e.x, e.y);
        else dc->Arc(cc.x - R, cc.y - R, cc.x + R, cc.y + R, s.x, s.y, e.x, e.y);
        dc->SetArcDirection(old);
        return;
    }
    // The quick measure left this arc to the angles'.
    DeviceArcWalk w;
    const bool measured = MeasureDeviceArc(device, &w);
    const VPt c = measured ? w.c : CenterOf(device.start, device.mid, device.end);
    const double r = measured ? w.r : VGetDist(c.x, c.y, device.start.x, device.start.y);
    if (VGCCRound(r) <= 1) {
        Dot(dc, Round(c));
        return;
    }
    if (measured) {
        DrawMeasuredArcChords(device, w, dc, prm);
        return;
    }
    std::vector<VPt>& run = ChordRun();
    if (DivideDeviceArc(device, measured, w, &run) <= 0 || run.empty()) return;
    VGCCPointBuffLease buff;
    buff->AppendPts(run.data(), static_cast<int>(run.size()), nullptr);
    VShapeDrawPrm p2 = Nested(prm, 0, true);
    OutputRun(*buff, dc, 0, &p2);
}

void VShapeDrawEllipseGdi(CDC* dc, double x1, double y1, double x2, double y2, double tilt)
{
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

void VPtDraw(const VPt& pt, CDC* dc, int type, int size)
{
    if (!dc) return;
    const int x = VGCCRound(pt.x), y = VGCCRound(pt.y);
    const int d = type == 5 ? 1 : VGCCRound(size * 0.5);
    switch (type) {
    case 1: dc->Ellipse(x - d, y - d, x + d, y + d); break;
    case 2: dc->Rectangle(x - d, y - d, x + d, y + d); break;
    case 3: {
        // The two strokes of a mark go to the device together, as their MoveTo and LineTo would.
        const POINT ends[4] = {{x - d, y - d}, {x + d, y + d}, {x - d, y + d}, {x + d, y - d}};
        dc->LinePairs(ends, 2);
        break;
    }
    case 4: {
        const POINT tri[3] = {{x - d, y + d}, {x + d, y + d}, {x, y - d}};
        dc->Polygon(tri, 3);
        break;
    }
    case 5:
        dc->MoveTo(x, y);
        dc->LineTo(x, y);
        break;
    case 6: {
        const POINT ends[4] = {{x, y - d}, {x, y + d}, {x - d, y}, {x + d, y}};
        dc->LinePairs(ends, 2);
        break;
    }
    default: break;
    }
}
