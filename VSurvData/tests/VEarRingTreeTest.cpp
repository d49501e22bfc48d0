// The ring tree may visit more corners than an ear holds, never fewer: every corner left that the
// corner test finds in a triangle must be visited, on rings whose corners sit on each other's
// sides, share coordinates, run along one line or stand in spikes, and after cuts.

#include "VEarRingTree.h"
#include "VGeom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vertex = _sMenTriangleMan::Vertex;

double RingCross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

// The search an ear walk asks for the triangle (a, b, c) with its tip at b: with a margin when the
// ear is not too thin, beyond the rounding when the corner test's own signs agree with its turn,
// and none otherwise (the walk then tests every corner). False when it asks none.
bool AskedMargin(const Vertex& A, const Vertex& B, const Vertex& C, double* margin)
{
    const double area = RingCross(B.X - A.X, B.Y - A.Y, C.X - A.X, C.Y - A.Y);
    if (area == 0.0) return false;
    double l[3] = {VGetDist(A.X, A.Y, B.X, B.Y), VGetDist(B.X, B.Y, C.X, C.Y), VGetDist(C.X, C.Y, A.X, A.Y)};
    std::sort(l, l + 3);
    if (std::fabs(area) / (l[1] * l[2]) >= 1e-6) {
        *margin = l[2] * 1e-6;
        return true;
    }
    const double ab = RingCross(C.X - A.X, C.Y - A.Y, B.X - A.X, B.Y - A.Y);
    const double bc = RingCross(A.X - B.X, A.Y - B.Y, C.X - B.X, C.Y - B.Y);
    *margin = 0.0;
    return ab * area < 0.0 && bc * area < 0.0;
}

// Asks the tree about the triangles of consecutive corners, of random triples and the triangles
// given, cutting a random corner after each few questions, and compares with the plain test of
// every corner left.
void ExpectNoneMissed(const std::vector<Vertex>& v, const std::string& what, unsigned seed,
                      const std::vector<std::array<int, 3>>& given = {})
{
    SCOPED_TRACE(what + " of " + std::to_string(v.size()) + " corners");
    std::mt19937 rng(seed);
    VEarRingTree tree(v);
    const int n = static_cast<int>(v.size());
    std::vector<char> left(v.size(), 1);
    std::vector<int> order(v.size());
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), rng);
    int asked = 0;
    for (int round = 0; round + 3 < n; ++round) {
        const int asks = 8 + static_cast<int>(given.size());
        for (int k = 0; k < asks; ++k) {
            int t[3];
            if (k >= 8) {
                for (int c = 0; c < 3; ++c) t[c] = given[static_cast<size_t>(k - 8)][static_cast<size_t>(c)];
            } else if (k < 6) {
                const int b = static_cast<int>(rng() % v.size());
                t[0] = (b + n - 1 - static_cast<int>(rng() % 3)) % n;
                t[1] = b;
                t[2] = (b + 1 + static_cast<int>(rng() % 3)) % n;
            } else {
                for (int& c : t) c = static_cast<int>(rng() % v.size());
            }
            const Vertex &A = v[static_cast<size_t>(t[0])], &B = v[static_cast<size_t>(t[1])],
                         &C = v[static_cast<size_t>(t[2])];
            double margin = 0.0;
            if (!AskedMargin(A, B, C, &margin)) continue;
            std::set<int> seen;
            const Vertex* tri[3] = {&A, &B, &C};
            tree.Any(tri, margin, t[1], [&](int i, double x, double y) {
                EXPECT_EQ(x, v[static_cast<size_t>(i)].X);
                EXPECT_EQ(y, v[static_cast<size_t>(i)].Y);
                EXPECT_TRUE(left[static_cast<size_t>(i)]) << "cut corner " << i << " visited";
                seen.insert(i);
                return false;
            });
            ++asked;
            for (int m = 0; m < n; ++m) {
                if (!left[static_cast<size_t>(m)] ||
                    !_sMenTriangleMan::IsPtInTriangle(A, B, C, v[static_cast<size_t>(m)]))
                    continue;
                ASSERT_TRUE(seen.count(m)) << "corner " << m << " in triangle " << t[0] << " " << t[1] << " " << t[2]
                                           << " (margin " << margin << ") not visited";
            }
        }
        const int cut = order[static_cast<size_t>(round)];
        tree.Cut(cut);
        left[static_cast<size_t>(cut)] = 0;
    }
    EXPECT_GT(asked, n);
}

std::vector<Vertex> RingAt(const std::vector<std::pair<double, double>>& xy, double ox, double oy)
{
    std::vector<Vertex> v;
    for (const auto& p : xy) v.push_back({p.first + ox, p.second + oy, 0.0, 0});
    return v;
}

} // namespace

TEST(EarRingTree, VisitsEveryCornerTheCornerTestFindsInAnEar)
{
    std::mt19937 rng(126);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double pi = 3.141592653589793;
    for (const auto& origin : {std::make_pair(0.0, 0.0), std::make_pair(-35000.0, 12000.0)}) {
        const double ox = origin.first, oy = origin.second;
        // Rays at random lengths, spikes a few centimetres wide and 200 m long.
        std::vector<std::pair<double, double>> star;
        for (int k = 0; k < 700; ++k) {
            const double r = 400.0 + 200.0 * u(rng), a = 2 * pi * k / 700;
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        ExpectNoneMissed(RingAt(star, ox, oy), "star", 1);

        // Corners in no order: long sides crossing everywhere.
        std::vector<std::pair<double, double>> tangle;
        for (int k = 0; k < 300; ++k) tangle.push_back({100.0 * u(rng), 100.0 * u(rng)});
        ExpectNoneMissed(RingAt(tangle, ox, oy), "tangle", 2);

        // Upright teeth on one line: equal x up each tooth, the feet along y = 1, and a corner
        // set on the midpoint of a side between two others.
        std::vector<std::pair<double, double>> comb{{0.0, 0.0}, {79.0, 0.0}};
        for (int k = 39; k >= 0; --k) {
            const double x = 2.0 * k, h = 20.0 + 100.0 * u(rng);
            for (const auto& c : {std::make_pair(x + 1.0, 1.0), {x + 1.0, h}, {x + 0.5, h}, {x, h}, {x, 1.0}})
                comb.push_back(c);
        }
        ExpectNoneMissed(RingAt(comb, ox, oy), "comb", 3);

        // A lot on whole metres with collinear runs along its sides, a repeated corner and a spike
        // to a point on the far side.
        std::vector<std::pair<double, double>> runs;
        for (int k = 0; k < 60; ++k) runs.push_back({static_cast<double>(k), 0.0});
        for (int k = 0; k < 60; ++k) runs.push_back({60.0, static_cast<double>(k)});
        runs.push_back({60.0, 60.0});
        runs.push_back({0.0, 0.0 + 1e-9});
        runs.push_back({60.0, 60.0});
        for (int k = 59; k > 0; --k) runs.push_back({static_cast<double>(k), 60.0});
        for (int k = 60; k > 0; --k) runs.push_back({0.0, static_cast<double>(k)});
        ExpectNoneMissed(RingAt(runs, ox, oy), "collinear runs", 4);

        // Two combs whose teeth mesh, stopping a hair above, on or below each other's floor.
        std::vector<std::pair<double, double>> mesh{{-1.0, 0.0}, {61.0, 0.0}, {61.0, 1.0}};
        const double gaps[] = {1e-3, 1e-9, 0.0, -1e-9};
        for (int k = 29; k >= 0; --k)
            for (const auto& c : {std::make_pair(2.0 * k + 1.5, 1.0),
                                  {2.0 * k + 1.5, 40.0},
                                  {2.0 * k + 1.0, 40.0},
                                  {2.0 * k + 1.0, 1.0}})
                mesh.push_back(c);
        mesh.push_back({0.0, 1.0});
        mesh.push_back({0.0, 41.0});
        for (int k = 0; k < 30; ++k) {
            const double tip = 1.0 + gaps[rng() % 4];
            for (const auto& c : {std::make_pair(2.0 * k + 2.0, 41.0),
                                  {2.0 * k + 2.0, tip},
                                  {2.0 * k + 2.5, tip},
                                  {2.0 * k + 2.5, 41.0}})
                mesh.push_back(c);
        }
        mesh.push_back({61.0, 41.0});
        mesh.push_back({61.0, 42.0});
        mesh.push_back({-1.0, 42.0});
        ExpectNoneMissed(RingAt(mesh, ox, oy), "meshing combs", 5);
    }
}

// Corners on the sides of spikes too thin for a margin, as the rounding of plane coordinates
// puts them: a hair inside or outside the side, or on it, where only the corner test's own
// rounding decides.
TEST(EarRingTree, CornersOnTheSidesOfThinSpikes)
{
    for (const auto& origin : {std::make_pair(0.0, 0.0), std::make_pair(-35123.456, 12345.678)}) {
        std::vector<Vertex> ring;
        std::vector<std::array<int, 3>> spikes;
        const auto add = [&](double x, double y) { ring.push_back({x, y, 0.0, 0}); };
        for (int s = 0; s < 6; ++s) {
            const double ax = origin.first + 10.0 * s, ay = origin.second, wide = 1e-4 * (s + 1);
            const double bx = ax + 300.0 + 37.0 * s, by = ay + wide * 0.5, cx = ax, cy = ay + wide;
            spikes.push_back(
                {static_cast<int>(ring.size()), static_cast<int>(ring.size()) + 1, static_cast<int>(ring.size()) + 2});
            add(ax, ay);
            add(bx, by);
            add(cx, cy);
            // Points along the spike's two long sides and across its base, computed from the
            // plane coordinates as a survey would give them.
            for (int k = 1; k < 12; ++k) {
                const double t = k / 12.0;
                add(ax + t * (bx - ax), ay + t * (by - ay));
                add(bx + t * (cx - bx), by + t * (cy - by));
                add(cx + t * (ax - cx), cy + t * (ay - cy));
            }
        }
        ExpectNoneMissed(ring, "corners on thin spikes", 8, spikes);
    }
}

// A ring of few corners: one run, a tree of a single node.
TEST(EarRingTree, SmallRings)
{
    ExpectNoneMissed(RingAt({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, 0.0, 0.0), "notched square", 6);
    ExpectNoneMissed(
        RingAt({{0, 0}, {3000, 0.001}, {0, 0.002}, {-5, 0.002}, {-5, 0.0015}, {1500, 0.0015}, {-5, 0.0005}}, 61234.5,
               -7890.25),
        "thin spike", 7);
}
