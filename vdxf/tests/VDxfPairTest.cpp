#include "VDxfPair.h"
#include "VDxfEnti.h"
#include "VDxfLine.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include "VRound.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::vector<std::string> LinesOf(const std::string& text)
{
    std::string buf = text;
    buf.push_back('\0');
    const unsigned len = static_cast<unsigned>(text.size());
    std::vector<std::string> lines;
    unsigned pos = 0;
    while (pos < len) lines.push_back(VDxfTakeLine(buf.data(), len, pos).ToString().str());
    return lines;
}

} // namespace

// CR LF, LF and CR each end one line; an empty line after an LF stays a line of its own.
TEST(VDxfPair, LineEndsAllEndOneLine)
{
    using L = std::vector<std::string>;
    EXPECT_EQ(LinesOf("8\r\nA\r\n62\r\n3\r\n"), (L{"8", "A", "62", "3"}));
    EXPECT_EQ(LinesOf("8\nA\n62\n3\n"), (L{"8", "A", "62", "3"}));
    EXPECT_EQ(LinesOf("8\rA\r62\r3\r"), (L{"8", "A", "62", "3"}));
    EXPECT_EQ(LinesOf("8\n\n62\n3\n"), (L{"8", "", "62", "3"}));
    EXPECT_EQ(LinesOf("8\r\n\r\n62\r\n3"), (L{"8", "", "62", "3"}));
}

// An LF-only file with an empty layer name keeps its pairs in step.
TEST(VDxfPair, EmptyValueInLfFileStaysInStep)
{
    VDxfLine line;
    VDxfReadInto(line, "8\n\n62\n3\n");
    EXPECT_EQ(line.Enti.Layer, "");
    EXPECT_EQ(line.Enti.Color, 3);
}

// The code 0 stops a record at the start of the keyword line, which is not taken.
TEST(VDxfPair, CodeZeroStopsBeforeKeyword)
{
    const std::string text = "10\r\n1.5\r\n0\r\nLINE\r\n";
    VDxfLine line;
    const unsigned pos = VDxfReadInto(line, text);
    EXPECT_DOUBLE_EQ(line.StartX, 1.5);
    EXPECT_EQ(pos, text.find("LINE"));
}

TEST(VDxfPair, CodesAreComparedAsTrimmedText)
{
    VDxfLine line;
    VDxfReadInto(line, " 8\r\n A \r\n8\t\r\nB\r\n08\r\nC\r\n");
    EXPECT_EQ(line.Enti.Layer, "B");
    VDxfLine spaced;
    VDxfReadInto(spaced, "  8  \r\n A \r\n20\r\n   7.25\r\n");
    EXPECT_EQ(spaced.Enti.Layer, " A ");
    EXPECT_DOUBLE_EQ(spaced.StartY, 7.25);
}

TEST(VDxfPair, CodeWithoutValueAtTheEndGivesEmptyValue)
{
    VDxfLine line;
    line.StartX = 9.0;
    line.Enti.Layer = "X";
    const std::string text = "10\r\n1\r\n8";
    EXPECT_GE(VDxfReadInto(line, text), text.size());
    EXPECT_EQ(line.Enti.Layer, "");
    EXPECT_DOUBLE_EQ(line.StartX, 1.0);
}

TEST(VDxfPair, ValueParsing)
{
    auto span = [](const char* s) {
        VDxfSpan v;
        v.ptr = s;
        v.len = static_cast<unsigned>(strlen(s));
        return v;
    };
    EXPECT_EQ(VDxfParseInt(span("  -42xyz")), -42);
    EXPECT_EQ(VDxfParseInt(span("640.0")), 640);
    EXPECT_EQ(VDxfParseInt(span("abc")), 0);
    EXPECT_EQ(VDxfParseInt(span("99999999999")), 2147483647);
    EXPECT_DOUBLE_EQ(VDxfParseReal(span(" 1.5e3 ")), 1500.0);
    EXPECT_DOUBLE_EQ(VDxfParseReal(span("+.5")), 0.5);
    EXPECT_DOUBLE_EQ(VDxfParseReal(span("x")), 0.0);
    // Not-a-number and infinity never become values: they stand as 0, and the thread is told what
    // they were, so that the record holding them can be told from one that holds 0. A value too
    // small for a double is 0 and no fault.
    const struct {
        const char* text;
        unsigned char bits;
        double value;
    } notFinite[] = {
        {"nan", VDXF_NOT_A_NUMBER, 0},
        {" NaN", VDXF_NOT_A_NUMBER, 0},
        {"-nan", VDXF_NOT_A_NUMBER, 0},
        {"inf", VDXF_INFINITE, 0},
        {"-inf", VDXF_INFINITE, 0},
        {"Infinity", VDXF_INFINITE, 0},
        {"1e999", VDXF_INFINITE, 0},
        {"-2.5E+400", VDXF_INFINITE, 0},
        {"1e-999", 0, 0},
        {"-0.5e-400", 0, 0},
        {"1e308", 0, 1e308},
        {"-3", 0, -3},
    };
    VDxfTakeNotFinite();
    for (const auto& c : notFinite) {
        EXPECT_EQ(VDxfParseReal(span(c.text)), c.value) << c.text;
        EXPECT_EQ(VDxfTakeNotFinite(), c.bits) << c.text;
    }
    const std::string tiny = "0." + std::string(400, '0') + "1", huge = "1" + std::string(400, '0') + ".5";
    VDxfParseReal(span(tiny.c_str()));
    EXPECT_EQ(VDxfTakeNotFinite(), 0) << "a long run of zeros is a small value";
    VDxfParseReal(span(huge.c_str()));
    EXPECT_EQ(VDxfTakeNotFinite(), VDXF_INFINITE) << "401 digits before the point";
    VDxfParseReal(span("nan"));
    VDxfParseReal(span("inf"));
    EXPECT_EQ(VDxfTakeNotFinite(), VDXF_NOT_A_NUMBER | VDXF_INFINITE) << "what the values held, until taken";
    // The largest real is noted where it reaches 10^16, which no plain decimal of 16 digits does.
    VDxfTakeLargestReal();
    VDxfParseReal(span("9007199254740991"));
    VDxfParseReal(span("-3.5"));
    EXPECT_EQ(VDxfTakeLargestReal(), 0.0);
    VDxfParseReal(span("-2e300"));
    VDxfParseReal(span("1e20"));
    EXPECT_EQ(VDxfTakeLargestReal(), 2e300);
    EXPECT_EQ(VDxfTakeLargestReal(), 0.0);
    // Every decimal reads to the bit as the C library's strtod reads it: short and long digit runs,
    // leading and trailing zeros, signs, a point at either end, an exponent, text after the number.
    std::mt19937 rng(6301);
    for (int i = 0; i < 20000; ++i) {
        std::string t = (rng() % 3 == 0) ? "-" : "";
        const int whole = static_cast<int>(rng() % 8), frac = static_cast<int>(rng() % 20);
        if (rng() % 5 == 0) t += "000";
        for (int k = 0; k < whole; ++k) t += static_cast<char>('0' + rng() % 10);
        if (frac > 0 || rng() % 4 == 0) t += '.';
        for (int k = 0; k < frac; ++k) t += static_cast<char>('0' + (k > 12 && rng() % 2 ? 0 : rng() % 10));
        if (rng() % 10 == 0) t += "e" + std::to_string(static_cast<int>(rng() % 40) - 20);
        if (rng() % 10 == 0) t += " m";
        double expect = std::strtod(t.c_str(), nullptr);
        if (!std::isfinite(expect)) expect = 0.0;
        const double got = VDxfParseReal(span(t.c_str()));
        ASSERT_TRUE(got == expect && std::signbit(got) == std::signbit(expect)) << t << " read " << got;
    }
    DWORD h = 7;
    EXPECT_TRUE(VDxfParseHandle(span("1A"), h));
    EXPECT_EQ(h, 26u);
    EXPECT_TRUE(VDxfParseHandle(span(" 0x1a"), h));
    EXPECT_EQ(h, 26u);
    h = 7;
    EXPECT_FALSE(VDxfParseHandle(span("zz"), h));
    EXPECT_EQ(h, 7u);
}

TEST(VDxfPair, RealText)
{
    const struct {
        double v;
        const char* text;
    } rows[] = {
        {2.0, "2.0"},
        {1.5, "1.5"},
        {0.0, "0.0"},
        {-0.25, "-0.25"},
        {2.0 / 3.0, "0.6666666667"},
        {0.00000000004, "0.0"},
        {1.0, "1.0"},
        {1e-11, "0.0"},
        {123.4567890123456, "123.4567890123"},
        {-3.0, "-3.0"},
        {6.283185307179586, "6.2831853072"},
        {1e-10, "0.0000000001"},
        {0.00000001, "0.00000001"},
        {-0.00000000004, "0.0"},
        {1e20, "100000000000000000000.0"},
        {99.99999999996, "100.0"},
        {1.005, "1.005"},
        {0.125, "0.125"},
        {5e-11, "0.0000000001"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0"},
        {HUGE_VAL, "0.0"},
    };
    for (const auto& r : rows) EXPECT_EQ(VDxfRealText(r.v), r.text) << r.v;
}

// The rule as the shared rounding of the numeric library states it: fifteen significant digits,
// ten decimals half up, zeros dropped, ".0" when no point is left.
CString RuleText(double v)
{
    static const VRound rule(10, 5, 1);
    CString t;
    rule.ToText(v, &t);
    t = VRoundTextDelete0(t);
    if (t == "-0") t = "0";
    if (t.Find('.') < 0) t += ".0";
    return t;
}

TEST(VDxfPair, RealTextKeepsTheRoundingRule)
{
    std::mt19937_64 rng(2029u);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-14, 16);
    int differ = 0;
    for (int i = 0; i < 200000; ++i) {
        double v = unit(rng) * std::pow(10.0, exponent(rng));
        // Coordinates as surveys give them: millimetres on a plane of hundreds of kilometres.
        if (i % 4 == 0) v = std::round(v * 1000.0) / 1000.0;
        const CString fast = VDxfRealText(v), rule = RuleText(v);
        if (fast != rule) {
            // Near a tie the rule's binary steps may round up what lies below the half; the
            // decimal digits never do. The two then differ by one in the tenth decimal and ours
            // is the nearer.
            ++differ;
            const double f = std::strtod(fast.GetString(), nullptr), g = std::strtod(rule.GetString(), nullptr);
            EXPECT_LE(std::fabs(f - g), 1.01e-10 + std::fabs(v) * 1e-14) << v << " " << fast.str() << " " << rule.str();
            EXPECT_LE(std::fabs(f - v), std::fabs(g - v) + std::fabs(v) * 1e-15)
                << v << " " << fast.str() << " " << rule.str();
        }
        // Every text reads back within half a step of the tenth decimal and of the fifteenth digit.
        EXPECT_NEAR(std::strtod(fast.GetString(), nullptr), v, 0.5000001e-10 + std::fabs(v) * 5.000001e-15) << v;
    }
    // Near ties are rare: a few in a hundred of random values.
    EXPECT_LT(differ, 10000) << "of 200000";
}

TEST(VDxfPair, CodeLinesThatAreNoNumberStopTheRecord)
{
    const struct {
        const char* code;
        int number;
    } rows[] = {
        {"10", 10},
        {"010", -1},
        {"0", 0},
        {"1234567890", VDXF_BAD_CODE},
        {"AcDbLine", VDXF_BAD_CODE},
        {"1.5", VDXF_BAD_CODE},
        {"-1", VDXF_BAD_CODE},
        {"1 0", VDXF_BAD_CODE},
    };
    for (const auto& r : rows) {
        VDxfSpan s;
        s.ptr = r.code;
        s.len = static_cast<unsigned>(std::strlen(r.code));
        EXPECT_EQ(VDxfCodeNumber(s), r.number) << r.code;
    }
    // The record reports the failure by position 0, and where the bad line starts.
    const std::string text = "8\r\nA\r\nLINE\r\n10\r\n";
    std::string buf = text + '\0';
    VDxfPairReader r(buf.data(), static_cast<unsigned>(text.size()), 0);
    EXPECT_TRUE(r.Next());
    EXPECT_FALSE(r.Next());
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Pos(), 0u);
    EXPECT_EQ(r.FailPos(), 6u);
    EXPECT_EQ(VDxfLineNumber(buf.data(), static_cast<unsigned>(text.size()), r.FailPos()), 3u);
    EXPECT_EQ(VDxfLineNumber("a\rb\nc\r\nd", 9, 8), 4u);
}

TEST(VDxfPair, IntegerAndHandleText)
{
    EXPECT_EQ(VDxfIntText(-5), "-5");
    EXPECT_EQ(VDxfHandleText(0), "0");
    EXPECT_EQ(VDxfHandleText(0x1F), "1F");
    EXPECT_EQ(VDxfHandleText(0xFFFFFFFFu), "FFFFFFFF");
}

// A line break inside a value would split the pair, so it goes out as \P.
TEST(VDxfPair, LineBreaksInValuesAreWrittenAsP)
{
    CMemFile f;
    VDxfWritePair(&f, 1, "a\nb\r\nc\rd");
    EXPECT_EQ(std::string(f.Bytes().begin(), f.Bytes().end()), "1\r\na\\Pb\\Pc\\Pd\r\n");
}

// A missing colour is by layer in DXF; writing 0 would make it by block and lose the layer colour.
TEST(VDxfEnti, DefaultWritesOnlyColourByLayer)
{
    CMemFile f;
    VDxfEntiWrite(&f, VDxfEnti());
    EXPECT_EQ(std::string(f.Bytes().begin(), f.Bytes().end()), "62\r\n256\r\n");
}

TEST(VDxfEnti, WritesSetAttributesInOrder)
{
    VDxfEnti e;
    e.PaperSpace = 1;
    e.Layer = "L";
    e.LType = "DASHED";
    e.Color = -1;
    e.LTypeScale = 0.000000005;
    e.LineWeight = 24;
    CMemFile f;
    VDxfEntiWrite(&f, e);
    EXPECT_EQ(VDxfPairsOf(std::string(f.Bytes().begin(), f.Bytes().end())),
              (VPairs{{"67", "1"}, {"8", "L"}, {"6", "DASHED"}, {"370", "25"}}));
    e.LTypeScale = 0.00000001;
    CMemFile g;
    VDxfEntiWrite(&g, e);
    EXPECT_NE(std::string(g.Bytes().begin(), g.Bytes().end()).find("48\r\n0.00000001\r\n"), std::string::npos);
}

TEST(VDxfEnti, ReadTakesOnlyItsCodes)
{
    VDxfEnti e;
    EXPECT_EQ(VDxfEntiRead(5, e, CString("A")), 0);
    EXPECT_EQ(e.Layer, "");
    EXPECT_EQ(VDxfEntiRead(8, e, CString("A")), 1);
    EXPECT_EQ(e.Layer, "A");
    EXPECT_EQ(VDxfEntiRead(48, e, CString("2.5")), 1);
    EXPECT_DOUBLE_EQ(e.LTypeScale, 2.5);
    VDxfEnti c;
    VDxfEntiCopy(c, e);
    EXPECT_EQ(c.Layer, "A");
}

TEST(VDxfEnti, StandardLineweights)
{
    // Each row: the first and last weight of a run and what both are written as.
    const struct {
        int from, to, std;
    } rows[] = {
        // By layer, by block and the default are kept; anything below is the default.
        {-5, -3, -3},    {-2, -2, -2},    {-1, -1, -1},    {0, 2, 0},       {3, 6, 5},       {7, 10, 9},
        {11, 13, 13},    {14, 16, 15},    {17, 18, 18},    {19, 22, 20},    {23, 27, 25},    {28, 32, 30},
        {33, 37, 35},    {38, 44, 40},    {45, 51, 50},    {52, 56, 53},    {57, 64, 60},    {65, 74, 70},
        {75, 85, 80},    {86, 94, 90},    {95, 102, 100},  {103, 112, 106}, {113, 129, 120}, {130, 148, 140},
        {149, 178, 158}, {179, 205, 200}, {206, 211, 211}, {212, 300, 0},
    };
    for (const auto& r : rows)
        for (int w = r.from; w <= r.to; ++w) EXPECT_EQ(VDxfStdLineWeight(w), r.std) << w;
}
