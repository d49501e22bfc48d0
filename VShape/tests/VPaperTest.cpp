/*
 * Checks how a paper size turns into a name and back, and how a paper object uses both for its
 * rectangles, comparison and stored record. Sizes are passed width first, but the text form puts
 * the height first, so a mix-up shows as swapped numbers. The record test compares the written
 * bytes, then reads them and altered copies back.
 */
#include "VPaper.h"

#include "CMemFile.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(VPaper, StandardNameList)
{
    EXPECT_EQ(GetVPaperNameCnt(), 28);
    struct Row {
        int index;
        const char* name;
    };
    // Names run in blocks of seven: A from 0, B from 7, their T forms from 14 and 21. The indexes
    // 28 and -1, just outside, give A3.
    const Row rows[] = {{0, "A0"},   {6, "A6"},   {7, "B0"},  {13, "B6"}, {14, "A0T"},
                        {21, "B0T"}, {27, "B6T"}, {28, "A3"}, {-1, "A3"}};
    for (const Row& r : rows) EXPECT_EQ(GetVPaperName(r.index), CString(r.name)) << r.index;
}

TEST(VPaper, SizeFromName)
{
    struct Row {
        const char* name;
        double dx, dy;
    };
    // Case does not matter and a trailing T swaps the sides. Text that is neither a name nor a
    // pair gives 420 by 297, still with result 1. In the last row the sign, the letter and the
    // second comma drop out, so "x297,5" becomes 2975.
    const Row rows[] = {
        {"A4", 297, 210},           {"a4t", 210, 297},     {"B0", 1453, 1028},
        {"B5", 257, 181},           {"b3T", 364, 514},     {"A7", 420, 297},
        {"C4", 420, 297},           {"abc", 420, 297},     {"", 420, 297},
        {"297", 420, 297},          {"210,297", 297, 210}, {" 297.5,420", 420, 297.5},
        {"-210,x297,5", 2975, 210},
    };
    for (const Row& r : rows) {
        double dx = 0, dy = 0;
        EXPECT_EQ(GetVPaperNameToSize(CString(r.name), &dx, &dy), 1);
        EXPECT_DOUBLE_EQ(dx, r.dx) << r.name;
        EXPECT_DOUBLE_EQ(dy, r.dy) << r.name;
    }
}

TEST(VPaper, NameFromSize)
{
    struct Row {
        double dx, dy;
        const char* name;
    };
    // An error of 1e-7 still matches A4, but 182 misses B5's 181 and gives the number form.
    const Row rows[] = {{297 + 1e-7, 210, "A4"}, {210, 297, "A4T"},           {1453, 1028, "B0"},
                        {1028, 1453, "B0T"},     {300, 200, "200.00,300.00"}, {257, 182, "182.00,257.00"}};
    for (const Row& r : rows) {
        CString name;
        EXPECT_EQ(GetSizeToVPaperName(r.dx, r.dy, &name), 1);
        EXPECT_EQ(name, CString(r.name));
    }
    // The number form reads back as the size it came from.
    double dx = 0, dy = 0;
    GetVPaperNameToSize(CString("200.00,300.00"), &dx, &dy);
    EXPECT_DOUBLE_EQ(dx, 300);
    EXPECT_DOUBLE_EQ(dy, 200);
}

// Margins come in the order right, bottom, left, top; the outline's origin is the printable one.
TEST(VPaper, ConstructorsRectanglesAndEquality)
{
    const VPaper a3(CString("A3"), 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(a3.Dx(), 420);
    EXPECT_DOUBLE_EQ(a3.Dy(), 297);
    EXPECT_EQ(VPaper(210, 297, 0, 0, 0, 0).Name(), CString("A4T"));

    const VPaper p(297, 210, 1, 2, 3, 4);
    EXPECT_DOUBLE_EQ(p.ROff(), 1);
    EXPECT_DOUBLE_EQ(p.BOff(), 2);
    EXPECT_DOUBLE_EQ(p.LOff(), 3);
    EXPECT_DOUBLE_EQ(p.TOff(), 4);
    const VRect out = p.GetOutRect(0);
    // The first two margins shift the sheet: 297 - 1 = 296, 210 - 2 = 208. The printable part
    // loses two margins per axis: 297 - 1 - 3 = 293.
    EXPECT_TRUE(out == VRect(-1, -2, 296, 208));
    EXPECT_TRUE(p.GetInRect(0) == VRect(0, 0, 293, 204));
    EXPECT_TRUE(p.GetPaperRect(1) == VRect(0, 0, 148.5, 210));
    EXPECT_TRUE(p.GetPaperRect(2) == VRect(148.5, 0, 297, 210));

    // Differing margins do not make two papers unequal.
    EXPECT_TRUE(VPaper(CString("A4"), 0, 0, 0, 0) == VPaper(CString("210.00,297.00"), 5, 5, 5, 5));
    EXPECT_TRUE(VPaper() != a3);
    VPaper q;
    q.dx() = 100;
    EXPECT_EQ(q.SetSizeToName(), 1);
    EXPECT_EQ(q.Name(), CString("210.00,100.00"));
}

// Version byte 1, the name as an int32 length and its bytes, six doubles; read back alike.
TEST(VPaper, StreamLayout)
{
    const VPaper p(297, 210, 1, 2, 3, 4);
    CMemFile f;
    ASSERT_EQ(p.Write(&f), 1);
    std::vector<BYTE> expected = {1, 2, 0, 0, 0, 'A', '4'};
    // The margins are stored left, right, bottom, top, unlike the constructor's order.
    for (double v : {297.0, 210.0, 3.0, 1.0, 2.0, 4.0}) {
        BYTE b[8];
        std::memcpy(b, &v, 8);
        expected.insert(expected.end(), b, b + 8);
    }
    EXPECT_EQ(f.Bytes(), expected);

    f.SeekToBegin();
    VPaper back;
    ASSERT_EQ(back.Read(&f), 1);
    EXPECT_EQ(back.Name(), CString("A4"));
    EXPECT_DOUBLE_EQ(back.LOff(), 3);
    EXPECT_DOUBLE_EQ(back.TOff(), 4);

    // Another version byte fails and changes nothing; a cut record fails.
    std::vector<BYTE> v2 = expected;
    v2[0] = 2;
    CMemFile g(v2.data(), static_cast<UINT>(v2.size()));
    VPaper untouched(CString("B5"), 0, 0, 0, 0);
    EXPECT_EQ(untouched.Read(&g), 0);
    EXPECT_EQ(untouched.Name(), CString("B5"));
    EXPECT_DOUBLE_EQ(untouched.Dx(), 257);
    // The cut falls inside the height: 7 bytes of header and name, 8 of width, 5 left.
    CMemFile cut(expected.data(), 20);
    EXPECT_EQ(untouched.Read(&cut), 0);
}
