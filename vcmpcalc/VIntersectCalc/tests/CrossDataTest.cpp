// The stored forms of the intersection calculations, byte for byte as built from the row tables,
// read back; blocks of another version, empty or cut short are refused and leave the element as it
// was. The chained rows keep their kinds by place alone through insertion and deletion.

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossChain.h"
#include "CrossCloData.h"
#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossTestUtil.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace crosstest;

namespace {

struct Bytes {
    std::vector<unsigned char> b;
    Bytes& I(std::int32_t v) { return Raw(&v, 4); }
    Bytes& D(double v) { return Raw(&v, 8); }
    Bytes& B(unsigned char v) { return Raw(&v, 1); }
    Bytes& S(const char* cp932)
    {
        I(static_cast<std::int32_t>(std::strlen(cp932)));
        return Raw(cp932, std::strlen(cp932));
    }
    Bytes& Raw(const void* p, size_t n)
    {
        const auto* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
    Bytes& Row(const CrossPtRec& r) { return I(r.number).S(r.name.GetString()).D(r.X).D(r.Y).D(r.radius).B(r.flags); }
    Bytes& Row(const CrossLinePtRec& r)
    {
        return I(r.number).S(r.name.GetString()).D(r.x).D(r.y).D(r.value).D(r.angle).B(r.flags);
    }
};

std::vector<unsigned char> Block(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    const DWORD n = rec->GetUserDataSize(VCALC_KEY_DATA);
    return p ? std::vector<unsigned char>(p, p + n) : std::vector<unsigned char>();
}

std::unique_ptr<VCParts> Rec(const std::vector<unsigned char>& block, const char* name = "計算")
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    r->SetName(name);
    if (!block.empty()) r->SetUserData(VCALC_KEY_DATA, block.data(), static_cast<DWORD>(block.size()));
    return r;
}

CrossCloPtRec Clo(const char* name, int no, double x, double y, double v, double a, BYTE f)
{
    CrossCloPtRec r;
    r.name = name;
    r.number = no;
    r.x = x;
    r.y = y;
    r.value = v;
    r.angle = a;
    r.flags = f;
    return r;
}

// Another version, an empty block, and the block cut at every length short of whole: refused.
template <class E> void ExpectRefused(const std::vector<unsigned char>& good, const E& before)
{
    std::vector<unsigned char> v2 = good;
    v2[0] = 2;
    std::vector<std::vector<unsigned char>> bad{v2, {}};
    for (size_t n = 1; n < good.size(); n += 3) bad.emplace_back(good.begin(), good.begin() + n);
    for (const auto& b : bad) {
        SCOPED_TRACE(b.size());
        E e;
        e.title = "元";
        auto r = Rec(b);
        EXPECT_EQ(e.GetVGdbRecCalcData(r.get()), 0);
        EXPECT_EQ(e.title, CString("元"));
    }
    (void)before;
}

} // namespace

// 交点計算(円と円): version 1, then the four rows of 33 + n bytes each.
TEST(CrossData, CircleCircleBytesRoundTrip)
{
    CrossCCData e;
    e.title = "街区角";
    e.rows[0] = Circle("K1", 0, 0, 5);
    e.rows[0].number = 3;
    e.rows[1] = Circle("境界2", 6, 0, 5);
    e.rows[2].name = "P1";
    e.rows[2].flags = CROSS_FLAG_FOUND;
    e.rows[2].X = 3;
    e.rows[2].Y = -4;
    std::unique_ptr<VCParts> rec(VCPartsClone());
    ASSERT_EQ(e.SetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(rec->GetName(), CString("街区角"));
    Bytes want;
    want.I(1);
    for (const CrossPtRec& r : e.rows) want.Row(r);
    EXPECT_EQ(Block(rec.get()), want.b);
    size_t size = 4;
    for (const CrossPtRec& r : e.rows) size += 33 + static_cast<size_t>(r.name.GetLength());
    EXPECT_EQ(want.b.size(), size);

    CrossCCData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(back.title, CString("街区角"));
    for (int i = 0; i < CROSSCC_ROWS; ++i) {
        EXPECT_EQ(back.rows[i].name, e.rows[i].name);
        EXPECT_EQ(back.rows[i].number, e.rows[i].number);
        EXPECT_EQ(back.rows[i].X, e.rows[i].X);
        EXPECT_EQ(back.rows[i].radius, e.rows[i].radius);
        EXPECT_EQ(back.rows[i].flags, e.rows[i].flags);
    }
    ExpectRefused(want.b, e);
}

// 交点計算(円と円)連続: version, the calculated flag, the base row, the count and the rows.
TEST(CrossData, ChainedCirclesBytesRoundTrip)
{
    CrossCC2Data e;
    e.title = "連続";
    e.base = Circle("B", 1, 2, 30);
    *e.rows.Get(0) = Circle("C1", 20, 0, 15);
    e.rows.Get(1)->name = "P1";
    e.rows.Get(3)->name = "C2";
    e.calcFlag = CROSS2_FLAG_CALC;
    e.rows.At(1)->flags = CROSS2_FLAG_CALC | CROSS2_FLAG_ZAHYO;
    std::unique_ptr<VCParts> rec(VCPartsClone());
    ASSERT_EQ(e.SetVGdbRecCalcData(rec.get()), 1);
    Bytes want;
    want.I(1).B(CROSS2_FLAG_CALC).Row(e.base).I(4);
    for (const CrossPtRec& r : e.rows.Rows()) want.Row(r);
    EXPECT_EQ(Block(rec.get()), want.b);

    CrossCC2Data back;
    *back.rows.Get(10) = Circle("old", 0, 0, 1);
    ASSERT_EQ(back.GetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(back.rows.Size(), 4);
    EXPECT_EQ(back.base.name, CString("B"));
    EXPECT_EQ(back.rows.At(3)->name, CString("C2"));
    EXPECT_EQ(back.rows.At(1)->flags, CROSS2_FLAG_CALC | CROSS2_FLAG_ZAHYO);
    EXPECT_TRUE(back.IsCalc());
    // The written bytes again, byte for byte.
    std::unique_ptr<VCParts> again(VCPartsClone());
    ASSERT_EQ(back.SetVGdbRecCalcData(again.get()), 1);
    EXPECT_EQ(Block(again.get()), want.b);
    ExpectRefused(want.b, e);

    // A count larger than the bytes left is refused before anything is made.
    Bytes huge;
    huge.I(1).B(0).Row(e.base).I(0x7fffffff);
    CrossCC2Data h;
    EXPECT_EQ(h.GetVGdbRecCalcData(Rec(huge.b).get()), 0);
    EXPECT_EQ(h.rows.Size(), 0);
}

// The two clothoid calculations: version, curve length, flags and rows of 41 + n bytes.
TEST(CrossData, ClothoidBytesRoundTrip)
{
    CrossCloLData l;
    l.title = "曲線";
    l.curveLength = 100.0;
    l.flags = CROSSCLO_FLAG_LEFT | CROSSCLO_FLAG_CALC;
    l.rows[1] = Clo("KA1", 7, 1, 2, 100, 0.5, CROSSCLO_FLAG_ANGLE);
    l.rows[4] = Clo("交点", 0, 97.5, 16.3, 200, 0, CROSS_FLAG_FOUND);
    CrossCloCData c;
    c.curveLength = 12.5;
    c.rows[2] = Clo("O", 1, 3, 4, 98.9, 0, 0);
    int k = 0;
    for (VCrossCloData* e : std::initializer_list<VCrossCloData*>{&l, &c}) {
        SCOPED_TRACE(k++);
        std::unique_ptr<VCParts> rec(VCPartsClone());
        ASSERT_EQ(e->SetVGdbRecCalcData(rec.get()), 1);
        Bytes want;
        want.I(1).D(e->curveLength).B(e->flags);
        for (const CrossCloPtRec& r : e->rows) want.Row(r);
        EXPECT_EQ(Block(rec.get()), want.b);
        std::unique_ptr<VCrossCloData> back;
        if (e == &l)
            back = std::make_unique<CrossCloLData>();
        else
            back = std::make_unique<CrossCloCData>();
        ASSERT_EQ(back->GetVGdbRecCalcData(rec.get()), 1);
        EXPECT_EQ(back->curveLength, e->curveLength);
        EXPECT_EQ(back->flags, e->flags);
        for (size_t i = 0; i < e->rows.size(); ++i) {
            EXPECT_EQ(back->rows[i].name, e->rows[i].name);
            EXPECT_EQ(back->rows[i].value, e->rows[i].value);
            EXPECT_EQ(back->rows[i].flags, e->rows[i].flags);
        }
        std::vector<unsigned char> v2 = want.b;
        v2[0] = 2;
        back->curveLength = -1;
        EXPECT_EQ(back->GetVGdbRecCalcData(Rec(v2).get()), 0);
        EXPECT_EQ(back->curveLength, -1);
        EXPECT_EQ(back->GetVGdbRecCalcData(Rec({}).get()), 0);
        EXPECT_EQ(back->GetVGdbRecCalcData(Rec({want.b.begin(), want.b.end() - 1}).get()), 0);
    }
    // New elements: A 200 on every row, the line's distance and the circle's radius 0.
    CrossCloLData nl;
    EXPECT_EQ(nl.rows[CROSSCLOL_ROW_CLO].value, 200.0);
    EXPECT_EQ(nl.rows[CROSSCLOL_ROW_LINE].value, 0.0);
    CrossCloCData nc;
    EXPECT_EQ(nc.rows[CROSSCLOC_ROW_CIRCLE].value, 0.0);
}

// The two single line calculations share one block: version 1 and five rows of 41 + n bytes; the
// results read back valid, as stored.
TEST(CrossData, LineBlocksRoundTripByteForByte)
{
    CrossLLData ll;
    ll.title = "道路境界";
    ll.rows[CROSSLL_ROW_IP1] = Clo("IP1", 4, 5, 5, 0, 0, 0);
    ll.rows[CROSSLL_ROW_LINE1] = Clo("直線1", 0, 0, 0, 5, 0.25, CROSS_FLAG_ANGLE | CROSS_FLAG_FOUND);
    ll.rows[CROSSLL_ROW_LINE2] = Clo("", 0, 5, -5, 5, 1.5, CROSS_FLAG_FOUND);
    ll.rows[CROSSLL_ROW_CROSS] = Clo("X", 9, 5, 0, 0, 0, CROSS_FLAG_FOUND);
    CrossLCData lc;
    lc.rows[CROSSLC_ROW_CIRCLE] = Clo("O", 1, 0, 0, 5, 0, 0);
    lc.rows[CROSSLC_ROW_P2] = Clo("P2", 0, -4, 3, 6, 0, CROSS_FLAG_FOUND);
    int k = 0;
    for (VCrossLineData* e : std::initializer_list<VCrossLineData*>{&ll, &lc}) {
        SCOPED_TRACE(k++);
        std::unique_ptr<VCParts> rec(VCPartsClone());
        ASSERT_EQ(e->SetVGdbRecCalcData(rec.get()), 1);
        Bytes want;
        want.I(1);
        size_t size = 4;
        for (const CrossLinePtRec& r : e->rows) {
            want.Row(r);
            size += 41 + static_cast<size_t>(r.name.GetLength());
        }
        EXPECT_EQ(Block(rec.get()), want.b);
        EXPECT_EQ(want.b.size(), size);
        std::unique_ptr<VCrossLineData> back;
        if (e == &ll)
            back = std::make_unique<CrossLLData>();
        else
            back = std::make_unique<CrossLCData>();
        ASSERT_EQ(back->GetVGdbRecCalcData(rec.get()), 1);
        EXPECT_EQ(back->title, e->title);
        EXPECT_EQ(back->IsCurrent(), e->IsCurrent());
        std::unique_ptr<VCParts> again(VCPartsClone());
        ASSERT_EQ(back->SetVGdbRecCalcData(again.get()), 1);
        EXPECT_EQ(Block(again.get()), want.b);
    }
    EXPECT_TRUE(ll.IsCurrent());
    Bytes want;
    want.I(1);
    for (const CrossLinePtRec& r : ll.rows) want.Row(r);
    ExpectRefused<CrossLLData>(want.b, ll);
}

// The chained line blocks: version, the calculated flag, the base line's two rows or the base
// circle, the count and the rows; a count beyond the bytes left is refused before anything is
// made.
TEST(CrossData, ChainedLineBlocksRoundTripByteForByte)
{
    CrossLL2Data ll;
    ll.title = "連続";
    ll.base[0] = Clo("BIP", 2, 10, 0, 0, 0, 0);
    ll.base[1] = Clo("B", 1, 0, 0, 0, 0.5, CROSS2_FLAG_ANGLE);
    *ll.rows.Get(0) = Clo("IP", 0, 5, 5, 0, 0, CROSS2_FLAG_CALC | CROSS2_FLAG_ZAHYO);
    *ll.rows.Get(2) = Clo("X1", 0, 5, 0, 5, 0, CROSS2_FLAG_CALC);
    *ll.rows.Get(4) = Clo("L2", 0, 1, 2, 0, 3, CROSS2_FLAG_ANGLE);
    ll.calcFlag = CROSS2_FLAG_CALC;
    CrossLC2Data lc;
    lc.circle = Clo("O", 3, 1, 1, 25, 0, 0);
    *lc.rows.Get(6) = Clo("P", 0, 1, 2, 3, 4, CROSS2_FLAG_CALC);
    int k = 0;
    for (VCrossLine2Data* e : std::initializer_list<VCrossLine2Data*>{&ll, &lc}) {
        SCOPED_TRACE(k++);
        std::unique_ptr<VCParts> rec(VCPartsClone());
        ASSERT_EQ(e->SetVGdbRecCalcData(rec.get()), 1);
        Bytes want;
        want.I(1).B(e->calcFlag);
        for (int h = 0; h < e->HeadNum(); ++h) want.Row(e->Head()[h]);
        want.I(e->rows.Size());
        for (const CrossLinePtRec& r : e->rows.Rows()) want.Row(r);
        EXPECT_EQ(Block(rec.get()), want.b);
        std::unique_ptr<VCrossLine2Data> back;
        if (e == &ll)
            back = std::make_unique<CrossLL2Data>();
        else
            back = std::make_unique<CrossLC2Data>();
        back->rows.Get(20);
        ASSERT_EQ(back->GetVGdbRecCalcData(rec.get()), 1);
        EXPECT_EQ(back->rows.Size(), e->rows.Size());
        EXPECT_EQ(back->IsCalc(), e->IsCalc());
        EXPECT_EQ(back->Head()[0].name, e->Head()[0].name);
        std::unique_ptr<VCParts> again(VCPartsClone());
        ASSERT_EQ(back->SetVGdbRecCalcData(again.get()), 1);
        EXPECT_EQ(Block(again.get()), want.b);

        // Another version, nothing, a cut block and a count beyond the bytes left: refused.
        Bytes huge;
        huge.I(1).B(0);
        for (int h = 0; h < e->HeadNum(); ++h) huge.Row(e->Head()[h]);
        huge.I(0x7fffffff);
        std::unique_ptr<VCrossLine2Data> h;
        if (e == &ll)
            h = std::make_unique<CrossLL2Data>();
        else
            h = std::make_unique<CrossLC2Data>();
        h->title = "元";
        std::vector<unsigned char> v2 = want.b;
        v2[0] = 2;
        for (const auto& b :
             {huge.b, v2, std::vector<unsigned char>(), std::vector<unsigned char>(want.b.begin(), want.b.end() - 1)}) {
            EXPECT_EQ(h->GetVGdbRecCalcData(Rec(b).get()), 0);
            EXPECT_EQ(h->rows.Size(), 0);
            EXPECT_EQ(h->title, CString("元"));
        }
    }
    // The base line by direction keeps its IP's values.
    EXPECT_TRUE(ll.IsBaseByDir());
}

// One chained-row machinery for every group size: a row's kind follows its place, so inserting or
// deleting one row shifts the kinds of every later row; a row read before it exists is made.
TEST(CrossData, ChainKindsFollowPlaces)
{
    for (int size : {3, 4}) {
        SCOPED_TRACE(size);
        VCrossChain<CrossPtRec> c(size);
        c.Get(2 * size)->name = "G2";
        EXPECT_EQ(c.Size(), 2 * size + 1);
        EXPECT_EQ(c.GroupNum(), 3);
        EXPECT_EQ(c.Kind(2 * size), 0);
        // The grid inserts and deletes in the bound rows themselves.
        c.Rows().insert(c.Rows().begin(), CrossPtRec());
        EXPECT_EQ(c.At(2 * size + 1)->name, CString("G2"));
        EXPECT_EQ(c.Kind(2 * size + 1), 1);
        c.Rows().erase(c.Rows().begin(), c.Rows().begin() + 2);
        EXPECT_EQ(c.At(2 * size - 1)->name, CString("G2"));
        EXPECT_EQ(c.Kind(2 * size - 1), size - 1);
        EXPECT_EQ(c.GroupNum(), 2);
        EXPECT_EQ(c.Size(), 2 * size);
        EXPECT_EQ(c.At(c.Size()), nullptr);
        EXPECT_EQ(c.At(-1), nullptr);
        EXPECT_EQ(c.Get(-1), nullptr);
    }
}

// The names a calculation holds, whatever their rows' flags.
TEST(CrossData, IsPtNameSeesEveryRow)
{
    CrossCC2Data e;
    e.base.name = "B";
    e.rows.Get(4)->name = "P9";
    EXPECT_EQ(e.IsPtName("B"), 1);
    EXPECT_EQ(e.IsPtName("P9"), 1);
    EXPECT_EQ(e.IsPtName(""), 0);
    EXPECT_EQ(e.IsPtName("p9"), 0);
    CrossCloCData c;
    c.rows[3].name = "X";
    EXPECT_EQ(c.IsPtName("X"), 1);
}
