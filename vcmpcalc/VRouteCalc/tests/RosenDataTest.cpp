// The route as a stored calculation: the bytes of "計算DATA", every older version read back,
// refused versions and damaged blocks, and the IP hand-over.

#include "RosenTestData.h"

#include "VBuffer.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "VTestBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace rosentest;

namespace {

// Checks RosenData's stored form by building byte blocks by hand, hanging them on a calculation
// record under VCALC_KEY_DATA and comparing what the reader makes of them. Block appends fields in
// stored order, Stored copies the written bytes back out, and WithBlock turns bytes into a record
// the reader accepts as input. The tests go from the exact bytes of a new route through round
// trips and older layouts to refused blocks, where the route must stay as it was apart from its
// title. The last two cover the buffer handed over by the IP route and the naming of points.
class Block : public VByteBuilderT<Block> {
public:
    // One element row. The version passed here must match the one given to head, because rows
    // before version 3 have no mode byte and a mismatch shifts each later field by one byte.
    Block& elm(const char* name, const char* sta, BYTE kind, double len, double x, double y, double dir, double R,
               double A, BYTE flag, int version = 5, BYTE mode = 0)
    {
        i32(0).text(name).i32(0).text(sta).u8(kind);
        if (version >= 3) u8(mode);
        return f64(len).f64(x).f64(y).f64(dir).f64(R).f64(A).u8(flag);
    }
    // The fixed part before the element count. Version 1 has no selected element, so its head is
    // 38 bytes against 42 from version 2 on, and sel is dropped without notice.
    Block& head(int version, BYTE flag = 0, int sel = -1)
    {
        i32(version).u8(flag);
        if (version >= 2) i32(sel);
        // The second value, 10, is the calculation pitch. It differs from the default of 20, so a
        // test can tell whether a head was applied.
        return f64(20).f64(10).f64(3).f64(5).u8(0x40);
    }
};

// The record must already hold a block under the key. The result is a copy, so it can be compared
// after the record is gone.
Bytes Stored(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return Bytes(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
}

std::unique_ptr<VCParts> Work() { return std::unique_ptr<VCParts>(VCadCreateCalcWork(ROSEN_ID)); }

// The name is set apart from the block because the title is not among the stored bytes; the reader
// takes it from the record.
std::unique_ptr<VCParts> WithBlock(const Bytes& b, const char* name = "路線1")
{
    auto w = Work();
    w->SetName(name);
    w->SetUserData(VCALC_KEY_DATA, b.data(), static_cast<DWORD>(b.size()));
    return w;
}

} // namespace

TEST(RosenData, NewRouteWritesVersionFiveWithItsDefaults)
{
    RosenData d;
    auto w = Work();
    ASSERT_EQ(d.SetVGdbRecCalcData(w.get()), 1);
    Block want;
    // The closing 2 is the element count: a new route already has two blank rows, each with R and
    // A of 100.
    want.i32(5).u8(0).i32(-1).f64(20).f64(20).f64(0).f64(0).u8(0x40).i32(2);
    want.elm("", "", 0, 0, 0, 0, 0, 100, 100, 0).elm("", "", 0, 0, 0, 0, 0, 100, 100, 0);
    // Empty point, station and IP lists still write their zero counts.
    want.i32(0).i32(0).i32(0);
    EXPECT_EQ(Stored(w.get()), want.get());

    RosenData back;
    // A value that is neither the default nor the stored one, so the -1 below can only come from
    // reading the block.
    back.m_SelElm = 7;
    ASSERT_EQ(back.GetVGdbRecCalcData(w.get()), 1);
    EXPECT_EQ(back.m_SelElm, -1);
    EXPECT_EQ(back.m_OutFlag, 0x40);
    ASSERT_EQ(back.m_ElmList.size(), 2u);
    EXPECT_EQ(back.Elm(1)->m_R, 100.0);
    EXPECT_TRUE(back.m_PtList.empty() && back.m_StaPtList.empty() && back.m_IPList.empty());
}

// A route with every list filled comes back field by field, with its name from the record.
TEST(RosenData, EveryRowRoundTrips)
{
    RosenData d;
    d.title = "本線";
    d.m_Flag = ROSEN_FLAG_CALC | ROSEN_FLAG_FROMIP | ROSEN_FLAG_FIXED;
    d.m_SelElm = 2;
    d.m_LeftWidth = 3.5;
    // The true argument makes the curve left-handed, which is why the row reads back with
    // ROSENELM_LEFT beside ROSENELM_GIVEN.
    Row(d, 1, ROSEN_KIND_CLOOUT, 50, 200, 0, true, ROSEN_INMODE_LR)->m_Sta = "1+5";
    auto pt = std::make_unique<RosenPtRec>();
    pt->m_Kind = ROSENPT_LEFT;
    pt->m_Name = "No1L3.5";
    pt->m_Width = -3.5;
    pt->m_Flag = ROSENPT_VALID;
    d.m_PtList.push_back(std::move(pt));
    // StaAt(0) creates the row when the list is still empty; the read-back expects exactly one
    // station.
    d.StaAt(0)->m_Name = "K1";
    d.StaAt(0)->m_Sta = "2+3";
    d.StaAt(0)->m_Flag = ROSENSTA_GIVEN;
    auto ip = std::make_unique<RosenIPRec>();
    ip->m_Name = "IP1";
    ip->m_Type = 3;
    ip->m_TL = 12.5;
    d.m_IPList.push_back(std::move(ip));
    auto w = Work();
    ASSERT_EQ(d.SetVGdbRecCalcData(w.get()), 1);
    EXPECT_EQ(Text(w->GetName()), "本線");

    RosenData b;
    ASSERT_EQ(b.GetVGdbRecCalcData(w.get()), 1);
    EXPECT_EQ(Text(b.title), "本線");
    EXPECT_EQ(b.m_Flag, d.m_Flag);
    EXPECT_EQ(b.m_SelElm, 2);
    EXPECT_EQ(b.m_LeftWidth, 3.5);
    const RosenElmRec* r = b.Elm(1);
    EXPECT_EQ(r->m_Kind, ROSEN_KIND_CLOOUT);
    EXPECT_EQ(r->m_InMode, ROSEN_INMODE_LR);
    EXPECT_EQ(Text(r->m_Sta), "1+5");
    EXPECT_EQ(r->m_Flag, ROSENELM_GIVEN | ROSENELM_LEFT);
    ASSERT_EQ(b.m_PtList.size(), 1u);
    EXPECT_EQ(b.m_PtList[0]->m_Width, -3.5);
    ASSERT_EQ(b.m_StaPtList.size(), 1u);
    EXPECT_EQ(Text(b.m_StaPtList[0]->m_Sta), "2+3");
    ASSERT_EQ(b.m_IPList.size(), 1u);
    EXPECT_EQ(b.m_IPList[0]->m_TL, 12.5);
}

// Versions 1 to 5 differ in the selected element, the input-mode byte, the station section and
// its station texts, and the IP section; a section a version lacks leaves its list as it was.
TEST(RosenData, OlderVersionsRead)
{
    struct Case {
        int version;
        bool hasSel, hasSta, hasStaText, hasIP;
    };
    for (const Case& c :
         {Case{1, false, false, false, false}, Case{2, true, true, false, false}, Case{3, true, true, false, false},
          Case{4, true, true, true, false}, Case{5, true, true, true, true}}) {
        SCOPED_TRACE(c.version);
        Block b;
        // Selection 1 and mode 2 are passed for each version, and the builder leaves out what the
        // layout lacks. Version 2 thus reads back selection 1 but mode 0, and version 1 keeps the
        // selection at -1.
        b.head(c.version, ROSEN_FLAG_CALC, 1).i32(1).elm("BP", "0+0", 1, 30, 1, 2, 0.5, 80, 90, 0x10, c.version, 2);
        b.i32(0);
        if (c.hasSta) {
            b.i32(1).text("S1");
            if (c.hasStaText) b.text("1+2");
            b.f64(22).u8(0x10);
        }
        if (c.hasIP) b.i32(1).i32(0).text("IP").f64(1).f64(2).u8(1).f64(0).f64(0).f64(0).f64(0).f64(0).u8(0x10);
        auto w = WithBlock(b.get());
        RosenData d;
        ASSERT_EQ(d.GetVGdbRecCalcData(w.get()), 1);
        EXPECT_EQ(d.m_SelElm, c.hasSel ? 1 : -1);
        EXPECT_EQ(d.m_CalcPitch, 10.0);
        // The single stored row replaces the two a new route starts with.
        ASSERT_EQ(d.m_ElmList.size(), 1u);
        EXPECT_EQ(d.Elm(0)->m_InMode, c.version >= 3 ? 2 : 0);
        EXPECT_EQ(d.Elm(0)->m_A, 90.0);
        EXPECT_EQ(d.m_StaPtList.size(), c.hasSta ? 1u : 0u);
        if (c.hasSta) {
            EXPECT_EQ(Text(d.m_StaPtList[0]->m_Sta), c.hasStaText ? "1+2" : "");
            EXPECT_EQ(d.m_StaPtList[0]->m_Dist, 22.0);
        }
        EXPECT_EQ(d.m_IPList.size(), c.hasIP ? 1u : 0u);
    }
}

// Refused versions and blocks that end early or carry impossible counts change nothing but the
// name, so the record is never opened with part of its rows.
TEST(RosenData, RefusedAndDamagedBlocksChangeNothing)
{
    Block full;
    full.head(5).i32(1).elm("BP", "", 0, 30, 1, 2, 0, 80, 90, 0x10).i32(0).i32(0).i32(0);
    std::vector<Bytes> bad;
    for (int v : {0, 6, -1}) {
        Bytes b = full.get();
        // Overwrites only the leading version number, so the rest is a well-formed version 5 block
        // and the refusal must come from the version.
        std::memcpy(b.data(), &v, 4);
        bad.push_back(b);
    }
    // The cuts fall inside the version, one byte into the first pitch, one byte short of the end
    // of the fourth head value, and inside the final IP count.
    for (size_t cut : {size_t(3), size_t(10), size_t(40), full.get().size() - 1})
        bad.emplace_back(full.get().begin(), full.get().begin() + static_cast<long>(cut));
    Block huge;
    // The count promises 2147483647 rows with no bytes behind it, so it has to be refused against
    // the size of the block.
    huge.head(5).i32(0x7fffffff);
    bad.push_back(huge.get());
    Block negative;
    // Here the element list is validly empty and the point count is the bad one, so the refusal
    // comes after a section has already been read.
    negative.head(5).i32(0).i32(-3);
    bad.push_back(negative.get());
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        auto w = WithBlock(bad[i], "壊れ");
        RosenData d;
        Bp(d, 5, 6, 0);
        EXPECT_EQ(d.GetVGdbRecCalcData(w.get()), 0);
        EXPECT_EQ(Text(d.title), "壊れ");
        // The damaged heads carry a pitch of 10; 20 shows that none of it was applied.
        EXPECT_EQ(d.m_CalcPitch, 20.0);
        ASSERT_EQ(d.m_ElmList.size(), 2u);
        EXPECT_EQ(d.Elm(1)->m_X, 5.0);
    }
}

// A complete block with every section, cut at every length: no prefix is taken for a route.
TEST(RosenData, EveryTruncationIsRefused)
{
    Block full;
    full.head(5, ROSEN_FLAG_CALC, 1)
        .i32(2)
        .elm("BP", "0+0", 0, 30, 1, 2, 0, 80, 90, 0x11)
        .elm("EP", "1+10", 4, 0, 31, 2, 0, 0, 0, 0x11);
    full.i32(1).u8(0).i32(0).text("P1").i32(0).text("1+0").f64(0).f64(20).f64(21).f64(2).f64(0).u8(1);
    full.i32(1).text("S1").text("1+5").f64(25).u8(0x10);
    full.i32(1).i32(0).text("IP").f64(1).f64(2).u8(1).f64(0).f64(0).f64(0).f64(0).f64(0).u8(0x10);
    {
        // The whole block must read first, otherwise the loop below would also pass for a reader
        // that refuses everything.
        auto w = WithBlock(full.get());
        RosenData d;
        ASSERT_EQ(d.GetVGdbRecCalcData(w.get()), 1);
        EXPECT_EQ(d.m_IPList.size(), 1u);
    }
    // Some cuts end exactly between sections, for example just before the IP count. Such a prefix
    // resembles an older layout but still says version 5, so it must be refused too.
    for (size_t cut = 0; cut < full.get().size(); ++cut) {
        SCOPED_TRACE(cut);
        auto w = WithBlock(Bytes(full.get().begin(), full.get().begin() + static_cast<long>(cut)));
        RosenData d;
        EXPECT_EQ(d.GetVGdbRecCalcData(w.get()), 0);
        EXPECT_EQ(d.m_ElmList.size(), 2u);
        EXPECT_TRUE(d.m_PtList.empty() && d.m_StaPtList.empty() && d.m_IPList.empty());
        // The block selects element 1, so -1 shows that even a head read in full is not kept when
        // a later part fails.
        EXPECT_EQ(d.m_SelElm, -1);
    }
}

// The IP route hands over its settings, its element rows up to a null item and its IP rows; the
// route takes every item, deletes the buffer and is fixed.
TEST(RosenData, TakesTheIpHandOver)
{
    // Buffer and items are allocated raw because TakeHandOver takes them over; buf must not be
    // used after that call.
    auto* buf = new VBuffer;
    auto* prm = new RosenPrmRec;
    prm->m_StaPitch = 50.0;
    prm->m_CalcPitch = 10.0;
    prm->m_RightWidth = 2.5;
    prm->m_OutFlag = 0x00;
    buf->Add(reinterpret_cast<LONGLONG>(prm));
    for (BYTE kind : {ROSEN_KIND_LINE, ROSEN_KIND_ARC, ROSEN_KIND_LINE, ROSEN_KIND_IPEND}) {
        auto* r = new RosenElmRec;
        r->m_Kind = kind;
        r->m_Flag = ROSENELM_CALC | ROSENELM_GIVEN;
        buf->Add(reinterpret_cast<LONGLONG>(r));
    }
    // The null item ends the element rows. The items are untyped integers, so only their position
    // tells an element row from an IP row.
    buf->Add(0);
    for (int i = 0; i < 3; ++i) buf->Add(reinterpret_cast<LONGLONG>(new RosenIPRec));
    RosenData d;
    d.TakeHandOver(buf);
    EXPECT_EQ(d.m_StaPitch, 50.0);
    EXPECT_EQ(d.m_CalcPitch, 10.0);
    EXPECT_EQ(d.m_RightWidth, 2.5);
    EXPECT_EQ(d.m_OutFlag, 0x00);
    // Four rows were handed over and the route keeps its own row 0 before them, which is why
    // Elm(0) has no flags and the end row is at index 4.
    ASSERT_EQ(d.m_ElmList.size(), 5u);
    EXPECT_EQ(d.Elm(0)->m_Flag, 0);
    EXPECT_EQ(d.Elm(4)->m_Kind, ROSEN_KIND_IPEND);
    EXPECT_EQ(d.m_IPList.size(), 3u);
    EXPECT_EQ(d.m_Flag, ROSEN_FLAG_CALC | ROSEN_FLAG_FROMIP | ROSEN_FLAG_FIXED);
    // A fixed route ignores 計算.
    EXPECT_EQ(d.Calc(), ROSEN_ERR_FIXED);

    // With settings alone there is no separator and no row: the two default elements stay and
    // ROSEN_FLAG_CALC is not set, yet the route is still fixed.
    RosenData only;
    auto* one = new VBuffer;
    one->Add(reinterpret_cast<LONGLONG>(new RosenPrmRec));
    only.TakeHandOver(one);
    EXPECT_EQ(only.m_ElmList.size(), 2u);
    EXPECT_EQ(only.m_Flag, ROSEN_FLAG_FROMIP | ROSEN_FLAG_FIXED);
}

TEST(RosenData, MakePtName)
{
    Bound b;
    RosenData& d = b.d;
    d.m_StaPitch = 20;
    d.m_CalcPitch = 20;
    // 65 is three station pitches of 20 plus 5. With both pitches at 20 the remainder is left out
    // of the name; lowering the calculation pitch to 10 below brings out the +5.
    EXPECT_EQ(Text(d.MakePtName("BP", "3", 20, 65)), "BP№3");
    // The flag stays set for the last check as well, so BP is missing there too.
    d.m_OutFlag |= ROSEN_OUT_NOIPNAME;
    EXPECT_EQ(Text(d.MakePtName("BP", "3", 20, 65)), "№3");
    d.m_CalcPitch = 10;
    EXPECT_EQ(Text(d.MakePtName("BP", "3", 20, 65)), "№3+5");
}
