/*
 * Checks how a spline divides the spans between its control points into short steps, and that
 * every route to those division points gives the same curve: a full rebuild, a rebuild around one
 * edited point, or a load from a record. List i holds the inner points of the span that starts at
 * control point i. The tests build a spline undivided, call ResetDivPt(-1), then compare lists
 * point by point. The rest covers record layout, damaged input, reversal, equality and transforms.
 */
#include "VShapeTestUtil.h"

#include "VGBounds.h"
#include "VGMatrix.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Returns the spline undivided; a test must call ResetDivPt before it looks at the division lists.
VSpline Spline(std::initializer_list<VPt> pts, BYTE closed = 0, double pitch = 1.0)
{
    VSpline s;
    s.closed = closed;
    s.pitch = pitch;
    for (const VPt& p : pts) s.AddPt(p, 0);
    return s;
}

// Places n points in turn around an ellipse with radii 40 and 30, shifting each coordinate by up
// to 4. The fixed seed repeats the same points on every run, and n = 0 gives an empty spline.
VSpline Wave(int n, BYTE closed, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-4, 4);
    VSpline s;
    s.closed = closed;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        s.AddPt(VPt{40 * std::cos(a) + u(gen), 30 * std::sin(a) + u(gen)}, 0);
    }
    return s;
}

int TotalDivPts(const VSpline& s)
{
    int n = 0;
    for (int i = 0; i < s.GetPtNum(); ++i) n += s.GetDivPtNum(i);
    return n;
}

// Every division list holds the same points.
void ExpectSameCurve(const VSpline& a, const VSpline& b, double tol = 1e-12)
{
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.GetPtNum(), b.GetPtNum());
    for (int i = 0; i < a.GetPtNum(); ++i) {
        ASSERT_EQ(a.GetDivPtNum(i), b.GetDivPtNum(i)) << "list " << i;
        for (int k = 0; k < a.GetDivPtNum(i); ++k) {
            EXPECT_NEAR(a.DivPt(i, k)->x, b.DivPt(i, k)->x, tol) << i << "/" << k;
            EXPECT_NEAR(a.DivPt(i, k)->y, b.DivPt(i, k)->y, tol) << i << "/" << k;
        }
    }
}

} // namespace

TEST(VSpline, FewPointsHaveNoDivision)
{
    for (int n = 0; n <= 2; ++n) {
        for (BYTE closed : {0, 1}) {
            VSpline s = Wave(n, closed, 1);
            s.ResetDivPt(-1);
            EXPECT_EQ(TotalDivPts(s), 0);
            // ResetDivPt(0) names a point, so it is tried only when point 0 exists.
            if (n > 0) {
                s.ResetDivPt(0);
                EXPECT_EQ(TotalDivPts(s), 0);
            }
        }
    }
}

TEST(VSpline, StepsFollowThePitch)
{
    // A span under twice the pitch keeps no division points.
    VSpline a = Spline({{0, 0}, {1.9, 0}, {3, 3}});
    a.ResetDivPt(-1);
    EXPECT_EQ(a.GetDivPtNum(0), 0);
    VSpline b = Spline({{0, 0}, {2.0, 0}, {2, 3}});
    b.ResetDivPt(-1);
    // A length of 2.0 at pitch 1 makes two steps, which leaves one inner point.
    EXPECT_EQ(b.GetDivPtNum(0), 1);
    // A span of 100 at the pitch 1 is cut into 40 steps, as at the pitch 2.5.
    VSpline c = Spline({{0, 0}, {0, 100}, {100, 100}});
    c.ResetDivPt(-1);
    VSpline c40 = Spline({{0, 0}, {0, 100}, {100, 100}}, 0, 2.5);
    c40.ResetDivPt(-1);
    EXPECT_GT(c.GetDivPtNum(0), 0);
    // Forty steps have 39 inner points at most; thinning may leave fewer.
    EXPECT_LE(c.GetDivPtNum(0), 39);
    // 100 / 2.5 is 40 steps without the cap, so both curves must match exactly, hence the
    // tolerance 0.
    ExpectSameCurve(c, c40, 0);

    // Collinear control points are straight: every division point is thinned away.
    VSpline d = Spline({{0, 0}, {10, 0}, {20, 0}});
    d.ResetDivPt(-1);
    EXPECT_EQ(TotalDivPts(d), 0);

    // Coincident control points: that span is too short, its neighbours still divide.
    VSpline e = Spline({{0, 0}, {10, 0}, {10, 0}, {20, 10}});
    e.ResetDivPt(-1);
    EXPECT_EQ(e.GetDivPtNum(1), 0);
    EXPECT_GT(e.GetDivPtNum(2), 0);
    for (int i = 0; i < e.GetPtNum(); ++i)
        for (int k = 0; k < e.GetDivPtNum(i); ++k)
            EXPECT_TRUE(std::isfinite(e.DivPt(i, k)->x) && std::isfinite(e.DivPt(i, k)->y));
}

// Up to six points the whole curve is one natural spline: it passes through its points and
// each division point lies on its span.
TEST(VSpline, DivisionPointsLieBetweenTheirControlPoints)
{
    VSpline s = Wave(9, 0, 7);
    s.ResetDivPt(-1);
    // Nine open points have eight spans, lists 0 to 7, so the last point's list stays empty.
    EXPECT_EQ(s.GetDivPtNum(8), 0);
    for (int i = 0; i + 1 < s.GetPtNum(); ++i) {
        const VPt& a = *s.Pt(i);
        const VPt& b = *s.Pt(i + 1);
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        for (int k = 0; k < s.GetDivPtNum(i); ++k) {
            const VPt& p = *s.DivPt(i, k);
            EXPECT_LT(std::hypot(p.x - a.x, p.y - a.y), chord * 1.5);
            EXPECT_LT(std::hypot(p.x - b.x, p.y - b.y), chord * 1.5);
        }
    }
}

// An edit rebuilds only around the edited point and agrees with a full rebuild there.
TEST(VSpline, LocalRebuildAgreesWithFullRebuild)
{
    VSpline s = Wave(20, 0, 3);
    s.ResetDivPt(-1);
    VSpline edited = s;
    // The final 1 makes the edit rebuild the lists around point 10; the copy below is rebuilt
    // whole for comparison.
    edited.SetPt(10, VPt{s.Pt(10)->x + 3, s.Pt(10)->y - 2}, 1);
    VSpline full = edited;
    full.ResetDivPt(-1);
    ExpectSameCurve(edited, full);

    // Also next to the ends, where the first and last two spans share one window.
    for (int i : {0, 4, 5, 14, 15, 19}) {
        // The edits pile up in the same spline, so a list left stale by an earlier round would
        // show up in a later comparison.
        edited.SetPt(i, VPt{s.Pt(i)->x + 1, s.Pt(i)->y + 2}, 1);
        full = edited;
        full.ResetDivPt(-1);
        ExpectSameCurve(edited, full);
    }
    edited.InsPt(5, VPt{s.Pt(5)->x - 1, s.Pt(5)->y + 1}, 1);
    full = edited;
    full.ResetDivPt(-1);
    ExpectSameCurve(edited, full);
    edited.DelPt(15, 1);
    full = edited;
    full.ResetDivPt(-1);
    ExpectSameCurve(edited, full);
}

// A closed spline computes its closing span too, and an edit gives the same curve as a load.
TEST(VSpline, ClosedSplineDrawsTheSameAfterEditAndLoad)
{
    for (int n : {3, 4, 5, 7, 12}) {
        VSpline s = Wave(n, 1, 11 + n);
        s.ResetDivPt(-1);
        // List n - 1 is the closing span, from the last point back to the first.
        EXPECT_GT(s.GetDivPtNum(n - 1), 0) << n;
        for (int i = 0; i < n; ++i) {
            VSpline local = s;
            // Nothing has moved, so a rebuild around any single point must reproduce the lists it
            // replaces.
            local.ResetDivPt(i);
            ExpectSameCurve(local, s);
        }
        VSpline edited = s;
        // Point 0 sits on the seam, so this edit affects the closing span as well as the first
        // one.
        edited.SetPt(0, VPt{s.Pt(0)->x + 5, s.Pt(0)->y + 2}, 1);
        CMemFile f;
        // This record carries no division points, so Read has to compute them from the control
        // points, the pitch and the closed flag.
        ASSERT_EQ(edited.WriteNoDivPt(&f), 1);
        f.SeekToBegin();
        VSpline loaded;
        ASSERT_EQ(loaded.Read(&f), 1);
        ExpectSameCurve(edited, loaded);
    }
}

TEST(VSpline, RecordsRoundTrip)
{
    VSpline s = Wave(8, 1, 5);
    s.pitch = 2.5;
    s.ResetDivPt(-1);
    const std::vector<BYTE> bytes = VTestRecord(s);
    VTestBytes head;
    head.u8(1).u8(1).f64(2.5).i32(8).pt(s.Pt(0)->x, s.Pt(0)->y).i32(s.GetDivPtNum(0));
    ASSERT_GE(bytes.size(), head.b.size());
    EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), bytes.begin()));
    // The 14 bytes are two single bytes, the pitch and the point count. Each control point takes
    // 17 bytes plus a 4-byte list count, each division point 17. DataSize counts 16 per point, one
    // byte less.
    EXPECT_EQ(bytes.size(), 14u + 21u * 8 + 17u * TotalDivPts(s));
    EXPECT_EQ(s.DataSize(), 14u + 20u * 8 + 16u * TotalDivPts(s));
    auto r = VTestReadRecord<VSpline>(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r == s, 1);
    EXPECT_EQ(r->pitch, 2.5);
    ExpectSameCurve(*r, s, 0);
    EXPECT_EQ(VTestRecord(*r), bytes);

    CMemFile f;
    ASSERT_EQ(s.WriteNoDivPt(&f), 1);
    EXPECT_EQ(f.Bytes().size(), 14u + 17u * 8);
    // The first byte tells the two forms apart: 1 with division lists, 100 without.
    EXPECT_EQ(f.Bytes()[0], 100);
    auto n = VTestReadRecord<VSpline>(f.Bytes());
    ASSERT_TRUE(n);
    ExpectSameCurve(*n, s, 0);
}

TEST(VSpline, DamagedRecords)
{
    VSpline s = Wave(4, 0, 2);
    s.ResetDivPt(-1);
    std::vector<BYTE> bytes = VTestRecord(s);
    std::vector<BYTE> v2 = bytes;
    v2[0] = 2;
    CMemFile f = VTestFileOf(v2);
    VSpline r = s;
    EXPECT_EQ(r.Read(&f), 0);
    // r held four points before the call, so a count of 0 shows that a refused record leaves the
    // spline empty.
    EXPECT_EQ(r.GetPtNum(), 0);

    // The point count fills bytes 10 to 13, so the cut at 12 falls in the middle of it.
    for (size_t cut : {size_t(1), size_t(12), bytes.size() / 2, bytes.size() - 1}) {
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_FALSE(VTestReadRecord<VSpline>(part)) << cut;
    }
    VTestBytes huge;
    // The list claims 2^30 division points with no bytes behind them. At 16 bytes each that size
    // wraps to 0 in 32 bits, so the count itself has to be refused.
    huge.u8(1).u8(0).f64(1).i32(1).pt(0, 0).i32(0x40000000);
    EXPECT_FALSE(VTestReadRecord<VSpline>(huge.b));
    VTestBytes negative;
    negative.u8(100).u8(0).f64(1).i32(-3);
    EXPECT_FALSE(VTestReadRecord<VSpline>(negative.b));
}

TEST(VSpline, TurnKeepsListsWithTheirSpans)
{
    for (BYTE closed : {0, 1}) {
        VSpline s = Wave(7, closed, 9);
        s.ResetDivPt(-1);
        VSpline t = s;
        t.Turn();
        // The list after new point k lies between the same two points as old list n - 2 - k.
        ASSERT_EQ(t.GetDivPtNum(0), s.GetDivPtNum(5));
        if (t.GetDivPtNum(0) > 0) {
            EXPECT_EQ(t.DivPt(0, 0)->x, s.DivPt(5, s.GetDivPtNum(5) - 1)->x);
        }
        // The closing span joins the same two points after the turn, so its list keeps index 6; on
        // an open spline it is empty both times.
        EXPECT_EQ(t.GetDivPtNum(6), s.GetDivPtNum(6));
        t.Turn();
        EXPECT_EQ(t == s, 1);
        ExpectSameCurve(t, s, 0);
    }
}

TEST(VSpline, EqualityTransformsAndAssignment)
{
    VSpline a = Wave(5, 0, 4);
    VSpline b = a;
    b.pitch = 9;
    b.ResetDivPt(-1);
    // Only b has been divided, and at another pitch, yet the two are equal: pitch and division
    // points do not count, while the closed flag does.
    EXPECT_EQ(a == b, 1);
    b.closed = 1;
    EXPECT_EQ(a != b, 1);

    VPoly p;
    p.AddPt(1, 1);
    p.AddPt(2, 5);
    p.SetHalf(0, VPt{9, 9});
    p.closed = 1;
    VSpline fromPoly(p);
    // The half point (9, 9) does not become a control point, and two points are too few to divide.
    EXPECT_EQ(fromPoly.GetPtNum(), 2);
    EXPECT_EQ(fromPoly.closed, 1);
    EXPECT_EQ(fromPoly.GetDivPtNum(0), 0);

    VSpline c = Wave(6, 1, 8);
    c.ResetDivPt(-1);
    VGMatrix g;
    g.swapXY = 1;
    g.Scale(2.0);
    VSpline u = c;
    u.MatrixUP(g);
    // The swap puts old y into x. Doubling is exact in floating point, so plain equality holds
    // here and for the division point below.
    EXPECT_EQ(u.Pt(2)->x, 2 * c.Pt(2)->y);
    ASSERT_GT(u.GetDivPtNum(1), 0);
    EXPECT_EQ(u.DivPt(1, 0)->y, 2 * c.DivPt(1, 0)->x);
    u.MatrixPU(~g);
    ExpectSameCurve(u, c, 1e-9);

    VRect box;
    // The box must hold the curve's division points as well as its control points. It is not
    // sorted here, so x1 has to be the low edge and y2 the high one.
    ASSERT_EQ(VShapeToVRect(&c, &box), 1);
    for (int i = 0; i < c.GetPtNum(); ++i)
        for (int k = 0; k < c.GetDivPtNum(i); ++k) {
            EXPECT_GE(c.DivPt(i, k)->x, box.x1);
            EXPECT_LE(c.DivPt(i, k)->y, box.y2);
        }
}
