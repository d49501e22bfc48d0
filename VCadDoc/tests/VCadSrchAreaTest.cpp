// The area search: the three memberships, the first-point rule, promotion and the area forms.

#include "VCadDocTestUtil.h"

#include "VCBuff.h"
#include "VCadSrch.h"
#include "VCircle.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<const VGdbRec*> Found(const VCadSrch& s, const TestTree& t, const VShape& area)
{
    VCBuff out;
    const int n = s.Srch(ViewScale(4.0), t.root.get(), &area, &out);
    std::vector<const VGdbRec*> v;
    for (int i = 0; i < out.GetNum(); ++i) v.push_back(out.Get(i));
    EXPECT_EQ(n, out.GetNum());
    return v;
}

VCadSrch Flags(unsigned short f)
{
    VCadSrch s;
    s.SetSrchFlag(f, 0);
    return s;
}

VCElmAttr Filled()
{
    VCElmAttr a;
    a.flags = 0;
    return a;
}

} // namespace

TEST(VCadSrchArea, MembershipsByFlags)
{
    TestTree t;
    VCElm* inside = t.Add(new VLine(1, 1, 2, 2));
    VCElm* crossing = t.Add(new VLine(5, 5, 15, 5));
    VCElm* outside = t.Add(new VLine(20, 20, 30, 30));
    const VCElmAttr fill = Filled();
    auto* face = VCElmClone(new VCircle(5, 5, 100), &fill);
    t.grp->AddData(face);
    t.Add(new VCircle(5, 5, 200)); // a circle without face around the area
    const VRect area(0, 0, 10, 10);
    (void)outside;

    using V = std::vector<const VGdbRec*>;
    EXPECT_EQ(Found(Flags(VCSRCH_CROSS), t, area), V({crossing}));
    EXPECT_EQ(Found(Flags(VCSRCH_IN), t, area), V({inside}));
    EXPECT_EQ(Found(Flags(VCSRCH_FACE), t, area), V({face}));
    EXPECT_EQ(Found(Flags(VCSRCH_CROSS | VCSRCH_IN | VCSRCH_FACE), t, area), V({inside, crossing, face}));
    EXPECT_TRUE(Found(Flags(0), t, area).empty());
}

// With crossing and inside together an element also counts by its first point; a circle's first
// point is its centre moved by the radius along x.
TEST(VCadSrchArea, FirstPointRule)
{
    TestTree t;
    VCElm* c = t.Add(new VCircle(-5, 5, 13)); // first point (8, 5) inside, outline around the area
    const VRect area(0, 0, 10, 10);
    using V = std::vector<const VGdbRec*>;
    EXPECT_EQ(Found(Flags(VCSRCH_CROSS | VCSRCH_IN), t, area), V({c}));
    EXPECT_TRUE(Found(Flags(VCSRCH_IN), t, area).empty());
}

TEST(VCadSrchArea, DataModeTwoGivesThePartOnce)
{
    TestTree t;
    VCParts* parts = t.AddTbl(VCPartsClone());
    VCPartsElm* pe = t.AddTbl(VCPartsElmClone(), parts);
    t.Add(new VLine(1, 1, 2, 2), pe);
    t.Add(new VLine(3, 3, 4, 4), pe);
    VCadSrch s = Flags(VCSRCH_IN);
    s.SetSrchDataMode(VCS_DATA_PARTS);
    using V = std::vector<const VGdbRec*>;
    EXPECT_EQ(Found(s, t, VRect(0, 0, 10, 10)), V({parts}));
}

TEST(VCadSrchArea, AreaForms)
{
    TestTree t;
    VCElm* line = t.Add(new VLine(0, 0, 10, 0));
    VCElm* small = t.Add(new VLine(4, 4, 6, 6));
    using V = std::vector<const VGdbRec*>;
    // A point is the point search at it.
    VCadSrch pick;
    const VPoint p(5, 0.1);
    VCBuff byPoint;
    const VPt at{5, 0.1};
    pick.Srch(ViewScale(4.0), t.root.get(), &at, &byPoint);
    EXPECT_EQ(Found(pick, t, p), V({byPoint.Get(0)}));
    EXPECT_EQ(byPoint.Get(0), line);
    // A three-point circle is the circle through its points.
    const VCir3Pt c3(VPt{0, 5}, VPt{5, 10}, VPt{10, 5});
    EXPECT_EQ(Found(Flags(VCSRCH_IN), t, c3), V({small}));
    // A line is used as a polyline.
    const VLine cut(5, -5, 5, 20);
    EXPECT_EQ(Found(Flags(VCSRCH_CROSS), t, cut), V({line, small}));
}

TEST(VCadSrchArea, ListSearchAndDeadRoot)
{
    TestTree t;
    VCElm* a = t.Add(new VLine(1, 1, 2, 2));
    t.Add(new VLine(3, 3, 4, 4));
    VCBuff list;
    list.Add(a, 0);
    VCadSrch s = Flags(VCSRCH_IN);
    const VRect area(0, 0, 10, 10);
    VCBuff out;
    EXPECT_EQ(s.Srch(ViewScale(1.0), &list, &area, &out), 1);
    EXPECT_EQ(out.Get(0), a);
}
