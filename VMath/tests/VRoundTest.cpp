#include "VRound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
        std::snprintf(want, sizeof want, "%s%ld.%02ld", (thousandths < 0 && hundredths) ? "-" : "",
                      hundredths / 100, hundredths % 100);
        CString text;
        VRound(2, 5, 1).ToText(v, &text);
        ASSERT_EQ(text, want) << v;
    }
}
