#include "VShapeDraw.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGBounds.h"
#include "VGCCPointBuff.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VItem.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeDrawInternal.h"
#include "VSpline.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

std::vector<std::string> Draw(const VShape& e, const VMatrix* m = nullptr, VShapeDrawPrm* prm = nullptr)
{
    VRecordDC dc;
    VShapeDraw(&e, &dc, m, prm);
    return dc.Lines();
}

VShapeDrawPrm Prm(std::uint32_t flags)
{
    VShapeDrawPrm p;
    p.flags = flags;
    return p;
}

QImage White(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

// LineTo leaves out its end point, so the marker is two strokes of two pixels each.
TEST(VShapeDrawTest, PointIsACrossOfTwoTwoPixelStrokes)
{
    const VPoint p(10.2, 9.7);
    const std::vector<std::string> expected = {"MoveTo(10,9)", "LineTo(10,11)", "MoveTo(9,10)", "LineTo(11,10)"};
    EXPECT_EQ(Draw(p), expected);
    QImage img = White(20, 20);
    {
        VPainterDC dc(&img);
        VShapeDraw(&p, &dc, nullptr, nullptr);
    }
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ink += img.pixel(x, y) != kWhite;
    EXPECT_EQ(ink, 3); // (10,9), (10,10) and (9,10); the centre is shared
    EXPECT_EQ(img.pixel(10, 11), kWhite);
}

TEST(VShapeDrawTest, LineGoesThroughDeviceAndUserMatrices)
{
    const VLine line(1, 2, 3, -4);
    VMatrix m;
    m.Scale(2.0);
    m.Move(10, 20);
    EXPECT_EQ(Draw(line, &m), (std::vector<std::string>{"MoveTo(12,24)", "LineTo(16,12)"}));
    VGMatrix g;
    g.swapXY = 1;
    VRecordDC dc;
    VShapeDraw(&line, &dc, g, &m, nullptr);
    EXPECT_EQ(dc.Lines(), (std::vector<std::string>{"MoveTo(14,22)", "LineTo(2,26)"}));
}

// Device radius 1.4 rounds to 1: a dot. Radius 1.6 rounds to 2: a polygon of chords of acos(1.1/1.6).
TEST(VShapeDrawTest, SmallCirclesAreDotsThenChordPolygons)
{
    EXPECT_EQ(Draw(VCircle(5, 5, 1.4)), (std::vector<std::string>{"MoveTo(5,5)", "LineTo(5,5)"}));
    VRecordDC dc;
    const VCircle c(50, 50, 1.6);
    VShapeDraw(&c, &dc, nullptr, nullptr);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].name, "Polygon");
    // 2π / acos(1.1/1.6) is about 7.3 chords; thinning to distinct pixels keeps at least 4 corners.
    EXPECT_GE(dc.Calls()[0].points.size(), 4u);
    EXPECT_LE(dc.Calls()[0].points.size(), 9u);
}

TEST(VShapeDrawTest, CurveModeCirclesUseEllipseBelowTenThousand)
{
    VShapeDrawPrm curve = Prm(VSHAPEDRAW_CURVE);
    EXPECT_EQ(Draw(VCircle(0, 0, 9999.6), nullptr, &curve),
              (std::vector<std::string>{"Ellipse(-10000,-10000,10000,10000)"}));
    VRecordDC dc;
    const VCircle big(0, 0, 10000);
    VShapeDraw(&big, &dc, nullptr, &curve);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].name, "Polygon");
    // Divided at the pitch 2π: 10000 chords, each over a pixel long, none dropped.
    EXPECT_NEAR(static_cast<double>(dc.Calls()[0].points.size()), 10000, 2);
    EXPECT_EQ(Draw(VCircle(3, 3, 1.2), nullptr, &curve), (std::vector<std::string>{"MoveTo(3,3)", "LineTo(3,3)"}));
}

TEST(VShapeDrawTest, HugeOutlineCirclesStayBounded)
{
    for (double r : {1e7, 1e12, 1e20}) {
        VRecordDC dc;
        const VCircle c(0, 0, r);
        VShapeDraw(&c, &dc, nullptr, nullptr);
        ASSERT_EQ(dc.Calls().size(), 1u) << r;
        EXPECT_LE(dc.Calls()[0].points.size(), 100001u) << r;
        EXPECT_GE(dc.Calls()[0].points.size(), 3u) << r;
    }
}

// Under unequal scales curves are divided at one device unit before mapping; a huge radius still
// ends in a bounded run, and a radius beyond any finite length draws nothing.
TEST(VShapeDrawTest, HugeCurvesUnderUnequalScalesStayBounded)
{
    VMatrix m;
    m.Scale(1.0, 2.0);
    VGMatrix g;
    g.Scale(1.0, 2.0);
    // Past 1e9 the run is thinned at the edge of the device range; the chords are bounded first.
    for (double r : {1e12, 1e300}) {
        const VCircle c(0, 0, r);
        const VArc a(VPt{-r, 0}, VPt{0, r}, VPt{r, 0});
        VPoly p;
        p.AddPt(-r, 0);
        p.AddPt(r, 0);
        p.SetHalf(0, VPt{0, r});
        std::vector<std::unique_ptr<VRecordDC>> dcs;
        for (int k = 0; k < 5; ++k) dcs.emplace_back(new VRecordDC);
        VShapeDraw(&c, dcs[0].get(), &m, nullptr);
        VShapeDraw(&a, dcs[1].get(), &m, nullptr);
        VShapeDraw(&p, dcs[2].get(), &m, nullptr);
        VShapeDraw(&c, dcs[3].get(), g, nullptr, nullptr);
        VShapeDraw(&p, dcs[4].get(), g, nullptr, nullptr);
        for (size_t k = 0; k < dcs.size(); ++k) {
            size_t points = 0;
            for (const VDCCall& call : dcs[k]->Calls()) points += call.points.size();
            EXPECT_LE(points, 100002u) << "radius " << r << " draw " << k;
            if (r < 1e300) {
                EXPECT_GT(points, 2u) << "radius " << r << " draw " << k;
            }
        }
    }
    VRecordDC dc;
    const VCircle c(0, 0, 1e7);
    VShapeDraw(&c, &dc, &m, nullptr);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_GE(dc.Calls()[0].points.size(), 99990u);
    EXPECT_LE(dc.Calls()[0].points.size(), 100002u);
}

TEST(VShapeDrawTest, EllipseWithEqualSemiAxesDrawsAsTheCircle)
{
    const VEllipse e(VPt{30, 40}, 10.00002, 10.0, 0.3);
    VMatrix m;
    m.Scale(2.0);
    EXPECT_EQ(Draw(e, &m), Draw(VCircle(VPt{30, 40}, e.GetR2()), &m));
}

TEST(VShapeDrawTest, UntiltedEllipseIsOneEllipseCallAndTiltedOneIsTransformedAndRestored)
{
    EXPECT_EQ(Draw(VEllipse(10, 20, 50, 40, 0.0)), (std::vector<std::string>{"Ellipse(10,20,50,40)"}));
    VRecordDC dc;
    const VEllipse tilted(VPt{100, 100}, 30, 10, 0.5);
    VShapeDraw(&tilted, &dc, nullptr, nullptr);
    ASSERT_EQ(dc.Count("Ellipse"), 1);
    EXPECT_EQ(dc.Count("SetWorldTransform"), 2);
    EXPECT_EQ(dc.Count("SetGraphicsMode"), 2);
    XFORM x;
    dc.GetWorldTransform(&x);
    EXPECT_EQ(x.eM11, 1.0f);
    EXPECT_EQ(x.eDx, 0.0f);
    EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
}

// A tilted ellipse reaches the device with the very calls and values that turning its far corner
// into the ellipse's own frame by a matrix, and the transform built from the tilt's own sine and
// cosine, give; the tilts cover both signs, whole turns and half turns.
TEST(VShapeDrawTest, TiltedEllipseCallsMatchTheMatrixTurnedFrame)
{
    auto reference = [](CDC* dc, double x1, double y1, double x2, double y2, double tilt) {
        VMatrix toFrame;
        toFrame.Move(-x1, -y1);
        toFrame.Turn(-tilt);
        double wx = x2, hy = y2;
        toFrame.ConvXY(&wx, &hy);
        const int w = VGCCRound(wx), h = VGCCRound(hy);
        if (std::llabs(w) <= 1 && std::llabs(h) <= 1) return;
        XFORM saved;
        dc->GetWorldTransform(&saved);
        const int oldMode = dc->SetGraphicsMode(GM_ADVANCED);
        XFORM x;
        x.eM11 = static_cast<float>(std::cos(tilt));
        x.eM12 = static_cast<float>(std::sin(tilt));
        x.eM21 = static_cast<float>(-std::sin(tilt));
        x.eM22 = static_cast<float>(std::cos(tilt));
        x.eDx = static_cast<float>(x1);
        x.eDy = static_cast<float>(y1);
        dc->SetWorldTransform(&x);
        if (w != 0 && h != 0) {
            dc->Ellipse(0, 0, w, h);
        } else {
            dc->MoveTo(0, 0);
            dc->LineTo(w, h);
        }
        dc->SetWorldTransform(&saved);
        dc->SetGraphicsMode(oldMode);
    };
    // The far corner lies, in the frame, on a half pixel, so that the last bit of the turn
    // decides which way its side rounds.
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> at(-2000, 2000), angle(-7, 7);
    std::uniform_int_distribution<int> side(-60, 60);
    const double fixed[] = {kPi, -kPi, kPi / 2, -kPi / 2, 2 * kPi, 1e-3, -1e-3, 100.0, -100.0};
    int drawn = 0;
    for (int i = 0; i < 4000; ++i) {
        const double x1 = at(rng), y1 = at(rng);
        const double tilt = i < 9 * 20 ? fixed[i % 9] : angle(rng);
        const double u = side(rng) + 0.5, v = side(rng) + 0.5;
        const double x2 = x1 + u * std::cos(tilt) - v * std::sin(tilt);
        const double y2 = y1 + u * std::sin(tilt) + v * std::cos(tilt);
        VRecordDC got, want;
        VShapeDrawEllipseGdi(&got, x1, y1, x2, y2, tilt);
        reference(&want, x1, y1, x2, y2, tilt);
        ASSERT_EQ(got.Calls().size(), want.Calls().size()) << i;
        for (std::size_t k = 0; k < got.Calls().size(); ++k) {
            ASSERT_EQ(got.Calls()[k].name, want.Calls()[k].name) << i;
            ASSERT_EQ(got.Calls()[k].args, want.Calls()[k].args) << i << " " << got.Calls()[k].name;
        }
        drawn += got.Count("Ellipse");
    }
    EXPECT_GT(drawn, 3000);
}

// An ellipse drawn through a turning, mirroring and scaling device matrix makes the calls of the
// ellipse that VEllipse::Matrix maps to the device, drawn there without a matrix: on seeded cases
// whose far corner lies on a half pixel of the device frame, so that the last bit of the mapped
// tilt decides which way a side rounds, and on ones too large for the curve calls.
TEST(VShapeDrawTest, MappedEllipseCallsMatchTheEllipseMappedFirst)
{
    std::mt19937 rng(1709);
    std::uniform_real_distribution<double> at(-1500, 1500), angle(-7, 7), scale(0.05, 40);
    std::uniform_int_distribution<int> side(4, 60);
    const double fixed[] = {0.0, kPi, -kPi / 2, 1e-13, 2 * kPi, 100.0};
    int drawn = 0, large = 0;
    for (int i = 0; i < 3000; ++i) {
        VMatrix m;
        const double k = scale(rng);
        m.Scale(k, i % 3 == 0 ? k : -k);
        m.Turn(i % 4 == 0 ? 0.0 : angle(rng));
        m.Move(at(rng), at(rng));
        // The device ellipse first, its far corner on a half pixel of its own frame; then its
        // paper form through the inverse.
        const double tilt = i < 6 * 30 ? fixed[i % 6] : angle(rng);
        const double grow = i % 10 == 0 ? 1000.0 : 1.0;
        const double u = (side(rng) + 0.5) * grow, v = (side(rng) * 0.6 + 0.5) * grow;
        const double x1 = at(rng), y1 = at(rng);
        const double x2 = x1 + u * std::cos(tilt) - v * std::sin(tilt);
        const double y2 = y1 + u * std::sin(tilt) + v * std::cos(tilt);
        VEllipse device(x1, y1, x2, y2, tilt);
        VEllipse paper(device);
        paper.Matrix(~m);
        VEllipse mapped(paper);
        mapped.Matrix(m);
        VRecordDC got, want;
        VShapeDraw(&paper, &got, &m, nullptr);
        VShapeDraw(&mapped, &want, nullptr, nullptr);
        ASSERT_EQ(got.Calls().size(), want.Calls().size()) << i;
        for (std::size_t c = 0; c < got.Calls().size(); ++c) {
            ASSERT_EQ(got.Calls()[c].name, want.Calls()[c].name) << i;
            ASSERT_EQ(got.Calls()[c].args, want.Calls()[c].args) << i << " " << got.Calls()[c].name;
        }
        drawn += got.Count("Ellipse");
        large += got.Count("Ellipse") == 0 && !got.Calls().empty();
    }
    EXPECT_GT(drawn, 2000);
    EXPECT_GT(large, 100);
}

// Where the direction of a device tilt stands in for its angle, it gives the world floats, the
// snapping and the rounded frame size the angle's cosine and sine give: on random directions and
// corners, on directions whose cosine or sine lies within a few units of the last place of a point
// halfway between two floats, and on far corners that lie on a half pixel of the frame. Directions
// near no turn are left to the angle.
TEST(VShapeDrawTest, TurnOfDirectionStandsInOnlyForTheAngleItself)
{
    std::mt19937 rng(2612);
    std::uniform_real_distribution<double> at(-3000, 3000), angle(-kPi, kPi), len(1e-3, 1e3), unit(0, 1);
    std::uniform_int_distribution<int> side(-80, 80), ulps(-4, 4);
    int taken = 0, cases = 0;
    for (int i = 0; i < 60000; ++i) {
        double a = angle(rng);
        if (i % 7 == 0) a = (i % 14 == 0 ? 1 : -1) * std::ldexp(unit(rng), -(i % 40)); // near no turn
        double ux = std::cos(a), uy = std::sin(a);
        if (i % 5 == 1) {
            // A cosine halfway between two floats, a few units of the last place off.
            const float f = static_cast<float>(std::fabs(ux));
            const double half = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2.0f))) / 2;
            double cx = half;
            for (int k = ulps(rng); k != 0; k += k > 0 ? -1 : 1) cx = std::nextafter(cx, k > 0 ? 2.0 : -2.0);
            if (cx >= 1) continue;
            ux = std::copysign(cx, ux);
            uy = std::copysign(std::sqrt(1 - cx * cx), uy);
        }
        const double k = len(rng);
        ux *= k;
        uy *= k;
        const double t = VGetAngle(0, 0, ux, uy);
        const double x1 = at(rng), y1 = at(rng);
        const double c = std::cos(t), s = std::sin(t);
        // The far corner anywhere, or on a half pixel of the frame, a rounding either way.
        const bool onHalf = i % 3 == 0;
        const double u = side(rng) + (onHalf ? 0.5 + 1e-13 * ulps(rng) : unit(rng));
        const double v = side(rng) + (onHalf ? 0.5 : unit(rng));
        const double x2 = x1 + u * c - v * s, y2 = y1 + u * s + v * c;
        ++cases;
        double gc = 0, gs = 0;
        int w = 0, h = 0;
        if (!VShapeDrawTurnOfDirection(ux, uy, x1, y1, x2, y2, &gc, &gs, &w, &h)) continue;
        ++taken;
        ASSERT_FALSE(VIsZero(t)) << i;
        ASSERT_EQ(static_cast<float>(gc), static_cast<float>(c)) << i;
        ASSERT_EQ(static_cast<float>(gs), static_cast<float>(s)) << i;
        ASSERT_EQ(static_cast<float>(-gs), static_cast<float>(-s)) << i;
        VMatrix want;
        want.Move(-x1, -y1);
        want.Turn(-t);
        double wx = x2, wy = y2;
        want.ConvXY(&wx, &wy);
        ASSERT_EQ(w, VGCCRound(wx)) << i;
        ASSERT_EQ(h, VGCCRound(wy)) << i;
    }
    EXPECT_GT(taken, cases / 2) << taken << " of " << cases;
    EXPECT_LT(taken, cases);
}

// Corners stored either way round give the same arc, and no line leads to its start.
TEST(VShapeDrawTest, ElliptArcCornersInEitherOrderDrawTheSameArc)
{
    const VEllipseArc a(VPt{0, 0}, VPt{40, 20}, 0.3, 2.0, 1, 0.0);
    const VEllipseArc b(VPt{0, 20}, VPt{40, 0}, 0.3, 2.0, 1, 0.0);
    const std::vector<std::string> la = Draw(a);
    ASSERT_EQ(la.size(), 3u);
    EXPECT_EQ(la[0], "SetArcDirection(2)");
    EXPECT_EQ(la[1].substr(0, 4), "Arc(");
    EXPECT_EQ(la[2], "SetArcDirection(1)");
    QImage ia = White(50, 30), ib = White(50, 30);
    {
        VPainterDC da(&ia), db(&ib);
        da.MoveTo(45, 25);
        db.MoveTo(45, 25);
        VShapeDraw(&a, &da, nullptr, nullptr);
        VShapeDraw(&b, &db, nullptr, nullptr);
    }
    EXPECT_EQ(ia, ib);
    EXPECT_NE(ia, White(50, 30));
    EXPECT_EQ(ia.pixel(44, 24), kWhite);
}

TEST(VShapeDrawTest, CurveModeArcSetsAndRestoresTheArcDirection)
{
    VShapeDrawPrm curve = Prm(VSHAPEDRAW_CURVE);
    // Counter-clockwise in y-up coordinates turns left; drawn without a matrix that is clockwise on the device.
    const VArc ccw(VPt{10, 0}, VPt{0, 10}, VPt{-10, 0});
    const std::vector<std::string> lines = Draw(ccw, nullptr, &curve);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"SetArcDirection(2)", "Arc(-10,-10,10,10,10,0,-10,0)", "SetArcDirection(1)"}));
}

TEST(VShapeDrawTest, ArcWithItsMidPointOnTheChordIsTheChord)
{
    EXPECT_EQ(Draw(VArc(VPt{0, 0}, VPt{5, 0}, VPt{10, 0})), (std::vector<std::string>{"MoveTo(0,0)", "LineTo(10,0)"}));
}

// An arc is drawn as its chord exactly when the distance of its mid-point from the chord is zero
// within the tolerance, for mid-points at and around that tolerance, on chords turned close to the
// axes, where the distance's angles snap to zero, and at any turn.
TEST(VShapeDrawTest, ArcsAreTheirChordExactlyWhenTheMidPointIsOnIt)
{
    std::mt19937 rng(6303);
    std::uniform_real_distribution<double> pos(-300, 300), len(3, 60), along(0.05, 0.95), unit(0, 1);
    const double offs[] = {0, 1e-9, 3e-7, 9e-7, 1e-6, 1.1e-6, 3e-6, 2e-5, 1e-3, 0.5};
    const double turns[] = {0, 4e-7, -4e-7, 2e-6, kPi / 2 + 3e-7, kPi - 5e-7, 1.0};
    int chords = 0, curves = 0;
    for (int i = 0; i < 3000; ++i) {
        const double t = i % 3 ? turns[i % 7] : unit(rng) * 2 * kPi;
        const double l = len(rng), f = along(rng), off = offs[i % 10] * (i % 2 ? 1 : -1);
        const VPt s{pos(rng), pos(rng)};
        const VPt e{s.x + l * std::cos(t), s.y + l * std::sin(t)};
        const VPt m{s.x + f * (e.x - s.x) - off * std::sin(t), s.y + f * (e.y - s.y) + off * std::cos(t)};
        const VArc arc(s, m, e);
        const bool onChord = VIsZero(VGetDistStraight(s.x, s.y, e.x, e.y, m.x, m.y)) != 0;
        // A curve too flat for its chords may draw nothing at all, never the chord's two calls.
        const std::vector<std::string> drawn = Draw(arc);
        const bool asChord = drawn.size() == 2 && drawn[0].rfind("MoveTo", 0) == 0;
        EXPECT_EQ(asChord, onChord) << i << " turn " << t << " off " << off;
        ++(onChord ? chords : curves);
    }
    EXPECT_GT(chords, 600);
    EXPECT_GT(curves, 600);
}

// A three-point full circle whose mid-point is level with its start is still a circle.
TEST(VShapeDrawTest, FullCircleArcIsNotTakenForAChord)
{
    VRecordDC dc;
    const VArc full(VPt{10, 0}, VPt{-10, 0}, VPt{10, 0});
    VShapeDraw(&full, &dc, nullptr, nullptr);
    ASSERT_EQ(dc.Calls().size(), 1u) << dc.Text();
    EXPECT_GT(dc.Calls()[0].points.size(), 10u);
}

TEST(VShapeDrawTest, FrameOfTwoRowsAndThreeColumnsDrawsSevenLines)
{
    VFrame f;
    f.origin = VPt{0, 100};
    f.AddRec(10);
    f.AddRec(10);
    f.AddCol(20);
    f.AddCol(20);
    f.AddCol(20);
    VRecordDC dc;
    VShapeDraw(&f, &dc, nullptr, nullptr);
    EXPECT_EQ(dc.Count("MoveTo"), 7);
    EXPECT_EQ(dc.Count("LineTo"), 7);
}

TEST(VShapeDrawTest, MixedChainRunsFollowTheModeBytes)
{
    const auto chain = [](BYTE m0, BYTE m1, BYTE m2) {
        VMix mix;
        mix.AddElm(new VLine(0, 0, 10, 0), m0);
        mix.AddElm(new VArc(VPt{10, 0}, VPt{15, 5}, VPt{10, 10}), m1);
        mix.AddElm(new VLine(10, 10, 0, 10), m2);
        return Draw(mix);
    };
    const std::vector<std::string> closed = chain(0, 0, 2);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].substr(0, 8), "Polygon(");
    const std::vector<std::string> split = chain(1, 0, 0);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0], "Polyline(0,0 10,0)");
    EXPECT_EQ(split[1].substr(0, 9), "Polyline(");
}

TEST(VShapeDrawTest, ClosedBezierDrawsAPolygonInBothForms)
{
    VBezier b;
    b.AddPt(0.0, 0.0, 0);
    b.AddPt(50.0, 80.0, 0);
    b.AddPt(100.0, 80.0, 0);
    b.AddPt(150.0, 0.0, 0);
    b.closed = 1;
    b.ResetDivPt();
    VRecordDC dc;
    VShapeDraw(&b, &dc, nullptr, nullptr);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].name, "Polygon");
    dc.Clear();
    VGMatrix g;
    VShapeDraw(&b, &dc, g, nullptr, nullptr);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].name, "Polygon");
}

// Under unequal scales a circle is its user-space polyline, divided at one device unit, mapped.
TEST(VShapeDrawTest, UnequalScalesDrawACircleFromItsDividedPolyline)
{
    VMatrix m;
    m.Scale(4.0, 1.0);
    const VCircle c(0, 0, 20);
    VRecordDC dc;
    VShapeDraw(&c, &dc, &m, nullptr);
    ASSERT_EQ(dc.Calls().size(), 1u);
    const VDCCall& call = dc.Calls()[0];
    EXPECT_EQ(call.name, "Polygon");
    int maxX = 0, maxY = 0;
    for (const POINT& p : call.points) {
        maxX = std::max(maxX, static_cast<int>(p.x));
        maxY = std::max(maxY, static_cast<int>(std::abs(p.y)));
    }
    EXPECT_NEAR(maxX, 80, 1);
    EXPECT_NEAR(maxY, 20, 1);
}

TEST(VShapeDrawTest, CurveModePolylineRestoresBackgroundAndFillsAClosedPath)
{
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(20, 0);
    p.AddPt(20, 20);
    p.SetHalf(0, VPt{10, -5});
    p.closed = 1;
    VShapeDrawPrm prm = Prm(VSHAPEDRAW_CURVE | VSHAPEDRAW_POLYGON);
    VRecordDC dc;
    VShapeDraw(&p, &dc, nullptr, &prm);
    const std::vector<std::string> lines = dc.Lines();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "SetBkMode(1)");
    EXPECT_EQ(lines[1], "BeginPath()");
    EXPECT_EQ(lines[2], "MoveTo(0,0)");
    EXPECT_EQ(dc.Count("ArcTo"), 1);
    EXPECT_EQ(dc.Count("StrokeAndFillPath"), 1);
    EXPECT_EQ(lines.back(), "SetBkMode(2)");
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
}

TEST(VShapeDrawTest, PointMarkers)
{
    struct Case {
        int type, size;
        std::vector<std::string> expected;
    } cases[] = {
        {4, 7, {"Polygon(6,14 14,14 10,6)"}},
        {4, 6, {"Polygon(7,13 13,13 10,7)"}},
        {1, 4, {"Ellipse(8,8,12,12)"}},
        {2, 4, {"Rectangle(8,8,12,12)"}},
        {3, 2, {"MoveTo(9,9)", "LineTo(11,11)", "MoveTo(9,11)", "LineTo(11,9)"}},
        {5, 40, {"MoveTo(10,10)", "LineTo(10,10)"}},
        {6, 2, {"MoveTo(10,9)", "LineTo(10,11)", "MoveTo(9,10)", "LineTo(11,10)"}},
        {7, 9, {}},
    };
    for (const Case& c : cases) {
        VRecordDC dc;
        VPtDraw(VPt{10.3, 9.6}, &dc, c.type, c.size);
        EXPECT_EQ(dc.Lines(), c.expected) << c.type << " " << c.size;
    }
}

TEST(VShapeDrawTest, ConvertedKindsAreFilledPolygonsAndClothoidsDraw)
{
    EXPECT_EQ(Draw(VRect(1, 2, 11, 7)).size(), 1u);
    EXPECT_EQ(Draw(VRect(1, 2, 11, 7))[0].substr(0, 8), "Polygon(");
    EXPECT_EQ(Draw(VRectAng(VPt{0, 0}, 30, 10, 0.5))[0].substr(0, 8), "Polygon(");
    const VClothoid cl(0, 0, 0, 100, 0, 60, 0, 1);
    const std::vector<std::string> lines = Draw(cl);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].rfind("Polyline(", 0) == 0 || lines[0].rfind("Polygon(", 0) == 0) << lines[0];
}

TEST(VShapeDrawTest, UnknownKindsDrawNothing)
{
    const VShape base;
    EXPECT_TRUE(Draw(base).empty());
    VRecordDC dc;
    VShapeDraw(nullptr, &dc, nullptr, nullptr);
    EXPECT_TRUE(dc.Calls().empty());
}

// Pixels: a circle drawn through a device matrix lands on its radius, a filled rectangle fills.
TEST(VShapeDrawTest, PixelsOfACircleAndARectangle)
{
    QImage img = White(100, 100);
    {
        VPainterDC dc(&img);
        dc.SelectStockObject(NULL_BRUSH);
        VMatrix m;
        m.Scale(2.0);
        m.Move(50, 50);
        const VCircle c(0, 0, 20);
        VShapeDraw(&c, &dc, &m, nullptr);
        dc.SelectStockObject(BLACK_BRUSH);
        const VRect r(2, 2, 8, 8);
        VShapeDraw(&r, &dc, nullptr, nullptr);
    }
    int ink = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (img.pixel(x, y) == kWhite || (x < 12 && y < 12)) continue;
            ++ink;
            const double d = std::hypot(x - 50.0, y - 50.0);
            EXPECT_NEAR(d, 40.0, 1.5) << x << "," << y;
        }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(img.pixel(5, 5), kBlack);
    EXPECT_EQ(img.pixel(50, 50), kWhite);
}

// Rubber bands of geometry: everything drawn twice in NOT-XOR mode leaves the image as it was.
TEST(VShapeDrawTest, DrawingTwiceInNotXorRestoresThePixels)
{
    QImage img(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) img.setPixel(x, y, qRgb(x, y, (x * y) & 255));
    const QImage original = img;
    std::vector<std::unique_ptr<VShape>> shapes;
    shapes.emplace_back(new VLine(5, 5, 190, 140));
    shapes.emplace_back(new VCircle(100, 75, 50));
    shapes.emplace_back(new VArc(VPt{20, 20}, VPt{60, 5}, VPt{100, 20}));
    shapes.emplace_back(new VEllipse(VPt{100, 75}, 60, 20, 0.4));
    shapes.emplace_back(new VRect(10, 100, 60, 140));
    const auto draw = [&] {
        VPainterDC dc(&img);
        dc.SetROP2(R2_NOTXORPEN);
        dc.SelectStockObject(NULL_BRUSH);
        VShapeDrawPrm curve = Prm(VSHAPEDRAW_CURVE);
        for (const auto& s : shapes) {
            VShapeDraw(s.get(), &dc, nullptr, nullptr);
            VShapeDraw(s.get(), &dc, nullptr, &curve);
        }
    };
    draw();
    EXPECT_NE(img, original);
    draw();
    EXPECT_EQ(img, original);
}

namespace {

// The device pixels of a polyline's chords the general way: ArcToLine into owned points, then the
// point buffer's thinning.
std::vector<std::pair<int, int>> GeneralChordPixels(VPoly poly, double pitch)
{
    poly.ArcToLine(pitch);
    VGCCPointBuff buff;
    buff.AppendPts(*poly.PtBuff(), nullptr);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < buff.GetCount(); ++i) out.emplace_back(buff.GetPoints()[i].x, buff.GetPoints()[i].y);
    return out;
}

std::vector<std::pair<int, int>> Pixels(const VDCCall& call)
{
    std::vector<std::pair<int, int>> out;
    for (const POINT& p : call.points) out.emplace_back(p.x, p.y);
    return out;
}

} // namespace

// Circles and arcs of every size and turn, with off-grid centres and points landing on exact
// halves, must give the very pixels of dividing their polyline by ArcToLine at the chord count of
// half a pixel's sagitta.
TEST(VShapeDrawTest, DeviceCurvesGiveThePixelsOfTheirDividedPolyline)
{
    std::mt19937 rng(63);
    std::uniform_real_distribution<double> pos(-500, 1500), rad(1.55, 400), ang(0, 2 * kPi),
        sweep(0.01, 2 * kPi - 0.01);
    for (int i = 0; i < 1500; ++i) {
        // Every fourth case on the grid: centres and radii of whole and half pixels.
        const bool grid = i % 4 == 0;
        const VPt c = grid ? VPt{std::round(pos(rng)) / 2, std::round(pos(rng)) / 2} : VPt{pos(rng), pos(rng)};
        const double r = grid ? std::max(2.0, std::round(rad(rng)) / 2) : rad(rng);
        SCOPED_TRACE(i);
        {
            const VCircle circle(c, r);
            VRecordDC dc;
            VShapeDraw(&circle, &dc, nullptr, nullptr);
            VPoly poly;
            ASSERT_TRUE(VShapeToVPoly(&circle, &poly));
            const double chords = std::min(2 * kPi / std::acos((r - 0.5) / r), 100000.0);
            ASSERT_EQ(dc.Calls().size(), 1u);
            EXPECT_EQ(dc.Calls()[0].name, "Polygon");
            EXPECT_EQ(Pixels(dc.Calls()[0]), GeneralChordPixels(poly, 2 * kPi * r / chords));
        }
        {
            const double a = ang(rng), s = sweep(rng);
            const VArc arc(c, r, a, a + s, i % 2);
            VRecordDC dc;
            VShapeDraw(&arc, &dc, nullptr, nullptr);
            VPoly poly;
            ASSERT_TRUE(VShapeToVPoly(&arc, &poly));
            const double count =
                std::clamp(arc.GetInAngle() / std::acos((arc.GetR() - 0.5) / arc.GetR()), 1.0, 100000.0);
            ASSERT_EQ(dc.Calls().size(), 1u);
            EXPECT_EQ(dc.Calls()[0].name, "Polyline");
            EXPECT_EQ(Pixels(dc.Calls()[0]), GeneralChordPixels(poly, VGGetLength(&arc) / count));
        }
    }
}

// Arcs given by three points whose mid-point lies a hair from an end, or whose sweep is a hair
// from none, half or a whole turn, choose the same side of their chord as the general division,
// whichever way they turn and wherever their ends lie about the centre.
TEST(VShapeDrawTest, ArcsWithTheirMidPointNearAnEndTakeTheGeneralDivisionsSide)
{
    std::mt19937 rng(8631);
    std::uniform_real_distribution<double> pos(20, 600), rad(2, 300), ang(0, 2 * kPi);
    const double hairs[] = {1e-13, 1e-10, 3e-9, 1e-7, 4e-6, 1e-5, 1e-3, 0.05};
    int drawn = 0;
    for (int i = 0; i < 2400; ++i) {
        const double hair = hairs[i % 8] * (1 + (i / 8) % 3);
        const double a = i % 5 == 0 ? 0.0 : ang(rng);
        // Sweeps near none, half and a whole turn, and plain ones, with the mid-point near either
        // end or halfway along.
        const double sweeps[] = {4 * hair, kPi - hair, kPi + hair, 2 * kPi - hair, ang(rng)};
        const double sweep = sweeps[(i / 24) % 5];
        const int where = (i / 120) % 3;
        const double midAt = where == 0 ? hair : where == 1 ? sweep - hair : sweep / 2;
        const double turn = i % 2 ? 1.0 : -1.0;
        const VPt c{pos(rng), pos(rng)};
        const double r = rad(rng);
        const auto on = [&](double t) {
            return VPt{c.x + r * std::cos(a + turn * t), c.y + r * std::sin(a + turn * t)};
        };
        const VArc arc(on(0), on(midAt), on(sweep));
        SCOPED_TRACE(i);
        VRecordDC dc;
        VShapeDraw(&arc, &dc, nullptr, nullptr);
        if (dc.Calls().empty() || dc.Calls()[0].name != "Polyline") continue;
        ++drawn;
        VPoly poly;
        ASSERT_TRUE(VShapeToVPoly(&arc, &poly));
        const double count = std::clamp(arc.GetInAngle() / std::acos((arc.GetR() - 0.5) / arc.GetR()), 1.0, 100000.0);
        ASSERT_EQ(dc.Calls().size(), 1u);
        ASSERT_EQ(Pixels(dc.Calls()[0]), GeneralChordPixels(poly, VGGetLength(&arc) / count));
    }
    EXPECT_GT(drawn, 1200);
}

// Arcs starting a hair from angle zero, whose start angle is taken as zero though the start lies
// off it, give the pixels of the general division all the same.
TEST(VShapeDrawTest, ArcsStartingAHairFromAngleZeroGiveTheGeneralDivisionsPixels)
{
    std::mt19937 rng(2718);
    std::uniform_real_distribution<double> pos(20, 600), rad(100, 900), sweep(0.3, 6);
    const double starts[] = {2e-7, 5e-7, 9e-7, -5e-7, 2 * kPi - 3e-7};
    for (int i = 0; i < 600; ++i) {
        const double a = starts[i % 5];
        const VArc arc(VPt{pos(rng), pos(rng)}, rad(rng), a, a + sweep(rng), i % 2);
        SCOPED_TRACE(i);
        VRecordDC dc;
        VShapeDraw(&arc, &dc, nullptr, nullptr);
        ASSERT_EQ(dc.Calls().size(), 1u);
        ASSERT_EQ(dc.Calls()[0].name, "Polyline");
        VPoly poly;
        ASSERT_TRUE(VShapeToVPoly(&arc, &poly));
        const double count = std::clamp(arc.GetInAngle() / std::acos((arc.GetR() - 0.5) / arc.GetR()), 1.0, 100000.0);
        ASSERT_EQ(Pixels(dc.Calls()[0]), GeneralChordPixels(poly, VGGetLength(&arc) / count));
    }
}

// A rectangle draws the very calls of the closed polyline of its corners, under any device
// matrix and drawing flags, its corners given in either order.
TEST(VShapeDrawTest, RectanglesDrawAsTheClosedPolylineOfTheirCorners)
{
    std::mt19937 rng(6301);
    std::uniform_real_distribution<double> pos(-500.0, 500.0), scale(0.01, 40.0), turn(0.0, 2 * kPi);
    const std::uint32_t flags[] = {0, VSHAPEDRAW_POLYGON, VSHAPEDRAW_CONTINUE, VSHAPEDRAW_CURVE | VSHAPEDRAW_CONTINUE};
    for (int i = 0; i < 400; ++i) {
        const VRect rect(pos(rng), pos(rng), pos(rng), pos(rng));
        VMatrix m;
        m.Move(pos(rng), pos(rng));
        if (i % 3 == 0) m.Turn(turn(rng));
        const double s = scale(rng);
        if (i % 4 == 1)
            m.Scale(s, -s * 1.5);
        else
            m.Scale(s, -s);
        const VMatrix* device = i % 7 == 0 ? nullptr : &m;
        VPoly poly;
        ASSERT_TRUE(VShapeToVPoly(&rect, &poly));
        for (std::uint32_t f : flags) {
            VShapeDrawPrm a = Prm(f), b = Prm(f | VSHAPEDRAW_POLYGON);
            EXPECT_EQ(Draw(rect, device, f ? &a : nullptr), Draw(poly, device, &b)) << i << " flags " << f;
        }
    }
}

// Circles and arcs of the sizes a full page shows (one to a few dozen pixels across, off-grid and
// on half pixels, under the page's device matrices) give the very chord outline of their divided
// polyline, and so its pixels.
TEST(VShapeDrawTest, SmallDeviceCirclesAndArcsGiveThePixelsOfTheirDividedPolyline)
{
    std::mt19937 rng(6302);
    std::uniform_real_distribution<double> pos(-20, 260), rad(0.3, 40), scale(0.2, 3), uniform(0, 1), ang(0, 2 * kPi),
        sweep(0.01, 2 * kPi - 0.01);
    constexpr int kSide = 240;
    int polygons = 0, polylines = 0;
    for (int batch = 0; batch < 120; ++batch) {
        QImage fast = White(kSide, kSide), reference = White(kSide, kSide);
        {
            VPainterDC fastDC(&fast), referenceDC(&reference);
            fastDC.SelectStockObject(NULL_BRUSH);
            referenceDC.SelectStockObject(NULL_BRUSH);
            for (int k = 0; k < 50; ++k) {
                const int i = batch * 50 + k;
                const double s = i % 3 == 0 ? 1.0 : scale(rng);
                VMatrix m;
                m.Move(-120, -120);
                m.Scale(s, -s);
                m.Move(120.5 * (i % 2), 120);
                const bool grid = i % 5 == 0;
                const VPt center =
                    grid ? VPt{std::round(pos(rng) * 2) / 2, std::round(pos(rng) * 2) / 2} : VPt{pos(rng), pos(rng)};
                const double r =
                    grid ? std::max(0.5, std::round(rad(rng) * 2) / 2) : (uniform(rng) < 0.7 ? rad(rng) / 3 : rad(rng));
                const VCircle circle(center, r);
                SCOPED_TRACE(i);
                VRecordDC dc;
                VShapeDraw(&circle, &dc, &m, nullptr);
                ASSERT_FALSE(dc.Calls().empty());
                if (dc.Calls().front().name != "Polygon") continue;
                ASSERT_EQ(dc.Calls().size(), 1u);
                ++polygons;
                VPt c = center;
                m.ConvXY(&c.x, &c.y);
                const double dr = std::fabs(m.ConvDist(r));
                const VCircle device(c, dr);
                VPoly poly;
                ASSERT_TRUE(VShapeToVPoly(&device, &poly));
                const double chords = std::min(2 * kPi / std::acos((dr - 0.5) / dr), 100000.0);
                const std::vector<std::pair<int, int>> expected = GeneralChordPixels(poly, 2 * kPi * dr / chords);
                ASSERT_EQ(Pixels(dc.Calls()[0]), expected);
                VShapeDraw(&circle, &fastDC, &m, nullptr);
                std::vector<POINT> pts;
                for (const auto& [x, y] : expected) pts.push_back(POINT{x, y});
                referenceDC.Polygon(pts.data(), static_cast<int>(pts.size()));

                const double from = ang(rng);
                const VArc arc(center, r, from, from + sweep(rng), i % 2);
                VRecordDC arcDC;
                VShapeDraw(&arc, &arcDC, &m, nullptr);
                ASSERT_FALSE(arcDC.Calls().empty());
                if (arcDC.Calls().front().name != "Polyline") continue;
                ASSERT_EQ(arcDC.Calls().size(), 1u);
                ++polylines;
                VArc onDevice = arc;
                m.ConvXY(&onDevice.start.x, &onDevice.start.y);
                m.ConvXY(&onDevice.mid.x, &onDevice.mid.y);
                m.ConvXY(&onDevice.end.x, &onDevice.end.y);
                VPoly arcPoly;
                ASSERT_TRUE(VShapeToVPoly(&onDevice, &arcPoly));
                const double arcChords = std::clamp(
                    onDevice.GetInAngle() / std::acos((onDevice.GetR() - 0.5) / onDevice.GetR()), 1.0, 100000.0);
                const std::vector<std::pair<int, int>> arcExpected =
                    GeneralChordPixels(arcPoly, VGGetLength(&onDevice) / arcChords);
                ASSERT_EQ(Pixels(arcDC.Calls()[0]), arcExpected);
                VShapeDraw(&arc, &fastDC, &m, nullptr);
                std::vector<POINT> arcPts;
                for (const auto& [x, y] : arcExpected) arcPts.push_back(POINT{x, y});
                referenceDC.Polyline(arcPts.data(), static_cast<int>(arcPts.size()));
            }
        }
        ASSERT_EQ(fast, reference) << "batch " << batch;
    }
    EXPECT_GT(polygons, 4000);
    EXPECT_GT(polylines, 3000);
}

// Device arcs from under a pixel to hundreds across, near the origin and out where rounding is
// held in the device's range: a drawn chord run is the divided run, rounded and thinned as the
// point buffer thins it.
TEST(VShapeDrawTest, DeviceArcsDrawTheirDividedRunRoundedAndThinned)
{
    std::mt19937 rng(4431);
    std::uniform_real_distribution<double> unit(0, 1), ang(0, 2 * kPi), sweep(0.01, 2 * kPi - 0.01);
    const double offsets[] = {0, 0.5, 1e6 + 0.5, 999999970.0, 1e9 + 0.25, 1073741824.0 - 5, 3e9};
    int runs = 0;
    for (int i = 0; i < 7000; ++i) {
        const double far = offsets[i % 7];
        const double r = 0.3 * std::exp(unit(rng) * std::log(2000.0));
        const VPt c{far + unit(rng) * 100, -far + unit(rng) * 100};
        const double a = ang(rng);
        const VArc arc(c, r, a, a + sweep(rng), i % 2);
        VRecordDC dc;
        VShapeDraw(&arc, &dc, nullptr, nullptr);
        ASSERT_FALSE(dc.Calls().empty());
        if (dc.Calls()[0].name != "Polyline") continue;
        ++runs;
        std::vector<VPt> run;
        ASSERT_EQ(VShapeDrawDivideDeviceArc(arc, &run), 1) << i;
        std::vector<std::pair<int, int>> want;
        for (const VPt& p : run) {
            const int x = VGCCRound(p.x), y = VGCCRound(p.y);
            if (!want.empty() && std::abs(x - want.back().first) <= 1 && std::abs(y - want.back().second) <= 1)
                continue;
            want.emplace_back(x, y);
        }
        ASSERT_EQ(Pixels(dc.Calls()[0]), want) << i;
    }
    EXPECT_GT(runs, 4000);
}

// A matrix changed in place between two draws, from equal to unequal scales and back, draws each
// time as that matrix asks: as a matrix of a derived type with the same entries, which is always
// judged afresh.
TEST(VShapeDrawTest, CurvesFollowAMatrixChangedBetweenDraws)
{
    struct Derived : VMatrix {
        explicit Derived(const VMatrix& m) : VMatrix(m) {}
    };
    const VCircle circle(VPt{40.3, 20.7}, 9.2);
    const VArc arc(VPt{10.2, 5.1}, 14.4, 0.3, 2.9, 1);
    const VEllipse ellipse(VPt{3.3, 4.4}, 12.5, 5.5, 0.7);
    const std::vector<const VShape*> shapes = {&circle, &arc, &ellipse};
    std::mt19937 rng(6304);
    std::uniform_real_distribution<double> scale(0.3, 3.0);
    VMatrix m;
    for (int i = 0; i < 60; ++i) {
        const double s = scale(rng);
        m.Init();
        m.Move(-20, -10);
        if (i % 3 == 1)
            m.Scale(s, -s * 1.7);
        else
            m.Scale(s, -s);
        m.Move(100, 80);
        const Derived judged(m);
        for (const VShape* shape : shapes) EXPECT_EQ(Draw(*shape, &m), Draw(*shape, &judged)) << i;
    }
}

// A matrix of a kind that converts points its own way is asked for every point: the shapes drawn
// through it match those drawn through the plain matrix that converts the same way, where the
// drawing would go wrong converting as a plain matrix does.
TEST(VShapeDrawTest, CurvesAndRunsTakeTheConversionOfAMatrixOfItsOwnKind)
{
    // The plain conversion with x and y exchanged after it.
    struct Swapped : VMatrix {
        explicit Swapped(const VMatrix& m) : VMatrix(m) {}
        void ConvXY(double* x, double* y) const override
        {
            VMatrixPlainConvXY(*this, x, y);
            std::swap(*x, *y);
        }
    };
    VMatrix m;
    m.Move(-20, -10);
    m.Scale(1.7, -1.7);
    m.Move(300, 200);
    const Swapped own(m);
    VMatrix same;
    same.m11 = m.m21;
    same.m12 = m.m22;
    same.dx = m.dy;
    same.m21 = m.m11;
    same.m22 = m.m12;
    same.dy = m.dx;

    VPoly run;
    for (int i = 0; i < 12; ++i) run.AddPt(5.0 + 7.3 * i, 3.0 + 11.0 * std::sin(0.7 * i));
    VPoly bulges;
    bulges.AddPt(10, 10);
    bulges.AddPt(60, 12);
    bulges.AddPt(55, 50);
    bulges.SetHalf(0, VPt{35, -2});
    bulges.SetHalf(1, VPt{66, 33});
    bulges.closed = 1;
    const VArc arc(VPt{30.2, 25.1}, 24.4, 0.3, 2.9, 1);
    const VEllipse ellipse(VPt{40.3, 30.4}, 22.5, 9.5, 0.7);
    const std::vector<const VShape*> shapes = {&run, &bulges, &arc, &ellipse};
    for (size_t i = 0; i < shapes.size(); ++i) {
        const std::vector<std::string> drawn = Draw(*shapes[i], &own);
        EXPECT_FALSE(drawn.empty()) << i;
        EXPECT_EQ(drawn, Draw(*shapes[i], &same)) << i;
    }
}

namespace {

// The divided run of a device arc, rounded and thinned as the point buffer thins it.
std::vector<std::pair<int, int>> ThinnedRun(const std::vector<VPt>& run)
{
    std::vector<std::pair<int, int>> want;
    for (const VPt& p : run) {
        const int x = VGCCRound(p.x), y = VGCCRound(p.y);
        if (!want.empty() && std::abs(x - want.back().first) <= 1 && std::abs(y - want.back().second) <= 1) continue;
        want.emplace_back(x, y);
    }
    return want;
}

} // namespace

// Device arcs at the edges of what their chord count and angles can tell: sweeps a hair from a
// whole number of chords, from none and from a whole turn, ends a hair either side of angle zero
// where the angles snap, radii from half a pixel to a million, centres out to a billion. Drawn,
// and as a polyline's arc segment, each gives the pixels of its divided run.
TEST(VShapeDrawTest, ArcsAtTheEdgesOfTheirChordCountGiveTheirDividedRunsPixels)
{
    std::mt19937 rng(9173);
    std::uniform_real_distribution<double> unit(0, 1), ang(0, 2 * kPi);
    const double hairs[] = {0, 1e-15, -1e-15, 1e-12, -1e-12, 1e-10, -1e-10, 1e-9, -1e-9, 3e-9, -3e-9, 1e-7, -1e-7};
    const double nearZero[] = {
        0, 1e-13, -1e-13, 1e-9, -1e-9, 5e-7, -5e-7, 1e-6 * (1 - 1e-3), -1e-6 * (1 + 1e-3), 3e-6, -3e-6, 2 * kPi - 1e-7};
    const double offsets[] = {0, 0.5, 1000.25, 1e6 + 0.5, 4e8 + 0.37, 999999000.0};
    int runs = 0, polylineRuns = 0;
    for (int i = 0; i < 40000; ++i) {
        // Every fifth arc on the half-pixel grid, its ends and its chords' ends on the axes where
        // their coordinates fall on exact halves.
        const bool grid = (i / 13) % 5 == 4;
        const double r = grid         ? 1 + std::floor(unit(rng) * 80) / 2
                         : i % 3 == 0 ? std::exp(std::log(0.5) + unit(rng) * std::log(2e6))
                                      : 0.5 + unit(rng) * 60;
        const double a = std::acos((r - 0.5) / r);
        const double hair = hairs[i % 13];
        double sweep;
        switch ((i / 13) % 4) {
        case 0: sweep = std::min((2 + static_cast<int>(unit(rng) * 40)) * a, 2 * kPi - 0.01) * (1 + hair); break;
        case 1: sweep = 2 * kPi - std::fabs(hair) - 2e-6 * unit(rng); break;
        case 2: sweep = std::fabs(hair) + 3e-6 * unit(rng) + 1e-14; break;
        default: sweep = 0.001 + unit(rng) * (2 * kPi - 0.002); break;
        }
        if (grid) sweep = (1 + i % 3) * kPi / 2;
        const double turn = i % 2 ? 1.0 : -1.0;
        const int ends = (i / 52) % 3;
        const double tilt = nearZero[(i / 156) % 12];
        // The start, the end or neither a hair from angle zero.
        const double from = grid        ? (1 + (i / 3) % 3) * kPi / 2
                            : ends == 0 ? tilt
                            : ends == 1 ? tilt - turn * sweep
                                        : ang(rng);
        const double far = offsets[(i / 7) % 6];
        const VPt c =
            grid ? VPt{std::floor(unit(rng) * 400) / 2 + (i % 7 == 0 ? far : 0), std::floor(unit(rng) * 400) / 2}
                 : VPt{far + unit(rng) * 100, -far + unit(rng) * 100};
        const auto on = [&](double t) {
            return VPt{c.x + r * std::cos(from + turn * t), c.y + r * std::sin(from + turn * t)};
        };
        const VArc arc(on(0), on(sweep / 2), on(sweep));
        SCOPED_TRACE(i);
        std::vector<VPt> run;
        const int divided = VShapeDrawDivideDeviceArc(arc, &run);
        {
            VRecordDC dc;
            VShapeDraw(&arc, &dc, nullptr, nullptr);
            if (!dc.Calls().empty() && dc.Calls()[0].name == "Polyline") {
                ++runs;
                ASSERT_EQ(divided, 1);
                ASSERT_EQ(Pixels(dc.Calls()[0]), ThinnedRun(run));
            }
        }
        VPoly poly;
        poly.AddPt(arc.start.x, arc.start.y);
        poly.AddPt(arc.end.x, arc.end.y);
        poly.SetHalf(0, arc.mid);
        VGCCPointBuff walked, byRun;
        walked.AppendPoly(poly, nullptr);
        byRun.AddPoint(VGCCRound(arc.start.x), VGCCRound(arc.start.y), 1);
        if (divided < 0)
            byRun.AddPoint(VGCCRound(arc.end.x), VGCCRound(arc.end.y), 1);
        else if (divided > 0 && !run.empty())
            byRun.AppendPts(run.data(), static_cast<int>(run.size()), nullptr);
        polylineRuns += divided > 0;
        ASSERT_EQ(walked.GetCount(), byRun.GetCount());
        for (int k = 0; k < walked.GetCount(); ++k) {
            ASSERT_EQ(walked.GetPoints()[k].x, byRun.GetPoints()[k].x) << k;
            ASSERT_EQ(walked.GetPoints()[k].y, byRun.GetPoints()[k].y) << k;
        }
    }
    EXPECT_GT(runs, 20000);
    EXPECT_GT(polylineRuns, 25000);
}
