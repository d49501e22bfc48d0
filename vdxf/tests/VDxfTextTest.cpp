#include "VDxfText.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

namespace {
std::string Strip(const std::string& s, bool columns = false)
{
    CString t(s.c_str());
    VDxfStripFormatCodes(t, columns);
    return t.str();
}
} // namespace

TEST(VDxfText, StripFormatCodes)
{
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"\\fArial|b0;abc", "abc"},
        {"x\\fArial", "x"},
        {"\\C1;red\\H2.5;big", "redbig"},
        {"{\\W0.8;narrow}", "narrow"},
        {"\\{a\\}", "{a}"},
        {"\\\\fx;y", "\\y"},
        {"%%d and \\U+00B0", "\x81\x8B and \x81\x8B"},
        {"%%c10 \\U+2205", "\x83\xD3"
                           "10 "
                           "\x83\xD3"},
        {"%%p0.5", "\x81\x7D"
                   "0.5"},
        {"one\\Ptwo", "one\ntwo"},
        {"\\S1/2;", "1/2"},
        {"\\S1^2;", "1/2"},
        {"\\S1#2;x", "1/2x"},
        {"50%%%", "50%"},
        {"\\U+203B", "\x81\xA6"},
        {"a\\~b", "a b"},
        {"%%uunder%%o", "under"},
        {"\\Lline\\l", "line"},
        {"trail\\", "trail\\"},
        {"\\q", "\\q"},
        // A Shift-JIS character whose second byte is a backslash does not start a code.
        {"\x95\x5C"
         "fA;",
         "\x95\x5C"
         "fA;"},
        {"\x95\x5C"
         "{x}",
         "\x95\x5C"
         "{x"},
        // Caret codes: a line feed is a line break, a caret before a blank a caret, a control
        // character without a glyph the substitute; a caret before a digit is itself.
        {"Xxp^JXxp", "Xxp\nXxp"},
        {"a^Ib^ c", "a\tb^c"},
        {"x^Ay", "x\x81\xAC"
                 "y"},
        {"x^2", "x^2"},
        // The second byte of a double-byte character is no caret.
        {"\x81\x5EJ", "\x81\x5EJ"},
        // An escaped backslash is one; a column break belongs to MTEXT alone.
        {"\\\\P", "\\P"},
        {"C:\\New", "C:\\New"},
    };
    for (const auto& r : rows) EXPECT_EQ(Strip(r.in), r.out) << r.in;
    // In an MTEXT a column break is a line break, but none at the end.
    EXPECT_EQ(Strip("one\\Ntwo\\N\\N", true), "one\ntwo");
    EXPECT_EQ(Strip("a\\Pb\\N", true), "a\nb");
    EXPECT_EQ(Strip("a\\N\\Pb", true), "a\n\nb");
}

TEST(VDxfText, TextDefaultsAndRead)
{
    const VPairs p = VDxfPairsOf(VDxfBytesOf(VDxfText()));
    const VPairs expect{{"0", "TEXT"}, {"5", "0"},    {"100", "AcDbEntity"}, {"62", "256"}, {"100", "AcDbText"},
                        {"10", "0.0"}, {"20", "0.0"}, {"30", "0.0"},         {"40", "0.0"}, {"1", ""},
                        {"50", "0.0"}, {"41", "1.0"}, {"51", "0.0"},         {"72", "0"},   {"11", "0.0"},
                        {"21", "0.0"}, {"31", "0.0"}, {"100", "AcDbText"}};
    EXPECT_EQ(p, expect);
    VDxfText t;
    const std::string text = "1\r\nfirst\r\n1\r\n{測点}%%d\r\n73\r\n2\r\n71\r\n2\r\n39\r\n1\r\n";
    EXPECT_GE(VDxfReadInto(t, text), text.size());
    EXPECT_EQ(t.Text, "測点\x81\x8B");
    EXPECT_EQ(t.VAlign, 2);
    EXPECT_EQ(t.Generation, 2);
    VDxfText copy(t);
    EXPECT_EQ(copy.Text, t.Text);
    EXPECT_EQ(copy.GetParent(-1), nullptr);
}

// The pieces of a long MTEXT come as group 3 chunks before the last group 1; all are kept.
TEST(VDxfText, MTextJoinsPiecesAndWritesLineBreaksAsP)
{
    const VPairs fresh = VDxfPairsOf(VDxfBytesOf(VDxfMText()));
    int n72 = 0;
    for (const auto& pr : fresh) n72 += pr.first == "72";
    EXPECT_EQ(n72, 0);
    VDxfMText m;
    VDxfReadInto(m, "3\r\n一行目\\P二\r\n3\r\n行目{\\C1;赤}\r\n1\r\n終わり\r\n72\r\n3\r\n71\r\n5\r\n");
    EXPECT_EQ(m.Text, "一行目\n二行目赤終わり");
    EXPECT_EQ(m.DrawDirection, 3);
    EXPECT_EQ(m.Attachment, 5);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(m));
    bool found = false;
    for (const auto& pr : p)
        if (pr.first == "1") found = pr.second == "一行目\\P二行目赤終わり";
    EXPECT_TRUE(found);
    VDxfMText back;
    VDxfReadInto(back, VDxfBody(VDxfBytesOf(m)));
    EXPECT_EQ(back.Text, m.Text);
}
