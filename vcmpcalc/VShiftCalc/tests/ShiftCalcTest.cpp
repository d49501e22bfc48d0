// The computations of the five point calculations: the examples of the calculations as a
// surveyor checks them, then seeded random bases (lines and arcs of either turn) against an
// independent vector computation written here: the arc's centre from the chord's midpoint and
// its perpendicular, points turned about it by rotation, offsets along the radius or the normal.

#include "ShiftData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

void Base(VShiftBaseData& e, double x1, double y1, double x2, double y2, double r = 0.0)
{
    e.Base[0] = VMoveBaseRec{};
    e.Base[1] = VMoveBaseRec{};
    e.Base[0].x = x1;
    e.Base[0].y = y1;
    e.Base[1].x = x2;
    e.Base[1].y = y2;
    e.Base[0].radius = r;
    if (r != 0.0) e.Base[0].flags = VMOVE_BASE_RADIUS;
}

// The independent model of a base: the chord's unit vector and its right normal (X north, Y east:
// the right of a direction a is a + π/2), and for an arc its centre and signed sweep.
struct Model {
    VPt p1, p2, u, n, c;
    double r = 0.0, sweep = 0.0, len = 0.0;
    bool arc = false;
    Model(double x1, double y1, double x2, double y2, double radius)
    {
        p1 = {x1, y1};
        p2 = {x2, y2};
        const double ch = std::hypot(x2 - x1, y2 - y1);
        u = {(x2 - x1) / ch, (y2 - y1) / ch};
        n = {-u.y, u.x};
        len = ch;
        if (radius == 0.0) return;
        arc = true;
        r = std::fabs(radius);
        const double h = std::sqrt(std::max(0.0, r * r - ch * ch / 4.0));
        const double side = radius > 0 ? 1.0 : -1.0;
        c = {(x1 + x2) / 2 + side * h * n.x, (y1 + y2) / 2 + side * h * n.y};
        sweep = side * 2.0 * std::asin(std::min(1.0, ch / (2.0 * r)));
        len = r * std::fabs(sweep);
    }
    static VPt Turn(const VPt& p, const VPt& c, double a)
    {
        const double dx = p.x - c.x, dy = p.y - c.y;
        return {c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)};
    }
    // The point at s along the base and o to the right of travel.
    VPt At(double s, double o) const
    {
        if (!arc) return {p1.x + s * u.x + o * n.x, p1.y + s * u.y + o * n.y};
        const double side = sweep > 0 ? 1.0 : -1.0;
        const VPt f = Turn(p1, c, side * s / r);
        // Turning with the angle, the right of travel is the centre's side.
        const double k = -side * o / r;
        return {f.x + k * (f.x - c.x), f.y + k * (f.y - c.y)};
    }
};

void Near(const VPt& p, double x, double y, double tol = 1e-4)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

} // namespace

TEST(ShiftCalc, DirectionAndDistanceExamples)
{
    AtoDData e;
    e.Rows.resize(4);
    e.Rows[0] = {0, "A", 100, 200, kPi / 2, 10, 0, "N1", 0, 0, VSHIFT_ROW_USED};
    e.Rows[1] = {0, "A", 100, 200, 0, 10, 0, "N2", 0, 0, VSHIFT_ROW_USED};
    e.Rows[2] = {0, "A", 100, 200, 1.0, 0.0, 0, "N3", 0, 0, VSHIFT_ROW_USED};
    // Only a direction and a distance: from the local origin.
    e.Rows[3] = {0, "", 0, 0, kPi, 5, 0, "N4", 0, 0, VSHIFT_ROW_USED};
    ASSERT_EQ(e.Compute().ran, 1);
    EXPECT_TRUE(e.IsCalc());
    Near({e.Rows[0].NewX, e.Rows[0].NewY}, 100, 210, 1e-9);
    Near({e.Rows[1].NewX, e.Rows[1].NewY}, 110, 200, 1e-9);
    EXPECT_FALSE(e.RowDone(2));
    EXPECT_TRUE(e.RowDone(3));
    Near({e.Rows[3].NewX, e.Rows[3].NewY}, -5, 0, 1e-9);
}

TEST(ShiftCalc, DivisionExamples)
{
    DivPtData e;
    Base(e, 0, 0, 10, 0);
    e.DivNum[0] = 4;
    ASSERT_EQ(e.Compute().ran, 1);
    ASSERT_EQ(e.Rows.size(), 3u);
    for (int k = 0; k < 3; ++k) Near({e.Rows[k].X, e.Rows[k].Y}, 2.5 * (k + 1), 0, 1e-12);
    EXPECT_NEAR(e.Step(), 2.5, 1e-12);
    // The computed points carry their bits, so stale ones show red and clicks find them.
    EXPECT_TRUE(e.RowDone(0));

    Base(e, 0, 0, 0, 100, 100);
    e.Rows[0].Name = "D1";
    e.DivNum[0] = 2;
    ASSERT_EQ(e.Compute().ran, 1);
    ASSERT_EQ(e.Rows.size(), 1u);
    Near({e.Rows[0].X, e.Rows[0].Y}, 13.3975, 50);
    EXPECT_EQ(e.Rows[0].Name, "D1");
    e.DivNum[0] = 3;
    e.Compute();
    ASSERT_EQ(e.Rows.size(), 2u);
    Near({e.Rows[0].X, e.Rows[0].Y}, 11.8782, 32.6352);
    Near({e.Rows[1].X, e.Rows[1].Y}, 11.8782, 67.3648);
    EXPECT_EQ(e.Rows[0].Name, "D1");

    const struct {
        const char* text;
        int count;
    } counts[] = {{"1", 0}, {"0", 0}, {"-1", 0}, {"-5", 5}, {"7a", 7}, {"", 0}, {"99999", 10001}};
    for (const auto& c : counts) EXPECT_EQ(DivPtData::ReadCount(c.text), c.count) << c.text;
}

TEST(ShiftCalc, ParallelExamples)
{
    PMoveData e;
    e.Rows.resize(2);
    e.Rows[0].Distance = 5;
    e.Rows[0].Flags = VSHIFT_ROW_USED;
    e.Rows[1].Distance = 7; // no distance entered: stays uncomputed
    Base(e, 0, 0, 100, 0);
    ASSERT_EQ(e.Compute().ran, 1);
    Near({e.Rows[0].X[0], e.Rows[0].Y[0]}, 0, 5, 1e-12);
    Near({e.Rows[0].X[1], e.Rows[0].Y[1]}, 100, 5, 1e-12);
    EXPECT_FALSE(e.RowDone(1));
    e.Rows[0].Distance = 2;
    Base(e, 0, 0, 0, 20, 10);
    ASSERT_EQ(e.Compute().ran, 1);
    Near({e.Rows[0].X[0], e.Rows[0].Y[0]}, 0, 2);
    Near({e.Rows[0].X[1], e.Rows[0].Y[1]}, 0, 18);
    Base(e, 0, 0, 0, 20, -10);
    e.Compute();
    Near({e.Rows[0].X[0], e.Rows[0].Y[0]}, 0, -2);
    Near({e.Rows[0].X[1], e.Rows[0].Y[1]}, 0, 22);
    // A radius that cannot span the base points is refused, not drawn as the line.
    Base(e, 0, 0, 0, 20, 5);
    const VShiftOutcome out = e.Compute();
    EXPECT_EQ(out.ran, 0);
    EXPECT_FALSE(out.message.IsEmpty());
    EXPECT_FALSE(e.IsCalc());
    EXPECT_FALSE(e.RowDone(0));
}

TEST(ShiftCalc, FootExamples)
{
    VertData e;
    e.Rows.resize(1);
    e.Rows[0].X = 5;
    e.Rows[0].Y = 3;
    e.Rows[0].Flags = VSHIFT_ROW_USED;
    Base(e, 0, 0, 10, 0); // running north
    ASSERT_EQ(e.Compute().ran, 1);
    EXPECT_NEAR(e.Rows[0].Distance, 3, 1e-12);
    EXPECT_NEAR(e.Rows[0].Angle, kPi / 2, 1e-12);
    Near({e.Rows[0].FootX, e.Rows[0].FootY}, 5, 0, 1e-12);

    // Base points 12 apart on a circle of radius 10: the centre lies 8 to the right (east).
    Base(e, 0, 0, 12, 0, 10);
    const VPt c{6, 8};
    const struct {
        double from;
        double dist;
    } cases[] = {{15, 5}, {4, 6}, {0, 10}};
    e.Rows.assign(3, VertRowRec());
    for (int i = 0; i < 3; ++i) {
        const double a = 0.7 * (i + 1);
        e.Rows[i].X = c.x + cases[i].from * std::cos(a);
        e.Rows[i].Y = c.y + cases[i].from * std::sin(a);
        e.Rows[i].Flags = VSHIFT_ROW_USED;
    }
    ASSERT_EQ(e.Compute().ran, 1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e.Rows[i].Distance, cases[i].dist, 1e-9) << i;
    Near({e.Rows[2].FootX, e.Rows[2].FootY}, c.x + 10, c.y, 1e-9);
    EXPECT_NEAR(e.Rows[2].Angle, kPi, 1e-9);
}

TEST(ShiftCalc, PerpendicularOffsetExamples)
{
    VMoveData e;
    e.Rows.resize(1);
    e.Rows[0].Dist[0] = 30;
    e.Rows[0].Dist[1] = 5;
    e.Rows[0].Flags = VSHIFT_ROW_USED;
    Base(e, 0, 0, 100, 0);
    ASSERT_EQ(e.Compute().ran, 1);
    Near({e.Rows[0].X[0], e.Rows[0].Y[0]}, 30, 0, 1e-12);
    Near({e.Rows[0].X[1], e.Rows[0].Y[1]}, 30, 5, 1e-12);
    // Behind base point 1 the offset keeps the side of travel from P1 to P2.
    e.Rows[0].Dist[0] = -30;
    e.Compute();
    Near({e.Rows[0].X[1], e.Rows[0].Y[1]}, -30, 5, 1e-12);
    Base(e, 0, 0, 0, 20, 10);
    e.Rows[0].Dist[0] = 5 * kPi;
    e.Rows[0].Dist[1] = 1;
    e.Compute();
    Near({e.Rows[0].X[0], e.Rows[0].Y[0]}, 10, 10, 1e-9);
    Near({e.Rows[0].X[1], e.Rows[0].Y[1]}, 9, 10, 1e-9);
}

// Coincident base points (a new calculation's zeros) say so and compute nothing.
// Base points that give no base: the same position, a coordinate that is no number, points so far
// apart that their distance overflows. Nothing is computed and the message says so.
TEST(ShiftCalc, BasesWithoutDirectionAreRefused)
{
    const double nan = std::nan(""), big = 1e308;
    const double bases[][4] = {{0, 0, 0, 0}, {nan, 0, 0, 100}, {-big, 0, big, 0}, {0, -big, 0, big}};
    for (const auto& b : bases) {
        DivPtData d;
        PMoveData p;
        VertData v;
        VMoveData m;
        p.Rows.resize(1);
        p.Rows[0].Flags = VSHIFT_ROW_USED;
        // A point of an earlier 計算 is not taken as computed any more.
        d.Rows = {{0, "D1", 5, 5, VSHIFT_ROW_USED | VSHIFT_ROW_DONE}};
        for (VShiftBaseData* e : std::initializer_list<VShiftBaseData*>{&d, &p, &v, &m}) {
            Base(*e, b[0], b[1], b[2], b[3]);
            const VShiftOutcome out = e->Compute();
            EXPECT_EQ(out.ran, 0) << e->GetCalcName().GetString() << " " << b[0] << "," << b[1];
            EXPECT_FALSE(out.message.IsEmpty());
            EXPECT_FALSE(e->IsCalc());
        }
        EXPECT_FALSE(d.RowDone(0));
        EXPECT_FALSE(p.RowDone(0));
    }
}

// A distance that carries a point past any coordinate leaves its row uncomputed; the others go on.
TEST(ShiftCalc, OverflowingOffsetLeavesItsRowUncomputed)
{
    PMoveData p;
    Base(p, 0, 0, 0, 100);
    p.Rows.resize(2);
    p.Rows[0].Flags = p.Rows[1].Flags = VSHIFT_ROW_USED;
    p.Rows[0].Distance = 1e308;
    p.Rows[1].Distance = 5;
    // The base runs towards +Y on X = -1e308, so 1e308 to its right (towards -X) passes the
    // largest coordinate.
    p.Base[0].x = p.Base[1].x = -1e308;
    EXPECT_EQ(p.Compute().ran, 1);
    EXPECT_FALSE(p.RowDone(0));
    EXPECT_TRUE(p.RowDone(1));
    EXPECT_TRUE(std::isfinite(p.Rows[1].X[1]));
    EXPECT_NEAR(p.Rows[1].Y[1], 100, 1e-9);
}

TEST(ShiftCalc, RandomBasesAgainstVectors)
{
    std::mt19937 gen(76);
    std::uniform_real_distribution<double> coord(-1000, 1000), unit(0, 1), dist(-300, 300);
    int arcs = 0, refused = 0;
    for (int t = 0; t < 400; ++t) {
        SCOPED_TRACE(t);
        const double x1 = coord(gen), y1 = coord(gen), x2 = coord(gen), y2 = coord(gen);
        const double ch = std::hypot(x2 - x1, y2 - y1);
        const int kind = t % 4; // line, arc either way, radius too small
        double r = 0.0;
        if (kind == 1 || kind == 2) r = (kind == 1 ? 1 : -1) * ch / 2 * (1.0 + 3.0 * unit(gen) + 1e-6);
        if (kind == 3) r = (unit(gen) < 0.5 ? 1 : -1) * ch / 2 * (0.2 + 0.79 * unit(gen));
        const Model m(x1, y1, x2, y2, kind == 3 ? 0.0 : r);

        DivPtData d;
        Base(d, x1, y1, x2, y2, r);
        d.DivNum[0] = 2 + t % 9;
        PMoveData p;
        Base(p, x1, y1, x2, y2, r);
        p.Rows.resize(1);
        p.Rows[0].Distance = dist(gen);
        p.Rows[0].Flags = VSHIFT_ROW_USED;
        VertData v;
        Base(v, x1, y1, x2, y2, r);
        v.Rows.resize(1);
        v.Rows[0].X = coord(gen);
        v.Rows[0].Y = coord(gen);
        v.Rows[0].Flags = VSHIFT_ROW_USED;
        VMoveData w;
        Base(w, x1, y1, x2, y2, r);
        w.Rows.resize(1);
        w.Rows[0].Dist[0] = dist(gen);
        w.Rows[0].Dist[1] = dist(gen);
        w.Rows[0].Flags = VSHIFT_ROW_USED;
        if (kind == 3) {
            for (VShiftBaseData* e : std::initializer_list<VShiftBaseData*>{&d, &p, &v, &w})
                EXPECT_EQ(e->Compute().ran, 0);
            ++refused;
            continue;
        }
        arcs += m.arc ? 1 : 0;
        const double tol = 1e-6 * (1.0 + m.r + ch);

        ASSERT_EQ(d.Compute().ran, 1);
        ASSERT_EQ(static_cast<int>(d.Rows.size()), d.DivNum[0] - 1);
        for (int k = 1; k < d.DivNum[0]; ++k) {
            const VPt want = m.arc ? Model::Turn(m.p1, m.c, m.sweep * k / d.DivNum[0])
                                   : VPt{x1 + (x2 - x1) * k / d.DivNum[0], y1 + (y2 - y1) * k / d.DivNum[0]};
            Near({d.Rows[k - 1].X, d.Rows[k - 1].Y}, want.x, want.y, tol);
        }

        ASSERT_EQ(p.Compute().ran, 1);
        const double pd = p.Rows[0].Distance;
        for (int j = 0; j < 2; ++j) {
            const VPt& end = j ? m.p2 : m.p1;
            VPt want{end.x + pd * m.n.x, end.y + pd * m.n.y};
            if (m.arc) {
                const double k = (m.r - (m.sweep > 0 ? pd : -pd)) / m.r;
                want = {m.c.x + (end.x - m.c.x) * k, m.c.y + (end.y - m.c.y) * k};
            }
            Near({p.Rows[0].X[j], p.Rows[0].Y[j]}, want.x, want.y, tol);
        }

        ASSERT_EQ(v.Compute().ran, 1);
        const VPt q{v.Rows[0].X, v.Rows[0].Y};
        if (m.arc) {
            const double qd = std::hypot(q.x - m.c.x, q.y - m.c.y);
            Near({v.Rows[0].FootX, v.Rows[0].FootY}, m.c.x + m.r * (q.x - m.c.x) / qd, m.c.y + m.r * (q.y - m.c.y) / qd,
                 tol);
            EXPECT_NEAR(v.Rows[0].Distance, std::fabs(qd - m.r), tol);
        } else {
            const double s = (q.x - x1) * m.u.x + (q.y - y1) * m.u.y;
            Near({v.Rows[0].FootX, v.Rows[0].FootY}, x1 + s * m.u.x, y1 + s * m.u.y, tol);
            EXPECT_NEAR(v.Rows[0].Distance, std::fabs((q.x - x1) * m.n.x + (q.y - y1) * m.n.y), tol);
        }
        // The direction runs from the foot to the point.
        const double a = v.Rows[0].Angle;
        Near({v.Rows[0].FootX + v.Rows[0].Distance * std::cos(a), v.Rows[0].FootY + v.Rows[0].Distance * std::sin(a)},
             q.x, q.y, tol);

        ASSERT_EQ(w.Compute().ran, 1);
        const VPt f = m.At(w.Rows[0].Dist[0], 0), g = m.At(w.Rows[0].Dist[0], w.Rows[0].Dist[1]);
        Near({w.Rows[0].X[0], w.Rows[0].Y[0]}, f.x, f.y, tol);
        Near({w.Rows[0].X[1], w.Rows[0].Y[1]}, g.x, g.y, tol);
    }
    EXPECT_GT(arcs, 150);
    EXPECT_EQ(refused, 100);
}
