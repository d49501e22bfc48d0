// Arrow heads built at element ends.

#include "VCArrowData.h"

#include "VArc.h"
#include "VGBuff.h"
#include "VGdbAttr.h"
#include "VLine.h"
#include "VPoly.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Builds arrow heads for element ends and compares the shapes left in a VGBuff with points worked
// out by hand. An entry's sizes are hundredths of a unit. CreateVCArrowData finds the tip and
// direction from an element, with 1 for its first end and 0 for its last, while CreateVCArrowHead
// is given both directly. Either way the return value tells success and the shapes are read back
// from the buffer.
VCArrow Arrow(int type, int size1, int size2)
{
    VCArrow a;
    a.type = static_cast<BYTE>(type);
    a.size1 = static_cast<std::uint16_t>(size1);
    a.size2 = static_cast<std::uint16_t>(size2);
    return a;
}

// The ASSERT lines guard what follows them: the ID check allows the cast to VPoly, and the count
// check keeps Pt(i) in range. They leave only this helper when they fail, so the calling test runs
// on.
void ExpectPts(const VShape* s, std::initializer_list<VPt> want)
{
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetID(), VShapeIDPoly);
    const auto* p = static_cast<const VPoly*>(s);
    ASSERT_EQ(p->GetPtNum(), static_cast<int>(want.size()));
    int i = 0;
    for (const VPt& w : want) {
        EXPECT_NEAR(p->Pt(i)->x, w.x, 1e-9) << i;
        EXPECT_NEAR(p->Pt(i)->y, w.y, 1e-9) << i;
        ++i;
    }
}
} // namespace

TEST(VCArrowData, TriangleAtBothEndsOfALine)
{
    const VCArrow a = Arrow(1, 300, 100);
    const VLine line(0, 0, 10, 0);
    const double one = 1.0;
    VGBuff start, end;
    ASSERT_EQ(CreateVCArrowData(&a, &one, 1, &line, &start), 1);
    ASSERT_EQ(start.GetNum(), 1);
    // Size 300 puts the base 3 units from the tip, and size 100 is the full width, so the corners
    // lie 0.5 to each side.
    ExpectPts(start.Get(0), {{0, 0}, {3, 0.5}, {3, -0.5}});
    EXPECT_TRUE(static_cast<const VPoly*>(start.Get(0))->closed);
    ASSERT_EQ(CreateVCArrowData(&a, &one, 0, &line, &end), 1);
    // At the last end the head runs back along the line, so the base is at 10 - 3 = 7 and the
    // corners swap sides.
    ExpectPts(end.Get(0), {{10, 0}, {7, -0.5}, {7, 0.5}});
}

TEST(VCArrowData, RefusedEntriesAndKinds)
{
    const VCArrow none = Arrow(0, 300, 100);
    const VCArrow big = Arrow(22, 300, 100);
    const VCArrow ok = Arrow(1, 300, 100);
    const VLine line(0, 0, 10, 0);
    VString text;
    VGBuff out;
    // Types 0 and 22 lie just outside the range; 1 and 21 are accepted in these tests. The text is
    // refused for its kind, although its entry is good.
    EXPECT_EQ(CreateVCArrowData(&none, nullptr, 1, &line, &out), 0);
    EXPECT_EQ(CreateVCArrowData(&big, nullptr, 1, &line, &out), 0);
    EXPECT_EQ(CreateVCArrowData(&ok, nullptr, 1, &text, &out), 0);
    EXPECT_EQ(out.GetNum(), 0);
}

TEST(VCArrowData, TinySizesAndScalesHaveFloors)
{
    const VCArrow a = Arrow(1, 0, 0);
    const VLine line(0, 0, 10, 0);
    const double zero = 0.0;
    VGBuff out;
    ASSERT_EQ(CreateVCArrowData(&a, &zero, 1, &line, &out), 1);
    // Length and half width each stop at 0.01, so the corners stay apart even when sizes and scale
    // are all zero.
    ExpectPts(out.Get(0), {{0, 0}, {0.01, 0.01}, {0.01, -0.01}});
}

TEST(VCArrowData, HeadShapesByType)
{
    const VPt tip{0, 0};
    const struct {
        int type;
        int count;
        VShapeID kind;
    } rows[] = {{2, 1, VShapeIDPoly},  {3, 1, VShapeIDCircle}, {8, 2, VShapeIDArc},   {9, 1, VShapeIDPoly},
                {10, 1, VShapeIDLine}, {12, 1, VShapeIDPoly},  {16, 1, VShapeIDPoly}, {18, 2, VShapeIDLine},
                {19, 1, VShapeIDLine}, {21, 1, VShapeIDPoly}};
    for (const auto& r : rows) {
        const VCArrow a = Arrow(r.type, 200, 60);
        VGBuff out;
        // The result is 1 also for types 8 and 18, which put two shapes into the buffer: it is not
        // a count.
        ASSERT_EQ(CreateVCArrowHead(&a, tip, 1.0, 0.0, 1, &out), 1) << r.type;
        ASSERT_EQ(out.GetNum(), r.count) << r.type;
        EXPECT_EQ(out.Get(0)->GetID(), r.kind) << r.type;
    }
    // Type 21 opens by the angle of size2 on both sides.
    const VCArrow a = Arrow(21, 200, 60);
    VGBuff out;
    CreateVCArrowHead(&a, tip, 1.0, 0.0, 1, &out);
    // Size 60 is taken as degrees and 200 as a leg of 2 units, so the ends are at (1, -1.732) and
    // (1, 1.732).
    ExpectPts(
        out.Get(0),
        {{2 * std::cos(M_PI / 3), -2 * std::sin(M_PI / 3)}, {0, 0}, {2 * std::cos(M_PI / 3), 2 * std::sin(M_PI / 3)}});
}

TEST(VCArrowData, ArcEndsPointAlongTheArc)
{
    // A large arc: the head's chord decides the direction, close to the tangent.
    const VArc arc(VPt{0, 0}, VPt{50, 50 - std::sqrt(2500.0 - 0.0) + 50}, VPt{100, 0});
    const VCArrow a = Arrow(1, 300, 100);
    VGBuff out;
    ASSERT_EQ(CreateVCArrowData(&a, nullptr, 1, &arc, &out), 1);
    const auto* p = static_cast<const VPoly*>(out.Get(0));
    EXPECT_NEAR(p->Pt(0)->x, 0.0, 1e-9);
    // The head points up and to the right into a circle of radius 50 centred at (50, 0).
    EXPECT_GT(p->Pt(1)->y, 2.5);
    // A tiny arc takes the direction from a point just along it.
    const VArc small(VPt{0, 0}, VPt{0.001, 0.001}, VPt{0.002, 0});
    VGBuff out2;
    // This arc has a radius of 0.001, so no chord of it can be as long as the 3 unit head.
    ASSERT_EQ(CreateVCArrowData(&a, nullptr, 1, &small, &out2), 1);
}

TEST(VCArrowData, EndPointsOfElements)
{
    VPoly closed;
    closed.AddPt(1, 1);
    closed.AddPt(5, 1);
    closed.AddPt(5, 5);
    closed.closed = 1;
    VPt first, last;
    // A closed polygon ends where it began, so the last point is (1, 1) and not the last one
    // added, (5, 5).
    ASSERT_EQ(GetVCArrowDataPt(&closed, &first, &last), 1);
    EXPECT_DOUBLE_EQ(last.x, 1.0);
    EXPECT_DOUBLE_EQ(last.y, 1.0);
    const VLine line(0, 0, 3, 4);
    ASSERT_EQ(GetVCArrowDataPt(&line, &first, &last), 1);
    EXPECT_DOUBLE_EQ(last.y, 4.0);
    VString text;
    EXPECT_EQ(GetVCArrowDataPt(&text, &first, nullptr), 0);
}
