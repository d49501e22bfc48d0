// A drawing's reach against the coordinate range, seen through the sheet: at the range and a
// unit past it, through the program's own sheet (user x and y exchanged) and a scaled, turned and
// shifted one; and the scale the import proposes, against a search of the scales themselves.

#include "VCadDocReach.h"

#include "VCadPage.h"
#include "VCoordRange.h"
#include "VGMatrix.h"
#include "VPaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The sheet of a paper dialog: user coordinates about the origin, at 1/scale, turned by angle.
VGMatrix Sheet(double scale, double ox, double oy, double angle)
{
    VGMatrix m;
    m.swapXY = 1;
    // The swap comes first, so the origin is moved in the exchanged axes.
    m.Move(-oy, -ox);
    m.Scale(1000.0 / scale);
    m.Turn(angle);
    return m;
}

} // namespace

TEST(VCadDocReach, AtTheRangeAndOneUnitPast)
{
    const VGMatrix plain = Sheet(1000, 0, 0, 0);
    struct Case {
        VRect paper;
        bool past;
    };
    const double L = VCOORD_LIMIT;
    // L + 0.001 is a box's own growth by a unit, not a step past.
    const Case cases[] = {
        {VRect(L - 100, 0, L, 60), false},    {VRect(L - 100, 0, L + 0.001, 60), false},
        {VRect(L - 100, 0, L + 1, 60), true}, {VRect(-L, -L, -L + 100, -L + 60), false},
        {VRect(0, -L - 1, 100, 0), true},     {VRect(3.0e6, 3.9e6, 3.0e6 + 100, 3.9e6 + 60), false},
        {VRect(0, 0, std::nan(""), 1), true},
    };
    for (const Case& c : cases) {
        const VCadDocReach r = VCadDocReachOf(c.paper, plain);
        EXPECT_EQ(r.past, c.past) << c.paper.x1 << " " << c.paper.y1 << " " << c.paper.x2 << " " << c.paper.y2;
    }
    // The user extent is the paper's with x and y exchanged.
    const VCadDocReach r = VCadDocReachOf(VRect(3.0e6, 3.9e6, 3.0e6 + 100, 3.9e6 + 60), plain);
    EXPECT_NEAR(r.user.x1, 3.9e6, 1e-6);
    EXPECT_NEAR(r.user.x2, 3.9e6 + 60, 1e-6);
    EXPECT_NEAR(r.user.y1, 3.0e6, 1e-6);
    EXPECT_NEAR(r.user.y2, 3.0e6 + 100, 1e-6);

    // At 1/500 about an origin 9,000 km north, a paper metre is two in the field.
    const VGMatrix far = Sheet(500, 9.0e6, 0, 0);
    EXPECT_FALSE(VCadDocReachOf(VRect(0, 1.0e6 / 0.5 - 1, 1, 1.0e6 / 0.5), far).past);
    EXPECT_TRUE(VCadDocReachOf(VRect(0, 1.0e6 / 0.5 - 1, 1, 1.0e6 / 0.5 + 1), far).past);
}

// The proposal is the largest tenth, hundredth... of the present scale at which the corners fall
// inside the range on the sheet of that scale, found here by building each such sheet.
TEST(VCadDocReach, ProposedScaleIsTheLargestPowerOfTenBelowThatFits)
{
    const auto fits = [](const VRect& paper, const VGMatrix& up) {
        const VGMatrix pu = ~up;
        const double xs[2] = {paper.x1, paper.x2}, ys[2] = {paper.y1, paper.y2};
        for (double x : xs)
            for (double y : ys) {
                double u = x, v = y;
                pu.ConvXYPU(&u, &v);
                if (std::fabs(u) > VCOORD_LIMIT || std::fabs(v) > VCOORD_LIMIT) return false;
            }
        return true;
    };
    std::mt19937_64 rng(134);
    const double scales[] = {1, 50, 250, 500, 1000, 2500, 10000};
    std::uniform_int_distribution<int> pick(0, 6);
    std::uniform_real_distribution<double> origin(-2.0e6, 2.0e6), angle(-3.2, 3.2), exp(6.5, 13.0), unit(-1, 1);
    int proposed = 0;
    for (int i = 0; i < 2000; ++i) {
        const double scale = scales[pick(rng)];
        const double ox = origin(rng), oy = origin(rng), a = i % 3 == 0 ? 0.0 : angle(rng);
        const double at = std::pow(10.0, exp(rng)) * (unit(rng) < 0 ? -1 : 1);
        const VRect paper(at, at * 0.3 * unit(rng), at + 100 * unit(rng), at * 0.3 * unit(rng) + 60);
        const VGMatrix up = Sheet(scale, ox, oy, a);
        double want = 0;
        for (int j = 1; j <= 12; ++j) {
            const double s = scale * std::pow(10.0, -j);
            if (s < 0.001 * (1 - 1e-12)) break;
            if (fits(paper, Sheet(s, ox, oy, a))) {
                want = s;
                break;
            }
        }
        const double got = VCadDocFitScale(paper, up);

        ASSERT_NEAR(got, want, want * 1e-9) << i << ": 1/" << scale << " at " << at;
        proposed += want > 0 ? 1 : 0;
    }
    EXPECT_GT(proposed, 500) << "the cases reach every way: many are brought in by a scale";
    // An origin past the range is past it at every scale.
    EXPECT_EQ(VCadDocFitScale(VRect(0, 0, 1, 1), Sheet(1000, 2.0e7, 0, 0)), 0);
}

// The whole view shows neither the drawing nor its sheet only when they lie far apart: a site
// 3,000 km out; not a site beside the sheet, a point just off it, nor a page shown as its paper.
TEST(VCadDocReach, OnlyADrawingFarFromItsSheetIsLostInTheWholeView)
{
    VCadPage page;
    page.paper = std::make_unique<VPaper>();
    const VRect sheet = page.paper->GetOutRect(VPAPERRECTMODE_ALL);
    struct Case {
        VRect drawing;
        int lost;
    };
    const Case cases[] = {
        {VRect(3.0e6, 1.0e6, 3.0e6 + 100, 1.0e6 + 60), 1},
        {VRect(-3.0e6, -3.9e6, -3.0e6 + 0.5, -3.9e6 + 0.5), 1},
        {VRect(sheet.x2 + 50, 0, sheet.x2 + 150, 60), 0},
        {VRect(sheet.x2 + 5, 10, sheet.x2 + 5, 10), 0},
        // 200 km out the sheet is 1.5 pixels across, 100 km out 3.
        {VRect(2.0e5, 0, 2.0e5 + 100, 60), 1},
        {VRect(1.0e5, 0, 1.0e5 + 100, 60), 0},
    };
    for (const Case& c : cases) {
        VRect area = sheet | c.drawing;
        area.InflateRect(20, 20, 20, 20);
        page.flags = VCADPAGE_FLAG_DISPAREA;
        page.dispArea = area;
        EXPECT_EQ(VCadDocLostInWholeView(page, c.drawing, 1000, 700), c.lost) << c.drawing.x1 << " " << c.drawing.y1;
        page.flags = 0;
        EXPECT_EQ(VCadDocLostInWholeView(page, c.drawing, 1000, 700), 0) << "a page shown as its paper";
    }
}
