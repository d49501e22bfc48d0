// The result texts of the checks on a real document manager: the element report by element kind,
// and the point checks against an independent computation in the test over seeded random points.

#include "VCadOpsTestSupport.h"

#include "VArc.h"
#include "VCadCKElmCmd.h"
#include "VCadCKTexts.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VInspectCmds.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

class InspectReport : public ::testing::Test {
protected:
    CadFixture f;
    std::unique_ptr<VCadOpsEvent> cmd{VInspectCmdsCreate(&f.man, VINSPECTCMD_CHECKELM)};

    CString XY(double x, double y) { return "X=" + f.man.ZRndText(x) + ",Y=" + f.man.ZRndText(y) + "\r\n"; }
    CString D(double v) { return f.man.DRndText(v); }
    CString A(double v) { return f.man.ARndText(v); }
    CString Report(const VShape& s)
    {
        CString out;
        CheckElmText(cmd.get(), &s, &out);
        return out;
    }
};

// A direction from north (x) towards east (y) in [0, 2π), written here from atan2 alone.
double North(double dx, double dy)
{
    const double a = std::atan2(dy, dx);
    return a < 0 ? a + 2 * M_PI : a;
}

} // namespace

TEST(InspectEntry, AnswersItsEightCommandsOnly)
{
    CadFixture f;
    for (UINT id = 0; id <= 9; ++id) {
        std::unique_ptr<VCadOpsEvent> c(VInspectCmdsCreate(&f.man, id));
        EXPECT_EQ(c != nullptr, id >= 1 && id <= 8) << id;
    }
}

// The line (100, 200)–(103, 204) reads D=5, A=atan2(4, 3); every kind that can be picked has its
// lines, the circle forms and arc forms reported alike.
TEST_F(InspectReport, ElementReportByKind)
{
    EXPECT_EQ(Report(VLine(VPt{100, 200}, VPt{103, 204})),
              XY(100, 200) + XY(103, 204) + "\r\n" + "D=" + D(5) + ",A=" + A(std::atan2(4.0, 3.0)) + "\r\n");

    const CString circle = XY(10, 20) + "\r\nR=" + D(5) + "\r\n\r\nL=" + D(10 * M_PI) + "\r\n";
    EXPECT_EQ(Report(VCircle(VPt{10, 20}, 5)), circle);
    EXPECT_EQ(Report(VCir3Pt(VPt{15, 20}, VPt{10, 25}, VPt{5, 20})), circle);

    // A quarter arc about (0, 0) of radius 10 from (10, 0) through (7.07.., 7.07..) to (0, 10).
    const double h = 10 / std::sqrt(2.0);
    const CString arc = XY(10, 0) + XY(0, 10) + XY(h, h) + "\r\nR=" + D(10) + "\r\n\r\n" + XY(0, 0) + "\r\nL=" + D(5 * M_PI) + "\r\n";
    EXPECT_EQ(Report(VArc(VPt{10, 0}, VPt{h, h}, VPt{0, 10})), arc);
    EXPECT_EQ(Report(VArcAng(VPt{0, 0}, 10, 0, M_PI / 2, 1)), Report(VArc(VArcAng(VPt{0, 0}, 10, 0, M_PI / 2, 1))));

    EXPECT_EQ(Report(VRect(VPt{1, 2}, VPt{4, 6})),
              XY(1, 2) + "DX=" + D(3) + ",DY=" + D(4) + "\r\nA=" + A(0) + "\r\n\r\nL=" + D(14) + "\r\n");

    VPoly open;
    open.AddPt(0, 0);
    open.AddPt(3, 4);
    open.AddPt(3, 10);
    EXPECT_EQ(Report(open), XY(0, 0) + XY(3, 4) + XY(3, 10) + "\r\nL=" + D(11) + "\r\n");

    const VEllipseArc ea(VPt{0, 0}, VPt{4, 2}, 0.5, 2.0, 1, 0.0);
    const CString earc = Report(ea);
    EXPECT_NE(earc.Find("SA=" + A(0.5) + "\r\nEA=" + A(2.0) + "\r\n"), -1);
    EXPECT_NE(earc.Find("DX=" + D(4) + ",DY=" + D(2)), -1);
    EXPECT_TRUE(Report(VPoint(VPt{1, 1})).IsEmpty());
}

// Distances, directions, intersections, interior angles and perpendicular feet of random points,
// against the test's own formulas: hypot and atan2, Cramer's rule, the angle between the arms by
// acos of their dot product, the projection onto the line.
TEST_F(InspectReport, PointChecksAgreeWithIndependentFormulas)
{
    std::mt19937 rng(81);
    std::uniform_real_distribution<double> u(-5000.0, 5000.0);
    for (int round = 0; round < 200; ++round) {
        const VPt p1{u(rng), u(rng)}, p2{u(rng), u(rng)}, p3{u(rng), u(rng)}, p4{u(rng), u(rng)};
        EXPECT_EQ(VCadCKPt2DistText(&f.man, p1, p2),
                  XY(p1.x, p1.y) + XY(p2.x, p2.y) + "\r\nD=" + D(std::hypot(p2.x - p1.x, p2.y - p1.y)) + ",A=" +
                      A(North(p2.x - p1.x, p2.y - p1.y)) + "\r\n");

        // Cramer's rule on p1 + s (p2 - p1) = p3 + t (p4 - p3).
        const double a11 = p2.x - p1.x, a12 = -(p4.x - p3.x), a21 = p2.y - p1.y, a22 = -(p4.y - p3.y);
        const double det = a11 * a22 - a12 * a21;
        const double s = ((p3.x - p1.x) * a22 - a12 * (p3.y - p1.y)) / det;
        const CString cross = VCadCKPt4CrossText(&f.man, p1, p2, p3, p4);
        EXPECT_EQ(cross, XY(p1.x, p1.y) + XY(p2.x, p2.y) + XY(p3.x, p3.y) + XY(p4.x, p4.y) + "\r\n" +
                             XY(p1.x + s * a11, p1.y + s * a21));

        // Vertex p1, arms to p2 and p3: the clockwise turn on the map from the first arm to the second.
        const VPt v1{p2.x - p1.x, p2.y - p1.y}, v2{p3.x - p1.x, p3.y - p1.y};
        const double l1 = std::hypot(v1.x, v1.y), l2 = std::hypot(v2.x, v2.y);
        double ang = std::acos(std::clamp((v1.x * v2.x + v1.y * v2.y) / (l1 * l2), -1.0, 1.0));
        const double z = v1.x * v2.y - v1.y * v2.x;  // > 0: the second arm lies east of (clockwise from) the first
        if (z < 0) ang = 2 * M_PI - ang;
        const CString side = z < 0 ? "3点目は、左側にあります。" : "3点目は、右側にあります。";
        EXPECT_EQ(VCadCKInAngText(&f.man, p1, p2, p3), XY(p1.x, p1.y) + XY(p2.x, p2.y) + XY(p3.x, p3.y) + "\r\nA=" + A(ang) +
                                                           "\r\n\r\nD=" + D(l1) + "\r\nD=" + D(l2) + "\r\n\r\n" + side + "\r\n");

        const double t = (v2.x * v1.x + v2.y * v1.y) / (l1 * l1);
        const VPt foot{p1.x + t * v1.x, p1.y + t * v1.y};
        EXPECT_EQ(VCadCKPt3VertText(&f.man, p1, p2, p3),
                  XY(p1.x, p1.y) + XY(p2.x, p2.y) + XY(p3.x, p3.y) + "\r\nD=" + D(std::hypot(foot.x - p3.x, foot.y - p3.y)) +
                      ",A=" + A(North(foot.x - p3.x, foot.y - p3.y)) + "\r\n\r\n" + side + "\r\n");
    }
}

// Parallel lines list the four points only; a third point on the line (within the zero
// tolerance) or two coinciding line points give D=0 or the distance to P1 and "線上".
TEST_F(InspectReport, DegenerateSetsSayWhatTheyAre)
{
    const CString four = VCadCKPt4CrossText(&f.man, {0, 0}, {10, 0}, {0, 5}, {20, 5});
    EXPECT_EQ(four, XY(0, 0) + XY(10, 0) + XY(0, 5) + XY(20, 5));

    const CString on = VCadCKPt3VertText(&f.man, {0, 0}, {10, 0}, {5, 1e-7});
    EXPECT_NE(on.Find("D=" + D(0) + ",A=" + A(0) + "\r\n"), -1);
    EXPECT_NE(on.Find("3点目は、線上にあります。"), -1);

    const CString same = VCadCKPt3VertText(&f.man, {1, 1}, {1, 1}, {4, 5});
    EXPECT_NE(same.Find("D=" + D(5)), -1);
    EXPECT_NE(same.Find("3点目は、線上にあります。"), -1);
}
