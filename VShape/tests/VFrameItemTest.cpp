/*
 * Checks a table frame and a text item: their geometry, their behaviour under transforms, their
 * equality and their byte records. The frame hangs down from its origin, so row positions fall in
 * y as sizes add up, and most expected coordinates are sums of the sizes set up in Sample. Records
 * are compared byte for byte with a hand-built sequence, then read back, and damaged or shortened
 * ones must fail. The last test follows fonts through SetFont, copying and DelFont, where the
 * second argument of SetFont decides between owning (0) and referring (1).
 */
#include "VFrame.h"
#include "VItem.h"

#include "CMemFile.h"
#include "VGMatrix.h"
#include "VMatrix.h"
#include "VTextTestBytes.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Origin (0, 0), offsets (2, 3), rows 10 and 20, columns 5 and 7: the top-left corner is (2, -3).
VFrame Sample()
{
    VFrame f;
    f.offsetX = 2;
    f.offsetY = 3;
    f.AddRec(10);
    f.AddRec(20);
    f.AddCol(5);
    f.AddCol(7);
    return f;
}

void ExpectRect(const VRect& r, double x1, double y1, double x2, double y2, const char* what)
{
    EXPECT_NEAR(r.x1, x1, 1e-12) << what;
    EXPECT_NEAR(r.y1, y1, 1e-12) << what;
    EXPECT_NEAR(r.x2, x2, 1e-12) << what;
    EXPECT_NEAR(r.y2, y2, 1e-12) << what;
}

} // namespace

TEST(VFrameTest, CellsAndLinesHangFromTheTopLeftCorner)
{
    const VFrame f = Sample();
    // The left edge is 2 + 5 = 7 and the top is -(3 + 10) = -13; adding the cell's own 7 and 20
    // gives 14 and -33.
    ExpectRect(f.GetRect(1, 1), 7, -13, 14, -33, "cell");
    const VLine r2 = f.GetRecLine(2);
    EXPECT_TRUE(r2.start == VPtCopy(2, -33) && r2.end == VPtCopy(14, -33));
    const VLine c0 = f.GetColLine(0);
    EXPECT_TRUE(c0.start == VPtCopy(2, -3) && c0.end == VPtCopy(2, -33));
    ExpectRect(f.GetRecRect(0), 2, -3, 14, -13, "row");
    ExpectRect(f.GetColRect(1), 7, -3, 14, -33, "column");
    // Cells, rows and columns store their top edge in y1, but the outer rectangle stores its
    // bottom there. Code that mixes the two must not assume one order.
    ExpectRect(f.GetOuterRect(), 2, -33, 14, -3, "outer");
}

TEST(VFrameTest, HitTestsFindCellsAndNodes)
{
    const VFrame f = Sample();
    int row = -1, col = -1;
    // The point is a corner shared by four cells, and the lower row and column win.
    EXPECT_EQ(f.GetRecCol(VPtCopy(7, -13), &row, &col), 1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(f.GetRecCol(VPtCopy(10, -20), &row, &col), 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
    row = col = -1;
    // x = 14.5 is past the right edge at 14, so the call fails and leaves both outputs alone,
    // although y lies within row 0. A point above the table but inside a column fails too, yet
    // still writes the column. Outputs therefore mean a hit only when the call returns 1.
    EXPECT_EQ(f.GetRecCol(VPtCopy(14.5, -10.0), &row, &col), 0);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(f.GetRecCol(VPtCopy(3, -2), &row, &col), 0);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(f.GetRecCol(VPtCopy(1, -10), &row, &col), 0);
    EXPECT_EQ(f.GetRecCol(VPtCopy(3, -40), &row, &col), 0);

    VPt node;
    EXPECT_EQ(f.GetEDGE(VPtCopy(6.9, -12.9), &node), 1);
    EXPECT_TRUE(node == VPtCopy(7, -13));
    VFrame empty;
    empty.origin = VPtCopy(5, 5);
    empty.offsetY = 1;
    // Without rows or columns the top-left corner is the one node left, and it is returned however
    // far away the point is: (5, 5 - 1) = (5, 4).
    EXPECT_EQ(empty.GetEDGE(VPtCopy(100, 100), &node), 1);
    EXPECT_TRUE(node == VPtCopy(5, 4));
}

TEST(VFrameTest, RowsAndColumnsGrowAndShrink)
{
    VFrame f;
    EXPECT_EQ(f.AddRec(1), 0);
    EXPECT_EQ(f.AddRec(2), 1);
    EXPECT_EQ(f.AddRec(3), 2);
    // AddRec returns the index of the new row, but AddCol returns 1 both times, so its result
    // cannot serve as an index.
    EXPECT_EQ(f.AddCol(1), 1);
    EXPECT_EQ(f.AddCol(2), 1);
    // An index past the end appends and returns what the matching add call returns: 1 for this
    // column, 3 for the row added by InsRec(5, 4). After the four insertions the columns begin 6,
    // 1, 7.
    EXPECT_EQ(f.InsCol(5, 9), 1);
    EXPECT_EQ(f.InsCol(2, 8), 2);
    EXPECT_EQ(f.InsCol(1, 7), 1);
    EXPECT_EQ(f.InsCol(0, 6), 0);
    EXPECT_EQ(f.GetColCnt(), 6);
    EXPECT_DOUBLE_EQ(f.ColSize(0), 6);
    EXPECT_DOUBLE_EQ(f.ColSize(1), 1);
    EXPECT_DOUBLE_EQ(f.ColSize(2), 7);
    EXPECT_EQ(f.InsRec(5, 4), 3);
    EXPECT_EQ(f.InsRec(1, 5), 1);
    EXPECT_DOUBLE_EQ(f.RecSize(1), 5);
    EXPECT_EQ(f.DelRec(0), 1);
    EXPECT_DOUBLE_EQ(f.RecSize(0), 5);
    EXPECT_EQ(f.DelCol(5), 1);
    EXPECT_EQ(f.GetColCnt(), 5);
    // Indices outside the table touch nothing.
    EXPECT_EQ(f.DelRec(99), 0);
    EXPECT_DOUBLE_EQ(f.RecSize(-1), 0);
    // The writable accessor accepts an index outside the table, but the value is dropped: reading
    // it back gives 0 and the row count stays 4.
    f.recSize(42) = 3;
    EXPECT_DOUBLE_EQ(f.RecSize(42), 0);
    EXPECT_EQ(f.GetRecCnt(), 4);
    f.recSize(0) = 11;
    EXPECT_DOUBLE_EQ(f.RecSize(0), 11);
    f.Clear();
    EXPECT_EQ(f.GetRecCnt(), 0);
    EXPECT_EQ(f.GetColCnt(), 0);
}

TEST(VFrameTest, TransformsKeepTheTableAxisParallel)
{
    VFrame f = Sample();
    f.origin = VPtCopy(1, 1);
    VMatrix m;
    m.Scale(2, 3);
    m.Move(10, 0);
    const VFrame g = f * m;
    // The origin is scaled and moved, 1 · 2 + 10 = 12, while offsets and sizes are lengths and are
    // just scaled, x by 2 and y by 3.
    EXPECT_TRUE(g.origin == VPtCopy(12, 3));
    EXPECT_DOUBLE_EQ(g.offsetX, 4);
    EXPECT_DOUBLE_EQ(g.offsetY, 9);
    EXPECT_EQ(g.GetRecCnt(), 2);
    EXPECT_DOUBLE_EQ(g.RecSize(1), 60);
    EXPECT_DOUBLE_EQ(g.ColSize(1), 14);

    VGMatrix up;
    up.swapXY = 1;
    VFrame u = f;
    u.MatrixUP(up);
    EXPECT_TRUE(u.origin == VPtCopy(1, 1));
    // Swapping (1, 1) changes nothing visible, so unequal coordinates are needed to show it. The
    // offsets stay as they are: offsetX remains 2 although offsetY is 3.
    u.origin = VPtCopy(1, 2);
    u.MatrixUP(up);
    EXPECT_TRUE(u.origin == VPtCopy(2, 1));
    EXPECT_DOUBLE_EQ(u.offsetX, 2);
    u.MatrixPU(~up);
    EXPECT_TRUE(u.origin == VPtCopy(1, 2));
}

TEST(VFrameTest, EqualityComparesValuesAndTheOuterRectangle)
{
    VFrame a = Sample();
    VFrame b;
    b.offsetX = 2;
    b.offsetY = 3;
    b.AddRec(15);
    b.AddRec(15);
    b.AddCol(12);
    // Rows of 10 + 20 and 15 + 15 reach the same outer rectangle, so these frames are equal
    // although their cells differ. Equality does not show that row or column indices match.
    EXPECT_TRUE(a == b);
    b.valA = 1;
    EXPECT_TRUE(a != b);
    VFrame c = Sample();
    c.offsetY = 4;
    EXPECT_TRUE(a != c);
}

TEST(VFrameTest, RecordRoundTripsAndDamageFailsWithoutHugeAllocations)
{
    VFrame f = Sample();
    f.valA = 7;
    f.valB = -1;
    f.origin = VPtCopy(1.5, -2.0);
    CMemFile file;
    ASSERT_EQ(f.Write(&file), 1);
    VTestBytes e;
    e.u8(1).i32(7).i32(-1).pt(1.5, -2).f64(2).f64(3).i32(2).f64(10).f64(20).i32(2).f64(5).f64(7);
    EXPECT_EQ(file.Bytes(), e.b);
    EXPECT_EQ(f.DataSize(), 49u + 32u);
    file.SeekToBegin();
    VFrame r;
    // The row added here must be gone after Read, which replaces the table and does not append to
    // it.
    r.AddRec(99);
    ASSERT_EQ(r.Read(&file), 1);
    EXPECT_EQ(r.valA, 7);
    EXPECT_EQ(r.valB, -1);
    EXPECT_TRUE(r.origin == f.origin);
    EXPECT_EQ(r.GetRecCnt(), 2);
    EXPECT_DOUBLE_EQ(r.RecSize(1), 20);
    EXPECT_DOUBLE_EQ(r.ColSize(1), 7);

    CMemFile emptyFile;
    ASSERT_EQ(VFrame().Write(&emptyFile), 1);
    EXPECT_EQ(emptyFile.GetLength(), 50u);

    // Absurd or negative counts fail at once.
    for (std::int32_t bad : {0x7FFFFFFF, -1, 3}) {
        VTestBytes d;
        // Two doubles follow the count. Even the modest count of 3 must fail, because it needs 24
        // bytes and 16 remain; the frame is left without rows.
        d.u8(1).i32(0).i32(0).pt(0, 0).f64(0).f64(0).i32(bad).f64(1).f64(2);
        CMemFile df = VTestFileOf(d.b);
        VFrame x;
        EXPECT_EQ(x.Read(&df), 0) << bad;
        EXPECT_EQ(x.GetRecCnt(), 0);
    }
    VTestBytes wrong = e;
    wrong.b[0] = 2;
    CMemFile wf = VTestFileOf(wrong.b);
    EXPECT_EQ(r.Read(&wf), 0);
}

TEST(VItemTest, MatrixKeepsBoxSizesAndInflateMovesTheRightCorners)
{
    for (BYTE flag : {BYTE(0), VSTRF_BOX, VSTRF_FIXSIZE}) {
        VItem it;
        it.p2 = VPtCopy(10, 10);
        it.prm.flag = flag;
        it.prm.charSpace = 1;
        it.prm.souGap = 1;
        it.prm.shift = 1;
        VMatrix m;
        m.Scale(2);
        it *= m;
        EXPECT_TRUE(it.p2 == VPtCopy(20, 20));
        // With either flag set the character height keeps its 10, while the corners and charSpace
        // double in all three cases.
        EXPECT_DOUBLE_EQ(it.prm.height, flag ? 10 : 20) << int(flag);
        EXPECT_DOUBLE_EQ(it.prm.charSpace, 2);
        EXPECT_DOUBLE_EQ(it.prm.souGap, 1);
        EXPECT_DOUBLE_EQ(it.prm.shift, 1);
    }
    VItem it;
    it.p1 = VPtCopy(10, 10);
    it.p2 = VPtCopy(0, 0);
    // The arguments are left, bottom, right and top, applied by position and not by name: p1 holds
    // the larger coordinates here, so it moves by +3 and +4. When both corners coincide, p2 takes
    // the lower side.
    it.InflateRect(1, 2, 3, 4);
    EXPECT_TRUE(it.p1 == VPtCopy(13, 14));
    EXPECT_TRUE(it.p2 == VPtCopy(-1, -2));
    VItem tie;
    tie.InflateRect(1, 2, 3, 4);
    EXPECT_TRUE(tie.p2 == VPtCopy(-1, -2));
    EXPECT_TRUE(tie.p1 == VPtCopy(3, 4));
    it.Sort();
    EXPECT_TRUE(it.p1 == VPtCopy(-1, -2));
    EXPECT_TRUE(it.p2 == VPtCopy(13, 14));

    VItem a, b;
    a.p1 = VPtCopy(0, 10);
    a.p2 = VPtCopy(5, 0);
    b.p1 = VPtCopy(5, 0);
    b.p2 = VPtCopy(0, 10);
    b.text = "other";
    // Both items span the same box from different corners, and the text is not compared.
    EXPECT_TRUE(a == b);
    b.valB = 2;
    EXPECT_TRUE(a != b);
}

TEST(VItemTest, RecordRoundTripsWithItsOwnFont)
{
    VItem it;
    it.valA = 3;
    it.valB = 4;
    it.text = "表題";
    it.p1 = VPtCopy(1, 2);
    it.p2 = VPtCopy(30, 40);
    it.prm.charSpace = 0.5;
    it.SetFont(new VStrFont("ＭＳ 明朝", 0x01), 0);
    CMemFile file;
    ASSERT_EQ(it.Write(&file), 1);
    VTestBytes e;
    e.u8(1).pt(1, 2).pt(30, 40).i32(3).i32(4).str("表題");
    e.f64(10).f64(10).f64(0.5).f64(0).f64(0).i32(0).i32(0).i32(0).i32(1).u8(0).zeros(3).i32(0).f64(0).f64(0);
    e.u8(1).u8(0x01).str("ＭＳ 明朝");
    EXPECT_EQ(file.Bytes(), e.b);
    // The text counts 4 bytes, the font flags 1 and the face 9, at two bytes for a full-width
    // character and one for the space; 122 is the rest.
    EXPECT_EQ(it.DataSize(), static_cast<UINT>(122 + 4 + 1 + 9));
    file.SeekToBegin();
    VItem r;
    ASSERT_EQ(r.Read(&file), 1);
    EXPECT_TRUE(r == it);
    EXPECT_EQ(r.text, it.text);
    EXPECT_DOUBLE_EQ(r.prm.charSpace, 0.5);
    ASSERT_NE(r.GetFont(), nullptr);
    EXPECT_EQ(r.GetFont()->face, CString("ＭＳ 明朝"));
    EXPECT_EQ(r.GetFont()->flags, 0x01);
    EXPECT_EQ(r.IsFontRefer(), 0);

    // An item that refers to a font reads back without one.
    auto table = std::make_shared<VStrFont>("ＭＳ ゴシック", 0);
    VItem ref;
    ref.SetFont(table);
    CMemFile rf;
    ASSERT_EQ(ref.Write(&rf), 1);
    rf.SeekToBegin();
    VItem back;
    ASSERT_EQ(back.Read(&rf), 1);
    EXPECT_EQ(back.GetFont(), nullptr);

    // Cut short anywhere, the record fails.
    for (size_t n = 0; n < e.b.size(); ++n) {
        CMemFile cut(e.b.data(), static_cast<UINT>(n));
        VItem x;
        EXPECT_EQ(x.Read(&cut), 0) << n;
    }
}

TEST(VItemTest, FontsAreOwnedOrSharedAndNeverDangle)
{
    // SetFont(f, 1) on an item that owned a font drops that font and refers to f.
    auto table = std::make_shared<VStrFont>("ＭＳ ゴシック", 0);
    VItem it;
    it.SetFont(new VStrFont("ＭＳ 明朝", 0), 0);
    // A bare pointer is passed, yet the font outlives the reset of table below, so the items must
    // hold a share in it. That relies on the font already belonging to a shared_ptr.
    it.SetFont(table.get(), 1);
    EXPECT_EQ(it.GetFont(), table.get());
    EXPECT_EQ(it.IsFontRefer(), 1);
    // Copies share the referenced font; it stays alive after the table lets go.
    VItem copy(it);
    table.reset();
    ASSERT_NE(copy.GetFont(), nullptr);
    EXPECT_EQ(copy.GetFont()->face, CString("ＭＳ ゴシック"));
    // SetFont(g, 0) on an item that referred to a font leaves it alone and owns g.
    VStrFont* g = new VStrFont("ＭＳ Ｐ明朝", 1);
    // The item takes g over, which is why the test never deletes it.
    it.SetFont(g, 0);
    EXPECT_EQ(it.GetFont(), g);
    EXPECT_EQ(copy.GetFont()->face, CString("ＭＳ ゴシック"));
    // A copy of an item that owns its font owns a copy of it.
    VItem own(it);
    EXPECT_NE(own.GetFont(), it.GetFont());
    EXPECT_EQ(own.GetFont()->face, CString("ＭＳ Ｐ明朝"));
    // Deleting the font of one item must leave the other's usable, which holds because the copy
    // got a font of its own.
    it.DelFont();
    EXPECT_EQ(it.GetFont(), nullptr);
    EXPECT_EQ(own.GetFont()->face, CString("ＭＳ Ｐ明朝"));
}
