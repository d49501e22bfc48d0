/*
 * Exercises a polyline whose segments may be arcs: vertices sit in a point buffer, and an arc is a
 * record holding a segment index and a point on the arc. Segment i starts at vertex i, so an edit
 * that renumbers vertices must renumber the records too, and most tests here check that pairing.
 * The rest cover turning sense, division of arcs into chords, equality, the stored bytes with
 * damaged variants, and matrix transforms.
 */
#include "VShapeTestUtil.h"

#include "VArc.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VPtBuff.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const double kPi = 3.141592653589793;

VPoly Poly(std::initializer_list<VPt> pts, BYTE closed = 0)
{
    VPoly p;
    for (const VPt& v : pts) p.AddPt(v);
    p.closed = closed;
    return p;
}

void ExpectPt(const VPt* p, double x, double y)
{
    // A failed ASSERT leaves only this helper: the null pointer is not dereferenced, but the
    // calling test goes on.
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, x, 1e-9);
    EXPECT_NEAR(p->y, y, 1e-9);
}
} // namespace

TEST(VPoly, SegmentsAndLines)
{
    EXPECT_EQ(Poly({{0, 0}}).GetElmNum(), 0);
    EXPECT_EQ(Poly({{0, 0}, {1, 0}, {1, 1}}).GetElmNum(), 2);
    EXPECT_EQ(Poly({{0, 0}, {1, 0}, {1, 1}}, 1).GetElmNum(), 3);

    VLine l;
    EXPECT_EQ(VPoly().GetLine(0, &l), 0);
    VPoly p = Poly({{0, 0}, {1, 0}, {1, 1}});
    // Segment 2 runs from the last vertex back to the first and can be fetched even though the
    // open polyline counts only two segments.
    ASSERT_EQ(p.GetLine(2, &l), 1);
    EXPECT_EQ(l.start.x, 1.0);
    EXPECT_EQ(l.end.x, 0.0);

    // A record on the closing segment of an open polyline waits until it is closed.
    EXPECT_EQ(p.SetHalf(2, VPt{0.5, 1.5}), 1);
    EXPECT_EQ(p.IsArc(2), 1);
    EXPECT_EQ(p.GetElmNum(), 2);
    EXPECT_EQ(p.SetHalf(3, VPt{0, 0}), 0);
}

// Arc records follow the vertices when one is inserted or deleted.
TEST(VPoly, RecordsFollowEdits)
{
    VPoly p = Poly({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    p.SetHalf(0, VPt{5, 2});
    p.SetHalf(1, VPt{15, 2});
    VPoly ins = p;
    // The new vertex splits segment 0: its arc stays on the first part, the second part is
    // straight, and the arc of segment 1 moves to 2.
    EXPECT_EQ(ins.InsPt(1, VPt{5, 5}), 1);
    ExpectPt(ins.Half(0), 5, 2);
    EXPECT_EQ(ins.IsArc(1), 0);
    ExpectPt(ins.Half(2), 15, 2);

    VPoly del = p;
    // Removing vertex 1 merges segments 0 and 1; the arc of 0 survives and that of 1 goes.
    EXPECT_EQ(del.DelPt(1), 1);
    ExpectPt(del.Half(0), 5, 2);
    EXPECT_EQ(del.GetArcElmNum(), 1);
    EXPECT_EQ(del.DelPt(7), 0);
}

TEST(VPoly, Turn)
{
    VPoly p = Poly({{0, 0}, {10, 0}, {10, 10}});
    p.SetHalf(0, VPt{5, -3});
    // With n vertices, segment i of an open polyline becomes n - 2 - i, so here 0 becomes 1.
    p.Turn();
    ExpectPt(p.Pt(0), 10, 10);
    ExpectPt(p.Pt(2), 0, 0);
    ExpectPt(p.Half(1), 5, -3);
    EXPECT_EQ(p.GetArcElmNum(), 1);

    VPoly c = Poly({{0, 0}, {10, 0}, {10, 10}}, 1);
    c.SetHalf(2, VPt{3, 7});
    c.SetHalf(0, VPt{5, -1});
    // The closing segment still joins the first and last vertices after the reversal, so it keeps
    // index 2 while 0 and 1 trade places.
    c.Turn();
    ExpectPt(c.Half(2), 3, 7);
    ExpectPt(c.Half(1), 5, -1);
    EXPECT_EQ(c.GetArcElmIdx(c.GetArcElmNum() - 1), 2);
}

TEST(VPoly, TurningSense)
{
    VPoly sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(sq.IsTurnLeft(), 1);
    VPoly rev = Poly({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
    EXPECT_EQ(rev.IsTurnLeft(), 0);
    EXPECT_EQ(Poly({{0, 0}, {1, 5}}).IsTurnLeft(), 1);
    // A polyline that turns right is reversed; one that already turns left, like sq below, keeps
    // its order.
    rev.TurnLeft(1);
    EXPECT_EQ(rev.IsTurnLeft(), 1);
    ExpectPt(rev.Pt(0), 0, 0);
    sq.TurnLeft(1);
    ExpectPt(sq.Pt(1), 10, 0);
}

TEST(VPoly, ArcToLine)
{
    VPoly half = Poly({{10, 0}, {-10, 0}});
    half.SetHalf(0, VPt{0, 10});
    VPoly h3 = half;
    // The arc is 10 * pi = 31.4 long; divided by the pitch 3 and rounded down, that makes 10 equal
    // chords and 11 vertices.
    EXPECT_EQ(h3.ArcToLine(3), 1);
    ASSERT_EQ(h3.GetPtNum(), 11);
    EXPECT_EQ(h3.IsRPoly(), 0);
    for (int i = 0; i < 11; ++i) {
        const double a = kPi * i / 10;
        ExpectPt(h3.Pt(i), 10 * std::cos(a), 10 * std::sin(a));
    }
    VPoly h0 = half;
    // A pitch of 0 gives the same count as a pitch of 0.001.
    h0.ArcToLine(0);
    EXPECT_EQ(h0.GetPtNum(), static_cast<int>(10 * kPi / 0.001) + 1);

    // An arc of length 5 at the pitch 3 becomes its chord.
    VArc a(VPt{5, 0}, VPt{5 * std::cos(0.5), 5 * std::sin(0.5)}, VPt{5 * std::cos(1.0), 5 * std::sin(1.0)});
    VPoly sp = Poly({a.start, a.end});
    sp.SetHalf(0, a.mid);
    sp.ArcToLine(3);
    EXPECT_EQ(sp.GetPtNum(), 2);
    EXPECT_EQ(sp.IsRPoly(), 0);

    // Later arcs still line up with their segments after the inserted vertices.
    VPoly two = Poly({{10, 0}, {-10, 0}, {-10, -10}});
    two.SetHalf(0, VPt{0, 10});
    two.SetHalf(1, VPt{-12, -5});
    // The first arc becomes ten chords, so vertex (-10, 0) moves from index 1 to 10; a second
    // record still tied to segment 1 would bend the wrong piece.
    two.ArcToLine(3);
    EXPECT_EQ(two.IsRPoly(), 0);
    ExpectPt(two.Pt(10), -10, 0);
    ExpectPt(two.Pt(two.GetPtNum() - 1), -10, -10);
}

TEST(VPoly, EqualityAndAssignment)
{
    VPoly a = Poly({{0, 0}, {10, 0}, {10, 10}});
    a.SetHalf(0, VPt{5, -5});
    VPoly b(a);
    EXPECT_EQ(a == b, 1);
    b.SetHalf(0, VPt{5, -4});
    EXPECT_EQ(a != b, 1);
    VPoly c = a;
    c.Turn();
    EXPECT_EQ(a == c, 0);

    VPtBuff buf;
    buf.Add(new VPt{1, 1});
    VPoly d = a;
    // Assigning a bare point buffer replaces the vertices but keeps the arc record, even with a
    // single vertex left.
    d = buf;
    EXPECT_EQ(d.GetPtNum(), 1);
    EXPECT_EQ(d.IsRPoly(), 1);

    EXPECT_EQ(a.SelectPtBuff(nullptr), nullptr);
    VPoly e = a;
    e.closed = 1;
    // The caller owns the buffer handed back. Unlike the assignment above, this exchange drops the
    // arcs, while the closed flag stays.
    std::unique_ptr<VPtBuff> old(e.SelectPtBuff(new VPtBuff));
    EXPECT_EQ(old->GetNum(), 3);
    EXPECT_EQ(e.IsRPoly(), 0);
    EXPECT_EQ(e.closed, 1);
}

TEST(VPoly, Record)
{
    VPoly p = Poly({{0, 0}, {10, 0}});
    p.SetHalf(0, VPt{5, 5});
    VTestBytes want;
    // A point takes 17 bytes, a version byte and two doubles, so the record is 1 + 1 + 4 + 34 + 4
    // + 4 + 17 = 65.
    want.u8(1).u8(0).i32(2).pt(0, 0).pt(10, 0).i32(1).i32(0).pt(5, 5);
    ASSERT_EQ(VTestRecord(p), want.b);
    EXPECT_EQ(want.b.size(), 65u);
    EXPECT_EQ(p.DataSize(), 82u);
    auto r = VTestReadRecord<VPoly>(want.b);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r == p, 1);

    p.DelHalf(0);
    EXPECT_EQ(VTestRecord(p).size(), 44u);
    EXPECT_EQ(p.DataSize(), 42u);
}

// A damaged record reads as 0 and never trusts a count or an index it cannot hold.
TEST(VPoly, DamagedRecords)
{
    VTestBytes cut;
    cut.u8(1).u8(0).i32(2).pt(0, 0);
    CMemFile f = VTestFileOf(cut.b);
    VPoly p;
    // The count is refused before anything is read: the bytes cannot hold two vertices.
    EXPECT_EQ(p.Read(&f), 0);
    EXPECT_EQ(p.GetPtNum(), 0);

    // Two vertices allow the arc indexes 0 and 1, the latter for the closing segment, so 5 is
    // refused. The last row is an empty polyline in which only the version byte is unacceptable.
    struct Row {
        const char* what;
        VTestBytes bytes;
    } rows[] = {
        {"negative count", VTestBytes().u8(1).u8(0).i32(-1)},
        {"huge count", VTestBytes().u8(1).u8(0).i32(0x7FFFFFFF).pt(0, 0)},
        {"huge arc count", VTestBytes().u8(1).u8(0).i32(1).pt(0, 0).i32(100000000)},
        {"arc of no segment", VTestBytes().u8(1).u8(0).i32(2).pt(0, 0).pt(1, 0).i32(1).i32(5).pt(0, 1)},
        {"negative arc index", VTestBytes().u8(1).u8(0).i32(2).pt(0, 0).pt(1, 0).i32(1).i32(-1).pt(0, 1)},
        {"version 2", VTestBytes().u8(2).u8(0).i32(0).i32(0)},
    };
    for (Row& r : rows) {
        CMemFile in = VTestFileOf(r.bytes.b);
        VPoly q;
        EXPECT_EQ(q.Read(&in), 0) << r.what;
    }
}

TEST(VPoly, TransformsMoveMidPoints)
{
    VPoly p = Poly({{1, 2}, {3, 4}});
    p.SetHalf(0, VPt{5, 6});
    VGMatrix g;
    g.swapXY = 1;
    // The swap acts before the move: (1, 2) becomes (2, 1), then (12, 1).
    g.Move(10, 0);
    VPoly u = p;
    u.MatrixUP(g);
    ExpectPt(u.Pt(0), 12, 1);
    ExpectPt(u.Half(0), 16, 5);
    // MatrixPU takes the inverse matrix, not g itself, to undo MatrixUP.
    u.MatrixPU(~g);
    EXPECT_EQ(u == p, 1);
}
