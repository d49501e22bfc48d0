// The stored forms "計算DATA" of the four calculations byte for byte as their tables give them,
// read back; blocks of another version, cut anywhere short or counting more rows than they hold
// (or fewer than none) are refused and leave the element as it was. The fixed sketches and the names of the points.

#include "MiscData.h"
#include "MiscTri.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Builds the expected block by hand, independently of the element's own writer. Each call appends
// and returns the object, so a chain reads in the order of the stored fields. Numbers go in as the
// machine holds them, so changing the first byte to alter the version further down counts on
// little-endian order.
struct Bytes {
    std::vector<unsigned char> b;
    Bytes& I(std::int32_t v) { return Raw(&v, 4); }
    Bytes& D(double v) { return Raw(&v, 8); }
    Bytes& B(unsigned char v) { return Raw(&v, 1); }
    // Stored text is a four-byte length followed by the bytes without a terminator: "P1" takes 6
    // bytes, an empty name 4. The length counts bytes, not characters.
    Bytes& S(const char* text)
    {
        I(static_cast<std::int32_t>(std::strlen(text)));
        return Raw(text, std::strlen(text));
    }
    Bytes& Raw(const void* p, size_t n)
    {
        const auto* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
};

// A record without the block gives an empty vector, so a missing block fails the comparison with
// the expected bytes and no null pointer is read.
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
    // An empty vector sets nothing under the key, so the cut of length 0 in CheckRefusals is the
    // case of a record with no calculation data.
    if (!block.empty()) r->SetUserData(VCALC_KEY_DATA, block.data(), static_cast<DWORD>(block.size()));
    return r;
}

// Uses a new record for each call, so the bytes come from what the element holds now and not from
// an earlier write.
std::vector<unsigned char> Written(VSurvCompElm& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    return Block(r.get());
}

// Every cut of a good block, a version 2 and a row count beyond the bytes are refused, and the
// element written again gives the bytes it held before.
template <class E> void CheckRefusals(E& e, const std::vector<unsigned char>& good, size_t countAt)
{
    // The element must already hold a good block here. Its state is compared through the bytes it
    // writes, so a refused read that had replaced some of the rows before failing would show.
    // countAt is the byte offset of the row count, or 0 for a block that has none.
    const std::vector<unsigned char> before = Written(e);
    // Stops one byte short of the full size, because the whole block is valid and would be
    // accepted.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<unsigned char> cut(good.begin(), good.begin() + n);
        EXPECT_EQ(e.GetVGdbRecCalcData(Rec(cut).get()), 0) << n;
        EXPECT_EQ(Written(e), before) << n;
    }
    std::vector<unsigned char> v2 = good;
    // The version is the leading four-byte number, so changing its low byte turns 1 into 2.
    v2[0] = 2;
    EXPECT_EQ(e.GetVGdbRecCalcData(Rec(v2).get()), 0);
    EXPECT_EQ(Written(e), before);
    // A count beyond the bytes, or below zero as no writer makes it, is a damaged block.
    for (const std::int32_t count : {0x7fffffff, -1}) {
        if (!countAt) break;
        std::vector<unsigned char> bad = good;
        // Copied bytewise because the offset need not be a multiple of four; in the levelling
        // block it is 14.
        std::memcpy(bad.data() + countAt, &count, 4);
        EXPECT_EQ(e.GetVGdbRecCalcData(Rec(bad).get()), 0) << count;
        EXPECT_EQ(Written(e), before);
    }
}

} // namespace

TEST(HensinKData, BlockBytesRoundTripAndRefusals)
{
    HensinKData e;
    e.title = "偏心1";
    const char* names[] = {"", "P1", "No.12"};
    Bytes want;
    want.I(1).I(3);
    for (int i = 0; i < 3; ++i) {
        HensinKRec r;
        r.name = names[i];
        // Gives each field of each row its own value, such as 102.25 for field 2 of row 1, so two
        // fields stored in the wrong order cannot pass. The quarters are exact in binary, so the
        // bytes compare without rounding.
        for (int k = 0; k < HENSINK_FIELDS; ++k) r.v[k] = i * 100 + k + 0.25;
        // Row 1 is not in use and still has to be stored with its name and values; the block
        // leaves no row out.
        r.flags = static_cast<BYTE>(i == 1 ? 0 : MISC_ROW_USED | (i ? MISC_ROW_DONE : 0));
        e.rows.push_back(r);
        want.S(names[i]);
        for (double v : r.v) want.D(v);
        want.B(r.flags);
    }
    const std::vector<unsigned char> got = Written(e);
    EXPECT_EQ(got, want.b);
    // A row takes 101 bytes besides its name: 4 for the length, 12 doubles and the flags. After
    // the 8 bytes of version and count, the names add 0, 2 and 5, which makes 318.
    EXPECT_EQ(got.size(), 8u + (0 + 101) + (2 + 101) + (5 + 101));
    HensinKData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(Rec(got, "偏心1").get()), 1);
    EXPECT_EQ(back.title, "偏心1");
    EXPECT_EQ(Written(back), got);
    // The count follows the four-byte version. The records made in CheckRefusals carry the default
    // name, which is what the title is compared with afterwards.
    CheckRefusals(back, got, 4);
    // The name comes over even from a refused block.
    EXPECT_EQ(back.title, "計算");
}

TEST(HensinMData, BlockBytesRoundTripAndRefusals)
{
    HensinMData e;
    Bytes want;
    want.I(1).I(2);
    for (int i = 0; i < 2; ++i) {
        HensinMRec r;
        r.name = i ? "T2" : "";
        // Mostly negative values, so the sign is carried through the block as well.
        for (int k = 0; k < HENSINM_FIELDS; ++k) r.v[k] = -k * 1.5 + i;
        r.flags = MISC_ROW_USED;
        e.rows.push_back(r);
        want.S(i ? "T2" : "");
        for (double v : r.v) want.D(v);
        want.B(r.flags);
    }
    const std::vector<unsigned char> got = Written(e);
    EXPECT_EQ(got, want.b);
    HensinMData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(Rec(got).get()), 1);
    EXPECT_EQ(Written(back), got);
    CheckRefusals(back, got, 4);
}

TEST(KouhoData, BlockBytesRoundTripAndRefusals)
{
    KouhoData e;
    e.side = KOUHO_SIDE_LEFT;
    const char* names[] = {"A1", "B22", "P"};
    Bytes want;
    // The resection has a fixed set of three rows, so its block goes from the version and the side
    // straight to the rows, with no count.
    want.I(1).B(KOUHO_SIDE_LEFT);
    for (int i = 0; i < 3; ++i) {
        KouhoRec& r = e.rows[i];
        r.number = i * 7;
        r.name = names[i];
        r.x = i + 0.5, r.y = -i - 0.125, r.dist = i == 2 ? 0 : 80 - 20 * i;
        r.flags = KOUHO_ROW_SET;
        want.I(r.number).S(names[i]).D(r.x).D(r.y).D(r.dist).B(r.flags);
    }
    const std::vector<unsigned char> got = Written(e);
    EXPECT_EQ(got, want.b);
    // A row takes 33 bytes besides its name: number 4, length 4, three doubles and the flags. With
    // the 5 leading bytes and names of 2, 3 and 1 the block is 110 long.
    EXPECT_EQ(got.size(), 5u + 3 * 33 + 2 + 3 + 1);
    KouhoData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(Rec(got).get()), 1);
    EXPECT_EQ(Written(back), got);
    EXPECT_TRUE(back.IsLeft());
    CheckRefusals(back, got, 0);
    EXPECT_EQ(back.IsPtName("P"), 1);
    EXPECT_EQ(back.IsPtName(""), 0);
}

TEST(SuijunData, BlockBytesRoundTripAndRefusals)
{
    SuijunData e;
    e.prism = 1.5;
    e.reserved = 7;
    e.state = 1;
    Bytes want;
    // State, prism height and a reserved byte stand between version and count, so the count starts
    // at 4 + 1 + 8 + 1 = 14, the offset given to CheckRefusals below. The reserved 7 must come
    // back unchanged.
    want.I(1).B(1).D(1.5).B(7).I(3);
    for (int i = 0; i < 3; ++i) {
        SuijunRec r;
        r.name = i == 1 ? "" : "BM";
        r.angle = 1.0 + i, r.dist = 10 * i, r.height = 3, r.backsight = 4, r.foresight = 5, r.elevation = 100 + i;
        r.flags = static_cast<BYTE>(i == 1 ? 0 : MISC_ROW_USED | MISC_ROW_DONE | (i == 2 ? MISC_ROW_FORE : 0));
        e.rows.push_back(r);
        want.S(r.name.GetString()).D(r.angle).D(r.dist).D(r.height).D(r.backsight).D(r.foresight).D(r.elevation);
        want.B(r.flags);
    }
    const std::vector<unsigned char> got = Written(e);
    EXPECT_EQ(got, want.b);
    SuijunData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(Rec(got).get()), 1);
    EXPECT_EQ(Written(back), got);
    CheckRefusals(back, got, 14);
    // Row 1 has an empty name, yet an empty name is never reported as taken. Two rows are called
    // BM and the answer is still 1, a yes and not a count; case matters.
    EXPECT_EQ(back.IsPtName(""), 0);
    EXPECT_EQ(back.IsPtName("BM"), 1);
    EXPECT_EQ(back.IsPtName("bm"), 0);
}

TEST(MiscSketch, FixedFiguresRebuildWithoutCopiesAndStayOutOfTheDrawing)
{
    HensinKData k;
    HensinMData m;
    SuijunData s;
    TriData t;
    struct Case {
        VSurvCompElm* elm;
        int children;
    } cases[] = {{&k, 7 + 4 + 6 + 10}, {&m, 4 + 3 + 3 + 9}, {&s, 5 + 1}, {&t, 6 + 1}};
    for (const Case& c : cases) {
        std::unique_ptr<VCParts> work(VCadCreateCalcWork(c.elm->GetID()));
        ASSERT_EQ(c.elm->SetVGdbRecCalcVShape(work.get()), 1);
        // The second call on the same record has to replace the first figure: the station sketch
        // must still have 27 children, not 54.
        ASSERT_EQ(c.elm->SetVGdbRecCalcVShape(work.get()), 1);
        EXPECT_EQ(work->GetDataNum(), c.children) << c.elm->GetID();
        EXPECT_NE(work->GetFlag() & 1, 0u);
    }
}

TEST(KouhoData, FigureHoldsLegsOnlyWithTheStation)
{
    KouhoData e;
    e.rows[KOUHO_A] = {0, "A", 0, 0, 80, KOUHO_ROW_SET};
    e.rows[KOUHO_B] = {0, "B", 100, 0, 60, KOUHO_ROW_SET};
    e.rows[KOUHO_P].name = "P";
    // Before the station is solved, the figure has two parts for A and B and nothing for P,
    // although P already has a name.
    VCalcFig none = e.FigureParts();
    EXPECT_EQ(none.parts.size(), 2u);
    // The legs 80 and 60 over a base of 100 meet at a right angle, so there is a solution, at (64,
    // 48).
    ASSERT_EQ(e.CalcStation(), 1);
    VCalcFig fig = e.FigureParts();
    int lines = 0, points = 0;
    for (const VCalcFigPart& p : fig.parts) lines += p.kind == VCALCFIG_LINE, points += p.kind == VCALCFIG_POINT;
    EXPECT_EQ(points, 3);
    EXPECT_EQ(lines, 2);
}

// Version 2 carries each row's mode; version 1 has none and its subtotals are found by their
// areas. Cuts anywhere, another version and a count beyond the bytes leave the rows as they were.
TEST(TriData, BlockBytesBothVersionsAndRefusals)
{
    TriData e;
    e.title = "三角1";
    // The total is stored, not worked out again on reading: the triangles add up to 5, and 11.5
    // has to come back.
    e.total = 11.5;
    Bytes want;
    want.I(2).D(11.5).I(3);
    Bytes v1;
    v1.I(1).D(11.5).I(3);
    // The third area is the sum of the two before it, 2 + 3 = 5. That is how a version 1 row is
    // recognised as a subtotal; the other two fall back to TRI_SSS, although they were made as
    // TRI_SAS.
    const double areas[] = {2, 3, 5};
    for (int i = 0; i < 3; ++i) {
        TriRec r;
        r.mode = static_cast<BYTE>(i == 2 ? TRI_SUBTOTAL : TRI_SAS);
        r.name = i == 1 ? "" : "T,1";
        r.sideA = 1 + i, r.sideB = 2 + i, r.sideC = 3 + i, r.angA = 0.1 * i, r.angB = 0.2, r.angC = 0.3;
        r.area = areas[i];
        r.flags = MISC_ROW_USED | MISC_ROW_DONE;
        e.rows.push_back(r);
        for (Bytes* b : {&want, &v1}) {
            b->S(r.name.GetString()).D(r.sideA).D(r.sideB).D(r.sideC).D(r.angA).D(r.angB).D(r.angC).D(r.area);
            b->B(r.flags);
        }
        // The mode is the last byte of a version 2 row. Apart from it and the version number the
        // two blocks are alike.
        want.B(r.mode);
    }
    const std::vector<unsigned char> got = Written(e);
    EXPECT_EQ(got, want.b);
    TriData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(Rec(got, "三角1").get()), 1);
    EXPECT_EQ(back.title, "三角1");
    EXPECT_EQ(Written(back), got);

    TriData old;
    ASSERT_EQ(old.GetVGdbRecCalcData(Rec(v1.b).get()), 1);
    ASSERT_EQ(old.rows.size(), 3u);
    EXPECT_EQ(old.rows[0].mode, TRI_SSS);
    EXPECT_EQ(old.rows[1].mode, TRI_SSS);
    EXPECT_EQ(old.rows[2].mode, TRI_SUBTOTAL);
    EXPECT_DOUBLE_EQ(old.total, 11.5);

    // CheckRefusals does not fit here, since its version 2 is a valid one for triangles. The cast
    // gives both pointers the same type, which the braced list needs. The element keeps its
    // version 2 content while damaged blocks of both versions are offered to it.
    for (const std::vector<unsigned char>* good : {&got, static_cast<const std::vector<unsigned char>*>(&v1.b)}) {
        for (size_t n = 0; n < good->size(); ++n) {
            std::vector<unsigned char> cut(good->begin(), good->begin() + n);
            EXPECT_EQ(back.GetVGdbRecCalcData(Rec(cut).get()), 0) << n;
            EXPECT_EQ(Written(back), got) << n;
        }
        std::vector<unsigned char> other = *good, many = *good;
        other[0] = 3;
        EXPECT_EQ(back.GetVGdbRecCalcData(Rec(other).get()), 0);
        const std::int32_t huge = 0x7fffffff, negative = -1;
        // The count lies behind the four-byte version and the eight-byte total, at offset 12 in
        // both versions.
        std::memcpy(many.data() + 12, &huge, 4);
        EXPECT_EQ(back.GetVGdbRecCalcData(Rec(many).get()), 0);
        std::memcpy(many.data() + 12, &negative, 4);
        EXPECT_EQ(back.GetVGdbRecCalcData(Rec(many).get()), 0);
        EXPECT_EQ(Written(back), got);
    }
    EXPECT_EQ(back.IsPtName(""), 0);
    EXPECT_EQ(back.IsPtName("T,1"), 1);
    EXPECT_EQ(back.IsPtName("t,1"), 0);
}
