/*
 * Checks how VString breaks a text into lines, measures them, places the outline, draws
 * decorations and fits the character size to a length. The first tests compare against values
 * worked out by hand, with a half-width character 5 wide and a full cell 10 by default. The later
 * ones feed pseudo-random texts to Get4Pt and compare it with independent answers: characters
 * counted byte by byte, a copy moved to other points, and RefOutline, which lays out the outline
 * step by step. VStringGet4PtAt and VStringBoundsAt must agree with the full measure or return -1
 * to decline. The seeds are fixed, so the same build repeats a failing round.
 */
#include "VString.h"

#include "VCircle.h"
#include "VFontCache.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

VString Text(const char* t, double x2 = 100.0)
{
    VString s;
    s.text = t;
    s.p2 = VPtCopy(x2, 0.0);
    return s;
}

// Corners come in a fixed order: start of the base edge, its end, then the corners above the end
// and above the start. For level horizontal text that is bottom left, bottom right, top right, top
// left. The ASSERT leaves only this helper, so the calling test goes on after a failure.
void ExpectCorners(const VString& s, const double (&want)[4][2], const char* what)
{
    VPt pts[4];
    ASSERT_EQ(s.Get4Pt(pts), 1) << what;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pts[i].x, want[i][0], 1e-9) << what << " corner " << i;
        EXPECT_NEAR(pts[i].y, want[i][1], 1e-9) << what << " corner " << i;
    }
}

} // namespace

TEST(VStringLayoutTest, LinesBreakAtEachKindOfBreak)
{
    const struct {
        const char* text;
        int lines;
    } rows[] = {
        {"A\r\nB\r\n", 2}, {"A\r\n\r\nB", 3}, {"A\n\rB", 2}, {"", 0}, {"A\r\rB", 3}, {"AB", 1}, {"\n", 1},
    };
    for (const auto& r : rows) EXPECT_EQ(Text(r.text).GetRecCnt(), r.lines) << r.text;

    VString s = Text("漢字A\r\n\r\nxyz");
    CString line;
    ASSERT_EQ(s.GetCString(0, &line), 1);
    EXPECT_EQ(line, CString("漢字A"));
    // GetLength counts bytes and GetStrLength characters: two double-byte characters and one
    // letter give 5 and 3.
    EXPECT_EQ(s.GetLength(0), 5);
    EXPECT_EQ(s.GetStrLength(0), 3);
    ASSERT_EQ(s.GetCString(1, &line), 1);
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(s.GetStrLength(2), 3);
    line = "keep";
    EXPECT_EQ(s.GetCString(3, &line), 0);
    // A line number past the end must leave the caller's string untouched.
    EXPECT_EQ(line, CString("keep"));
    EXPECT_EQ(s.GetLength(3), 0);

    // A lead byte followed by a break or the end belongs to no line.
    VString lone = Text("A\x88\r\nB");
    EXPECT_EQ(lone.GetRecCnt(), 2);
    // The length is what tells here: if the lead byte took the "\r" as its trail byte, the "\n"
    // would still break the line and the count would stay 2, but the first line would be 3 bytes
    // long.
    EXPECT_EQ(lone.GetLength(0), 1);
    EXPECT_EQ(Text("AB\x88").GetLength(0), 2);
}

TEST(VStringLayoutTest, LineLengthsWithFixedPitch)
{
    const struct {
        const char* text;
        double space;
        BYTE flag;
        double dx;
    } rows[] = {
        {"abc", 0, 0, 15},         {"漢字", 0, 0, 20},        {"abc", 1, 0, 17}, {"漢字", 1, 0, 21},
        {"abc", 0, VSTRF_ZEN, 30}, {"abc", 1, VSTRF_ZEN, 32}, {"a", 5, 0, 5},
    };
    for (const auto& r : rows) {
        VString s = Text(r.text);
        s.prm.charSpace = r.space;
        s.prm.flag = r.flag;
        EXPECT_DOUBLE_EQ(s.GetDx(0), r.dx) << r.text << " " << r.space;
    }
    VString two = Text("abc\r\n漢字");
    EXPECT_DOUBLE_EQ(two.GetDx(-1), 20);
    EXPECT_DOUBLE_EQ(two.GetDx(0), 15);
    EXPECT_DOUBLE_EQ(two.GetDx(5), 0);
    two.prm.lineSpace = 2;
    // Two lines of 10 with one gap of 2 make 22. A single line has no gap to add.
    EXPECT_DOUBLE_EQ(two.GetDy(-1), 22);
    EXPECT_DOUBLE_EQ(two.GetDy(0), 10);
    EXPECT_DOUBLE_EQ(Text("").GetDy(-1), 0);
    EXPECT_DOUBLE_EQ(Text("").GetDx(-1), 0);
}

TEST(VStringLayoutTest, VerticalLengthsCountCellsByTheUprightRule)
{
    const struct {
        const char* text;
        BYTE flag;
        double dx;
    } rows[] = {
        {"ab", 0, 10},   {"ab", VSTRF_UPRIGHT, 20}, {"!?", VSTRF_UPRIGHT, 10}, {"ｶﾞ", VSTRF_UPRIGHT, 10},
        {"漢字", 0, 20}, {"ab", VSTRF_ZEN, 20},
    };
    for (const auto& r : rows) {
        VString s = Text(r.text);
        s.prm.style = VSTRSTYLE_VERT;
        s.prm.flag = r.flag;
        EXPECT_DOUBLE_EQ(s.GetDx(0), r.dx) << r.text;
    }
    // A font record that asks for upright measuring overrides the text's flag, unless its face is "@".
    VString s = Text("ab");
    s.prm.style = VSTRSTYLE_VERT;
    VStrFont up("ＭＳ ゴシック", VSTRFONT_UPRIGHT);
    s.SetFont(&up, 0);
    // The text's own flag is still 0 here, so the 20 can come only from the font record.
    EXPECT_DOUBLE_EQ(s.GetDx(0), 20);
    VStrFont at("@ＭＳ ゴシック", VSTRFONT_UPRIGHT | VSTRFONT_VERT);
    s.SetFont(&at, 0);
    // Sets the upright flag on the text as well, so that font and text both ask for upright cells
    // and the "@" face still has to win with 5 + 5 = 10.
    s.prm.flag = VSTRF_UPRIGHT;
    EXPECT_DOUBLE_EQ(s.GetDx(0), 10);
}

TEST(VStringLayoutTest, SpreadLinesFillTheBaseLine)
{
    VString s = Text("abc");
    s.prm.haitiw = VSTRHAITIW_SPREAD;
    // Spreading stretches the gaps until the line is as long as the base line, here 100.
    EXPECT_DOUBLE_EQ(s.GetDx(0), 100);
    VString one = Text("a");
    one.prm.haitiw = VSTRHAITIW_SPREAD;
    // One character has no gap to stretch, so it keeps its own width.
    EXPECT_DOUBLE_EQ(one.GetDx(0), 5);
}

TEST(VStringLayoutTest, BoxWrappingBreaksWhereTheNextCharacterWouldNotFit)
{
    VString s;
    s.text = "abcdef";
    s.p1 = VPtCopy(0, 0);
    s.p2 = VPtCopy(25, 40);
    s.prm.flag = VSTRF_BOX | VSTRF_WRAP;
    EXPECT_EQ(s.GetRecCnt(), 2);
    // Five characters of 5 fill the box width of 25 exactly, and an exact fit does not wrap.
    EXPECT_EQ(s.GetLength(0), 5);
    EXPECT_DOUBLE_EQ(s.GetDx(-1), 25);
    s.prm.charSpace = 1;
    // With a gap of 1, four characters need 20 + 3 = 23, but five would need 25 + 4 = 29, so the
    // fifth moves on.
    EXPECT_EQ(s.GetLength(0), 4);
    EXPECT_DOUBLE_EQ(s.GetDx(0), 23);
    // A first character wider than the box stands alone.
    VString wide = s;
    wide.text = "漢漢";
    wide.p2 = VPtCopy(5, 40);
    wide.prm.charSpace = 0;
    EXPECT_EQ(wide.GetRecCnt(), 2);
    // Each line must take at least one character even when it is too wide, or wrapping would never
    // get past it. The length is 2 because it counts bytes.
    EXPECT_EQ(wide.GetLength(0), 2);
    // Spread lines measure the box and never wrap.
    VString spread = s;
    spread.prm.charSpace = 0;
    spread.prm.haitiw = VSTRHAITIW_SPREAD;
    // At a spacing of 0 the six characters need 30 and the box is 25 wide, so only the spread
    // arrangement keeps them on one line.
    EXPECT_EQ(spread.GetRecCnt(), 1);
    // Without box mode the wrap flag does nothing.
    VString free = s;
    free.prm.flag = VSTRF_WRAP;
    EXPECT_EQ(free.GetRecCnt(), 1);
}

TEST(VStringLayoutTest, OutlineFollowsAlignmentGapAndShift)
{
    VString s = Text("ab");
    const double left[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ExpectCorners(s, left, "left");
    s.prm.hAlign = 2;
    // The base line runs from 0 to 100 and the text is 10 wide, so centring starts it at 45 and
    // right alignment at 90.
    const double centre[4][2] = {{45, 0}, {55, 0}, {55, 10}, {45, 10}};
    ExpectCorners(s, centre, "centre");
    s.prm.hAlign = 1;
    const double right[4][2] = {{90, 0}, {100, 0}, {100, 10}, {90, 10}};
    ExpectCorners(s, right, "right");
    // Each setting goes back to its default before the next one changes, so every expected outline
    // shows one effect alone.
    s.prm.hAlign = 0;
    s.prm.vAlign = 0;
    // With vAlign 0 the text hangs below the base line, with 2 it straddles it, and with 1 it
    // stands on it.
    const double top[4][2] = {{0, -10}, {10, -10}, {10, 0}, {0, 0}};
    ExpectCorners(s, top, "top");
    s.prm.vAlign = 2;
    const double middle[4][2] = {{0, -5}, {10, -5}, {10, 5}, {0, 5}};
    ExpectCorners(s, middle, "middle");
    s.prm.vAlign = 1;
    s.prm.baseGap = 2;
    // For text standing on the base line the gap lifts it away, here by 2. The shift below moves
    // it along the base line instead.
    const double gap[4][2] = {{0, 2}, {10, 2}, {10, 12}, {0, 12}};
    ExpectCorners(s, gap, "gap");
    s.prm.baseGap = 0;
    s.prm.shift = 5;
    const double shift[4][2] = {{5, 0}, {15, 0}, {15, 10}, {5, 10}};
    ExpectCorners(s, shift, "shift");

    VPt pts[4] = {};
    EXPECT_EQ(Text("").Get4Pt(pts), 0);
    VString blank = Text("\r\n");
    // One line does exist here, but it is empty and has no width, and an outline needs both a
    // width and a height.
    EXPECT_EQ(blank.Get4Pt(pts), 0);
    VString zeroHeight = Text("ab");
    zeroHeight.prm.height = 0;
    EXPECT_EQ(zeroHeight.Get4Pt(pts), 0);
}

TEST(VStringLayoutTest, OutlineOfCoincidentPointsAndRotatedAndVerticalText)
{
    VString h = Text("ab", 0.0);
    VPt pts[4];
    ASSERT_EQ(h.Get4Pt(pts), 1);
    // Two equal points give no direction, so horizontal text has to fall back to running right.
    EXPECT_NEAR(pts[1].x - pts[0].x, 10, 1e-9);
    EXPECT_NEAR(pts[1].y, 0, 1e-9);

    VString v = Text("ab", 0.0);
    v.prm.style = VSTRSTYLE_VERT;
    ASSERT_EQ(v.Get4Pt(pts), 1);
    EXPECT_NEAR(pts[0].x, 0, 1e-9);
    // Vertical text falls back to running down, so the base edge ends at -10 and the line's
    // thickness extends to the right, to x = 10.
    EXPECT_NEAR(pts[1].y, -10, 1e-9);
    EXPECT_NEAR(pts[2].x, 10, 1e-9);

    // Along 90 degrees the outline turns with the base line.
    VString up;
    up.text = "ab";
    up.p2 = VPtCopy(0, 50);
    // The text's height points to the left of its direction. When it runs up the y axis, the upper
    // corners therefore lie at x = -10.
    const double turned[4][2] = {{0, 0}, {0, 10}, {-10, 10}, {-10, 0}};
    ExpectCorners(up, turned, "turned");
}

TEST(VStringLayoutTest, BoxOutlineAlignsInsideTheBox)
{
    VString s;
    s.text = "abcd";
    s.p1 = VPtCopy(100, 50);
    // The box is given from its top right corner to its bottom left one, so the layout has to sort
    // the coordinates before aligning.
    s.p2 = VPtCopy(0, 0);
    s.prm.flag = VSTRF_BOX;
    s.prm.hAlign = 2;
    s.prm.vAlign = 2;
    // The text is 20 by 10 in a box of 100 by 50, so centred it starts at 50 - 10 = 40 across and
    // 25 - 5 = 20 up.
    const double mid[4][2] = {{40, 20}, {60, 20}, {60, 30}, {40, 30}};
    ExpectCorners(s, mid, "centre middle");
    s.prm.hAlign = 1;
    s.prm.vAlign = 0;
    const double topRight[4][2] = {{80, 40}, {100, 40}, {100, 50}, {80, 50}};
    ExpectCorners(s, topRight, "top right");

    // A vertical column stays inside the box: top, bottom and middle of its height.
    VString v = s;
    v.text = "漢字";
    v.prm.style = VSTRSTYLE_VERT;
    v.prm.hAlign = 0;
    for (int va : {0, 1, 2}) {
        v.prm.vAlign = va;
        VPt pts[4];
        ASSERT_EQ(v.Get4Pt(pts), 1);
        // In a column the base edge runs down, so corner 0 is at the top and corner 1 at the
        // bottom.
        const double top = pts[0].y, bottom = pts[1].y;
        EXPECT_NEAR(top - bottom, 20, 1e-9);
        EXPECT_NEAR(pts[0].x, 0, 1e-9);
        EXPECT_NEAR(pts[2].x, 10, 1e-9);
        // The column is 20 high in a box of 50: aligned to the top it starts at 50, to the bottom
        // at 20, and in the middle at 25 + 10 = 35.
        const double wantTop = va == 0 ? 50 : va == 1 ? 20 : 35;
        EXPECT_NEAR(top, wantTop, 1e-9) << va;
    }
}

TEST(VStringLayoutTest, DecorationShapes)
{
    VString s = Text("ab");
    VGBuff out;
    // No decoration is set yet, so nothing is added. Later calls append to the same buffer, and
    // the indexes 0 to 5 below depend on that order.
    EXPECT_EQ(s.GetSou(&out), 0);
    s.prm.sou = VSTRSOU_UNDER;
    ASSERT_EQ(s.GetSou(&out), 1);
    auto* under = static_cast<VLine*>(out.Get(0));
    ASSERT_EQ(under->GetID(), VShapeIDLine);
    EXPECT_TRUE(under->start == VPtCopy(0, 0) && under->end == VPtCopy(10, 0));
    s.prm.souGap = 1;
    ASSERT_EQ(s.GetSou(&out), 1);
    auto* moved = static_cast<VLine*>(out.Get(1));
    // The gap moves the underline up from the base edge into the text, and the overline down from
    // the top edge, to 10 - 1 = 9.
    EXPECT_TRUE(moved->start == VPtCopy(0, 1) && moved->end == VPtCopy(10, 1));

    s.prm.sou = VSTRSOU_OVER;
    ASSERT_EQ(s.GetSou(&out), 1);
    auto* over = static_cast<VLine*>(out.Get(2));
    EXPECT_TRUE(over->start == VPtCopy(0, 9) && over->end == VPtCopy(10, 9));

    s.prm.sou = VSTRSOU_MIDDLE;
    ASSERT_EQ(s.GetSou(&out), 1);
    auto* middle = static_cast<VLine*>(out.Get(3));
    // The middle line stays at half the height and does not follow the gap, which is still 1.
    EXPECT_TRUE(middle->start == VPtCopy(0, 5) && middle->end == VPtCopy(10, 5));

    s.prm.sou = VSTRSOU_BOX;
    ASSERT_EQ(s.GetSou(&out), 1);
    auto* box = static_cast<VPoly*>(out.Get(4));
    ASSERT_EQ(box->GetID(), VShapeIDPoly);
    ASSERT_EQ(box->GetPtNum(), 4);
    EXPECT_TRUE(box->closed);
    // For the box and the circle the gap works outwards: the outline of 10 by 10 grows by 1 on
    // every side.
    const VPt grown[4] = {VPtCopy(-1, -1), VPtCopy(11, -1), VPtCopy(11, 11), VPtCopy(-1, 11)};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(*box->Pt(i) == grown[i]) << i;

    s.prm.sou = VSTRSOU_CIRCLE;
    ASSERT_EQ(s.GetSou(&out), 1);
    auto* circle = static_cast<VCircle*>(out.Get(5));
    EXPECT_TRUE(circle->center == VPtCopy(5, 5));
    // The circle reaches the corners of the outline: half the diagonal of a 10 by 10 square is the
    // root of 5 * 5 + 5 * 5 = 50, and the gap adds 1.
    EXPECT_NEAR(circle->radius, std::sqrt(50.0) + 1, 1e-9);

    s.prm.sou = 7;
    // An unknown decoration number still returns 1 but adds no shape, so the count stays at 6.
    EXPECT_EQ(s.GetSou(&out), 1);
    EXPECT_EQ(out.GetNum(), 6);
    VString empty = Text("");
    empty.prm.sou = VSTRSOU_BOX;
    EXPECT_EQ(empty.GetSou(&out), 0);
}

TEST(VStringLayoutTest, CharacterSizeFromALength)
{
    VString s = Text("abc");
    s.SetLensizeToOnesize(60);
    // Each of the three characters gets 60 / 3 = 20, and since a half-width character is half the
    // character width, the width becomes 40. The height is left alone.
    EXPECT_DOUBLE_EQ(s.prm.width, 40);
    EXPECT_DOUBLE_EQ(s.prm.height, 10);
    EXPECT_DOUBLE_EQ(s.GetDx(0), 60);
    VString spaced = Text("abc");
    spaced.prm.charSpace = 3;
    spaced.SetLensizeToOnesize(60);
    // The two gaps of 3 come off first: 60 - 6 = 54, or 18 a character, which makes the width 36.
    EXPECT_DOUBLE_EQ(spaced.prm.width, 36);
    EXPECT_DOUBLE_EQ(spaced.GetDx(0), 60);
    VString v = Text("漢字");
    v.prm.style = VSTRSTYLE_VERT;
    v.SetLensizeToOnesize(30);
    // In a column the length runs along the character height, so 30 over two full cells sets the
    // height to 15.
    EXPECT_DOUBLE_EQ(v.prm.height, 15);
    VString none = Text("");
    none.SetLensizeToOnesize(30);
    // With no characters there is nothing to share the length out to, so the size stays as it was.
    EXPECT_DOUBLE_EQ(none.prm.width, 10);
}

// The outline of any byte string, lone lead bytes and every kind of break among them, is as wide
// as its widest line and as high as its lines, counted here byte by byte on their own.
TEST(VStringLayoutTest, OutlineOfRandomBytesMeasuresItsLinesByTheirCharacters)
{
    // No zero byte is among these, because Text takes a C string and would cut the bytes short
    // there.
    const unsigned char alphabet[] = {'a', '1', ' ', 0x88, 0x82, 0xA0, '\r', '\n'};
    const auto isBreak = [](unsigned char c) { return c == '\r' || c == '\n'; };
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, so the sequence is repeatable. The shift drops the
    // low bits, which repeat after a short period in this kind of generator.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int n = static_cast<int>(next() % 12);
        for (int i = 0; i < n; ++i) bytes += static_cast<char>(alphabet[next() % sizeof alphabet]);
        VString s = Text(bytes.c_str());
        // These sizes are exact in binary, so sums of them carry no rounding error into the
        // comparisons.
        s.prm.width = 2.0;
        s.prm.height = 3.0;
        s.prm.charSpace = 0.25;
        s.prm.lineSpace = 0.5;

        // Each line's single- and double-byte characters.
        std::vector<std::pair<int, int>> lines;
        // An empty text has no lines at all, whereas the loop below records a line even when it
        // reaches the end at once.
        if (!bytes.empty()) {
            std::pair<int, int> cur{0, 0};
            size_t i = 0;
            for (;;) {
                // Reads past the end as 0, like the terminator, so c and t need no further bounds
                // checks.
                const auto c = static_cast<unsigned char>(i < bytes.size() ? bytes[i] : 0);
                const auto t = static_cast<unsigned char>(i + 1 < bytes.size() ? bytes[i + 1] : 0);
                size_t brk = std::string::npos;
                // A lead byte with nothing after it ends the line and is not counted in it.
                if (c == 0 || (VIsLeadByte(c) && t == 0)) {
                    lines.push_back(cur);
                    break;
                }
                // A break stands either at i or just after a lone lead byte. In the second case
                // the lead byte is skipped and counted on neither line.
                if (isBreak(c))
                    brk = i;
                else if (VIsLeadByte(c) && isBreak(t))
                    brk = i + 1;
                if (brk != std::string::npos) {
                    lines.push_back(cur);
                    cur = {0, 0};
                    i = brk + 1;
                    // The partner of a break pair is swallowed only if it differs: "\r\n" is one
                    // break, "\n\n" two.
                    if (i < bytes.size() && isBreak(static_cast<unsigned char>(bytes[i])) && bytes[i] != bytes[brk])
                        ++i;
                    // Leaves without recording another line when the text ends in a break: "A\r\n"
                    // stores one line with one character, then i is 3 and the loop stops.
                    if (i >= bytes.size()) break;
                    continue;
                }
                if (VIsLeadByte(c))
                    ++cur.second, i += 2;
                else
                    ++cur.first, i += 1;
            }
        }
        double w = 0;
        for (const auto& l : lines) {
            const int chars = l.first + l.second;
            // Empty lines are skipped, since (chars - 1) would take a quarter off the width.
            if (chars > 0) w = std::max(w, l.second * 2.0 + l.first * 1.0 + (chars - 1) * 0.25);
        }
        const int count = static_cast<int>(lines.size());
        // With no lines this comes to -0.5, but it is not used then, because the text has no
        // outline and the round ends first.
        const double h = count * 3.0 + (count - 1) * 0.5;
        EXPECT_EQ(s.GetRecCnt(), count) << "round " << round;
        VPt pts[4] = {};
        const int ok = s.Get4Pt(pts);
        // Lines that are all empty give a count but no width, and then no outline is expected.
        ASSERT_EQ(ok, w > 0 ? 1 : 0) << "round " << round;
        if (!ok) continue;
        EXPECT_DOUBLE_EQ(pts[1].x - pts[0].x, w) << "round " << round;
        EXPECT_DOUBLE_EQ(pts[3].y - pts[0].y, h) << "round " << round;
    }
}

// Long single lines, mostly plain characters with a few control, DEL, high single-byte and
// double-byte characters among them: the outline is as wide as the characters counted here byte
// by byte, and measuring at the text's own points gives the same outline to the bit.
TEST(VStringLayoutTest, OutlineOfLongPlainLinesCountsEveryCharacter)
{
    // Lead bytes are among these, and the byte drawn after one becomes its trail byte whatever it
    // is. There is no carriage return or line feed, so the text stays on a single line.
    const unsigned char rare[] = {0x01, 0x1F, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0x81, 0x9F, 0xE0, 0xFC};
    unsigned seed = 20261219;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int n = 1 + static_cast<int>(next() % 48);
        for (int i = 0; i < n; ++i) {
            const bool plain = next() % 8 != 0;
            // The plain range runs from 0x20 to 0x7F, so DEL also turns up among the plain
            // characters.
            bytes += static_cast<char>(plain ? 0x20 + next() % 0x60 : rare[next() % sizeof rare]);
        }
        // A lead byte at the very end has no trail byte: the line ends before it.
        int single = 0, dbl = 0;
        for (size_t i = 0; i < bytes.size();) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (!VIsLeadByte(c)) {
                ++single, ++i;
            } else if (i + 1 < bytes.size()) {
                ++dbl, i += 2;
            } else {
                break;
            }
        }
        const int chars = single + dbl;
        const double w = dbl * 2.0 + single * 1.0 + (chars - 1) * 0.25;
        VString s = Text(bytes.c_str());
        s.prm.width = 2.0;
        s.prm.height = 3.0;
        s.prm.charSpace = 0.25;
        VPt pts[4] = {};
        const int ok = s.Get4Pt(pts);
        // A text made of one lone lead byte has no characters and therefore no outline.
        ASSERT_EQ(ok, chars > 0 ? 1 : 0) << "round " << round;
        if (!ok) continue;
        EXPECT_DOUBLE_EQ(pts[1].x - pts[0].x, w) << "round " << round;
        EXPECT_DOUBLE_EQ(pts[3].y - pts[0].y, 3.0) << "round " << round;
        VPt at[4] = {};
        // A single line outside a box must be handled by the measure at given points. Declining
        // with -1 would fail here.
        ASSERT_EQ(VStringGet4PtAt(s, s.p1, s.p2, at), 1) << "round " << round;
        // An exact comparison, with no tolerance, because both ways of measuring should go through
        // the same rounding.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(at[i].x == pts[i].x && at[i].y == pts[i].y) << "round " << round;
    }
}

// A text measured at other points gives, to the bit, the outline and bounds of a copy moved
// there; texts whose measure needs the copy say so.
TEST(VStringLayoutTest, OutlineAtOtherPointsIsTheOutlineOfAMovedCopy)
{
    unsigned seed = 77;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const auto coord = [&] { return static_cast<double>(next() % 100000) / 37.0 - 1300.0; };
    const char* texts[] = {"No.3", "ab\r\ncd",
                           ("\x88\x9f"
                            "A"),
                           "x", ""};
    // The divisors below share no factor with each other, so over the rounds the texts and special
    // settings meet in many combinations.
    for (int i = 0; i < 600; ++i) {
        VString s = Text(texts[i % 5]);
        // Brace initialisation evaluates its parts from left to right, so x draws from the
        // sequence before y on any compiler. Function arguments would not promise that order.
        s.p1 = VPt{coord(), coord()};
        s.p2 = i % 7 == 0 ? s.p1 : VPt{coord(), coord()};
        s.prm.hAlign = static_cast<BYTE>(next() % 3);
        s.prm.vAlign = static_cast<BYTE>(next() % 3);
        if (i % 11 == 0) s.prm.haitiw = VSTRHAITIW_SPREAD;
        if (i % 13 == 0) s.prm.flag = VSTRF_BOX;
        if (i % 17 == 0) s.prm.style = VSTRSTYLE_VERT;
        if (i % 19 == 0) s.prm.sou = VSTRSOU_UNDER;
        VString moved(s);
        moved.p1 = VPt{coord(), coord()};
        moved.p2 = i % 3 == 0 ? moved.p1 : VPt{coord(), coord()};

        VPt want[4] = {}, got[4] = {};
        // The full measure of the moved copy is the reference. The other call gets the unmoved
        // text and only the new points.
        const int wantOk = moved.Get4Pt(want);
        const int gotOk = VStringGet4PtAt(s, moved.p1, moved.p2, got);
        // The measure at given points covers one line outside a box. Other texts with content have
        // to be declined with -1.
        const bool plain = !(s.prm.flag & VSTRF_BOX) && s.GetRecCnt() == 1;
        // An empty text counts no lines and so is not plain, but it is not declined either: both
        // measures must return 0 for it.
        if (!plain && !s.text.IsEmpty()) {
            EXPECT_EQ(gotOk, -1) << i;
            continue;
        }
        ASSERT_EQ(gotOk, wantOk) << i;
        for (int k = 0; k < 4 && wantOk; ++k) {
            // Comparing the bytes also tells 0.0 from -0.0, which == treats as equal.
            EXPECT_EQ(std::memcmp(&got[k], &want[k], sizeof(VPt)), 0) << i << " corner " << k;
        }
        VRect wantBox, gotBox;
        const int wantB = VShapeToVRect(&moved, &wantBox);
        const int gotB = VStringBoundsAt(s, moved.p1, moved.p2, &gotBox);
        // A decoration can reach beyond the outline, so bounds are declined. That holds even for
        // the empty text, as in round 19, which draws the empty text and the underline together.
        if (s.prm.sou != VSTRSOU_NONE) {
            EXPECT_EQ(gotB, -1) << i;
            continue;
        }
        ASSERT_EQ(gotB, wantB) << i;
        if (wantB) {
            EXPECT_EQ(gotBox.x1, wantBox.x1) << i;
            EXPECT_EQ(gotBox.y1, wantBox.y1) << i;
            EXPECT_EQ(gotBox.x2, wantBox.x2) << i;
            EXPECT_EQ(gotBox.y2, wantBox.y2) << i;
        }
    }
}

// A text along the x axis is laid out, to the bit, as the general way lays any text: its angle
// from atan2 and each move by the cosine and sine of the angle moved along.
TEST(VStringLayoutTest, TextAlongTheXAxisIsLaidOutAsAnyOther)
{
    unsigned seed = 4242;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const auto coord = [&] { return static_cast<double>(next() % 100000) / 37.0 - 1300.0; };
    const auto move = [](const VPt& p, double d, double a) {
        // A distance of 0 returns the point untouched. Adding a zero product could turn a
        // coordinate of -0.0 into 0.0 and change its bits.
        return d == 0 ? p : VPt{p.x + d * std::cos(a), p.y + d * std::sin(a)};
    };
    for (int i = 0; i < 400; ++i) {
        VString s = Text(i % 2 ? "No.3" : "x");
        s.p1 = VPt{coord(), coord()};
        // The second point lies at least 1 to the right at the same y, so the angle comes out as
        // exactly 0.
        s.p2 = VPt{s.p1.x + 1.0 + static_cast<double>(next() % 5000) / 7.0, s.p1.y};
        s.prm.hAlign = static_cast<BYTE>(next() % 3);
        s.prm.vAlign = static_cast<BYTE>(next() % 3);
        s.prm.baseGap = i % 3 ? static_cast<double>(next() % 100) / 9.0 : 0.0;
        s.prm.shift = i % 5 ? 0.0 : static_cast<double>(next() % 100) / 7.0;
        VPt got[4] = {};
        ASSERT_EQ(s.Get4Pt(got), 1) << i;

        // The text is a single line, so the block's height is just the character height.
        const double W = s.GetDx(-1), H = s.prm.height;
        const double a = VGetAngle(s.p1.x, s.p1.y, s.p2.x, s.p2.y);
        // The corners at the end are built from plain sums along x and y, which hold only at an
        // angle of exactly 0.
        ASSERT_EQ(a, 0.0);
        VPt P = s.p1, Q = s.p2;
        // The gap leads away from the base line on the side of the text: up for text standing on
        // it, down for text hanging from it. Middle alignment ignores it.
        const double gapTurn = s.prm.vAlign == 1 ? VGetPi(0.5) : VGetPi(1.5);
        if (s.prm.vAlign != 2) P = move(P, s.prm.baseGap, a + gapTurn), Q = move(Q, s.prm.baseGap, a + gapTurn);
        // Gap, shift and drop are separate moves in this order. Joining them into one would round
        // differently and break the match to the bit.
        P = move(P, s.prm.shift, a), Q = move(Q, s.prm.shift, a);
        const double down = s.prm.vAlign == 0 ? H : s.prm.vAlign == 2 ? H / 2 : 0.0;
        P = move(P, down, a + VGetPi(1.5)), Q = move(Q, down, a + VGetPi(1.5));
        // Centred text goes back half its width from the midpoint, left-aligned text starts at P,
        // and right-aligned text goes back its full width from Q.
        const VPt S = s.prm.hAlign == 2 ? move((P + Q) / 2.0, -(W / 2), a) : s.prm.hAlign == 0 ? P : move(Q, -W, a);
        const VPt want[4] = {S, S + VPtCopy(W, 0.0), S + VPtCopy(W, H), S + VPtCopy(0.0, H)};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(std::memcmp(&got[k], &want[k], sizeof(VPt)), 0) << i << " corner " << k;
    }
}

namespace {

// The outline as it was laid out before its steps were shortened, kept here to hold the layout
// to the bit. W and H come from the text's own measures, which every outline shares.
VPt RefMove(const VPt& p, const double& dist, const double& angle)
{
    // A zero distance keeps the point's exact bits only while the angle is finite. With a NaN or
    // infinite angle the move is still carried out, so that the bad angle can reach the result.
    if (dist == 0 && std::isfinite(angle)) return p;
    VPt r;
    VMove(p.x, p.y, dist, angle, &r.x, &r.y);
    return r;
}

// Moves across the base line: k adds a turn to its angle, 0.5 towards the upper side of the text
// and 1.5 towards the lower.
VPt RefMoveTurned(const VPt& p, const double& dist, const double& a, const double& k)
{
    if (dist == 0 && std::isfinite(a)) return p;
    return RefMove(p, dist, a + VGetPi(k));
}

// Lays out the four corners in plain steps and returns 1, or returns 0 and leaves pts alone when
// there is no outline. It measures with GetDx and GetDy itself, so it checks where the outline
// stands; wrong measures have to show in the tests that count characters.
int RefOutline(const VString& s, VPt* pts)
{
    const VStringPrm& prm = s.prm;
    if (s.text.IsEmpty()) return 0;
    const double W = s.GetDx(-1), H = s.GetDy(-1);
    const bool spread = prm.haitiw == VSTRHAITIW_SPREAD;
    // Spread text is let through at zero width, since its width may come from the base line. Zero
    // height rules out both kinds.
    if (VIsZero(W) && !spread) return 0;
    if (VIsZero(H)) return 0;
    // Sizes of NaN or infinity get past the zero tests but still give no outline.
    if (!std::isfinite(W) || !std::isfinite(H)) return 0;
    const bool vertical = prm.style == VSTRSTYLE_VERT;
    // Only 0 to 2 are alignments. Any other value leaves S as constructed and the function still
    // returns 1. Spread text does not look at hAlign at all.
    const bool hOk = spread || (prm.hAlign >= 0 && prm.hAlign <= 2);
    const bool vOk = prm.vAlign >= 0 && prm.vAlign <= 2;
    const VPt &p1 = s.p1, &p2 = s.p2;
    VPt S;
    double a = 0;
    if (prm.flag & VSTRF_BOX) {
        const double x1 = std::min(p1.x, p2.x), x2 = std::max(p1.x, p2.x);
        const double y1 = std::min(p1.y, p2.y), y2 = std::max(p1.y, p2.y);
        // A column is as wide as its line heights and as tall as its line length, so W and H
        // change places inside the box.
        const double across = vertical ? H : W;
        const double along = vertical ? W : H;
        a = vertical ? VGetPi(1.5) : 0.0;
        if (hOk && vOk) {
            if (spread || prm.hAlign == 2)
                S.x = (x1 + x2) / 2 - across / 2;
            else if (prm.hAlign == 0)
                S.x = x1;
            else
                S.x = x2 - across;
            // S is the start of the base edge: the bottom left corner for horizontal text, but the
            // top of the column for vertical text, which is why the column's length is added to y1
            // and not left out.
            if (!vertical)
                S.y = prm.vAlign == 0 ? y2 - along : prm.vAlign == 1 ? y1 : (y1 + y2) / 2 - along / 2;
            else
                S.y = prm.vAlign == 0 ? y2 : prm.vAlign == 1 ? y1 + along : (y1 + y2) / 2 + along / 2;
        }
    } else {
        VPt P = p1, Q = p2;
        const bool same = P == Q;
        // Coincident points get a nudge of 0.001 in the writing direction, right or down, so that
        // an angle can be taken between them.
        if (same) {
            if (vertical)
                Q.y -= 0.001;
            else
                Q.x += 0.001;
        }
        // Level text running right gets an exact 0.0 without VGetAngle. At coordinates like 1e300
        // the nudge above is lost in rounding, so Q.x > P.x fails and VGetAngle decides after all.
        a = P.y == Q.y && Q.x > P.x ? 0.0 : VGetAngle(P.x, P.y, Q.x, Q.y);
        if (prm.vAlign == 1) {
            P = RefMoveTurned(P, prm.baseGap, a, 0.5);
            Q = RefMoveTurned(Q, prm.baseGap, a, 0.5);
        } else if (prm.vAlign == 0) {
            P = RefMoveTurned(P, prm.baseGap, a, 1.5);
            Q = RefMoveTurned(Q, prm.baseGap, a, 1.5);
        }
        P = RefMove(P, prm.shift, a);
        Q = RefMove(Q, prm.shift, a);
        // The base line drops by the text height for top alignment and by half of it for middle,
        // because the corners are always built upwards from it.
        const double down = prm.vAlign == 0 ? H : prm.vAlign == 2 ? H / 2 : 0.0;
        P = RefMoveTurned(P, down, a, 1.5);
        Q = RefMoveTurned(Q, down, a, 1.5);
        // The moves above run even with an alignment out of range, but then nothing picks S from
        // their result.
        if (hOk && vOk) {
            if (spread || prm.hAlign == 2)
                S = RefMove((P + Q) / 2.0, -(same ? W / 2 - 0.0005 : W / 2), a);
            else if (prm.hAlign == 0)
                S = P;
            else
                S = RefMove(Q, -(same ? W - 0.001 : W), a);
        }
    }
    pts[0] = S;
    if (VIsZero(a)) {
        // Adding 0.0 is not idle: it turns -0.0 into 0.0, so this corner can differ in its bits
        // from corner 0, which keeps S as it is.
        pts[1] = VPt{S.x + W, S.y + 0.0};
        pts[2] = VPt{S.x + W, S.y + H};
        pts[3] = VPt{S.x + 0.0, S.y + H};
    } else {
        pts[1] = RefMove(pts[0], W, a);
        // Each further edge takes its angle from the two corners just placed, not from a plus a
        // quarter turn. Rounding therefore passes from corner to corner, and a shortcut would
        // change the last bits.
        pts[2] = RefMove(pts[1], H, VGetAngle(pts[0].x, pts[0].y, pts[1].x, pts[1].y) + VGetPi(0.5));
        pts[3] = RefMove(pts[2], W, VGetAngle(pts[1].x, pts[1].y, pts[2].x, pts[2].y) + VGetPi(0.5));
    }
    return 1;
}

// Unlike ==, this accepts a NaN against the same NaN and rejects 0.0 against -0.0.
bool SameBits(const VPt& a, const VPt& b) { return std::memcmp(&a, &b, sizeof(VPt)) == 0; }

} // namespace

// Every kind of text, at every angle, alignment, gap and shift, with odd sizes and points among
// them, has the outline and bounds the unshortened layout gives, to the bit: -0.0, NaN and all.
TEST(VStringLayoutTest, OutlineMatchesTheFullLayoutForEveryKindOfText)
{
    unsigned seed = 2718;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const double nan = std::nan(""), inf = HUGE_VAL;
    const double odd[] = {0.0, -0.0, 1e-300, 1e300, 1e308, inf, -inf, nan, -2.5, 3.0};
    // About one draw in oddOneIn is taken from the odd values, the rest are ordinary coordinates.
    const auto value = [&](int oddOneIn) {
        if (next() % oddOneIn == 0) return odd[next() % 10];
        return static_cast<double>(next() % 100000) / 37.0 - 1300.0;
    };
    const char* texts[] = {"No.12345 \x91\xaa\x93\x5f",
                           "x",
                           "",
                           "ab\r\ncd",
                           ("\x88\x9f"
                            "A\nB"),
                           "long plain line"};
    // Half of the entries are 0, which keeps enough texts outside the box for the measure at given
    // points to take part.
    const BYTE flags[] = {0, 0, 0, VSTRF_BOX, VSTRF_ZEN, VSTRF_BOX | VSTRF_ZEN};
    // Counts the rounds in which outline and bounds were both compared. Rounds that were declined
    // or had no outline leave the loop before it goes up.
    int checked = 0;
    for (int i = 0; i < 4000; ++i) {
        VString s;
        s.text = texts[next() % 6];
        s.p1 = VPt{value(12), value(12)};
        // Two of the five draws fall to the default, so free directions come up more often than
        // each special case.
        switch (next() % 5) {
        case 0: s.p2 = VPt{s.p1.x + 1.0 + next() % 500, s.p1.y}; break; // along the x axis
        case 1: s.p2 = s.p1; break;
        case 2: // the same point, or the x axis, within the tolerance
            s.p2 = next() % 2 ? VPt{s.p1.x + 1e-12, s.p1.y - 1e-13} : VPt{s.p1.x + 50.0, s.p1.y + 1e-12};
            break;
        default: s.p2 = VPt{value(12), value(12)};
        }
        s.prm.height = next() % 8 ? 2.5 : value(3);
        s.prm.width = next() % 8 ? 2.5 : value(3);
        s.prm.charSpace = next() % 4 ? 0.0 : value(10);
        s.prm.lineSpace = next() % 4 ? 0.0 : value(10);
        s.prm.baseGap = next() % 3 ? 0.0 : value(10);
        s.prm.shift = next() % 3 ? 0.0 : value(10);
        // The draw includes 3, which is no alignment, so the unset start corner is compared as
        // well.
        s.prm.hAlign = static_cast<std::int32_t>(next() % 4);
        s.prm.vAlign = static_cast<std::int32_t>(next() % 4);
        s.prm.haitiw = static_cast<std::int32_t>(next() % 4);
        s.prm.style = static_cast<std::int32_t>(next() % 3);
        s.prm.flag = flags[next() % 6];

        VPt want[4] = {}, got[4] = {};
        const int wantOk = RefOutline(s, want);
        ASSERT_EQ(s.Get4Pt(got), wantOk) << i;
        for (int k = 0; k < 4 && wantOk; ++k) EXPECT_TRUE(SameBits(got[k], want[k])) << i << " corner " << k;

        VPt at[4] = {};
        const int atOk = VStringGet4PtAt(s, s.p1, s.p2, at);
        // Declining is allowed for any text here, so a measure that always declined would pass
        // every round. The count after the loop guards against that.
        if (atOk == -1) continue; // left to the full measure
        ASSERT_EQ(atOk, wantOk) << i;
        for (int k = 0; k < 4 && wantOk; ++k) EXPECT_TRUE(SameBits(at[k], want[k])) << i << " corner " << k;
        VRect box;
        // No decoration is set in this test, so bounds must exist exactly when the outline does.
        ASSERT_EQ(VStringBoundsAt(s, s.p1, s.p2, &box), wantOk) << i;
        if (!wantOk) continue;
        // Starts from the first corner, so that the box is shaped by the four corners and nothing
        // else.
        VRect wantBox(want[0], want[0]);
        for (const VPt& p : want) wantBox |= p;
        EXPECT_TRUE(SameBits(VPt{box.x1, box.y1}, VPt{wantBox.x1, wantBox.y1})) << i;
        EXPECT_TRUE(SameBits(VPt{box.x2, box.y2}, VPt{wantBox.x2, wantBox.y2})) << i;
        ++checked;
    }
    // The fast measure took part, not only the full one.
    EXPECT_GT(checked, 500);
}
