#include "VEllipseTrace.h"

#include "VPixelRun.h"

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ellipse_trace_test {

constexpr double kPi = 3.14159265358979323846;

// The device ellipse of a box under a matrix, in pixels, by its own principal axes: the centre,
// the semi-axes e0 >= e1 and the angle of the first. Found from the matrix times its transpose,
// apart from the tracer's inverse.
struct TraceEllipse {
    double cx, cy, e0, e1, angle;
};

TraceEllipse DeviceEllipse(const QTransform& m, const QRectF& box)
{
    const double w2 = box.width() / 2, h2 = box.height() / 2;
    // Pixel (x, y) is the unit square from the device point (x, y): the centre, as pixels count,
    // half a pixel back.
    const QPointF c = m.map(box.center()) - QPointF(0.5, 0.5);
    const double a00 = m.m11() * w2, a10 = m.m12() * w2, a01 = m.m21() * h2, a11 = m.m22() * h2;
    const double p = a00 * a00 + a01 * a01, q = a00 * a10 + a01 * a11, r = a10 * a10 + a11 * a11;
    const double mid = (p + r) / 2, half = std::hypot((p - r) / 2, q);
    return TraceEllipse{c.x(), c.y(), std::sqrt(mid + half), std::sqrt(std::max(0.0, mid - half)),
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

double Distance(const TraceEllipse& e, double x, double y)
{
    const double u = x - e.cx, v = y - e.cy, c = std::cos(e.angle), s = std::sin(e.angle);
    return QuadrantDistance(e.e0, e.e1, std::abs(c * u + s * v), std::abs(-s * u + c * v));
}

struct TracePt {
    int x, y;
    bool operator<(const TracePt& o) const { return x != o.x ? x < o.x : y < o.y; }
    bool operator==(const TracePt& o) const { return x == o.x && y == o.y; }
};

// What an outline's pixels must be: each within half a pixel of the curve, each with exactly two
// neighbours among them (no gap, no corner pixel doubling a diagonal step), all one loop, and the
// curve never farther than a pixel's reach from them.
void ExpectSoundOutline(const TraceEllipse& e, const std::vector<QPoint>& px, const char* what)
{
    std::set<TracePt> lit;
    double worst = 0;
    for (const QPoint& p : px) {
        lit.insert(TracePt{p.x(), p.y()});
        worst = std::max(worst, Distance(e, p.x(), p.y()));
    }
    EXPECT_EQ(lit.size(), px.size()) << what << ": a pixel set twice";
    EXPECT_LE(worst, 0.5 + 1e-9) << what;
    int wrongDegree = 0;
    for (const TracePt& p : lit) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && lit.count(TracePt{p.x + dx, p.y + dy})) ++n;
        if (n != 2) ++wrongDegree;
    }
    EXPECT_EQ(wrongDegree, 0) << what;
    // One loop: a walk from any pixel reaches them all.
    std::set<TracePt> seen{*lit.begin()};
    std::vector<TracePt> todo{*lit.begin()};
    while (!todo.empty()) {
        const TracePt p = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const TracePt q{p.x + dx, p.y + dy};
                if (lit.count(q) && seen.insert(q).second) todo.push_back(q);
            }
    }
    EXPECT_EQ(seen.size(), lit.size()) << what;
    // Round the whole curve, a lit pixel within one of every point of it.
    const int samples = static_cast<int>(8 * (e.e0 + e.e1)) + 64;
    int uncovered = 0;
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    for (int i = 0; i < samples; ++i) {
        const double t = 2 * kPi * i / samples, u = e.e0 * std::cos(t), v = e.e1 * std::sin(t);
        const double x = e.cx + c * u - s * v, y = e.cy + s * u + c * v;
        const int rx = static_cast<int>(std::lround(x)), ry = static_cast<int>(std::lround(y));
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx) near = lit.count(TracePt{rx + dx, ry + dy}) != 0;
        if (!near) ++uncovered;
    }
    EXPECT_EQ(uncovered, 0) << what;
}

QTransform Turned(double turn, double dx, double dy, double shear = 0)
{
    const double c = std::cos(turn), s = std::sin(turn);
    return QTransform(c, s, -s + shear * c, c + shear * s, dx, dy);
}

} // namespace ellipse_trace_test

using namespace ellipse_trace_test;

// Semi-axes from two pixels to four thousand (and ends too sharp to trace), at turns through every octant and its edges,
// sheared, at whole and fractional centres: every outline is sound by the reference above.
TEST(VEllipseTraceTest, OutlinesOfEverySizeAndTurnLieOnTheCurveAsOneThinLoop)
{
    const QRectF boxes[] = {QRectF(0, 0, 2, 2),       QRectF(0, 0, 6, 6),      QRectF(0, 0, 9, 5),
                            QRectF(0, 0, 24, 12),     QRectF(0, 0, 50, 4),     QRectF(0.3, 0.6, 31.4, 17.2),
                            QRectF(0, 0, 8000, 200),  QRectF(0, 0, 1000, 90),  QRectF(0, 0, 120, 119),
                            QRectF(0, 0, 400, 30),    QRectF(0, 0, 1000, 600), QRectF(0, 0, 8000, 4),
                            QRectF(0, 0, 8000, 8000), QRectF(0, 0, 7999, 3001)};
    const double turns[] = {0.0, kPi / 8, kPi / 4, 0.3, 1.0, kPi / 2, 2.2, 3 * kPi / 4, kPi, 4.0, 5.5, 6.1};
    for (const QRectF& box : boxes)
        for (size_t k = 0; k < std::size(turns); ++k)
            for (const double shear : {0.0, 0.35}) {
                // The largest, of many thousand pixels each, at every third turn.
                if (box.width() >= 1000 && k % 3 != 0) continue;
                const double turn = turns[k];
                const QTransform m = Turned(turn, 100.25, 70.5, shear);
                std::vector<QPoint> px;
                const std::string what = "box " + std::to_string(box.width()) + " x " + std::to_string(box.height()) +
                                         ", turn " + std::to_string(turn) + ", shear " + std::to_string(shear);
                const TraceEllipse e = DeviceEllipse(m, box);
                const bool traced = VEllipseTracePixels(m, box, &px);
                // Sharper ends than a radius of a pixel are the stroker's.
                const double end = e.e1 * e.e1 / e.e0;
                if (std::abs(end - 1) < 1e-6) continue;
                ASSERT_EQ(traced, end > 1) << what;
                if (traced) ExpectSoundOutline(e, px, what.c_str());
            }
}

// Outlines with ends sharper than a pixel's radius, degenerate and perspective matrices and
// centres far beyond any device are left to the stroker.
TEST(VEllipseTraceTest, WhatItCannotTraceItLeavesUndrawn)
{
    std::vector<QPoint> px;
    EXPECT_FALSE(VEllipseTracePixels(Turned(0.5, 10, 10), QRectF(0, 0, 40, 5), &px));
    EXPECT_TRUE(px.empty());
    EXPECT_FALSE(VEllipseTracePixels(QTransform(1, 2, 2, 4, 0, 0), QRectF(0, 0, 40, 30), &px));
    EXPECT_FALSE(VEllipseTracePixels(QTransform(1, 0, 0.001, 0, 1, 0, 0, 0, 1), QRectF(0, 0, 40, 30), &px));
    EXPECT_FALSE(VEllipseTracePixels(Turned(0.5, 1e9, 0), QRectF(0, 0, 40, 30), &px));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    VCosmeticTarget t;
    t.bits = reinterpret_cast<std::uint32_t*>(image.bits());
    t.stride = image.bytesPerLine() / 4;
    t.device = t.clip = image.rect();
    EXPECT_FALSE(VEllipseTrace(t, Turned(0.5, 10, 10), QRectF(-20, -1, 40, 2)));
    QImage white(20, 20, QImage::Format_RGB32);
    white.fill(0xFFFFFFFFu);
    EXPECT_EQ(image, white);
}

// Drawn into an image under clips inside it, across its edges and beyond it, an outline sets
// exactly its own pixels that lie in the clip; one wholly inside keeps a run of the same pixels,
// and a run is kept for no other.
TEST(VEllipseTraceTest, ClippedOutlinesSetTheirOwnPixelsInsideTheClipAndKeepRunsOfThem)
{
    const int w = 90, h = 70;
    const QRect clips[] = {QRect(0, 0, w, h), QRect(10, 8, 50, 40), QRect(30, 0, 60, 70), QRect(0, 35, 90, 35)};
    int kept = 0;
    for (int n = 0; n < 60; ++n) {
        const QTransform m = Turned(0.37 * n, -20 + (n * 13) % 130, -15 + (n * 7) % 100, n % 3 == 0 ? 0.2 : 0);
        const double bw = 8 + (n * 11) % 60;
        const QRectF box(0, 0, bw, bw / 2 + 2 + (n * 3) % 10);
        std::vector<QPoint> own;
        ASSERT_TRUE(VEllipseTracePixels(m, box, &own)) << "case " << n;
        for (const QRect& clip : clips) {
            QImage image(w, h, QImage::Format_RGB32);
            image.fill(0xFFFFFFFFu);
            VCosmeticTarget t;
            t.bits = reinterpret_cast<std::uint32_t*>(image.bits());
            t.stride = image.bytesPerLine() / 4;
            t.device = image.rect();
            t.clip = clip;
            t.color = 0xFF000000u;
            VPixelRun run;
            ASSERT_TRUE(VEllipseTrace(t, m, box, &run));
            std::set<TracePt> want, got, replayed;
            bool whole = true;
            for (const QPoint& p : own) {
                if (clip.contains(p))
                    want.insert(TracePt{p.x(), p.y()});
                else
                    whole = false;
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (image.pixel(x, y) != 0xFFFFFFFFu) got.insert(TracePt{x, y});
            EXPECT_TRUE(got == want) << "case " << n;
            EXPECT_EQ(run.count > 0, whole) << "case " << n;
            for (int i = 0; i < run.count; ++i)
                replayed.insert(TracePt{run.x + run.steps[2 * i], run.y + run.steps[2 * i + 1]});
            if (run.count > 0) {
                ++kept;
                EXPECT_TRUE(replayed == want) << "case " << n;
            }
        }
    }
    EXPECT_GT(kept, 10);
}
