// The one way commands store new records: current attributes, matrix and layer, one undo job, the
// area redrawn; nothing without a group to store into.

#include "VCadOpsAddRec.h"
#include "VCadOpsTestSupport.h"
#include "VCircle.h"
#include "VTestDeadRecords.h"

#include <gtest/gtest.h>

TEST(VCadOpsAddRec, StoresWithTheCurrentAttributesInOneUndoJob)
{
    CadFixture f;
    f.page->curAttr.color = 5;
    f.page->curLayerNo = 7;
    std::vector<std::unique_ptr<VShape>> shapes;
    shapes.push_back(std::make_unique<VLine>(0.0, 0.0, 10.0, 0.0));
    shapes.push_back(std::make_unique<VCircle>(VPt{5, 5}, 2.0));
    int prepared = 0;
    const std::vector<VGdbRec*> recs =
        VCadOpsAddRecs(&f.man, "線分配置", std::move(shapes), [&](VGdbRec*) { ++prepared; });
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(prepared, 2);
    for (VGdbRec* r : recs) {
        auto* e = dynamic_cast<VCElm*>(r);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetElmAttr()->color, 5);
        EXPECT_EQ(r->MatNo(), f.man.GetNowMatNo());
        EXPECT_EQ(r->GetLayerNo(), f.man.GetNowLayerNo());
        EXPECT_EQ(r->GetParent(), f.grp);
    }
    EXPECT_EQ(f.doc.modified, 1);
    ASSERT_EQ(f.doc.undo.GetUndoNum(), 1);
    EXPECT_EQ(f.doc.undo.GetJobTitle(0), CString("線分配置"));
    f.doc.undo.ExecuteUndo(nullptr);
    EXPECT_FALSE(recs[0]->IsOKRec());
    EXPECT_FALSE(recs[1]->IsOKRec());
}

TEST(VCadOpsAddRec, NothingWithoutAGroup)
{
    CadFixture f;
    VTestDeadRecords<VGdbRec> dead;
    dead.Kill(f.grp);
    f.doc.undo.Clear();
    f.doc.modified = 0;
    EXPECT_EQ(VCadOpsAddRec(&f.man, "線分配置", std::make_unique<VLine>(0.0, 0.0, 1.0, 1.0)), nullptr);
    EXPECT_EQ(f.doc.undo.GetUndoNum(), 0);
    EXPECT_EQ(f.doc.modified, 0);
}
