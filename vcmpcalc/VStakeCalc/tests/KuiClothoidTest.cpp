// The stakes of a clothoid–arc–clothoid curve: the worked example with its key stakes, a table of
// curves against a numerical integration of the curvature written here (k rising linearly to 1/R
// over L1, constant over the arc, falling over L2) and against the IP construction, and the
// refusals.

#include "KuiData.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

double Deg(double d) { return d * kPi / 180.0; }

struct Curve {
    VSurvCompDoc doc;
    KuiCData e;
    Curve(double A1, double R, double A2, double deflDeg, bool left = false)
    {
        e.Init(&doc.man, nullptr);
        e.fix[KUI_FIX_START] = {0, "KA1", 0, "0", 0, 0, 0, VERT_FIX_ANGLE};
        e.a1 = A1;
        e.rmin = R;
        e.a2 = A2;
        e.angle = Deg(deflDeg);
        if (left) e.dir = VERT_DIR_LEFT;
    }
    const KuiStakeRow* Centre(const char* name) const
    {
        for (const KuiStakeRow& r : e.rows)
            if (r.kind == KUI_STAKE_CENTRE && r.name == name) return &r;
        return nullptr;
    }
};

// Position and direction at arc length l, integrating the curvature with Simpson's rule in small
// steps; the heading is the curvature's exact integral.
struct Integrated {
    double L1, Lc, L2, R, side, a0;
    double Heading(double s) const
    {
        const double k = 1.0 / R;
        double h = 0.0;
        if (s <= L1) return a0 + side * k * s * s / (2.0 * L1);
        h = k * L1 / 2.0;
        if (s <= L1 + Lc) return a0 + side * (h + k * (s - L1));
        h += k * Lc;
        const double t = s - L1 - Lc;
        return a0 + side * (h + k * t - k * t * t / (2.0 * L2));
    }
    void At(double l, double* x, double* y) const
    {
        const int n = 4000;
        const double step = l / n;
        *x = *y = 0.0;
        for (int i = 0; i < n; ++i) {
            const double s0 = i * step, s1 = s0 + step / 2.0, s2 = s0 + step;
            *x += step / 6.0 * (std::cos(Heading(s0)) + 4.0 * std::cos(Heading(s1)) + std::cos(Heading(s2)));
            *y += step / 6.0 * (std::sin(Heading(s0)) + 4.0 * std::sin(Heading(s1)) + std::sin(Heading(s2)));
        }
    }
};

double AngleGap(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 2.0 * kPi);
    return std::min(d, 2.0 * kPi - d);
}

} // namespace

TEST(KuiClothoid, ExampleKeyStakesBothSides)
{
    Curve c(60, 100, 60, 60);
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    const KuiCData::Shape s = c.e.CurveShape();
    EXPECT_NEAR(s.tau1, 0.18, 1e-12);
    EXPECT_NEAR(s.L1, 36.0, 1e-12);
    EXPECT_NEAR(s.L2, 36.0, 1e-12);
    EXPECT_NEAR(s.Lc, 68.7198, 5e-5);
    struct Key {
        const char* name;
        int row;
        double x, y, deg;
    } const keys[] = {{"KE1", KUI_FIX_END, 35.8835, 2.1550, 10.3132},
                      {"KE2", KUI_FIX_START2, 94.2325, 35.8428, 49.6868},
                      {"KA2", KUI_FIX_END2, 114.0405, 65.8413, 60.0}};
    for (const Key& k : keys) {
        const KuiStakeRow* r = c.Centre(k.name);
        ASSERT_NE(r, nullptr) << k.name;
        EXPECT_NEAR(r->x, k.x, 5e-5) << k.name;
        EXPECT_NEAR(r->y, k.y, 5e-5) << k.name;
        EXPECT_NEAR(r->angle * 180.0 / kPi, k.deg, 5e-5) << k.name;
        const KuiFixPt& p = c.e.fix[static_cast<size_t>(k.row)];
        EXPECT_TRUE(p.flags & VERT_FIX_DONE) << k.name;
        EXPECT_EQ(p.name, CString(k.name));
        EXPECT_NEAR(p.x, k.x, 5e-5) << k.name;
    }
    // 0, 20, KE1 (36), 40, 60, 80, KE2 (104.72), 120, KA2 (140.72): the stakes in order, named
    // by their stations, none twice.
    double last = -1.0;
    std::set<std::string> seen;
    for (const KuiStakeRow& r : c.e.rows) {
        EXPECT_TRUE(seen.insert(r.name.GetString()).second) << r.name.GetString();
        if (r.kind != KUI_STAKE_CENTRE) continue;
        EXPECT_GT(r.dist, last);
        last = r.dist;
    }
    EXPECT_NE(c.Centre("KA1№2"), nullptr);
    EXPECT_NE(c.Centre("KA1№6"), nullptr);

    Curve l(60, 100, 60, 60, true);
    ASSERT_EQ(l.e.Compute(), KUI_OK);
    const KuiStakeRow* ka2 = l.Centre("KA2");
    ASSERT_NE(ka2, nullptr);
    EXPECT_NEAR(ka2->x, 114.0405, 5e-5);
    EXPECT_NEAR(ka2->y, -65.8413, 5e-5);
    EXPECT_NEAR(ka2->angle * 180.0 / kPi, 300.0, 5e-5);
}

// A key point on a regular stake takes its place.
TEST(KuiClothoid, KeyStakeReplacesTheRegularStakeThere)
{
    // L1 = 40 (A² = 4000, R 100) falls on the regular stake at 40.
    Curve c(std::sqrt(4000.0), 100, std::sqrt(4000.0), 70);
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    EXPECT_NE(c.Centre("KE1"), nullptr);
    EXPECT_EQ(c.Centre("KA1№2"), nullptr);
    int at40 = 0;
    for (const KuiStakeRow& r : c.e.rows)
        if (r.kind == KUI_STAKE_CENTRE && std::fabs(r.dist - 40.0) < 1e-9) ++at40;
    EXPECT_EQ(at40, 1);
}

// Extra stations merge with the key stakes by station: one between a regular stake and KE1 comes
// before KE1, and one on KE1's station is KE1 itself (one stake, the key stake's name).
TEST(KuiClothoid, ExtraStationsAndKeyStakesStandInStationOrder)
{
    Curve c(60, 100, 60, 60);
    auto extra = [&](const char* name, const char* st) {
        KuiExtraRow x;
        x.name = name;
        x.station = st;
        x.flags = KUI_EXTRA_GIVEN;
        c.e.extras.push_back(x);
    };
    extra("X30", "1+10"); // 30, between KA1№1 (20) and KE1 (36)
    extra("XKE", "1+16"); // 36: on KE1
    extra("X50", "2+10"); // 50, between KA1№2 and KA1№3
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    std::vector<std::string> names;
    for (const KuiStakeRow& r : c.e.rows)
        if (r.kind == KUI_STAKE_CENTRE && r.dist < 61.0) names.push_back(r.name.GetString());
    const std::vector<std::string> want = {"KA1", "KA1№1", "X30", "KE1", "KA1№2", "X50", "KA1№3"};
    EXPECT_EQ(names, want);
    EXPECT_TRUE(c.e.extras[0].IsPlaced());
    EXPECT_FALSE(c.e.extras[1].IsPlaced());
    EXPECT_TRUE(c.e.extras[2].IsPlaced());
    double last = -1.0;
    for (const KuiStakeRow& r : c.e.rows) {
        if (r.kind != KUI_STAKE_CENTRE) continue;
        EXPECT_GT(r.dist, last) << r.name.GetString();
        last = r.dist;
    }
}

// A table of curves, both sides, every start direction: each centre stake against the integrated
// curvature, and the end against the IP construction IP (T1, 0) + T2·(cos I, sin I).
TEST(KuiClothoid, CurvesMatchTheIntegratedCurvatureAndTheTangents)
{
    const struct {
        double A1, R, A2, I;
    } table[] = {{60, 100, 60, 60}, {80, 150, 50, 45},  {30, 300, 120, 120}, {100, 100, 100, 114.6},
                 {40, 50, 40, 170}, {150, 400, 90, 31}, {20, 1000, 20, 3}};
    int n = 0;
    for (const auto& t : table)
        for (const bool left : {false, true})
            for (const double a0 : {0.0, 1.1, 3.9, 5.8}) {
                Curve c(t.A1, t.R, t.A2, t.I, left);
                c.e.fix[KUI_FIX_START].angle = a0;
                c.e.fix[KUI_FIX_START].x = 500.0;
                c.e.fix[KUI_FIX_START].y = -300.0;
                c.e.fix[KUI_FIX_START].station = "2+7";
                ASSERT_EQ(c.e.Compute(), KUI_OK) << n;
                const KuiCData::Shape s = c.e.CurveShape();
                const double side = left ? -1.0 : 1.0;
                const Integrated ref{s.L1, s.Lc, s.L2, t.R, side, a0};
                for (const KuiStakeRow& r : c.e.rows) {
                    if (r.kind != KUI_STAKE_CENTRE) continue;
                    double x = 0, y = 0;
                    ref.At(r.dist, &x, &y);
                    EXPECT_NEAR(r.x, 500.0 + x, 1e-6) << n << ' ' << r.name.GetString();
                    EXPECT_NEAR(r.y, -300.0 + y, 1e-6) << n << ' ' << r.name.GetString();
                    EXPECT_LT(AngleGap(r.angle, ref.Heading(r.dist)), 1e-9) << n;
                }
                const KuiFixPt& e = c.e.fix[KUI_FIX_END2];
                const double I = Deg(t.I);
                const double ix = s.T1 + s.T2 * std::cos(I), iy = side * s.T2 * std::sin(I);
                EXPECT_NEAR(e.x, 500.0 + ix * std::cos(a0) - iy * std::sin(a0), 1e-6) << n;
                EXPECT_NEAR(e.y, -300.0 + ix * std::sin(a0) + iy * std::cos(a0), 1e-6) << n;
                EXPECT_LT(AngleGap(e.angle, a0 + side * I), 1e-9) << n;
                ++n;
            }
}

TEST(KuiClothoid, RefusalsSayWhy)
{
    const struct {
        double A1, R, A2, I;
        int want;
    } cases[] = {{100, 100, 100, 0, KUI_ERR_DEFLECTION}, // the defaults
                 {100, 100, 100, 50, KUI_ERR_FIT},       {0, 100, 60, 60, KUI_ERR_PARAM},
                 {60, 0, 60, 60, KUI_ERR_PARAM},         {60, 100, -1, 60, KUI_ERR_PARAM},
                 {60, 100, 60, 180, KUI_ERR_DEFLECTION}, {60, 100, 60, 200, KUI_ERR_DEFLECTION}};
    for (const auto& k : cases) {
        Curve c(k.A1, k.R, k.A2, k.I);
        EXPECT_EQ(c.e.Compute(), k.want) << k.A1 << ' ' << k.R << ' ' << k.I;
        EXPECT_TRUE(c.e.rows.empty());
        EXPECT_FALSE(c.e.IsCalc());
        EXPECT_FALSE(VKuiErrorText(k.want).IsEmpty());
    }
    // The defaults themselves compute nothing.
    VSurvCompDoc doc;
    KuiCData d;
    d.Init(&doc.man, nullptr);
    EXPECT_NE(d.Compute(), KUI_OK);
    // The deflection just covers both clothoids: no arc, KE1 and KE2 at one place.
    Curve f(60, 100, 60, 0.36 * 180.0 / kPi);
    ASSERT_EQ(f.e.Compute(), KUI_OK);
    EXPECT_NEAR(f.e.CurveShape().Lc, 0.0, 1e-9);
    ASSERT_NE(f.Centre("KE1"), nullptr);
    ASSERT_NE(f.Centre("KE2"), nullptr);
    EXPECT_NEAR(f.Centre("KE2")->x, f.Centre("KE1")->x, 1e-9);
}
