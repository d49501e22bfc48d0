#include "VDxfText.h"
#include "VDxfTestUtil.h"
#include "VDxfTools.h"
#include "VTextCodec.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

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
        {"\\\\fx;y", "\\fx;y"},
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
        // Nor is it an escape: the brace after it opens a group.
        {"\x95\x5C"
         "{x}",
         "\x95\x5C"
         "x"},
        // An escaped backslash leaves the brace after it a group's.
        {"\\\\{測点\\\\}", "\\測点\\"},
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

namespace {

// MTEXT as other programs write it, and the plain text of each; peer: ezdxf's plain text of the
// MTEXT is the same (a stacked fraction shows as "a/b" whatever its divider, where ezdxf keeps
// the divider).
const struct MTextCase {
    const char* in;
    const char* out;
    bool peer;
} kMTextCases[] = {
    {"\\Ft;0M - 14 Fret", "0M - 14 Fret", true},
    {"\\Fsimplex.shx,gbcbig.shx;185.39", "185.39", true},
    {"\\fArial|b1|i0|c0|p34;Bold \\FArial|b0;plain", "Bold plain", true},
    {"{\\Fmsgothic|b0|i0|c128|p49;測点}No.1", "測点No.1", true},
    {"\\pxqc;Centred\\P\\pi-2,l2,t2;List", "Centred\nList", true},
    {"\\c16711680;Red \\C1;red \\C256;bylayer", "Red red bylayer", true},
    {"\\H2.5;Big \\H0.5x;small\\H1.5xtail", "Big smalltail", true},
    {"\\W0.8;narrow \\Q15;slant \\Q-10;back \\T1.2;wide", "narrow slant back wide", true},
    {"\\A1;mid \\A0;low", "mid low", true},
    {"\\Kstruck\\k \\Lunder\\l \\Oover\\o", "struck under over", true},
    {"{\\H2;a{\\C3;b}c} d", "abc d", true},
    {"a\\{b\\} back\\\\slash", "a{b} back\\slash", true},
    {"\\A1;\\H1.5x;\\C2;1\\P2", "1\n2", true},
    {"\\S1/2; \\S3#4; \\S+0.1^-0.2;", "1/2 3/4 +0.1/-0.2", false},
    {"\\S1\\;2/3;", "1;2/3", true},
    {"x\\fArial", "x", true},
    {"a\\X b", "a b", true},
    {"\\pqc;", "", true},
    // A doubled backslash is a backslash, whatever letter follows it.
    {"C:\\\\Survey\\\\data", "C:\\Survey\\data", true},
    {"測点\\\\S1", "測点\\S1", true},
    {"\\\\S1/2;", "\\S1/2;", true},
    {"\\\\fArial;x \\\\C1;y", "\\fArial;x \\C1;y", true},
};

std::string Utf8(const char* cp932) { return VCp932ToUtf8(CString(cp932)); }

// ezdxf's plain text of each of the MTEXT texts ins, as a JSON array on its output.
VDxfToolRun PeerPlainTexts(const QJsonArray& ins)
{
    return VDxfRunTool(VDxfPython(), {"-c",
                                      "import sys, json\nfrom ezdxf.tools.text import plain_mtext\n"
                                      "print(json.dumps([plain_mtext(t) for t in json.loads(sys.argv[1])]))",
                                      QString::fromUtf8(QJsonDocument(ins).toJson(QJsonDocument::Compact))});
}

} // namespace

// Every formatting code of an MTEXT goes and its text stays, as ezdxf's plain text of the MTEXT
// gives it.
TEST(VDxfText, MTextCodesGoAsThePeersPlainTextHasIt)
{
    for (const MTextCase& c : kMTextCases) EXPECT_EQ(Strip(c.in, true), c.out) << Utf8(c.in);
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the table's own texts only";
    QJsonArray ins;
    for (const MTextCase& c : kMTextCases) ins.append(QString::fromStdString(Utf8(c.in)));
    const VDxfToolRun r = PeerPlainTexts(ins);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray peer = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(peer.size(), static_cast<int>(std::size(kMTextCases)));
    for (size_t i = 0; i < std::size(kMTextCases); ++i) {
        if (!kMTextCases[i].peer) continue;
        EXPECT_EQ(Utf8(Strip(kMTextCases[i].in, true).c_str()), peer[static_cast<int>(i)].toString().toStdString())
            << Utf8(kMTextCases[i].in);
    }
}

// A single-line text loses the same codes; what only looks like one stays: a path's backslash
// before a letter without a value, a font or paragraph letter without its semicolon.
TEST(VDxfText, TextsKeepWhatIsNoCode)
{
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"\\FArial;測点", "測点"},
        {"%%kstrike%%K", "strike"},
        {"C:\\Files\\plan", "C:\\Files\\plan"},
        {"C:\\Windows", "C:\\Windows"},
        {"D:\\photo\\Copy", "D:\\photo\\Copy"},
        {"\\Habc;", "\\Habc;"},
        {"\\\\Hx", "\\Hx"},
        {"\\\\H2;x", "\\H2;x"},
    };
    for (const auto& r : rows) EXPECT_EQ(Strip(r.in), r.out) << Utf8(r.in);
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

// Braces and backslashes in any mix, beside codes and Japanese (表 ends in the byte of a
// backslash): the plain text of each random MTEXT is ezdxf's plain text of it.
TEST(VDxfText, RandomMTextsShowAsThePeersPlainText)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: no peer to compare the random texts with";
    const char* const pieces[] = {"\\\\", "{",   "}",     "\\{",     "\\}",          "測点", "表",  "a",   " ",
                                  "\\P",  "\\~", "\\C1;", "\\H2.5;", "\\fArial|b0;", "\\L",  "\\l", "No.1"};
    std::mt19937 rng(142);
    std::vector<std::string> texts;
    QJsonArray ins;
    for (int i = 0; i < 200; ++i) {
        std::string t;
        for (int k = 1 + static_cast<int>(rng() % 9); k > 0; --k) t += pieces[rng() % std::size(pieces)];
        // A paragraph break at the very end stays a line of the drawing's text, where the peer's
        // plain text drops it: each text ends in a word.
        t += "末";
        texts.push_back(t);
        ins.append(QString::fromStdString(Utf8(t.c_str())));
    }
    const VDxfToolRun r = PeerPlainTexts(ins);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray peer = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(peer.size(), static_cast<int>(texts.size()));
    int differ = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string ours = Utf8(Strip(texts[i], true).c_str());
        const std::string theirs = peer[static_cast<int>(i)].toString().toStdString();
        differ += ours != theirs;
        EXPECT_EQ(ours, theirs) << Utf8(texts[i].c_str());
    }
    EXPECT_EQ(differ, 0);
}
