#include "CMemFile.h"
#include "VCadDrawTestUtil.h"
#include "VLine.h"
#include "VString.h"
#include "VTestDeadRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace rendertest;

// A new table switches everything on, for any index, and -1 or a kind out of range answers 1.
TEST(VCadSw, NewTableAnswersOnEverywhere)
{
    VCadSw sw;
    for (int k = 0; k < VCADSWID_NUM; ++k) {
        const auto kind = static_cast<VCADSWID>(k);
        for (int i : {0, 5, 300}) {
            EXPECT_EQ(sw.IsDrawOK(kind, i), VCADSW_ON);
            EXPECT_EQ(sw.IsSrchOK(kind, i), VCADSW_ON);
            EXPECT_EQ(sw.IsSnapOK(kind, i), VCADSW_ON);
        }
    }
    sw.SetDrawSw(VCADSWID_LAYER, 3, VCADSW_OFF);
    sw.SetDrawSw(VCADSWID_LAYER, -1, VCADSW_OFF);
    EXPECT_EQ(sw.IsDrawOK(VCADSWID_LAYER, -1), VCADSW_ON);
    EXPECT_EQ(sw.IsDrawOK(static_cast<VCADSWID>(12), 0), VCADSW_ON);
    EXPECT_EQ(sw.IsDrawOK(static_cast<VCADSWID>(-1), 0), VCADSW_ON);
}

// Setters: only 1 switches on, 2 greys the draw switch, -1 reaches the cells that exist.
TEST(VCadSw, SettersFollowTheValueRules)
{
    VCadSw sw;
    sw.SetDrawSw(VCADSWID_LAYER, 5, VCADSW_GRAY);
    EXPECT_EQ(sw.IsDrawOK(VCADSWID_LAYER, 5), VCADSW_GRAY);
    sw.SetDrawSw(VCADSWID_LAYER, 5, static_cast<VCADSW>(3));
    EXPECT_EQ(sw.IsDrawOK(VCADSWID_LAYER, 5), VCADSW_OFF);
    sw.SetSrchSw(VCADSWID_LAYER, 5, VCADSW_GRAY);
    EXPECT_EQ(sw.IsSrchOK(VCADSWID_LAYER, 5), VCADSW_OFF);
    EXPECT_EQ(sw.IsSnapOK(VCADSWID_LAYER, 5), VCADSW_ON);

    // Kind 9 never set: switching all of it off changes nothing, and reading it creates no cell.
    sw.SetSnapSw(VCADSWID_SHAPE, -1, VCADSW_OFF);
    EXPECT_EQ(sw.IsSnapOK(VCADSWID_SHAPE, 3), VCADSW_ON);
    sw.SetSrchSw(VCADSWID_SHAPE, -1, VCADSW_OFF);
    EXPECT_EQ(sw.IsSrchOK(VCADSWID_SHAPE, 2), VCADSW_ON);
    EXPECT_EQ(sw.GetTable(VCADSWID_SHAPE)->GetNum(), 0);
    // Set at 14: the table holds cells up to it, -1 reaches those, and a later cell reads the default.
    sw.SetSrchSw(VCADSWID_SHAPE, 14, VCADSW_OFF);
    sw.SetSrchSw(VCADSWID_SHAPE, -1, VCADSW_OFF);
    EXPECT_EQ(sw.IsSrchOK(VCADSWID_SHAPE, 2), VCADSW_OFF);
    sw.SetSrchSw(VCADSWID_SHAPE, 14, VCADSW_ON);
    EXPECT_EQ(sw.IsSrchOK(VCADSWID_SHAPE, 14), VCADSW_ON);
    EXPECT_EQ(sw.IsSrchOK(VCADSWID_SHAPE, 20), VCADSW_ON);
    EXPECT_EQ(sw.GetTable(VCADSWID_SHAPE)->GetNum(), 15);

    sw.SetDrawSwAll(VCADSW_OFF);
    EXPECT_EQ(sw.IsDrawOK(VCADSWID_LAYER, 0), VCADSW_OFF);
    EXPECT_EQ(sw.IsDrawOK(VCADSWID_LAYER, 200), VCADSW_ON);
    sw.Clear();
    EXPECT_EQ(sw.IsDrawOK(VCADSWID_LAYER, 5), VCADSW_ON);
}

// Queries of any index, and setting a cell to what it reads, leave the tables empty; the matrix
// number INT_MAX has no cell and answers as out of range.
TEST(VCadSw, HugeIndicesReadWithoutGrowing)
{
    VCadSw sw;
    for (int i : {1500000000, INT_MAX, 70000})
        for (int k = 0; k < VCADSWID_NUM; ++k) {
            const auto kind = static_cast<VCADSWID>(k);
            EXPECT_EQ(sw.IsDrawOK(kind, i), VCADSW_ON);
            EXPECT_EQ(sw.IsSrchOK(kind, i), VCADSW_ON);
            EXPECT_EQ(sw.IsSnapOK(kind, i), VCADSW_ON);
            sw.SetDrawSw(kind, i, VCADSW_ON);
            sw.SetSnapSw(kind, i, VCADSW_ON);
        }
    for (int k = 0; k < VCADSWID_NUM; ++k) EXPECT_EQ(sw.GetTable(static_cast<VCADSWID>(k))->GetNum(), 0) << k;

    Page pg;
    VCElm* line = pg.Add(new VLine(0, 0, 10, 0));
    line->SetLayerNo(1500000000);
    line->SetMatNo(INT_MAX);
    pg.sw.SetSnapSw(VCADSWID_MAT, 0, VCADSW_OFF);
    EXPECT_EQ(VIsSnapOK(line, &pg.sw, 0), 1);
    EXPECT_EQ(VIsDrawOK(line, &pg.sw, 0), 1);
    EXPECT_EQ(VIsDrawGray(&pg.sw, 1500000000, -1, 0, line->GetElmAttr(), line), 0);
    EXPECT_EQ(pg.sw.GetTable(VCADSWID_LAYER)->GetNum(), 0);
    EXPECT_EQ(pg.sw.GetTable(VCADSWID_MAT)->GetNum(), 1);
}

// The stream: version 1, count 12, twelve byte-array streams; copies and reads give the same table.
TEST(VCadSw, StreamRoundTripsAndRejectsDamage)
{
    VCadSw sw;
    sw.SetDrawSw(VCADSWID_COLOR, 2, VCADSW_GRAY);
    sw.SetSnapSw(VCADSWID_SPARE, 1, VCADSW_OFF);
    CMemFile out;
    ASSERT_EQ(sw.Write(&out), 1);
    const ULONGLONG len = out.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(len));
    out.SeekToBegin();
    out.Read(bytes.data(), static_cast<UINT>(len));
    // 1 + 4 + 12 * 9 header bytes, plus the three cells of kind 3 and the two of kind 11.
    EXPECT_EQ(len, 1u + 4u + 12u * 9u + 3u + 2u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 12);
    EXPECT_EQ(bytes[5], 0xE8); // 1000 of the first byte array
    EXPECT_EQ(bytes[9], 7);    // its default

    VCadSw back;
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    ASSERT_EQ(back.Read(&in), 1);
    EXPECT_EQ(back.IsDrawOK(VCADSWID_COLOR, 2), VCADSW_GRAY);
    EXPECT_EQ(back.IsSnapOK(VCADSWID_SPARE, 1), VCADSW_OFF);
    VCadSw copy(back);
    EXPECT_EQ(copy.IsDrawOK(VCADSWID_COLOR, 2), VCADSW_GRAY);

    struct Case {
        size_t at;
        BYTE value;
        size_t cut;
    };
    for (const Case& c : {Case{0, 2, bytes.size()}, Case{1, 13, bytes.size()}, Case{0, 1, 20}}) {
        std::vector<BYTE> bad(bytes.begin(), bytes.begin() + static_cast<long>(c.cut));
        bad[c.at] = c.value;
        CMemFile f(bad.data(), static_cast<UINT>(bad.size()));
        VCadSw t;
        EXPECT_EQ(t.Read(&f), 0) << c.at << " " << int(c.value) << " " << c.cut;
    }
}

// The record filters follow the order of the tests: record kind, parts matrix, shape, layer,
// type, pen, display number, then colours and arrows, with texts on their text colour and font.
TEST(VCadSw, RecordFiltersApplyEachSwitch)
{
    Page pg;
    VCElm* line = pg.Add(new VLine(0, 0, 10, 0));
    line->SetLayerNo(5);
    VCElmAttr ta = Page::Attr(3);
    ta.color = 6;
    ta.textColor = 2;
    ta.font = 0;
    VCElm* text = pg.Add(new VString, ta);
    VCadSw& sw = pg.sw;
    EXPECT_EQ(VIsDrawOK(line, &sw, 0), 1);
    sw.SetDrawSw(VCADSWID_LAYER, 5, VCADSW_GRAY);
    EXPECT_EQ(VIsDrawOK(line, &sw, 0), 1);
    EXPECT_EQ(VIsDrawGray(&sw, 5, -1, 0, line->GetElmAttr(), line), 1);
    sw.SetDrawSw(VCADSWID_LAYER, 5, VCADSW_OFF);
    EXPECT_EQ(VIsDrawOK(line, &sw, 0), 0);
    EXPECT_EQ(VIsSrchOK(line, &sw, 0, 0), 1);

    // A text whose colour byte is off but whose text colour is on is drawn.
    sw.SetDrawSw(VCADSWID_COLOR, 6, VCADSW_OFF);
    EXPECT_EQ(VIsDrawOK(text, &sw, 0), 1);
    sw.SetDrawSw(VCADSWID_COLOR, 2, VCADSW_OFF);
    EXPECT_EQ(VIsDrawOK(text, &sw, 0), 0);

    // Search and snap test the matrix of element records; drawing does not.
    VCElm* other = pg.Add(new VLine(0, 0, 1, 1));
    sw.SetSnapSw(VCADSWID_MAT, 0, VCADSW_OFF);
    EXPECT_EQ(VIsSnapOK(other, &sw, 0), 0);
    EXPECT_EQ(VIsDrawOK(other, &sw, 0), 1);
    sw.SetDrawSw(VCADSWID_REC, VGDBID_ELM, VCADSW_OFF);
    EXPECT_EQ(VIsDrawOK(other, &sw, 0), 0);

    // Parts elements: matrix -2 passes whatever kind 8 says; -1 is tested against cell 0.
    VCadSw parts;
    VCPartsElm* pe = VCPartsElmClone();
    pg.grp->AddData(pe);
    parts.SetDrawSw(VCADSWID_MAT, 0, VCADSW_OFF);
    EXPECT_EQ(VIsDrawOK(pe, &parts, 0), 0);
    pe->SetMatNo(-2);
    EXPECT_EQ(VIsDrawOK(pe, &parts, 0), 1);

    // An element record without a shape is never drawn, found or snapped to.
    VCElm* empty = pg.Add(nullptr);
    VCadSw fresh;
    EXPECT_EQ(VIsDrawOK(empty, &fresh, 0), 0);
    EXPECT_EQ(VIsSnapOK(empty, &fresh, 0), 0);
}

// Group counts skip groups deleted under undo.
TEST(VCadSw, GroupIndexCountsLiveGroups)
{
    Page pg;
    VTestDeadRecords<VGdbRec> dead;
    VCGrp* second = VCGrpClone();
    VCGrp* third = VCGrpClone();
    pg.root->AddData(second);
    pg.root->AddData(third);
    EXPECT_EQ(GetVGdbGrpNum(pg.root.get()), 3);
    EXPECT_EQ(GetVGdbGrpIdx(third), 2);
    dead.Kill(second);
    EXPECT_EQ(GetVGdbGrpNum(pg.root.get()), 2);
    EXPECT_EQ(GetVGdbGrpIdx(second), -1);
    EXPECT_EQ(GetVGdbGrpIdx(third), 1);
    VCGrp loose;
    EXPECT_EQ(GetVGdbGrpIdx(&loose), -1);
}
