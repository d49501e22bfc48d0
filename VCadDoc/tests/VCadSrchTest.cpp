// The pick search: aperture, filter, hit rules, data-mode promotion, ordering and the settings.

#include "VCadDocTestUtil.h"

#include "VCBuff.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCircle.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPt.h"
#include "VRect.h"

#include "VGdbUndo.h"
#include "VUndoJob.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs pick searches over small hand-built record trees and checks which records come back, in
// what order and under which settings. Most tests add shapes to a TestTree, set up a VCadSrch,
// call Srch with a view matrix and a point, and compare the results by pointer. Without an output
// list Srch returns one record or null; with a VCBuff it returns how many records it appended. A
// switch table is linked to the searcher from outside, while flags, data mode and aperture are set
// on the searcher itself.
VPoly* Square(double x1, double y1, double x2, double y2, BYTE closed)
{
    auto* p = new VPoly;
    p->AddPt(x1, y1);
    p->AddPt(x2, y1);
    p->AddPt(x2, y2);
    p->AddPt(x1, y2);
    p->closed = closed;
    return p;
}

} // namespace

TEST(VCadSrch, ApertureInPaperUnitsIsStrict)
{
    VCadSrch srch;
    const VMatrix view = ViewScale(4.0);
    // The default aperture setting of 5 divided by the view scale of 4 gives 1.25 in drawing
    // units.
    EXPECT_DOUBLE_EQ(srch.GetPosAreaSizeP(view), 1.25);
    struct Row {
        double off;
        bool found;
    } rows[] = {{1.2, true}, {1.25, false}, {0.0, true}, {2.0, false}};
    for (const Row& r : rows) {
        // A fresh tree for each row leaves one candidate, so its distance alone decides. At 1.25
        // the distance equals the aperture and misses; 1.2 hits.
        TestTree t;
        VCElm* e = t.Add(new VLine(0, r.off, 10, r.off));
        const VPt at{5, 0};
        EXPECT_EQ(srch.Srch(view, t.root.get(), &at), r.found ? e : nullptr) << r.off;
    }
}

// Keys [34, 34, 12] in tree order come out as the third, the second, then the first.
TEST(VCadSrch, EqualKeysKeepTheExchangeSortOrder)
{
    TestTree t;
    // Distances 0.34 and 0.345 share key 34, so the 0.005 between them has no influence on the
    // order.
    VCElm* a = t.Add(new VLine(0, 0.34, 10, 0.34));
    VCElm* b = t.Add(new VLine(0, -0.345, 10, -0.345));
    VCElm* c = t.Add(new VLine(0, 0.12, 10, 0.12));
    VCadSrch srch;
    VCBuff out;
    const VPt at{5, 0};
    ASSERT_EQ(srch.Srch(ViewScale(4.0), t.root.get(), &at, &out), 3);
    // Traced on [a 34, b 34, c 12]: the first slot is exchanged with the smaller key 12, which
    // sends a to the last slot, behind b. The equal keys are then left alone, giving c, b, a. A
    // stable sort would give c, a, b and fail here.
    EXPECT_EQ(out.Get(0), c);
    EXPECT_EQ(out.Get(1), b);
    EXPECT_EQ(out.Get(2), a);
}

TEST(VCadSrch, ResultsAreAppendedAndNothingLeavesTheListAsItWas)
{
    TestTree t;
    VCElm* e = t.Add(new VLine(0, 0, 10, 0));
    VCadSrch srch;
    VCBuff out;
    // A record already in the list acts as a marker: it must stay at index 0 through both
    // searches.
    out.Add(t.grp, 0);
    const VPt far{50, 50};
    EXPECT_EQ(srch.Srch(ViewScale(4.0), t.root.get(), &far, &out), 0);
    EXPECT_EQ(out.GetNum(), 1);
    const VPt at{5, 0};
    // The return value counts what this call added, 1, and not the list length, which is now 2.
    EXPECT_EQ(srch.Srch(ViewScale(4.0), t.root.get(), &at, &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    EXPECT_EQ(out.Get(1), e);
}

// A coordinate-point part: one parts element whose point element is its reference element.
TEST(VCadSrch, DataModePromotesElementsToTheirPart)
{
    TestTree t;
    VCParts* parts = t.AddTbl(VCPartsClone());
    VCPartsElm* pe = t.AddTbl(VCPartsElmClone(), parts);
    VCElm* e1 = t.Add(new VLine(0, 0, 10, 0), pe);
    VCElm* e2 = t.Add(new VLine(0, 0.5, 10, 0.5), pe);
    // All three lines lie within 1.25 of (5, 0), so the filter and aperture pass each of them and
    // only the data mode changes the result.
    VCElm* loose = t.Add(new VLine(0, -0.5, 10, -0.5));
    const VPt at{5, 0};
    const VMatrix view = ViewScale(4.0);

    // e1 and e2 share one part, so both promoting modes must merge them into a single record. The
    // loose line has no part above it and is returned as itself in every mode.
    struct Row {
        VCS_DATA_MODE mode;
        std::vector<const VGdbRec*> expect;
    } rows[] = {
        {VCS_DATA_ELM, {e1, e2, loose}},
        {VCS_DATA_PARTSELM, {pe, loose}},
        {VCS_DATA_PARTS, {parts, loose}},
    };
    for (const Row& r : rows) {
        VCadSrch srch;
        srch.SetSrchDataMode(r.mode);
        VCBuff out;
        srch.Srch(view, t.root.get(), &at, &out);
        std::vector<const VGdbRec*> got;
        for (int i = 0; i < out.GetNum(); ++i) got.push_back(out.Get(i));
        // Sorting both sides by address takes the order out of the comparison, while a missing or
        // doubled record still shows.
        std::sort(got.begin(), got.end());
        std::vector<const VGdbRec*> want = r.expect;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << r.mode;
    }
}

TEST(VCadSrch, HiddenElementsAreFoundOnlyThroughTheirPart)
{
    TestTree t;
    VCPartsElm* pe = t.AddTbl(VCPartsElmClone());
    VCElm* inPart = t.Add(new VLine(0, 0, 10, 0), pe);
    VCElm* alone = t.Add(new VLine(0, 0.1, 10, 0.1));
    // Bit 0x1 marks an element as hidden. Both lines are near enough to be hit, so the misses
    // below come from this flag.
    inPart->SetFlag(0x1, 1);
    alone->SetFlag(0x1, 1);
    const VPt at{5, 0};
    const VMatrix view = ViewScale(4.0);
    VCadSrch srch;
    srch.SetSrchDataMode(VCS_DATA_ELM);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), nullptr);
    srch.SetSrchFlag(VCSRCH_HIDE, 1);
    // Letting hidden elements through the filter is not enough: in element mode the result would
    // be the hidden element itself, and that is still refused.
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), nullptr);
    srch.SetSrchDataMode(VCS_DATA_PARTSELM);
    VCBuff out;
    // Only one of the two hidden lines counts: inPart is reported as its visible part element,
    // while alone has nothing to be promoted to.
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at, &out), 1);
    EXPECT_EQ(out.Get(0), pe);
}

TEST(VCadSrch, CalculationFlagsAndRecordsDeletedUnderUndo)
{
    TestTree t;
    VCElm* calc = t.Add(new VLine(0, 0, 10, 0));
    calc->SetFlag(0x20 | 0x80 | 0x100, 1);
    const VPt at{5, 0};
    const VMatrix view = ViewScale(4.0);
    VCadSrch srch;
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), nullptr);
    srch.SetSrchFlag(VCSRCH_FLAG20 | VCSRCH_FLAG80, 1);
    // Found by the filter, but a pick never returns an element flagged 0x80 itself.
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), nullptr);

    // Declared before the tree that links to it, so it is destroyed after that tree.
    VGdbUndo undo;
    TestTree u;
    u.root->SetUndo(&undo, 1);
    VCElm* dead = u.Add(new VLine(0, 0, 10, 0));
    // The deletion has to fall between the start of the job and End to be recorded by the undo.
    VUndoJob job(&undo, "del");
    dead->DelData();
    job.End();
    VCadSrch plain;
    EXPECT_EQ(plain.Srch(view, u.root.get(), &at), nullptr);
}

TEST(VCadSrch, InsideRuleFindsAClosedShapeUnderTheCursor)
{
    TestTree t;
    VCElm* closed = t.Add(Square(0, 0, 100, 100, 1));
    t.Add(Square(200, 0, 300, 100, 0));
    const VMatrix view = ViewScale(4.0);
    VCadSrch srch;
    const VPt mid{50, 50}, openMid{250, 50};
    // The centre is 50 away from every edge, far beyond the aperture of 1.25, so the outline
    // cannot give a hit and only the inside rule can.
    EXPECT_EQ(srch.Srch(view, t.root.get(), &mid), nullptr);
    srch.SetSrchFlag(VCSRCH_IN, 1);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &mid), closed);
    // The second square has the same size but closed is 0, so it has no inside to be found by.
    EXPECT_EQ(srch.Srch(view, t.root.get(), &openMid), nullptr);
    // A shape under the cursor sorts before an outline that is nearer than the aperture.
    VCElm* line = t.Add(new VLine(40, 50.1, 60, 50.1));
    VCBuff out;
    EXPECT_EQ(srch.Srch(view, t.root.get(), &mid, &out), 2);
    EXPECT_EQ(out.Get(0), closed);
    EXPECT_EQ(out.Get(1), line);
}

// Under a matrix of X scale 2 and Y scale 1 the circle is hit through its polyline, and the
// element-space distance counts twice.
TEST(VCadSrch, UnequalScalesHitThroughThePolyline)
{
    TestTree t;
    VGMatrix gm;
    gm.Scale(2.0, 1.0);
    const int slot = t.Mat(gm);
    VCElm* c = t.Add(new VCircle(0, 0, 10));
    c->SetMatNo(slot);
    // At view scale 1 the aperture setting is also its size in drawing units, so 4 and 3 below
    // compare directly with the distances.
    const VMatrix view = ViewScale(1.0);
    VCadSrch srch;
    // Above the circle the element-space distance 1.5 counts as 3 on paper, although the sheet
    // shows 1.5: an aperture of 3 misses, 4 hits.
    const VPt above{0, 11.5};
    srch.SetPosAreaSize(4);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &above), c);
    srch.SetPosAreaSize(3);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &above), nullptr);
    const VPt right{21, 0};
    // The circle reaches x = 20 on the sheet. The point 21 is 10.5 in element space, about 0.5 off
    // the outline, which counts as about 1 and stays under the aperture of 3.
    EXPECT_EQ(srch.Srch(view, t.root.get(), &right), c);
}

TEST(VCadSrch, RecordsWithoutShapeOrAttributesAreNeverHit)
{
    TestTree t;
    // Neither record goes through t.Add: this one has no shape and no attributes, the next gets a
    // shape only.
    auto* bare = new VCElm;
    t.grp->AddData(bare);
    auto* noAttr = new VCElm;
    noAttr->SetVShape(new VLine(0, 0, 10, 0));
    t.grp->AddData(noAttr);
    VCadSw sw;
    const VPt at{5, 0};
    const VMatrix view = ViewScale(4.0);
    VCadSrch srch;
    VCBuff list;
    list.Add(bare, 0);
    VCBuff out;
    EXPECT_EQ(srch.Srch(view, &list, &at, &out), 0);
    // With a table linked the filter also consults the switches, and it must cope with the
    // incomplete records there as well.
    srch.SetVCadSw(&sw);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), nullptr);
    srch.SetSnapType(VCSNAP_END | VCSNAP_ON, 0);
    VPt out2;
    EXPECT_EQ(srch.Snap(view, t.root.get(), at, &at, nullptr, &out2, nullptr, nullptr), 0);
    // Nor are they members of an area.
    srch.SetSrchFlag(VCSRCH_CROSS | VCSRCH_IN | VCSRCH_FACE, 0);
    // The area encloses the whole line of noAttr, so its position cannot be the reason for the
    // count of 0.
    const VRect area(-10, -10, 20, 20);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &area, &out), 0);
    EXPECT_EQ(srch.Srch(view, &list, &area, &out), 0);
}

TEST(VCadSrch, SwitchTableRefusesWhatIsNotSearched)
{
    TestTree t;
    VCElm* e = t.Add(new VLine(0, 0, 10, 0));
    VCadSw sw;
    VCadSrch srch;
    srch.SetVCadSw(&sw);
    const VPt at{5, 0};
    const VMatrix view = ViewScale(4.0);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), e);
    // The searcher holds a link and not a copy, so a switch changed after SetVCadSw takes effect
    // in the next search.
    sw.SetSrchSw(VCADSWID_SHAPE, VShapeIDLine, VCADSW_OFF);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), nullptr);
    srch.SetSrchFlag(VCSRCH_ALL, 1);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), e);
    // Mode 3 takes the flag away again, so the switches count for the last check. There the draw
    // switch alone is off, and that is enough to refuse the line.
    srch.SetSrchFlag(VCSRCH_ALL, 3);
    sw.SetSrchSw(VCADSWID_SHAPE, VShapeIDLine, VCADSW_ON);
    sw.SetDrawSw(VCADSWID_SHAPE, VShapeIDLine, VCADSW_OFF);
    EXPECT_EQ(srch.Srch(view, t.root.get(), &at), nullptr);
}

TEST(VCadSrch, SearchFlagModes)
{
    VCadSrch s;
    // Traced through the modes: 0 sets 0x0107 outright, 3 removes 0x0003 and leaves 0x0104, 4
    // changes nothing, 2 with 0x0100 leaves 0x0100, and 1 adds 0x0001 to make 0x0101.
    s.SetSrchFlag(0x0107, 0);
    s.SetSrchFlag(0x0003, 3);
    EXPECT_EQ(s.GetSrchFlag(), 0x0104);
    s.SetSrchFlag(0xFFFF, 4);
    EXPECT_EQ(s.GetSrchFlag(), 0x0104);
    s.SetSrchFlag(0x0100, 2);
    EXPECT_EQ(s.GetSrchFlag(), 0x0100);
    s.SetSrchFlag(0x0001, 1);
    EXPECT_EQ(s.IsSrchFlag(0x0001), 1);
    EXPECT_EQ(s.IsSrchFlag(0x0004), 0);
}

TEST(VCadSrch, CopiesCarryTheSettingsButNotTheLinks)
{
    VCadSw sw;
    VCadSrch page;
    page.SetVCadSw(&sw);
    page.SetSrchDataMode(VCS_DATA_PARTS);
    page.SetLayerIsTopMode(1);
    page.SetSrchFlag(0x0102, 0);
    page.SetSnapType(0x0006, 0);
    page.SetSrhcDivCnt(4);
    page.SetPosAreaSize(9);
    // The copy takes over flags, snap type, division count and aperture. The table link, data mode
    // and layer mode of the page are not carried along.
    VCadSrch copy(page);
    EXPECT_EQ(copy.GetVCadSw(), nullptr);
    EXPECT_EQ(copy.GetSrchDataMode(), VCS_DATA_PARTSELM);
    EXPECT_EQ(copy.GetLayerIsTopMode(), 0);
    EXPECT_EQ(copy.GetSrchFlag(), 0x0102);
    EXPECT_EQ(copy.GetSnapType(), 0x0006);
    EXPECT_EQ(copy.GetDivCnt(), 4);
    EXPECT_EQ(copy.GetPosAreaSize(), 9);
    VCadSrch target;
    target.SetSrchDataMode(VCS_DATA_ELM);
    // Assignment leaves the target's own data mode in place, so it stays at VCS_DATA_ELM although
    // the page has VCS_DATA_PARTS.
    target = page;
    EXPECT_EQ(target.GetSrchDataMode(), VCS_DATA_ELM);
    EXPECT_EQ(target.GetVCadSw(), nullptr);
}

TEST(VCadSrch, SettingsRecordBytes)
{
    VCadSrch s;
    s.SetSrchDataMode(VCS_DATA_PARTS);
    s.SetSrchFlag(0x0102, 0);
    s.SetSnapType(0x0807, 0);
    s.SetSrhcDivCnt(3);
    s.SetPosAreaSize(7);
    s.SetLayerIsTopMode(1);
    CMemFile f;
    ASSERT_EQ(s.Write(&f), 1);
    // The record is 18 bytes: version, data mode, search flags, snap type, division count,
    // aperture and layer mode. Reordering or resizing a field breaks stored settings.
    const Bytes expect = ByteBuilder().u8(1).i32(2).u16(0x0102).u16(0x0807).i32(3).i32(7).u8(1).get();
    EXPECT_EQ(f.Bytes(), expect);

    VCadSrch r;
    // Reading starts from the expected bytes and not from what Write produced, so an error made
    // alike in both directions cannot cancel out.
    CMemFile in = MemOf(expect);
    ASSERT_EQ(r.Read(&in), 1);
    EXPECT_EQ(r.GetSrchDataMode(), VCS_DATA_PARTS);
    EXPECT_EQ(r.GetSnapType(), 0x0807);
    EXPECT_EQ(r.GetDivCnt(), 3);
    EXPECT_EQ(r.GetPosAreaSize(), 7);
    EXPECT_EQ(r.GetLayerIsTopMode(), 1);

    // Version 2 is refused untouched; a short record fails with what it read.
    Bytes v2 = expect;
    v2[0] = 2;
    VCadSrch untouched;
    CMemFile bad = MemOf(v2);
    EXPECT_EQ(untouched.Read(&bad), 0);
    EXPECT_EQ(untouched.GetPosAreaSize(), 5);
    // Nine bytes hold the version, data mode and both flag words (1 + 4 + 2 + 2) and end before
    // the division count. Read returns 0 yet the data mode has already changed, so after a failure
    // the old settings cannot be relied on.
    Bytes shortRec(expect.begin(), expect.begin() + 9);
    CMemFile cut = MemOf(shortRec);
    EXPECT_EQ(untouched.Read(&cut), 0);
    EXPECT_EQ(untouched.GetSrchDataMode(), VCS_DATA_PARTS);
}

TEST(VCadSrch, ListSearchTakesElementsAsThemselves)
{
    TestTree t;
    VCPartsElm* pe = t.AddTbl(VCPartsElmClone());
    VCElm* inPart = t.Add(new VLine(0, 0, 10, 0), pe);
    inPart->SetFlag(0x80, 1);
    VCadSrch srch;
    srch.SetSrchFlag(VCSRCH_FLAG80, 1);
    VCBuff list;
    list.Add(inPart, 0);
    VCBuff out;
    const VPt at{5, 0};
    EXPECT_EQ(srch.Srch(ViewScale(4.0), &list, &at, &out), 1);
    // Unlike a tree search, a list search neither promotes the line to its part element nor drops
    // it for carrying flag 0x80.
    EXPECT_EQ(out.Get(0), inPart);
}

TEST(VCadSrch, AtMostThirtyCandidates)
{
    TestTree t;
    // The farthest line is 0.39 away, well inside 1.25, so all 40 qualify and only the limit
    // brings the count to 30.
    for (int i = 0; i < 40; ++i) t.Add(new VLine(0, 0.01 * i, 10, 0.01 * i));
    VCadSrch srch;
    VCBuff out;
    const VPt at{5, 0};
    EXPECT_EQ(srch.Srch(ViewScale(4.0), t.root.get(), &at, &out), 30);
}
