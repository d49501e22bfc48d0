// Record lists: modes of adding, growth, deleting, boxes and the stored list.

#include "VGdbTestUtil.h"

#include "VCBuff.h"

#include <gtest/gtest.h>

// Exercises VCBuff, a list of record pointers that leaves the records alone unless told to delete
// them, which is why many tests list records from the stack or from a unique_ptr. Calls such as
// SetFlag, GetRect and GetCdb work through the listed pointers on the records themselves. Write
// and Read carry a list through a CMemFile, and the records made by Read are then the reader's to
// delete.
TEST(VCBuff, AddModesSkipToggleOrDuplicate)
{
    VCElm a, b;
    VCBuff l;
    l.Add(&a, 0);
    // Mode 1 skips a record already listed, mode 0 adds it again, and mode 2 toggles: the first
    // call adds b at index 2 and the second takes it out.
    l.Add(&a, 1);
    EXPECT_EQ(l.GetNum(), 1);
    l.Add(&a, 0);
    EXPECT_EQ(l.GetNum(), 2);
    l.Add(&b, 2);
    EXPECT_EQ(l.Srch(&b), 2);
    l.Add(&b, 2);
    EXPECT_EQ(l.Srch(&b), -1);
    // An index of -1 is accepted but does not mean the front: once the null goes in at 0 below,
    // index 1 still holds a.
    l.Ins(-1, &b);
    l.Ins(l.GetNum(), &b);
    EXPECT_EQ(l.GetNum(), 4);
    l.Ins(0, nullptr);
    // A null entry is a real cell and counts in GetNum. Get also returns null for a bad index, so
    // null alone does not mark the end of the list.
    EXPECT_EQ(l.Get(0), nullptr);
    EXPECT_EQ(l.Get(1), &a);
    EXPECT_EQ(l.Put(9, &a), 0);
    EXPECT_EQ(l.Del(9, 0), 0);
    EXPECT_EQ(l.Get(-1), nullptr);
}

TEST(VCBuff, GrowsInStepsOfFiftyKeepingOrder)
{
    std::vector<std::unique_ptr<VCElm>> recs;
    VCBuff l;
    EXPECT_EQ(l.GetCapacity(), 0);
    for (int i = 0; i < 51; ++i) {
        recs.push_back(std::make_unique<VCElm>());
        l.Add(recs.back().get());
        // The fiftieth record fills the first block without growing it; the fifty-first takes the
        // capacity to 100.
        if (i == 49) {
            EXPECT_EQ(l.GetCapacity(), 50);
        }
    }
    EXPECT_EQ(l.GetCapacity(), 100);
    for (int i = 0; i < 51; ++i) EXPECT_EQ(l.Get(i), recs[static_cast<size_t>(i)].get());
}

TEST(VCBuff, ClearForgetsOrDeletes)
{
    VCElm kept;
    VCBuff l;
    l.Add(&kept);
    // The record is on the stack, so Clear must only forget it here; deleting it would corrupt
    // memory.
    l.Clear(0);
    EXPECT_EQ(l.GetNum(), 0);
    l.Add(VCElmClone(nullptr, nullptr));
    // Clear(1) has to pass over an empty cell while it deletes the others.
    l.Add(static_cast<VGdbRec*>(nullptr));
    l.Clear(1); // the sanitizer build sees the record go
    EXPECT_EQ(l.GetNum(), 0);
}

TEST(VCBuff, BoxOfListedRecords)
{
    VCBuff l;
    VCElm empty;
    l.Add(&empty);
    VRect r(9, 9, 9, 9);
    // An element without a shape has no box, so the call returns 0 and leaves the caller's
    // rectangle as it was.
    EXPECT_EQ(l.GetRect(&r), 0);
    EXPECT_DOUBLE_EQ(r.x1, 9.0);
    std::unique_ptr<VCElm> e(VCElmClone(new VLine(1, 2, 3, 4), nullptr));
    l.Add(e.get());
    // The empty element is still listed, yet it adds nothing: the box is the line's own, from (1,
    // 2) to (3, 4).
    ASSERT_EQ(l.GetRect(&r), 1);
    EXPECT_DOUBLE_EQ(r.x1, 1.0);
    EXPECT_DOUBLE_EQ(r.y2, 4.0);
}

TEST(VCBuff, DelDataDeletesFromTheTreeAndKeepsTheEntries)
{
    VCCdb cdb;
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    auto* a = VCElmClone(nullptr, nullptr);
    grp->AddData(a);
    grp->AddData(VCElmClone(nullptr, nullptr));
    VCBuff l;
    l.Add(grp->GetData(1));
    l.SetFlag(0x4, 1);
    EXPECT_EQ(grp->GetData(1)->GetFlag(), 0x4u);
    // The record leaves its group, but the list is not shortened. Its entry must not be followed
    // after this.
    l.DelData(0);
    EXPECT_EQ(grp->GetDataNum(), 1);
    EXPECT_EQ(l.GetNum(), 1);
    VCBuff roots;
    VCBuff mine;
    mine.Add(a);
    EXPECT_EQ(mine.GetCdb(&roots), 1);
    EXPECT_EQ(roots.Get(0), &cdb);
    VCBuff out;
    // This form keeps the listed records that belong to the given root; the one above collects the
    // roots themselves.
    EXPECT_EQ(mine.GetCdb(&cdb, &out), 1);
    EXPECT_EQ(out.Get(0), a);
}

TEST(VCBuff, StoredListDropsEmptyCellsAndRefusesMatrices)
{
    VCBuff l;
    std::unique_ptr<VCElm> a(VCElmClone(new VLine(0, 0, 1, 1), nullptr));
    std::unique_ptr<VCElm> b(VCElmClone(new VLine(2, 2, 3, 3), nullptr));
    l.Add(a.get());
    l.Add(static_cast<VGdbRec*>(nullptr));
    l.Add(b.get());
    CMemFile f;
    ASSERT_EQ(l.Write(&f, nullptr), 1);
    const Bytes bytes = f.Bytes();
    ASSERT_GE(bytes.size(), 20u);
    std::int32_t head[3];
    std::memcpy(head, bytes.data(), sizeof head);
    EXPECT_EQ(head[0], 36001);
    EXPECT_EQ(head[1], 3);
    EXPECT_EQ(head[2], 8);

    VCBuff back;
    CMemFile in = MemOf(bytes);
    ASSERT_EQ(back.Read(&in, nullptr), 1);
    // Of three cells two come back, because the null one is not stored. Indexes may therefore
    // shift over a write and a read.
    ASSERT_EQ(back.GetNum(), 2);
    EXPECT_EQ(back.Get(0)->GetID(), VGDBID_ELM);
    // Nothing else holds the records just read, so they are deleted through the list.
    back.Clear(1);

    // A matrix record could not be read back, so the list refuses it before writing anything.
    VCMat mat;
    l.Add(&mat);
    CMemFile g;
    EXPECT_EQ(l.Write(&g, nullptr), 0);
    EXPECT_EQ(g.GetLength(), 0u);
}

// A damaged list leaves the list as it was and keeps nothing it read.
TEST(VCBuff, DamagedStoredListsFailWholly)
{
    VCBuff src;
    std::unique_ptr<VCElm> a(VCElmClone(new VLine(0, 0, 1, 1), nullptr));
    src.Add(a.get());
    // Listing one record twice makes both stored records equally long, which the offset below
    // depends on.
    src.Add(a.get());
    CMemFile f;
    ASSERT_EQ(src.Write(&f, nullptr), 1);
    const Bytes good = f.Bytes();
    // Twelve bytes stand before the records and four after them, so half of the rest is one
    // record. With records of 100 bytes the file has 216, and the second begins at 12 + 100 = 112.
    const size_t second = 12 + (good.size() - 16) / 2;
    VCElm mine;
    for (std::int32_t badId : {3, 12, -1}) {
        Bytes bad = good;
        // Only the second record's id is spoiled, so the first has already been read when the
        // failure comes and has to be dropped again.
        std::memcpy(bad.data() + second, &badId, 4);
        VCBuff l;
        l.Add(&mine);
        CMemFile in = MemOf(bad);
        EXPECT_EQ(l.Read(&in, nullptr), 0) << badId;
        ASSERT_EQ(l.GetNum(), 1);
        EXPECT_EQ(l.Get(0), &mine);
    }
    // Tries each proper prefix, from no bytes at all to one byte short of the whole.
    for (size_t n = 0; n < good.size(); ++n) {
        VCBuff l;
        CMemFile in = MemOf(Bytes(good.begin(), good.begin() + static_cast<long>(n)));
        ASSERT_EQ(l.Read(&in, nullptr), 0) << n;
        EXPECT_EQ(l.GetNum(), 0);
    }
}

TEST(VCBuff, GroupKinds)
{
    const struct {
        int id;
        VCGRPTYPE kind;
        // The expected results of the three Is... calls. A parts group counts as a table too,
        // while packs and matrices are none of the three.
        int elm, parts, tbl;
    } rows[] = {{VGDBID_CDB, VCGRPTYPE_TBL, 0, 0, 1},        {VGDBID_PACK, VCGRPTYPE_PACK, 0, 0, 0},
                {VGDBID_MAT, VCGRPTYPE_OTHER, 0, 0, 0},      {VGDBID_GRP, VCGRPTYPE_TBL, 0, 0, 1},
                {VGDBID_BLK, VCGRPTYPE_TBL, 0, 0, 1},        {VGDBID_PARTS, VCGRPTYPE_PARTS, 0, 1, 1},
                {VGDBID_PARTSELM, VCGRPTYPE_PARTS, 0, 1, 1}, {VGDBID_ELM, VCGRPTYPE_ELM, 1, 0, 0},
                {VGDBID_MEMO, VCGRPTYPE_ELM, 1, 0, 0}};
    for (const auto& r : rows) {
        std::unique_ptr<VGdbRec> rec;
        switch (r.id) {
        case VGDBID_CDB: rec.reset(new VCCdb); break;
        case VGDBID_PACK: rec.reset(new VCPack); break;
        case VGDBID_MAT: rec.reset(new VCMat); break;
        case VGDBID_GRP: rec.reset(new VCGrp); break;
        case VGDBID_BLK: rec.reset(new VCBlk); break;
        case VGDBID_PARTS: rec.reset(new VCParts); break;
        case VGDBID_PARTSELM: rec.reset(new VCPartsElm); break;
        case VGDBID_ELM: rec.reset(new VCElm); break;
        // The memo row lands here. A new row needs its own case, or it would be checked against a
        // VCMemo.
        default: rec.reset(new VCMemo); break;
        }
        EXPECT_EQ(GetVCGrpType(rec.get()), r.kind) << r.id;
        EXPECT_EQ(IsVCElmGrp(rec.get()), r.elm) << r.id;
        EXPECT_EQ(IsVCPartsGrp(rec.get()), r.parts) << r.id;
        EXPECT_EQ(IsVCTblGrp(rec.get()), r.tbl) << r.id;
    }
}
