// The stored blocks of the affine and Helmert elements against the bytes of their record form,
// the readers' refusal of damaged blocks, and the work figure and printed figure of the rows.

#include "../../../VSurvComp/tests/VSurvCompDocFixture.h"

#include "VCElm.h"
#include "VPoint.h"
#include "VString.h"
#include "ZCoordTestData.h"
#include "ZPairFields.h"

#include <gtest/gtest.h>

using namespace zcoordtest;

namespace {

// A plain row in the record form.
void PutRow(Bytes& b, std::int32_t n0, const std::string& s0, double x0, double y0, std::int32_t n1,
            const std::string& s1, double x1, double y1)
{
    PutI32(b, n0);
    PutStr(b, s0);
    PutF64(b, x0);
    PutF64(b, y0);
    PutI32(b, n1);
    PutStr(b, s1);
    PutF64(b, x1);
    PutF64(b, y1);
}

// The Helmert header of the record form: version, option, ten values, flag.
Bytes HelmertHead(std::int32_t version, std::int32_t fix, unsigned char flag)
{
    Bytes b;
    PutI32(b, version);
    PutI32(b, fix);
    for (int i = 0; i < 10; ++i) PutF64(b, 0.5 * i);
    PutU8(b, flag);
    return b;
}

int Tagged(const VGdbTbl* fig, int item)
{
    int n = 0;
    for (const VGdbRec* r = fig->TopData(); r; r = fig->NextData(r)) n += VSurvCompElmGetNo(r) == item;
    return n;
}

} // namespace

TEST(ZCoordData, NewBlocksHaveTheirHeaderSizes)
{
    VSurvCompDoc d;
    ZAffineData a;
    ZHelmertData h;
    std::unique_ptr<VCParts> wa(VCadCreateCalcWork(269)), wh(VCadCreateCalcWork(270));
    ASSERT_EQ(a.SetVGdbRecCalcData(wa.get()), 1);
    ASSERT_EQ(h.SetVGdbRecCalcData(wh.get()), 1);
    Bytes ea;
    PutI32(ea, 1);
    PutU8(ea, 0);
    PutI32(ea, 0);
    PutI32(ea, 0);
    EXPECT_EQ(DataOf(wa.get()), ea);
    EXPECT_EQ(DataOf(wh.get()).size(), 97u);
}

// The row tables and the Helmert block hold each stored position once, the version 1 weighted
// row the first ten.
TEST(ZCoordData, RowTablesStateEachStoredPositionOnce)
{
    EXPECT_TRUE(ZPairFields().Complete());
    EXPECT_TRUE(ZPairWFields(1).Complete());
    EXPECT_TRUE(ZPairWFields().Complete());
    EXPECT_EQ(ZPairWFields(1).Stored(10), nullptr);
    EXPECT_NE(ZPairWFields().Stored(12), nullptr);
    EXPECT_TRUE(ZHelmertFields().Complete());
}

// Rows with names, both lists, weights and residuals: written in the record form's order, read
// back and written again to the same bytes.
TEST(ZCoordData, RecordsRoundTripByteForByte)
{
    ZHelmertData h;
    h.m_Name = "旧座標から新座標";
    h.m_IsFixRatio = 1;
    h.m_Ratio = 1.25;
    h.m_CalcFlag = 1;
    auto* w = static_cast<ZPtPairWRec*>(AddPair(h.m_PairList, "K1", 1, 2, "新K1", 3, 4, 0x10));
    w->number[0] = 7;
    w->weight = 3;
    w->EX = 0.001;
    w->EY = -0.002;
    w->EL = 0.003;
    AddPt(h.m_PtList, "P", 5, 6, "Q", 0x11);
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(270));
    ASSERT_EQ(h.SetVGdbRecCalcData(work.get()), 1);
    EXPECT_EQ(work->GetName(), CString("旧座標から新座標"));

    Bytes want;
    PutI32(want, 2);
    PutI32(want, 1);
    for (double v : {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.25}) PutF64(want, v);
    PutU8(want, 1);
    PutI32(want, 1);
    PutRow(want, 7, "K1", 1, 2, 0, "\x90\x56K1", 3, 4);
    PutI32(want, 3);
    PutU8(want, 0x10);
    PutF64(want, 0.001);
    PutF64(want, -0.002);
    PutF64(want, 0.003);
    PutI32(want, 1);
    PutRow(want, 0, "P", 5, 6, 0, "Q", 0, 0);
    PutU8(want, 0x11);
    EXPECT_EQ(DataOf(work.get()), want);

    ZHelmertData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(work.get()), 1);
    EXPECT_EQ(back.m_Name, h.m_Name);
    EXPECT_EQ(back.Pair(0)->weight, 3);
    std::unique_ptr<VCParts> again(VCadCreateCalcWork(270));
    ASSERT_EQ(back.SetVGdbRecCalcData(again.get()), 1);
    EXPECT_EQ(DataOf(again.get()), want);

    ZAffineData a;
    AffineExample(a);
    a.m_PtList.Get(0)->flags = 0x11;
    std::unique_ptr<VCParts> wa(VCadCreateCalcWork(269));
    ASSERT_EQ(a.SetVGdbRecCalcData(wa.get()), 1);
    // Three rows of 49 bytes plus their names' bytes, one more row, the header and the counts.
    EXPECT_EQ(DataOf(wa.get()).size(), 13u + 4 * 49u + 8 * 2u);
    ZAffineData ab;
    ASSERT_EQ(ab.GetVGdbRecCalcData(wa.get()), 1);
    std::unique_ptr<VCParts> wa2(VCadCreateCalcWork(269));
    ASSERT_EQ(ab.SetVGdbRecCalcData(wa2.get()), 1);
    EXPECT_EQ(DataOf(wa2.get()), DataOf(wa.get()));
}

// Each fitted value in its own place of the block before the rows: the option, then a, b, the
// mean square errors, the centroids before and after, the angle and the ratio. Any option other
// than 0 reads as fixed.
TEST(ZCoordData, HelmertParametersKeepTheirStoredPlaces)
{
    ZHelmertData h;
    h.m_IsFixRatio = 1;
    double* const values[] = {&h.m_A,        &h.m_B,        &h.m_RmsX,     &h.m_RmsY,  &h.m_SrcCentX,
                              &h.m_SrcCentY, &h.m_DstCentX, &h.m_DstCentY, &h.m_Angle, &h.m_Ratio};
    for (int i = 0; i < 10; ++i) *values[i] = 1.5 + i * 10.25;
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(270));
    ASSERT_EQ(h.SetVGdbRecCalcData(work.get()), 1);
    Bytes want;
    PutI32(want, 2);
    PutI32(want, 1);
    for (int i = 0; i < 10; ++i) PutF64(want, 1.5 + i * 10.25);
    PutU8(want, 0);
    PutI32(want, 0);
    PutI32(want, 0);
    EXPECT_EQ(DataOf(work.get()), want);

    Bytes other = want;
    other[4] = 7;
    ZHelmertData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(WorkWith(270, other).get()), 1);
    EXPECT_EQ(back.m_IsFixRatio, 1);
    double* const read[] = {&back.m_A,        &back.m_B,        &back.m_RmsX,     &back.m_RmsY,  &back.m_SrcCentX,
                            &back.m_SrcCentY, &back.m_DstCentX, &back.m_DstCentY, &back.m_Angle, &back.m_Ratio};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(*read[i], 1.5 + i * 10.25) << i;
}

// An old record holds no residuals: they read as 0 with 0x80, and the element writes version 2,
// keeping the bit.
TEST(ZCoordData, HelmertVersionOneReadsWithoutResidualsAndWritesVersionTwo)
{
    Bytes v1 = HelmertHead(1, 0, 1);
    PutI32(v1, 2);
    for (int i = 0; i < 2; ++i) {
        PutRow(v1, i + 1, "S", 10.0 * i, 0, 0, "T", 20.0 * i, 5);
        PutI32(v1, 2);
        PutU8(v1, 0x10);
    }
    PutI32(v1, 0);
    auto work = WorkWith(270, v1, "旧");
    ZHelmertData h;
    ASSERT_EQ(h.GetVGdbRecCalcData(work.get()), 1);
    ASSERT_EQ(h.m_PairList.GetNum(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(h.Pair(i)->flags, 0x90);
        EXPECT_EQ(h.Pair(i)->EX, 0.0);
        EXPECT_EQ(h.Pair(i)->EL, 0.0);
        EXPECT_EQ(h.Pair(i)->weight, 2);
    }
    EXPECT_EQ(h.m_Ratio, 4.5);
    std::unique_ptr<VCParts> out(VCadCreateCalcWork(270));
    ASSERT_EQ(h.SetVGdbRecCalcData(out.get()), 1);
    const Bytes v2 = DataOf(out.get());
    ASSERT_EQ(v2.size(), v1.size() + 2 * 24);
    EXPECT_EQ(v2[0], 2);
    ZHelmertData again;
    ASSERT_EQ(again.GetVGdbRecCalcData(out.get()), 1);
    EXPECT_EQ(again.Pair(1)->flags, 0x90);
}

// A block of another version, one cut short anywhere, or a count the block cannot hold is
// refused, and the element keeps what it had.
TEST(ZCoordData, DamagedBlocksAreRefusedAndLeaveTheElement)
{
    ZAffineData a;
    AffineExample(a);
    std::unique_ptr<VCParts> wa(VCadCreateCalcWork(269));
    a.SetVGdbRecCalcData(wa.get());
    const Bytes good = DataOf(wa.get());
    ZHelmertData h;
    HelmertExample(h);
    std::unique_ptr<VCParts> wh(VCadCreateCalcWork(270));
    h.SetVGdbRecCalcData(wh.get());
    const Bytes goodH = DataOf(wh.get());

    struct Case {
        const char* what;
        unsigned int type;
        Bytes bytes;
    };
    std::vector<Case> cases;
    Bytes v2 = good;
    v2[0] = 2;
    cases.push_back({"affine version 2", 269, v2});
    Bytes v3 = goodH;
    v3[0] = 3;
    cases.push_back({"Helmert version 3", 270, v3});
    Bytes absurd;
    PutI32(absurd, 1);
    PutU8(absurd, 0);
    PutI32(absurd, 0x7fffffff);
    cases.push_back({"absurd count", 269, absurd});
    Bytes negative;
    PutI32(negative, 1);
    PutU8(negative, 0);
    PutI32(negative, -1);
    cases.push_back({"negative count", 269, negative});
    for (size_t n = 0; n < good.size(); n += 7)
        cases.push_back({"affine cut", 269, Bytes(good.begin(), good.begin() + n)});
    for (size_t n = 0; n < goodH.size(); n += 11)
        cases.push_back({"Helmert cut", 270, Bytes(goodH.begin(), goodH.begin() + n)});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.bytes.size()));
        auto work = WorkWith(c.type, c.bytes, "壊れ");
        ZAffineData ea;
        AffineExample(ea);
        ZHelmertData eh;
        HelmertExample(eh);
        ZPairData& e = c.type == 269 ? static_cast<ZPairData&>(ea) : eh;
        EXPECT_EQ(e.GetVGdbRecCalcData(work.get()), 0);
        EXPECT_EQ(e.m_PairList.GetNum(), c.type == 269 ? 3 : 4);
        EXPECT_EQ(e.m_PtList.GetNum(), 1);
        EXPECT_TRUE(e.m_Name.IsEmpty());
    }
}

// The work figure: both points of each common point in use, untagged; a point to transform's
// source, and its target once computed, tagged with the row's index over the whole list.
TEST(ZCoordData, WorkFigureShowsTheRowsInUse)
{
    VSurvCompDoc d;
    ZAffineData a;
    ASSERT_EQ(a.Init(&d.man, nullptr), 1);
    AddPair(a.m_PairList, "", 0, 0, "", 1, 1);
    AddPair(a.m_PairList, "X", 5, 5, "Y", 6, 6, 0); // not in use
    AddPt(a.m_PtList, "N", 9, 9, "M", 0);           // not in use
    AddPt(a.m_PtList, "P1", 1, 2, "Q1", 0x10);
    AddPt(a.m_PtList, "P2", 3, 4, "Q2", 0x11);
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(269));
    ASSERT_EQ(a.SetVGdbRecCalcVShape(work.get()), 1);
    EXPECT_EQ(work->GetDataNum(), 5);
    EXPECT_EQ(Tagged(work.get(), 1), 1);
    EXPECT_EQ(Tagged(work.get(), 2), 2);
    EXPECT_EQ(Tagged(work.get(), -1), 2);

    // Printed: east to the right, so (X 100, Y 20) sits at (20, 100); names only where given.
    ZAffineData p;
    ASSERT_EQ(p.Init(&d.man, nullptr), 1);
    AddPair(p.m_PairList, "", 100, 20, "B", 100, 20);
    std::unique_ptr<VGdbRec> fig(p.CreateVGdbRecPrintElm(nullptr, 0));
    auto* tbl = dynamic_cast<VGdbTbl*>(fig.get());
    ASSERT_NE(tbl, nullptr);
    int texts = 0, marks = 0;
    for (const VGdbRec* r = tbl->TopData(); r; r = tbl->NextData(r)) {
        VRect box;
        if (r->GetTypeNo(0) == 101) {
            ++texts;
            const auto* s = dynamic_cast<const VString*>(static_cast<const VCElm*>(r)->GetVShape());
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->text, CString("B"));
            EXPECT_DOUBLE_EQ(s->p1.x, 20.0);
            EXPECT_DOUBLE_EQ(s->p1.y, 100.0);
        } else if (r->GetTypeNo(0) == 102) {
            ++marks;
        }
    }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(marks, 2);
}

TEST(ZCoordData, PointNamesInUseCountEveryRow)
{
    ZHelmertData h;
    AddPair(h.m_PairList, "", 0, 0, "T1", 0, 0, 0);
    AddPt(h.m_PtList, "P1", 0, 0, "Q1", 0);
    EXPECT_EQ(h.IsPtName(""), 0);
    EXPECT_EQ(h.IsPtName("T1"), 1);
    EXPECT_EQ(h.IsPtName("Q1"), 1);
    EXPECT_EQ(h.IsPtName("q1"), 0);
}
