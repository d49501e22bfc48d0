// The traverse elements as stored calculations: the "計算DATA" bytes, reading them back, damaged
// records, point-name lookup and keeping a computation's results.

#include "TravTestData.h"

#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "VTestBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace travtest;

namespace {

class ByteBuilder : public VByteBuilderT<ByteBuilder> {
public:
    ByteBuilder& pt(std::int32_t no, const char* name, double x, double y, double a, BYTE flags)
    {
        return i32(no).text(name).f64(x).f64(y).f64(a).u8(flags);
    }
    ByteBuilder& row(std::int32_t no, const char* name, double h, double d, double x, double y, double a, BYTE flags)
    {
        return i32(no).text(name).f64(h).f64(d).f64(x).f64(y).f64(a).u8(flags);
    }
};

Bytes Stored(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return Bytes(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
}

std::unique_ptr<VCParts> Work(unsigned int id) { return std::unique_ptr<VCParts>(VCadCreateCalcWork(id)); }

} // namespace

// Every traverse writes its block field by field: closed and connecting with the precision, the
// open one without; every row, also an empty one; a side shot keeps both of its bits.
TEST(TravData, StoredBytesOfTheThreeTraverses)
{
    TravCData c;
    c.name = "閉合A";
    c.precision = 12345.5;
    c.known[0] = Pt("B1", 1, 2, 0.5);
    c.known[1] = Pt("K1", 3, 4, 0.25);
    c.known[1].ptNo = 7;
    c.AddRec(Obs("K1", 1.5, 10));
    c.AddRec(Obs("", 0, 0, 0));
    auto rc = Work(TRAVC_ID);
    ASSERT_EQ(c.SetVGdbRecCalcData(rc.get()), 1);
    EXPECT_EQ(travtest::Text(rc->GetName()), "閉合A");
    const Bytes closed = ByteBuilder()
                             .i32(1)
                             .f64(12345.5)
                             .u8(TRAV_FLAG_CCW)
                             .pt(0, "B1", 1, 2, 0.5, 3)
                             .pt(7, "K1", 3, 4, 0.25, 3)
                             .i32(2)
                             .row(0, "K1", 1.5, 10, 0, 0, 0, TRAVOBS_INPUT)
                             .row(0, "", 0, 0, 0, 0, 0, 0)
                             .get();
    EXPECT_EQ(Stored(rc.get()), closed);

    TravJData j;
    for (int k = 0; k < 4; ++k) j.known[k] = Pt("J", k, -k, 0.0, static_cast<BYTE>(k % 4));
    auto rj = Work(TRAVJ_ID);
    ASSERT_EQ(j.SetVGdbRecCalcData(rj.get()), 1);
    ByteBuilder link;
    link.i32(1).f64(0.0).u8(0);
    for (int k = 0; k < 4; ++k) link.pt(0, "J", k, -k, 0.0, static_cast<BYTE>(k % 4));
    EXPECT_EQ(Stored(rj.get()), link.i32(0).get());

    TravOData o;
    o.flags = TRAV_FLAG_CALC;
    o.known[0] = Pt("", 0, 0, 2.0, 0);
    o.AddRec(Obs("S", 0.5, 2, TRAVOBS_INPUT | TRAVOBS_SIDE | TRAVOBS_CALC));
    o.Rec(0)->x = 8;
    o.Rec(0)->y = 9;
    o.Rec(0)->dirAngle = 1.0;
    auto ro = Work(TRAVO_ID);
    ASSERT_EQ(o.SetVGdbRecCalcData(ro.get()), 1);
    const Bytes open = ByteBuilder()
                           .i32(1)
                           .u8(TRAV_FLAG_CALC)
                           .pt(0, "", 0, 0, 2.0, 0)
                           .pt(0, "", 0, 0, 0, 0)
                           .i32(1)
                           .row(0, "S", 0.5, 2, 8, 9, 1.0, 0x31)
                           .get();
    EXPECT_EQ(Stored(ro.get()), open);

    // Read back into elements that already hold other rows: exactly the stored rows remain.
    TravCData c2;
    c2.AddRec(Obs("X", 1, 1));
    c2.AddRec(Obs("Y", 1, 1));
    c2.AddRec(Obs("Z", 1, 1));
    ASSERT_EQ(c2.GetVGdbRecCalcData(rc.get()), 1);
    EXPECT_EQ(travtest::Text(c2.name), "閉合A");
    EXPECT_EQ(c2.precision, 12345.5);
    EXPECT_EQ(c2.flags, TRAV_FLAG_CCW); // 左回り, not computed
    EXPECT_FALSE(c2.IsCalc());
    EXPECT_EQ(c2.known[1].ptNo, 7);
    ASSERT_EQ(c2.GetNum(), 2);
    EXPECT_EQ(travtest::Text(c2.Rec(0)->name), "K1");
    auto again = Work(TRAVC_ID);
    c2.SetVGdbRecCalcData(again.get());
    EXPECT_EQ(Stored(again.get()), closed);

    TravOData o2;
    ASSERT_EQ(o2.GetVGdbRecCalcData(ro.get()), 1);
    EXPECT_EQ(o2.Rec(0)->flags, 0x31);
    TravJData j2;
    ASSERT_EQ(j2.GetVGdbRecCalcData(rj.get()), 1);
    EXPECT_EQ(j2.GetNum(), 0);
    EXPECT_EQ(j2.known[3].flags, 3);
}

// A block of another version, one cut short anywhere, or one claiming more rows than it holds
// is refused, and the element keeps everything it had.
TEST(TravData, DamagedRecordIsRefusedAndChangesNothing)
{
    TravCData src;
    Square(src);
    auto rec = Work(TRAVC_ID);
    ASSERT_EQ(src.SetVGdbRecCalcData(rec.get()), 1);
    const Bytes good = Stored(rec.get());

    auto expectRefused = [](const Bytes& bytes) {
        auto bad = Work(TRAVC_ID);
        bad->SetName("壊れた");
        bad->SetUserData(VCALC_KEY_DATA, bytes.data(), static_cast<DWORD>(bytes.size()));
        TravCData e;
        e.name = "元";
        e.AddRec(Obs("X", 1, 2));
        EXPECT_EQ(e.GetVGdbRecCalcData(bad.get()), 0);
        EXPECT_EQ(travtest::Text(e.name), "元");
        ASSERT_EQ(e.GetNum(), 1);
        EXPECT_EQ(travtest::Text(e.Rec(0)->name), "X");
        EXPECT_EQ(e.flags, TRAV_FLAG_CCW);
    };
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        expectRefused(Bytes(good.begin(), good.begin() + static_cast<long>(cut)));
    }
    Bytes v2 = good;
    v2[0] = 2;
    expectRefused(v2);
    // The row count sits after the version, precision, flags and the two known points.
    const size_t countAt = 4 + 8 + 1 + 2 * (4 + 4 + 2 + 24 + 1);
    Bytes many = good;
    const std::int32_t huge = 0x7fffffff;
    std::memcpy(many.data() + countAt, &huge, 4);
    expectRefused(many);
    TravCData none;
    EXPECT_EQ(none.GetVGdbRecCalcData(Work(TRAVC_ID).get()), 0);
}

TEST(TravData, IsPtNameLooksAtKnownPointsAndRows)
{
    TravJData e;
    Line(e);
    const struct {
        const char* name;
        int want;
    } cases[] = {{"B2", 1}, {"Q1", 1}, {"K2", 1}, {"", 0}, {"q1", 0}, {"Q", 0}};
    for (const auto& c : cases) EXPECT_EQ(e.IsPtName(c.name), c.want) << c.name;
    EXPECT_EQ(e.GetID(), 203u);
    EXPECT_EQ(travtest::Text(e.GetCalcName()), "結合トラバース");
    EXPECT_EQ(TravCData().flags, TRAV_FLAG_CCW);
    EXPECT_EQ(TravOData().flags, 0);
}

// 計算 keeps what the computation gives; Compute and the sheet's path leave the element alone;
// a wrong turn direction is refused and nothing stays marked computed.
TEST(TravData, ComputationResultsAreKeptOnlyBy計算)
{
    TravCData e;
    Square(e);
    const VTravResult pure = e.Compute(4);
    EXPECT_FALSE(e.Rec(1)->flags & TRAVOBS_CALC);
    EXPECT_EQ(e.precision, 0.0);

    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    EXPECT_TRUE(e.IsCalc());
    EXPECT_NEAR(e.precision, pure.precision, 1e-9);
    EXPECT_NEAR(e.precision, 10001.0, 1e-6);
    EXPECT_NEAR(e.Rec(1)->x, 0.01, 1e-9);
    EXPECT_NEAR(e.Rec(1)->y, 100.0, 1e-9);
    EXPECT_FALSE(e.Rec(4)->flags & TRAVOBS_CALC); // the trailing empty row is not taken
    EXPECT_EQ(e.Invalidate(), 1);
    EXPECT_EQ(e.Invalidate(), 0);

    VPt pts[6];
    double corr = 1, dx = 1, dy = 1, dist = 0, sum = 0, mis = 1, ex = 0, ey = 0;
    e.ReCalcTrav(4, pts, &corr, &dx, &dy, &dist, &sum, &mis, &ex, &ey);
    EXPECT_TRUE(e.IsCalc());
    EXPECT_NEAR(dist, 400.04, 1e-9);
    EXPECT_NEAR(ex, -0.04, 1e-9);
    EXPECT_NEAR(dx, 0.01, 1e-9);
    EXPECT_NEAR(pts[4].x, -0.04, 1e-9);

    e.flags &= static_cast<BYTE>(~TRAV_FLAG_CCW); // 右回り: the angle sum is a whole turn off
    EXPECT_EQ(e.ReCalc(), VTRAV_WHOLETURN);
    EXPECT_FALSE(e.IsCalc());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(e.Rec(i)->flags & TRAVOBS_CALC) << i;
    EXPECT_NEAR(e.precision, 10001.0, 1e-6); // the last good value is not overwritten
}

// The precision after "1/": the distance text, "∞" for an exact closure, the distance text of 0
// for a traverse never computed.
TEST(TravData, PrecisionText)
{
    VSurvCompDoc d;
    EXPECT_EQ(travtest::Text(VTravPrecisionText(&d.man, 0.0, true)), "∞");
    EXPECT_EQ(travtest::Text(VTravPrecisionText(&d.man, 0.0, false)), travtest::Text(d.man.DRndText(0.0, 0)));
    EXPECT_EQ(travtest::Text(VTravPrecisionText(&d.man, 10001.0, true)), travtest::Text(d.man.DRndText(10001.0, 0)));
}
