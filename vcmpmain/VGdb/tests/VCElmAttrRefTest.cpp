// Records with equal attributes share one set: a write through one record touches no other, the
// stored bytes and undo stay as they were, and the set goes with its last record.

#include "VGdbTestUtil.h"

#include "VCElmAttrRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
VCElmAttr Attr(BYTE color, double scale = 1.0)
{
    VCElmAttr a;
    a.color = color;
    a.arrowScaleS = scale;
    a.reserved[3] = 7;
    return a;
}

struct Lines {
    VCCdb cdb;
    VCGrp* grp = VCGrpClone();
    std::vector<VCElm*> e;
    explicit Lines(const std::vector<VCElmAttr>& attrs)
    {
        cdb.AddData(grp);
        for (size_t i = 0; i < attrs.size(); ++i) {
            e.push_back(VCElmClone(new VLine(0, i, 1, i), &attrs[i]));
            grp->AddData(e.back());
        }
    }
};
} // namespace

TEST(VCElmAttrRef, EqualRecordsShareAndAWriteStaysWithItsRecord)
{
    const int before = VCElmAttrSharedNum();
    {
        Lines p({Attr(1), Attr(1), Attr(2), Attr(1)});
        EXPECT_EQ(VCElmAttrSharedNum(), before + 2);
        EXPECT_EQ(p.e[0]->ElmAttr(), p.e[1]->ElmAttr());
        EXPECT_EQ(p.e[0]->ElmAttr(), p.e[3]->ElmAttr());
        EXPECT_NE(p.e[0]->ElmAttr(), p.e[2]->ElmAttr());

        const VCElmAttr* shared = p.e[0]->ElmAttr();
        VCElmAttr* own = p.e[1]->GetElmAttr();
        EXPECT_NE(own, shared);
        own->color = 5;
        EXPECT_EQ(p.e[0]->ElmAttr()->color, 1);
        EXPECT_EQ(p.e[3]->ElmAttr()->color, 1);
        EXPECT_EQ(p.e[1]->ElmAttr()->color, 5);
        // The record's own block is the one it hands out from then on.
        EXPECT_EQ(p.e[1]->GetElmAttr(), own);
        EXPECT_EQ(p.e[1]->ElmAttr(), own);

        // The last holder of a set keeps the very block, so a pointer read before stays good.
        const VCElmAttr* lone = p.e[2]->ElmAttr();
        EXPECT_EQ(p.e[2]->GetElmAttr(), lone);
        EXPECT_EQ(VCElmAttrSharedNum(), before + 1);
    }
    EXPECT_EQ(VCElmAttrSharedNum(), before);
}

TEST(VCElmAttrRef, SetsAreEqualOnlyWhenEveryStoredBitIs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    VCElmAttr other = Attr(1);
    other.reserved[3] = 8;
    Lines p({Attr(1, 0.0), Attr(1, -0.0), Attr(1, nan), Attr(1, nan), Attr(1), other});
    EXPECT_NE(p.e[0]->ElmAttr(), p.e[1]->ElmAttr());
    EXPECT_EQ(p.e[2]->ElmAttr(), p.e[3]->ElmAttr());
    EXPECT_TRUE(std::isnan(p.e[2]->ElmAttr()->arrowScaleS));
    EXPECT_NE(p.e[4]->ElmAttr(), p.e[5]->ElmAttr());
    EXPECT_TRUE(std::signbit(p.e[1]->ElmAttr()->arrowScaleS));
}

TEST(VCElmAttrRef, ReadAndCopiedRecordsShareAndWriteTheSameBytes)
{
    Lines p({Attr(1), Attr(2), Attr(1)});
    p.e[1]->GetElmAttr()->font = 3;
    const Bytes bytes = WriteBytes(p.cdb);

    VCCdb back;
    CMemFile f = MemOf(bytes);
    ASSERT_EQ(back.Read(&f, nullptr), 1);
    EXPECT_EQ(WriteBytes(back), bytes);
    auto* grp = static_cast<VGdbTbl*>(back.TopData());
    std::vector<const VCElm*> e;
    for (VGdbRec* r = grp->TopData(); r; r = grp->NextData(r)) e.push_back(static_cast<const VCElm*>(r));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->ElmAttr(), e[2]->ElmAttr());
    EXPECT_EQ(e[0]->ElmAttr(), p.e[0]->ElmAttr());
    EXPECT_EQ(e[1]->ElmAttr()->font, 3);

    std::unique_ptr<VGdbRec> copy(e[1]->Clone());
    EXPECT_EQ(static_cast<VCElm*>(copy.get())->ElmAttr(), e[1]->ElmAttr());
    static_cast<VCElm*>(copy.get())->GetElmAttr()->font = 4;
    EXPECT_EQ(e[1]->ElmAttr()->font, 3);
}

TEST(VCElmAttrRef, AChangeOfASharedSetUndoesAndRedoesAlone)
{
    VGdbUndo undo;
    Lines p({Attr(1), Attr(1), Attr(1)});
    p.cdb.SetUndo(&undo, 1);
    const Bytes before = WriteBytes(p.cdb);
    undo.Begin("属性");
    auto* changed = new VCElmAttr(*p.e[1]->ElmAttr());
    changed->color = 9;
    ASSERT_EQ(p.e[1]->SetElmAttr(changed), 1);
    undo.End();
    const Bytes after = WriteBytes(p.cdb);
    EXPECT_NE(after, before);
    EXPECT_EQ(p.e[0]->ElmAttr()->color, 1);
    EXPECT_EQ(p.e[2]->ElmAttr()->color, 1);
    ASSERT_EQ(undo.ExecuteUndo(nullptr), 1);
    EXPECT_EQ(WriteBytes(p.cdb), before);
    ASSERT_EQ(undo.ExecuteRedo(nullptr), 1);
    EXPECT_EQ(WriteBytes(p.cdb), after);
    EXPECT_EQ(p.e[0]->ElmAttr()->color, 1);
}
