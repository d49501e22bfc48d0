// Characters a drawing cannot hold come in as visible substitutes: "〓" in texts, "_" in names,
// which DXF allows; a "?" of the file stays a "?"; each changed value is listed once.

#include "VDxfSubstitute.h"
#include "VDxfCodePage.h"
#include "VDxfTestUtil.h"
#include "VDxfText.h"

#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::string File(const char* version, const char* page, const std::string& layer, const std::string& text)
{
    std::string f = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\n" + std::string(version) + "\r\n";
    if (page) f += "9\r\n$DWGCODEPAGE\r\n3\r\n" + std::string(page) + "\r\n";
    f += "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n0\r\nLAYER\r\n2\r\n" + layer +
         "\r\n70\r\n0\r\n62\r\n7\r\n0\r\nENDTAB\r\n0\r\nENDSEC\r\n";
    f += "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n8\r\n" + layer + "\r\n1\r\n" + text + "\r\n";
    f += "0\r\nTEXT\r\n8\r\n" + layer + "\r\n1\r\n" + text + "\r\n";
    return f + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

} // namespace

TEST(VDxfSubstitute, TextsAndNamesGetVisibleSubstitutes)
{
    const std::string pipe = VCp932ToUtf8("管");
    const struct {
        const char* what;
        std::string file;
        const char* layer;
        const char* text;
        const char* layerChange;
        const char* textChange;
    } rows[] = {
        {"UTF-8, beyond the plane and Latin",
         File("AC1032", nullptr,
              pipe + "\xC3\x98"
                     "300",
              "\xF0\xA0\xAE\xB7" + VCp932ToUtf8("野") +
                  " \xC3\x98"
                  "10?"),
         "管_300", "〓野 〓10?", "管<U+00D8>300 → 管_300", "<U+20BB7>野 <U+00D8>10? → 〓野 〓10?"},
        {"code page 1252, as GDAL writes",
         File("AC1018", "ANSI_1252",
              "Pipe\xD8"
              "300",
              "caf\xE9?"),
         "Pipe_300", "caf〓?", "Pipe<U+00D8>300 → Pipe_300", "caf<U+00E9>? → caf〓?"},
        {"escapes in a Shift-JIS file", File("AC1015", "ANSI_932", "管\\U+00D8300", "\\U+00D810 \\U+003F"), "管_300",
         "〓10 ?", "管\\U+00D8300 → 管_300", "<U+00D8>10 ? → 〓10 ?"},
    };
    for (const auto& r : rows) {
        VDxfObject doc;
        ASSERT_EQ(VDxfReadText(doc, r.file), 1) << r.what;
        const auto* layer = static_cast<const VDxfLayer*>(doc.LayerTbl.TopData());
        ASSERT_NE(layer, nullptr) << r.what;
        EXPECT_EQ(layer->Name, r.layer) << r.what;
        const auto* t = static_cast<const VDxfText*>(doc.TopData());
        ASSERT_NE(t, nullptr) << r.what;
        EXPECT_EQ(t->Enti.Layer, r.layer) << r.what;
        EXPECT_EQ(t->Text, r.text) << r.what;
        // The layer once, the text once although two entities hold it.
        ASSERT_EQ(doc.Substituted.size(), 2u) << r.what;
        // Each as it was, the characters lost by their code points, and as it became.
        EXPECT_EQ(doc.Substituted[0], r.layerChange) << r.what;
        EXPECT_EQ(doc.Substituted[1], r.textChange) << r.what;
    }
    // A file that needs nothing replaced lists nothing.
    VDxfObject clean;
    ASSERT_EQ(VDxfReadText(clean, File("AC1032", nullptr, pipe, VCp932ToUtf8("管?"))), 1);
    EXPECT_TRUE(clean.Substituted.empty());
    EXPECT_EQ(static_cast<const VDxfText*>(clean.TopData())->Text, "管?");
}

// The notice quotes a text as the drawing shows it, codes gone, once for the whole text: an MTEXT
// of UTF-8 whose bullet code page 932 lacks, split into pieces, and a TEXT with a control caret.
TEST(VDxfSubstitute, TheNoticeQuotesTextsAsTheyShow)
{
    const std::string bullet = "\xE2\x80\xA2";
    const std::string file = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1032\r\n0\r\nENDSEC\r\n"
                             "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nMTEXT\r\n3\r\n{\\C1;list:}\\P\\pxi-3,l4t4;{\\A1;" +
                             bullet + "}\r\n1\r\n first item\\P\\pi0;" + bullet +
                             " second\r\n0\r\nTEXT\r\n1\r\n{\\H2;" + std::string(u8"幅") +
                             "^A}\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, file), 1);
    ASSERT_EQ(doc.Substituted.size(), 2u);
    EXPECT_EQ(VCp932ToUtf8(doc.Substituted[0]),
              u8"list: <U+2022> first item <U+2022> second → list: 〓 first item 〓 second");
    EXPECT_EQ(VCp932ToUtf8(doc.Substituted[1]), u8"幅^A → 幅〓");
}

// A long text is quoted by a window around its first change, whole code points only, at most 60
// characters a side and 20 of them before the change: a lost character near the end, one past the
// 60th, and a control caret after 70 characters, each side starting at the same place.
TEST(VDxfSubstitute, TheNoticeQuotesAWindowAroundTheFirstChange)
{
    const std::string near = u8"境界杭No.1 から No.25 の座標は世界測地系 (JGD2011) の平面直角座標系 IX。観測精度は";
    const struct {
        const char* what;
        std::string head, text, quoted;
    } rows[] = {
        {"the 55th of 59", "AC1032", near + u8"≈ 5mm",
         u8"…1) の平面直角座標系 IX。観測精度は<U+2248> 5mm → …1) の平面直角座標系 IX。観測精度は〓 5mm"},
        {"past the 60th", "AC1032",
         u8"The coordinates of the boundary stakes No.1 to No.25 are in the Système géodésique mondial, zone IX",
         u8"…o.25 are in the Syst<U+00E8>me g<U+00E9>od<U+00E9>sique mond… → "
         u8"…o.25 are in the Syst〓me g〓od〓sique mondial, zone IX"},
        {"a caret after 70", "AC1015", std::string(70, 'x') + "^A",
         u8"…" + std::string(20, 'x') + u8"^A → …" + std::string(20, 'x') + u8"〓"},
    };
    for (const auto& r : rows) {
        VDxfObject doc;
        ASSERT_EQ(VDxfReadText(doc, "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\n" + r.head +
                                        "\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n1\r\n" +
                                        r.text + "\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"),
                  1)
            << r.what;
        ASSERT_EQ(doc.Substituted.size(), 1u) << r.what;
        EXPECT_EQ(VCp932ToUtf8(doc.Substituted[0]), r.quoted) << r.what;
    }
}

TEST(VDxfSubstitute, NoticeListsTenAndCountsTheRest)
{
    VDxfChangedValues changed;
    for (int i = 0; i < 12; ++i) {
        CString s;
        s.Format("〓%d", i);
        changed.Add(s);
    }
    const CString text = VDxfSubstitutedNotice(changed);
    EXPECT_TRUE(text.Find("〓9") >= 0);
    EXPECT_TRUE(text.Find("〓10") < 0);
    EXPECT_TRUE(text.Find("ほか 2 件") >= 0);
}

// A text whose lost character stood in a code that the drawing does not show (a font name) has no
// line: the notice shows the next changed value in its place and counts no more than it leaves out.
TEST(VDxfSubstitute, AChangeThatCodesHideTakesNoLine)
{
    std::string f = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1032\r\n0\r\nENDSEC\r\n"
                    "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nMTEXT\r\n1\r\n{\\fCaf\xC3\xA9|b0;plan}\r\n";
    for (int i = 0; i < 11; ++i) f += "0\r\nTEXT\r\n1\r\nno" + std::to_string(i) + "\xC3\xA9\r\n";
    f += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, f), 1);
    EXPECT_EQ(static_cast<const VDxfMText*>(doc.TopData())->Text, "plan");
    ASSERT_EQ(doc.Substituted.size(), 12u);
    EXPECT_TRUE(doc.Substituted[0].IsEmpty());
    std::string expect = "図面で扱えない文字を置き換えて読み込みました (文字列では「〓」、名前では「_」と番号)。";
    for (int i = 0; i < 10; ++i) expect += "\nno" + std::to_string(i) + "<U+00E9> → no" + std::to_string(i) + "〓";
    expect += "\nほか 1 件";
    EXPECT_EQ(VDxfSubstitutedNotice(doc.Substituted).str(), expect);
}

// A layer named in every entity and texts met again and again are each listed once, in the order
// first met, the notice showing ten of them and counting the rest; the same bytes read as a name
// and as a text became two values and are two lines. The values read are as before.
TEST(VDxfSubstitute, NoticeOfManyRepeatsShowsTenAndCountsTheRest)
{
    const std::string layer = "Pipe\xD8"
                              "300";
    std::string f = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1018\r\n9\r\n$DWGCODEPAGE\r\n3\r\n"
                    "ANSI_1252\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    constexpr int kEntities = 600, kDistinct = 14;
    for (int i = 0; i < kEntities; ++i)
        f += "0\r\nTEXT\r\n8\r\n" + layer + "\r\n1\r\ncaf\xE9 " + std::to_string(i % kDistinct) + "\r\n";
    f += "0\r\nTEXT\r\n8\r\n0\r\n1\r\n" + layer + "\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, f), 1);
    int i = 0;
    for (VDxfRec* r = doc.TopData(); r; r = doc.NextData(r), ++i) {
        const auto* t = static_cast<const VDxfText*>(r);
        if (i == kEntities) {
            EXPECT_EQ(t->Enti.Layer, "0");
            EXPECT_EQ(t->Text, "Pipe〓300");
            continue;
        }
        ASSERT_EQ(t->Enti.Layer, "Pipe_300") << i;
        ASSERT_EQ(t->Text, CString("caf〓 ") + std::to_string(i % kDistinct).c_str()) << i;
    }
    EXPECT_EQ(i, kEntities + 1);
    // The layer, the texts and the layer's bytes as a text.
    ASSERT_EQ(doc.Substituted.size(), 1u + kDistinct + 1u);
    EXPECT_EQ(doc.Substituted[0], "Pipe<U+00D8>300 → Pipe_300");
    EXPECT_EQ(doc.Substituted[kDistinct], "caf<U+00E9> 13 → caf〓 13");
    EXPECT_EQ(doc.Substituted[kDistinct + 1], "Pipe<U+00D8>300 → Pipe〓300");
    std::string expect = "図面で扱えない文字を置き換えて読み込みました (文字列では「〓」、名前では「_」と番号)。\n"
                         "Pipe<U+00D8>300 → Pipe_300";
    for (int k = 0; k < 9; ++k) expect += "\ncaf<U+00E9> " + std::to_string(k) + " → caf〓 " + std::to_string(k);
    expect += "\nほか 6 件";
    EXPECT_EQ(VDxfSubstitutedNotice(doc.Substituted).str(), expect);
}

// A value converts whole to what a character at a time gives, and shows as it was the same way:
// UTF-8 and a code set of two bytes a character, kanji, letters code page 932 lacks, characters
// beyond the basic plane, escapes, ASCII and DEL, in random mixes.
TEST(VDxfSubstitute, WholeValuesDecodeAndShowAsCharacterByCharacter)
{
    struct Char {
        std::string utf8;
        unsigned codePoint;
    };
    const std::vector<Char> chars = {{"a", 'a'},
                                     {"?", '?'},
                                     {"\x7F", 0x7F},
                                     {"\xC3\xA9", 0xE9},
                                     {"\xC2\xB1", 0xB1},
                                     {"\xE6\xB8\xAC", 0x6E2C},
                                     {"\xE4\xB8\xAD", 0x4E2D},
                                     {"\xE8\xBF\x99", 0x8FD9},
                                     {"\xE5\x92\xB1", 0x54B1},
                                     {"\xF0\xA0\xAE\xB7", 0x20BB7}};
    std::mt19937 rng(126);
    for (const char* codeSet : {"UTF-8", "CP936"}) {
        const VTextConverter toCodeSet(codeSet, "UTF-8");
        for (int round = 0; round < 300; ++round) {
            std::string value, expectText, expectShown;
            bool expectLost = false;
            for (unsigned k = 1 + rng() % 8; k > 0; --k) {
                if (rng() % 6 == 0) {
                    // An escape stands as it is in every code set.
                    const bool held = rng() % 2 == 0;
                    const std::string e = held ? "\\U+6E2C" : "\\U+00E9";
                    value += e;
                    expectShown += e;
                    expectText += held ? "測" : "〓";
                    expectLost |= !held;
                    continue;
                }
                const Char& c = chars[rng() % chars.size()];
                bool inCodeSet = true;
                const std::string encoded = c.codePoint < 0x80 ? c.utf8 : toCodeSet.Convert(c.utf8, "", &inCodeSet);
                if (!inCodeSet) continue;
                value += encoded;
                bool held = true;
                const CString sj = VUtf8ToCp932(c.utf8, &held);
                if (held) {
                    expectText += sj.str();
                    expectShown += sj.str();
                    continue;
                }
                expectText += "〓";
                expectLost = true;
                char mark[16];
                std::snprintf(mark, sizeof mark, "<U+%04X>", c.codePoint);
                expectShown += mark;
            }
            const std::string what = std::string(codeSet) + " " + VCp932ToUtf8(CString(expectShown));
            bool lost = false;
            const CString text = VDxfDecodeSubstituted(value.data(), static_cast<unsigned>(value.size()), codeSet,
                                                       kVDxfTextSubstitute, &lost);
            EXPECT_EQ(text.str(), expectText) << what;
            EXPECT_EQ(lost, expectLost) << what;
            EXPECT_EQ(VDxfShownValue(value.data(), static_cast<unsigned>(value.size()), codeSet).str(), expectShown)
                << what;
        }
    }
}

// The log keeps each value once in the order first met, as a list with a set beside it would,
// through the growth of its table and with values that differ only in length or an inner NUL.
TEST(VDxfSubstitute, ChangedValuesKeepEachOnceInOrder)
{
    std::mt19937 rng(105);
    VDxfChangedValues changed;
    std::vector<std::string> expect;
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i) {
        std::string v(rng() % 4, 'a');
        v += std::to_string(rng() % 5000);
        if (rng() % 7 == 0) v += std::string(1, '\0') + "x";
        const bool added = changed.Add(v.data(), v.size());
        EXPECT_EQ(added, seen.insert(v).second) << i;
        if (added) expect.push_back(v);
    }
    EXPECT_TRUE(changed.Add("", 0));
    EXPECT_FALSE(changed.Add("", 0));
    expect.emplace_back();
    ASSERT_EQ(changed.size(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(changed[i].str(), expect[i]) << i;
}

// A code set of one byte a character decodes in one pass to what the general path of two gives:
// every byte above ASCII, beside plain text and escapes, in texts and names alike.
TEST(VDxfSubstitute, OnePassOfASingleByteCodeSetMatchesTheGeneralPath)
{
    for (const char* codeSet : {"CP1252", "CP1251", "CP437"}) {
        const VDxfTextDecoder decoder(codeSet);
        for (unsigned b = 0x80; b < 0x100; ++b) {
            for (const char* sub : {kVDxfTextSubstitute, kVDxfNameSubstitute}) {
                const std::string value = std::string("a") + static_cast<char>(b) + " \\U+6E2C\\U+00E9?\\M+183AA";
                CString one;
                bool changed = false;
                ASSERT_TRUE(
                    decoder.DecodeSubstituting(value.data(), static_cast<unsigned>(value.size()), sub, one, &changed));
                CString two = decoder.Decode(value.data(), static_cast<unsigned>(value.size()));
                bool changedTwo = false;
                if (VDxfLostCharacters(value.data(), static_cast<unsigned>(value.size()), two))
                    two = VDxfDecodeSubstituted(value.data(), static_cast<unsigned>(value.size()), codeSet, sub,
                                                &changedTwo);
                EXPECT_EQ(one.str(), two.str()) << codeSet << " byte " << b;
                EXPECT_EQ(changed, changedTwo) << codeSet << " byte " << b;
            }
        }
    }
    // Code sets of two bytes a character keep the general path.
    CString text;
    bool changed = false;
    EXPECT_FALSE(VDxfTextDecoder("CP936").DecodeSubstituting("a", 1, kVDxfTextSubstitute, text, &changed));
}

// A changed name stays apart from a name of the file that is already what it became, wherever in
// the file that name stands and however it spells its "_": as itself, as an escape in either case
// of its digits, or as an escape whose backslash is a yen sign; with any line ends.
TEST(VDxfSubstitute, ChangedNamesStayApartFromNamesSpelledAnyWay)
{
    const struct {
        const char* what;
        const char* version;
        const char* page;
        std::string changed;
        std::string plain;
        const char* eol;
        bool plainFirst;
        const char* became;
    } rows[] = {
        {"1252, as itself after", "AC1018", "ANSI_1252",
         "Pipe\xD8"
         "300",
         "Pipe_300", "\r\n", false, "Pipe_300"},
        {"1252, as itself before", "AC1018", "ANSI_1252",
         "Pipe\xD8"
         "300",
         "Pipe_300", "\n", true, "Pipe_300"},
        {"1252, escaped", "AC1018", "ANSI_1252",
         "Pipe\xD8"
         "300",
         "Pipe\\U+005F300", "\r", false, "Pipe_300"},
        {"1252, escaped in small letters", "AC1018", "ANSI_1252",
         "Pipe\xD8"
         "300",
         "Pipe\\U+005f300", "\r\n", false, "Pipe_300"},
        {"UTF-8, escaped after a yen sign", "AC1032", nullptr,
         "Pipe\xC3\x98"
         "300",
         "Pipe\xC2\xA5U+005F300", "\n", false, "Pipe_300"},
        {"Shift-JIS, as itself", "AC1015", "ANSI_932", "管\\U+00D8300", "管_300", "\r\n", false, "管_300"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        auto lines = [&r](std::initializer_list<std::string> parts) {
            std::string s;
            for (const std::string& p : parts) s += p + r.eol;
            return s;
        };
        std::string f = lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", r.version});
        if (r.page) f += lines({"9", "$DWGCODEPAGE", "3", r.page});
        f += lines({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"});
        const std::string changed = lines({"0", "TEXT", "8", r.changed, "1", "a"});
        const std::string plain = lines({"0", "TEXT", "8", r.plain, "1", "b"});
        f += r.plainFirst ? plain + changed : changed + plain;
        f += lines({"0", "ENDSEC", "0", "EOF"});
        VDxfObject doc;
        ASSERT_EQ(VDxfReadText(doc, f), 1);
        std::map<std::string, std::string> layerOf;
        for (VDxfRec* e = doc.TopData(); e; e = doc.NextData(e)) {
            const auto* t = static_cast<const VDxfText*>(e);
            layerOf[t->Text.str()] = t->Enti.Layer.str();
        }
        EXPECT_EQ(layerOf["b"], CString(r.became).str());
        EXPECT_EQ(layerOf["a"], (CString(r.became) + "_2").str());
    }
}
