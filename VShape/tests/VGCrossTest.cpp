// Intersections and crossing tests of two elements, and with an unbounded straight line.

#include "VGCross.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VItem.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeTestUtil.h"
#include "VSpline.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

std::vector<VPt> Points(const VPtBuff& b)
{
    std::vector<VPt> v;
    for (int i = 0; i < b.GetNum(); ++i) v.push_back(*b.Get(i));
    return v;
}

std::vector<VPt> Cross(const VShape& a, const VShape& b)
{
    VPtBuff out;
    const int n = VGGetCross(&a, &b, &out);
    EXPECT_EQ(n, out.GetNum());
    // The count alone, the crossing test and the found points always agree.
    EXPECT_EQ(n, VGGetCross(&a, &b, nullptr));
    EXPECT_EQ(n > 0 ? 1 : 0, VGIsCross(&a, &b));
    return Points(out);
}

void ExpectPt(const VPt& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

VPoly Poly(std::initializer_list<VPt> pts, int closed = 0)
{
    VPoly p;
    for (const VPt& q : pts) p.AddPt(q);
    p.closed = static_cast<BYTE>(closed);
    return p;
}

} // namespace

// The exact pairs of segments, circles and arcs give the counts of their rules.
TEST(VGCross, ExactPairCounts)
{
    struct Row {
        const char* what;
        std::unique_ptr<VShape> a, b;
        int count;
    };
    std::vector<Row> rows;
    rows.push_back(
        {"crossing segments", std::make_unique<VLine>(0, 0, 10, 10), std::make_unique<VLine>(0, 10, 10, 0), 1});
    rows.push_back({"T junction", std::make_unique<VLine>(5, 0, 5, 5), std::make_unique<VLine>(0, 0, 10, 0), 1});
    rows.push_back({"parallel apart", std::make_unique<VLine>(0, 0, 10, 0), std::make_unique<VLine>(0, 1, 10, 1), 0});
    rows.push_back(
        {"collinear overlap", std::make_unique<VLine>(0, 0, 10, 0), std::make_unique<VLine>(5, 0, 15, 0), 2});
    rows.push_back(
        {"collinear end to end", std::make_unique<VLine>(0, 0, 10, 0), std::make_unique<VLine>(10, 0, 20, 0), 1});
    rows.push_back(
        {"through the centre", std::make_unique<VLine>(-10, 0, 10, 0), std::make_unique<VCircle>(0, 0, 5), 2});
    rows.push_back({"one end inside", std::make_unique<VLine>(0, 0, 10, 0), std::make_unique<VCircle>(0, 0, 5), 1});
    rows.push_back({"tangent segment", std::make_unique<VLine>(-10, 5, 10, 5), std::make_unique<VCircle>(0, 0, 5), 1});
    rows.push_back({"equal concentric", std::make_unique<VCircle>(0, 0, 5), std::make_unique<VCircle>(0, 0, 5), 0});
    rows.push_back({"touching circles", std::make_unique<VCircle>(0, 0, 5), std::make_unique<VCircle>(10, 0, 5), 1});
    rows.push_back({"cutting circles", std::make_unique<VCircle>(0, 0, 5), std::make_unique<VCircle>(6, 0, 5), 2});
    rows.push_back(
        {"circle inside circle", std::make_unique<VCircle>(0, 0, 2), std::make_unique<VCircle>(0.5, 0, 5), 0});
    rows.push_back({"zero radius circle", std::make_unique<VCircle>(0, 0, 0), std::make_unique<VCircle>(0, 0, 5), 0});
    // Upper half arc from (5,0) through (0,5) to (-5,0).
    rows.push_back({"outside the sweep", std::make_unique<VLine>(-10, -3, 10, -3),
                    std::make_unique<VArc>(5.0, 0.0, 0.0, 5.0, -5.0, 0.0), 0});
    rows.push_back({"one point in the sweep", std::make_unique<VLine>(0, -10, 0, 10),
                    std::make_unique<VArc>(5.0, 0.0, 0.0, 5.0, -5.0, 0.0), 1});
    rows.push_back({"arc and circle", std::make_unique<VCircle>(0, 5, 3),
                    std::make_unique<VArc>(5.0, 0.0, 0.0, 5.0, -5.0, 0.0), 2});
    rows.push_back({"arc and arc", std::make_unique<VArc>(5.0, 0.0, 0.0, 5.0, -5.0, 0.0),
                    std::make_unique<VArc>(0.0, 0.0, 5.0, 5.0, 10.0, 0.0), 1});
    rows.push_back(
        {"point on arc", std::make_unique<VPoint>(0, 5), std::make_unique<VArc>(5.0, 0.0, 0.0, 5.0, -5.0, 0.0), 1});
    rows.push_back({"angle arc", std::make_unique<VLine>(0, -10, 0, 10),
                    std::make_unique<VArcAng>(VPt{0, 0}, 5.0, 0.0, VGetPi(), 1), 1});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(static_cast<int>(Cross(*r.a, *r.b).size()), r.count);
        EXPECT_EQ(static_cast<int>(Cross(*r.b, *r.a).size()), r.count);
    }
}

// Collinear overlapping segments report the ends of the overlap in the rule's order.
TEST(VGCross, OverlapOrder)
{
    const auto p = Cross(VLine(0, 0, 10, 0), VLine(5, 0, 15, 0));
    ASSERT_EQ(p.size(), 2u);
    ExpectPt(p[0], 5, 0);
    ExpectPt(p[1], 10, 0);
}

// Within the zero tolerance an end 5e-7 away meets, one 2e-6 away does not. (The distance to a
// segment snaps directions within the tolerance, so the end lies near the segment's start.)
TEST(VGCross, Tolerance)
{
    EXPECT_EQ(VGIsCross(VTestOf(VLine(0, 0, 10, 0)), VTestOf(VLine(0.5, 5e-7, 0.5, 10))), 1);
    EXPECT_EQ(VGIsCross(VTestOf(VLine(0, 0, 10, 0)), VTestOf(VLine(0.5, 2e-6, 0.5, 10))), 0);
}

// Runs of equal points from one polyline collapse; points apart from each other do not.
TEST(VGCross, PolylineCollapse)
{
    const VPoly open = Poly({{0, 0}, {10, 0}, {10, 10}});
    const auto mid = Cross(VLine(5, -5, 15, 5), open);
    ASSERT_EQ(mid.size(), 1u);
    ExpectPt(mid[0], 10, 0);

    const VPoly closed = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    const auto first = Cross(VLine(-5, -5, 15, 15), closed);
    ASSERT_EQ(first.size(), 3u);
    ExpectPt(first[0], 0, 0);
    ExpectPt(first[1], 10, 10);
    ExpectPt(first[2], 0, 0);
}

// One-point polylines and splines are that point; a Bezier curve needs two points.
TEST(VGCross, SinglePointComposites)
{
    VPoly p;
    p.AddPt(5, 0);
    VSpline s;
    s.AddPt(VPt{5, 0}, 0);
    VBezier b;
    b.AddPt(VPt{5, 0}, 0);
    const VLine l(0, 0, 10, 0);
    EXPECT_EQ(Cross(l, p).size(), 1u);
    EXPECT_EQ(Cross(l, s).size(), 1u);
    EXPECT_EQ(Cross(l, b).size(), 0u);
    EXPECT_EQ(Cross(l, VPoly()).size(), 0u);
}

// A line through the joint of two chained segments meets the chain once, two chains twice.
TEST(VGCross, MixChains)
{
    auto mix = [](BYTE m1, BYTE m2) {
        VMix m;
        m.AddElm(new VLine(0, 0, 10, 0), m1);
        m.AddElm(new VLine(10, 0, 10, 10), m2);
        return m;
    };
    const VLine l(5, -5, 15, 5);
    EXPECT_EQ(Cross(l, mix(0, 1)).size(), 1u);
    EXPECT_EQ(Cross(l, mix(1, 1)).size(), 2u);
    EXPECT_EQ(Cross(mix(1, 1), l).size(), 2u);
}

// A rectangle meets through its closed outline; the point-buffer form borrows the caller's points.
TEST(VGCross, ConvertedAndPointBuffer)
{
    EXPECT_EQ(Cross(VLine(-5, 5, 15, 5), VRect(0, 0, 10, 10)).size(), 2u);

    VPtBuff pts;
    pts.Add(new VPt{0, 0});
    pts.Add(new VPt{10, 0});
    pts.Add(new VPt{10, 10});
    const VLine l(-5, 5, 15, 5);
    EXPECT_EQ(VGGetCross(&l, &pts, 0, nullptr), 1);
    VPtBuff out;
    EXPECT_EQ(VGGetCross(&l, &pts, 1, &out), 2);
    ExpectPt(*out.Get(1), 5, 5);
    EXPECT_EQ(pts.GetNum(), 3);
    EXPECT_EQ(VGIsCross(&l, &pts, 1), 1);
    EXPECT_EQ(VGGetCross(&l, nullptr, 1, nullptr), 0);
}

// Points already in the buffer stay untouched; new ones are appended.
TEST(VGCross, AppendsOnly)
{
    VPtBuff out;
    out.Add(new VPt{99, 99});
    EXPECT_EQ(VGGetCross(VTestOf(VLine(0, 0, 10, 10)), VTestOf(VLine(0, 10, 10, 0)), &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    ExpectPt(*out.Get(0), 99, 99);
    ExpectPt(*out.Get(1), 5, 5);
}

// A spline meets a line on the last piece of a span.
TEST(VGCross, SplineLastPieceOfSpan)
{
    VSpline s;
    s.AddPt(VPt{0, 0}, 0);
    s.AddPt(VPt{10, 0}, 0);
    s.divPtBuff(0)->Add(new VPt{3, 1});
    s.divPtBuff(0)->Add(new VPt{6, 1});
    const VLine l(8, -5, 8, 5);
    EXPECT_EQ(VGIsCross(&s, &l), 1);
    EXPECT_EQ(VGIsCrossST(&s, VPt{8, 0}, VPt{8, 1}), 1);
    VPtBuff out;
    ASSERT_EQ(VGGetCrossST(&s, VPt{8, 0}, VPt{8, 1}, &out), 1);
    ExpectPt(*out.Get(0), 8, 0.5);
}

// The two-line forms test the unscaled direction vectors against the tolerance.
TEST(VGCrossST, TwoLines)
{
    VPtBuff out;
    EXPECT_EQ(VGGetCrossST(VPt{-1000, 0}, VPt{1000, 0}, VPt{0, -1000}, VPt{0, 1000}, &out), 1);
    ExpectPt(*out.Get(0), 0, 0);
    EXPECT_EQ(VGIsCrossST(VPt{0, 0}, VPt{1, 0}, VPt{0, 0}, VPt{1, 1e-9}), 0);
    EXPECT_EQ(VGIsCrossST(VPt{0, 0}, VPt{1000, 0}, VPt{0, 0}, VPt{1000, 1e-6}), 1);
    EXPECT_EQ(VGGetCrossST(VPt{0, 0}, VPt{1, 0}, VPt{0, 1}, VPt{1, 1}, &out), 0);
    EXPECT_EQ(out.GetNum(), 1);
}

// Elements against an unbounded line.
TEST(VGCrossST, Elements)
{
    const VPt a{0, 0}, b{1, 0};
    auto count = [&](const VShape& e) {
        const int n = VGGetCrossST(&e, a, b, nullptr);
        EXPECT_EQ(n > 0 ? 1 : 0, VGIsCrossST(&e, a, b));
        return n;
    };
    EXPECT_EQ(count(VLine(5, 1, 6, 2)), 0);                   // carrier crosses outside the segment
    EXPECT_EQ(count(VLine(2, 0, 7, 0)), 2);                   // lying on the line: both ends
    EXPECT_EQ(count(VLine(3, 0, 3, 0)), 1);                   // zero length on the line: once
    EXPECT_EQ(count(VCircle(20, 0, 3)), 2);                   // centre on the line
    EXPECT_EQ(count(VCircle(20, 3, 3)), 1);                   // tangent
    EXPECT_EQ(count(VArc(5.0, 0.0, 0.0, 5.0, -5.0, 0.0)), 2); // arc ends on the line
    EXPECT_EQ(count(VArc(5.0, 1.0, 0.0, 5.0, -5.0, 1.0)), 0);
    // A closed square crossed through two edges, and through a vertex other than the first.
    const VPoly sq = Poly({{0, -5}, {10, -5}, {10, 5}, {0, 5}}, 1);
    EXPECT_EQ(count(sq), 2);
    VPtBuff out;
    EXPECT_EQ(VGGetCrossST(&sq, VPt{10, -5}, VPt{5, 5}, &out), 2);
    ExpectPt(*out.Get(0), 10, -5);
    ExpectPt(*out.Get(1), 5, 5);
}

// Every kind taken through its polyline meets a line across it, whichever element comes first,
// with the same points on both.
TEST(VGCross, ConvertedKindsMeetALineEitherWay)
{
    std::vector<std::unique_ptr<VShape>> kinds;
    kinds.emplace_back(new VRectAng(VPt{0, 0}, 40.0, 20.0, 0.5));
    kinds.emplace_back(new VEllipse(VPt{20, 10}, 30.0, 12.0, 0.3));
    kinds.emplace_back(new VEllipseArc(VPt{20, 10}, 30.0, 12.0, 0.2, 3.9, 1, 0.3));
    auto* text = new VString;
    text->text = "AB";
    text->p1 = VPt{0, 0};
    text->p2 = VPt{40, 5};
    text->prm.height = 10;
    text->prm.width = 20;
    kinds.emplace_back(text);
    auto* frame = new VFrame;
    frame->origin = VPt{0, 30};
    frame->AddRec(10);
    frame->AddCol(15);
    frame->AddCol(15);
    kinds.emplace_back(frame);
    auto* item = new VItem;
    item->text = "X";
    item->p1 = VPt{0, 0};
    item->p2 = VPt{40, 20};
    item->prm.height = 10;
    item->prm.width = 10;
    kinds.emplace_back(item);
    kinds.emplace_back(new VClothoid(0, 10, 0, 150, 0.2, 80, 0, 1));
    const VLine across(10, -100, 11, 100);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k->GetID());
        VPtBuff ab, ba;
        const int n = VGGetCross(&across, k.get(), &ab);
        EXPECT_GT(n, 0);
        EXPECT_EQ(VGGetCross(k.get(), &across, &ba), n);
        EXPECT_EQ(VGIsCross(&across, k.get()), 1);
        EXPECT_EQ(VGIsCross(k.get(), &across), 1);
        EXPECT_EQ(VGGetCrossST(k.get(), across.start, across.end, nullptr) > 0 ? 1 : 0, 1);
        for (int i = 0; i < ab.GetNum(); ++i) {
            EXPECT_LT(VGGetDist(&across, *ab.Get(i)), 1.000001e-6);
            EXPECT_LT(VGGetDist(k.get(), *ab.Get(i)), 1.000001e-6);
        }
    }
}

// A ring's crossing sides: a bow-tie names its two crossing sides; simple rings, points on one
// line, a corner typed twice and sides that only touch cross nothing. Random star-shaped rings
// (corners in order of angle round a centre) never cross; swapping two corners of a convex ring
// of five or more always makes one cross.
TEST(VGCross, RingCrossingSides)
{
    auto cross = [](std::vector<VPt> p, int* a = nullptr, int* b = nullptr) {
        return VGGetRingCross(p.data(), static_cast<int>(p.size()), a, b);
    };
    int a = -1, b = -1;
    EXPECT_EQ(cross({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, &a, &b), 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(cross({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 0);
    EXPECT_EQ(cross({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), 0);
    EXPECT_EQ(cross({{0, 0}, {0, 10}, {0, 10}, {10, 10}, {10, 0}}), 0);
    EXPECT_EQ(cross({{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}), 0); // touches at (5, 0)
    EXPECT_EQ(cross({{0, 0}, {1, 1}}), 0);
    EXPECT_EQ(VGGetRingCross(nullptr, 4, &a, &b), 0);

    std::mt19937 rng(102);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586), len(1.0, 1000.0), at(-1e5, 1e5);
    for (int t = 0; t < 300; ++t) {
        const int n = 3 + t % 40;
        // One corner in each of n equal sectors: no gap reaches half a turn.
        std::vector<double> angles;
        for (int k = 0; k < n; ++k) angles.push_back((k + 0.9 * turn(rng) / 6.283185307179586) * 6.283185307179586 / n);
        const VPt c{at(rng), at(rng)};
        std::vector<VPt> star, convex;
        for (int k = 0; k < n; ++k) {
            const double r = len(rng);
            star.push_back({c.x + r * std::cos(angles[k]), c.y + r * std::sin(angles[k])});
            convex.push_back({c.x + 500 * std::cos(2 * 3.141592653589793 * k / n),
                              c.y + 500 * std::sin(2 * 3.141592653589793 * k / n)});
        }
        EXPECT_EQ(cross(star), 0) << t;
        EXPECT_EQ(cross(convex), 0) << t;
        if (n >= 5) {
            std::swap(convex[1], convex[3]);
            EXPECT_EQ(cross(convex), 1) << t;
        }
    }
}

namespace {

// Sides that cross as the all-pairs check written here sees them: corners on a small integer grid
// give exact signs, so touching, collinear overlap, shared and repeated corners all occur.
long long GridOrient(const VPt& a, const VPt& b, const VPt& c)
{
    return std::llround((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

std::string Digits(double v)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::string Ring(const std::vector<VPt>& p)
{
    std::string s;
    for (const VPt& v : p) s += " (" + Digits(v.x) + "," + Digits(v.y) + ")";
    return s;
}

bool GridSidesCross(const VPt& p1, const VPt& p2, const VPt& q1, const VPt& q2)
{
    const long long d1 = GridOrient(q1, q2, p1), d2 = GridOrient(q1, q2, p2);
    const long long d3 = GridOrient(p1, p2, q1), d4 = GridOrient(p1, p2, q2);
    return d1 * d2 < 0 && d3 * d4 < 0;
}

// The plain search: does any pair of the ring's sides cross away from their ends?
bool AnyGridSidesCross(const std::vector<VPt>& p)
{
    const size_t n = p.size();
    for (size_t k = 0; k < n; ++k)
        for (size_t j = k + 1; j < n; ++j)
            if (GridSidesCross(p[k], p[(k + 1) % n], p[j], p[(j + 1) % n])) return true;
    return false;
}

// A ring whose sides may be arcs (mids[k] set): side k against side j through the meeting points
// of the two elements, away from their ends. Unclear when a meeting point lies near but not at an
// end, or two lie close together (a near touch): rounding decides those either way.
enum class Meet { No, Cross, Unclear };

Meet ShapeSidesCross(const std::vector<VPt>& pts, const std::vector<std::optional<VPt>>& mids, size_t k, size_t j)
{
    const size_t n = pts.size();
    auto shape = [&](size_t s) -> std::unique_ptr<VShape> {
        const VPt& p = pts[s];
        const VPt& q = pts[(s + 1) % n];
        if (mids[s]) return std::make_unique<VArc>(p, *mids[s], q);
        return std::make_unique<VLine>(p.x, p.y, q.x, q.y);
    };
    const auto a = shape(k), b = shape(j);
    VPtBuff meet;
    VGGetCross(a.get(), b.get(), &meet);
    Meet found = Meet::No;
    for (int i = 0; i < meet.GetNum(); ++i) {
        const VPt& m = *meet.Get(i);
        double nearest = 1e300;
        for (const VPt* e : {&pts[k], &pts[(k + 1) % n], &pts[j], &pts[(j + 1) % n]})
            nearest = std::min(nearest, std::hypot(m.x - e->x, m.y - e->y));
        for (int o = 0; o < meet.GetNum(); ++o)
            if (o != i && std::hypot(m.x - meet.Get(o)->x, m.y - meet.Get(o)->y) < 1e-3) return Meet::Unclear;
        if (nearest < 1e-6) continue;
        if (nearest < 1e-3) return Meet::Unclear;
        found = Meet::Cross;
    }
    return found;
}

} // namespace

// The sweep finds a crossing exactly when some pair of sides crosses, and the pair it names does
// cross: small random rings on a grid (straight sides, every kind of touch) and with arc sides,
// against all pairs.
TEST(VGCross, RingCrossingAgreesWithAllPairs)
{
    std::mt19937 rng(116);
    std::uniform_int_distribution<int> grid(0, 4), corners(3, 12);
    for (int t = 0; t < 4000; ++t) {
        std::vector<VPt> p(static_cast<size_t>(corners(rng)));
        for (VPt& v : p) v = VPt{static_cast<double>(grid(rng)), static_cast<double>(grid(rng))};
        const size_t n = p.size();
        const bool any = AnyGridSidesCross(p);
        int a = -1, b = -1;
        ASSERT_EQ(VGGetRingCross(p.data(), static_cast<int>(n), &a, &b), any ? 1 : 0) << t << Ring(p);
        if (!any) continue;
        ASSERT_LT(a, b) << t;
        const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
        EXPECT_TRUE(GridSidesCross(p[ua], p[(ua + 1) % n], p[ub], p[(ub + 1) % n])) << t;
    }
    std::uniform_real_distribution<double> at(0.0, 10.0), bulge(0.05, 0.7);
    std::bernoulli_distribution coin(0.5);
    int crossing = 0;
    for (int t = 0; t < 1500; ++t) {
        const size_t n = static_cast<size_t>(3 + t % 6);
        std::vector<VPt> pts(n);
        for (VPt& v : pts) v = VPt{at(rng), at(rng)};
        VPoly ring;
        ring.closed = 1;
        for (const VPt& v : pts) ring.AddPt(v.x, v.y);
        std::vector<std::optional<VPt>> mids(n);
        for (size_t k = 0; k < n; ++k) {
            if (!coin(rng)) continue;
            const VPt& s = pts[k];
            const VPt& e = pts[(k + 1) % n];
            // Arcs of a few chords' radius at most: nearly straight ones are the crossing
            // calculation's own concern, not the sweep's.
            const double f = coin(rng) ? bulge(rng) : -bulge(rng);
            mids[k] = VPt{(s.x + e.x) / 2 - f * (e.y - s.y), (s.y + e.y) / 2 + f * (e.x - s.x)};
            ring.SetHalf(static_cast<int>(k), *mids[k]);
        }
        bool any = false, unclear = false;
        for (size_t k = 0; k < n; ++k)
            for (size_t j = k + 1; j < n; ++j) {
                const Meet m = ShapeSidesCross(pts, mids, k, j);
                any = any || m == Meet::Cross;
                unclear = unclear || m == Meet::Unclear;
            }
        if (unclear) continue;
        int a = -1, b = -1;
        auto describe = [&] {
            std::string what = Ring(pts);
            for (size_t k = 0; k < n; ++k)
                if (mids[k]) what += " arc " + std::to_string(k) + Ring({*mids[k]});
            return what;
        };
        ASSERT_EQ(VGGetRingCross(ring, &a, &b), any ? 1 : 0) << t << describe();
        if (!any) continue;
        ++crossing;
        ASSERT_LT(a, b) << t;
        EXPECT_EQ(ShapeSidesCross(pts, mids, static_cast<size_t>(a), static_cast<size_t>(b)), Meet::Cross) << t;
    }
    EXPECT_GT(crossing, 100); // the loop above tested both answers
}

// Arc sides by hand: an arc that bulges across the far side crosses it, one that bulges away or
// only touches it does not, and an arc crosses the very side that leaves its end when that side
// runs out through it.
TEST(VGCross, RingCrossingArcSides)
{
    struct Case {
        std::vector<VPt> corners;
        VPt mid; // of side 0
        int want, a, b;
    };
    const Case cases[] = {
        {{{0, 0}, {0, 10}, {3, 10}, {3, 0}}, {4.69, 5}, 1, 0, 2},
        {{{0, 0}, {0, 10}, {3, 10}, {3, 0}}, {-4.69, 5}, 0, 0, 0},
        {{{0, 0}, {0, 10}, {3, 10}, {3, 0}}, {3, 5}, 0, 0, 0}, // touches x = 3 at (3, 5)
        {{{0, 0}, {10, 0}, {2, 9}, {-4, 2}}, {5, 8}, 1, 0, 1},
        {{{0, 0}, {10, 0}, {2, 6}}, {5, 8}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        VPoly ring;
        ring.closed = 1;
        for (const VPt& v : c.corners) ring.AddPt(v.x, v.y);
        ring.SetHalf(0, c.mid);
        int a = -1, b = -1;
        EXPECT_EQ(VGGetRingCross(ring, &a, &b), c.want) << c.mid.x << " " << c.corners[2].y;
        if (c.want) {
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(b, c.b);
        }
    }
}

// The sweep's events sorted over any spread of x: a bow-tie and a square near the ends of the
// double range, a ring whose span of x is past the largest double (an answer, whichever), corners
// at x = -0 and +0, and a comb whose teeth stand in runs of one x, with and without a tooth bent
// across its neighbour.
TEST(VGCross, RingCrossingOverAnySpreadOfX)
{
    auto cross = [](const std::vector<VPt>& p, int* a, int* b) {
        return VGGetRingCross(p.data(), static_cast<int>(p.size()), a, b);
    };
    const double big = 1e300;
    struct Case {
        std::vector<VPt> ring;
        int want, a, b;
    };
    const Case cases[] = {
        {{{-big, -big}, {big, big}, {big, -big}, {-big, big}}, 1, 0, 2},
        {{{-big, -big}, {big, -big}, {big, big}, {-big, big}}, 0, 0, 0},
        {{{-0.0, 0}, {1, 0}, {1, 1}, {0.0, 1}, {-0.0, 0.5}}, 0, 0, 0},
        {{{-0.0, 0}, {1, 1}, {1, 0}, {0.0, 1}}, 1, 0, 2},
    };
    for (const Case& c : cases) {
        int a = -1, b = -1;
        EXPECT_EQ(cross(c.ring, &a, &b), c.want) << Ring(c.ring);
        if (c.want) {
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(b, c.b);
        }
    }
    int a = -1, b = -1;
    const std::vector<VPt> wide{{-1.5e308, 0}, {1.5e308, 0}, {1.5e308, 1}, {-1.5e308, 1}};
    EXPECT_GE(cross(wide, &a, &b), 0);
    std::vector<VPt> comb{{0, 0}, {59, 0}};
    for (int k = 29; k >= 0; --k)
        for (const VPt& v : {VPt{2.0 * k + 1, 1}, VPt{2.0 * k + 1, 10.0 + k}, VPt{2.0 * k, 10.0 + k}, VPt{2.0 * k, 1}})
            comb.push_back(v);
    EXPECT_EQ(cross(comb, &a, &b), 0);
    // The top of the tooth at x = 20 to 21 pulled over to x = 24.5: it crosses the tooth at 22 to 23.
    for (VPt& v : comb)
        if (v.x == 21 && v.y > 1) v.x = 24.5;
    EXPECT_EQ(cross(comb, &a, &b), 1);
    const size_t n = comb.size();
    EXPECT_TRUE(GridSidesCross(comb[static_cast<size_t>(a)], comb[(static_cast<size_t>(a) + 1) % n],
                               comb[static_cast<size_t>(b)], comb[(static_cast<size_t>(b) + 1) % n]))
        << a << " " << b;
}

namespace {

// A serpentine on the grid: rows two apart, each run between random ends, joined by upright
// sides, closed down the left. A sweep meets every row at once, and the rows' ends share x
// with their neighbours' and with the uprights.
std::vector<VPt> Serpentine(std::mt19937& rng, int rows)
{
    std::uniform_int_distribution<int> left(0, 6), right(14, 20);
    std::vector<VPt> p{{static_cast<double>(left(rng)), 0.0}};
    for (int r = 0; r < rows; ++r) {
        const double y = 2.0 * r, end = r % 2 == 0 ? right(rng) : left(rng);
        p.push_back({end, y});
        if (r + 1 < rows) p.push_back({end, y + 2.0});
    }
    p.push_back({-1.0, 2.0 * (rows - 1)});
    p.push_back({-1.0, 0.0});
    return p;
}

// Corners at equal angles and random radii, rounded to the grid: equal x, upright sides, corners
// typed twice and now and then a crossing or a touch where the rounding folds the ring.
std::vector<VPt> GridStar(std::mt19937& rng, int n)
{
    std::uniform_real_distribution<double> radius(20.0, 60.0);
    std::vector<VPt> p;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.141592653589793 * k / n, r = radius(rng);
        p.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a))});
    }
    return p;
}

// A comb lying across the sweep: teeth of 3 to 20 along x from x = 0, one wide with gaps of one,
// so that all their feet share one x and the sweep meets every tooth at once.
std::vector<VPt> CombAcross(std::mt19937& rng, int teeth)
{
    std::uniform_int_distribution<int> tall(3, 20);
    std::vector<VPt> p{{0.0, 0.0}, {0.0, 2.0 * teeth - 1.0}};
    for (int k = teeth - 1; k >= 0; --k) {
        const double h = tall(rng), y = 2.0 * k;
        p.push_back({1.0, y + 1.0});
        p.push_back({h, y + 1.0});
        p.push_back({h, y});
        p.push_back({1.0, y});
    }
    return p;
}

} // namespace

// Long rings, where the sweep holds hundreds of sides at once: serpentines, stars and combs across
// on the grid, some with a corner moved anywhere, and serpentines whose rows bulge as arcs,
// against all pairs as above.
TEST(VGCross, RingCrossingAgreesWithAllPairsOnLongRings)
{
    std::mt19937 rng(126);
    std::uniform_int_distribution<int> grid(-2, 22), pct(0, 99);
    int crossing = 0, simple = 0;
    for (int t = 0; t < 60; ++t) {
        std::vector<VPt> p = t % 2 == 0 ? Serpentine(rng, 40 + t * 4) : GridStar(rng, 50 + t * 6);
        if (pct(rng) < 50) p[static_cast<size_t>(rng() % p.size())] = VPt{double(grid(rng)), double(grid(rng))};
        const size_t n = p.size();
        const bool any = AnyGridSidesCross(p);
        int a = -1, b = -1;
        ASSERT_EQ(VGGetRingCross(p.data(), static_cast<int>(n), &a, &b), any ? 1 : 0) << t << Ring(p);
        ++(any ? crossing : simple);
        if (!any) continue;
        const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
        EXPECT_TRUE(GridSidesCross(p[ua], p[(ua + 1) % n], p[ub], p[(ub + 1) % n])) << t;
    }
    EXPECT_GT(crossing, 10);
    EXPECT_GT(simple, 10);

    // Hundreds of ends at one x, which the sort of the sweep's ends deals again by y.
    std::uniform_int_distribution<int> across(-1, 21), teethRow(-2, 400);
    int combCrossing = 0, combSimple = 0;
    for (int t = 0; t < 16; ++t) {
        std::vector<VPt> p = CombAcross(rng, 60 + t * 12);
        if (t % 2 == 1) p[static_cast<size_t>(rng() % p.size())] = VPt{double(across(rng)), double(teethRow(rng))};
        const size_t n = p.size();
        const bool any = AnyGridSidesCross(p);
        int a = -1, b = -1;
        ASSERT_EQ(VGGetRingCross(p.data(), static_cast<int>(n), &a, &b), any ? 1 : 0) << t << Ring(p);
        ++(any ? combCrossing : combSimple);
        if (!any) continue;
        const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
        EXPECT_TRUE(GridSidesCross(p[ua], p[(ua + 1) % n], p[ub], p[(ub + 1) % n])) << t;
    }
    EXPECT_GT(combCrossing, 3);
    EXPECT_GT(combSimple, 7);

    std::uniform_real_distribution<double> low(0.2, 1.5), high(2.5, 3.5);
    int arcCrossing = 0, arcSimple = 0;
    for (int t = 0; t < 40; ++t) {
        const std::vector<VPt> pts = Serpentine(rng, 30 + t);
        const size_t n = pts.size();
        VPoly ring;
        ring.closed = 1;
        for (const VPt& v : pts) ring.AddPt(v.x, v.y);
        std::vector<std::optional<VPt>> mids(n);
        // Rows bulge up or down by less than their spacing, and in half the rings one row by more.
        const size_t far = t % 2 == 0 ? n : static_cast<size_t>(rng() % n);
        for (size_t k = 0; k < n; ++k) {
            const VPt& s = pts[k];
            const VPt& e = pts[(k + 1) % n];
            if (s.y != e.y || (k != far && pct(rng) >= 30)) continue;
            const double sagitta = k == far ? high(rng) : low(rng);
            const double len = std::fabs(e.x - s.x), f = (pct(rng) < 50 ? 1 : -1) * sagitta / len;
            mids[k] = VPt{(s.x + e.x) / 2 - f * (e.y - s.y), (s.y + e.y) / 2 + f * (e.x - s.x)};
            ring.SetHalf(static_cast<int>(k), *mids[k]);
        }
        bool any = false, unclear = false;
        for (size_t k = 0; k < n; ++k)
            for (size_t j = k + 1; j < n; ++j) {
                const Meet m = mids[k] || mids[j] ? ShapeSidesCross(pts, mids, k, j)
                               : GridSidesCross(pts[k], pts[(k + 1) % n], pts[j], pts[(j + 1) % n]) ? Meet::Cross
                                                                                                    : Meet::No;
                any = any || m == Meet::Cross;
                unclear = unclear || m == Meet::Unclear;
            }
        if (unclear) continue;
        int a = -1, b = -1;
        ASSERT_EQ(VGGetRingCross(ring, &a, &b), any ? 1 : 0) << t << Ring(pts);
        ++(any ? arcCrossing : arcSimple);
        if (any) {
            EXPECT_EQ(ShapeSidesCross(pts, mids, static_cast<size_t>(a), static_cast<size_t>(b)), Meet::Cross) << t;
        }
    }
    EXPECT_GT(arcCrossing, 5);
    EXPECT_GT(arcSimple, 5);
}
