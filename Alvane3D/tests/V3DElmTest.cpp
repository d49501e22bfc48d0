// The display element tree: growth of a group, ownership, and clones.

#include "V3DElm.h"
#include "XYZColData.h"

#include <gtest/gtest.h>

TEST(V3DElm, GroupGrowsInStepsOfTwentyKeepingOrder)
{
    V3DGrp g;
    EXPECT_EQ(g.GetCapacity(), 0);
    std::vector<V3DElm*> added;
    for (int i = 0; i < 21; ++i) {
        auto* p = new V3DPt(static_cast<float>(i), 0, 0);
        added.push_back(p);
        EXPECT_EQ(g.AddElm(p), i);
        // Room grows only when the next element finds none left: the 20th (i = 19) still fits in
        // 20, the 21st (i = 20) makes it 40.
        EXPECT_EQ(g.GetCapacity(), i < 20 ? 20 : 40);
    }
    // The same pointers must come back in the order added, across the growth at the 21st.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(g.GetElm(i), added[static_cast<size_t>(i)]);
    EXPECT_EQ(g.GetElm(-1), nullptr);
    EXPECT_EQ(g.GetElm(21), nullptr);
}

TEST(V3DElm, ClonesCopyDataButNoPoints)
{
    V3DGrp g;
    g.m_Name = "grp";
    g.m_List = 7;
    auto* pts = new V3DPoints;
    pts->m_Path = "/data/cloud.txt";
    pts->m_Flag = 2;
    pts->m_MinH = 3;
    g.AddElm(pts);
    auto* poly = new V3DPoly;
    poly->m_Flag = 3;
    poly->Vertices().AddElm(new V3DPt(1, 2, 3));
    g.AddElm(poly);
    // The null takes index 2 in g and puts the empty polygon at 3; the clone skips it, so there
    // the polygon is at 2.
    g.AddElm(nullptr);
    auto* empty = new V3DPoly;
    g.AddElm(empty);

    std::unique_ptr<V3DElm> copy(g.Clone());
    auto* cg = dynamic_cast<V3DGrp*>(copy.get());
    ASSERT_NE(cg, nullptr);
    EXPECT_EQ(cg->m_Name.str(), "grp");
    // The source holds 7, which a clone must not take over.
    EXPECT_EQ(cg->m_List, 0);
    ASSERT_EQ(cg->GetCount(), 3); // the null entry is not copied
    const auto* cp = dynamic_cast<const V3DPoints*>(cg->GetElm(0));
    EXPECT_EQ(cp->m_Path.str(), "/data/cloud.txt");
    EXPECT_EQ(cp->m_Flag, 2);
    EXPECT_EQ(cp->m_MinH, 3);
    EXPECT_EQ(cp->Data().GetCount(), 0);
    const auto* cpoly = dynamic_cast<const V3DPoly*>(cg->GetElm(1));
    EXPECT_EQ(cpoly->m_Flag, 3);
    ASSERT_EQ(cpoly->Vertices().GetCount(), 1);
    // Different addresses show that the vertices are cloned too, not shared between the two trees.
    EXPECT_NE(cpoly->Vertices().GetElm(0), poly->Vertices().GetElm(0));
    EXPECT_EQ(dynamic_cast<const V3DPoly*>(cg->GetElm(2))->Vertices().GetCount(), 0);
    EXPECT_EQ(V3DElm().Clone(), nullptr);
    EXPECT_EQ(V3DElm().GetType(), 0);
}
