// Attribute tables: defaults, table operations, copying and the binary form.

#include "VGdbAttr.h"

#include "CMemFile.h"
#include "VShapeRecord.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {
// Writes the set to memory and returns the bytes, so tests can compare two sets whole by comparing
// streams. EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
std::vector<BYTE> Stream(const VGdbAttr& a)
{
    CMemFile f;
    EXPECT_EQ(a.Write(&f), 1);
    return f.Bytes();
}

VCColor Col(const char* name, DWORD c)
{
    VCColor e;
    e.name = name;
    e.color = c;
    return e;
}
} // namespace

TEST(VGdbAttr, NewSetHoldsOneDefaultEntryPerTableAndTenDisplayNumbers)
{
    VGdbAttr a;
    EXPECT_EQ(a.GetPenNum(), 1);
    EXPECT_DOUBLE_EQ(a.GetPen(0)->width, 0.1);
    EXPECT_EQ(a.GetPen(0)->color, 0u);
    EXPECT_EQ(a.GetColorNum(), 1);
    EXPECT_EQ(a.GetLineNum(), 1);
    EXPECT_EQ(a.GetLine(0)->num, 0);
    EXPECT_EQ(a.GetDispNoNum(), 10);
    EXPECT_EQ(a.GetArrowNum(), 1);
    EXPECT_EQ(a.GetArrow(0)->type, 0);
    EXPECT_EQ(a.GetFontNum(), 1);
    EXPECT_TRUE(a.GetFont(0)->font.face.IsEmpty());
    EXPECT_EQ(a.GetLayerNum(), 1);
    EXPECT_TRUE(a.Name().IsEmpty());
}

// An index is stale when it is negative or not below the count: with two pens, both -1 and 2 are.
// GetPen answers it with entry 0, so null comes back just for an empty table, while SetPen and
// DelPen refuse it by returning 0.
TEST(VGdbAttr, StaleIndexesFallBackToEntryZeroOrNullWhenEmpty)
{
    VGdbAttr a;
    a.AddPen();
    EXPECT_EQ(a.GetPen(-1), a.GetPen(0));
    EXPECT_EQ(a.GetPen(2), a.GetPen(0));
    EXPECT_EQ(a.SetPen(2, VCPen()), 0);
    EXPECT_EQ(a.DelPen(-1), 0);
    a.ClearPen();
    EXPECT_EQ(a.GetPen(0), nullptr);
    EXPECT_EQ(a.GetPen(-1), nullptr);
}

// Inserting past the end fills the gap with default entries, so every slot holds one.
TEST(VGdbAttr, InsertBeyondTheEndFillsTheGap)
{
    VGdbAttr a;
    // The set starts with one colour, so inserting at 4 puts defaults at 1, 2 and 3 and the new
    // entry last: five in all.
    EXPECT_EQ(a.InsColor(4, Col("far", 0x123456)), 1);
    ASSERT_EQ(a.GetColorNum(), 5);
    EXPECT_EQ(a.GetColor(4)->name, CString("far"));
    EXPECT_TRUE(a.GetColor(2)->name.IsEmpty());
    EXPECT_EQ(a.InsColor(-1, Col("x", 0)), 0);
    // An insert inside the table shifts what follows: "mid" takes slot 1 and "far" moves from 4 to
    // 5.
    EXPECT_EQ(a.InsColor(1, Col("mid", 1)), 1);
    EXPECT_EQ(a.GetColor(1)->name, CString("mid"));
    EXPECT_EQ(a.GetColor(5)->name, CString("far"));
    VGdbAttr back;
    CMemFile f = CMemFile();
    ASSERT_EQ(a.Write(&f), 1);
    // Writing leaves the position at the end of the same file object, so Read would find nothing
    // without this rewind.
    f.SeekToBegin();
    ASSERT_EQ(back.Read(&f), 1);
    EXPECT_EQ(back.GetColorNum(), 6);
}

TEST(VGdbAttr, CopyOverwritesAndAppendsOnlyMaskedTables)
{
    VGdbAttr five, two, eight;
    five.ClearColor();
    for (int i = 0; i < 5; ++i) five.AddColor(Col("src", static_cast<DWORD>(i)));
    two.AddColor(Col("keep", 99));
    for (int i = 0; i < 7; ++i) eight.AddColor(Col("keep", 99));
    // The shorter target has its two entries overwritten and three appended; the longer one below
    // has 0 to 4 overwritten and keeps 5 to 7, as Copy does not shrink a table.
    ASSERT_EQ(two.Copy(five, VGDBATTR_COLOR), 1);
    EXPECT_EQ(two.GetColorNum(), 5);
    EXPECT_EQ(two.GetColor(1)->name, CString("src"));
    EXPECT_EQ(two.GetColor(4)->color, 4u);
    ASSERT_EQ(eight.Copy(five, VGDBATTR_COLOR), 1);
    EXPECT_EQ(eight.GetColorNum(), 8);
    EXPECT_EQ(eight.GetColor(4)->name, CString("src"));
    EXPECT_EQ(eight.GetColor(5)->name, CString("keep"));
    EXPECT_EQ(eight.GetPenNum(), 1);
    const std::vector<BYTE> before = Stream(two);
    EXPECT_EQ(two.Copy(eight, 0), 1);
    EXPECT_EQ(Stream(two), before);
}

TEST(VGdbAttr, AssignmentKeepsTheTargetsName)
{
    VGdbAttr a, b;
    a.name() = "A";
    a.AddLayer();
    b.name() = "B";
    // Assignment brings over the tables, here the second layer, but not the name; the copy
    // constructor leaves it behind too, so a new copy is nameless.
    b = a;
    EXPECT_EQ(b.Name(), CString("B"));
    EXPECT_EQ(b.GetLayerNum(), 2);
    VGdbAttr c(a);
    EXPECT_TRUE(c.Name().IsEmpty());
}

TEST(VGdbAttr, LayerNamesAreFoundExactly)
{
    VGdbAttr a;
    VCLayer l;
    l.name = "道路";
    a.AddLayer(l);
    a.AddLayer(l);
    // Entry 0 is the default and the name sits at both 1 and 2: the first match wins. Case counts,
    // and -1 means not found because 0 is a valid index.
    EXPECT_EQ(a.GetLayerNameToIdx("道路"), 1);
    l.name = "Road";
    a.AddLayer(l);
    EXPECT_EQ(a.GetLayerNameToIdx("road"), -1);
}

TEST(VGdbAttr, BinaryFormLayoutAndRoundTrip)
{
    VGdbAttr a;
    a.name() = "mine";
    VCPen pen;
    pen.name = "太線";
    pen.width = 0.5;
    pen.color = RGB(1, 2, 3);
    a.SetPen(0, pen);
    VCLine line;
    line.num = 2;
    line.size[0] = 1.5;
    line.size[1] = 0.5;
    line.flags = 1;
    a.AddLine(line);
    VCFont font;
    font.font.face = "@ＭＳ 明朝";
    font.font.flags = 0x02;
    a.AddFont(font);
    const std::vector<BYTE> bytes = Stream(a);
    // Tag, then the pen count and the first pen field by field.
    std::int32_t tag, count, nameLen;
    // The offsets are tag 0, pen count 4, name length 8, the four name bytes at 12 and width at
    // 16.
    std::memcpy(&tag, bytes.data(), 4);
    std::memcpy(&count, bytes.data() + 4, 4);
    std::memcpy(&nameLen, bytes.data() + 8, 4);
    EXPECT_EQ(tag, 35002);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(nameLen, 4);
    double width;
    std::memcpy(&width, bytes.data() + 16, 8);
    EXPECT_DOUBLE_EQ(width, 0.5);

    VGdbAttr b;
    b.name() = "other";
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    ASSERT_EQ(b.Read(&in), 1);
    EXPECT_EQ(b.Name(), CString("other"));
    // The bytes agree although the sets are named "mine" and "other": the binary form neither
    // stores nor replaces the name.
    EXPECT_EQ(Stream(b), bytes);
    EXPECT_EQ(b.GetFont(1)->font.flags, 0x02);

    QTemporaryDir dir;
    const CString path = (dir.path() + "/a.bin").toLocal8Bit().constData();
    ASSERT_EQ(a.Write(path), 1);
    VGdbAttr c;
    ASSERT_EQ(c.Read(path), 1);
    EXPECT_EQ(Stream(c), bytes);
    EXPECT_EQ(c.Read(CString(path) + "x"), 0);
}

TEST(VGdbAttr, OldStreamsTakeFontFlagsFromTheFaceName)
{
    VGdbAttr a;
    VCFont f;
    f.font.face = "@Vertical";
    f.font.flags = 0;
    a.SetFont(0, f);
    std::vector<BYTE> bytes = Stream(a);
    const std::int32_t old = 35001;
    // Just the leading tag changes, so the flags are still stored as 0. For tag 35001 Read sets
    // bit 0x02 from the @ that opens the face name.
    std::memcpy(bytes.data(), &old, 4);
    VGdbAttr b;
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    ASSERT_EQ(b.Read(&in), 1);
    EXPECT_TRUE(b.GetFont(0)->font.flags & 0x02);
}

// A damaged stream is refused whole: the tables keep what they held.
TEST(VGdbAttr, DamagedStreamsLeaveTheTablesAlone)
{
    VGdbAttr src;
    src.AddPen();
    src.AddLayer();
    const std::vector<BYTE> good = Stream(src);
    VGdbAttr a;
    a.AddColor(Col("mine", 5));
    const std::vector<BYTE> before = Stream(a);
    std::vector<std::vector<BYTE>> bad;
    {
        std::vector<BYTE> b = good;
        const std::int32_t t = 35003;
        std::memcpy(b.data(), &t, 4);
        bad.push_back(b);
    }
    {
        std::vector<BYTE> b = good;
        const std::int32_t n = 0x7FFFFFFF;
        std::memcpy(b.data() + 4, &n, 4);
        bad.push_back(b);
    }
    // Takes each proper prefix, from no bytes to one byte short. Pens come first, so many prefixes
    // hold complete pens before the cut and would expose a reader that filled the tables as it
    // went.
    for (size_t n = 0; n < good.size(); ++n) bad.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    for (const auto& b : bad) {
        CMemFile in(b.data(), static_cast<UINT>(b.size()));
        ASSERT_EQ(a.Read(&in), 0) << b.size();
        ASSERT_EQ(Stream(a), before);
    }
}
