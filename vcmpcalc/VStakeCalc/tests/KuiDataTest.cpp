// The stored form "計算DATA" of both stake records, byte for byte as built from their field
// tables; every older version reads; blocks of another version, cut short or counting more rows
// than they hold are refused and leave the element as it was. Names of the calculation's points.

#include "KuiData.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Builds a block by hand, field by field, so the tests compare against bytes that do not come from
// the code under test. Calls chain in file order; numbers go in as the machine holds them, with no
// padding between fields.
struct Bytes {
    std::vector<unsigned char> b;
    Bytes& I(std::int32_t v) { return Raw(&v, 4); }
    Bytes& D(double v) { return Raw(&v, 8); }
    Bytes& B(unsigned char v) { return Raw(&v, 1); }
    Bytes& S(const char* cp932)
    {
        // The length counts bytes, not characters, and no terminator follows, so an empty string
        // is just four zero bytes.
        I(static_cast<std::int32_t>(std::strlen(cp932)));
        return Raw(cp932, std::strlen(cp932));
    }
    Bytes& Raw(const void* p, size_t n)
    {
        const auto* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
    Bytes& Fix(const char* name, const char* station, double x, double y, double a, unsigned char flags)
    {
        // The number is 7 in each point built here, which lets ExpectCircle tell a number that was
        // read from the default 0.
        return I(7).S(name).I(0).S(station).D(x).D(y).D(a).B(flags);
    }
    // On file: kind, number, name, reserved, station, width, distance, X, Y, angle, flags.
    Bytes& Stake(unsigned char kind, const char* name, const char* station, double width, double dist, double x,
                 double y, double a)
    {
        return B(kind).I(0).S(name).I(0).S(station).D(width).D(dist).D(x).D(y).D(a).B(1);
    }
    // With withStation false this gives the older row of name, distance and flags, as in circle
    // version 2 and clothoid version 3.
    Bytes& Extra(const char* name, const char* station, double dist, unsigned char flags, bool withStation = true)
    {
        S(name);
        if (withStation) S(station);
        return D(dist).B(flags);
    }
};

std::vector<unsigned char> Block(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    const DWORD n = rec->GetUserDataSize(VCALC_KEY_DATA);
    // A record without the data gives an empty vector. The bytes are copied, so they outlive the
    // record that Written destroys on return.
    return p ? std::vector<unsigned char>(p, p + n) : std::vector<unsigned char>();
}

std::unique_ptr<VCParts> Rec(const std::vector<unsigned char>& block, const char* name = "杭")
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    r->SetName(name);
    // An empty block stores nothing at all, which is how the damaged-block test gets a record with
    // no data. The name set above comes back as the element's title.
    if (!block.empty()) r->SetUserData(VCALC_KEY_DATA, block.data(), static_cast<DWORD>(block.size()));
    return r;
}

std::vector<unsigned char> Written(VKuiData& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    return Block(r.get());
}

// The circle's head: version, status, the five lengths, the direction.
Bytes CircleHead(std::int32_t version)
{
    Bytes b;
    // The five lengths all differ, so a reader that swaps two of them fails in ExpectCircle.
    b.I(version).B(1).D(20).D(10).D(5).D(6).D(100).B(1);
    b.Fix("IP", "", 0, 50, 0, 0).Fix("BC", "3+5", 1, 2, 0.5, 0).Fix("EC", "10", 3, 4, 0, 1);
    // The second stake has width 6 and distance 0, so a mix-up of these two neighbouring doubles
    // shows.
    b.I(2).Stake(0, "BC", "3+5", 0, 0, 1, 2, 0.5).Stake(1, "BCR6", "3+5", 6, 0, 1, 8, 0);
    return b;
}

Bytes ClothoidHead(std::int32_t version)
{
    Bytes b;
    b.I(version).B(1).D(20).D(10).D(5).D(6).B(0).D(0.75).D(80).D(150).D(90).B(9);
    b.Fix("IP", "", 0, 50, 0, 0).Fix("KA1", "1", 1, 2, 0.5, 0).Fix("KE1", "2", 3, 4, 0.6, 1);
    // Version 1 has three points, later versions five. The stake count follows the last point, so
    // reading the wrong number of points shifts everything after them.
    if (version > 1) b.Fix("KE2", "3", 5, 6, 0.7, 1).Fix("KA2", "4", 7, 8, 0.8, 1);
    b.I(1).Stake(0, "KA1", "1+0", 0, 0, 1, 2, 0.5);
    return b;
}

void ExpectCircle(const KuiAData& e)
{
    EXPECT_EQ(e.title, CString("杭"));
    EXPECT_TRUE(e.IsCalc());
    EXPECT_DOUBLE_EQ(e.calc, 10.0);
    EXPECT_DOUBLE_EQ(e.leftWidth, 5.0);
    EXPECT_DOUBLE_EQ(e.rightWidth, 6.0);
    EXPECT_DOUBLE_EQ(e.radius, 100.0);
    EXPECT_TRUE(e.IsLeft());
    EXPECT_EQ(e.fix[KUI_FIX_START].station, CString("3+5"));
    EXPECT_EQ(e.fix[KUI_FIX_START].number, 7);
    // A failed ASSERT leaves only this helper, not the calling test; it guards the use of rows[1]
    // below.
    ASSERT_EQ(e.rows.size(), 2u);
    EXPECT_EQ(e.rows[1].kind, KUI_STAKE_RIGHT);
    EXPECT_DOUBLE_EQ(e.rows[1].width, 6.0);
    EXPECT_DOUBLE_EQ(e.rows[1].dist, 0.0);
    EXPECT_DOUBLE_EQ(e.rows[1].y, 8.0);
}

} // namespace

TEST(KuiData, NewCircleWritesItsDefaultsExactly)
{
    KuiAData e;
    Bytes want;
    want.I(3).B(0).D(20).D(20).D(10).D(10).D(70).B(0);
    // A blank point takes 41 bytes: two integers and two empty strings of 4 each, three doubles
    // and a flag byte. The whole circle block is 46 + 3 * 41 + 8 = 177 bytes.
    for (int k = 0; k < 3; ++k) want.I(0).S("").I(0).S("").D(0).D(0).D(0).B(0);
    // The count of stakes, then the count of extra rows; both are written even when zero.
    want.I(0).I(0);
    EXPECT_EQ(Written(e), want.b);
    KuiCData c;
    Bytes wc;
    wc.I(4).B(0).D(20).D(20).D(10).D(10).B(0).D(0).D(100).D(100).D(100).B(0);
    for (int k = 0; k < 5; ++k) wc.I(0).S("").I(0).S("").D(0).D(0).D(0).B(0);
    wc.I(0).I(0);
    EXPECT_EQ(Written(c), wc.b);
}

TEST(KuiData, EveryCircleVersionReadsAndTheCurrentOneWritesBack)
{
    {
        Bytes v3 = CircleHead(3);
        // The second row has no name, which must survive the round trip; flags 0x90 on the first
        // must read as placed.
        v3.I(2).Extra("P", "3+10", 5, 0x90).Extra("", "4+5", 20, 0x10);
        KuiAData e;
        ASSERT_EQ(e.GetVGdbRecCalcData(Rec(v3.b).get()), 1);
        ExpectCircle(e);
        ASSERT_EQ(e.extras.size(), 2u);
        EXPECT_EQ(e.extras[0].station, CString("3+10"));
        EXPECT_TRUE(e.extras[0].IsPlaced());
        e.title = "杭";
        EXPECT_EQ(Written(e), v3.b);
    }
    {
        Bytes v2 = CircleHead(2);
        // Without a station on file the row must read with an empty one, and the distance must
        // still be found right after the name.
        v2.I(1).Extra("P", "", 5, 0x10, false);
        KuiAData e;
        ASSERT_EQ(e.GetVGdbRecCalcData(Rec(v2.b).get()), 1);
        ExpectCircle(e);
        ASSERT_EQ(e.extras.size(), 1u);
        EXPECT_EQ(e.extras[0].name, CString("P"));
        EXPECT_TRUE(e.extras[0].station.IsEmpty());
        EXPECT_DOUBLE_EQ(e.extras[0].dist, 5.0);
    }
    {
        KuiAData e;
        // Version 1 holds no extra rows, so reading it leaves the list the element already has
        // instead of clearing it.
        e.extras.push_back(KuiExtraRow{"kept", "1", 0, 0x10});
        ASSERT_EQ(e.GetVGdbRecCalcData(Rec(CircleHead(1).b).get()), 1);
        ExpectCircle(e);
        ASSERT_EQ(e.extras.size(), 1u);
        EXPECT_EQ(e.extras[0].name, CString("kept"));
    }
}

TEST(KuiData, EveryClothoidVersionReadsAndTheCurrentOneWritesBack)
{
    for (int v = 1; v <= 4; ++v) {
        Bytes b = ClothoidHead(v);
        // Extra rows come with version 3, their station only with version 4.
        if (v >= 3) b.I(1).Extra("P", "2+5", 5, 0x10, v >= 4);
        KuiCData e;
        // Version 1 alone lacks this point, so only there must the old name remain.
        e.fix[KUI_FIX_END2].name = "before";
        e.extras.push_back(KuiExtraRow{"kept", "1", 0, 0x10});
        ASSERT_EQ(e.GetVGdbRecCalcData(Rec(b.b).get()), 1) << v;
        EXPECT_DOUBLE_EQ(e.angle, 0.75);
        EXPECT_DOUBLE_EQ(e.a1, 80.0);
        EXPECT_DOUBLE_EQ(e.rmin, 150.0);
        EXPECT_DOUBLE_EQ(e.a2, 90.0);
        EXPECT_EQ(e.reserved, 9);
        EXPECT_EQ(e.fix[KUI_FIX_END].name, CString("KE1"));
        EXPECT_EQ(e.fix[KUI_FIX_END2].name, CString(v == 1 ? "before" : "KA2")) << v;
        ASSERT_EQ(e.rows.size(), 1u);
        ASSERT_EQ(e.extras.size(), 1u);
        EXPECT_EQ(e.extras[0].name, CString(v >= 3 ? "P" : "kept")) << v;
        EXPECT_EQ(e.extras[0].station, CString(v >= 4 ? "2+5" : v == 3 ? "" : "1")) << v;
        // The writer puts out version 4, so an older block cannot come back byte for byte.
        if (v == 4) {
            e.title = "杭";
            EXPECT_EQ(Written(e), b.b);
        }
    }
}

// Another version, a block cut anywhere, counts beyond the bytes left, or no block at all: the
// element keeps every value it had.
TEST(KuiData, DamagedBlocksAreRefusedAndChangeNothing)
{
    Bytes good = CircleHead(3);
    good.I(1).Extra("P", "3+10", 5, 0x10);
    std::vector<std::vector<unsigned char>> bad;
    for (std::int32_t v : {0, 4, -1}) {
        Bytes b = good;
        // Only the version changes and the rest stays valid, so nothing else can cause the
        // refusal; 4 is one above the circle's current version.
        std::memcpy(b.b.data(), &v, 4);
        bad.push_back(b.b);
    }
    for (size_t n = 1; n < good.b.size(); n += 3)
        bad.emplace_back(good.b.begin(), good.b.begin() + static_cast<long>(n));
    {
        Bytes b = CircleHead(3);
        // A million extra rows are announced with no byte after the count.
        b.I(1000000);
        bad.push_back(b.b);
        Bytes c;
        c.I(3).B(0).D(20).D(20).D(10).D(10).D(70).B(0);
        for (int k = 0; k < 3; ++k) c.Fix("", "", 0, 0, 0, 0);
        // The largest signed 32-bit count: multiplied by a row size in 32 bits it would overflow,
        // so this also tries how the reader compares it with the bytes left.
        c.I(0x7fffffff);
        bad.push_back(c.b);
    }
    bad.emplace_back();
    for (const auto& block : bad) {
        KuiAData e;
        // Neither the default radius (70) nor the one in the blocks (100), so a partial read
        // before the refusal would show.
        e.radius = 33.0;
        e.rows.resize(3);
        e.extras.resize(2);
        EXPECT_EQ(e.GetVGdbRecCalcData(Rec(block).get()), 0) << block.size();
        EXPECT_DOUBLE_EQ(e.radius, 33.0);
        EXPECT_EQ(e.rows.size(), 3u);
        EXPECT_EQ(e.extras.size(), 2u);
        // CircleHead sets the status to 1, so a status taken over before the refusal would show
        // here.
        EXPECT_FALSE(e.IsCalc());
    }
    Bytes cb = ClothoidHead(4);
    // The zero count of extra rows completes the block, so each shorter piece below really is cut.
    cb.I(0);
    for (size_t n = 1; n < cb.b.size(); n += 5) {
        KuiCData e;
        EXPECT_EQ(e.GetVGdbRecCalcData(
                      Rec(std::vector<unsigned char>(cb.b.begin(), cb.b.begin() + static_cast<long>(n))).get()),
                  0);
        EXPECT_DOUBLE_EQ(e.a1, 100.0);
    }
}

TEST(KuiData, PointNamesAreTheFixedPointsAndComputedStakes)
{
    KuiAData e;
    e.fix[KUI_FIX_START].name = "BC";
    KuiStakeRow done, stale;
    done.name = "BC№4";
    done.flags = KUI_ROW_DONE;
    stale.name = "OLD";
    e.rows = {done, stale};
    // The IP and the end have empty names here, yet an empty name must not match them.
    EXPECT_EQ(e.IsPtName(""), 0);
    EXPECT_EQ(e.IsPtName("BC"), 1);
    EXPECT_EQ(e.IsPtName("BC№4"), 1);
    // A stake's name counts only while the row has KUI_ROW_DONE.
    EXPECT_EQ(e.IsPtName("OLD"), 0);
    EXPECT_EQ(e.IsPtName("bc"), 0);
}
