// The stored form "計算DATA" of the four list calculations byte for byte, read back; a block
// that is missing, of another version, cut short or counting more rows than it holds is refused
// and leaves the element as it was. The report's index list and the name lookup.

#include "AreaTestRows.h"
#include "VSurvCompBlockBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = VSurvCompBytes;

std::vector<unsigned char> Block(const VGdbRec* rec) { return VSurvCompCalcBlock(rec); }

// The default name serves tests that only look at the block. It differs from the names those
// elements already hold, so a refused read that still took the record's name would show.
std::unique_ptr<VCParts> Rec(const std::vector<unsigned char>& block, const char* name = "計算")
{
    return VSurvCompBlockRec(block, name);
}

// Writes the element into a fresh record and returns the block's bytes, checking on the way that
// the record takes the element's name. Comparing the result for an element and its read-back copy
// covers all stored fields at once.
template <class E> std::vector<unsigned char> Written(E& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    EXPECT_EQ(r->GetName(), e.name);
    return Block(r.get());
}

TEST(AreaRecord, EmptyElementsWriteTheirHeaders)
{
    // Nothing is computed here: the totals are set by hand on an element without rows, so the
    // expected bytes show that writing stores the totals as held. Two totals give 4 + 8 + 8 + 4 =
    // 24 bytes, a single one 16.
    DanData d;
    d.cutTotal = 1.5;
    d.fillTotal = -2.0;
    EXPECT_EQ(Written(d), Bytes().I(1).D(1.5).D(-2.0).I(0).b);
    EXPECT_EQ(Written(d).size(), 24u);
    RokuData r;
    r.total = 7.0;
    EXPECT_EQ(Written(r), Bytes().I(1).D(7.0).I(0).b);
    MenHData h;
    EXPECT_EQ(Written(h).size(), 16u);
}

TEST(AreaRecord, RowsByteForByteAndBack)
{
    DoryoData d;
    d.name = "盛土区間";
    // The rows cover a first station without a distance, a computed one, a blank row that closes
    // the group and a station with an empty name. The cut total is (10 + 30) / 2 * 20 = 400.
    d.rows = {DanStation("S0", 0, 10, 2, false), DanStation("S1", 20, 30, 0), DanRow(), DanStation("", 5, 1, 1)};
    d.Compute();
    Bytes want;
    want.I(1).D(d.cutTotal).D(d.fillTotal).I(4);
    for (const DanRow& r : d.rows)
        want.S(r.name.GetString())
            .D(r.dist)
            .D(r.cut)
            .D(r.cutAvg)
            .D(r.cutProd)
            .D(r.fill)
            .D(r.fillAvg)
            .D(r.fillProd)
            .B(r.flags);
    const std::vector<unsigned char> bytes = Written(d);
    EXPECT_EQ(bytes, want.b);
    // Each row takes 61 bytes besides its name: a 4-byte name length, seven doubles (56) and one
    // flag byte. The two 2s are the characters of "S0" and "S1"; names are stored without a
    // terminator.
    EXPECT_EQ(bytes.size(), 24u + 4 * 61 + 2 + 2);
    DoryoData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(Rec(bytes, "盛土区間").get()), 1);
    EXPECT_EQ(Written(back), bytes);
    EXPECT_EQ(back.name, d.name);
    // The done flag without the data flag is what marks a subtotal row, so it has to survive
    // storage.
    EXPECT_EQ(back.rows[2].flags, AREA_ROW_DONE);

    RokuData r;
    r.name = "R";
    r.rows = {Solid("一", 2, 3, 2, 3, 6), RokuRow(), Solid("二", 4, 4, 2, 2, 3), RokuRow()};
    r.Compute();
    Bytes rw;
    rw.I(1).D(r.total).I(4);
    for (const RokuRow& x : r.rows)
        rw.S(x.name.GetString()).D(x.sideA).D(x.sideB).D(x.sideC).D(x.sideD).D(x.height).D(x.volume).B(x.flags);
    EXPECT_EQ(Written(r), rw.b);
    RokuData rb;
    ASSERT_EQ(rb.GetVGdbRecCalcData(Rec(rw.b, "R").get()), 1);
    EXPECT_EQ(Written(rb), rw.b);

    MenHData h;
    h.name = "H";
    h.rows = {Triangle("t", 3, 4, 5), MenHRow()};
    h.Compute();
    Bytes hw;
    hw.I(1).D(h.total).I(2);
    for (const MenHRow& x : h.rows)
        hw.S(x.name.GetString()).D(x.sideA).D(x.sideB).D(x.sideC).D(x.base).D(x.height).D(x.area).B(x.flags);
    EXPECT_EQ(Written(h), hw.b);
    MenHData hb;
    ASSERT_EQ(hb.GetVGdbRecCalcData(Rec(hw.b, "H").get()), 1);
    EXPECT_EQ(Written(hb), hw.b);
}

TEST(AreaRecord, EveryTableStatesEachStoredPositionOnce)
{
    EXPECT_TRUE(VAreaDanFields().Complete());
    EXPECT_TRUE(VAreaDoryoFields().Complete());
    EXPECT_TRUE(VAreaMenHFields().Complete());
    EXPECT_TRUE(VAreaRokuFields().Complete());
    // The two lists over one row store it alike, whatever their titles.
    const VCalcFields<DanRow> dan = VAreaDanFields(), doryo = VAreaDoryoFields();
    ASSERT_EQ(dan.n, doryo.n);
    for (int i = 0; i < dan.n; ++i) {
        EXPECT_EQ(dan[i].at, doryo[i].at) << i;
        EXPECT_EQ(dan[i].dbl, doryo[i].dbl) << i;
    }
}

TEST(AreaRecord, DamagedBlocksAreRefusedAndChangeNothing)
{
    DanData d;
    d.rows = {DanStation("A", 0, 1, 0, false), DanStation("B", 4, 3, 0)};
    d.Compute();
    // The intact block is 24 + 2 * 62 = 148 bytes, each name being one character long. The last
    // two damaged blocks are made from it.
    const std::vector<unsigned char> good = Written(d);
    std::vector<std::vector<unsigned char>> bad;
    bad.push_back(Bytes().I(2).D(0).D(0).I(0).b);       // another version
    bad.push_back(Bytes().I(1).D(0).b);                 // ends in the totals
    bad.push_back(Bytes().I(1).D(0).D(0).I(1000000).b); // counts rows it does not hold
    bad.push_back(Bytes().I(1).D(0).D(0).I(-1).b);
    bad.push_back(std::vector<unsigned char>(good.begin(), good.end() - 1)); // the last flag byte cut
    std::vector<unsigned char> longName = good;
    // Offset 24 is the first byte after the header. With the low byte first, the length 1 becomes
    // 255, while only 120 bytes follow the length.
    longName[24] = 0xff; // the first name's length beyond the block
    bad.push_back(longName);
    for (size_t i = 0; i < bad.size(); ++i) {
        // A new element for each block, holding values none of the blocks contain, so that even a
        // partly applied read is noticed.
        DanData e;
        e.name = "元";
        e.rows = {DanStation("X", 1, 1, 1)};
        e.cutTotal = 9.0;
        EXPECT_EQ(e.GetVGdbRecCalcData(Rec(bad[i]).get()), 0) << i;
        EXPECT_EQ(e.rows.size(), 1u) << i;
        EXPECT_EQ(e.rows[0].name, CString("X"));
        EXPECT_EQ(e.cutTotal, 9.0);
        EXPECT_EQ(e.name, CString("元"));
    }
    // No block at all is no record of version 1.
    MenHData h;
    EXPECT_EQ(h.GetVGdbRecCalcData(Rec({}).get()), 0);
    RokuData r;
    // The header is complete but the block ends right after a count of two rows.
    EXPECT_EQ(r.GetVGdbRecCalcData(Rec(Bytes().I(1).D(0).I(2).b).get()), 0);
}

TEST(AreaReportList, ASingleSubtotalRowIsLeftOut)
{
    DanData d;
    d.rows = {DanStation("A", 0, 1, 0, false), DanStation("B", 1, 1, 0), DanStation("C", 1, 1, 0), DanRow(),
              DanStation("D", 0, 1, 0),        DanStation("E", 1, 1, 0)};
    d.Compute();
    // Index 3, the blank row closing A to C, is the only subtotal and is missing from the list.
    EXPECT_EQ(d.MainRows(), (std::vector<int>{0, 1, 2, 4, 5}));
    d.rows.push_back(DanRow());
    // The new blank row becomes a subtotal only through Compute. It closes D and E, and with two
    // subtotals both are listed: 7 rows.
    d.Compute();
    EXPECT_EQ(d.MainRows().size(), 7u);
    // A trailing blank row that closes nothing always stays.
    d.rows.push_back(DanRow());
    d.Compute();
    EXPECT_EQ(d.MainRows().size(), 8u);
}

TEST(AreaNames, ExactNonEmptyNamesOnly)
{
    MenHData h;
    // The blank row has an empty name, which a plain comparison would match against "".
    h.rows = {MenHRow(), Triangle("P1", 1, 1, 1)};
    EXPECT_EQ(h.IsPtName(""), 0);
    EXPECT_EQ(h.IsPtName("P1"), 1);
    EXPECT_EQ(h.IsPtName("p1"), 0);
    EXPECT_EQ(h.IsPtName("P"), 0);
}

} // namespace
