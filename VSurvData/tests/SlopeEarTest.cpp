// The slope parcel's ear clipping: the walk that keeps what it learnt of each corner and tests
// ears through a tree must cut exactly the ears the plain walk cuts (same order, same triangles,
// same area to the bit), since the heights carry the triangles into the surface area.

#include "VGeom.h"
#include "_sMenTriangleMan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Vertex = _sMenTriangleMan::Vertex;
using Triangle = _sMenTriangleMan::Triangle;

// The plain walk, written out independently: after each cut it starts again from the corner
// farthest from the first and tests every remaining corner for each ear it tries.
bool PlainEars(std::vector<Vertex> V, std::vector<Triangle>* out)
{
    int n = static_cast<int>(V.size());
    int f = 0, j = 0, s = 1;
    while (n > 3 && j <= n) {
        if (j == 0) {
            double best = -1.0;
            for (int k = 1; k < n; ++k) {
                const double d = VGetDist(V[0].X, V[0].Y, V[k].X, V[k].Y);
                if (d > best) {
                    best = d;
                    f = k;
                }
            }
        }
        const int p = f == 0 ? n - 1 : f - 1;
        const int q = f == n - 1 ? 0 : f + 1;
        const int t = VJudgePos(V[p].X, V[p].Y, V[q].X, V[q].Y, V[f].X, V[f].Y);
        bool rejected = j != 0 && t != s;
        if (j == 0) s = t;
        for (int m = 0; m < n && !rejected; ++m)
            if (m != p && m != f && m != q && _sMenTriangleMan::IsPtInTriangle(V[p], V[f], V[q], V[m])) rejected = true;
        if (!rejected) {
            out->push_back({{V[p], V[f], V[q]}});
            V.erase(V.begin() + f);
            --n;
            j = 0;
        } else {
            ++f;
            ++j;
        }
        if (f >= n) f = 0;
    }
    if (n == 3) {
        out->push_back({{V[0], V[1], V[2]}});
        n = 0;
    }
    return n <= 3;
}

// Field by field: a vertex's padding after its height flag holds whatever the copy left there.
bool SameTriangle(const Triangle& a, const Triangle& b)
{
    for (int k = 0; k < 3; ++k) {
        const Vertex &p = a.v[k], &q = b.v[k];
        if (std::memcmp(&p.X, &q.X, sizeof p.X) || std::memcmp(&p.Y, &q.Y, sizeof p.Y) ||
            std::memcmp(&p.H, &q.H, sizeof p.H) || p.hasH != q.hasH)
            return false;
    }
    return true;
}

void ExpectSameEars(const std::vector<Vertex>& corners, const std::string& what)
{
    SCOPED_TRACE(what + " of " + std::to_string(corners.size()) + " corners");
    std::vector<Triangle> want;
    const bool wantCut = PlainEars(corners, &want);
    _sMenTriangleMan plainSum;
    plainSum.Triangles = want;
    double wantArea = 0.0;
    for (int i = 0; i < static_cast<int>(want.size()); ++i) wantArea += plainSum.GetTriangleMenseki(i);
    if (!wantCut) wantArea = 0.0;

    _sMenTriangleMan man;
    man.Vertices = corners;
    bool cut = !wantCut;
    const double area = man.CalcMenseki(&cut);
    EXPECT_EQ(cut, wantCut);
    ASSERT_EQ(man.Triangles.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_TRUE(SameTriangle(man.Triangles[i], want[i])) << "triangle " << i;
    EXPECT_EQ(0, std::memcmp(&area, &wantArea, sizeof area)) << area << " vs " << wantArea;
}

std::vector<Vertex> WithHeights(const std::vector<std::pair<double, double>>& xy, std::mt19937& rng, double ox = 0.0,
                                double oy = 0.0)
{
    std::uniform_real_distribution<double> h(0.0, 30.0);
    std::vector<Vertex> v;
    for (const auto& p : xy) v.push_back({p.first + ox, p.second + oy, h(rng), static_cast<int>(rng() % 4 != 0)});
    return v;
}

} // namespace

TEST(SlopeEars, IndexedTestCutsTheSameEarsAsThePlainOne)
{
    std::mt19937 rng(20261229);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double pi = 3.141592653589793;
    for (int round = 0; round < 6; ++round) {
        const int n = 4 + static_cast<int>(rng() % 400);
        // Plane coordinates far from the origin in every other round, as real parcels are.
        const double ox = round % 2 ? -51234.5678 : 0.0, oy = round % 2 ? 123456.789 : 0.0;
        const bool clockwise = round % 3 == 0;
        const auto turn = [&](std::vector<std::pair<double, double>> xy) {
            if (clockwise) std::reverse(xy.begin(), xy.end());
            return xy;
        };

        std::vector<double> a(static_cast<size_t>(n));
        for (double& t : a) t = 2 * pi * u(rng);
        std::sort(a.begin(), a.end());
        std::vector<std::pair<double, double>> convex, star;
        for (double t : a) {
            convex.push_back({500.0 * std::cos(t), 300.0 * std::sin(t)});
            const double r = 100.0 + 400.0 * u(rng);
            star.push_back({r * std::cos(t), r * std::sin(t)});
        }
        ExpectSameEars(WithHeights(turn(convex), rng, ox, oy), "convex");
        ExpectSameEars(WithHeights(turn(star), rng, ox, oy), "star");

        // A comb on whole metres: teeth up from a base whose bottom is one collinear run.
        std::vector<std::pair<double, double>> comb;
        const int teeth = 2 + n / 8;
        for (int k = 0; k <= teeth * 2; ++k) comb.push_back({static_cast<double>(teeth * 2 - k), 0.0});
        for (int k = 0; k < teeth; ++k) {
            const double x = 2.0 * k, tall = 3.0 + static_cast<double>(rng() % 20);
            comb.push_back({x, 1.0});
            comb.push_back({x, tall});
            comb.push_back({x + 1.0, tall});
            comb.push_back({x + 1.0, 1.0});
        }
        ExpectSameEars(WithHeights(turn(comb), rng, ox, oy), "comb");

        // A rectangle with collinear runs along every side, a repeated corner and a spike.
        std::vector<std::pair<double, double>> runs;
        const int side = 1 + n / 4;
        for (int k = 0; k < side; ++k) runs.push_back({static_cast<double>(k), 0.0});
        runs.push_back({static_cast<double>(side), 0.0});
        for (int k = 0; k < side; ++k) runs.push_back({static_cast<double>(side), static_cast<double>(k)});
        runs.push_back({side / 2.0, side * 0.5});
        for (int k = side; k > 0; --k) runs.push_back({static_cast<double>(k), static_cast<double>(side)});
        for (int k = side; k > 0; --k) runs.push_back({0.0, static_cast<double>(k)});
        ExpectSameEars(WithHeights(turn(runs), rng, ox, oy), "collinear runs");

        // Corners in no order: the ring crosses itself and the clipping may give up.
        std::vector<std::pair<double, double>> tangle;
        for (int k = 0; k < 5 + n % 40; ++k) tangle.push_back({100.0 * u(rng), 100.0 * u(rng)});
        ExpectSameEars(WithHeights(tangle, rng, ox, oy), "tangle");
    }
}

TEST(SlopeEars, LargeStarAndFarCoordinates)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<std::pair<double, double>> star;
    const int n = 3000;
    for (int k = 0; k < n; ++k) {
        const double t = 2 * 3.141592653589793 * k / n, r = 50.0 + 950.0 * u(rng);
        star.push_back({r * std::cos(t), r * std::sin(t)});
    }
    ExpectSameEars(WithHeights(star, rng), "large star");
    // Coordinates past what the grid takes are left to the plain test.
    ExpectSameEars(WithHeights({{0, 0}, {1e120, 0}, {1e120, 1e120}, {5e119, 1e119}, {0, 1e120}}, rng), "far corners");
}

// The ears of a round parcel reach across all that has been cut before them, and corners that
// share a coordinate (whole metres, a corner given twice) split the index where they tie.
TEST(SlopeEars, RoundParcelAndTiedCoordinates)
{
    std::mt19937 rng(11);
    const int n = 3000;
    std::vector<std::pair<double, double>> round;
    for (int k = 0; k < n; ++k)
        round.push_back(
            {1000.0 * std::cos(2 * 3.141592653589793 * k / n), 1000.0 * std::sin(2 * 3.141592653589793 * k / n)});
    ExpectSameEars(WithHeights(round, rng, -35000.0, 12000.0), "round parcel");

    std::vector<std::pair<double, double>> tied;
    const int side = 60;
    for (int k = 0; k < side; ++k) tied.push_back({static_cast<double>(k), static_cast<double>(k % 3)});
    for (int k = 0; k < side; ++k) {
        tied.push_back({static_cast<double>(side), 3.0 + k});
        if (k % 7 == 0) tied.push_back(tied.back());
    }
    for (int k = side; k > 0; --k) tied.push_back({static_cast<double>(k), side + 3.0 - (k % 4)});
    for (int k = side; k > 3; --k) tied.push_back({0.0, static_cast<double>(k)});
    ExpectSameEars(WithHeights(tied, rng), "tied coordinates");
}

// Irregular parcels as they come: a star whose corners lie 400 to 600 m from its centre, a comb
// of narrow teeth (whose last ears are thinner than the tree's margin allows), a road strip that
// winds along both its edges and a surveyed lot with points along its straight sides.
TEST(SlopeEars, IrregularParcelsCutTheSameEarsAsThePlainWalk)
{
    std::mt19937 rng(126);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double pi = 3.141592653589793;
    for (int n : {50, 400, 2000}) {
        std::vector<std::pair<double, double>> star;
        for (int k = 0; k < n; ++k) {
            const double r = 400.0 + 200.0 * u(rng), a = 2 * pi * k / n;
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        ExpectSameEars(WithHeights(star, rng, -35000.0, 12000.0), "star");
        std::reverse(star.begin(), star.end());
        ExpectSameEars(WithHeights(star, rng, -35000.0, 12000.0), "clockwise star");
    }

    std::vector<std::pair<double, double>> comb{{0.0, 0.0}};
    const int teeth = 700;
    comb.push_back({2.0 * teeth - 1.0, 0.0});
    for (int k = teeth - 1; k >= 0; --k) {
        const double h = 20.0 + 100.0 * u(rng), x = 2.0 * k;
        for (const auto& c : {std::make_pair(x + 1.0, 1.0), {x + 1.0, h}, {x, h}, {x, 1.0}}) comb.push_back(c);
    }
    ExpectSameEars(WithHeights(comb, rng), "comb");
    ExpectSameEars(WithHeights(comb, rng, 80123.456, -4567.891), "comb in plane coordinates");

    // A road 3 km long and 12 m wide along a winding centre line, each edge surveyed every 2 m
    // with centimetre noise.
    std::vector<std::pair<double, double>> road;
    const int stations = 1500;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < stations; ++k) {
            const int at = side == 0 ? k : stations - 1 - k;
            const double x = 2.0 * at, y = 40.0 * std::sin(x / 150.0);
            const double slope = 40.0 / 150.0 * std::cos(x / 150.0), norm = std::sqrt(1 + slope * slope);
            const double off = (side == 0 ? -6.0 : 6.0) + 0.01 * (u(rng) - 0.5);
            road.push_back({x - off * slope / norm, y + off / norm});
        }
    ExpectSameEars(WithHeights(road, rng, -12345.678, 45678.912), "road");

    // A lot with a notch, its sides surveyed every metre and rounded to the millimetre.
    std::vector<std::pair<double, double>> lot;
    const auto run = [&](double x0, double y0, double x1, double y1) {
        const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0));
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            lot.push_back({std::round((x0 + t * (x1 - x0)) * 1000.0) / 1000.0,
                           std::round((y0 + t * (y1 - y0)) * 1000.0) / 1000.0});
        }
    };
    run(0, 0, 120.5, 3.2);
    run(120.5, 3.2, 118.0, 80.7);
    run(118.0, 80.7, 60.3, 78.9);
    run(60.3, 78.9, 61.0, 40.0);
    run(61.0, 40.0, 40.2, 41.1);
    run(40.2, 41.1, 38.5, 77.0);
    run(38.5, 77.0, -2.1, 75.4);
    run(-2.1, 75.4, 0, 0);
    ExpectSameEars(WithHeights(lot, rng, -23456.789, 34567.891), "lot with a notch");
}

// An ear far thinner than the tree's margin, with a corner of the ring poking into it from the
// short side or stopping just short of its long sides: the ear is refused exactly when the
// corner test finds the tip inside.
TEST(SlopeEars, ThinEarWithACornerInside)
{
    std::mt19937 rng(5);
    for (double tip : {0.001, 0.00149, 0.0015, 0.00151, 0.0016, 0.0004, 0.0005}) {
        const std::vector<std::pair<double, double>> spike{{0, 0},       {3000, 0.001}, {0, 0.002},   {-5, 0.002},
                                                           {-5, 0.0015}, {1500, tip},   {-5, 0.0005}, {-5, 0}};
        ExpectSameEars(WithHeights(spike, rng), "spike to " + std::to_string(tip));
        ExpectSameEars(WithHeights(spike, rng, 61234.5, -7890.25), "far spike to " + std::to_string(tip));
    }
}

// Corners far apart along the ring but near in place: two combs whose teeth mesh, the upper
// teeth stopping a hair above, on or below the floor between the lower ones, and a strip wound
// into a spiral, its turns half a metre apart.
TEST(SlopeEars, CornersFarAlongTheRingButNearInPlace)
{
    std::mt19937 rng(127);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double gaps[] = {1e-3, 1e-6, 1e-9, 0.0, -1e-9};
    const int teeth = 150;
    const double tall = 40.0;
    std::vector<std::pair<double, double>> combs{{-1.0, 0.0}, {2.0 * teeth + 1.0, 0.0}, {2.0 * teeth + 1.0, 1.0}};
    for (int k = teeth - 1; k >= 0; --k)
        for (const auto& c :
             {std::make_pair(2.0 * k + 1.5, 1.0), {2.0 * k + 1.5, tall}, {2.0 * k + 1.0, tall}, {2.0 * k + 1.0, 1.0}})
            combs.push_back(c);
    combs.push_back({0.0, 1.0});
    combs.push_back({0.0, tall + 1.0});
    for (int k = 0; k < teeth; ++k) {
        const double tip = 1.0 + gaps[rng() % 5];
        for (const auto& c : {std::make_pair(2.0 * k + 2.0, tall + 1.0),
                              {2.0 * k + 2.0, tip},
                              {2.0 * k + 2.5, tip},
                              {2.0 * k + 2.5, tall + 1.0}})
            combs.push_back(c);
    }
    for (const auto& c :
         {std::make_pair(2.0 * teeth + 1.0, tall + 1.0), {2.0 * teeth + 1.0, tall + 2.0}, {-1.0, tall + 2.0}})
        combs.push_back(c);
    ExpectSameEars(WithHeights(combs, rng), "meshing combs");
    ExpectSameEars(WithHeights(combs, rng, 45678.125, -23456.5), "meshing combs in plane coordinates");

    std::vector<std::pair<double, double>> spiral;
    const double pi = 3.141592653589793;
    for (int edge = 0; edge < 2; ++edge) {
        const int steps = 400;
        for (int k = 0; k < steps; ++k) {
            const double t = 6 * pi * (edge == 0 ? k : steps - 1 - k) / (steps - 1);
            const double r = 5.0 + 1.5 * t / (2 * pi) + (edge == 0 ? 0.5 : -0.5) + 1e-3 * (u(rng) - 0.5);
            spiral.push_back({r * std::cos(t), r * std::sin(t)});
        }
    }
    ExpectSameEars(WithHeights(spiral, rng, -35000.0, 12000.0), "spiral strip");
}
