// Records with equal attributes share one set: a write through one record touches no other, the
// stored bytes and undo stay as they were, and the set goes with its last record.

#include "VGdbTestUtil.h"

#include "VCElmAttrRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {
// Checks that VCElm records with equal attributes hold one common VCElmAttr block and that no
// record sees another's changes. ElmAttr reads without disturbing the sharing, while GetElmAttr
// returns a block for writing and first parts the record from any others that hold it. SetElmAttr
// takes over a block made with new. VCElmAttrSharedNum covers the whole process, so tests compare
// it with the number they started from.
VCElmAttr Attr(BYTE color, double scale = 1.0)
{
    VCElmAttr a;
    a.color = color;
    a.arrowScaleS = scale;
    a.reserved[3] = 7;
    return a;
}

// A small tree with one line per attribute set. The tree owns the records, so the pointers in e
// are good only as long as cdb lives.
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
        // Colours 1, 1, 2, 1 make two sets, three records holding the first.
        EXPECT_EQ(VCElmAttrSharedNum(), before + 2);
        EXPECT_EQ(p.e[0]->ElmAttr(), p.e[1]->ElmAttr());
        EXPECT_EQ(p.e[0]->ElmAttr(), p.e[3]->ElmAttr());
        EXPECT_NE(p.e[0]->ElmAttr(), p.e[2]->ElmAttr());

        const VCElmAttr* shared = p.e[0]->ElmAttr();
        // Asking for write access is enough to split the record off, even before anything is
        // written.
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
        // Neither the block split off for record 1 nor the one record 2 took over counts as shared
        // any more, which leaves the set of colour 1.
        EXPECT_EQ(VCElmAttrSharedNum(), before + 1);
    }
    EXPECT_EQ(VCElmAttrSharedNum(), before);
}

TEST(VCElmAttrRef, SetsAreEqualOnlyWhenEveryStoredBitIs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    VCElmAttr other = Attr(1);
    other.reserved[3] = 8;
    // Comparing the doubles as numbers would fail both ways: 0.0 equals -0.0 though their bits
    // differ, and a NaN is unequal to itself though its bits agree. The last pair differs in a
    // reserved byte only.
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
    // Leaves one record with a block of its own, so the bytes written come from shared and
    // unshared records alike.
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
    // Sharing reaches across roots: a record read into another tree holds the block of the first
    // tree's equal record.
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
    // The new values go into a separate copy, because the current block is still held by the two
    // neighbours.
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

// Holds are numbers into one table that reuses the numbers let go: through a seeded run of
// sharing, writing through, replacing, clearing, copying and deleting, every record reads exactly
// the attributes a plain model of its own says, and the table ends with the sets it began with.
TEST(VCElmAttrRef, EveryRecordReadsItsOwnAttributesThroughReusedNumbers)
{
    const int before = VCElmAttrSharedNum();
    // A fixed seed gives the same run each time, so a failing step can be repeated.
    std::mt19937 rng(63);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Three colours and two pens allow only six different sets, so new records often find an equal
    // one to share.
    const auto some = [&] {
        VCElmAttr a = Attr(static_cast<BYTE>(pick(3)));
        a.pen = static_cast<BYTE>(pick(2));
        return a;
    };
    // Entry i of model describes record i, so each operation below has to change both lists alike.
    std::vector<std::unique_ptr<VCElm>> recs;
    std::vector<std::optional<VCElmAttr>> model;
    const auto check = [&] {
        for (size_t i = 0; i < recs.size(); ++i) {
            const VCElmAttr* a = recs[i]->ElmAttr();
            ASSERT_EQ(a != nullptr, model[i].has_value()) << i;
            if (a) {
                EXPECT_TRUE(VCElmAttrSame(*a, *model[i])) << i;
            }
        }
    };
    for (int step = 0; step < 4000; ++step) {
        // With no records left the only possible step is to make one; otherwise 0 to 6 are drawn,
        // and 6 falls to the default, which deletes.
        const int op = recs.empty() ? 0 : pick(7);
        const size_t i = recs.empty() ? 0 : static_cast<size_t>(pick(static_cast<int>(recs.size())));
        switch (op) {
        case 0: {
            const VCElmAttr a = some();
            recs.emplace_back(VCElmClone(new VLine(0, 0, 1, 1), &a));
            model.emplace_back(a);
            break;
        }
        case 1:
            // Null for a record whose attributes were cleared by case 3; the model then stays
            // empty too.
            if (VCElmAttr* own = recs[i]->GetElmAttr()) {
                own->font = static_cast<std::uint16_t>(step);
                model[i]->font = own->font;
            }
            break;
        case 2: {
            const VCElmAttr a = some();
            ASSERT_EQ(recs[i]->SetElmAttr(new VCElmAttr(a)), 1);
            model[i] = a;
            break;
        }
        case 3:
            recs[i]->SetElmAttr(nullptr);
            model[i].reset();
            break;
        case 4:
            recs.emplace_back(static_cast<VCElm*>(recs[i]->Clone()));
            model.push_back(model[i]);
            break;
        case 5: {
            const VCElmAttr a = some();
            // The new record is made before reset deletes the old one, so both hold their sets for
            // a moment.
            recs[i].reset(VCElmClone(nullptr, &a));
            model[i] = a;
            break;
        }
        default:
            recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        if (step % 50 == 0) check();
    }
    check();
    recs.clear();
    EXPECT_EQ(VCElmAttrSharedNum(), before);
}

// Enough blocks at once that their numbers run past the table's first chunk: each record still
// reads its own, and deleting every other record and making new ones reuses numbers cleanly.
TEST(VCElmAttrRef, NumbersPastTheFirstChunkNameTheirOwnBlocks)
{
    const int n = 70000;
    std::vector<std::unique_ptr<VCElm>> recs;
    const auto own = [](int i) {
        auto* a = new VCElmAttr;
        // The index is split over two fields to give each block its own value: 66000 is stored as
        // font 464 and pen 1, and 464 + 65536 gives it back.
        a->font = static_cast<std::uint16_t>(i);
        a->pen = static_cast<BYTE>(i >> 16);
        return a;
    };
    const auto check = [&](int shift) {
        for (int i = 0; i < n; ++i) {
            const VCElmAttr* a = recs[static_cast<size_t>(i)]->ElmAttr();
            ASSERT_NE(a, nullptr);
            // Only odd records are replaced later, so the even ones must still read their first
            // values.
            const int want = i % 2 ? i + shift : i;
            ASSERT_EQ(a->font | a->pen << 16, want) << i;
        }
    };
    for (int i = 0; i < n; ++i) {
        recs.emplace_back(VCElmClone(nullptr, nullptr));
        recs.back()->SetElmAttr(own(i));
    }
    check(0);
    // All odd records go before any new one is made, which leaves 35000 numbers free at once.
    for (int i = 1; i < n; i += 2) recs[static_cast<size_t>(i)].reset();
    for (int i = 1; i < n; i += 2) {
        recs[static_cast<size_t>(i)].reset(VCElmClone(nullptr, nullptr));
        // The shift by 3 makes the new value differ from the old one at the same index, so a block
        // left over from before would be noticed.
        recs[static_cast<size_t>(i)]->SetElmAttr(own(i + 3));
    }
    check(3);
}
