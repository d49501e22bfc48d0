// The stored form "計算DATA" of the three calculations, byte for byte as built from the field
// tables, read back; blocks of another version, cut short or counting more rows than they hold
// are refused and leave the element as it was. Names of the calculation's points.

#include "VertData.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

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
    Bytes& Fix(const VertFixPt& p)
    {
        return I(p.number)
            .S(p.name.GetString())
            .I(p.reserved)
            .S(p.station.GetString())
            .D(p.x)
            .D(p.y)
            .D(p.angle)
            .B(p.flags);
    }
    Bytes& Row(const VertPtRec& r)
    {
        return I(r.number)
            .S(r.name.GetString())
            .D(r.x)
            .D(r.y)
            .I(r.reserved)
            .S(r.station.GetString())
            .D(r.fx)
            .D(r.fy)
            .D(r.dist)
            .D(r.offset)
            .B(r.flags);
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

std::vector<unsigned char> Written(VVertData& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    return Block(r.get());
}

void Fill(VVertData& e)
{
    e.title = "測線A";
    e.status = VERT_STATUS_CALC;
    e.interval = 25.0;
    e.param = 150.0;
    e.dir = VERT_DIR_LEFT;
    e.fix[VERT_FIX_IP] = {3, "IP1", 0, "", 100.5, 200.25, 0.0, 0};
    e.fix[VERT_FIX_START] = {4, "BP", 0, "3+12.5", 1.0, 2.0, 0.75, VERT_FIX_ANGLE};
    VertPtRec r;
    r.number = 9;
    r.name = "P1";
    r.x = 11;
    r.y = -12;
    r.station = "4+1.25";
    r.fx = 13;
    r.fy = 14;
    r.dist = 15;
    r.offset = -16;
    r.flags = VERT_ROW_GIVEN | VERT_ROW_DONE;
    e.rows = {r, VertPtRec()};
}

} // namespace

TEST(VertData, FreshBlocksHaveTheStatedSizes)
{
    VertAData a;
    VertLData l;
    VertCData c;
    EXPECT_EQ(Written(a).size(), 149u);
    EXPECT_EQ(Written(c).size(), 149u);
    EXPECT_EQ(Written(l).size(), 100u);
    // An empty point row takes 65 bytes.
    a.rows.resize(1);
    EXPECT_EQ(Written(a).size(), 149u + 65u);
    const Bytes fresh = Bytes().I(1).B(0).D(20.0).D(100.0).B(0).Fix({}).Fix({}).Fix({}).I(0);
    EXPECT_EQ(Written(c), fresh.b);
}

// Every field in its place: the curve's block and the line's, built from the tables, round-trip
// byte for byte; the title travels as the record's name.
TEST(VertData, BlocksByteForByteAndBack)
{
    VertCData c;
    Fill(c);
    c.fix[VERT_FIX_END] = {0, "EC", 0, "9+0", 7, 8, 1.5, VERT_FIX_DONE};
    Bytes want = Bytes().I(1).B(VERT_STATUS_CALC).D(25.0).D(150.0).B(VERT_DIR_LEFT);
    for (const VertFixPt& p : c.fix) want.Fix(p);
    want.I(2).Row(c.rows[0]).Row(c.rows[1]);
    std::unique_ptr<VCParts> rec(VCPartsClone());
    ASSERT_EQ(c.SetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(Block(rec.get()), want.b);
    EXPECT_EQ(CString(rec->GetName()), CString("測線A"));
    rec->SetName("改名");
    VertCData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(back.title, CString("改名"));
    EXPECT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.fix[VERT_FIX_END].name, CString("EC"));
    back.title = "測線A";
    EXPECT_EQ(Written(back), want.b);

    VertLData l;
    Fill(l);
    Bytes wantL = Bytes().I(1).B(VERT_STATUS_CALC).D(25.0).B(VERT_DIR_LEFT);
    wantL.Fix(l.fix[0]).Fix(l.fix[1]).I(2).Row(l.rows[0]).Row(l.rows[1]);
    EXPECT_EQ(Written(l), wantL.b);
    VertLData lb;
    ASSERT_EQ(lb.GetVGdbRecCalcData(Rec(wantL.b).get()), 1);
    EXPECT_EQ(lb.rows[0].station, CString("4+1.25"));
    EXPECT_EQ(lb.param, 100.0); // the line stores no parameter
}

// Another version, no block, every cut short of whole, and a count beyond the bytes: refused, and
// the element keeps what it had (its rows, its title).
TEST(VertData, DamagedBlocksAreRefused)
{
    VertAData a;
    Fill(a);
    const std::vector<unsigned char> good = Written(a);
    std::vector<std::vector<unsigned char>> bad;
    std::vector<unsigned char> v2 = good;
    v2[0] = 2;
    bad.push_back(v2);
    bad.push_back({});
    for (size_t n = 1; n < good.size(); ++n) bad.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    // The row count at the end of the fixed points, raised to 2^31 - 1.
    std::vector<unsigned char> huge = Bytes().I(1).B(0).D(20).D(100).B(0).Fix({}).Fix({}).Fix({}).I(0x7fffffff).b;
    bad.push_back(huge);
    std::vector<unsigned char> negative = huge;
    negative[negative.size() - 1] = 0xff;
    negative[negative.size() - 4] = 0xff;
    bad.push_back(negative);
    for (const auto& b : bad) {
        SCOPED_TRACE(b.size());
        VertAData e;
        e.title = "前";
        e.rows.resize(3);
        EXPECT_EQ(e.GetVGdbRecCalcData(Rec(b).get()), 0);
        EXPECT_EQ(e.rows.size(), 3u);
        EXPECT_EQ(e.title, CString("前"));
        EXPECT_EQ(e.interval, 20.0);
    }
}

TEST(VertData, PointNamesOfTheCalculation)
{
    VertAData a;
    Fill(a);
    a.fix[VERT_FIX_START].station = "12";
    EXPECT_EQ(a.IsPtName(""), 0);
    EXPECT_EQ(a.IsPtName("IP1"), 1);
    EXPECT_EQ(a.IsPtName("№12"), 1);
    EXPECT_EQ(a.IsPtName("P1"), 1);
    EXPECT_EQ(a.IsPtName("№4+1.25"), 1);
    EXPECT_EQ(a.IsPtName("№4"), 0);
    a.Clear();
    EXPECT_TRUE(a.rows.empty());
    EXPECT_EQ(a.IsPtName("P1"), 0);
}
