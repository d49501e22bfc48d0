#include "VArc.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VPoly.h"
#include "VRecordDC.h"
#include "VShapeDraw.h"
#include "VShapeDrawMemo.h"
#include "VShapeDrawRun.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Fresh(const VShape& e, const VMatrix* m, const VGMatrix* user = nullptr)
{
    VRecordDC dc;
    if (user)
        VShapeDraw(&e, &dc, *user, m, nullptr);
    else
        VShapeDraw(&e, &dc, m, nullptr);
    return dc.Lines();
}

std::vector<std::string> Kept(const VShape& e, const VMatrix* m, const VGMatrix* user = nullptr)
{
    VRecordDC dc;
    VShapeDrawKept(&e, &dc, user, m);
    return dc.Lines();
}

const VShapeDrawMemo* MemoOf(const VShape& e)
{
    switch (e.GetID()) {
    case VShapeIDCircle: return &static_cast<const VCircle&>(e).DrawMemo();
    case VShapeIDArc: return &static_cast<const VArc&>(e).DrawMemo();
    case VShapeIDEllipse: return &static_cast<const VEllipse&>(e).DrawMemo();
    case VShapeIDPoly: return &static_cast<const VPoly&>(e).DrawMemo();
    default: return nullptr;
    }
}

// Curves of every size the views below show, from far under a pixel to thousands of pixels, with
// the cases the drawing treats apart: arcs whose mid-point lies on the chord or whose ends meet,
// ellipses without tilt or with equal semi-axes, polylines open and closed with and without arcs.
std::vector<std::unique_ptr<VShape>> Shapes(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(-1, 1), angle(0, 6.283185307179586);
    std::uniform_real_distribution<double> logSize(-3, 3);
    const auto size = [&] { return std::pow(10.0, logSize(rng)); };
    std::vector<std::unique_ptr<VShape>> shapes;
    for (int i = 0; i < 60; ++i) {
        const VPt c{50 * u(rng), 50 * u(rng)};
        const double r = size();
        shapes.push_back(std::make_unique<VCircle>(c, r));
        const double s = angle(rng);
        const double sweep = i % 7 == 0 ? 6.283185307179586 : angle(rng);
        shapes.push_back(std::make_unique<VArc>(c, r, s, s + sweep, i % 2));
        if (i % 5 == 0)
            shapes.push_back(std::make_unique<VArc>(c, VPt{c.x + r, c.y + r}, VPt{c.x + 2 * r, c.y + 2 * r}));
        const double tilt = i % 4 == 0 ? 0.0 : angle(rng);
        const double r2 = i % 6 == 0 ? r : r * (0.05 + 0.95 * (u(rng) + 1) / 2);
        shapes.push_back(std::make_unique<VEllipse>(c, r, r2, tilt));
        auto poly = std::make_unique<VPoly>();
        const int n = 1 + i % 18;
        for (int k = 0; k < n; ++k) poly->AddPt(c.x + r * u(rng), c.y + r * u(rng));
        for (int k = 0; k < n; k += 1 + i % 3) {
            const VPt* a = poly->Pt(k);
            const VPt* b = poly->Pt((k + 1) % n);
            // Mid-points off the chord by a share of its length, some of them on it.
            const double bend = i % 9 == 0 ? 0.0 : 0.5 * u(rng);
            poly->SetHalf(k, VPt{(a->x + b->x) / 2 - bend * (b->y - a->y), (a->y + b->y) / 2 + bend * (b->x - a->x)});
        }
        poly->closed = static_cast<BYTE>(i % 2);
        shapes.push_back(std::move(poly));
    }
    return shapes;
}

std::vector<VMatrix> Views(std::mt19937& rng)
{
    std::uniform_real_distribution<double> logScale(-2, 2), shift(-500, 500), angle(0, 6.283185307179586);
    std::vector<VMatrix> views;
    for (int i = 0; i < 6; ++i) {
        const double s = std::pow(10.0, logScale(rng));
        VMatrix m;
        if (i == 4) m.Turn(angle(rng));
        // Unequal scales take the divided polyline, which is never kept.
        if (i == 5)
            m.Scale(s, -2.5 * s);
        else
            m.Scale(s, -s);
        m.Move(shift(rng) + 960, shift(rng) + 540);
        views.push_back(m);
    }
    return views;
}

} // namespace

// A shape drawn from its kept run hands the device the very calls a fresh drawing makes, through
// every view in any order, through none, and after any change of its values.
TEST(VShapeDrawKeptTest, KeptRunsGiveTheCallsOfAFreshDrawing)
{
    std::mt19937 rng(20261228);
    const auto shapes = Shapes(rng);
    const auto views = Views(rng);
    const int order[] = {0, 0, 1, 0, 2, 3, 3, 4, 5, 5, 0, 1};
    // Sheets: turned and scaled, with the axes swapped, and stretched (which takes the divided
    // polyline).
    VGMatrix turned, swapped, stretched;
    turned.Turn(0.7);
    turned.Scale(0.5);
    turned.Move(30, -20);
    swapped = turned;
    swapped.swapXY = 1;
    stretched.Scale(1, 2);
    const VGMatrix* sheets[] = {&turned, &swapped, &stretched};
    for (size_t i = 0; i < shapes.size(); ++i) {
        VShape& e = *shapes[i];
        for (int v : order) ASSERT_EQ(Kept(e, &views[v]), Fresh(e, &views[v])) << i << " view " << v;
        ASSERT_EQ(Kept(e, nullptr), Fresh(e, nullptr)) << i;
        for (const VGMatrix* sheet : sheets)
            for (int v : {0, 0, 1, 0})
                ASSERT_EQ(Kept(e, &views[v], sheet), Fresh(e, &views[v], sheet)) << i << " sheet";
        // The smallest change of each kind's values after its run was kept.
        ASSERT_EQ(Kept(e, &views[0]), Fresh(e, &views[0])) << i;
        switch (e.GetID()) {
        case VShapeIDCircle: static_cast<VCircle&>(e).radius *= 1.5; break;
        case VShapeIDArc: static_cast<VArc&>(e).mid.y = std::nextafter(static_cast<VArc&>(e).mid.y, 1e300); break;
        case VShapeIDEllipse: static_cast<VEllipse&>(e).tilt += 0.25; break;
        case VShapeIDPoly: {
            auto& p = static_cast<VPoly&>(e);
            if (p.Half(0))
                p.DelHalf(0);
            else
                p.SetHalf(0, VPt{p.Pt(0)->x + 3, p.Pt(0)->y - 2});
            break;
        }
        default: break;
        }
        ASSERT_EQ(Kept(e, &views[0]), Fresh(e, &views[0])) << i << " changed";
    }
}

// The tolerance takes part in how an arc is divided, so a run kept under another is not handed on.
TEST(VShapeDrawKeptTest, ARunKeptUnderAnotherToleranceIsMadeAgain)
{
    const double was = VGetZero();
    VMatrix m;
    m.Scale(40, -40);
    m.Move(300, 300);
    // Its mid-point lies on the chord within the wider tolerance only.
    const VArc arc(VPt{0, 0}, VPt{1, 5e-4}, VPt{2, 0});
    VSetZero(1e-6);
    const auto wide = Fresh(arc, &m);
    ASSERT_EQ(Kept(arc, &m), wide);
    ASSERT_NE(arc.DrawMemo().Get(), nullptr);
    VSetZero(1e-3);
    const auto narrow = Fresh(arc, &m);
    EXPECT_NE(narrow, wide);
    EXPECT_EQ(Kept(arc, &m), narrow);
    VSetZero(was);
}

// A pass draws shape after shape through one matrix object, whose values may change between two
// shapes: a run kept before the change is not handed on after it, nor after its view was pushed
// out by others and the values came back.
TEST(VShapeDrawKeptTest, AMatrixChangedInPlaceIsAnotherView)
{
    VMatrix m;
    m.Scale(4, -4);
    m.Move(200, 200);
    const VCircle circle(VPt{10, 12}, 6.3);
    const VArc arc(VPt{0, 0}, VPt{5, 3.1}, VPt{10, 0});
    const VShape* shapes[] = {&circle, &arc};
    for (const VShape* e : shapes) {
        VMatrix view = m;
        ASSERT_EQ(Kept(*e, &view), Fresh(*e, &view));
        ASSERT_NE(MemoOf(*e)->Get(), nullptr);
        const VMatrix start = view;
        // Each change of the same object, drawn twice: the run of the changed view, then kept.
        view.Move(0.37, 0);
        EXPECT_EQ(Kept(*e, &view), Fresh(*e, &view));
        EXPECT_EQ(Kept(*e, &view), Fresh(*e, &view));
        view.Scale(1.5);
        EXPECT_EQ(Kept(*e, &view), Fresh(*e, &view));
        // Four other views take every place a view is kept in; then the first values again.
        for (int k = 1; k <= 4; ++k) {
            VMatrix other = start;
            other.Move(k * 0.11, k * 0.07);
            EXPECT_EQ(Kept(*e, &other), Fresh(*e, &other)) << k;
        }
        view = start;
        EXPECT_EQ(Kept(*e, &view), Fresh(*e, &view));
        EXPECT_EQ(Kept(*e, &view), Fresh(*e, &view));
    }
}

// What a run is kept for: a redraw through the same view, and only for shapes that stay.
TEST(VShapeDrawKeptTest, OnlyTheKeptDrawingKeepsARunAndCopiesStartAfresh)
{
    VMatrix m;
    m.Scale(3, -3);
    m.Move(100, 100);
    VCircle c(VPt{5, 5}, 7);
    VShapeDraw(&c, nullptr, &m, nullptr);
    Fresh(c, &m);
    EXPECT_EQ(c.DrawMemo().Get(), nullptr);
    {
        VRecordDC dc;
        VShapeDrawKept(&c, &dc, nullptr, &m, false);
        EXPECT_EQ(dc.Lines(), Fresh(c, &m));
    }
    EXPECT_EQ(c.DrawMemo().Get(), nullptr);
    Kept(c, &m);
    EXPECT_NE(c.DrawMemo().Get(), nullptr);
    const VCircle copy(c);
    EXPECT_EQ(copy.DrawMemo().Get(), nullptr);
    // Straight polylines are not kept; nor is anything while keeping is off.
    VPoly straight;
    straight.AddPt(0, 0);
    straight.AddPt(10, 3);
    Kept(straight, &m);
    EXPECT_EQ(straight.DrawMemo().Get(), nullptr);
    // Nor is a run of tens of thousands of points, which takes longer to walk than to make.
    VMatrix close;
    close.Scale(1e6, -1e6);
    const VCircle huge(VPt{0, 0}, 10);
    EXPECT_EQ(Kept(huge, &close), Fresh(huge, &close));
    EXPECT_EQ(huge.DrawMemo().Get(), nullptr);
    const int was = VShapeDrawKeptEnable(0);
    VCircle other(VPt{1, 1}, 2);
    EXPECT_EQ(Kept(other, &m), Fresh(other, &m));
    EXPECT_EQ(other.DrawMemo().Get(), nullptr);
    VShapeDrawKeptEnable(was);
    EXPECT_NE(MemoOf(c), nullptr);
}

// On an image the kept run sets the pixels of a fresh drawing, whatever the pen and clip are at
// the redraw.
TEST(VShapeDrawKeptTest, KeptRunsPaintTheFreshPixels)
{
    std::mt19937 rng(4711);
    const auto shapes = Shapes(rng);
    VMatrix m;
    m.Scale(4, -4);
    m.Move(160, 120);
    const auto paint = [&](bool kept, int pass) {
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(Qt::white);
        VPainterDC dc(&img);
        dc.SelectStockObject(NULL_BRUSH);
        CPen pen(PS_SOLID, 1, pass ? RGB(200, 0, 0) : RGB(0, 0, 0));
        dc.SelectObject(&pen);
        if (pass) dc.IntersectClipRect(40, 30, 250, 200);
        for (const auto& e : shapes) {
            if (kept)
                VShapeDrawKept(e.get(), &dc, nullptr, &m);
            else
                VShapeDraw(e.get(), &dc, &m, nullptr);
        }
        return img;
    };
    for (int pass = 0; pass < 2; ++pass) {
        const QImage fresh = paint(false, pass);
        EXPECT_EQ(paint(true, pass), fresh) << pass;
        EXPECT_EQ(paint(true, pass), fresh) << pass << " again";
    }
}

// After a pan an arc is walked from the measure it kept through the last view of the same zoom
// and turn: each frame hands the device the calls, and paints the pixels, of a fresh drawing.
// Arcs of every size and sweep, their mid-points anywhere on them; views scaled, mirrored, turned
// and far off, through no sheet and through a turned one, panned by fractions of a pixel, whole
// pixels and far enough that the kept measure no longer serves.
TEST(VShapeDrawKeptTest, APannedArcDrawsTheFreshPixelsFromItsKeptMeasure)
{
    std::mt19937 rng(1443);
    std::uniform_real_distribution<double> u(0, 1), angle(0, 6.283185307179586), logSize(-0.7, 2.7);
    std::vector<std::unique_ptr<VArc>> arcs;
    for (int i = 0; i < 1500; ++i) {
        const VPt c{160 * u(rng) - 80, 120 * u(rng) - 60};
        const double r = std::pow(10.0, logSize(rng)), s = angle(rng);
        // Sweeps from slivers to all but a whole turn, either way round.
        const double sweep = (i % 2 ? 1 : -1) * (i % 11 == 0 ? 6.28 : 0.02 + 6.2 * u(rng));
        const double f = 0.02 + 0.96 * u(rng);
        const auto at = [&](double a) { return VPt{c.x + r * std::cos(a), c.y + r * std::sin(a)}; };
        arcs.push_back(std::make_unique<VArc>(at(s), at(s + f * sweep), at(s + sweep)));
    }
    VGMatrix sheet;
    sheet.Turn(0.3);
    sheet.Scale(0.8);
    sheet.Move(7.5, -3.25);
    struct View {
        double sx, sy, turn, dx, dy;
    };
    const View views[] = {{1, -1, 0, 320, 240},
                          {4.37, -4.37, 0, 310, 250},
                          {0.31, 0.31, 0, 330, 230},
                          {-2.9, -2.9, 0.9, 300, 245},
                          {1.7, -1.7, 2.2, -3600, 5100}};
    const double pans[][2] = {{0.0137, 0},      {0.0274, 0.0137},  {0.5, -0.5}, {0.731, 0.269}, {1, 2},
                              {-12.25, 7.0001}, {0.4999999, 1e-9}, {4e4, -2e4}, {0, 0}};
    const auto paint = [&](const VMatrix& m, const VGMatrix* user, int how) {
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(Qt::white);
        VPainterDC dc(&img);
        dc.SelectStockObject(NULL_BRUSH);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        for (const auto& a : arcs) {
            if (how == 0 && user)
                VShapeDraw(a.get(), &dc, *user, &m, nullptr);
            else if (how == 0)
                VShapeDraw(a.get(), &dc, &m, nullptr);
            else
                VShapeDrawKept(a.get(), &dc, user, &m, how == 2);
        }
        return img;
    };
    for (const View& v : views) {
        VMatrix base;
        if (v.turn != 0) base.Turn(v.turn);
        base.Scale(v.sx, v.sy);
        base.Move(v.dx, v.dy);
        const VGMatrix* const sheets[] = {nullptr, &sheet};
        for (const VGMatrix* user : sheets) {
            // The measures are kept through the first view, drawn twice as a redraw draws it.
            paint(base, user, 2);
            ASSERT_EQ(paint(base, user, 2), paint(base, user, 0)) << v.sx;
            for (const auto& pan : pans) {
                VMatrix m = base;
                m.Move(pan[0], pan[1]);
                const QImage fresh = paint(m, user, 0);
                EXPECT_EQ(paint(m, user, 1), fresh) << v.sx << " pan " << pan[0] << ", " << pan[1];
                for (const auto& a : arcs) {
                    VRecordDC dc;
                    VShapeDrawKept(a.get(), &dc, user, &m, false);
                    ASSERT_EQ(dc.Lines(), user ? Fresh(*a, &m, user) : Fresh(*a, &m)) << v.sx << " pan " << pan[0];
                }
            }
        }
    }
}

// The measure a kept run takes its decisions from decides as the full measure does: whether an
// ellipse is drawn as its circle (semi-axes within 1e-4, the radius then the full measure's) and
// whether it stays under the curve limit, for ellipses on either side of both bounds, near and far
// from the origin, through plain and scaled views.
TEST(VShapeDrawKeptTest, AnEllipsesQuickMeasureDecidesAsTheFullOne)
{
    using namespace VShapeDrawing;
    std::mt19937 rng(144);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto stretchOf = [](const VMatrix& m) {
        return std::fabs(m.m11) + std::fabs(m.m12) + std::fabs(m.m21) + std::fabs(m.m22);
    };
    int circles = 0, over = 0;
    for (int i = 0; i < 20000; ++i) {
        VMatrix m;
        const double scale = i % 3 == 0 ? 1.0 : 0.25 + 4 * unit(rng);
        m.Scale(scale);
        m.Turn(i % 5 == 0 ? 0.0 : 6.3 * unit(rng));
        m.Move(1000 * unit(rng), -500 * unit(rng));
        const double stretch = stretchOf(m);
        const double reach = std::pow(10.0, 6 * unit(rng) - 3);
        // Second semi-axes straddling the circles' bound, or the first straddling the limit.
        double r1 = reach, r2 = reach * unit(rng);
        if (i % 4 == 1) r2 = r1 + (unit(rng) * 4 - 2) * 1e-4;
        if (i % 4 == 2) r1 = kCurveLimit / 2 / stretch * (1 + (unit(rng) - 0.5) * 1e-12);
        if (i % 4 == 3) r2 = r1 + (1 + (unit(rng) - 0.5) * 1e-9) * 1e-4;
        const double far = i % 2 ? 1e6 * unit(rng) : 10 * unit(rng);
        const VEllipse e(VPt{far, -far / 3}, r1, r2, i % 7 == 0 ? 0.0 : 6.3 * unit(rng) - 3.1);
        for (const VMatrix* to : std::initializer_list<const VMatrix*>{nullptr, &m}) {
            const EllipseMeasure full = MeasureEllipse(e), quick = MeasureEllipseToDecide(e, to);
            ASSERT_EQ(quick.c, full.c);
            ASSERT_EQ(quick.s, full.s);
            const bool circle = std::fabs(full.axes.r1 - full.axes.r2) < 1e-4;
            const EllipseMeasure near = MeasureEllipseToDecide(e, to, true);
            ASSERT_EQ(std::fabs(near.axes.r1 - near.axes.r2) < 1e-4, circle) << "ellipse " << i;
            ASSERT_EQ(std::fabs(quick.axes.r1 - quick.axes.r2) < 1e-4, circle) << "ellipse " << i;
            const double s = to ? stretchOf(*to) : 1.0;
            const bool under = std::max(full.axes.r1, full.axes.r2) * s < kCurveLimit / 2;
            ASSERT_EQ(std::max(quick.axes.r1, quick.axes.r2) * s < kCurveLimit / 2, under) << "ellipse " << i;
            if (circle) {
                EXPECT_EQ(quick.axes.r2, full.axes.r2) << "ellipse " << i;
            }
            circles += circle;
            over += !under;
        }
    }
    // Both bounds were met from both sides.
    EXPECT_GT(circles, 1000);
    EXPECT_GT(over, 1000);
}

// The tilt's near cosine and sine lie within 1e-15 of the library's over the whole range they
// serve, and past it the library's own are taken.
TEST(VShapeDrawKeptTest, AnEllipsesNearTurnLiesWithinItsBound)
{
    using namespace VShapeDrawing;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double worst = 0;
    int near = 0;
    for (int i = 0; i < 400000; ++i) {
        const double reach = i % 4 == 0 ? 1e5 : i % 4 == 1 ? 7.0 : i % 4 == 2 ? 1e-3 : 1e2;
        const double tilt = (i < 8 ? i * 0.7853981633974483 : reach * (2 * unit(rng) - 1));
        // Corners whose frame is no square at any tilt keep the measure its own.
        const EllipseMeasure m = MeasureEllipseToDecide(VEllipse(0, 0, 10, 0.001, tilt), nullptr, true);
        if (!m.nearTurn) continue;
        ++near;
        worst = std::max({worst, std::fabs(m.c - std::cos(tilt)), std::fabs(m.s - std::sin(tilt))});
    }
    EXPECT_GT(near, 390000);
    EXPECT_LE(worst, 1e-15);
    for (const double tilt : {1e5 + 1, -2e5, 1e300}) {
        const EllipseMeasure m = MeasureEllipseToDecide(VEllipse(0, 0, 10, 0.001, tilt), nullptr, true);
        EXPECT_FALSE(m.nearTurn);
        EXPECT_EQ(m.c, std::cos(tilt));
        EXPECT_EQ(m.s, std::sin(tilt));
    }
}

// A kept run made from the near cosine and sine is the run the library's give: the same call, the
// same world in single precision, frame and points, for ellipses of every size and tilt, near
// circles, thin, far from the origin, through turned, mirrored, scaled and sub-pixel views.
TEST(VShapeDrawKeptTest, AnEllipseRunFromItsNearTurnIsTheLibrarys)
{
    using namespace VShapeDrawing;
    std::mt19937 rng(150);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int framed = 0;
    for (int i = 0; i < 40000; ++i) {
        VMatrix m;
        m.Scale(i % 3 == 0 ? 1.0 : std::pow(10.0, 4 * unit(rng) - 2));
        if (i % 5 == 1) m.Scale(-1.0, 1.0);
        if (i % 2) m.Turn(6.3 * unit(rng));
        m.Move(2000 * unit(rng) - 1000 + unit(rng), 1500 * unit(rng) + unit(rng));
        const double r1 = std::pow(10.0, 4 * unit(rng) - 1.5);
        const double r2 = i % 9 == 0 ? r1 + (unit(rng) - 0.5) * 4e-4 : r1 * (0.001 + unit(rng));
        const double far = i % 4 == 0 ? 1e6 * (unit(rng) - 0.5) : 100 * unit(rng);
        const double tilt = i % 11 == 0 ? 0.7853981633974483 * (i % 8) : 20 * unit(rng) - 10;
        const VEllipse e(VPt{far, far / 2 + unit(rng)}, r1, r2, tilt);
        DeviceRun exact, near;
        const RunMade a = EllipseRun(e, MeasureEllipse(e), &m, nullptr, &exact);
        const std::vector<POINT> exactPts(exact.pts, exact.pts + (a == RunMade::kMade ? exact.count : 0));
        const RunMade b = EllipseRun(e, MeasureEllipseToDecide(e, &m, true), &m, nullptr, &near);
        ASSERT_EQ(a == RunMade::kMade, b == RunMade::kMade) << "ellipse " << i;
        if (a != RunMade::kMade) continue;
        ASSERT_EQ(exact.call, near.call) << "ellipse " << i;
        if (exact.call == DeviceRun::kFramed) {
            ++framed;
            EXPECT_EQ(static_cast<float>(exact.framed[0]), static_cast<float>(near.framed[0])) << "ellipse " << i;
            EXPECT_EQ(static_cast<float>(exact.framed[1]), static_cast<float>(near.framed[1])) << "ellipse " << i;
            EXPECT_EQ(exact.framed[2], near.framed[2]) << "ellipse " << i;
            EXPECT_EQ(exact.framed[3], near.framed[3]) << "ellipse " << i;
            EXPECT_EQ(exact.line[0].x, near.line[0].x) << "ellipse " << i;
            EXPECT_EQ(exact.line[0].y, near.line[0].y) << "ellipse " << i;
        } else {
            ASSERT_EQ(static_cast<int>(exactPts.size()), near.count) << "ellipse " << i;
            for (int k = 0; k < near.count; ++k) {
                EXPECT_EQ(exactPts[static_cast<size_t>(k)].x, near.pts[k].x) << "ellipse " << i;
                EXPECT_EQ(exactPts[static_cast<size_t>(k)].y, near.pts[k].y) << "ellipse " << i;
            }
        }
    }
    EXPECT_GT(framed, 10000);
}
