// Point sorting, spline joins and joining at either end of a polyline.

#include "VArc.h"
#include "VCircle.h"
#include "VGPolyGousei.h"
#include "VGSortPt.h"
#include "VGSplineJoin.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The buffer is given a fresh heap copy of each point, since the points in the list last only for
// the calling statement.
void Fill(VPtBuff* b, std::initializer_list<VPt> pts)
{
    for (const VPt& p : pts) b->Add(new VPt(p));
}

VPoly Poly(std::initializer_list<VPt> pts, int closed = 0)
{
    VPoly p;
    for (const VPt& q : pts) p.AddPt(q);
    p.closed = static_cast<BYTE>(closed);
    return p;
}

void ExpectPts(const VPtBuff* b, std::initializer_list<VPt> pts)
{
    // Ends the helper on a wrong count, before Get is called with an index the buffer does not
    // hold.
    ASSERT_EQ(b->GetNum(), static_cast<int>(pts.size()));
    int i = 0;
    for (const VPt& q : pts) {
        EXPECT_NEAR(b->Get(i)->x, q.x, 1e-9) << "point " << i;
        EXPECT_NEAR(b->Get(i)->y, q.y, 1e-9) << "point " << i;
        ++i;
    }
}

} // namespace

TEST(VGSortPt, ByDistanceAndAngle)
{
    VPtBuff a;
    Fill(&a, {{3, 0}, {1, 0}, {2, 0}});
    VGSortPt(0, 0, &a);
    ExpectPts(&a, {{1, 0}, {2, 0}, {3, 0}});
    VPtBuff b;
    Fill(&b, {{0, 2}, {2, 0}, {1, 0}});
    VGSortPt(0, 0, &b);
    // (0, 2) and (2, 0) are equally far from the origin. They change places because the nearest
    // point, last in the list, is exchanged with the first.
    ExpectPts(&b, {{1, 0}, {2, 0}, {0, 2}});

    VPtBuff c;
    Fill(&c, {{0, -1}, {0, 1}, {1, 0}});
    // The last number picks the turning direction. With 1 the angles run counter-clockwise from
    // (1, 0), so (0, 1) at 90 degrees precedes (0, -1) at 270; with 0 the two are reversed.
    VGSortPt(1, 0, 0, 0, 1, &c);
    ExpectPts(&c, {{1, 0}, {0, 1}, {0, -1}});
    VPtBuff d;
    Fill(&d, {{0, -1}, {0, 1}, {1, 0}});
    VGSortPt(1, 0, 0, 0, 0, &d);
    ExpectPts(&d, {{1, 0}, {0, -1}, {0, 1}});

    // Equal keys are not swapped directly, yet the exchange sort is not stable: (2, 2, 1) -> c, b, a.
    VPtBuff e;
    const VPt pa{2, 0}, pb{0, 2}, pc{1, 0};
    Fill(&e, {pa, pb, pc});
    VGSortPt(0, 0, &e);
    ExpectPts(&e, {pc, pb, pa});
}

TEST(VGSplineJoin, PointsLinesAndPolylines)
{
    VSpline s;
    const VPt p0{0, 0}, near0{0, 5e-7};
    VGSplinePlusVPt(&s, &p0);
    // The second point is only 5e-7 from the last one held and counts as the same, so nothing is
    // added. The line after it likewise adds just its end.
    VGSplinePlusVPt(&s, &near0);
    EXPECT_EQ(s.GetPtNum(), 1);
    const VLine l(0, 0, 5, 0);
    VGSplinePlusVShape(&s, &l);
    EXPECT_EQ(s.GetPtNum(), 2);

    // Every vertex of a polyline onto an empty spline.
    VSpline t;
    const VPoly p = Poly({{0, 0}, {5, 0}, {5, 5}, {0, 5}});
    VGSplinePlusVShape(&t, &p);
    ExpectPts(t.PtBuff(), {{0, 0}, {5, 0}, {5, 5}, {0, 5}});
    // A closed spline whose appended chain comes back to its start loses the repeat.
    VSpline c;
    c.closed = 1;
    const VPoly ring = Poly({{0, 0}, {5, 0}, {5, 5}, {0, 0}});
    VGSplinePlusVShape(&c, &ring);
    EXPECT_EQ(c.GetPtNum(), 3);
    // Arcs are replaced by straight points at the spline's pitch.
    VSpline arcs;
    arcs.pitch = 1.0;
    VPoly bent = Poly({{0, 0}, {10, 0}});
    bent.SetHalf(0, 5.0, 5.0);
    VGSplinePlusVShape(&arcs, &bent);
    // The half circle over a chord of 10 is about 15.7 long, so at a pitch of 1 it needs more than
    // ten points.
    EXPECT_GT(arcs.GetPtNum(), 10);
    // The spline is appended to itself, so the source would change while being read unless the
    // function allows for that.
    VGSplinePlusVShape(&arcs, &arcs);
    EXPECT_GT(arcs.GetPtNum(), 10);
}

// An empty target takes the whole spline; a later one joins without repeating the shared point.
TEST(VGSplineJoin, Splines)
{
    VSpline a;
    a.AddPt(VPt{0, 0}, 0);
    a.AddPt(VPt{10, 0}, 0);
    // Points between two main points are kept in a buffer of their own per segment, so they do not
    // count in GetPtNum.
    a.divPtBuff(0)->Add(new VPt{5, 1});
    VSpline t;
    VGSplinePlusVShape(&t, &a);
    EXPECT_EQ(t.GetPtNum(), 2);
    EXPECT_EQ(t.GetDivPtNum(0), 1);
    VSpline b;
    b.AddPt(VPt{10, 0}, 0);
    b.AddPt(VPt{20, 0}, 0);
    b.AddPt(VPt{30, 0}, 0);
    b.divPtBuff(1)->Add(new VPt{25, 1});
    VGSplinePlusVShape(&t, &b);
    // The first spline ends where the second begins, so 2 + 3 points give 4.
    ExpectPts(t.PtBuff(), {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
}

TEST(VGPolyGousei, Lines)
{
    VPoly p = Poly({{5, 0}, {5, 5}});
    const VLine l(0, 0, 5, 0);
    EXPECT_EQ(VGPolyGouseiVShape(&p, &l), 1);
    // The line ends on the first vertex of the polyline, so its start is put in front.
    ExpectPts(p.PtBuff(), {{0, 0}, {5, 0}, {5, 5}});
    VPoly q = Poly({{9, 9}, {8, 8}});
    EXPECT_EQ(VGPolyGouseiVShape(&q, &l), 0);
    EXPECT_EQ(q.GetPtNum(), 2);

    VPoly r = Poly({{0, 0}, {5, 0}});
    // This line ends on the last vertex, so it is taken backwards and its start (10, 0) becomes
    // the new end.
    const VLine back(10, 0, 5, 0);
    EXPECT_EQ(VGPolyGouseiVShape(&r, &back), 1);
    ExpectPts(r.PtBuff(), {{0, 0}, {5, 0}, {10, 0}});
    const VPoint touch(0, 0), away(1, 1);
    // A point on an end vertex counts as joined but adds nothing, hence the three vertices at the
    // end.
    EXPECT_EQ(VGPolyGouseiVShape(&r, &touch), 1);
    EXPECT_EQ(VGPolyGouseiVShape(&r, &away), 0);
    EXPECT_EQ(r.GetPtNum(), 3);
}

// Arcs keep their mid-points wherever they are joined; closed elements are not joined.
TEST(VGPolyGousei, ArcsAndPolylines)
{
    VPoly p = Poly({{10, 0}, {20, 0}});
    p.SetHalf(0, 15.0, 5.0);
    const VArc a(0.0, 0.0, 5.0, -5.0, 10.0, 0.0);
    EXPECT_EQ(VGPolyGouseiVShape(&p, &a), 1);
    ExpectPts(p.PtBuff(), {{0, 0}, {10, 0}, {20, 0}});
    ASSERT_TRUE(p.IsArc(0));
    ASSERT_TRUE(p.IsArc(1));
    // The new arc goes in front, so the existing mid-point must move from segment 0 to segment 1
    // along with its segment.
    EXPECT_EQ(*p.Half(0), (VPt{5, -5}));
    EXPECT_EQ(*p.Half(1), (VPt{15, 5}));

    VPoly q = Poly({{0, 0}, {5, 0}});
    VPoly e = Poly({{10, 5}, {10, 0}, {5, 0}});
    e.SetHalf(0, 11.0, 2.5);
    // The polyline meets the target with its last vertex and is added in reverse. Its arc, segment
    // 0 before, becomes segment 2 and keeps its mid-point, because that does not depend on
    // direction.
    EXPECT_EQ(VGPolyGouseiVShape(&q, &e), 1);
    ExpectPts(q.PtBuff(), {{0, 0}, {5, 0}, {10, 0}, {10, 5}});
    ASSERT_TRUE(q.IsArc(2));
    EXPECT_EQ(*q.Half(2), (VPt{11, 2.5}));

    VPoly closed = Poly({{5, 0}, {5, 5}, {0, 5}}, 1);
    EXPECT_EQ(VGPolyGouseiVShape(&q, &closed), 0);
    const VCircle c(0, 0, 5);
    EXPECT_EQ(VGPolyGouseiVShape(&q, &c), 0);
    VPoly empty;
    // An empty target has no end to match, so it takes even the circle and becomes closed.
    EXPECT_EQ(VGPolyGouseiVShape(&empty, &c), 1);
    EXPECT_EQ(empty.closed, 1);
    EXPECT_EQ(VGPolyGouseiVShape(&q, &q), 0);
}
