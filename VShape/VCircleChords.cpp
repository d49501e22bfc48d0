#include "VCircleChords.h"

#include "VGCCPointBuff.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr double kPi = 3.141592653589793238462643;
// A point is written as the two 32-bit lanes of its rounding.
static_assert(sizeof(POINT) == 8 && offsetof(POINT, y) == 4, "a point is x then y, 32 bits each");

// The chord counts of a half circle up to this many are told from the radius alone.
constexpr int kTableCounts = 400;

// For each chord count n of a half circle: the least radius whose chords of half a unit's sagitta
// number at least n, and the cosine and sine of the step pi / n, as the library gives them.
struct ChordTable {
    double least[kTableCounts + 1];
    double stepCos[kTableCounts + 1], stepSin[kTableCounts + 1];
    ChordTable()
    {
        least[0] = stepCos[0] = stepSin[0] = 0;
        for (int n = 1; n <= kTableCounts; ++n) {
            // A chord of angle pi / n has sagitta r (1 - cos) = 2 r sin^2 of half the angle.
            const double s = std::sin(kPi / (2.0 * n));
            least[n] = 0.25 / (s * s);
            const double step = kPi / n;
            stepCos[n] = std::cos(step);
            stepSin[n] = std::sin(step);
        }
    }
};

const ChordTable kChordTable;

// Whether any of the n points lies a pixel or less in x and in y from the point before it.
inline bool AnyNeighbourClose(const POINT* p, int n)
{
    int i = 1;
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi32(-2), above = _mm_set1_epi32(2);
    for (; i + 2 <= n; i += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - 1));
        const __m128i d = _mm_sub_epi32(a, b);
        const __m128i near = _mm_and_si128(_mm_cmpgt_epi32(d, below), _mm_cmplt_epi32(d, above));
        // A point is close when both its lanes are: x in the even lanes, y in the odd ones.
        const int m = _mm_movemask_ps(_mm_castsi128_ps(near));
        if ((m & 3) == 3 || (m & 12) == 12) return true;
    }
#endif
    for (; i < n; ++i)
        if (static_cast<unsigned>(p[i].x - p[i - 1].x + 1) <= 2u &&
            static_cast<unsigned>(p[i].y - p[i - 1].y + 1) <= 2u)
            return true;
    return false;
}

#if !defined(__SSE2__)
// Halves away from zero, for a value well inside the int range; the zeros go either way alike.
inline int RoundNear(double v) { return static_cast<int>(v + std::copysign(0.5, v)); }

// Whether v lies within the margin of the half its rounding r turned on.
inline bool NearHalf(double v, int r, double margin) { return std::fabs(v - r) >= 0.5 - margin; }
#endif

} // namespace

namespace {

constexpr double kMargin = 1e-7;

// The walk's tolerance for equal points and angles must stay far below the circle's size.
bool InWalkRange(const VPt& c, double r)
{
    return r < 10000.0 && std::fabs(c.x) < 1e6 && std::fabs(c.y) < 1e6 && VGetZero() <= 1e-3;
}

// The polygon of n chords a half; its contract is VCircleChordPolygon's.
int ChordPolygon(const VPt& c, double r, int n, POINT* out, int room);

} // namespace

int VCircleChordPolygon(const VPt& c, double r, double pitch, POINT* out, int room)
{
    if (!InWalkRange(c, r)) return 0;
    const double q = r * kPi / std::max(pitch, 0.001);
    if (!(q > 0) || !(q < 1000000.0)) return 0;
    // q is positive and small: the nearest whole number is found by its cut toward zero.
    const double whole = static_cast<double>(static_cast<int>(q + 0.5));
    if (std::fabs(q - whole) <= kMargin) return 0;
    return ChordPolygon(c, r, static_cast<int>(q), out, room);
}

// The count of the drawing's pitch, whose q lies within some 1e-15 of pi over the sagitta's angle,
// is the n whose least radius r reaches and the next one's it does not. A radius within a millionth
// of a least radius moves q by more than the margin of the pitch's own count, and is left to it.
int VCircleChordPolygonOfRadius(const VPt& c, double r, POINT* out, int room)
{
    if (!InWalkRange(c, r) || !(r >= 1.0)) return 0;
    const double* least = kChordTable.least;
    int n = std::clamp(static_cast<int>(kPi * std::sqrt(r)), 1, kTableCounts - 1);
    while (n > 1 && r < least[n]) --n;
    while (n < kTableCounts - 1 && r >= least[n + 1]) ++n;
    if (!(r >= least[n] && r < least[n + 1])) return 0;
    constexpr double kNear = 1e-6;
    if (r - least[n] <= kNear * r || least[n + 1] - r <= kNear * r) return 0;
    return ChordPolygon(c, r, n, out, room);
}

namespace {

// The walk puts the points of each half at the angles pi j / n from its right and its left end;
// here both halves come from one turning step, the lower mirrored, restarted from the exact angle
// every 32 steps. Their drift from the walk's own values stays far below the margin, so a circle
// is left to the walk only when its chord count or a point lies within the margin of a rounding
// boundary; every other circle gets the walk's very points. Consecutive points a pixel or less
// apart are kept once, as the walk's point buffer keeps them.
int ChordPolygon(const VPt& c, double r, int n, POINT* out, int room)
{
    const int half = std::max(n, 1);
    if (2 * half > room) return -2 * half;
    // The upper half in out[0, half), the lower in out[half, 2 half): then kept in order in place.
    const int cy = VGCCRound(c.y);
    out[0] = POINT{VGCCRound(c.x + r), cy};
    out[half] = POINT{VGCCRound(c.x - r), cy};
    if (n > 1) {
        const double step = kPi / n;
        const bool tabled = n <= kTableCounts;
        const double stepCos = tabled ? kChordTable.stepCos[n] : std::cos(step);
        const double stepSin = tabled ? kChordTable.stepSin[n] : std::sin(step);
        double u = stepCos, v = stepSin;
#if defined(__SSE2__)
        const __m128d centre = _mm_set_pd(c.y, c.x), sign = _mm_set1_pd(-0.0), halfPixel = _mm_set1_pd(0.5);
        const __m128d nearHalf = _mm_set1_pd(0.5 - kMargin);
#endif
        // A point and its mirror across the vertical through the centre share their offsets, the
        // mirror's x offset negated: each offset serves four points, two of each half. The middle
        // point of an even count is its own mirror: its two x round alike, or lie within the margin.
        for (int j = 1, restart = 32; 2 * j <= n; ++j) {
            if (j > 1) {
                if (j == restart + 1) {
                    restart += 32;
                    u = std::cos(step * j);
                    v = std::sin(step * j);
                } else {
                    const double turned = u * stepCos - v * stepSin;
                    v = u * stepSin + v * stepCos;
                    u = turned;
                }
            }
            const int mirror = n - j;
#if defined(__SSE2__)
            // x and y side by side, each lane the scalar arithmetic below.
            const __m128d t = _mm_mul_pd(_mm_set1_pd(r), _mm_set_pd(v, u));
            const __m128d up = _mm_add_pd(centre, t), low = _mm_sub_pd(centre, t);
            const __m128i iup = _mm_cvttpd_epi32(_mm_add_pd(up, _mm_or_pd(_mm_and_pd(up, sign), halfPixel)));
            const __m128i ilow = _mm_cvttpd_epi32(_mm_add_pd(low, _mm_or_pd(_mm_and_pd(low, sign), halfPixel)));
            const __m128d fup = _mm_andnot_pd(sign, _mm_sub_pd(up, _mm_cvtepi32_pd(iup)));
            const __m128d flow = _mm_andnot_pd(sign, _mm_sub_pd(low, _mm_cvtepi32_pd(ilow)));
            if (_mm_movemask_pd(_mm_or_pd(_mm_cmpge_pd(fup, nearHalf), _mm_cmpge_pd(flow, nearHalf)))) return 0;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), iup);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + half + j), ilow);
            // The mirrors: the lower x with the upper y, and the upper x with the lower y.
            const __m128i crossed = _mm_shuffle_epi32(_mm_unpacklo_epi64(iup, ilow), _MM_SHUFFLE(3, 0, 1, 2));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + mirror), crossed);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + half + mirror), _mm_unpackhi_epi64(crossed, crossed));
#else
            const double tx = r * u, ty = r * v;
            const double ux = c.x + tx, uy = c.y + ty, lx = c.x - tx, ly = c.y - ty;
            const int iux = RoundNear(ux), iuy = RoundNear(uy), ilx = RoundNear(lx), ily = RoundNear(ly);
            if (NearHalf(ux, iux, kMargin) | NearHalf(uy, iuy, kMargin) | NearHalf(lx, ilx, kMargin) |
                NearHalf(ly, ily, kMargin))
                return 0;
            out[j] = POINT{iux, iuy};
            out[half + j] = POINT{ilx, ily};
            out[mirror] = POINT{ilx, iuy};
            out[half + mirror] = POINT{iux, ily};
#endif
        }
    }
    // Most polygons keep every point: none lies a pixel or less from the one before it.
    if (!AnyNeighbourClose(out, 2 * half)) return 2 * half;
    int count = 1;
    int kx = out[0].x, ky = out[0].y;
    for (int i = 1; i < 2 * half; ++i) {
        const int x = out[i].x, y = out[i].y;
        const bool keep = static_cast<unsigned>(x - kx + 1) > 2u || static_cast<unsigned>(y - ky + 1) > 2u;
        out[count] = POINT{x, y};
        count += keep;
        kx = keep ? x : kx;
        ky = keep ? y : ky;
    }
    return count;
}

} // namespace
