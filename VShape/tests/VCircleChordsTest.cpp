#include "VCircleChords.h"

#include "VGCCPointBuff.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <vector>

// The circle's chord polygon as it was made before it had a file of its own, the reference the
// present one must match point for point, and fall back to the walk exactly where it did.
namespace reference {
namespace {

constexpr double kTwoPi = 6.283185307179586476925;
constexpr double kCurveLimit = 10000.0;

// VGCCRound of a value known to lie well inside its range, without asking.
int RoundInRange(double v) { return v > 0 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5); }

// The chord polygon of a device circle straight into device points. The measured walk puts the
// points of each half at the angles pi j / n from its right and its left end; here they come from
// one turning step, mirrored for the lower half. Their drift from the walk's own values stays far
// below the margin, so a circle is left to the walk only when its chord count or a point lies
// within the margin of a rounding boundary; every other circle gets the walk's very points.
bool ReferenceChords(const VPt& c, double r, double pitch, std::vector<POINT>* polygon)
{
    constexpr double kMargin = 1e-7;
    // The walk's tolerance for equal points and angles must stay far below the circle's size.
    if (!(r < kCurveLimit) || !(std::fabs(c.x) < 1e6) || !(std::fabs(c.y) < 1e6) || !(VGetZero() <= 1e-3)) return false;
    const double q = r * (kTwoPi / 2) / std::max(pitch, 0.001);
    if (!(q > 0) || !(q < 1000000.0) || std::fabs(q - std::round(q)) <= kMargin) return false;
    const int n = static_cast<int>(q);
    thread_local std::vector<POINT> pts;
    thread_local std::vector<VPt> turn;
    const size_t need = static_cast<size_t>(2 * std::max(n, 1));
    if (pts.size() < need) {
        pts.resize(need);
        turn.resize(need);
    }
    // r cos and r sin of pi j / n for the walk's inner points, restarted from the exact angle now
    // and then so the turning step's drift stays bounded.
    VPt* t = turn.data();
    if (n > 1) {
        const double step = (kTwoPi / 2) / n;
        const double stepCos = std::cos(step), stepSin = std::sin(step);
        double u = stepCos, v = stepSin;
        for (int j = 1; j < n; ++j) {
            if (j > 1) {
                if ((j - 1) % 32 == 0) {
                    u = std::cos(step * j);
                    v = std::sin(step * j);
                } else {
                    const double turned = u * stepCos - v * stepSin;
                    v = u * stepSin + v * stepCos;
                    u = turned;
                }
            }
            t[j] = VPt{r * u, r * v};
        }
    }
    POINT* out = pts.data();
    int count = 0;
    int kx = 0, ky = 0;
    for (int half = 0; half < 2; ++half) {
        const double sign = half ? -1.0 : 1.0;
        for (int j = 0; j < n || j == 0; ++j) {
            int x, y;
            if (j == 0) {
                x = VGCCRound(c.x + sign * r);
                y = VGCCRound(c.y);
            } else {
                const double px = c.x + sign * t[j].x, py = c.y + sign * t[j].y;
                x = RoundInRange(px);
                y = RoundInRange(py);
                if (std::fabs(px - x) >= 0.5 - kMargin || std::fabs(py - y) >= 0.5 - kMargin) return false;
            }
            if (count > 0 && std::abs(x - kx) <= 1 && std::abs(y - ky) <= 1) continue;
            out[count].x = kx = x;
            out[count].y = ky = y;
            ++count;
        }
    }
    polygon->assign(out, out + count);
    return true;
}

} // namespace
} // namespace reference

namespace {

// The pitch the drawing gives a device circle of radius r: each chord's sagitta half a unit.
double PitchOf(double r)
{
    const double a = std::acos((r - 0.5) / r);
    const double chords = std::min(6.283185307179586476925 / a, 10000.0);
    return 6.283185307179586476925 * r / chords;
}

bool SamePoints(const std::vector<POINT>& a, const POINT* b, int n)
{
    if (static_cast<int>(a.size()) != n) return false;
    for (int i = 0; i < n; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

// Seeded circles from just over a unit to beyond the radius limit, centres on and far off the
// device, at the drawing's own pitch and at others: the same polygon, or the walk left to decide
// in the same cases; a short room asks for the room the polygon takes.
TEST(VCircleChordsTest, GivesTheFormerPolygonOfEveryCircle)
{
    std::mt19937 rng(20261219);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<POINT> mine(4096), expected;
    int drawn = 0, left = 0, tight = 0;
    for (int n = 0; n < 60000; ++n) {
        const int kind = n % 8;
        const double r = kind < 5    ? 1.5 + unit(rng) * 30
                         : kind == 5 ? 1.5 + unit(rng) * 600
                         : kind == 6 ? std::floor(2 + unit(rng) * 40) + (n % 3) * 0.5
                                     : 9990 + unit(rng) * 20;
        const double span = n % 5 == 0 ? 3e6 : 2500;
        const VPt c{(unit(rng) - 0.3) * span, (unit(rng) - 0.3) * span};
        const VPt snapped{std::floor(c.x) + (n % 4) * 0.25, std::floor(c.y) + (n % 3) * 0.5};
        const VPt at = n % 6 == 1 ? snapped : c;
        const double pitch = n % 9 == 0 ? 0.5 + unit(rng) * 3 : PitchOf(r);
        expected.clear();
        const bool had = reference::ReferenceChords(at, r, pitch, &expected);
        int count = VCircleChordPolygon(at, r, pitch, mine.data(), static_cast<int>(mine.size()));
        if (count < 0) {
            mine.resize(static_cast<size_t>(-count));
            count = VCircleChordPolygon(at, r, pitch, mine.data(), static_cast<int>(mine.size()));
        }
        ASSERT_EQ(had, count > 0) << n;
        if (!had) {
            ++left;
            continue;
        }
        ++drawn;
        ASSERT_TRUE(SamePoints(expected, mine.data(), count)) << n;
        const int need = -VCircleChordPolygon(at, r, pitch, mine.data(), 1);
        if (need > 1) {
            ++tight;
            EXPECT_GE(need, count);
            EXPECT_EQ(VCircleChordPolygon(at, r, pitch, mine.data(), need), count);
        }
    }
    EXPECT_GT(drawn, 45000);
    EXPECT_GT(left, 100);
    EXPECT_GT(tight, 45000);
}

} // namespace

namespace {

// The least radius at which a half circle has n chords of half a unit's sagitta, by bisection on
// the drawing's own count, pi over the angle acos((r - 0.5) / r).
double LeastRadiusOf(int n)
{
    double lo = 0.25, hi = 1e6;
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        (3.14159265358979323846 / std::acos((mid - 0.5) / mid) >= n ? hi : lo) = mid;
    }
    return hi;
}

} // namespace

// The polygon told from the radius alone is the polygon at the drawing's pitch for that radius,
// for radii at random and a hair either side of each step of the chord count; it declines only a
// hair from a step, and the pitch's own count decides there.
TEST(VCircleChordsTest, PolygonOfTheRadiusIsThePolygonAtTheDrawingsPitch)
{
    std::mt19937 rng(20261220);
    std::uniform_real_distribution<double> unit(0, 1);
    const double hairs[] = {0, 1e-12, -1e-12, 1e-9, -1e-9, 1e-7, -1e-7, 1e-6, -1e-6, 1e-5, -1e-5, 1e-3};
    std::vector<POINT> byRadius(4096), byPitch(4096);
    int declined = 0, drawn = 0;
    for (int i = 0; i < 60000; ++i) {
        const int n = 3 + i % 300;
        const double r = i % 2 ? std::exp(unit(rng) * std::log(10000.0)) : LeastRadiusOf(n) * (1 + hairs[(i / 2) % 12]);
        const VPt c{(unit(rng) - 0.3) * 3000, (unit(rng) - 0.3) * 3000};
        const VPt at = i % 5 == 0 ? VPt{std::floor(c.x) + 0.5, std::floor(c.y)} : c;
        SCOPED_TRACE(i);
        const int mine = VCircleChordPolygonOfRadius(at, r, byRadius.data(), static_cast<int>(byRadius.size()));
        const int theirs = VCircleChordPolygon(at, r, PitchOf(r), byPitch.data(), static_cast<int>(byPitch.size()));
        ASSERT_GE(mine, 0);
        if (mine == 0) {
            ++declined;
            continue;
        }
        ++drawn;
        ASSERT_EQ(mine, theirs);
        ASSERT_TRUE(SamePoints(std::vector<POINT>(byPitch.begin(), byPitch.begin() + theirs), byRadius.data(), mine));
    }
    // Of the radii at a step, those within a millionth of it are declined; nearly all others drawn.
    EXPECT_GT(drawn, 35000);
    EXPECT_LT(declined, 25000);
}
