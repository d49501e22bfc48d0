#include "VEllipseChords.h"

#include "VPixelRun.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace ellipse_chords_test {

constexpr double kPi = 3.14159265358979323846;

// The device ellipse of a box under a matrix by its own principal axes (the centre, semi-axes
// e0 >= e1 and the angle of the first), from the matrix times its transpose, apart from the
// device's way of walking it.
struct TrueEllipse {
    double cx, cy, e0, e1, angle;
};

TrueEllipse DeviceEllipse(const QTransform& m, const QRectF& box)
{
    const double w2 = box.width() / 2, h2 = box.height() / 2;
    const QPointF c = m.map(box.center());
    const double a00 = m.m11() * w2, a10 = m.m12() * w2, a01 = m.m21() * h2, a11 = m.m22() * h2;
    const double p = a00 * a00 + a01 * a01, q = a00 * a10 + a01 * a11, r = a10 * a10 + a11 * a11;
    const double mid = (p + r) / 2, half = std::hypot((p - r) / 2, q);
    return TrueEllipse{c.x(), c.y(), std::sqrt(mid + half), std::sqrt(std::max(0.0, mid - half)),
                       0.5 * std::atan2(2 * q, p - r)};
}

// The distance from (y0, y1), both >= 0, to the ellipse x0^2/e0^2 + x1^2/e1^2 = 1, e0 >= e1 > 0,
// by bisection on the nearest point's Lagrange parameter.
double QuadrantDistance(double e0, double e1, double y0, double y1)
{
    if (y1 > 0) {
        if (y0 > 0) {
            const double z0 = y0 / e0, z1 = y1 / e1, g = z0 * z0 + z1 * z1 - 1;
            if (g == 0) return 0;
            const double r0 = (e0 / e1) * (e0 / e1), n0 = r0 * z0;
            double s0 = z1 - 1, s1 = g < 0 ? 0 : std::hypot(n0, z1) - 1, s = 0;
            for (int i = 0; i < 2000; ++i) {
                s = (s0 + s1) / 2;
                if (s == s0 || s == s1) break;
                const double a = n0 / (s + r0), b = z1 / (s + 1), h = a * a + b * b - 1;
                if (h > 0)
                    s0 = s;
                else if (h < 0)
                    s1 = s;
                else
                    break;
            }
            const double x0 = r0 * y0 / (s + r0), x1 = y1 / (s + 1);
            return std::hypot(x0 - y0, x1 - y1);
        }
        return std::abs(y1 - e1);
    }
    const double numer = e0 * y0, denom = e0 * e0 - e1 * e1;
    if (numer < denom) {
        const double t = numer / denom;
        return std::hypot(e0 * t - y0, e1 * std::sqrt(1 - t * t));
    }
    return std::abs(y0 - e0);
}

double Distance(const TrueEllipse& e, double x, double y)
{
    const double u = x - e.cx, v = y - e.cy, c = std::cos(e.angle), s = std::sin(e.angle);
    return QuadrantDistance(e.e0, e.e1, std::abs(c * u + s * v), std::abs(-s * u + c * v));
}

double SegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

QTransform Turned(double turn, double dx, double dy, double shear = 0)
{
    const double c = std::cos(turn), s = std::sin(turn);
    return QTransform(c, s, -s + shear * c, c + shear * s, dx, dy);
}

// The pixels from a towards b by the line rule, leaving out b: pixel j of the edge lies j steps
// along its major axis and at the nearest minor offset to j minor / major, halves away from a.
void EdgePixels(const POINT& a, const POINT& b, std::set<std::pair<int, int>>* out)
{
    const int dx = b.x - a.x, dy = b.y - a.y, major = std::max(std::abs(dx), std::abs(dy));
    const auto along = [major](int j, int d) {
        const int k = static_cast<int>(std::floor(static_cast<double>(j) * std::abs(d) / major + 0.5));
        return d < 0 ? -k : k;
    };
    for (int j = 0; j < major; ++j) out->insert({a.x + along(j, dx), a.y + along(j, dy)});
}

// The circle's own chord count for radius r: a whole turn over acos((r - 0.5) / r).
double CircleChords(double r) { return 2 * kPi / std::acos(std::clamp((r - 0.5) / r, -1.0, 1.0)); }

const QRectF kBoxes[] = {QRectF(0, 0, 2, 2),      QRectF(0, 0, 6, 6),      QRectF(0, 0, 9, 5),
                         QRectF(0, 0, 24, 12),    QRectF(0, 0, 50, 4),     QRectF(0.3, 0.6, 31.4, 17.2),
                         QRectF(0, 0, 8000, 200), QRectF(0, 0, 1000, 90),  QRectF(0, 0, 120, 119),
                         QRectF(0, 0, 400, 30),   QRectF(0, 0, 1000, 600), QRectF(0, 0, 8000, 4),
                         QRectF(0, 0, 7999, 3001)};
const double kTurns[] = {0.0, kPi / 8, kPi / 4, 0.3, 1.0, kPi / 2, 2.2, 3 * kPi / 4, kPi, 4.0, 5.5, 6.1};

} // namespace ellipse_chords_test

using namespace ellipse_chords_test;

// Boxes from two pixels to eight thousand, turned through every octant and its edges, sheared:
// each vertex lies on the curve, they go round it once in order, every part of the curve lies
// within half a pixel of its chord, and there are no more chords than the circle of the larger
// semi-axis takes, but for the rounding up to an even count.
TEST(VEllipseChordsTest, ChordsLieWithinHalfAPixelOfTheCurveAtACirclesCount)
{
    for (const QRectF& box : kBoxes)
        for (const double turn : kTurns)
            for (const double shear : {0.0, 0.35}) {
                const QTransform m = Turned(turn, 100.25, 70.5, shear);
                const std::string what = "box " + std::to_string(box.width()) + " x " + std::to_string(box.height()) +
                                         ", turn " + std::to_string(turn) + ", shear " + std::to_string(shear);
                std::vector<QPointF> v;
                ASSERT_EQ(VEllipseChordCorners(m, box, &v), VEllipseChords::kPolygon) << what;
                const TrueEllipse e = DeviceEllipse(m, box);
                ASSERT_GE(v.size(), 4u) << what;
                EXPECT_LE(static_cast<double>(v.size()), CircleChords(e.e0) + 3) << what;
                // Each vertex's parameter on the box's own ellipse, by the inverse of m.
                const QTransform back = m.inverted();
                const QPointF c = box.center();
                const double w2 = box.width() / 2, h2 = box.height() / 2;
                std::vector<double> params;
                double worstOff = 0;
                for (const QPointF& p : v) {
                    const QPointF q = back.map(p) - c;
                    worstOff = std::max(worstOff, std::abs(std::hypot(q.x() / w2, q.y() / h2) - 1));
                    params.push_back(std::atan2(q.y() / h2, q.x() / w2));
                }
                EXPECT_LT(worstOff, 1e-9) << what;
                // Once round: the turns from vertex to vertex are positive and make a whole turn.
                double total = 0;
                for (size_t i = 0; i < params.size(); ++i) {
                    double step = params[(i + 1) % params.size()] - params[i];
                    if (step <= 0) step += 2 * kPi;
                    EXPECT_GT(step, 0) << what;
                    EXPECT_LT(step, kPi / 2 + 1e-9) << what;
                    total += step;
                }
                EXPECT_NEAR(total, 2 * kPi, 1e-9) << what;
                // The curve between two vertices, sampled along its parameter, against their chord.
                double worstGap = 0;
                for (size_t i = 0; i < params.size(); ++i) {
                    double t0 = params[i], t1 = params[(i + 1) % params.size()];
                    if (t1 <= t0) t1 += 2 * kPi;
                    for (int k = 1; k < 16; ++k) {
                        const double t = t0 + (t1 - t0) * k / 16;
                        const QPointF on = m.map(c + QPointF(w2 * std::cos(t), h2 * std::sin(t)));
                        worstGap = std::max(worstGap, SegmentDistance(on, v[i], v[(i + 1) % v.size()]));
                    }
                }
                EXPECT_LE(worstGap, 0.5) << what;
            }
}

// The pixels are the cells the vertices fall in (pixel (x, y) the unit square from the device
// point (x, y)), those within a pixel of the one kept before left out; an outline off the clip
// gives none; a perspective, a flat box or one beyond the
// device's coordinates is not made into chords.
TEST(VEllipseChordsTest, VerticesAreThePixelsTheyFallInAndWhatCannotBeChordedIsSaid)
{
    const QTransform m = Turned(0.7, 40.5, -3.25, 0.2);
    const QRectF box(1.5, -2, 37, 13);
    std::vector<QPointF> corners;
    std::vector<POINT> pixels;
    int n = 0;
    ASSERT_EQ(VEllipseChordCorners(m, box, &corners), VEllipseChords::kPolygon);
    ASSERT_EQ(VEllipseChordPixels(m, box, nullptr, &pixels, &n), VEllipseChords::kPolygon);
    // The kept vertices are the corners' cells in order, each corner left out a pixel or less from
    // the cell kept before it, and the last kept more than a pixel from the first.
    const auto cell = [&](size_t i) {
        return std::make_pair(static_cast<int>(std::floor(corners[i].x())),
                              static_cast<int>(std::floor(corners[i].y())));
    };
    const auto near = [](const std::pair<int, int>& a, const POINT& b) {
        return std::abs(a.first - b.x) <= 1 && std::abs(a.second - b.y) <= 1;
    };
    ASSERT_GT(n, 8);
    ASSERT_LT(static_cast<size_t>(n), corners.size());
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        const POINT q = pixels[static_cast<size_t>(i)];
        while (at < corners.size() && cell(at) != std::make_pair(q.x, q.y)) {
            EXPECT_TRUE(i > 0 && near(cell(at), pixels[static_cast<size_t>(i - 1)])) << "corner " << at;
            ++at;
        }
        ASSERT_LT(at, corners.size()) << "vertex " << i;
        ++at;
    }
    for (; at < corners.size(); ++at)
        EXPECT_TRUE(near(cell(at), pixels[static_cast<size_t>(n - 1)]) || near(cell(at), pixels[0]));
    EXPECT_FALSE(
        near(std::make_pair(pixels[static_cast<size_t>(n - 1)].x, pixels[static_cast<size_t>(n - 1)].y), pixels[0]));
    // A clip beginning at the column of the curve's rightmost point still takes it; one column on,
    // none of it.
    const TrueEllipse e = DeviceEllipse(m, box);
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    const int right = static_cast<int>(std::floor(e.cx + std::hypot(e.e0 * c, e.e1 * s)));
    const QRect touching(right, -500, 100, 1000), beside(right + 1, -500, 100, 1000);
    EXPECT_EQ(VEllipseChordPixels(m, box, &touching, &pixels, &n), VEllipseChords::kPolygon);
    EXPECT_EQ(VEllipseChordPixels(m, box, &beside, &pixels, &n), VEllipseChords::kNone);
    EXPECT_EQ(VEllipseChordPixels(QTransform(1, 0, 0.001, 0, 1, 0, 0, 0, 1), box, nullptr, &pixels, &n),
              VEllipseChords::kTooFar);
    EXPECT_EQ(VEllipseChordPixels(m, QRectF(0, 0, 40, 0), nullptr, &pixels, &n), VEllipseChords::kTooFar);
    EXPECT_EQ(VEllipseChordPixels(Turned(0.5, 1e9, 0), box, nullptr, &pixels, &n), VEllipseChords::kTooFar);
    // The largest semi-axis taken and one past it.
    EXPECT_EQ(VEllipseChordPixels(Turned(0.5, 0, 0), QRectF(0, 0, 2e5, 10), nullptr, &pixels, &n),
              VEllipseChords::kPolygon);
    EXPECT_EQ(VEllipseChordPixels(Turned(0.5, 0, 0), QRectF(0, 0, 2e5 + 1, 10), nullptr, &pixels, &n),
              VEllipseChords::kTooFar);
    // An outline within one pixel is that pixel.
    ASSERT_EQ(VEllipseChordPixels(Turned(0.4, 10.4, 10.4), QRectF(0, 0, 0.5, 0.25), nullptr, &pixels, &n),
              VEllipseChords::kPolygon);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(pixels[0].x, 10);
    EXPECT_EQ(pixels[0].y, 10);
}

// The steps kept of an outline are the pixels its edges set by the line rule; an outline reaching
// beyond a byte's step of its first pixel keeps none.
TEST(VEllipseChordsTest, KeptStepsAreTheEdgesPixelsByTheLineRule)
{
    for (int n = 0; n < 40; ++n) {
        const QTransform m = Turned(0.37 * n, 60 + n % 7, 50 + n % 5, n % 3 == 0 ? 0.2 : 0);
        const double bw = 4 + (n * 11) % 120;
        const QRectF box(0, 0, bw, bw / 3 + 1 + (n * 3) % 10);
        std::vector<POINT> pts;
        int count = 0;
        ASSERT_EQ(VEllipseChordPixels(m, box, nullptr, &pts, &count), VEllipseChords::kPolygon);
        std::set<std::pair<int, int>> want;
        for (int i = 0; i < count; ++i)
            EdgePixels(pts[static_cast<size_t>(i)], pts[static_cast<size_t>((i + 1) % count)], &want);
        std::vector<std::int8_t> steps;
        VPixelRun run;
        const bool fits = VEllipseChordSteps(pts.data(), count, &steps, &run);
        int far = 0;
        for (const auto& p : want) far = std::max({far, std::abs(p.first - pts[0].x), std::abs(p.second - pts[0].y)});
        ASSERT_EQ(fits, far <= 127) << "case " << n;
        if (!fits) {
            EXPECT_EQ(run.count, 0);
            continue;
        }
        std::set<std::pair<int, int>> got;
        for (int i = 0; i < run.count; ++i) got.insert({run.x + run.steps[2 * i], run.y + run.steps[2 * i + 1]});
        EXPECT_TRUE(got == want) << "case " << n;
        for (const auto& p : got) {
            EXPECT_GE(p.first - run.x, run.left);
            EXPECT_LE(p.first - run.x, run.right);
            EXPECT_GE(p.second - run.y, run.top);
            EXPECT_LE(p.second - run.y, run.bottom);
        }
    }
}

// Drawn, an outline is one closed line of pixels, each near the curve, with the curve never
// farther than a pixel's reach from them: a vertex lies within half a pixel of its cell's centre
// each way, a chord within half a pixel of the curve, and a pixel of an edge within half a pixel
// of the line between its ends' centres.
TEST(VEllipseChordsTest, OutlinesAreClosedLinesOfPixelsNearTheCurve)
{
    for (const QRectF& box : kBoxes) {
        if (box.width() > 1000) continue;
        for (const double turn : kTurns) {
            const QTransform m = Turned(turn, 2000.5, 1500.25, turn > 3 ? 0.35 : 0);
            std::vector<POINT> pts;
            int count = 0;
            ASSERT_EQ(VEllipseChordPixels(m, box, nullptr, &pts, &count), VEllipseChords::kPolygon);
            std::set<std::pair<int, int>> lit;
            for (int i = 0; i < count; ++i)
                EdgePixels(pts[static_cast<size_t>(i)], pts[static_cast<size_t>((i + 1) % count)], &lit);
            if (count == 1) lit.insert({pts[0].x, pts[0].y});
            const std::string what = "box " + std::to_string(box.width()) + ", turn " + std::to_string(turn);
            const TrueEllipse e = DeviceEllipse(m, box);
            double worst = 0;
            for (const auto& p : lit) worst = std::max(worst, Distance(e, p.first + 0.5, p.second + 0.5));
            EXPECT_LE(worst, 0.5 + std::sqrt(0.5) + 0.5) << what;
            // One loop: a walk from any pixel through its eight neighbours reaches them all.
            std::set<std::pair<int, int>> seen{*lit.begin()};
            std::vector<std::pair<int, int>> todo{*lit.begin()};
            while (!todo.empty()) {
                const auto p = todo.back();
                todo.pop_back();
                for (int ddy = -1; ddy <= 1; ++ddy)
                    for (int ddx = -1; ddx <= 1; ++ddx) {
                        const std::pair<int, int> q{p.first + ddx, p.second + ddy};
                        if (lit.count(q) && seen.insert(q).second) todo.push_back(q);
                    }
            }
            EXPECT_EQ(seen.size(), lit.size()) << what;
            const int samples = static_cast<int>(8 * (e.e0 + e.e1)) + 64;
            int uncovered = 0;
            const double c = std::cos(e.angle), s = std::sin(e.angle);
            for (int i = 0; i < samples; ++i) {
                const double t = 2 * kPi * i / samples, u = e.e0 * std::cos(t), v = e.e1 * std::sin(t);
                const int rx = static_cast<int>(std::floor(e.cx + c * u - s * v));
                const int ry = static_cast<int>(std::floor(e.cy + s * u + c * v));
                bool near = false;
                for (int ddy = -1; ddy <= 1 && !near; ++ddy)
                    for (int ddx = -1; ddx <= 1 && !near; ++ddx) near = lit.count({rx + ddx, ry + ddy}) != 0;
                if (!near) ++uncovered;
            }
            EXPECT_EQ(uncovered, 0) << what;
        }
    }
}
