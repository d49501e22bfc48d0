// Leader texts: where the placed copy lands for each way the last segment runs, which records an
// annotation holds after setting a leader once or twice, and that releasing shows the text again.

#include "VCadStrHiki.h"
#include "VCBuff.h"
#include "VCadDocTestUtil.h"
#include "VGBounds.h"
#include "VPoly.h"
#include "VRect.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// Builds leader annotations from short texts and checks positions, record numbers and record
// counts against values worked out by hand. MakeText supplies the source shape, and Build passes
// placement, gap, flags and points to VCadStrCreateHiki, which fills the list of a Built with a
// text copy and, from two points up, a leader line. The geometry tests read that list directly.
// The last test hands the records to an annotation made by VCadStrCreateParts, and from then on
// Built must no longer own them.
VString* MakeText(const char* s)
{
    auto* t = new VString;
    t->text = s;
    t->prm.height = 1.0;
    t->prm.width = 1.0;
    t->p1 = VPt{50.0, 50.0};
    t->p2 = VPt{50.0, 50.0};
    return t;
}

struct Built {
    std::vector<VGdbRec*> recs;
    VCBuff list;
    // Clear(1) deletes the records along with the list, Clear(0) drops just the entries. A test
    // that passes the records on must call Clear(0) first, or they would be deleted twice.
    ~Built() { list.Clear(1); }
    // Gives the first record of the type, or null. The cast relies on the list holding nothing but
    // VCElm records.
    VCElm* OfType(int type)
    {
        for (int i = 0; i < list.GetNum(); ++i)
            if (list.Get(i)->TypeNo() == type) return static_cast<VCElm*>(list.Get(i));
        return nullptr;
    }
    VRect TextBox()
    {
        VCElm* e = OfType(VCADSTR_TYPE_TEXT);
        // Without a text copy the box is a default VRect, so the coordinate checks can report the
        // failure without following a null pointer.
        return e ? VShapeToVRect(e->GetVShape()) : VRect();
    }
};

int Build(VCElm* text, BYTE place, double gap, std::vector<VPt> pts, Built* out, BYTE flags = 0)
{
    VCadStrHikiPrm prm;
    prm.place = place;
    prm.gap = gap;
    prm.flags = flags;
    VCElmAttr attr;
    // 3 is the matrix number and 2 the layer number; the leader line test expects these same
    // values on the records. The result is 1 when something was built and 0 when the input was
    // unusable.
    return VCadStrCreateHiki(text, 3, 2, &attr, &prm, static_cast<int>(pts.size()), pts.data(), nullptr, &out->list);
}

TEST(VCadStrHiki, StoredBlockIs24BytesWithTheFieldsAtTheirOffsets)
{
    EXPECT_EQ(offsetof(VCadStrHikiPrm, place), 0u);
    // The double is aligned to 8, so seven unused bytes follow the placement byte.
    EXPECT_EQ(offsetof(VCadStrHikiPrm, gap), 8u);
    EXPECT_EQ(offsetof(VCadStrHikiPrm, flags), 16u);
    // Placement 4, gap 2.5 (40 04 00 .. as a little-endian double), keep horizontal.
    const unsigned char bytes[24] = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 1};
    VCadStrHikiPrm p;
    ASSERT_EQ(VCadStrHikiPrmFromBytes(bytes, sizeof bytes, &p), 1);
    EXPECT_EQ(p.place, 4);
    EXPECT_DOUBLE_EQ(p.gap, 2.5);
    EXPECT_EQ(p.flags, 1);
    // A short block, a placement above 9 and a negative gap leave the parameters as they were.
    VCadStrHikiPrm keep;
    // One byte less than the 24 of the block is already too short.
    EXPECT_EQ(VCadStrHikiPrmFromBytes(bytes, 23, &keep), 0);
    // Only the placement is out of range here, one above the limit of 9; the gap bytes are all
    // zero.
    unsigned char bad[24] = {10};
    EXPECT_EQ(VCadStrHikiPrmFromBytes(bad, 24, &keep), 0);
    // Bytes 14 and 15 are the top of the little-endian gap at offset 8: 0xBFF0 there makes it
    // -1.0.
    unsigned char negative[24] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF};
    EXPECT_EQ(VCadStrHikiPrmFromBytes(negative, 24, &keep), 0);
    // Placement 1 and gap 1.0 are the defaults of a new block, so three refused reads have written
    // nothing.
    EXPECT_EQ(keep.place, 1);
    EXPECT_DOUBLE_EQ(keep.gap, 1.0);
}

TEST(VCadStrHiki, CopySitsAboveTheLastSegmentAndReadsLeftToRight)
{
    TestTree tree;
    VCElm* text = tree.Add(MakeText("AB"));
    // The expected edges are built from the measured text width, so the test does not depend on
    // particular font metrics.
    const double w = static_cast<VString*>(text->GetVShape())->GetDx(-1);
    ASSERT_GT(w, 0.0);
    struct Case {
        std::vector<VPt> pts;
        BYTE place;
        double x1, y1, x2;
    };
    const Case cases[] = {
        // Placement 0 on (0,0)-(10,0): the box's bottom-left corner one above the start.
        {{{0, 0}, {10, 0}}, 0, 0.0, 1.0, w},
        // The same points reversed: the segment points left, so the box ends above (10, 0).
        {{{10, 0}, {0, 0}}, 0, 10.0 - w, 1.0, 10.0},
        // One point: as if the segment pointed along +x from it.
        {{{5, 5}}, 0, 5.0, 6.0, 5.0 + w},
        // Placement 2 puts the box's bottom-right corner above the segment's end.
        {{{0, 0}, {10, 0}}, 2, 10.0 - w, 1.0, 10.0},
    };
    for (const Case& c : cases) {
        Built b;
        ASSERT_EQ(Build(text, c.place, 1.0, c.pts, &b), 1);
        const VRect r = b.TextBox();
        EXPECT_NEAR(r.x1, c.x1, 1e-9);
        // The bottom edge is the segment's level plus the gap of 1.0: 0 + 1 = 1 on the x axis, and
        // 5 + 1 = 6 for the single point.
        EXPECT_NEAR(r.y1, c.y1, 1e-9);
        EXPECT_NEAR(r.x2, c.x2, 1e-9);
        const auto* copy = static_cast<VString*>(b.OfType(VCADSTR_TYPE_TEXT)->GetVShape());
        // This must hold for the leftward segment too, where simply following the segment's
        // direction would turn the text upside down.
        EXPECT_LT(copy->p1.x, copy->p2.x) << "the copy reads left to right";
        EXPECT_TRUE(copy->prm.flag & VSTRF_READABLE);
        EXPECT_EQ(b.list.GetNum(), c.pts.size() >= 2 ? 2 : 1) << "one point draws no leader line";
    }
}

TEST(VCadStrHiki, BeyondTheEndTheTextStartsTheGapAfterTheLastPoint)
{
    TestTree tree;
    VCElm* text = tree.Add(MakeText("ABC"));
    const double w = static_cast<VString*>(text->GetVShape())->GetDx(-1);
    Built right;
    ASSERT_EQ(Build(text, 9, 1.5, {{0, 0}, {10, 0}}, &right), 1);
    VRect r = right.TextBox();
    // The last point at x = 10 plus the gap of 1.5 gives 11.5.
    EXPECT_NEAR(r.x1, 11.5, 1e-9);
    EXPECT_NEAR((r.y1 + r.y2) / 2.0, 0.0, 1e-9) << "centred on the segment's line";
    // Pointing left, turned or kept horizontal, the text ends the gap before the last point.
    for (BYTE flags : {BYTE(0), VCADSTRHIKI_FLAG_HORZ}) {
        Built left;
        ASSERT_EQ(Build(text, 9, 1.5, {{10, 0}, {0, 0}}, &left, flags), 1);
        r = left.TextBox();
        // The last point is now (0, 0), so the right edge lies at -1.5 and the left edge one text
        // width further out. Both flag values must give the same box.
        EXPECT_NEAR(r.x2, -1.5, 1e-9);
        EXPECT_NEAR(r.x1, -1.5 - w, 1e-9);
    }
}

TEST(VCadStrHiki, LeaderLineRunsThroughEveryPointWithTheGivenNumbers)
{
    TestTree tree;
    VCElm* text = tree.Add(MakeText("AB"));
    Built b;
    ASSERT_EQ(Build(text, 1, 1.0, {{0, 0}, {5, 5}, {10, 5}}, &b), 1);
    VCElm* line = b.OfType(VCADSTR_TYPE_LEADER);
    ASSERT_NE(line, nullptr);
    const auto* poly = static_cast<const VPoly*>(line->GetVShape());
    ASSERT_EQ(poly->GetPtNum(), 3);
    // The middle point is the bend at (5, 5); joining just the first and last points would lose
    // it.
    EXPECT_DOUBLE_EQ(poly->Pt(1)->x, 5.0);
    EXPECT_EQ(line->MatNo(), 3);
    EXPECT_EQ(line->LayerNo(), 2);
    EXPECT_EQ(b.OfType(VCADSTR_TYPE_TEXT)->MatNo(), 3);
}

TEST(VCadStrHiki, UnusableInputBuildsNothing)
{
    TestTree tree;
    VCElm* line = tree.Add(new VPoly);
    VCElm* text = tree.Add(MakeText("A"));
    Built b;
    // One Built serves all three calls, so a record left behind by any refusal shows in the final
    // count. The inputs are a shape that is no text, an empty point list and a null element.
    EXPECT_EQ(Build(line, 0, 1.0, {{0, 0}, {1, 0}}, &b), 0);
    EXPECT_EQ(Build(text, 0, 1.0, {}, &b), 0);
    EXPECT_EQ(Build(nullptr, 0, 1.0, {{0, 0}}, &b), 0);
    EXPECT_EQ(b.list.GetNum(), 0);
}

int Count(VCParts* parts, int type, bool hidden = false)
{
    int n = 0;
    // Records that IsOKRec refuses are passed over even if they are still linked in the
    // annotation.
    for (VGdbRec* r = parts->TopData(); r; r = parts->NextData(r))
        if (r->IsOKRec() && r->TypeNo() == type && (!hidden || (r->GetFlag() & 1u))) ++n;
    return n;
}

TEST(VCadStrHiki, SettingTwiceLeavesOneCopyAndOneLineAndReleaseShowsTheText)
{
    TestTree tree;
    VCElm* text = tree.Add(MakeText("AB"));
    VCParts* parts = VCadStrCreateParts(text);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->TypeNo(), VCADSTR_TYPE_PARTS);
    // Wrapping puts the annotation between the text and its former parent: the group now holds
    // parts, and parts holds the text.
    EXPECT_EQ(text->GetParent(-1), parts);
    EXPECT_EQ(parts->GetParent(-1), tree.grp);
    EXPECT_EQ(VCadStrCreateParts(text), parts) << "a wrapped text keeps its annotation";
    EXPECT_EQ(VCadStrDeleteHiki(parts), 0) << "nothing to release yet";

    for (int round = 0; round < 2; ++round) {
        Built b;
        // In the second round the source text is already hidden, and it must still be usable for
        // building a copy.
        ASSERT_EQ(Build(text, 1, 1.0, {{0, 0}, {10, 0}}, &b), 1);
        VCBuff list;
        list.Add(&b.list);
        // The records are about to belong to the annotation, so b gives them up here before its
        // destructor runs.
        b.list.Clear(0);
        ASSERT_NE(VCadStrSetHiki(parts, &list), 0);
    }
    // Two rounds still leave one of each, so setting a leader replaces the earlier one.
    EXPECT_EQ(Count(parts, VCADSTR_TYPE_TEXT), 1);
    EXPECT_EQ(Count(parts, VCADSTR_TYPE_LEADER), 1);
    EXPECT_TRUE(text->GetFlag() & 1u) << "the source text is hidden while it has a leader";

    EXPECT_EQ(VCadStrDeleteHiki(parts), 1);
    // The source text is still in the annotation but is not counted, because its type differs from
    // that of the placed copy.
    EXPECT_EQ(Count(parts, VCADSTR_TYPE_TEXT), 0);
    EXPECT_EQ(Count(parts, VCADSTR_TYPE_LEADER), 0);
    EXPECT_FALSE(text->GetFlag() & 1u);
    EXPECT_EQ(text->GetParent(-1), parts) << "the annotation stays, holding the shown text";
}

} // namespace
