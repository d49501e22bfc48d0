// Damaged files end with a failure that says where, never as a success with records missing (how
// long a damaged file takes to read is measured by the DXF benchmark).

#include "VDxfSample.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Outcome {
    int result;
    unsigned line;
    std::string text;
};

Outcome ReadBytes(const std::string& bytes)
{
    VDxfObject doc;
    const int r = VDxfReadText(doc, bytes);
    return {r, doc.ErrorLine, doc.ErrorText.str()};
}

std::string Sample()
{
    VDxfObject doc;
    VDxfFillSample(doc);
    return VDxfWriteText(doc);
}

std::string Repeat(const std::string& piece, int n)
{
    std::string s;
    s.reserve(piece.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

} // namespace

TEST(VDxfDamaged, TableOfDamagedFiles)
{
    const std::string good = Sample();
    ASSERT_EQ(ReadBytes(good).result, 1);
    const size_t entities = good.find("ENTITIES");
    const size_t codeLine = good.find("\r\n10\r\n", entities) + 2;
    std::string nulInCode = good;
    nulInCode[codeLine] = '\0';
    std::string lostLine = good;
    lostLine.erase(codeLine, good.find("\r\n", codeLine) + 2 - codeLine);
    const std::string binary = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string(200, '\x01');
    const std::string absurd =
        "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLWPOLYLINE\r\n90\r\n2147483647\r\n10\r\n1\r\n20\r\n2\r\n"
        "0\r\nHATCH\r\n91\r\n2147483647\r\n92\r\n2\r\n93\r\n99999999\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    const std::string unclosed = "0\r\nSECTION\r\n2\r\nBLOCKS\r\n" +
                                 Repeat("0\r\nBLOCK\r\n2\r\nB\r\n0\r\nPOLYLINE\r\n0\r\nVERTEX\r\n10\r\n1\r\n", 200000) +
                                 "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    const std::string noEnd = good.substr(0, good.find("0\r\nENDSEC", entities));

    const struct Row {
        const char* what;
        const std::string& bytes;
        int result;
        unsigned line;
        const char* says;
    } rows[] = {
        {"NUL in a code line", nulInCode, 0,
         static_cast<unsigned>(
             VDxfLineNumber(good.data(), static_cast<unsigned>(good.size()), static_cast<unsigned>(codeLine))),
         "NUL"},
        {"a lost line", lostLine, 0, 0, "グループコード"},
        {"binary DXF", binary, 0, 0, "バイナリ"},
        {"absurd counts", absurd, 0, 8, "頂点の数が不正です"},
        {"200,000 blocks without ENDBLK", unclosed, 1, 0, ""},
        {"cut inside ENTITIES", noEnd, 0, 0, "途中"},
    };
    for (const Row& row : rows) {
        const Outcome o = ReadBytes(row.bytes);
        EXPECT_EQ(o.result, row.result) << row.what;
        if (row.line) {
            EXPECT_EQ(o.line, row.line) << row.what;
        }
        if (row.result == 0) {
            EXPECT_NE(o.text.find(row.says), std::string::npos) << row.what << ": " << o.text;
            if (std::string(row.what) != "binary DXF") {
                EXPECT_GT(o.line, 0u) << row.what;
            }
        }
    }
}

// A lost line shifts every pair after it: the failure names the first line that is no code.
TEST(VDxfDamaged, LostLineNamesTheLineThatIsNoCode)
{
    const std::string text = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n1.5\r\n20\r\n"
                             "21\r\n2.5\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    //                       lines: 1..10 fine; 11 "20", 12 "21" its value, 13 "2.5" taken as a code
    VDxfObject doc;
    EXPECT_EQ(VDxfReadText(doc, text), 0);
    EXPECT_EQ(doc.ErrorLine, 13u);
    EXPECT_EQ(doc.Count, 0);
    // The same lines without damage read.
    VDxfObject ok;
    EXPECT_EQ(VDxfReadText(ok, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n1.5\r\n20\r\n2\r\n"
                               "21\r\n2.5\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"),
              1);
    EXPECT_EQ(ok.ErrorLine, 0u);
}

// Ctrl-Z and NUL padding after the text, as old programs leave them, are no damage.
TEST(VDxfDamaged, PaddingAfterTheTextIsNoDamage)
{
    const std::string text = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    for (const std::string& tail : {std::string("\x1a"), std::string(16, '\0'), std::string("\r\n\x1a\0\0", 5)}) {
        VDxfObject doc;
        EXPECT_EQ(VDxfReadText(doc, text + tail), 1);
        EXPECT_EQ(doc.Count, 1);
    }
}

// Cuts at random offsets of a whole file either fail with a message or read a complete file.
TEST(VDxfDamaged, RandomCutsFailWithTheirLine)
{
    const std::string good = Sample();
    std::mt19937 rng(29u);
    for (int i = 0; i < 200; ++i) {
        const size_t n = 1 + rng() % (good.size() - 1);
        const Outcome o = ReadBytes(good.substr(0, n));
        if (o.result == 0) {
            EXPECT_FALSE(o.text.empty()) << n;
            EXPECT_GT(o.line, 0u) << n;
        } else {
            // Only a cut in the last lines, after the OBJECTS section has ended, reads.
            EXPECT_GE(n, good.rfind("ENDSEC")) << n;
        }
    }
}
