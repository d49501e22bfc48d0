// Grips: which grip a pointer finds on each kind of element, and what an edit through it does to
// the record (shape, result code, stored heights).

#include "VCExChgPt.h"

#include "VArc.h"
#include "VCadData.h"
#include "VCadDocTestUtil.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGDist.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VSpline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three vertices on the x axis, 10 apart, so the distances and feet in the tests can be read
// straight from the coordinates.
VPoly Open3()
{
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(10, 0);
    p.AddPt(20, 0);
    return p;
}

struct Found {
    int ok;
    int idx;
    int mode;
    int flag;
};

// The search takes the point and the distance by address or reference and may change them. Here
// they are local copies, so a caller who needs the resulting distance has to call VCExSrchChgPt
// directly.
Found Search(VCElm* e, VPt at, double dist)
{
    VCExChgPtPrm prm;
    prm.m_pRec = e;
    const int ok = VCExSrchChgPt(&prm, &at, dist);
    return {ok, prm.m_Idx, prm.m_Mode, prm.m_Flag};
}

} // namespace

TEST(VCExChgPtSrch, PolylinePicksVerticesAndGaps)
{
    TestTree t;
    VCElm* e = t.Add(new VPoly(Open3()));
    struct Row {
        VPt at;
        double dist;
        Found want;
    } rows[] = {
        {{10.2, 0.1}, 1.0, {1, 1, 1, 0}}, // vertex 1
        {{5, 0.5}, 0.1, {1, 1, 2, 0}},    // foot inside segment 0: insert before vertex 1
        {{15, -0.5}, 0.1, {1, 2, 2, 0}},  // segment 1
        {{-3, 0.2}, 1.0, {1, 0, 2, 0}},   // beyond the start: insert before the first vertex
        {{24, 0.2}, 1.0, {1, 3, 2, 0}},   // beyond the end: append
    };
    // The pointer's x value differs in every row, so it serves to name the failing row.
    for (const Row& r : rows) {
        const Found f = Search(e, r.at, r.dist);
        EXPECT_EQ(f.ok, r.want.ok) << r.at.x;
        EXPECT_EQ(f.idx, r.want.idx) << r.at.x;
        EXPECT_EQ(f.mode, r.want.mode) << r.at.x;
    }
}

TEST(VCExChgPtSrch, ArcMidPointSetsFlagExactlyOne)
{
    TestTree t;
    VPoly p = Open3();
    // Turns segment 0 into an arc through (5, 3). The pointer at (5, 2.9) is then 0.1 from that
    // middle point, which is the distance expected back.
    p.SetHalf(0, 5.0, 3.0);
    VCElm* e = t.Add(new VPoly(p));
    VCExChgPtPrm prm;
    prm.m_pRec = e;
    // Set beforehand to show that the search replaces the flag rather than adding a bit to it.
    prm.m_Flag = VCEXCHGPT_FLAG_ASPECT;
    VPt at{5, 2.9};
    double d = 0.5;
    ASSERT_EQ(VCExSrchChgPt(&prm, &at, d), 1);
    EXPECT_EQ(prm.m_Idx, 0);
    EXPECT_EQ(prm.m_Mode, VCEXCHGPT_MODE_MOVE);
    EXPECT_EQ(prm.m_Flag, VCEXCHGPT_FLAG_HALF);
    EXPECT_NEAR(d, 0.1, 1e-9);
}

TEST(VCExChgPtSrch, ShapesWithoutSegmentsFindNothingOutsideTheRadius)
{
    TestTree t;
    for (VShape* s : std::initializer_list<VShape*>{new VCircle(0, 0, 5), new VRect(0, 0, 10, 5),
                                                    new VEllipse(VPt{0, 0}, 5.0, 3.0, 0.0)}) {
        VCElm* e = t.Add(s);
        // The pointer lies far from all three shapes and the radius is tiny, so any hit would come
        // from a fallback such as the one that lets polylines append beyond their ends.
        EXPECT_EQ(Search(e, VPt{100, 100}, 0.1).ok, 0);
    }
    // A table frame shows grips but never gives one.
    VFrame* f = new VFrame();
    VCElm* fe = t.Add(f);
    // Searching right at the frame's origin with a wide radius makes a miss meaningful, since
    // distance cannot be the reason for it.
    EXPECT_EQ(Search(fe, f->origin, 10.0).ok, 0);
}

TEST(VCExChgPtSrch, RotatedRectangleRingGivesRotate)
{
    TestTree t;
    VCElm* rot = t.Add(new VRectAng(VPt{0, 0}, VPt{10, 10}, 0.3));
    VCElm* flat = t.Add(new VRect(0, 0, 10, 10));
    VCExChgPtPrm prm;
    prm.m_pRec = rot;
    // The point is 1.2 from the corner at the origin, outside the search distance of 1.0. A plain
    // move grip is therefore out of reach, and what remains is the ring around the corner.
    VPt at{-1.2, 0};
    double d = 1.0;
    ASSERT_EQ(VCExSrchChgPt(&prm, &at, d), 1);
    EXPECT_EQ(prm.m_Idx, 0);
    EXPECT_EQ(prm.m_Mode, VCEXCHGPT_MODE_ROTATE);
    EXPECT_EQ(d, 1.0); // the ring leaves the distance alone
    // The same pointer and distance on an unrotated VRect find nothing, so the ring belongs to the
    // rectangle with an angle.
    EXPECT_EQ(Search(flat, VPt{-1.2, 0}, 1.0).ok, 0);
}

TEST(VCExChgPtSrch, ChainCountsTheMembersBefore)
{
    TestTree t;
    auto* mix = new VMix();
    mix->AddElm(new VRect(0, 0, 10, 10), 0);
    mix->AddElm(new VLine(20, 0, 30, 0), 0);
    VCElm* e = t.Add(mix);
    const Found f = Search(e, VPt{30.1, 0}, 0.5);
    EXPECT_EQ(f.ok, 1);
    // The rectangle takes indices 0 to 3 and the line's start is 4, so its end at (30, 0) is 5.
    EXPECT_EQ(f.idx, 5);
    EXPECT_EQ(f.mode, VCEXCHGPT_MODE_MOVE);
}

TEST(VCExChgPtSrch, SingleVertexAppends)
{
    TestTree t;
    VPoly p;
    p.AddPt(0, 0);
    VCElm* e = t.Add(new VPoly(p));
    // One vertex has no segment to measure against, so even a pointer far outside the radius gives
    // an append, at the index equal to the vertex count.
    const Found f = Search(e, VPt{50, 50}, 0.1);
    EXPECT_EQ(f.ok, 1);
    EXPECT_EQ(f.idx, 1);
    EXPECT_EQ(f.mode, VCEXCHGPT_MODE_INSERT);
}

namespace {

// Fills the parameters by hand instead of through a search, so each edit is tested apart from grip
// finding. The point may be null, as the deletions here pass none.
int Edit(VCElm* e, int ope, int idx, BYTE mode, BYTE flag, const VPt* at)
{
    VCExChgPtPrm prm;
    prm.m_pRec = e;
    prm.m_Ope = ope;
    prm.m_Idx = idx;
    prm.m_Mode = mode;
    prm.m_Flag = flag;
    return VCExChgPt(&prm, at);
}

} // namespace

// Operation 1 moves, 2 inserts and 3 deletes. The table pins the codes: 1 moved, 2 inserted, 4
// rotated, 5 deleted, 6 unchanged and 0 void. It also pins the change of kind, as a line with a
// third point or a rectangle less a corner can be stored only as a polyline. A line cannot lose
// one of its two points, hence 6, and the unknown operation 7 gives 0.
TEST(VCExChgPtEdit, CodesByKindAndOperation)
{
    TestTree t;
    const VPt at{3, 4};
    struct Row {
        VShape* shape;
        int ope, idx;
        BYTE mode, flag;
        bool withPt;
        int code;
        VShapeID after; // kind stored afterwards
    } rows[] = {
        {new VLine(0, 0, 10, 0), 1, 1, 1, 0, true, 1, VShapeIDLine},
        {new VLine(0, 0, 10, 0), 2, 1, 2, 0, true, 2, VShapeIDPoly},
        {new VLine(0, 0, 10, 0), 3, 0, 1, 0, false, 6, VShapeIDLine},
        {new VCircle(0, 0, 2), 1, 0, 1, 0, true, 1, VShapeIDCircle},
        {new VCircle(0, 0, 2), 3, 0, 1, 0, false, 6, VShapeIDCircle},
        {new VArc(VPt{0, 0}, VPt{5, 5}, VPt{10, 0}), 1, 0, 1, 1, true, 1, VShapeIDArc},
        {new VArc(VPt{0, 0}, VPt{5, 5}, VPt{10, 0}), 3, 0, 1, 1, false, 5, VShapeIDPoly},
        {new VPoly(Open3()), 3, 1, 1, 0, false, 5, VShapeIDPoly},
        {new VRect(0, 0, 10, 5), 1, 2, 1, 0, true, 1, VShapeIDRect},
        {new VRect(0, 0, 10, 5), 3, 0, 1, 0, false, 5, VShapeIDPoly},
        {new VRectAng(VPt{0, 0}, VPt{10, 10}, 0.0), 1, 1, 4, 0, true, 4, VShapeIDRectAng},
        {new VEllipse(VPt{0, 0}, 5.0, 3.0, 0.0), 3, 0, 1, 0, false, 0, VShapeIDEllipse},
        {new VPoly(Open3()), 7, 1, 1, 0, true, 0, VShapeIDPoly},
    };
    for (const Row& r : rows) {
        VCElm* e = t.Add(r.shape);
        // Kept to compare addresses later: a void edit must leave the very same object, not an
        // equal copy.
        const VShape* before = e->GetVShape();
        const int code = Edit(e, r.ope, r.idx, r.mode, r.flag, r.withPt ? &at : nullptr);
        EXPECT_EQ(code, r.code) << r.shape->GetID() << " ope " << r.ope;
        EXPECT_EQ(e->GetVShape()->GetID(), r.after) << r.shape->GetID() << " ope " << r.ope;
        // Void and unchanged edits leave the record's own shape in place.
        if (code == 0 || code == 6) {
            EXPECT_EQ(e->GetVShape(), before);
        }
    }
}

// Index 2 is the corner opposite (0, 0). Without the flag it lands exactly on the pointer at (14,
// 9); with it the sides must keep their ratio of 10 to 5. The second half checks the ratio alone
// and leaves the resulting size open.
TEST(VCExChgPtEdit, RectangleCornerKeepsAspectOrFollowsThePointer)
{
    TestTree t;
    VCElm* free = t.Add(new VRect(0, 0, 10, 5));
    const VPt at{14, 9};
    ASSERT_EQ(Edit(free, 1, 2, 1, 0, &at), 1);
    auto* r = static_cast<const VRect*>(free->GetVShape());
    EXPECT_NEAR(r->x1, 0, 1e-9);
    EXPECT_NEAR(r->y1, 0, 1e-9);
    EXPECT_NEAR(r->x2, 14, 1e-9);
    EXPECT_NEAR(r->y2, 9, 1e-9);

    VCElm* kept = t.Add(new VRect(0, 0, 10, 5));
    ASSERT_EQ(Edit(kept, 1, 2, 1, VCEXCHGPT_FLAG_ASPECT, &at), 1);
    auto* k = static_cast<const VRect*>(kept->GetVShape());
    EXPECT_NEAR((k->x2 - k->x1) / (k->y2 - k->y1), 2.0, 1e-9);
}

TEST(VCExChgPtEdit, SideOfRotatedRectangleMovesParallel)
{
    TestTree t;
    const double a = 0.5;
    // The second corner is 4 along the direction a and 2 along its normal, so the rectangle
    // measures 4 by 2 with its base through the origin.
    VCElm* e =
        t.Add(new VRectAng(VPt{0, 0}, VPt{4 * std::cos(a) - 2 * std::sin(a), 4 * std::sin(a) + 2 * std::cos(a)}, a));
    // A point 3 units from the base along the normal (-sin a, cos a). Index 6 lies past the four
    // corners and addresses the side opposite the base.
    const VPt at{-3 * std::sin(a), 3 * std::cos(a)};
    ASSERT_EQ(Edit(e, 1, 6, 1, 0, &at), 1);
    auto* r = static_cast<const VRectAng*>(e->GetVShape());
    EXPECT_NEAR(r->angle, a, 1e-9);
    // The far side now runs through the pointer, three units from the base side.
    const VPt c2 = r->corner2;
    // The product with the normal gives the corner's distance from the base: 2 before the edit, 3
    // after it.
    EXPECT_NEAR(-std::sin(a) * c2.x + std::cos(a) * c2.y, 3.0, 1e-9);
}

TEST(VCExChgPtEdit, HeightsFollowInsertAndDelete)
{
    TestTree t;
    VPoly p;
    for (int i = 0; i < 5; ++i) p.AddPt(i * 10.0, 0);
    const VPt at{15, 1};
    VCElm* ins = t.Add(new VPoly(p));
    VCDataSetH(ins, 2.5, 2);
    VCDataSetH(ins, 3.5, 3);
    // The new vertex takes index 2 and has no height of its own. The heights stored at 2 and 3
    // must move along with their vertices to 3 and 4.
    ASSERT_EQ(Edit(ins, 2, 2, 2, 0, &at), 2);
    double h = 0;
    EXPECT_FALSE(VCDataIsH(ins, 2));
    ASSERT_TRUE(VCDataGetH(ins, &h, 3));
    EXPECT_EQ(h, 2.5);
    ASSERT_TRUE(VCDataGetH(ins, &h, 4));
    EXPECT_EQ(h, 3.5);

    VCElm* del = t.Add(new VPoly(p));
    VCDataSetH(del, 2.5, 2);
    VCDataSetH(del, 3.5, 3);
    ASSERT_EQ(Edit(del, 3, 2, 1, 0, nullptr), 5);
    EXPECT_FALSE(VCDataIsH(del, 2));
    ASSERT_TRUE(VCDataGetH(del, &h, 3));
    EXPECT_EQ(h, 3.5);
}

TEST(VCExChgPtEdit, FlatEllipseIsNotScaled)
{
    TestTree t;
    // With a second radius of 0 there is no extent to scale from, so the edit is expected to be
    // void and to leave the shape object in place.
    VCElm* e = t.Add(new VEllipse(VPt{0, 0}, 5.0, 0.0, 0.0));
    const VShape* before = e->GetVShape();
    const VPt at{0, 4};
    EXPECT_EQ(Edit(e, 1, 0, 1, 0, &at), 0);
    EXPECT_EQ(e->GetVShape(), before);
    // A round one scales to the pointer's distance from the axis.
    VCElm* round = t.Add(new VEllipse(VPt{0, 0}, 5.0, 2.0, 0.0));
    ASSERT_EQ(Edit(round, 1, 0, 1, 0, &at), 1);
    auto* el = static_cast<const VEllipse*>(round->GetVShape());
    // The pointer at (0, 4) is 4 from the long axis, so the radius of 2 grows to 4. Taking the
    // smaller one keeps the check independent of which radius is stored first.
    EXPECT_NEAR(std::min(el->GetR1(), el->GetR2()), 4.0, 1e-6);
}

TEST(VCExChgPtEdit, ChainEditsItsMember)
{
    TestTree t;
    auto* mix = new VMix();
    mix->AddElm(new VRect(0, 0, 10, 10), 0);
    mix->AddElm(new VLine(20, 0, 30, 0), 0);
    VCElm* e = t.Add(mix);
    const VPt at{35, 5};
    // Index 5 passes the rectangle's four corners and reaches the end of the line, matching the
    // numbering that the search gives for such a chain. Both members must still be there
    // afterwards, with the line's end on the pointer.
    ASSERT_EQ(Edit(e, 1, 5, 1, 0, &at), 1);
    auto* m = static_cast<const VMix*>(e->GetVShape());
    ASSERT_EQ(m->GetElmNum(), 2);
    auto* l = static_cast<const VLine*>(m->Elm(1));
    EXPECT_EQ(l->end.x, 35);
    EXPECT_EQ(l->end.y, 5);
}
