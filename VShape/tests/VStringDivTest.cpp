/*
 * Splits texts into line elements (GetVString, DivRecGStr) and character elements (DivOneGStr) and
 * checks each element's base points, text and parameters. Text builds the source on a base line
 * from the origin, Chars copies the resulting elements out of the buffer, and ExpectPt compares
 * points to 1e-9. Sizes stay at their defaults, which make a half-width character 5 wide and a
 * full-width one 10, so the expected coordinates can be counted by hand.
 */
#include "VString.h"

#include "VGBuff.h"
#include "VGeom.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

VString Text(const char* t, VPt p2 = VPtCopy(100, 0))
{
    VString s;
    s.text = t;
    s.p2 = p2;
    return s;
}

// The size is left to the caller to assert: ASSERT macros need a void function, so a failed split
// here is only recorded and whatever the buffer holds is returned.
std::vector<VString> Chars(const VString& s)
{
    VGBuff out;
    EXPECT_EQ(s.DivOneGStr(&out), 1);
    std::vector<VString> r;
    // Copies each element, so the result does not depend on the buffer, which ends with this
    // function. The cast is unchecked and relies on DivOneGStr adding nothing but VString
    // elements.
    for (int i = 0; i < out.GetNum(); ++i) r.push_back(*static_cast<VString*>(out.Get(i)));
    return r;
}

void ExpectPt(const VPt& p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

} // namespace

TEST(VStringDivTest, LineElementsStandOnTheirOwnBaseLines)
{
    VString s = Text("abc\r\nde\r\n漢字漢");
    s.prm.lineSpace = 2;
    VPt pts[4];
    ASSERT_EQ(s.Get4Pt(pts), 1);
    // Three lines of 10 and two gaps of 2 make 34, read at the top right corner.
    EXPECT_NEAR(pts[2].y, 34, 1e-9);
    // The last line stands on the block's own base line, and each earlier one is a height plus a
    // gap higher: 10 + 2 = 12, then 24.
    const double base[3] = {24, 12, 0};
    const char* texts[3] = {"abc", "de", "漢字漢"};
    for (int i = 0; i < 3; ++i) {
        VString line;
        ASSERT_EQ(s.GetVString(i, &line), 1);
        EXPECT_EQ(line.text, CString(texts[i]));
        ExpectPt(line.p1, 0, base[i], "p1");
        // Each base line spans the widest line, here three full cells or 30, even under "de",
        // which is only 10 wide.
        ExpectPt(line.p2, 30, base[i], "p2");
        EXPECT_EQ(line.prm.vAlign, 1);
    }
    VString none;
    EXPECT_EQ(s.GetVString(3, &none), 0);
    // A line number past the end returns 0, yet the output has taken over the whole source text.
    EXPECT_EQ(none.text, s.text);

    VGBuff lines;
    ASSERT_EQ(s.DivRecGStr(&lines), 1);
    EXPECT_EQ(lines.GetNum(), 3);
    VGBuff nothing;
    EXPECT_EQ(Text("").DivRecGStr(&nothing), 0);
    EXPECT_EQ(Text("").DivOneGStr(&nothing), 0);
    EXPECT_EQ(nothing.GetNum(), 0);
}

TEST(VStringDivTest, LineElementsTakeTheArrangementAsAlignment)
{
    VString s = Text("abc\r\nde");
    s.prm.haitiw = VSTRHAITIW_END;
    s.prm.hAlign = 2;
    s.prm.flag = VSTRF_BOX;
    s.p2 = VPtCopy(100, 100);
    VString line;
    ASSERT_EQ(s.GetVString(1, &line), 1);
    // The block is centred in its box (hAlign 2), but its lines are arranged to the end, so the
    // line element must be right-aligned (hAlign 1).
    EXPECT_EQ(line.prm.hAlign, 1);
    // With the box flag left on, the element would be laid out in a box again instead of along its
    // own base line.
    EXPECT_EQ(line.prm.flag & VSTRF_BOX, 0);
    VPt pts[4];
    ASSERT_EQ(line.Get4Pt(pts), 1);
    // The shorter line ends where the block ends.
    VPt block[4];
    ASSERT_EQ(s.Get4Pt(block), 1);
    // "abc" is 15 wide and centred in 100, so the block runs from 42.5 to 57.5, and "de" must end
    // at 57.5 too.
    EXPECT_NEAR(pts[1].x, block[1].x, 1e-9);

    s.prm.haitiw = VSTRHAITIW_SPREAD;
    ASSERT_EQ(s.GetVString(0, &line), 1);
    EXPECT_EQ(line.prm.hAlign, 2);
    EXPECT_EQ(line.prm.haitiw, VSTRHAITIW_SPREAD);
}

TEST(VStringDivTest, KeepReadableTurnsUpsideDownLines)
{
    VString s = Text("ab", VPtCopy(-100, 0));
    s.prm.flag = VSTRF_READABLE;
    VString line;
    ASSERT_EQ(s.GetVString(0, &line), 1);
    // The source runs from 0 to -100, which would put the text upside down, so the line element
    // has to run to the right.
    EXPECT_GT(line.p2.x, line.p1.x);
    EXPECT_NEAR(line.p1.y, line.p2.y, 1e-9);
    // The turn is already in the points. A flag still set would ask for it again.
    EXPECT_EQ(line.prm.flag & VSTRF_READABLE, 0);

    VString v = Text("ab", VPtCopy(0, 100));
    v.prm.style = VSTRSTYLE_VERT;
    v.prm.flag = VSTRF_READABLE;
    ASSERT_EQ(v.GetVString(0, &line), 1);
    // For a column, the readable direction is downwards, so one drawn from 0 up to 100 is
    // reversed.
    EXPECT_LT(line.p2.y, line.p1.y);

    // Without the flag nothing turns.
    VString plain = Text("ab", VPtCopy(-100, 0));
    ASSERT_EQ(plain.GetVString(0, &line), 1);
    EXPECT_LT(line.p2.x, line.p1.x);
}

TEST(VStringDivTest, HorizontalCharactersAdvanceByTheirCells)
{
    const struct {
        double space;
        double x2;
        double starts[3];
    } rows[] = {{0, 15, {0, 5, 10}}, {1, 17, {0, 6, 12}}};
    for (const auto& r : rows) {
        VString s = Text("abc", VPtCopy(r.x2, 0.0));
        s.prm.charSpace = r.space;
        const std::vector<VString> c = Chars(s);
        ASSERT_EQ(c.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            ExpectPt(c[static_cast<size_t>(i)].p1, r.starts[i], 0, "p1");
            ExpectPt(c[static_cast<size_t>(i)].p2, r.starts[i] + 5, 0, "p2");
        }
        EXPECT_EQ(c[1].text, CString("b"));
        EXPECT_EQ(c[1].prm.style, 0);
    }
    // Spread: the gaps take what the characters leave of the base line.
    VString spread = Text("abc");
    spread.prm.haitiw = VSTRHAITIW_SPREAD;
    const std::vector<VString> c = Chars(spread);
    ASSERT_EQ(c.size(), 3u);
    ExpectPt(c[0].p1, 0, 0, "first");
    // The base line of 100 leaves 85 beside three characters of 5, so each of the two gaps is 42.5
    // and the second start is 5 + 42.5 = 47.5.
    ExpectPt(c[1].p1, 47.5, 0, "second");
    ExpectPt(c[2].p1, 95, 0, "third");

    // A double-byte character is one element of two bytes and a full cell.
    const std::vector<VString> k = Chars(Text("漢a"));
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].text.GetLength(), 2);
    ExpectPt(k[1].p1, 10, 0, "after kanji");
}

TEST(VStringDivTest, VerticalCharactersBySetting)
{
    VString s = Text("漢字", VPtCopy(0, -100));
    s.prm.style = VSTRSTYLE_VERT;
    std::vector<VString> c = Chars(s);
    ASSERT_EQ(c.size(), 2u);
    // An upright character becomes a horizontal element on the bottom edge of its cell: the first
    // cell runs from 0 to -10, so its base line is at -10.
    ExpectPt(c[0].p1, 0, -10, "first p1");
    ExpectPt(c[0].p2, 10, -10, "first p2");
    ExpectPt(c[1].p1, 0, -20, "second p1");
    ExpectPt(c[1].p2, 10, -20, "second p2");
    EXPECT_EQ(c[0].prm.style, 0);
    EXPECT_EQ(c[0].prm.vAlign, 1);

    // Turned with the column, punctuation on the top edge, a turned half-width letter.
    s.text = "ー「、a";
    c = Chars(s);
    ASSERT_EQ(c.size(), 4u);
    // Turned characters have a base line that runs down the column, so x stays at 0 and y falls by
    // the length of the cell.
    ExpectPt(c[0].p1, 0, 0, "bar p1");
    ExpectPt(c[0].p2, 0, -10, "bar p2");
    ExpectPt(c[1].p1, 0, -10, "bracket p1");
    ExpectPt(c[1].p2, 0, -20, "bracket p2");
    // The comma takes a full cell from -20 to -30, but its base line lies across the top of that
    // cell.
    ExpectPt(c[2].p1, 0, -20, "comma p1");
    ExpectPt(c[2].p2, 10, -20, "comma p2");
    ExpectPt(c[3].p1, 0, -30, "letter p1");
    // A turned half-width letter uses only 5 of the column, while its character size stays 10 by
    // 10.
    ExpectPt(c[3].p2, 0, -35, "letter p2");
    EXPECT_DOUBLE_EQ(c[3].prm.height, 10);
    EXPECT_DOUBLE_EQ(c[3].prm.width, 10);

    // Upright half-width letters stand centred in a full cell.
    s.text = "a";
    s.prm.flag = VSTRF_UPRIGHT;
    c = Chars(s);
    ASSERT_EQ(c.size(), 1u);
    // The letter is 5 wide in a cell of 10, which leaves 2.5 on either side.
    ExpectPt(c[0].p1, 2.5, -10, "upright p1");
    ExpectPt(c[0].p2, 7.5, -10, "upright p2");

    // A katakana and its voicing mark share one cell side by side.
    s.text = "ｶﾞ";
    c = Chars(s);
    ASSERT_EQ(c.size(), 2u);
    ExpectPt(c[0].p1, 0, -10, "ka p1");
    ExpectPt(c[0].p2, 5, -10, "ka p2");
    ExpectPt(c[1].p1, 5, -10, "mark p1");
    ExpectPt(c[1].p2, 10, -10, "mark p2");
    EXPECT_EQ(c[1].text, CString("ﾞ"));

    // A vertical face lays every character along the column.
    s.text = "漢";
    // Clears the upright flag set above, so that the font alone decides how the character stands.
    s.prm.flag = 0;
    VStrFont at("@ＭＳ ゴシック", VSTRFONT_VERT);
    s.SetFont(&at, 0);
    c = Chars(s);
    ASSERT_EQ(c.size(), 1u);
    ExpectPt(c[0].p1, 0, 0, "@ p1");
    ExpectPt(c[0].p2, 0, -10, "@ p2");
}

TEST(VStringDivTest, ObliqueCharactersStandUpright)
{
    VString s = Text("ab", VPtCopy(100, 100));
    s.prm.style = VSTRSTYLE_OBLIQUE;
    const std::vector<VString> c = Chars(s);
    ASSERT_EQ(c.size(), 2u);
    for (const VString& e : c) {
        // The base line climbs at 45 degrees, but each character's own base line stays level and
        // keeps its half-width length of 5.
        EXPECT_NEAR(e.p1.y, e.p2.y, 1e-9);
        EXPECT_GT(e.p2.x, e.p1.x);
        EXPECT_NEAR(VGetDist(e.p1.x, e.p1.y, e.p2.x, e.p2.y), 5, 1e-9);
    }
    // Each turned about its own centre: the second stands further along the base line.
    EXPECT_GT(c[1].p1.x, c[0].p1.x);
    EXPECT_GT(c[1].p1.y, c[0].p1.y);
}

TEST(VStringDivTest, CharactersOfATextThatOwnsItsFontOwnTheirs)
{
    VString s = Text("ab\r\ncd");
    VStrFont f("ＭＳ 明朝", 0);
    s.SetFont(&f, 0);
    VGBuff out;
    ASSERT_EQ(s.DivOneGStr(&out), 1);
    // The line break gives no element, so four characters come from the two lines.
    ASSERT_EQ(out.GetNum(), 4);
    for (int i = 0; i < 4; ++i) {
        auto* e = static_cast<VString*>(out.Get(i));
        ASSERT_NE(e->GetFont(), nullptr);
        // An equal face alone would not show who owns the record, so the addresses must differ as
        // well.
        EXPECT_NE(e->GetFont(), s.GetFont());
        EXPECT_EQ(e->GetFont()->face, CString("ＭＳ 明朝"));
        EXPECT_EQ(e->IsFontRefer(), 0);
    }
}
