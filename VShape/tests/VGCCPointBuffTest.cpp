#include "VGCCPointBuff.h"
#include "VArc.h"
#include "VCircle.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRecordDC.h"
#include "VShapeDraw.h"
#include "VShapeDrawInternal.h"
#include "VSpline.h"

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <random>
#include <vector>

namespace {

VPoly OpenPoly(std::initializer_list<VPt> pts, BYTE closed = 0)
{
    VPoly p;
    for (const VPt& v : pts) p.AddPt(v);
    p.closed = closed;
    return p;
}

const VDCCall& OnlyCall(const VRecordDC& dc)
{
    EXPECT_EQ(dc.Calls().size(), 1u) << dc.Text();
    return dc.Calls().front();
}

} // namespace

TEST(VGCCPointBuffTest, RoundingGoesHalfAwayFromZeroAndStaysInRange)
{
    EXPECT_EQ(VGCCRound(2.5), 3);
    EXPECT_EQ(VGCCRound(-2.5), -3);
    EXPECT_EQ(VGCCRound(2.49), 2);
    EXPECT_EQ(VGCCRound(-0.4), 0);
    EXPECT_GE(VGCCRound(1e300), 1 << 30);
    EXPECT_LE(VGCCRound(-1e300), -(1 << 30));
    EXPECT_LT(VGCCRound(1e300), 2147483647 - 10000000); // room for a box corner beside it
    EXPECT_EQ(VGCCRound(std::nan("")), 0);
}

TEST(VGCCPointBuffTest, EmptyAndOneVertexPolylines)
{
    VRecordDC dc;
    VPoly empty;
    VShapeDraw(&empty, &dc, nullptr, nullptr);
    EXPECT_TRUE(dc.Calls().empty());
    VPoly one = OpenPoly({{3, 4}});
    VShapeDraw(&one, &dc, nullptr, nullptr);
    EXPECT_EQ(OnlyCall(dc).ToString(), "Polyline(3,4)");
}

// Points within a pixel of the last kept one are dropped; the last vertex goes with them.
TEST(VGCCPointBuffTest, CloseVerticesAreThinnedToDistinctPixels)
{
    VPoly p;
    for (int i = 0; i <= 10; ++i) p.AddPt(i * 0.4, 0.0);
    VRecordDC dc;
    VShapeDraw(&p, &dc, nullptr, nullptr);
    const VDCCall& c = OnlyCall(dc);
    ASSERT_GE(c.points.size(), 2u);
    for (size_t i = 1; i < c.points.size(); ++i)
        EXPECT_GE(std::max(std::abs(c.points[i].x - c.points[i - 1].x), std::abs(c.points[i].y - c.points[i - 1].y)),
                  2);
    // The last vertex (4.0) lands on the 4 kept from 3.6 and is dropped with the others.
    EXPECT_EQ(c.ToString(), "Polyline(0,0 2,0 4,0)");
}

TEST(VGCCPointBuffTest, OutputRuleFollowsClosedAndFlags)
{
    const VPoly closed = OpenPoly({{0, 0}, {10, 0}, {10, 10}}, 1);
    const VPoly open = OpenPoly({{0, 0}, {10, 0}, {10, 10}});
    struct Case {
        const VPoly* poly;
        bool hasPrm;
        std::uint32_t flags;
        const char* expected;
    } cases[] = {
        {&closed, false, 0, "Polygon(0,0 10,0 10,10)"},
        {&closed, true, VSHAPEDRAW_CONTINUE, "PolylineTo(0,0 10,0 10,10 0,0)"},
        {&closed, true, VSHAPEDRAW_CONTINUE | VSHAPEDRAW_POLYGON, "Polygon(0,0 10,0 10,10)"},
        {&open, true, VSHAPEDRAW_CONTINUE, "PolylineTo(0,0 10,0 10,10)"},
        {&open, false, 0, "Polyline(0,0 10,0 10,10)"},
    };
    for (const Case& c : cases) {
        VRecordDC dc;
        VShapeDrawPrm prm;
        prm.flags = c.flags;
        VShapeDraw(c.poly, &dc, nullptr, c.hasPrm ? &prm : nullptr);
        EXPECT_EQ(OnlyCall(dc).ToString(), c.expected);
    }
}

TEST(VGCCPointBuffTest, ClosedSplineDrawsAPolygonInBothForms)
{
    VSpline s;
    s.AddPt(0.0, 0.0, 0);
    s.AddPt(100.0, 0.0, 0);
    s.AddPt(100.0, 100.0, 0);
    s.AddPt(0.0, 100.0, 0);
    s.closed = 1;
    s.ResetDivPt(-1);
    VRecordDC dc;
    VShapeDraw(&s, &dc, nullptr, nullptr);
    EXPECT_EQ(OnlyCall(dc).name, "Polygon");
    EXPECT_GT(OnlyCall(dc).points.size(), 4u);
    dc.Clear();
    VGMatrix g;
    VShapeDraw(&s, &dc, g, nullptr, nullptr);
    EXPECT_EQ(OnlyCall(dc).name, "Polygon");
}

// The array grows by 50 points and keeps its largest size; every draw starts with it empty and free.
TEST(VGCCPointBuffTest, SharedBufferGrowsByFiftyAndIsGivenBackEmpty)
{
    VGCCPointBuff* shared = VGCCSharedPointBuff();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(VGCCSharedPointBuffFree(), 1);
    VPoly p;
    for (int i = 0; i < 120; ++i) p.AddPt(i * 3.0, (i % 2) * 3.0);
    VRecordDC dc;
    VShapeDraw(&p, &dc, nullptr, nullptr);
    EXPECT_EQ(OnlyCall(dc).points.size(), 120u);
    EXPECT_GE(shared->GetCapacity(), 150);
    EXPECT_EQ(shared->GetCapacity() % VGCCPointBuff::kGrowBy, 0);
    EXPECT_EQ(shared->GetCount(), 0);
    EXPECT_EQ(VGCCSharedPointBuffFree(), 1);

    VGCCPointBuff fresh;
    for (int i = 0; i < 120; ++i) {
        fresh.AddPoint(i, 0, 1);
        if (i == 49) {
            EXPECT_EQ(fresh.GetCapacity(), 50);
        }
        if (i == 50) {
            EXPECT_EQ(fresh.GetCapacity(), 100);
        }
    }
    EXPECT_EQ(fresh.GetCapacity(), 150);
    fresh.Reset();
    EXPECT_EQ(fresh.GetCount(), 0);
    EXPECT_EQ(fresh.GetCapacity(), 150);
    fresh.AddPoint(1, 1, 1);
    fresh.AddPoint(1, 1, 1);
    EXPECT_EQ(fresh.GetCount(), 1);
}

TEST(VGCCPointBuffTest, ADrawWhileTheSharedBufferIsTakenUsesAPrivateOne)
{
    const VPoly p = OpenPoly({{1, 1}, {30, 5}, {12, 40}});
    QImage viaShared(50, 50, QImage::Format_RGB32), viaPrivate(50, 50, QImage::Format_RGB32);
    viaShared.fill(Qt::white);
    viaPrivate.fill(Qt::white);
    {
        VPainterDC dc(&viaShared);
        VShapeDraw(&p, &dc, nullptr, nullptr);
    }
    {
        VGCCPointBuffLease held;
        ASSERT_TRUE(held.IsShared());
        EXPECT_EQ(VGCCSharedPointBuffFree(), 0);
        VPainterDC dc(&viaPrivate);
        VShapeDraw(&p, &dc, nullptr, nullptr);
        EXPECT_EQ(VGCCSharedPointBuffFree(), 0);
        EXPECT_EQ(held->GetCount(), 0);
    }
    EXPECT_EQ(VGCCSharedPointBuffFree(), 1);
    EXPECT_EQ(viaShared, viaPrivate);
}

// Under x scale 2 and y scale 1 the arcs are divided in user space at half a user unit.
TEST(VGCCPointBuffTest, UnequalScalesDivideArcsBeforeMapping)
{
    VPoly p = OpenPoly({{0, 0}, {20, 0}});
    p.SetHalf(0, VPt{10, 10});
    VMatrix m;
    m.Scale(2.0, 1.0);
    VPoly expected(p);
    expected.ArcToLine(0.5);
    VRecordDC dc;
    VShapeDraw(&p, &dc, &m, nullptr);
    const VDCCall& c = OnlyCall(dc);
    EXPECT_EQ(c.name, "Polyline");
    // The run holds the mapped chords, thinned to distinct pixels.
    EXPECT_GT(expected.GetPtNum(), 60);
    EXPECT_GT(c.points.size(), 20u);
    EXPECT_EQ(c.points.front().x, 0);
    EXPECT_EQ(c.points.back().x, 40);
    for (const POINT& pt : c.points) {
        EXPECT_LE(pt.y, 11);
        EXPECT_GE(pt.y, 0);
    }
}

// Arcs whose device radius has no chord angle, or is huge, end in a finite, bounded run.
TEST(VGCCPointBuffTest, TinyAndHugeArcSegmentsGiveFiniteBoundedRuns)
{
    for (double scale : {1e-9, 1e-3, 0.02, 1e9}) {
        VPoly p = OpenPoly({{0, 0}, {20, 0}, {20, 20}});
        p.SetHalf(0, VPt{10, 10});
        VMatrix m;
        m.Scale(scale);
        VRecordDC dc;
        VShapeDraw(&p, &dc, &m, nullptr);
        ASSERT_EQ(dc.Calls().size(), 1u) << scale;
        const VDCCall& c = dc.Calls().front();
        EXPECT_LE(c.points.size(), 300000u) << scale;
        for (const POINT& pt : c.points) {
            EXPECT_LE(std::abs(static_cast<double>(pt.x)), 30 * scale + 1) << scale;
            EXPECT_LE(std::abs(static_cast<double>(pt.y)), 30 * scale + 1) << scale;
        }
    }
}

TEST(VGCCPointBuffTest, UserFormSwapsAxesBeforeThePaperMatrix)
{
    const VPoly p = OpenPoly({{1, 2}, {3, 4}});
    VGMatrix g;
    g.swapXY = 1;
    g.Scale(10.0);
    VRecordDC dc;
    VShapeDraw(&p, &dc, g, nullptr, nullptr);
    EXPECT_EQ(OnlyCall(dc).ToString(), "Polyline(20,10 40,30)");
}

namespace {

// Counts the allocations made through operator new while a test asks for it.
thread_local bool g_countNew = false;
thread_local long g_newCount = 0;

} // namespace

// The replacements allocate with malloc and free with free; GCC, inlining a new-expression into
// them, takes the pair for operator new matched with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (g_countNew) ++g_newCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// Once the shared buffer has grown, lines, points and straight polylines draw without allocating.
TEST(VGCCPointBuffTest, CommonDrawsAllocateNothing)
{
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    VPainterDC dc(&img);
    VMatrix m;
    m.Scale(1.0, -1.0);
    m.Move(0, 300);
    const VLine line(10, 10, 390, 290);
    const VPoint point(200, 150);
    const VPoly open = OpenPoly({{10, 10}, {100, 200}, {200, 20}, {390, 280}});
    const VPoly closed = OpenPoly({{50, 50}, {150, 50}, {150, 150}}, 1);
    dc.SelectStockObject(NULL_BRUSH);
    const auto drawAll = [&] {
        for (const VShape* e : {static_cast<const VShape*>(&line), static_cast<const VShape*>(&point),
                                static_cast<const VShape*>(&open), static_cast<const VShape*>(&closed)})
            VShapeDraw(e, &dc, &m, nullptr);
    };
    drawAll();
    g_newCount = 0;
    g_countNew = true;
    for (int i = 0; i < 100; ++i) drawAll();
    g_countNew = false;
    EXPECT_EQ(g_newCount, 0);
    // A circle goes through its polyline, which does allocate: the count sees it.
    const VCircle circle(200, 150, 40);
    g_countNew = true;
    VShapeDraw(&circle, &dc, &m, nullptr);
    g_countNew = false;
    EXPECT_GT(g_newCount, 0);
}

// A long run given at once grows the array once, in whole steps of fifty, not fifty at a time.
TEST(VGCCPointBuffTest, ALongRunGrowsTheArrayOnce)
{
    VPtBuff pts;
    for (int i = 0; i < 10001; ++i) pts.Add(new VPt{i * 2.0, (i % 2) * 2.0});
    VGCCPointBuff buff;
    g_newCount = 0;
    g_countNew = true;
    buff.AppendPts(pts, nullptr);
    g_countNew = false;
    EXPECT_EQ(buff.GetCount(), 10001);
    EXPECT_EQ(buff.GetCapacity(), 10050);
    EXPECT_LE(g_newCount, 1);
}

namespace {

// A polyline's device points as they were gathered before the arcs were walked straight into the
// buffer: each arc divided into a run of points, then the run appended as any point list is.
void AppendPolyByRuns(const VPoly& poly, const VMatrix& m, VGCCPointBuff* buff)
{
    const int n = poly.GetPtNum();
    const int segments = n < 2 ? 0 : (poly.closed ? n : n - 1);
    if (n < 1) return;
    const auto add = [&](VPt p) {
        m.ConvXY(&p.x, &p.y);
        buff->AddPoint(VGCCRound(p.x), VGCCRound(p.y), 1);
    };
    add(*poly.Pt(0));
    for (int i = 0; i < segments; ++i) {
        if (!poly.IsArc(i)) {
            add(*poly.Pt((i + 1) % n));
            continue;
        }
        VArc arc;
        if (!poly.GetArc(i, &arc)) continue;
        m.ConvXY(&arc.start.x, &arc.start.y);
        m.ConvXY(&arc.mid.x, &arc.mid.y);
        m.ConvXY(&arc.end.x, &arc.end.y);
        std::vector<VPt> run;
        const int divided = VShapeDrawDivideDeviceArc(arc, &run);
        if (divided < 0)
            buff->AddPoint(VGCCRound(arc.end.x), VGCCRound(arc.end.y), 1);
        else if (divided > 0 && !run.empty())
            buff->AppendPts(run.data(), static_cast<int>(run.size()), nullptr);
    }
}

std::vector<POINT> PointsOf(const VGCCPointBuff& buff)
{
    return std::vector<POINT>(buff.GetPoints(), buff.GetPoints() + buff.GetCount());
}

// The polyline gathered by the buffer's own walk has exactly the points of its divided runs.
void ExpectTheDividedRunsPoints(const VPoly& poly, const VMatrix& m, int round)
{
    VGCCPointBuff walked, byRuns;
    walked.AppendPoly(poly, &m);
    AppendPolyByRuns(poly, m, &byRuns);
    const std::vector<POINT> got = PointsOf(walked), want = PointsOf(byRuns);
    ASSERT_EQ(got.size(), want.size()) << "round " << round;
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_TRUE(got[i].x == want[i].x && got[i].y == want[i].y) << "round " << round << " point " << i;
}

} // namespace

// Arcs of polylines, from dots to wide sweeps and mid-points a hair off the chord, under many
// device matrices: the points gathered are those of each arc's divided run, one for one.
TEST(VGCCPointBuffTest, PolylineArcsGatherThePointsOfTheirDividedRuns)
{
    std::mt19937 rng(7261);
    std::uniform_real_distribution<double> at(-40, 40), unit(0, 1), bulge(-1.2, 1.2);
    int arcs = 0;
    for (int round = 0; round < 4000; ++round) {
        VPoly poly;
        const int n = 2 + static_cast<int>(unit(rng) * 4);
        for (int k = 0; k < n; ++k) poly.AddPt(at(rng), at(rng));
        poly.closed = unit(rng) < 0.5 ? 1 : 0;
        const int segments = poly.closed ? n : n - 1;
        for (int k = 0; k < segments; ++k) {
            if (unit(rng) < 0.3) continue;
            const VPt a = *poly.Pt(k), b = *poly.Pt((k + 1) % n);
            // The mid-point off the chord's middle by a share of its length; now and then a hair off.
            const double off = unit(rng) < 0.1 ? 1e-9 * bulge(rng) : bulge(rng) * 0.5;
            const VPt mid{(a.x + b.x) / 2 - (b.y - a.y) * off, (a.y + b.y) / 2 + (b.x - a.x) * off};
            poly.SetHalf(k, mid);
            ++arcs;
        }
        VMatrix m;
        const double scale = std::exp(std::log(0.02) + unit(rng) * std::log(2000.0));
        m.Scale(scale, -scale);
        m.Move(960 + 0.37 * at(rng), 540 + 0.61 * at(rng));
        ASSERT_NO_FATAL_FAILURE(ExpectTheDividedRunsPoints(poly, m, round));
    }
    EXPECT_GT(arcs, 5000);
}

// The same far from the origin, where the rounding of a point is held in the device's range and
// where the walk must take the library's rounding rather than its own: every gathered point is
// still that of the divided runs.
TEST(VGCCPointBuffTest, FarOffPolylineArcsGatherThePointsOfTheirDividedRuns)
{
    std::mt19937 rng(7262);
    std::uniform_real_distribution<double> at(-40, 40), unit(0, 1), bulge(-1.2, 1.2);
    const double offsets[] = {0.5, 1e6 + 0.5, 999999990.0, 1e9 + 0.37, 1073741824.0 - 3, 5e9};
    for (int round = 0; round < 3000; ++round) {
        VPoly poly;
        const int n = 2 + static_cast<int>(unit(rng) * 3);
        for (int k = 0; k < n; ++k) poly.AddPt(at(rng), at(rng));
        poly.closed = round % 2;
        for (int k = 0; k < (poly.closed ? n : n - 1); ++k) {
            const VPt a = *poly.Pt(k), b = *poly.Pt((k + 1) % n);
            const double off = bulge(rng) * 0.5;
            poly.SetHalf(k, VPt{(a.x + b.x) / 2 - (b.y - a.y) * off, (a.y + b.y) / 2 + (b.x - a.x) * off});
        }
        const double far = offsets[round % 6];
        VMatrix m;
        const double scale = std::exp(std::log(0.05) + unit(rng) * std::log(400.0));
        m.Scale(scale, -scale);
        m.Move(far + 0.37 * at(rng), -far + 0.61 * at(rng));
        ASSERT_NO_FATAL_FAILURE(ExpectTheDividedRunsPoints(poly, m, round));
    }
}

// A drawing's polylines repeat a few shapes of bend at many places, as a page of drawn parts does:
// the measure kept for a shape serves every bend of the same device offsets. Each bend, whether
// it was measured or found kept, gathers exactly the points of its own divided run, under plain
// and mirrored views moved by fractions of a pixel, near and far from the origin.
TEST(VGCCPointBuffTest, RepeatedShapesOfBendGatherThePointsOfTheirDividedRuns)
{
    std::mt19937 rng(7263);
    std::uniform_real_distribution<double> at(-12, 12), unit(0, 1), bulge(-1.2, 1.2), place(0, 2000);
    struct Shape {
        VPt a, b, mid;
    };
    std::vector<Shape> shapes;
    for (int i = 0; i < 12; ++i) {
        const VPt a{0, 0}, b{at(rng), at(rng)};
        const double off = bulge(rng) * 0.5;
        shapes.push_back({a, b, VPt{b.x / 2 - b.y * off, b.y / 2 + b.x * off}});
    }
    const double scales[] = {1.0, -1.0, 0.5, 3.7, 40.0};
    for (int round = 0; round < 6000; ++round) {
        VMatrix m;
        const double scale = scales[round % 5];
        m.Scale(std::fabs(scale), -scale);
        m.Move(960 + 0.0137 * (round % 97), 540 + 0.0137 * (round % 89) + (round % 7 == 0 ? 1e6 : 0));
        // The shapes end to end as a closed polyline of their bends, placed anywhere.
        const Shape& s = shapes[static_cast<size_t>(round) % shapes.size()];
        const Shape& t = shapes[static_cast<size_t>(round / 12) % shapes.size()];
        const VPt p{place(rng), place(rng)};
        VPoly poly;
        poly.AddPt(p.x, p.y);
        poly.AddPt(p.x + s.b.x, p.y + s.b.y);
        poly.AddPt(p.x + s.b.x + t.b.x, p.y + s.b.y + t.b.y);
        poly.closed = 1;
        poly.SetHalf(0, VPt{p.x + s.mid.x, p.y + s.mid.y});
        poly.SetHalf(1, VPt{p.x + s.b.x + t.mid.x, p.y + s.b.y + t.mid.y});
        ASSERT_NO_FATAL_FAILURE(ExpectTheDividedRunsPoints(poly, m, round));
    }
}
