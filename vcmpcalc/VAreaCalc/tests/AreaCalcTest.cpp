// The computations against independent ones: Heron's area against the shoelace area of the
// triangle built from its sides in coordinates, the six-division volume against a numerical
// integration of the cross-sections, the section areas and earthwork volumes against the
// average-end-area sums written here; and the group walk's subtotals and totals.

#include "AreaTestRows.h"
#include "VCadRnd.h"
#include "VDocMgr.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The triangle with sides a (0,0)-(a,0), c from the origin and b from (a,0), placed in
// coordinates; its area by the shoelace formula. NaN when the sides form no triangle.
double ShoelaceArea(double a, double b, double c)
{
    const double x = (a * a + c * c - b * b) / (2.0 * a);
    const double yy = c * c - x * x;
    if (yy < -1e-9 * c * c) return std::nan("");
    const double y = std::sqrt(std::max(yy, 0.0));
    const double px[3] = {0, a, x}, py[3] = {0, 0, y};
    double s = 0.0;
    for (int i = 0; i < 3; ++i) s += px[i] * py[(i + 1) % 3] - px[(i + 1) % 3] * py[i];
    return std::fabs(s) / 2.0;
}

TEST(AreaHeron, ExamplesAndDegenerateRows)
{
    const VAreaHeronResult r = VAreaHeron(3, 4, 5);
    EXPECT_TRUE(r.done);
    EXPECT_DOUBLE_EQ(r.area, 6.0);
    EXPECT_DOUBLE_EQ(r.base, 5.0);
    EXPECT_DOUBLE_EQ(r.height, 2.4);
    for (auto p : {VAreaHeron(4, 3, 5), VAreaHeron(5, 3, 4)}) {
        EXPECT_DOUBLE_EQ(p.area, 6.0);
        EXPECT_DOUBLE_EQ(p.base, 5.0);
    }
    EXPECT_FALSE(VAreaHeron(1, 2, 5).done);
    const VAreaHeronResult flat = VAreaHeron(1, 2, 3);
    EXPECT_TRUE(flat.done);
    EXPECT_EQ(flat.area, 0.0);
    EXPECT_EQ(flat.base, 3.0);
    EXPECT_EQ(flat.height, 0.0);
    // A row with a name only: no base to stand a height on; nothing non-finite.
    const VAreaHeronResult none = VAreaHeron(0, 0, 0);
    EXPECT_FALSE(none.done);
    EXPECT_TRUE(std::isfinite(none.height));
}

TEST(AreaHeron, AgreesWithCoordinatesOverRandomTriangles)
{
    std::mt19937 gen(65);
    std::uniform_real_distribution<double> side(0.001, 5000.0);
    for (int i = 0; i < 5000; ++i) {
        const double a = side(gen), b = side(gen), c = side(gen);
        const VAreaHeronResult r = VAreaHeron(a, b, c);
        const double ref = ShoelaceArea(a, b, c);
        const bool triangle = a + b >= c && b + c >= a && a + c >= b;
        ASSERT_EQ(r.done, triangle) << a << " " << b << " " << c;
        if (!triangle) continue;
        const double scale = std::max({a, b, c});
        EXPECT_NEAR(r.area, ref, 1e-7 * scale * scale);
        EXPECT_NEAR(r.height * r.base / 2.0, r.area, 1e-9 * scale * scale);
    }
}

// The solid between A x B at z = 0 and C x D at z = H, with sides varying linearly: its volume by
// Simpson's rule over many slices of the cross-section area.
double IntegratedVolume(double a, double b, double c, double d, double h)
{
    const int n = 1000;
    auto area = [&](double t) { return (a + (c - a) * t) * (b + (d - b) * t); };
    double s = area(0) + area(1);
    for (int i = 1; i < n; ++i) s += area(static_cast<double>(i) / n) * (i % 2 ? 4 : 2);
    return s * h / (3.0 * n);
}

TEST(AreaRoku, PrismoidAgainstIntegrationAndMidSection)
{
    EXPECT_DOUBLE_EQ(VAreaRokuProduct(2, 3, 2, 3, 6) / 6.0, 36.0);
    EXPECT_DOUBLE_EQ(VAreaRokuProduct(4, 4, 2, 2, 3) / 6.0, 28.0);
    std::mt19937 gen(6);
    std::uniform_real_distribution<double> v(0.0, 200.0);
    for (int i = 0; i < 500; ++i) {
        const double a = v(gen), b = v(gen), c = v(gen), d = v(gen), h = v(gen);
        const double vol = VAreaRokuProduct(a, b, c, d, h) / 6.0;
        const double mid = ((a + c) / 2) * ((b + d) / 2);
        EXPECT_NEAR(vol, h / 6.0 * (a * b + c * d + 4.0 * mid), 1e-9 * (1 + vol));
        EXPECT_NEAR(vol, IntegratedVolume(a, b, c, d, h), 1e-8 * (1 + vol));
    }
}

TEST(AreaRoku, ZeroProductCountsForNothing)
{
    RokuData e;
    e.rows = {Solid("a", 2, 3, 2, 3, 6), Solid("z", 1, 1, 1, 1, 0), RokuRow(), Solid("b", 4, 4, 2, 2, 3)};
    e.Compute();
    EXPECT_TRUE(AreaIsDone(e.rows[0]));
    EXPECT_FALSE(AreaIsDone(e.rows[1]));
    EXPECT_EQ(e.rows[1].volume, 0.0);
    EXPECT_TRUE(AreaIsSubtotal(e.rows[2]));
    EXPECT_DOUBLE_EQ(e.rows[2].volume, 36.0);
    EXPECT_DOUBLE_EQ(e.total, 64.0);
}

// The average-end-area rule written out: every station after the first of a group times the
// distance, groups ended by blank rows.
double AverageEndSum(const std::vector<DanRow>& rows, bool cut)
{
    double sum = 0.0;
    bool open = false;
    double prev = 0.0;
    bool any = false;
    for (const DanRow& r : rows) {
        const bool data = (r.flags & DanRow::DATA) != 0;
        const double v = cut ? r.cut : r.fill;
        if (!data) {
            if (any) open = any = false;
            continue;
        }
        if (open) {
            sum += (v + prev) / 2.0 * r.dist;
            any = true;
        }
        open = true;
        prev = v;
    }
    return sum;
}

TEST(AreaDan, SectionAreasGroupByGroup)
{
    DanData e;
    e.rows = {DanStation("A", 0, 1, 0, false), DanStation("B", 4, 3, 0), DanStation("C", 6, 1, 0)};
    e.Compute();
    EXPECT_FALSE(AreaIsDone(e.rows[0]));
    EXPECT_DOUBLE_EQ(e.rows[1].cutAvg, 2.0);
    EXPECT_DOUBLE_EQ(e.rows[1].cutProd, 8.0);
    EXPECT_DOUBLE_EQ(e.rows[2].cutAvg, 2.0);
    EXPECT_DOUBLE_EQ(e.rows[2].cutProd, 12.0);
    EXPECT_DOUBLE_EQ(e.cutTotal, 20.0);
}

TEST(AreaDoryo, EarthworkExampleAndBreakRows)
{
    DoryoData e;
    e.rows = {DanStation("S0", 0, 10, 2, false), DanStation("S1", 20, 30, 0), DanRow(), DanStation("S2", 7, 5, 5),
              DanStation("S3", 10, 15, 1)};
    e.Compute();
    EXPECT_DOUBLE_EQ(e.rows[1].cutAvg, 20.0);
    EXPECT_DOUBLE_EQ(e.rows[1].fillAvg, 1.0);
    EXPECT_DOUBLE_EQ(e.rows[1].cutProd, 400.0);
    EXPECT_TRUE(AreaIsSubtotal(e.rows[2]));
    EXPECT_DOUBLE_EQ(e.rows[2].cutProd, 400.0);
    EXPECT_DOUBLE_EQ(e.rows[2].fillProd, 20.0);
    // A later group's first station: not computed, its distance no longer entered.
    EXPECT_FALSE(AreaIsDone(e.rows[3]));
    EXPECT_FALSE(e.rows[3].flags & DanRow::DIST);
    EXPECT_DOUBLE_EQ(e.rows[4].cutProd, 100.0);
    EXPECT_DOUBLE_EQ(e.rows[4].fillProd, 30.0);
    EXPECT_DOUBLE_EQ(e.cutTotal, 500.0);
    EXPECT_DOUBLE_EQ(e.fillTotal, 50.0);
}

TEST(AreaDoryo, RandomListsMatchTheAverageEndAreaSums)
{
    std::mt19937 gen(255);
    std::uniform_real_distribution<double> v(0.0, 300.0);
    std::uniform_int_distribution<int> kind(0, 5);
    for (int round = 0; round < 200; ++round) {
        DoryoData e;
        const int n = 1 + round % 30;
        for (int i = 0; i < n; ++i)
            e.rows.push_back(kind(gen) == 0 ? DanRow() : DanStation("P", v(gen), v(gen), v(gen)));
        std::vector<DanRow> typed = e.rows;
        e.Compute();
        EXPECT_NEAR(e.cutTotal, AverageEndSum(typed, true), 1e-9 * (1 + e.cutTotal));
        EXPECT_NEAR(e.fillTotal, AverageEndSum(typed, false), 1e-9 * (1 + e.fillTotal));
        // The subtotals add up to the total, with the last group's rows after the last subtotal.
        double sub = 0.0, tail = 0.0;
        for (const DanRow& r : e.rows) {
            if (AreaIsSubtotal(r)) {
                sub += r.cutProd;
                tail = 0.0;
            } else if (AreaIsDone(r)) {
                tail += r.cutProd;
            }
        }
        EXPECT_NEAR(sub + tail, e.cutTotal, 1e-9 * (1 + e.cutTotal));
    }
}

TEST(AreaWalk, BreakRowsCloseOnlyComputedGroups)
{
    // A, empty, B: the group of A alone is not computed, so B is computed against A across it.
    DanData e;
    e.rows = {DanStation("A", 0, 2, 0, false), DanRow(), DanStation("B", 2, 4, 0), DanRow(), DanRow()};
    e.Compute();
    EXPECT_FALSE(AreaIsDone(e.rows[1]));
    EXPECT_DOUBLE_EQ(e.rows[2].cutProd, 6.0);
    EXPECT_TRUE(AreaIsSubtotal(e.rows[3]));
    EXPECT_FALSE(AreaIsDone(e.rows[4]));
    // Heron: data, data, blank, data, blank, blank.
    MenHData h;
    h.rows = {Triangle("a", 3, 4, 5), Triangle("b", 3, 4, 5), MenHRow(), Triangle("c", 3, 4, 5), MenHRow(), MenHRow()};
    h.Compute();
    EXPECT_TRUE(AreaIsSubtotal(h.rows[2]));
    EXPECT_DOUBLE_EQ(h.rows[2].area, 12.0);
    EXPECT_TRUE(AreaIsSubtotal(h.rows[4]));
    EXPECT_DOUBLE_EQ(h.rows[4].area, 6.0);
    EXPECT_FALSE(AreaIsDone(h.rows[5]));
    EXPECT_DOUBLE_EQ(h.total, 18.0);
}

// The document's area rule keeps two decimals, half up: the subtotal is the sum of the rounded
// areas (2.46), not the rounded sum (2.47).
TEST(AreaHeron, SubtotalsSumRoundedAreas)
{
    VSurvCompDoc d;
    d.man.GetRnd()->disp[VCADRND_AREA].SetRound(2, 5, 1);
    MenHData h;
    ASSERT_EQ(h.Init(&d.man, nullptr), 1);
    EXPECT_DOUBLE_EQ(d.man.MRnd(1.234, 0), 1.23);
    MenHRow a = Triangle("a", 1, 1, 1), b = a;
    a.area = b.area = 1.234;
    a.flags |= AREA_ROW_DONE;
    b.flags |= AREA_ROW_DONE;
    MenHRow sub;
    sub.flags = AREA_ROW_DONE;
    MenHRow three = Triangle("c", 1, 1, 1);
    three.area = 3.0;
    three.flags |= AREA_ROW_DONE;
    h.rows = {a, b, sub, three};
    h.ReCalcTotal();
    EXPECT_DOUBLE_EQ(h.rows[2].area, 2.46);
    EXPECT_DOUBLE_EQ(h.total, 5.46);
    // A row not computed counts in neither sum: the subtotal covers every computed row of its
    // group, before and after it, and equals the total.
    MenHRow ten = three, five = three, open = Triangle("x", 1, 2, 5);
    ten.area = 10.0;
    five.area = 5.0;
    h.rows = {ten, open, five, sub};
    h.ReCalcTotal();
    EXPECT_DOUBLE_EQ(h.rows[3].area, 15.0);
    EXPECT_DOUBLE_EQ(h.total, 15.0);
}

// Computed through the walk with the document's rounding: a row that gives no triangle in the
// middle of a group leaves the subtotal equal to the sum of the group's computed rows.
TEST(AreaHeron, FailedRowInsideAGroupLeavesTheSubtotalWhole)
{
    VSurvCompDoc d;
    MenHData h;
    ASSERT_EQ(h.Init(&d.man, nullptr), 1);
    h.rows = {Triangle("a", 3, 4, 5),
              Triangle("b", 6, 8, 10),
              Triangle("x", 1, 2, 5),
              Triangle("c", 5, 12, 13),
              MenHRow(),
              Triangle("y", 1, 1, 5),
              Triangle("d", 3, 4, 5),
              MenHRow()};
    h.Compute();
    EXPECT_FALSE(AreaIsDone(h.rows[2]));
    EXPECT_TRUE(AreaIsSubtotal(h.rows[4]));
    EXPECT_DOUBLE_EQ(h.rows[4].area, 6.0 + 24.0 + 30.0);
    EXPECT_FALSE(AreaIsDone(h.rows[5]));
    EXPECT_DOUBLE_EQ(h.rows[7].area, 6.0);
    EXPECT_DOUBLE_EQ(h.total, 66.0);
}

} // namespace
