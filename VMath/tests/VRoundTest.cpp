#include "VRound.h"

#include "VDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>
#include <vector>

namespace {
struct TextRow {
    double v;
    BYTE digits, mode, unit;
    const char* text;
};
} // namespace

TEST(VRound, ToTextWorkedExamples)
{
    const TextRow rows[] = {
        {1.005, 2, 5, 1, "1.01"},
        {2.675, 2, 5, 1, "2.68"},
        {-1.005, 2, 5, 1, "-1.01"},
        {1.0049, 2, 5, 1, "1.00"},
        {99.96, 1, 5, 1, "100.0"},
        {0.5, 0, 5, 1, "1"},
        {0.049, 1, 5, 1, "0.0"},
        {1.23, 1, 1, 1, "1.2"},
        {1.29, 1, 1, 1, "1.3"},
        {1.25, 1, 4, 1, "1.2"},
        {1.26, 1, 4, 1, "1.3"},
        {1.21, 1, 9, 1, "1.3"},
        {1.205, 1, 9, 1, "1.2"},
        {1.201, 1, 10, 1, "1.3"},
        {1.2, 1, 10, 1, "1.2"},
        {-1.201, 1, 10, 1, "-1.3"},
        {0.0003, 3, 10, 1, "0.001"},
        {2.25, 1, 11, 1, "2.2"},
        {2.35, 1, 11, 1, "2.4"},
        {2.2501, 1, 11, 1, "2.3"},
        {0.5, 0, 11, 1, "0"},
        {-2.25, 1, 11, 1, "-2.2"},
        {2.2501, 1, 12, 1, "2.2"},
        {2.26, 1, 12, 1, "2.3"},
        {2.2501, 1, 13, 1, "2.2"},
        {2.251, 1, 13, 1, "2.3"},
        {2.25, 1, 13, 1, "2.2"},
        {2.29, 1, 0, 1, "2.2"},
        {-2.29, 1, 0, 1, "-2.2"},
        {2.99999999999999, 2, 0, 1, "3.00"},
        {2.99999999999999, 2, 14, 1, "2.99"},
        {1.26, 1, 5, 5, "1.5"},
        {1.24, 1, 5, 5, "1.0"},
        {3.1, 0, 5, 2, "4"},
        {3.14159, 2, 5, 0, "3.14159"},
        {0.1 + 0.2, 2, 5, 0, "0.3"},
        {12, 3, 5, 1, "12.000"},
        {-0.00004, 4, 5, 1, "0.0000"},
        // Beyond the worked examples: zero, large values, tiny values, no rounding.
        {0, 3, 5, 1, "0.000"},
        {0, 3, 10, 1, "0.000"},
        {123456.7895, 3, 5, 1, "123456.790"},
        {1e20, 2, 5, 1, "100000000000000000000.00"},
        {0.000123, 2, 5, 0, "0.000123"},
        {-1234.5, 0, 5, 0, "-1234.5"},
        {0.05, 1, 5, 1, "0.1"},
        {0.0001, 2, 10, 1, "0.01"},
    };
    for (const TextRow& r : rows) {
        CString text;
        VRound(r.digits, r.mode, r.unit).ToText(r.v, &text);
        EXPECT_EQ(text, r.text) << r.v << " {" << int(r.digits) << "," << int(r.mode) << "," << int(r.unit) << "}";
        VDouble d;
        d.value = r.v;
        if (r.unit != 0) {
            // The VDouble form writes the same text for a value that is already normalised.
            EXPECT_EQ(VRoundDistToText(VDouble(r.v), r.digits, r.mode, r.unit), r.text) << r.v;
        }
    }
}

// The rounded value is the double nearest the rounded decimal, not the step count times an
// inexact step (12 x 0.1 would give 1.2000000000000002).
TEST(VRound, RoundGivesTheNearestDoubleOfTheRoundedDecimal)
{
    EXPECT_EQ(VRoundDist(1.23, 1, 1, 1), 1.2);
    EXPECT_EQ(VRoundDist(2.35, 1, 11, 1), 2.4);
    EXPECT_EQ(VRoundDist(3.0, 15, 5, 1), 3.0);
    EXPECT_EQ(VRoundDist(2.99999999999999, 2, 0, 1), 2.99);
    EXPECT_EQ(VRoundDist(1.005, 2, 5, 1), 1.01);
    EXPECT_EQ(VRoundDist(0.0003, 3, 10, 1), 0.001);
    EXPECT_EQ(VRoundDist(0.0, 3, 10, 1), 0.0);
    EXPECT_EQ(VRoundDist(3.14159, 2, 5, 0), 3.14159);
    EXPECT_EQ(VRoundDistND(VDouble(2.675), 2, 5, 1).value, 2.68);
    // Non-finite values pass through the engine unchanged.
    EXPECT_TRUE(std::isnan(VRoundDist(std::nan(""), 2, 5, 1)));
    EXPECT_TRUE(std::isinf(VRoundDist(std::numeric_limits<double>::infinity(), 2, 5, 1)));
}

TEST(VRound, NonFiniteValuesAreWrittenAsAMarkerNotANumber)
{
    CString text;
    VRound(2, 5, 1).ToText(std::nan(""), &text);
    EXPECT_EQ(text, "*.00");
    VRound(0, 5, 1).ToText(-std::numeric_limits<double>::infinity(), &text);
    EXPECT_EQ(text, "-*");
    VRound(3, 5, 0).ToText(std::numeric_limits<double>::infinity(), &text);
    EXPECT_EQ(text, "*");
}

TEST(VRound, ReadsText)
{
    const VRound r(2, 5, 1);
    EXPECT_EQ(r.Todouble("  1.005xyz"), 1.01);
    EXPECT_EQ(r.Todouble("abc"), 0.0);
    EXPECT_EQ(r.Todouble(""), 0.0);
    EXPECT_EQ(r.Todouble("-2.675e0"), -2.68);
    // Only decimal numbers: no hexadecimal, infinity or not-a-number forms.
    EXPECT_EQ(r.Todouble("0x10"), 0.0);
    EXPECT_EQ(r.Todouble("nan"), 0.0);
    EXPECT_EQ(r.Todouble("inf"), 0.0);
    EXPECT_EQ(r.ToDouble("2.675").value, 2.68);
    EXPECT_EQ(r.ToDouble("1,5").value, 1.0);
    EXPECT_EQ(VRoundDist(CString("12.3456"), 3, 5, 1), 12.346);
    EXPECT_EQ(VRoundDistND(CString("12.3454"), 3, 5, 1).value, 12.345);
}

TEST(VRound, RuleEquality)
{
    EXPECT_TRUE(VRound(2, 5, 0) == VRound(4, 11, 0));
    EXPECT_TRUE(VRound(2, 5, 1) == VRound(2, 5, 1));
    EXPECT_TRUE(VRound(2, 5, 1) != VRound(3, 5, 1));
    EXPECT_TRUE(VRound(2, 5, 1) != VRound(2, 5, 2));
    const VRound d;
    EXPECT_EQ(d.digits, 4);
    EXPECT_EQ(d.mode, 5);
    EXPECT_EQ(d.unit, 1);
    EXPECT_EQ(sizeof(VRound), 3u);
}

TEST(VRound, DeleteTrailingZeros)
{
    EXPECT_EQ(VRoundTextDelete0("12.3400"), "12.34");
    EXPECT_EQ(VRoundTextDelete0("12.000"), "12");
    EXPECT_EQ(VRoundTextDelete0("0.0"), "0");
    EXPECT_EQ(VRoundTextDelete0("1200"), "1200");
    EXPECT_EQ(VRoundTextDelete0(""), "");
}

// A seeded sweep: half-up text at two decimals agrees with rounding the exact decimal digits.
TEST(VRound, HalfUpTextMatchesDecimalArithmetic)
{
    unsigned seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const long thousandths = static_cast<long>(seed % 2000000) - 1000000;
        const double v = thousandths / 1000.0;
        const long a = thousandths < 0 ? -thousandths : thousandths;
        const long hundredths = (a + 5) / 10;
        char want[64];
        std::snprintf(want, sizeof want, "%s%ld.%02ld", (thousandths < 0 && hundredths) ? "-" : "", hundredths / 100,
                      hundredths % 100);
        CString text;
        VRound(2, 5, 1).ToText(v, &text);
        ASSERT_EQ(text, want) << v;
    }
}

namespace {

// The text by the rounding engine and the general writer, step by step as a rule's text is defined.
std::string GeneralText(double v, int digits, int mode, int unit, bool normalize)
{
    if (normalize) v = VDecNormalize(v);
    if (mode != 0) return VDecWrite(VDecRound(v, digits, mode, unit, 0), digits, normalize).str();
    const double pre = VDecRound(v, 14 - VDecExponent(v), 5, 1, 0);
    return VDecWrite(VDecRound(VDecNormalize(pre), digits, 0, unit, 0), digits, normalize).str();
}

// Compares the direct writing with the general path for every rule; counts where the direct one answered.
int CompareRules(double v, int maxDigits, const std::vector<int>& units, int* answered)
{
    int failures = 0;
    char fast[VDecRoundedMax];
    for (const bool normalize : {true, false})
        for (const int unit : units)
            for (int digits = 0; digits <= maxDigits; ++digits)
                for (int mode = 0; mode <= 13; ++mode) {
                    const int n = VDecWriteRounded(v, digits, mode, unit, normalize, fast);
                    if (n < 0) continue;
                    ++*answered;
                    const std::string want = GeneralText(v, digits, mode, unit, normalize);
                    if (std::string(fast, static_cast<size_t>(n)) != want && ++failures <= 5)
                        ADD_FAILURE() << std::setprecision(17) << v << " digits " << digits << " mode " << mode
                                      << " unit " << unit << " normalize " << normalize << ": "
                                      << std::string(fast, static_cast<size_t>(n)) << " != " << want;
                }
    return failures;
}

} // namespace

TEST(VRound, DirectTextIsTheGeneralPathsText)
{
    int answered = 0, failures = 0;
    // Every three-decimal value near the rounding positions, and its neighbouring doubles, where
    // halves and carries decide; the direct writing must answer for all of them.
    for (int i = -6000; i <= 6000 && failures < 5; ++i) {
        const double base = i / 1000.0;
        for (const double v :
             {base, std::nextafter(base, 1e300), std::nextafter(base, -1e300), base + 0.0005, -35000.0 + i * 0.0125}) {
            const int before = answered;
            failures += CompareRules(v, 4, {1}, &answered);
            // Subnormal neighbours of zero are the general path's.
            if (v == 0 || std::fabs(v) > 1e-7) {
                EXPECT_EQ(answered - before, 2 * 5 * 14) << v;
            }
        }
    }
    // Values spread over the magnitudes it takes (and beyond, where it must leave them), with
    // steps of several units and more decimals.
    unsigned long long seed = 12345;
    for (int i = 0; i < 1500 && failures < 5; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>((seed >> 3) % 32) - 10;
        double v = (1 + 9 * mantissa) * std::pow(10.0, exponent);
        if (i % 3 == 0) v = std::round(v * 1e4) / 1e4; // short decimals, as survey values are
        if (i % 2) v = -v;
        failures += CompareRules(v, 8, {1, 2, 5, 10, 25, 255}, &answered);
    }
    EXPECT_GT(answered, 1000000);
    EXPECT_EQ(failures, 0);
}

TEST(VRound, DirectTextLeavesWhatItCannotWrite)
{
    char fast[VDecRoundedMax];
    EXPECT_LT(VDecWriteRounded(std::nan(""), 3, 5, 1, true, fast), 0);
    EXPECT_LT(VDecWriteRounded(std::numeric_limits<double>::infinity(), 3, 5, 1, true, fast), 0);
    EXPECT_LT(VDecWriteRounded(1.5, 3, 5, 0, true, fast), 0);
    // Magnitudes beyond those whose digits come without printf.
    EXPECT_LT(VDecWriteRounded(1e300, 3, 5, 1, true, fast), 0);
    EXPECT_LT(VDecWriteRounded(1e-300, 3, 10, 1, true, fast), 0);
    // Every rule's text still comes out through the general path.
    CString text;
    VRound(3, 5, 1).ToText(1e300, &text);
    EXPECT_EQ(text.str(), GeneralText(1e300, 3, 5, 1, true));
    VRound(2, 10, 1).ToText(-1e-300, &text);
    EXPECT_EQ(text.str(), GeneralText(-1e-300, 2, 10, 1, true));
    EXPECT_EQ(text.str(), "-0.01");
}
