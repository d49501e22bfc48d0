#include "TravCalc.h"

#include "VGeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const double kPi = std::acos(-1.0);
constexpr double kTol = 1e-9;

TravObsRec Obs(double angle, double dist, BYTE flags = TRAVOBS_INPUT)
{
    TravObsRec r;
    r.hAngle = angle;
    r.dist = dist;
    r.flags = flags;
    return r;
}

TravPtRec Known(double x, double y, double angle)
{
    TravPtRec p;
    p.x = x;
    p.y = y;
    p.angle = angle;
    p.flags = TRAVPT_X | TRAVPT_Y;
    return p;
}

double Dir(double x1, double y1, double x2, double y2)
{
    double a = std::atan2(y2 - y1, x2 - x1);
    return a < 0 ? a + 2 * kPi : a;
}

double Wrap2Pi(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

// The textbook traverse, written apart from the code under test: adjust the angles equally, carry
// the azimuths forward, sum latitudes and departures, and give every leg an equal share of the
// linear misclosure.
struct Textbook {
    std::vector<double> x, y, az; // adjusted stations, azimuth of each leg
    double angleMis = 0, precision = 0;
};

Textbook TextbookClosed(double sx, double sy, double backAz, const std::vector<double>& beta,
                        const std::vector<double>& dist, bool ccw)
{
    const int n = static_cast<int>(beta.size());
    Textbook t;
    double sum = 0;
    for (double b : beta) sum += b;
    t.angleMis = (ccw ? n - 2 : n + 2) * kPi - sum;
    double az = backAz;
    double lat = 0, dep = 0, len = 0;
    std::vector<double> cumX{0}, cumY{0};
    for (int i = 0; i < n; ++i) {
        const double fwd = Wrap2Pi(az + beta[i] + t.angleMis / n);
        t.az.push_back(fwd);
        lat += dist[i] * std::cos(fwd);
        dep += dist[i] * std::sin(fwd);
        len += dist[i];
        cumX.push_back(lat);
        cumY.push_back(dep);
        az = fwd + kPi; // back azimuth at the next station
    }
    for (int i = 0; i < n; ++i) {
        t.x.push_back(sx + cumX[i] - lat * i / n);
        t.y.push_back(sy + cumY[i] - dep * i / n);
    }
    t.precision = len / std::hypot(lat, dep);
    return t;
}

Textbook TextbookLink(double sx, double sy, double startBackAz, double ex, double ey, double endForeAz,
                      const std::vector<double>& beta, const std::vector<double>& dist)
{
    const int count = static_cast<int>(beta.size());
    const int n = count - 1;
    Textbook t;
    double az = startBackAz;
    for (double b : beta) az = az + b + kPi;
    double w = std::remainder(endForeAz - (az - kPi), 2 * kPi);
    if (w <= -kPi) w += 2 * kPi;
    t.angleMis = w;
    az = startBackAz;
    double lat = 0, dep = 0, len = 0;
    std::vector<double> cumX{0}, cumY{0};
    for (int i = 0; i < n; ++i) {
        const double fwd = Wrap2Pi(az + beta[i] + w / count);
        t.az.push_back(fwd);
        lat += dist[i] * std::cos(fwd);
        dep += dist[i] * std::sin(fwd);
        len += dist[i];
        cumX.push_back(lat);
        cumY.push_back(dep);
        az = fwd + kPi;
    }
    const double fx = sx + lat - ex, fy = sy + dep - ey;
    for (int i = 0; i <= n; ++i) {
        t.x.push_back(sx + cumX[i] - fx * i / n);
        t.y.push_back(sy + cumY[i] - fy * i / n);
    }
    t.precision = len / std::hypot(fx, fy);
    return t;
}

} // namespace

// The square of four right angles whose last leg is 4 cm long: the closing error goes 1 cm per leg.
TEST(TravCalcClosed, SquareCounterClockwise)
{
    const TravPtRec known[2] = {Known(0, 0, 0), Known(0, 0, 0)};
    const std::vector<TravObsRec> rows = {Obs(kPi / 2, 100), Obs(kPi / 2, 100), Obs(kPi / 2, 100),
                                          Obs(kPi / 2, 100.04)};
    const VTravResult r = VTravCalcClosed(known, 1, rows, 4);
    ASSERT_EQ(r.status, VTRAV_OK);
    EXPECT_NEAR(r.angleMis, 0.0, kTol);
    EXPECT_NEAR(r.angleSum, 2 * kPi, kTol);
    EXPECT_NEAR(r.distSum, 400.04, kTol);
    const double dirs[4] = {kPi / 2, 0, 3 * kPi / 2, kPi};
    const double xs[4] = {0, 0.01, 100.02, 100.03}, ys[4] = {0, 100, 100, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(std::remainder(r.rows[i].dirAngle - dirs[i], 2 * kPi), 0.0, kTol);
        EXPECT_NEAR(r.rows[i].x, xs[i], kTol);
        EXPECT_NEAR(r.rows[i].y, ys[i], kTol);
        EXPECT_EQ(r.rows[i].flags, TRAVOBS_INPUT | TRAVOBS_CALC);
    }
    EXPECT_NEAR(r.end.x, -0.04, kTol);
    EXPECT_NEAR(r.end.y, 0.0, kTol);
    EXPECT_NEAR(r.xCorr, 0.01, kTol);
    EXPECT_NEAR(r.yCorr, 0.0, kTol);
    EXPECT_NEAR(r.precision, 10001.0, 1e-6);
    // Points before the linear correction, the closing position last.
    ASSERT_EQ(r.points.size(), 5u);
    EXPECT_NEAR(r.points[1].y, 100, kTol);
    EXPECT_NEAR(r.points[3].x, 100, kTol);
    EXPECT_NEAR(r.points[4].x, -0.04, kTol);
}

// A loop entered in the wrong turn direction, or an angle off by a whole turn, is reported and
// nothing is marked computed; the positions of an earlier run stay as they were.
TEST(TravCalcClosed, MisclosureBeyondHalfTurnIsRefused)
{
    const TravPtRec known[2] = {Known(0, 0, 0), Known(0, 0, 0)};
    std::vector<TravObsRec> rows = {Obs(kPi / 2, 100), Obs(kPi / 2, 100), Obs(kPi / 2, 100), Obs(kPi / 2, 100)};
    for (TravObsRec& r : rows) {
        r.flags |= TRAVOBS_CALC;
        r.x = 7;
    }
    struct Case {
        int ccw;
        double extra;
    } cases[] = {{0, 0.0}, {1, 2 * kPi}, {1, -2 * kPi}};
    for (const Case& c : cases) {
        std::vector<TravObsRec> in = rows;
        in[2].hAngle += c.extra;
        const VTravResult r = VTravCalcClosed(known, c.ccw, in, 4);
        EXPECT_EQ(r.status, VTRAV_WHOLETURN);
        for (const TravObsRec& o : r.rows) {
            EXPECT_EQ(o.flags, TRAVOBS_INPUT);
            EXPECT_EQ(o.x, 7);
        }
        EXPECT_STRNE(VTravStatusText(r.status), "");
    }
    // A misclosure just inside half a turn is still an adjustment.
    rows[0].hAngle += kPi - 1e-3;
    EXPECT_EQ(VTravCalcClosed(known, 1, rows, 4).status, VTRAV_OK);
}

// An exact closure stores precision 0 rather than dividing by zero.
TEST(TravCalcClosed, ExactClosureGivesZeroPrecision)
{
    const TravPtRec known[2] = {Known(50, 20, 0), Known(50, 20, 0)};
    const std::vector<TravObsRec> rows(4, Obs(kPi / 2, 100));
    const VTravResult r = VTravCalcClosed(known, 1, rows, 4);
    ASSERT_EQ(r.status, VTRAV_OK);
    EXPECT_EQ(r.precision, 0.0);
    EXPECT_NEAR(r.rows[2].x, 150, kTol);
    EXPECT_NEAR(r.rows[2].y, 120, kTol);
}

// Which rows take part: a trailing row without observation is left out; a middle one counts with
// angle and distance 0 and receives no linear correction.
TEST(TravCalcClosed, RowsWithoutObservation)
{
    const TravPtRec known[2] = {Known(0, 0, 0), Known(0, 0, 0)};
    std::vector<TravObsRec> rows = {Obs(kPi / 2, 100), Obs(kPi / 2, 50), Obs(0, 0, 0),
                                    Obs(kPi, 50),      Obs(kPi, 100.04), Obs(0, 0, 0)};
    EXPECT_EQ(VTravInputCount(rows), 5);
    EXPECT_EQ(VTravInputCount({}), 0);
    const VTravResult r = VTravCalcClosed(known, 1, rows, VTravInputCount(rows));
    ASSERT_EQ(r.status, VTRAV_OK);
    EXPECT_NEAR(r.angleSum, 3 * kPi, kTol);
    EXPECT_NEAR(r.xCorr, -r.end.x / 5, kTol);
    EXPECT_NEAR(r.yCorr, -r.end.y / 5, kTol);
    // Row 2 keeps its unadjusted position; row 3 gets three shares.
    EXPECT_EQ(r.rows[2].x, r.points[2].x);
    EXPECT_EQ(r.rows[2].y, r.points[2].y);
    EXPECT_NEAR(r.rows[3].x, r.points[3].x + 3 * r.xCorr, kTol);
    EXPECT_NEAR(r.rows[3].y, r.points[3].y + 3 * r.yCorr, kTol);
    EXPECT_EQ(r.rows[5].flags, 0);
    EXPECT_EQ(VTravCalcCount(r.rows), 5);
    // The sheet reruns on the rows marked computed and gets the same values.
    const VTravResult again = VTravCalcClosed(known, 1, r.rows, VTravCalcCount(r.rows));
    EXPECT_EQ(again.precision, r.precision);
    EXPECT_EQ(again.rows[3].x, r.rows[3].x);

    // One row: its distance leads from the station back to itself.
    const VTravResult one = VTravCalcClosed(known, 1, {Obs(-kPi, 0.5)}, 1);
    EXPECT_EQ(one.status, VTRAV_OK);
    EXPECT_NEAR(one.end.x, -0.5, kTol);
    EXPECT_NEAR(one.xCorr, 0.5, kTol);
    EXPECT_NEAR(one.rows[0].x, 0.0, kTol);
    // No rows: nothing computed.
    EXPECT_EQ(VTravCalcClosed(known, 1, rows, 0).status, VTRAV_NONE);
}

// Random loops with small errors of observation against the textbook computation.
TEST(TravCalcClosed, AgreesWithTextbook)
{
    std::mt19937 gen(20);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 30; ++trial) {
        const int n = 3 + trial % 6;
        const double cx = 1000 * unit(gen), cy = -1000 * unit(gen), rot = 2 * kPi * unit(gen);
        const bool reverse = trial % 2;
        std::vector<double> px, py;
        for (int i = 0; i < n; ++i) {
            const double a = rot + (reverse ? -1 : 1) * 2 * kPi * (i + 0.3 * unit(gen)) / n;
            const double rad = 80 + 40 * unit(gen);
            px.push_back(cx + rad * std::cos(a));
            py.push_back(cy + rad * std::sin(a));
        }
        const double bx = px[0] + 30, by = py[0] - 70;
        std::vector<double> beta, dist;
        for (int i = 0; i < n; ++i) {
            const int prev = (i + n - 1) % n, next = (i + 1) % n;
            const double back = Dir(px[i], py[i], px[prev], py[prev]);
            const double fwd = Dir(px[i], py[i], px[next], py[next]);
            beta.push_back(Wrap2Pi(fwd - back) + 1e-4 * (unit(gen) - 0.5));
            dist.push_back(std::hypot(px[next] - px[i], py[next] - py[i]) + 0.01 * (unit(gen) - 0.5));
        }
        double sum = 0;
        for (double b : beta) sum += b;
        const bool ccw = std::fabs(sum - (n - 2) * kPi) < 1;

        const double bDir = Dir(px[0], py[0], bx, by);
        const double backAz = Dir(px[0], py[0], px[n - 1], py[n - 1]);
        const TravPtRec known[2] = {Known(bx, by, bDir), Known(px[0], py[0], Wrap2Pi(backAz - bDir))};
        std::vector<TravObsRec> rows;
        for (int i = 0; i < n; ++i) rows.push_back(Obs(beta[i], dist[i]));

        SCOPED_TRACE(trial);
        const VTravResult r = VTravCalcClosed(known, ccw, rows, n);
        ASSERT_EQ(r.status, VTRAV_OK);
        const Textbook t = TextbookClosed(px[0], py[0], backAz, beta, dist, ccw);
        EXPECT_NEAR(r.angleMis, t.angleMis, 1e-12);
        EXPECT_NEAR(r.precision, t.precision, 1e-6 * t.precision);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(r.rows[i].x, t.x[i], 1e-7);
            EXPECT_NEAR(r.rows[i].y, t.y[i], 1e-7);
            EXPECT_NEAR(std::remainder(r.rows[i].dirAngle - t.az[i], 2 * kPi), 0.0, 1e-12);
            // and close to the true polygon
            EXPECT_NEAR(r.rows[i].x, px[i], 0.05);
            EXPECT_NEAR(r.rows[i].y, py[i], 0.05);
        }
    }
}

// A straight line due north whose middle leg is 2 cm long.
TEST(TravCalcLink, StraightLine)
{
    const TravPtRec known[4] = {Known(-10, 0, kPi), Known(0, 0, 0), Known(210, 0, 0), Known(200, 0, 0)};
    const std::vector<TravObsRec> rows = {Obs(kPi, 100), Obs(kPi, 100.02), Obs(kPi, 33)};
    const VTravResult r = VTravCalcLink(known, rows, 3);
    ASSERT_EQ(r.status, VTRAV_OK);
    EXPECT_NEAR(r.angleMis, 0.0, kTol);
    EXPECT_NEAR(r.angleCorr, 0.0, kTol);
    EXPECT_NEAR(r.angleSum, 3 * kPi, kTol);
    EXPECT_EQ(r.rows[2].dist, 0.0);
    EXPECT_NEAR(r.end.x, 200.02, kTol);
    EXPECT_NEAR(r.xCorr, -0.01, kTol);
    EXPECT_NEAR(r.rows[1].x, 99.99, kTol);
    EXPECT_NEAR(r.rows[1].y, 0.0, kTol);
    EXPECT_EQ(r.rows[2].x, 200.0);
    EXPECT_EQ(r.rows[0].x, 0.0);
    for (const TravObsRec& o : r.rows) EXPECT_TRUE(o.flags & TRAVOBS_CALC);
    EXPECT_NEAR(r.precision, 10001.0, 1e-6);
    EXPECT_NEAR(r.distSum, 200.02, kTol);
    EXPECT_EQ(r.start.x, 0.0);
    // The end station's direction angle is never written.
    std::vector<TravObsRec> marked = rows;
    marked[2].dirAngle = 1.25;
    EXPECT_EQ(VTravCalcLink(known, marked, 3).rows[2].dirAngle, 1.25);
    // Rerun on the stored rows, as the sheet does: the same sums, though the last distance is now 0.
    const VTravResult again = VTravCalcLink(known, r.rows, VTravCalcCount(r.rows));
    EXPECT_EQ(again.distSum, r.distSum);
    EXPECT_EQ(again.precision, r.precision);
}

// A computed end direction just west of north against a known one just east of it is a small
// misclosure, not a whole turn.
TEST(TravCalcLink, MisclosureAcrossNorthIsReduced)
{
    const double known0 = 0.0001, computed = 2 * kPi - 0.0001853;
    const TravPtRec known[4] = {Known(-10, 0, kPi), Known(0, 0, 0), Known(210, 0, known0), Known(200, 0, 0)};
    const std::vector<TravObsRec> rows = {Obs(kPi, 100), Obs(kPi, 100), Obs(computed - kPi, 0)};
    const VTravResult r = VTravCalcLink(known, rows, 3);
    ASSERT_EQ(r.status, VTRAV_OK);
    EXPECT_NEAR(r.angleMis, known0 + 0.0001853, 1e-12);
    EXPECT_NEAR(r.angleCorr, r.angleMis / 3, 1e-15);
    EXPECT_NEAR(r.rows[1].x, 100, 0.05);
    EXPECT_NEAR(r.rows[1].y, 0, 0.05);
    // Exactly half a turn out is taken as +pi, the closed end of the interval.
    const TravPtRec half[4] = {Known(-10, 0, 0), Known(0, 0, 0), Known(210, 0, 0), Known(200, 0, 0)};
    EXPECT_NEAR(VTravCalcLink(half, {Obs(0, 100), Obs(0, 0)}, 2).angleMis, kPi, 1e-12);
}

TEST(TravCalcLink, DegenerateInput)
{
    const TravPtRec known[4] = {Known(-10, 0, kPi), Known(0, 0, 0), Known(210, 0, 0), Known(200, 0, 0)};
    std::vector<TravObsRec> rows = {Obs(kPi, 100, TRAVOBS_INPUT | TRAVOBS_CALC), Obs(kPi, 100.02)};
    // One row: nothing changes, not even the row's flags.
    const VTravResult one = VTravCalcLink(known, rows, 1);
    EXPECT_EQ(one.status, VTRAV_NONE);
    EXPECT_EQ(one.rows[0].flags, TRAVOBS_INPUT | TRAVOBS_CALC);
    EXPECT_EQ(one.rows[1].dist, 100.02);
    // An exact closure: precision 0.
    rows = {Obs(kPi, 100), Obs(kPi, 100), Obs(kPi, 0)};
    const VTravResult exact = VTravCalcLink(known, rows, 3);
    EXPECT_EQ(exact.status, VTRAV_OK);
    EXPECT_EQ(exact.precision, 0.0);
    // A distance that is not finite computes nothing.
    rows[1].dist = INFINITY;
    const VTravResult bad = VTravCalcLink(known, rows, 3);
    EXPECT_EQ(bad.status, VTRAV_NOTFINITE);
    EXPECT_EQ(VTravCalcCount(bad.rows), 0);
}

TEST(TravCalcLink, AgreesWithTextbook)
{
    std::mt19937 gen(203);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 30; ++trial) {
        const int count = 2 + trial % 7;
        std::vector<double> px{500 * unit(gen)}, py{500 * unit(gen)};
        double heading = 2 * kPi * unit(gen);
        for (int i = 1; i < count; ++i) {
            heading += 1.2 * (unit(gen) - 0.5);
            const double len = 50 + 100 * unit(gen);
            px.push_back(px.back() + len * std::cos(heading));
            py.push_back(py.back() + len * std::sin(heading));
        }
        const int n = count - 1;
        const double bx = px[0] - 40, by = py[0] + 90 * unit(gen);
        double fx = px[n] + 60 * unit(gen), fy = py[n] - 80;
        // Every third line ends looking almost due north, so the misclosure often crosses it.
        if (trial % 3 == 0) {
            fx = px[n] + 100;
            fy = py[n] + (trial % 2 ? 5e-3 : -5e-3);
        }
        std::vector<double> beta, dist;
        for (int i = 0; i < count; ++i) {
            const double back = i == 0 ? Dir(px[0], py[0], bx, by) : Dir(px[i], py[i], px[i - 1], py[i - 1]);
            const double fwd = i == n ? Dir(px[n], py[n], fx, fy) : Dir(px[i], py[i], px[i + 1], py[i + 1]);
            beta.push_back(Wrap2Pi(fwd - back) + 1e-4 * (unit(gen) - 0.5));
            dist.push_back(i == n ? 0.0 : std::hypot(px[i + 1] - px[i], py[i + 1] - py[i]) + 0.01 * (unit(gen) - 0.5));
        }
        // The station rows' own angles are split off the backsight and foresight directions.
        const double bDir = Dir(px[0], py[0], bx, by), fDir = Dir(px[n], py[n], fx, fy);
        const double sPart = 0.3 * unit(gen), ePart = 0.3 * unit(gen);
        const TravPtRec known[4] = {Known(bx, by, Wrap2Pi(bDir - sPart)), Known(px[0], py[0], sPart),
                                    Known(fx, fy, Wrap2Pi(fDir - ePart)), Known(px[n], py[n], ePart)};
        std::vector<TravObsRec> rows;
        for (int i = 0; i < count; ++i) rows.push_back(Obs(beta[i], dist[i]));

        SCOPED_TRACE(trial);
        const VTravResult r = VTravCalcLink(known, rows, count);
        ASSERT_EQ(r.status, VTRAV_OK);
        const Textbook t = TextbookLink(px[0], py[0], bDir, px[n], py[n], fDir, beta, dist);
        EXPECT_NEAR(r.angleMis, t.angleMis, 1e-9);
        EXPECT_LT(std::fabs(r.angleMis), 1e-3);
        EXPECT_NEAR(r.precision, t.precision, 1e-6 * t.precision);
        for (int i = 0; i <= n; ++i) {
            EXPECT_NEAR(r.rows[i].x, t.x[i], 1e-7);
            EXPECT_NEAR(r.rows[i].y, t.y[i], 1e-7);
            if (i < n) {
                EXPECT_NEAR(std::remainder(r.rows[i].dirAngle - t.az[i], 2 * kPi), 0.0, 1e-9);
            }
            EXPECT_NEAR(r.rows[i].x, px[i], 0.1);
            EXPECT_NEAR(r.rows[i].y, py[i], 0.1);
        }
    }
}

// A traverse point, a side shot from it, a row without observation, and the next traverse point
// computed from the last station rather than from the side shot.
TEST(TravCalcOpen, SideShotsAndSkippedRows)
{
    const TravPtRec known[2] = {Known(-10, 0, kPi), Known(0, 0, 12.5)};
    const std::vector<TravObsRec> rows = {Obs(kPi, 100), Obs(kPi / 2, 10, TRAVOBS_INPUT | TRAVOBS_SIDE),
                                          Obs(1.0, 5.0, TRAVOBS_CALC), Obs(kPi, 50), Obs(0, 0, 0)};
    const VTravResult r = VTravCalcOpen(known, rows);
    ASSERT_EQ(r.status, VTRAV_OK);
    struct Row {
        double x, y, dir;
        BYTE flags;
    } want[] = {
        {100, 0, 0, TRAVOBS_INPUT | TRAVOBS_CALC},
        {100, -10, 3 * kPi / 2, TRAVOBS_INPUT | TRAVOBS_SIDE | TRAVOBS_CALC},
        {0, 0, 0, 0},
        {150, 0, 0, TRAVOBS_INPUT | TRAVOBS_CALC},
        {0, 0, 0, 0},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.rows[i].x, want[i].x, kTol);
        EXPECT_NEAR(r.rows[i].y, want[i].y, kTol);
        EXPECT_NEAR(r.rows[i].dirAngle, want[i].dir, kTol);
        EXPECT_EQ(r.rows[i].flags, want[i].flags);
    }
}

TEST(TravCalcOpen, ZeroDistanceAndAllSideShots)
{
    const TravPtRec known[2] = {Known(0, 0, kPi / 2), Known(0, 0, 0)};
    // A traverse point on the station: direction 0, and the next back direction is 0 as well.
    const VTravResult z = VTravCalcOpen(known, {Obs(1.0, 0.0), Obs(kPi / 2, 10)});
    EXPECT_EQ(z.rows[0].dirAngle, 0.0);
    EXPECT_NEAR(z.rows[1].x, 0, kTol);
    EXPECT_NEAR(z.rows[1].y, 10, kTol);
    // Side shots are all seen from the station.
    const BYTE side = TRAVOBS_INPUT | TRAVOBS_SIDE;
    const VTravResult s = VTravCalcOpen(known, {Obs(0, 10, side), Obs(kPi / 2, 10, side), Obs(kPi, 10, side)});
    EXPECT_NEAR(s.rows[0].y, 10, kTol);
    EXPECT_NEAR(s.rows[1].x, -10, kTol);
    EXPECT_NEAR(s.rows[2].y, -10, kTol);
    EXPECT_EQ(VTravCalcOpen(known, {}).status, VTRAV_OK);
}

// Random open traverses with side shots, observed from known true positions: with nothing to
// adjust, every point comes back where it was observed, each direction the one from its station.
TEST(TravCalcOpen, ReproducesTheObservedPoints)
{
    std::mt19937 gen(204);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 20; ++trial) {
        const double sx = 1000 * unit(gen), sy = -500 * unit(gen);
        const double bDir = 2 * kPi * unit(gen);
        std::vector<TravObsRec> rows;
        std::vector<double> wantX, wantY, wantDir;
        double px = sx, py = sy, backDir = bDir, heading = 2 * kPi * unit(gen);
        for (int i = 0; i < 4 + trial % 5; ++i) {
            const bool side = unit(gen) < 0.35;
            const double len = 20 + 80 * unit(gen);
            const double dir = side ? 2 * kPi * unit(gen) : Wrap2Pi(heading += 0.8 * (unit(gen) - 0.5));
            const double tx = px + len * std::cos(dir), ty = py + len * std::sin(dir);
            rows.push_back(Obs(Wrap2Pi(dir - backDir), std::hypot(tx - px, ty - py),
                               side ? TRAVOBS_INPUT | TRAVOBS_SIDE : TRAVOBS_INPUT));
            wantX.push_back(tx);
            wantY.push_back(ty);
            wantDir.push_back(Dir(px, py, tx, ty));
            if (!side) {
                backDir = Dir(tx, ty, px, py);
                px = tx;
                py = ty;
            }
        }
        const TravPtRec known[2] = {Known(0, 0, bDir), Known(sx, sy, 2 * kPi * unit(gen))};
        SCOPED_TRACE(trial);
        const VTravResult r = VTravCalcOpen(known, rows);
        ASSERT_EQ(r.status, VTRAV_OK);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(r.rows[i].x, wantX[i], 1e-8);
            EXPECT_NEAR(r.rows[i].y, wantY[i], 1e-8);
            EXPECT_NEAR(std::remainder(r.rows[i].dirAngle - wantDir[i], 2 * kPi), 0.0, 1e-10);
            EXPECT_TRUE(r.rows[i].flags & TRAVOBS_CALC);
        }
    }
}

// Each traverse computes its rows in the copy it returns; a run that meets a distance giving no
// finite position hands back the rows as they came, only their computed flags cleared.
TEST(TravCalcAll, NoFinitePositionLeavesTheRowsAsGiven)
{
    const TravPtRec known[4] = {Known(-10, 0, kPi), Known(0, 0, 0), Known(310, 0, 0), Known(300, 0, 0)};
    std::vector<TravObsRec> rows(4, Obs(kPi / 2, 100, TRAVOBS_INPUT | TRAVOBS_CALC));
    for (int i = 0; i < 4; ++i) {
        rows[i].x = 7.0 + i;
        rows[i].y = -3.0 - i;
        rows[i].dirAngle = 0.25 * i;
    }
    rows[2].dist = INFINITY;
    const VTravResult runs[] = {VTravCalcClosed(known, 1, rows, 4), VTravCalcLink(known, rows, 4),
                                VTravCalcOpen(known, rows)};
    for (const VTravResult& r : runs) {
        SCOPED_TRACE(&r - runs);
        EXPECT_EQ(r.status, VTRAV_NOTFINITE);
        ASSERT_EQ(r.rows.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(r.rows[i].x, rows[i].x);
            EXPECT_EQ(r.rows[i].y, rows[i].y);
            EXPECT_EQ(r.rows[i].dirAngle, rows[i].dirAngle);
            EXPECT_EQ(r.rows[i].dist, rows[i].dist);
            EXPECT_EQ(r.rows[i].flags, TRAVOBS_INPUT);
        }
    }
}
