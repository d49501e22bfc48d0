/*
 * Pins down how the base record and its container behave: the defaults of a new record, the links
 * between records and the containers that own them, and what a copy takes along. AddData hands a
 * heap record to its container, which then counts it, walks it in insertion order through TopData
 * and NextData, and deletes it in the end. The link works both ways, so a record deleted directly
 * also leaves its container. Copies start outside any container, while assignment leaves the
 * target where it is.
 */
#include "VDxfRec.h"
#include "VDxfBlock.h"
#include "VDxfLine.h"
#include "VDxfObject.h"

#include "CMemFile.h"

#include <gtest/gtest.h>

#include <memory>

TEST(VDxfRec, NewRecordIsFree)
{
    VDxfRec r;
    EXPECT_EQ(r.Handle, 0u);
    EXPECT_EQ(r.UserData, nullptr);
    EXPECT_EQ(r.UserIndex, -1);
    EXPECT_EQ(r.GetParentNum(), 0);
    EXPECT_EQ(r.GetParent(-1), nullptr);
    EXPECT_EQ(r.GetParent(0), nullptr);
    EXPECT_EQ(r.GetID(), VDXF_REC);
    EXPECT_EQ(VDxfTbl().GetID(), VDXF_REC);
    EXPECT_EQ(r.Clone(), nullptr);
    // A plain record consumes nothing: the start offset 7 comes back unchanged.
    EXPECT_EQ(r.Read("abc", 3, 7), 7u);
    CMemFile f;
    EXPECT_EQ(r.Write(&f), 1);
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(VDxfRec, ContainerKeepsOrderAndCount)
{
    VDxfTbl t;
    auto* a = new VDxfRec;
    auto* b = new VDxfRec;
    auto* c = new VDxfRec;
    for (VDxfRec* r : {a, b, c}) EXPECT_EQ(t.AddData(r), 1);
    EXPECT_EQ(t.Count, 3);
    EXPECT_EQ(t.TopData(), a);
    EXPECT_EQ(t.NextData(nullptr), a);
    EXPECT_EQ(t.NextData(a), b);
    EXPECT_EQ(t.NextData(c), nullptr);
    // Deleting a record directly takes it out of its container.
    delete b;
    EXPECT_EQ(t.Count, 2);
    EXPECT_EQ(t.NextData(a), c);
    EXPECT_EQ(t.DelData(c), 1);
    EXPECT_EQ(t.Count, 1);
    EXPECT_EQ(t.NextData(a), nullptr);
    EXPECT_EQ(t.AddData(nullptr), 0);
    EXPECT_EQ(t.DelData(nullptr), 0);
}

// A record belongs to one container: adding it elsewhere or deleting it through another fails.
TEST(VDxfRec, ForeignRecordsAreRefused)
{
    VDxfTbl t, u;
    auto* a = new VDxfRec;
    ASSERT_EQ(t.AddData(a), 1);
    EXPECT_EQ(u.AddData(a), 0);
    EXPECT_EQ(u.DelData(a), 0);
    EXPECT_EQ(t.Count, 1);
    EXPECT_EQ(u.Count, 0);
}

TEST(VDxfRec, NestedContainersAndParents)
{
    VDxfBlockTbl blocks;
    auto* block = new VDxfBlock;
    blocks.AddData(block);
    auto* line = new VDxfLine;
    block->AddData(line);
    // Parents count from the outermost, so 0 is the table and 1 the block; -1 gives the nearest
    // one, and an index beyond either end gives null.
    EXPECT_EQ(line->GetParentNum(), 2);
    EXPECT_EQ(line->GetParent(0), &blocks);
    EXPECT_EQ(line->GetParent(1), block);
    EXPECT_EQ(line->GetParent(-1), block);
    EXPECT_EQ(line->GetParent(5), nullptr);
    EXPECT_EQ(line->GetParent(-2), nullptr);
    // Destroying a contained container lowers the outer count and deletes its records.
    delete block;
    EXPECT_EQ(blocks.Count, 0);
}

TEST(VDxfRec, CopiesAreInNoContainer)
{
    VDxfTbl t;
    auto* line = new VDxfLine;
    line->Handle = 0x2A;
    line->UserIndex = 4;
    t.AddData(line);
    {
        VDxfLine copy(*line);
        EXPECT_EQ(copy.Handle, 0x2Au);
        EXPECT_EQ(copy.UserIndex, -1);
        EXPECT_EQ(copy.GetParent(-1), nullptr);
    }
    std::unique_ptr<VDxfRec> clone(line->Clone());
    EXPECT_EQ(clone->GetParent(-1), nullptr);
    clone.reset();
    // Both copies are gone by now, so a count still at 1 shows that destroying them did not touch
    // the table.
    EXPECT_EQ(t.Count, 1);
    VDxfLine other;
    other.Handle = 9;
    *line = other;
    EXPECT_EQ(line->GetParent(-1), &t);
    EXPECT_EQ(line->UserIndex, 4);
    EXPECT_EQ(line->Handle, 9u);
}

TEST(VDxfRec, DocumentCopyIsEmpty)
{
    VDxfObject doc;
    doc.AddData(new VDxfLine);
    doc.NextHandle = 500;
    VDxfObject copy(doc);
    EXPECT_EQ(copy.Count, 0);
    // The handle counter is not taken over: the copy has 128, not the source's 500.
    EXPECT_EQ(copy.NextHandle, 128u);
    std::unique_ptr<VDxfRec> clone(doc.Clone());
    EXPECT_EQ(clone->GetID(), VDXF_OBJECT);
    EXPECT_EQ(static_cast<VDxfObject*>(clone.get())->Count, 0);
}
