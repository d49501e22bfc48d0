#include "VShapeDrawInternal.h"

#include "VArc.h"
#include "VGBounds.h"
#include "VGCCPointBuff.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VQuickAngle.h"
#include "VShapeDrawRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VShapeDrawing {
namespace {

// The centre of the circle through three device points; the chord's midpoint when they are collinear.
VPt CenterOf(const VPt& s, const VPt& m, const VPt& e)
{
    VPt c;
    VGetCirCenter(s.x, s.y, e.x, e.y, m.x, m.y, &c.x, &c.y);
    if (!Finite(c)) c = VPt{(s.x + e.x) / 2, (s.y + e.y) / 2};
    return c;
}

// Whether the mid-point comes first going counterclockwise from the start, by the order of the
// three directions from c, where each pair of them lies plainly apart and plainly off opposite:
// there the angles' own comparison, rounding and snapping to zero included, cannot answer
// otherwise. False, leaving the answer to the angles, for every nearer case.
// The directions from c to the arc's start and end, and the three turns between start, middle and
// end; true when each pair of directions lies apart by more than k (the sine of their angle).
struct ArcTurns {
    double sx, sy, ex, ey, sm, me, es;
};
bool TurnsApart(const VPt& c, const VArc& arc, double k, ArcTurns* t)
{
    const double k2 = k * k;
    const double sx = arc.start.x - c.x, sy = arc.start.y - c.y;
    const double mx = arc.mid.x - c.x, my = arc.mid.y - c.y;
    const double ex = arc.end.x - c.x, ey = arc.end.y - c.y;
    const double ns = sx * sx + sy * sy, nm = mx * mx + my * my, ne = ex * ex + ey * ey;
    const double sm = sx * my - sy * mx, me = mx * ey - my * ex, es = ex * sy - ey * sx;
    *t = {sx, sy, ex, ey, sm, me, es};
    return sm * sm > k2 * ns * nm && me * me > k2 * nm * ne && es * es > k2 * ne * ns;
}

bool PlainTurn(const VPt& c, const VArc& arc, bool* left)
{
    const double tolerance = VGetZero();
    if (!(tolerance < 1e-3)) return false;
    ArcTurns t;
    if (!TurnsApart(c, arc, 4 * tolerance + 1e-9, &t)) return false;
    // In counterclockwise order at most one of the three turns exceeds a half turn.
    *left = (t.sm > 0) + (t.me > 0) + (t.es > 0) >= 2;
    return true;
}

} // namespace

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

namespace {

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

template <bool Pixels, typename Sink> void WalkChordsAs(const DeviceArcWalk& w, double pitch, Sink&& sink)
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

template <typename Sink> void WalkChords(const DeviceArcWalk& w, double pitch, Sink&& sink)
{
    WalkChordsAs<false>(w, pitch, sink);
}

} // namespace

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

namespace {

// measured: whether w holds the arc's measure; the general path judges the others itself.
// DivideDeviceArc's run, each point handed to put as it comes; with Pixels rounded as the device
// takes it, put(x, y).
template <bool Pixels, typename Put>
int WalkDeviceArc(const VArc& arc, bool measured, const DeviceArcWalk& w, Put&& put)
{
    const auto putPoint = [&put](const VPt& p) {
        if constexpr (Pixels)
            put(VGCCRound(p.x), VGCCRound(p.y));
        else
            put(p);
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

// The chord count and turn of an arc the quick measure took, told from the quick sweep.
struct QuickSteps {
    int c = 0;
    double count = 0, step = 0, stepCos = 1, stepSin = 0;
};

// False where the chord count lies within a margin of a whole number, too near to be told without
// the angles.
bool QuickStepsOf(const QuickArc& q, QuickSteps* s)
{
    // acos((r - 0.5) / r), the chord angle, is twice the angle whose tangent is 0.5 / sqrt(r - 0.25).
    const double a = 2 * VQuickAtan01(0.5 / std::sqrt(q.r - 0.25));
    const double count = q.sweep / a;
    constexpr double kCountMargin = 1e-9;
    s->count = count;
    s->c = 0;
    if (count >= 2 - kCountMargin) {
        if (!(count < 1e5)) return false;
        const double whole = static_cast<double>(static_cast<int>(count + 0.5));
        if (std::fabs(count - whole) <= kCountMargin * count) return false;
        s->c = static_cast<int>(count);
    }
    if (s->c > 1) {
        s->step = q.fwd * (q.sweep / s->c);
        if (std::fabs(s->step) <= 0.8) {
            VQuickCosSin(s->step, &s->stepCos, &s->stepSin);
        } else {
            s->stepCos = std::cos(s->step);
            s->stepSin = std::sin(s->step);
        }
    }
    return true;
}

// WalkDeviceArc<true>'s pixels of an arc the quick measure took, put(x, y) each: each point turns
// from the start by the quick step, and one within a margin of a pixel boundary, far wider than
// the quick angles' distance from the exact ones, takes its exact angle from the angles' measure.
// slack widens the margin by how far a measure kept from another view may lie from this one's.
template <typename Put>
void WalkQuickSteps(const VArc& arc, const QuickArc& q, const QuickSteps& s, double slack, Put&& put)
{
    const int c = s.c;
    put(VGCCRound(arc.start.x), VGCCRound(arc.start.y));
    if (c > 1) {
        const double step = s.step, stepCos = s.stepCos, stepSin = s.stepSin;
        const double margin = 1e-9 * (q.r + 1) + 1e-13 * (std::fabs(q.c.x) + std::fabs(q.c.y)) + slack;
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
        // Set in place: a point made aside and copied in is two narrow stores read back as one
        // wide load, which waits for the stores to reach the cache, once a point of every arc.
        POINT& p = m_pts->emplace_back();
        p.x = x;
        p.y = y;
    }

private:
    std::vector<POINT>* m_pts;
    long long m_kx = 0, m_ky = 0;
};

// The quick walk's pixels, thinned, into pts. One copy of the walk, out of line, serves the arcs
// drawn alone and those of polylines, which a page meets in turn: an inlined copy in each would
// have each evict the other.
[[gnu::noinline]] void WalkQuickArcPoints(const VArc& arc, const QuickArc& q, const QuickSteps& s, double slack,
                                          std::vector<POINT>* pts)
{
    ThinnedPoints put(pts);
    WalkQuickSteps(arc, q, s, slack, put);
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

} // namespace
} // namespace VShapeDrawing

int VShapeDrawDivideDeviceArc(const VArc& arc, std::vector<VPt>* pts)
{
    using namespace VShapeDrawing;
    DeviceArcWalk w;
    const bool measured = MeasureDeviceArc(arc, &w);
    return DivideDeviceArc(arc, measured, w, pts);
}

namespace VShapeDrawing {
namespace {

// A drawing's polylines mostly bend by a few shapes of bend, each placed again and again: through
// one view, a bend's device mid-point and end lie the same offsets from its start, bit for bit.
// Those offsets are all the centre's measure takes (VGetCirCenter works on them and adds the
// start), so each shape's quick measure is kept by them, not made again for every bend. Only the
// centre is taken anew, by the very expression; the radius, sweep and start direction kept stay
// within some 1e-12 of the bend's own, far inside the margins the walk's pixels and chord count
// are told with. A shape is kept only where every judgement of its measure was plain by twice
// its margin, so that no bend of the same offsets would be judged otherwise.
struct Bend {
    std::uint64_t key[5];
    // The key alone once a bend of it is met, its measure too once a second one is: a drawing
    // whose bends are all of shapes of their own pays only for the key. A shape judged too near
    // a margin stays unkept, and is not judged again.
    enum : std::uint8_t { kFree, kSeen, kKept, kNotPlain } state = kFree;
    double offX = 0, offY = 0;
    QuickArc q;
    // The chord count and step the kept measure gives, bit for bit as QuickStepsOf gives them.
    QuickSteps steps;
};

constexpr int kBends = 1024;

[[gnu::noinline]] Bend* TheBends()
{
    thread_local std::unique_ptr<Bend[]> bends(new Bend[kBends]);
    return bends.get();
}

std::uint64_t BitsOf(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The bend's offsets as VGetCirCenter(start, end, mid) takes them, and the tolerance.
void BendKey(const VArc& arc, std::uint64_t* key)
{
    key[0] = BitsOf(arc.end.x - arc.start.x);
    key[1] = BitsOf(arc.end.y - arc.start.y);
    key[2] = BitsOf(arc.mid.x - arc.start.x);
    key[3] = BitsOf(arc.mid.y - arc.start.y);
    key[4] = BitsOf(VGetZero());
}

Bend& BendSlot(const std::uint64_t* key)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < 5; ++i) h = (h ^ key[i]) * 1099511628211ull;
    return TheBends()[(h ^ (h >> 31)) & (kBends - 1)];
}

// VGetCirCenter's offset of the centre from the start, by its own expressions; false for the
// cases it judges otherwise (near points, no crossing).
bool CentreOffset(const VArc& arc, double* ox, double* oy)
{
    const double a = arc.end.x - arc.start.x, b = arc.end.y - arc.start.y;
    const double c = arc.mid.x - arc.start.x, e = arc.mid.y - arc.start.y;
    const double m = a * a + b * b, n = c * c + e * e;
    const double den = 2.0 * (b * c - a * e);
    if (den == 0.0) return false;
    *ox = (n * b - m * e) / den;
    *oy = (m * c - n * a) / den;
    return std::isfinite(*ox) && std::isfinite(*oy);
}

// Whether every judgement of q's measure and of its chord count holds by twice its margin.
bool PlainBend(const VArc& arc, const QuickArc& q)
{
    const double tolerance = VGetZero();
    const double far = 4 * tolerance;
    // VGetCirCenter's own tests of near points, and so the centre's expression.
    if (std::fabs(arc.mid.x - arc.end.x) <= far && std::fabs(arc.mid.y - arc.end.y) <= far) return false;
    if (std::fabs(arc.mid.x - arc.start.x) <= far && std::fabs(arc.mid.y - arc.start.y) <= far) return false;
    double ox = 0, oy = 0;
    if (!CentreOffset(arc, &ox, &oy) || arc.start.x + ox != q.c.x || arc.start.y + oy != q.c.y) return false;
    if (!(q.r >= 0.6 && q.r < 1e4) || !(std::fabs(q.c.x) + q.r < 1e8) || !(std::fabs(q.c.y) + q.r < 1e8)) return false;
    // PlainTurn's three turns, then the ends' directions off angle zero and the sweep off none.
    ArcTurns t;
    if (!TurnsApart(q.c, arc, 2 * (4 * tolerance + 1e-9), &t)) return false;
    const double snap = 2 * (2 * tolerance + 1e-9), slack = 1e-9 * q.r;
    const auto offZero = [&](double x, double y) { return x < -slack || std::fabs(y) > snap * std::fabs(x) + slack; };
    if (!offZero(t.sx, t.sy) || !offZero(t.ex, t.ey)) return false;
    const double ccw = q.fwd > 0 ? q.sweep : kTwoPi - q.sweep;
    if (!(ccw > snap + 1e-9 && ccw < kTwoPi - snap - 1e-9)) return false;
    // WalkQuickArc's count, by its expressions, plainly off a whole number.
    const double count = q.sweep / (2 * VQuickAtan01(0.5 / std::sqrt(q.r - 0.25)));
    const double whole = static_cast<double>(static_cast<int>(count + 0.5));
    return count < 1000 && std::fabs(count - whole) > 4e-9 * count;
}

// The kept measure of the arc's shape of bend, its centre taken anew, and its steps; false where
// none is kept.
bool KnownBend(const VArc& arc, std::uint64_t* key, QuickArc* q, QuickSteps* steps)
{
    BendKey(arc, key);
    const Bend& b = BendSlot(key);
    if (b.state != Bend::kKept || std::memcmp(b.key, key, sizeof b.key) != 0) return false;
    *q = b.q;
    *steps = b.steps;
    q->c = VPt{arc.start.x + b.offX, arc.start.y + b.offY};
    return std::fabs(q->c.x) + q->r < 1e8 && std::fabs(q->c.y) + q->r < 1e8;
}

void KeepBend(const VArc& arc, const std::uint64_t* key, const QuickArc& q, const QuickSteps& steps)
{
    Bend& b = BendSlot(key);
    if (b.state == Bend::kFree || std::memcmp(b.key, key, sizeof b.key) != 0) {
        std::memcpy(b.key, key, sizeof b.key);
        b.state = Bend::kSeen;
        return;
    }
    if (b.state != Bend::kSeen) return;
    if (!PlainBend(arc, q)) {
        b.state = Bend::kNotPlain;
        return;
    }
    CentreOffset(arc, &b.offX, &b.offY);
    b.q = q;
    b.steps = steps;
    b.state = Bend::kKept;
}

} // namespace
} // namespace VShapeDrawing

int VShapeDrawAppendDeviceArc(const VArc& arc, VGCCPointBuff* buff)
{
    using namespace VShapeDrawing;
    int keptX = 0, keptY = 0;
    bool first = true;
    const auto put = [&](int x, int y) {
        buff->AppendRounded(x, y, first, &keptX, &keptY);
        first = false;
    };
    QuickArc q;
    QuickSteps steps;
    std::uint64_t key[5];
    const bool known = KnownBend(arc, key, &q, &steps);
    if (known || (MeasureQuickArc(arc, &q) && QuickStepsOf(q, &steps))) {
        std::vector<POINT>& pts = ArcPoints();
        WalkQuickArcPoints(arc, q, steps, 0, &pts);
        if (!known) KeepBend(arc, key, q, steps);
        // The run is thinned as the buffer thins it, so each point is kept again.
        for (const POINT& p : pts) put(p.x, p.y);
        return 1;
    }
    DeviceArcWalk w;
    const bool measured = MeasureDeviceArc(arc, &w);
    return WalkDeviceArc<true>(arc, measured, w, put);
}

namespace VShapeDrawing {

namespace {

// The reach (|x| + |y| of the centre, and the radius) within which a measure kept from another
// view of the same linear part serves. Two such views map a point by the same products and differ
// only in the translation added last, so each device coordinate lies within half a unit of its
// last place of its exact value in either: the offsets of mid-point and end from the start differ
// between them by at most some 4.4e-16 of the reach.
constexpr double kKeptReach = 1e4;

// Whether the arc's quick measure and chord count hold for every view of the same linear part, so
// that the measure may be kept with the arc: each of them judged plainly, by margins far wider
// than a kept measure's distance from the view's own. With the three directions from the centre
// apart by a sine of 0.1, the inscribed angles are at least 0.05 and the chords at least a tenth
// of the radius, so the centre and radius move by at most some 220 times the offsets' difference
// (1e-13 of the reach, 1e-9 at most), the directions and sweep by as much over the radius; every
// judgement here holds by 1e-6.
bool KeepableArc(const VArc& device, const QuickArc& q, const QuickSteps& s)
{
    if (!(q.r > 1.5 * (1 + 1e-6) && q.r < kKeptReach)) return false;
    if (!(std::fabs(q.c.x) + std::fabs(q.c.y) + q.r < kKeptReach)) return false;
    ArcTurns t;
    if (!TurnsApart(q.c, device, 0.1, &t)) return false;
    // MeasureQuickArc's snap of an end direction to angle zero, by twice its reach.
    const double snap = 2 * (2 * VGetZero() + 1e-9), slack = 1e-6 * q.r;
    const auto offZero = [&](double x, double y) { return x < -slack || std::fabs(y) > snap * std::fabs(x) + slack; };
    if (!offZero(t.sx, t.sy) || !offZero(t.ex, t.ey)) return false;
    const double whole = static_cast<double>(static_cast<int>(s.count + 0.5));
    return s.count < 1e5 && std::fabs(s.count - whole) > 1e-6 * s.count;
}

} // namespace

// The common run of an arc: its chord where the mid-point lies on it, else, where the quick
// measure tells them, a dot or the quick walk's points.
RunMade ArcRun(const VArc& arc, const VMatrix* toDevice, const VShapeDrawPrm* prm, DeviceRun* run, ArcMeasure* keep)
{
    if (keep) keep->count = -1;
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
    QuickSteps steps;
    if (!QuickStepsOf(q, &steps)) return RunMade::kGeneral;
    std::vector<POINT>& pts = ArcPoints();
    WalkQuickArcPoints(device, q, steps, 0, &pts);
    ArcPointsRun(pts, prm, run);
    if (keep && KeepableArc(device, q, steps)) {
        keep->count = steps.c;
        keep->offX = q.c.x - device.start.x;
        keep->offY = q.c.y - device.start.y;
        keep->r = q.r;
        keep->step = steps.step;
        keep->stepCos = steps.stepCos;
        keep->stepSin = steps.stepSin;
    }
    return RunMade::kMade;
}

// A pan leaves the arc's measure within some 1e-13 of the reach of the last view's (KeepableArc),
// and its walked points within four times that: the centre is placed from the start anew and the
// walk's margin widened by a slack of 1e-11 of the reach, some twenty-five times that distance,
// so that a point it rounds is one no measure so near rounds otherwise. Where the arc has moved
// too far for the kept margins, it is measured afresh.
bool ArcRunKept(const VArc& arc, const VMatrix* toDevice, const ArcMeasure& m, DeviceRun* run)
{
    const VArc device(Map(toDevice, arc.start), Map(toDevice, arc.mid), Map(toDevice, arc.end));
    if (!Finite(device.start) || !Finite(device.mid) || !Finite(device.end)) return false;
    QuickArc q;
    q.c = VPt{device.start.x + m.offX, device.start.y + m.offY};
    q.r = m.r;
    const double reach = std::fabs(q.c.x) + std::fabs(q.c.y) + q.r;
    if (!(reach < kKeptReach)) return false;
    q.startCos = -m.offX / m.r;
    q.startSin = -m.offY / m.r;
    QuickSteps steps;
    steps.c = m.count;
    steps.step = m.step;
    steps.stepCos = m.stepCos;
    steps.stepSin = m.stepSin;
    std::vector<POINT>& pts = ArcPoints();
    WalkQuickArcPoints(device, q, steps, 1e-11 * (reach + 1), &pts);
    ArcPointsRun(pts, nullptr, run);
    return true;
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

} // namespace VShapeDrawing

void VShapeDrawArc(const VArc& arc, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm, int continuePath)
{
    using namespace VShapeDrawing;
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
        if (continuePath)
            dc->ArcTo(cc.x - R, cc.y - R, cc.x + R, cc.y + R, s.x, s.y, e.x, e.y);
        else
            dc->Arc(cc.x - R, cc.y - R, cc.x + R, cc.y + R, s.x, s.y, e.x, e.y);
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
