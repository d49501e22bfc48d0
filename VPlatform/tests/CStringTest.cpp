/*
 * Pins down CString as a string of Shift-JIS bytes: positions and lengths count bytes, yet
 * searching, replacing and case changes step over whole characters. The codec tests then take such
 * strings to UTF-8 and QString and back, and check how a character without a Shift-JIS form is
 * reported.
 */
#include "CString.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

// "表" is 95 5C in Shift-JIS: its second byte is a backslash and must never be found as one.
TEST(CStringTest, SearchNeverMatchesTheSecondByteOfADoubleByteCharacter)
{
    // By bytes: the backslashes are at 2 and 5, the double-byte character fills 3 and 4, and its
    // second byte at 4 is no match.
    const CString path("C:\\\x95\x5C\\a");
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.ReverseFind('\\'), 5);
    EXPECT_EQ(CString("\x95\x5C").Find('\\'), -1);
    EXPECT_EQ(CString("\x95\x5C").ReverseFind('\\'), -1);
    // The literal is split because a hex escape would otherwise take the following b as another
    // digit.
    EXPECT_EQ(CString("a\x95\x5C"
                      "b\\")
                  .Find("\\"),
              4);
    // Sets of single bytes and sets holding a double-byte character alike.
    EXPECT_EQ(CString("\x95\x5C{a\\").FindOneOf("\\}"), 4);
    EXPECT_EQ(CString("\x95\x5Cx{").FindOneOf("{\\"), 3);
    EXPECT_EQ(CString("\x95\x5C").FindOneOf("\\%"), -1);
    // A double-byte member of the set matches as a whole, and the result is the position of its
    // lead byte.
    EXPECT_EQ(CString("ab\x95\x5C").FindOneOf("\x95\x5C"), 2);
    EXPECT_EQ(CString("ab\x95").FindOneOf("\x95"), 2) << "a lone lead byte at the end is a byte of its own";
    CString r("\x95\x5C\\");
    EXPECT_EQ(r.Replace('\\', '/'), 1);
    EXPECT_EQ(r, CString("\x95\x5C/"));
}

TEST(CStringTest, CaseChangesOnlyTouchSingleByteLetters)
{
    // 0x83 0x61 is a katakana whose second byte is 'a'.
    CString s("a\x83\x61z");
    s.MakeUpper();
    EXPECT_EQ(s, CString("A\x83\x61Z"));
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
}

TEST(CStringTest, PiecesTrimAndFormat)
{
    const CString s("  hello world ");
    EXPECT_EQ(CString(s).Trim(), CString("hello world"));
    EXPECT_EQ(CString(s).TrimLeft(), CString("hello world "));
    EXPECT_EQ(CString("abcdef").Mid(2, 3), CString("cde"));
    EXPECT_EQ(CString("abcdef").Left(2), CString("ab"));
    EXPECT_EQ(CString("abcdef").Right(2), CString("ef"));
    // A start past the end gives an empty string, not an error.
    EXPECT_EQ(CString("abc").Mid(5), CString());
    CString f;
    f.Format("%d-%.3f-%s", 7, 1.5, "x");
    EXPECT_EQ(f, CString("7-1.500-x"));
    CString longText;
    longText.Format("%0500d", 1);
    EXPECT_EQ(longText.GetLength(), 500);
    // pos carries the scan from call to call. The empty field between the two commas is skipped,
    // so b comes second; once nothing is left, pos becomes -1.
    int pos = 0;
    const CString csv("a,,b");
    EXPECT_EQ(csv.Tokenize(",", pos), CString("a"));
    EXPECT_EQ(csv.Tokenize(",", pos), CString("b"));
    EXPECT_EQ(csv.Tokenize(",", pos), CString());
    EXPECT_EQ(pos, -1);
}

TEST(TextCodecTest, ShiftJisAndUtf8RoundTrip)
{
    const CString jis("閉合トラバース"); // compiled as Shift-JIS
    // Seven characters of two bytes each.
    EXPECT_EQ(jis.GetLength(), 14);
    EXPECT_EQ(VCp932ToUtf8(jis),
              std::string("\xE9\x96\x89\xE5\x90\x88\xE3\x83\x88\xE3\x83\xA9\xE3\x83\x90\xE3\x83\xBC\xE3\x82\xB9"));
    // Starts false, so the check below shows that the conversion sets it; the lossy call later
    // must turn it back.
    bool lossless = false;
    EXPECT_EQ(VUtf8ToCp932(VCp932ToUtf8(jis), &lossless), jis);
    EXPECT_TRUE(lossless);
    // An emoji has no Shift-JIS form.
    const CString lost = VUtf8ToCp932("a\xF0\x9F\x98\x80"
                                      "b",
                                      &lossless);
    EXPECT_FALSE(lossless);
    // The emoji's four UTF-8 bytes become a single question mark, and the text after it is kept.
    EXPECT_EQ(lost, CString("a?b"));
    EXPECT_EQ(VFromQString(VToQString(jis)), jis);
}
