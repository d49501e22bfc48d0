#include "VShapeTestUtil.h"

#include "VClothoid.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VPtBuff.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The point at distance d along a section, by Simpson integration of its heading: the
// curvature grows as (L0 + u) / A^2 into the curve and shrinks as (L0 - u) / A^2 out of it.
// A section out of the curve lies on the clothoid whose frame the sign s mirrors, so along the
// way it runs it turns against s: route calculations give an exit the opposite bend flag.
VPt Integrate(const VClothoid& c, double d)
{
    const double s = (c.flags & 1) ? -1.0 : 1.0;
    const double l0 = std::fabs(c.R0) < 1e-6 ? 0.0 : c.A * c.A / c.R0;
    const bool out = (c.flags & 2) != 0;
    auto heading = [&](double u) {
        const double turn =
            out ? -(l0 * u - u * u / 2) / (c.A * c.A) : ((l0 + u) * (l0 + u) - l0 * l0) / (2 * c.A * c.A);
        return c.dir + s * turn;
    };
    const int n = 20000;
    const double h = d / n;
    double x = 0, y = 0;
    for (int i = 0; i <= n; ++i) {
        const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        x += w * std::cos(heading(i * h));
        y += w * std::sin(heading(i * h));
    }
    return VPt{c.start.x + x * h / 3, c.start.y + y * h / 3};
}

VClothoid Section(double x, double y, double len, double dir, double A, double R0, BYTE flags)
{
    VClothoid c(x, y, 1000.0, 1000.0 + len, dir, A, R0, 0);
    c.flags = flags;
    return c;
}

} // namespace

// The printed end points of the series.
TEST(VClothoid, EndPointsOfTheSeries)
{
    struct Row {
        double len;
        BYTE flags;
        double x, y;
    } rows[] = {
        {100, 0, 97.52877, 16.37140},
        {100, 1, 97.52877, -16.37140},
        {50, 0, 49.92193, 2.08101},
    };
    for (const Row& r : rows) {
        const VClothoid c = Section(0, 0, r.len, 0, 100, 0, r.flags);
        VPt e;
        c.GetEPos(&e);
        EXPECT_NEAR(e.x, r.x, 5e-6) << r.len;
        EXPECT_NEAR(e.y, r.y, 5e-6) << r.len;
    }
    VClothoid def;
    VPt e;
    def.GetEPos(&e);
    EXPECT_EQ(e.x, 0.0);
    EXPECT_EQ(e.y, 0.0);
    EXPECT_EQ(def.GetL(), 0.0);
}

// End and division points agree with an independent integration, into and out of the curve.
TEST(VClothoid, AgreesWithNumericalIntegration)
{
    const VClothoid cases[] = {
        Section(0, 0, 100, 0, 100, 0, 0),
        Section(10, -20, 80, 0.7, 120, 0, 1),
        Section(-5, 3, 60, 2.0, 100, 200, 0),
        Section(-5, 3, 60, 2.0, 100, 200, 1),
        Section(100, 50, 50, 4.0, 100, 100, 2),
        Section(100, 50, 70, 5.5, 90, 150, 3),
        // Long sections, where six terms of the series no longer hold (17 mm off at 2.5 A).
        Section(0, 0, 250, 0, 100, 0, 0),
        Section(30, 40, 400, 0.3, 100, 0, 1),
    };
    for (const VClothoid& c : cases) {
        VPt e;
        c.GetEPos(&e);
        const VPt want = Integrate(c, c.GetL());
        EXPECT_NEAR(e.x, want.x, 1e-6) << int(c.flags) << " " << c.R0;
        EXPECT_NEAR(e.y, want.y, 1e-6) << int(c.flags) << " " << c.R0;

        VPtBuff pts;
        ASSERT_EQ(c.GetPolyPitch(&pts, 7.0), 1);
        const int n = static_cast<int>(c.GetL() / 7.0);
        ASSERT_EQ(pts.GetNum(), n + 1);
        for (int k = 0; k <= n; ++k) {
            const VPt w = Integrate(c, k * (c.GetL() / n));
            EXPECT_NEAR(pts.Get(k)->x, w.x, 1e-6) << k;
            EXPECT_NEAR(pts.Get(k)->y, w.y, 1e-6) << k;
        }
        EXPECT_NEAR(pts.Get(n)->x, e.x, 1e-9);
        EXPECT_NEAR(pts.Get(n)->y, e.y, 1e-9);
    }
}

// A section out of the curve of its full length ends at the clothoid's origin.
TEST(VClothoid, OutOfTheCurveEndsAtTheOrigin)
{
    const VClothoid in = Section(0, 0, 100, 0, 100, 0, 0);
    VPt mid;
    in.GetEPos(&mid);
    // The tangent at length 100 turns by 0.5 rad; run back out from there, reversed.
    VClothoid out = Section(mid.x, mid.y, 100, 0.5 + VGetPi(), 100, 100, 2);
    VPt e;
    out.GetEPos(&e);
    EXPECT_NEAR(e.x, 0, 1e-9);
    EXPECT_NEAR(e.y, 0, 1e-9);
}

TEST(VClothoid, DivisionCounts)
{
    struct Row {
        double len, pitch;
        int points;
    } rows[] = {{10, 3, 4}, {2, 3, 2}, {10, 0, 1}, {10, -1, 1}};
    for (const Row& r : rows) {
        VPtBuff pts;
        EXPECT_EQ(Section(0, 0, r.len, 0, 100, 0, 0).GetPolyPitch(&pts, r.pitch), 1);
        EXPECT_EQ(pts.GetNum(), r.points) << r.len << " " << r.pitch;
    }
    VPtBuff none;
    EXPECT_EQ(Section(0, 0, 10, 0, 100, 0, 2).GetPolyPitch(&none, 1.0), 1);
    EXPECT_EQ(none.GetNum(), 0);
    VPoly poly;
    poly.AddPt(5, 5);
    EXPECT_EQ(Section(0, 0, 10, 0, 100, 0, 0).GetPolyPitch(&poly, 5.0), 1);
    EXPECT_EQ(poly.GetPtNum(), 3);
    EXPECT_EQ(poly.Pt(0)->x, 0.0);
}

TEST(VClothoid, EqualityAndTransforms)
{
    VClothoid a = Section(1, 2, 30, 0.3, 100, 500, 1);
    VClothoid b = a;
    b.pitch = 5;
    EXPECT_EQ(a == b, 1);
    b.flags |= 2;
    EXPECT_EQ(a != b, 1);

    VGMatrix g;
    g.swapXY = 1;
    VClothoid u = a;
    u.MatrixUP(g);
    EXPECT_EQ(u.start.x, 2.0);
    EXPECT_EQ(u.start.y, 1.0);
    EXPECT_EQ(u.flags & 1, 0);
    EXPECT_NEAR(u.dir, VGetPi(0.5) - 0.3, 1e-12);
    u.MatrixPU(g);
    EXPECT_EQ(u == a, 1);

    // A scaled and mirrored image of the end point is the end point of the image.
    VMatrix m;
    m.Scale(2.0);
    m.MirrorX(0);
    m.Move(10, -3);
    VClothoid t = a * m;
    VPt e, te;
    a.GetEPos(&e);
    t.GetEPos(&te);
    m.ConvXY(&e.x, &e.y);
    EXPECT_NEAR(te.x, e.x, 1e-9);
    EXPECT_NEAR(te.y, e.y, 1e-9);
    EXPECT_NEAR(t.A, 200.0, 1e-12);
    EXPECT_NEAR(t.GetL(), 60.0, 1e-12);
}

TEST(VClothoid, Record)
{
    VClothoid c = Section(1.5, -2, 30, 0.25, 100, 500, 3);
    c.pitch = 0.5;
    VTestBytes want;
    want.u8(1).pt(1.5, -2).f64(1000).f64(1030).f64(0.25).f64(100).f64(500).u8(3).f64(0.5);
    ASSERT_EQ(VTestRecord(c), want.b);
    EXPECT_EQ(want.b.size(), 67u);
    EXPECT_EQ(c.DataSize(), 66u);
    auto r = VTestReadRecord<VClothoid>(want.b);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r == c, 1);
    EXPECT_EQ(r->pitch, 0.5);

    want.b[0] = 2;
    EXPECT_FALSE(VTestReadRecord<VClothoid>(want.b));
}
