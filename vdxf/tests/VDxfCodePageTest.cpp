// Texts of other versions and code pages become the Shift-JIS the drawing holds.

#include "VDxfCodePage.h"
#include "VDxfSubstitute.h"
#include "VDxfTestUtil.h"
#include "VDxfText.h"

#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

std::string Header(const char* version, const char* page)
{
    std::string h = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\n" + std::string(version) + "\r\n";
    if (page) h += "9\r\n$DWGCODEPAGE\r\n3\r\n" + std::string(page) + "\r\n";
    return h + "0\r\nENDSEC\r\n";
}

std::string WithText(const std::string& header, const std::string& layer, const std::string& text)
{
    return header + "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n8\r\n" + layer + "\r\n1\r\n" + text +
           "\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

std::string Utf8(unsigned cp)
{
    std::string s;
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    if (cp < 0x800) return {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
    return {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
}

} // namespace

TEST(VDxfCodePage, CodeSetFollowsVersionThenCodePage)
{
    const struct {
        const char* version;
        const char* page;
        const char* set;
    } rows[] = {
        {"AC1032", "ANSI_1252", "UTF-8"}, {"AC1021", nullptr, "UTF-8"}, {"AC1018", "ANSI_1252", "CP1252"},
        {"AC1015", "ANSI_932", ""},       {"AC1009", "dos932", ""},     {"AC1015", "ansi_1251", "CP1251"},
        {"AC1015", nullptr, ""},          {"AC1015", "UNKNOWN", ""},
    };
    for (const auto& r : rows) {
        const std::string h = Header(r.version, r.page);
        EXPECT_EQ(VDxfFileCodeSet(h.data(), static_cast<unsigned>(h.size())), r.set)
            << r.version << " " << (r.page ? r.page : "");
    }
}

// A file of AutoCAD 2018 holds UTF-8; one character that code page 932 lacks becomes "〓".
TEST(VDxfCodePage, Utf8FileReadsAsShiftJis)
{
    const std::string layer = VCp932ToUtf8("測点");
    const std::string text = VCp932ToUtf8("境界 No.1 ①") + "\xC3\xA9";
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, WithText(Header("AC1032", "ANSI_1252"), layer, text)), 1);
    const auto* t = static_cast<const VDxfText*>(doc.TopData());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Enti.Layer, "測点");
    EXPECT_EQ(t->Text, "境界 No.1 ①〓");
    // The same bytes in an R2000 file of code page 932 are taken as they are.
    VDxfObject sjis;
    ASSERT_EQ(VDxfReadText(sjis, WithText(Header("AC1015", "ANSI_932"), "測点", "境界")), 1);
    EXPECT_EQ(static_cast<const VDxfText*>(sjis.TopData())->Enti.Layer, "測点");
}

// \U+ escapes decode for every character code page 932 holds, \M+1 gives the double bytes.
TEST(VDxfCodePage, EscapesDecode)
{
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"\\U+6E2C\\U+70B9", "測点"},
        {"\\U+2460", "①"},
        {"\\U+00B0", "°"},
        {"\\U+2205", "φ"},
        {"\\U+203B", "※"},
        {"\\U+00E9", "?"},
        {"\\U+000A", "?"},
        {"\\M+18140", "　"},
        {"\\M+2A1A1", "?"},
        {"\\U+12", "\\U+12"},
        {"a\\U+0041b", "aAb"},
        // The second byte of ソ is a backslash; it starts no escape.
        {"ソU+2460", "ソU+2460"},
    };
    for (const auto& r : rows) {
        std::string out = r.in;
        std::string decoded;
        if (VDxfDecodeEscapes(r.in, decoded)) out = decoded;
        EXPECT_EQ(out, r.out) << r.in;
    }
    // Layer names of a code page 1252 file, as GDAL writes them, decode too.
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, WithText(Header("AC1018", "ANSI_1252"), "\\U+6E2C\\U+70B9", "caf\xE9")), 1);
    const auto* t = static_cast<const VDxfText*>(doc.TopData());
    EXPECT_EQ(t->Enti.Layer, "測点");
    EXPECT_EQ(t->Text, "caf〓");
}

// Each value of a UTF-8 file reads as the converter turns that value alone into Shift-JIS, for
// characters anywhere in the basic plane and escapes. A damaged sequence is one substitute for
// each longest start of a character, as peers read it, so the digit after a lone lead byte stays;
// one at the end of a value never takes the line end, and so the next pair, with it.
TEST(VDxfCodePage, Utf8ValuesDecodeOneByOneAsTheConverterDoes)
{
    std::vector<std::string> values;
    std::mt19937 rng(63);
    std::uniform_int_distribution<unsigned> anyCp(0x20, 0xFFFD), common(0x3000, 0x9FFF);
    for (int i = 0; i < 400; ++i) {
        std::string v;
        for (int k = 0; k < 6; ++k) {
            unsigned cp = k % 2 ? common(rng) : anyCp(rng);
            if (cp >= 0xD800 && cp <= 0xDFFF) cp = 'x';
            v += Utf8(cp);
        }
        if (i % 7 == 0) v += "\\U+2460 and \\M+18140";
        values.push_back(v);
    }
    const struct {
        const char* in;
        const char* out;
    } bad[] = {
        {"\xE3", "〓"},
        {"a\xE3\x81", "a〓"},
        {"\xE3\x81x", "〓x"},
        {"4x\xC3"
         "18",
         "4x〓18"},
        {"\xF0\x9F\x98\x80 beyond the plane", "〓 beyond the plane"},
        {"\xF0\x9F\x98 cut", "〓 cut"},
        {"\xC0\xAF overlong", "〓〓 overlong"},
        {"\xED\xA0\x80 surrogate", "〓〓〓 surrogate"},
        {"\xF4\x90\x80\x80 past the last", "〓〓〓〓 past the last"},
        {"\xBF lone trail", "〓 lone trail"},
        {"\xFF\xFE", "〓〓"},
    };
    const size_t sound = values.size();
    for (const auto& b : bad) values.push_back(b.in);
    values.push_back("\xEF\xBB\xBF mark");
    std::string file = Header("AC1027", nullptr) + "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (const std::string& v : values) file += "0\r\nTEXT\r\n8\r\nL\r\n1\r\n" + v + "\r\n40\r\n2.5\r\n";
    file += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, file), 1);
    ASSERT_EQ(doc.Count, static_cast<int>(values.size()));
    size_t i = 0;
    for (VDxfRec* r = doc.TopData(); r; r = doc.NextData(r), ++i) {
        const auto* t = static_cast<const VDxfText*>(r);
        EXPECT_DOUBLE_EQ(t->Height, 2.5) << "value " << i;
        if (i >= sound && i < sound + std::size(bad)) {
            EXPECT_EQ(t->Text, bad[i - sound].out) << "value " << i;
            continue;
        }
        std::string expect = VUtf8ToCp932(values[i]).str();
        std::string decoded;
        if (VDxfDecodeEscapes(expect, decoded)) expect = decoded;
        // What the converter gives as "?" the read gives as its visible substitute.
        std::string got = t->Text.str();
        const std::string sub = kVDxfTextSubstitute;
        for (std::string* s : {&got, &expect})
            for (size_t at = 0; (at = s->find(sub, at)) != std::string::npos;) s->replace(at, sub.size(), "?");
        EXPECT_EQ(got, expect) << "value " << i;
    }
}

// Values of a file in another code page, single-byte or double-byte, decoded through the one
// converter a decoder keeps for the whole file, give what each value converted alone gives,
// escapes decoded after; a code page iconv does not know leaves the bytes as they are.
TEST(VDxfCodePage, CodePageValuesDecodeOneByOneAsAloneThroughOneConverter)
{
    std::mt19937 rng(105);
    for (const char* page : {"ANSI_1252", "ANSI_1251", "ANSI_936", "ANSI_949", "ANSI_99999"}) {
        std::vector<std::string> values;
        for (int i = 0; i < 300; ++i) {
            std::string v;
            const int n = 1 + static_cast<int>(rng() % 9);
            for (int k = 0; k < n; ++k) {
                // High bytes among letters, and no backslash to start an escape of its own.
                const unsigned c = rng() % 3 ? 0x80 + rng() % 0x80 : 'a' + rng() % 26;
                v += static_cast<char>(c);
            }
            if (i % 5 == 0) v += "\\U+6E2C";
            values.push_back(v);
        }
        const std::string h = Header("AC1015", page);
        const std::string set = VDxfFileCodeSet(h.data(), static_cast<unsigned>(h.size()));
        const VDxfTextDecoder decoder(set);
        for (size_t i = 0; i < values.size(); ++i) {
            std::string expect = set.empty() ? values[i] : VCodeSetToCp932(values[i], set.c_str()).str();
            std::string decoded;
            if (VDxfDecodeEscapes(expect, decoded)) expect = decoded;
            EXPECT_EQ(decoder.Decode(values[i].data(), static_cast<unsigned>(values[i].size())).str(), expect)
                << page << " value " << i;
        }
    }
}
