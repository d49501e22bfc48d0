/*
 * Checks a text shape and its parameter block: defaults, byte layout, reading of three record
 * versions, comparison, copying, matrix changes, kana widening and font ownership. Sample() and
 * SampleRecord() are a matched pair, one building the object and the other its expected bytes, so
 * a change to one needs the same change in the other. Written() takes a shape to bytes through a
 * memory file, while VTestFileOf feeds hand-built bytes to Read.
 */
#include "VString.h"

#include "CMemFile.h"
#include "VFontCache.h"
#include "VGMatrix.h"
#include "VMatrix.h"
#include "VTextTestBytes.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <vector>

namespace {

// The five integers (1, 2, 3, 0, 4) differ from each other, and so do the seven doubles of the
// block, so two fields swapped in writing or reading show up as a mismatch. The doubles are exact
// in binary, which keeps the byte comparison free of rounding.
VString Sample()
{
    VString s;
    s.text = "AB";
    s.p1 = VPtCopy(1.5, -2.0);
    s.p2 = VPtCopy(10.0, 0.0);
    s.prm.height = 3.0;
    s.prm.width = 2.0;
    s.prm.charSpace = 0.5;
    s.prm.lineSpace = 1.0;
    s.prm.baseGap = 0.25;
    s.prm.style = 1;
    s.prm.hAlign = 2;
    s.prm.haitiw = 3;
    s.prm.vAlign = 0;
    s.prm.flag = 0x21;
    s.prm.sou = 4;
    s.prm.souGap = 0.75;
    s.prm.shift = 6.0;
    return s;
}

// The version-3 record of Sample() up to the own-font marker.
VTestBytes SampleRecord()
{
    // The version byte, two 17-byte points and the text (a 4-byte length and 2 characters) take 41
    // bytes; the block then adds 80. The integers go in the order style, hAlign, haitiw, vAlign,
    // and the 3 zero bytes after the flag bring sou to offset 60 of the block.
    VTestBytes e;
    e.u8(3).pt(1.5, -2.0).pt(10.0, 0.0).str("AB");
    e.f64(3.0).f64(2.0).f64(0.5).f64(1.0).f64(0.25);
    e.i32(1).i32(2).i32(3).i32(0);
    e.u8(0x21).zeros(3).i32(4).f64(0.75).f64(6.0);
    return e;
}

std::vector<BYTE> Written(const VShape& s)
{
    CMemFile f;
    EXPECT_EQ(s.Write(&f), 1);
    return f.Bytes();
}

} // namespace

TEST(VStringTest, NewTextHasTheDefaults)
{
    VString s;
    EXPECT_TRUE(s.text.IsEmpty());
    EXPECT_DOUBLE_EQ(s.prm.height, 10.0);
    EXPECT_DOUBLE_EQ(s.prm.width, 10.0);
    EXPECT_EQ(s.prm.vAlign, 1);
    EXPECT_EQ(s.prm.hAlign, 0);
    EXPECT_EQ(s.prm.flag, 0);
    EXPECT_EQ(VGGetVStrPosMode(&s.prm), 0);
    EXPECT_EQ(s.DataSize(), 114u);
    EXPECT_EQ(s.GetID(), VShapeIDString);
    EXPECT_EQ(s.GetFont(), nullptr);
}

// The settings keep a text parameter block as its raw 80-byte image: made on memory full of other
// bytes, as a local is, or copied into such memory, every byte of it is set, the gap after the
// flag byte zero.
TEST(VStringTest, EveryByteOfTheParameterImageIsSet)
{
    const unsigned char ten[8] = {0, 0, 0, 0, 0, 0, 0x24, 0x40};
    std::vector<unsigned char> expected(80, 0);
    std::memcpy(&expected[0], ten, 8);
    std::memcpy(&expected[8], ten, 8);
    expected[52] = 1; // bottom alignment
    alignas(VStringPrm) unsigned char made[sizeof(VStringPrm)];
    std::memset(made, 0xa5, sizeof made);
    const auto* prm = new (made) VStringPrm;
    EXPECT_EQ(std::vector<unsigned char>(made, made + sizeof made), expected);
    alignas(VStringPrm) unsigned char copied[sizeof(VStringPrm)];
    std::memset(copied, 0xa5, sizeof copied);
    *new (copied) VStringPrm = *prm;
    EXPECT_EQ(std::vector<unsigned char>(copied, copied + sizeof copied), expected);
}

TEST(VStringTest, AnchorModesRoundTripAndOutsideModesChangeNothing)
{
    // Row m holds hAlign and then vAlign for mode m: mode 3, for example, is hAlign 1 with vAlign
    // 2. The nine rows all differ, which is what lets the mode be read back from the two fields.
    const int pairs[9][2] = {{0, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 0}, {2, 0}, {0, 0}, {0, 2}, {2, 2}};
    for (int m = 0; m < 9; ++m) {
        VStringPrm p;
        VGSetVStrPosMode(m, &p);
        EXPECT_EQ(p.hAlign, pairs[m][0]) << m;
        EXPECT_EQ(p.vAlign, pairs[m][1]) << m;
        EXPECT_EQ(VGGetVStrPosMode(&p), m);
    }
    VStringPrm p;
    p.hAlign = 1;
    p.vAlign = 5;
    // 9 and -1 lie just outside the modes 0 to 8, so both fields must stay as they are. The pair 1
    // and 5 matches no mode, and the getter then answers 0, the same number as for the real mode
    // 0.
    VGSetVStrPosMode(9, &p);
    VGSetVStrPosMode(-1, &p);
    EXPECT_EQ(p.hAlign, 1);
    EXPECT_EQ(p.vAlign, 5);
    EXPECT_EQ(VGGetVStrPosMode(&p), 0);
}

TEST(VStringTest, WritesTheVersion3RecordByteForByte)
{
    VString s = Sample();
    VTestBytes e = SampleRecord();
    e.u8(0);
    EXPECT_EQ(Written(s), e.b);

    VStrFont font("@ＭＳ ゴシック", 0x06);
    s.SetFont(&font, 0);
    VTestBytes withFont = SampleRecord();
    withFont.u8(1).u8(0x06).str("@ＭＳ ゴシック");
    EXPECT_EQ(Written(s), withFont.b);
    // The face name counts 14 bytes: one each for the @ and the space, two for each of the six
    // wide characters. The result is 131, not the 141 bytes just written, so DataSize can't serve
    // as the record length.
    EXPECT_EQ(s.DataSize(), static_cast<UINT>(2 + 14 + 115));
}

TEST(VStringTest, RecordsOfEveryVersionRead)
{
    // Version 3: every field back, the reserved bytes ignored.
    {
        VTestBytes e = SampleRecord();
        // Index 98 is the first of the 3 reserved bytes: 41 bytes come before the block, and the
        // flag sits at its offset 56.
        e.b[35 + 4 + 2 + 57] = 0x7F;
        e.u8(1).u8(0x01).str("ＭＳ 明朝");
        CMemFile f = VTestFileOf(e.b);
        VString r;
        ASSERT_EQ(r.Read(&f), 1);
        EXPECT_TRUE(r == Sample());
        // The comparison above passes over vAlign, so it needs a check of its own.
        EXPECT_EQ(r.prm.vAlign, 0);
        EXPECT_DOUBLE_EQ(r.prm.shift, 6.0);
        ASSERT_NE(r.GetFont(), nullptr);
        EXPECT_EQ(r.GetFont()->face, CString("ＭＳ 明朝"));
        EXPECT_EQ(r.GetFont()->flags, 0x01);
        EXPECT_EQ(r.IsFontRefer(), 0);
        EXPECT_EQ(f.GetPosition(), f.GetLength());
    }
    // Version 2: a 72-byte block, the shift becomes 0.
    {
        VTestBytes e;
        e.u8(2).pt(0, 0).pt(1, 0).str("x");
        e.f64(4).f64(5).f64(0).f64(0).f64(0).i32(0).i32(1).i32(0).i32(2).u8(0).zeros(3).i32(3).f64(1.5);
        e.u8(0);
        CMemFile f = VTestFileOf(e.b);
        VString r;
        // A value set beforehand proves that Read itself clears the shift, which this version
        // doesn't store.
        r.prm.shift = 9;
        ASSERT_EQ(r.Read(&f), 1);
        EXPECT_DOUBLE_EQ(r.prm.height, 4);
        EXPECT_EQ(r.prm.sou, 3);
        EXPECT_DOUBLE_EQ(r.prm.souGap, 1.5);
        EXPECT_DOUBLE_EQ(r.prm.shift, 0);
        EXPECT_EQ(f.GetPosition(), f.GetLength());
    }
    // Version 1: a 72-byte block of which 64 count: no decoration, both gaps 0.
    {
        VTestBytes e;
        e.u8(1).pt(0, 0).pt(1, 0).str("x");
        e.f64(4).f64(5).f64(0).f64(0).f64(0).i32(0).i32(1).i32(0).i32(2).u8(0).zeros(3).i32(3).f64(1.5);
        e.u8(0);
        CMemFile f = VTestFileOf(e.b);
        VString r;
        ASSERT_EQ(r.Read(&f), 1);
        EXPECT_EQ(r.prm.vAlign, 2);
        // The block does hold 3 and 1.5 here; both must be passed over, while the position still
        // moves past all 72 bytes.
        EXPECT_EQ(r.prm.sou, 0);
        EXPECT_DOUBLE_EQ(r.prm.souGap, 0);
        EXPECT_DOUBLE_EQ(r.prm.shift, 0);
        EXPECT_EQ(f.GetPosition(), f.GetLength());
    }
}

TEST(VStringTest, DamagedRecordsFail)
{
    for (int version : {0, 4}) {
        VTestBytes e = SampleRecord();
        e.b[0] = static_cast<BYTE>(version);
        e.u8(0);
        CMemFile f = VTestFileOf(e.b);
        VString r;
        EXPECT_EQ(r.Read(&f), 0) << version;
    }
    // A bad point marker.
    {
        VTestBytes e = SampleRecord();
        e.b[1] = 2;
        CMemFile f = VTestFileOf(e.b);
        VString r;
        EXPECT_EQ(r.Read(&f), 0);
    }
    // A text length far past the end of the data is refused before anything is allocated.
    {
        VTestBytes e;
        e.u8(3).pt(0, 0).pt(1, 0).i32(0x7FFFFFF0).u8('A');
        CMemFile f = VTestFileOf(e.b);
        VString r;
        EXPECT_EQ(r.Read(&f), 0);
    }
    // Cut anywhere, the record fails and the text keeps no font.
    VString s = Sample();
    VStrFont font("ＭＳ 明朝", 0);
    s.SetFont(&font, 0);
    const std::vector<BYTE> all = Written(s);
    // n stops one short of the full size, so the files run from empty to lacking only the last
    // byte of the face name. The late cuts fall after the font marker, where a half-read font
    // could be left behind.
    for (size_t n = 0; n < all.size(); ++n) {
        CMemFile f(all.data(), static_cast<UINT>(n));
        VString r;
        EXPECT_EQ(r.Read(&f), 0) << n;
        EXPECT_EQ(r.GetFont(), nullptr) << n;
    }
}

TEST(VStringTest, ComparisonSkipsVerticalAlignmentAndFont)
{
    VString a = Sample();
    VString b = Sample();
    b.prm.vAlign = 2;
    VStrFont font("ＭＳ 明朝", 0);
    b.SetFont(&font, 0);
    EXPECT_TRUE(a == b);
    // b gathers its changes step by step, so its last check can differ only through the text,
    // which is compared with regard to case. A height off by 1e-12 still counts as equal; 0.1 in
    // souGap or 1e-3 in a point doesn't.
    b.prm.height += 1e-12;
    EXPECT_TRUE(a == b);
    b.text = "aB";
    EXPECT_TRUE(a != b);
    VString c = Sample();
    c.prm.souGap += 0.1;
    EXPECT_TRUE(a != c);
    VString d = Sample();
    d.p2.y += 1e-3;
    EXPECT_TRUE(a != d);
}

TEST(VStringTest, OwnedFontsAreCopiedAndReferencedOnesShared)
{
    // Held by pointer so that the source can be destroyed before the copy's font is read; a copy
    // that merely pointed at the owned font would be left dangling.
    auto owned = std::make_unique<VString>();
    VStrFont f("ＭＳ ゴシック", 0);
    owned->SetFont(&f, 0);
    ASSERT_NE(owned->Font(), &f);
    VString copy(*owned);
    ASSERT_NE(copy.GetFont(), owned->GetFont());
    owned.reset();
    EXPECT_EQ(copy.GetFont()->face, CString("ＭＳ ゴシック"));

    // A font of a font table: every text that refers to it keeps it alive.
    auto table = std::make_shared<VStrFont>("ＭＳ 明朝", 0);
    VString ref;
    // SetFont gets a bare pointer, yet the font must outlive table.reset() below, so the text has
    // to take a share of the ownership itself.
    ref.SetFont(table.get(), 1);
    VString refCopy(ref);
    EXPECT_EQ(refCopy.GetFont(), table.get());
    EXPECT_EQ(refCopy.IsFontRefer(), 1);
    const VStrFont* raw = table.get();
    table.reset();
    EXPECT_EQ(refCopy.GetFont(), raw);
    EXPECT_EQ(refCopy.GetFont()->face, CString("ＭＳ 明朝"));

    // Copying without the font keeps the reference flag.
    VString bare;
    bare.VStringCopy(ref, 0);
    EXPECT_EQ(bare.GetFont(), nullptr);
    EXPECT_EQ(bare.IsFontRefer(), 1);

    // A referenced font is not stored: the text reads back without one.
    CMemFile file;
    ASSERT_EQ(ref.Write(&file), 1);
    EXPECT_EQ(file.Bytes()[file.Bytes().size() - 1], 0);
    file.SeekToBegin();
    VString back;
    ASSERT_EQ(back.Read(&file), 1);
    EXPECT_EQ(back.GetFont(), nullptr);

    // Switching from a reference to an own copy leaves the referenced record alone.
    VStrFont stack("ＭＳ Ｐ明朝", 1);
    VString sw;
    sw.SetFont(&stack, 1);
    EXPECT_EQ(sw.GetFont(), &stack);
    VStrFont other("ＭＳ ゴシック", 0);
    sw.SetFont(&other, 0);
    EXPECT_NE(sw.GetFont(), &other);
    EXPECT_EQ(sw.GetFont()->face, CString("ＭＳ ゴシック"));
    EXPECT_EQ(stack.face, CString("ＭＳ Ｐ明朝"));
    sw.DelFont();
    EXPECT_EQ(sw.GetFont(), nullptr);
    EXPECT_EQ(sw.IsFontRefer(), 0);
}

TEST(VStringTest, MatrixScalesSizesUnlessBoxOrFixed)
{
    VMatrix m;
    m.Scale(2.0);
    for (BYTE flag : {BYTE(0), VSTRF_BOX, VSTRF_FIXSIZE}) {
        VString s = Sample();
        s.prm.flag = flag;
        s.Matrix(m);
        EXPECT_DOUBLE_EQ(s.p1.x, 3.0);
        EXPECT_DOUBLE_EQ(s.p2.x, 20.0);
        const double k = flag ? 1.0 : 2.0;
        EXPECT_DOUBLE_EQ(s.prm.height, 3.0 * k) << int(flag);
        EXPECT_DOUBLE_EQ(s.prm.width, 2.0 * k) << int(flag);
        EXPECT_DOUBLE_EQ(s.prm.charSpace, 1.0);
        EXPECT_DOUBLE_EQ(s.prm.lineSpace, 2.0);
        EXPECT_DOUBLE_EQ(s.prm.baseGap, 0.5);
        EXPECT_DOUBLE_EQ(s.prm.souGap, 1.5);
        EXPECT_DOUBLE_EQ(s.prm.shift, 12.0);
    }
    VGMatrix g;
    g.swapXY = 1;
    g.Scale(2.0);
    VString s = Sample();
    // The axes are swapped and the result doubled: (1.5, -2) becomes (-4, 3). The height stays 3.0
    // on this path, and the inverse matrix then brings the whole sample back.
    s.MatrixUP(g);
    EXPECT_DOUBLE_EQ(s.p1.x, -4.0);
    EXPECT_DOUBLE_EQ(s.p1.y, 3.0);
    EXPECT_DOUBLE_EQ(s.prm.height, 3.0);
    s.MatrixPU(~g);
    EXPECT_TRUE(s == Sample());
}

TEST(VStringTest, HalfWidthBecomesFullWidth)
{
    // The voiced mark joins a letter such as ｶ into one character, is dropped after ｳ and ｱ, and
    // stays separate after ｬ or when alone. The byte 0x01 passes through unchanged.
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"ｶﾞｷﾞ", "ガギ"}, {"ﾊﾟ", "パ"}, {"ｳﾞ", "ウ"},   {"ﾞ", "゛"},           {"A1(", "Ａ１（"},    {"全角", "全角"},
        {"", ""},         {"ｱﾞ", "ア"}, {"ｬﾞ", "ャ゛"}, {"ｰ ~\\", "ー　￣￥"}, {"｢ﾊﾝ｣", "「ハン」"}, {"\x01", "\x01"},
    };
    for (const auto& r : rows) {
        VString s;
        s.text = r.in;
        s.ConvHanToZen();
        EXPECT_EQ(s.text, CString(r.out)) << r.in;
    }
}

TEST(VStringTest, FontFlagsComeFromTheFaceName)
{
    VStrFont f("@ＭＳ ゴシック", 0x05);
    VGSetVStrFontFlag(&f);
    // 0x05 becomes 0x06: the leading @ sets 0x02, the missing Ｐ clears 0x01, and 0x04 is kept. The
    // empty name below clears both derived bits, so 0x07 leaves 0x04.
    EXPECT_EQ(f.flags, 0x06);
    VStrFont e("", 0x07);
    VGSetVStrFontFlag(&e);
    EXPECT_EQ(e.flags, 0x04);
    VStrFont p("ＭＳ Ｐゴシック", 0);
    VGSetVStrFontFlag(&p);
    EXPECT_EQ(p.flags, 0x01);
}

// The reference flag and the font are told apart in one word: turning the flag off and on again
// keeps the hold on a table's font, and an owned font survives the flag being set on it.
TEST(VStringTest, TheReferenceFlagTogglesWithoutLosingTheFont)
{
    auto table = std::make_shared<VStrFont>("ＭＳ 明朝", 0);
    const VStrFont* raw = table.get();
    VString ref;
    ref.SetFont(table.get(), 1);
    ref.SetFontRefer(0);
    EXPECT_EQ(ref.IsFontRefer(), 0);
    ref.SetFontRefer(1);
    // From here ref alone keeps the font alive, so a hold lost while the flag was 0 would show in
    // the next two checks.
    table.reset();
    ASSERT_EQ(ref.GetFont(), raw);
    EXPECT_EQ(ref.GetFont()->face, CString("ＭＳ 明朝"));

    VString own;
    VStrFont f("ＭＳ ゴシック", 2);
    own.SetFont(&f, 0);
    own.SetFontRefer(1);
    ASSERT_NE(own.GetFont(), nullptr);
    EXPECT_EQ(own.GetFont()->flags, 2);
    EXPECT_EQ(own.IsFontRefer(), 1);
}
