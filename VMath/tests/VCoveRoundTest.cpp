/*
 * Checks how numbers and angles are turned into text, read back, and rounded or clamped on the
 * way. The table tests hand each row to a formatter that fills a CString and compare the whole
 * text, so padding zeros and a bare trailing point count too. Angles travel as radians in code and
 * as packed text, where degrees are followed by a point and two digits each for minutes and
 * seconds. The last test adjusts the decimals of a finished text in place.
 */
#include "VCoveRound.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The parts are summed before scaling, so a negative angle has to negate the result: Rad(-12, 30,
// 0) would be -11.5 degrees, not -12.5.
double Rad(int d, int m, double s) { return (d + m / 60.0 + s / 3600.0) * M_PI / 180.0; }

} // namespace

// The worked examples of the number and angle texts, one row each.
TEST(VCoveRound, NumberTexts)
{
    // Here display is the least number of decimals and digits the rounding place: 2.0 with 1 and 3
    // stays "2.0", while 1.235 with 1 and 2 becomes "1.24". The tie -3.25 goes away from zero to
    // "-3.3".
    struct Row {
        double value, minimum, maximum;
        int display, digits;
        const char* text;
    } rows[] = {
        {1.235, -1000, 1000, 1, 2, "1.24"},
        {2.0, -1000, 1000, 1, 3, "2.0"},
        {2.5, -1000, 1000, 3, 3, "2.500"},
        {150.0, -1000, 100, 2, 3, "100.00"},
        {2.0, -1000, 1000, 0, 3, "2"},
        {2.0, -1000, 1000, 2, 3, "2.00"},
        // A bound with more decimals than the digits keeps them up to twice the digits.
        {0.1, 0.123, 10, 0, 1, "0.12"},
        {-3.25, -1000, 1000, 1, 1, "-3.3"},
        {1000000, -1000000, 1000000, 1, 6, "1000000.0"},
    };
    for (const Row& r : rows) {
        CString out;
        VCoveRoundDoubleToText(r.value, r.minimum, r.maximum, r.display, r.digits, out);
        EXPECT_EQ(out, r.text) << r.value << " display " << r.display << " digits " << r.digits;
    }
}

TEST(VCoveRound, AngleTexts)
{
    // Decimals are counted in the packed text, so 2 reaches the minutes and 4 the seconds. A
    // seconds pair is not split: 123 degrees 45'30" with 3 digits still gives "123.4530". With
    // digits 0 the point goes as well, and 12 degrees 30' rounds to "13".
    struct Row {
        double radians;
        int display, digits;
        const char* text;
    } rows[] = {
        {Rad(123, 45, 30), 2, 4, "123.4530"}, {Rad(123, 45, 30), 2, 3, "123.4530"},
        {Rad(123, 45, 0), 2, 4, "123.45"},    {Rad(123, 45, 0), 3, 3, "123.450"},
        {Rad(123, 40, 0), 2, 4, "123.40"},    {Rad(90, 0, 0), 2, 4, "90.00"},
        {Rad(90, 0, 0), 0, 4, "90."},         {Rad(12, 34, 56.7), 10, 10, "12.3456700000"},
        {-Rad(12, 30, 0), 4, 4, "-12.3000"},  {Rad(12, 30, 0), 0, 0, "13"},
        {Rad(12, 0, 0), 2, 0, "12.00"},       {Rad(0, 0, 0.5), 4, 4, "0.0001"},
    };
    for (const Row& r : rows) {
        CString out;
        VCoveRoundAngleToText(r.radians, r.display, r.digits, out);
        EXPECT_EQ(out, r.text) << r.text;
    }
}

TEST(VCoveRound, IntegersClampMinimumFirst)
{
    CString out;
    // The bounds are reversed on purpose: 5 is below the minimum 10 and stays at 10 although the
    // maximum is 1, while 20 passes the minimum and is cut to 1.
    VCoveRoundIntToText(5, 10, 1, out);
    EXPECT_EQ(out, "10");
    VCoveRoundIntToText(20, 10, 1, out);
    EXPECT_EQ(out, "1");
    // Starts outside the bounds, so a call that left v untouched on unreadable text would be
    // noticed.
    int v = 99;
    VCoveRoundTextToInt("abc", -5, 5, v);
    EXPECT_EQ(v, 0);
    VCoveRoundTextToInt("  -7x", -5, 5, v);
    EXPECT_EQ(v, -5);
    VCoveRoundTextToInt("007", 0, 100, v);
    EXPECT_EQ(v, 7);
    // A run of digits past the int range saturates before it is clamped, never wraps.
    VCoveRoundTextToInt("99999999999999999999", -5, 2000000000, v);
    EXPECT_EQ(v, 2000000000);
}

TEST(VCoveRound, TextsReadBack)
{
    double v = 0;
    VCoveRoundTextToDouble("12.3456", 0, 100, 2, v);
    EXPECT_DOUBLE_EQ(v, 12.35);
    // Unreadable text counts as 0 and is then clamped, which here gives the minimum 1.
    VCoveRoundTextToDouble("abc", 1, 9, 2, v);
    EXPECT_DOUBLE_EQ(v, 1);
    VCoveRoundTextToDouble("5.5kg", 0, 9, 2, v);
    EXPECT_DOUBLE_EQ(v, 5.5);
    // A text too large for a double holds no usable number: it reads as 0, then is clamped.
    VCoveRoundTextToDouble("1e999", -10, 10, 2, v);
    EXPECT_DOUBLE_EQ(v, 0);

    VCoveRoundTextToAngle("123.4530", 4, v);
    EXPECT_NEAR(v, Rad(123, 45, 30), 1e-12);
    // Missing places are zeros on the right, so ".3" means 30 minutes, and the sign covers the
    // minutes as well as the degrees.
    VCoveRoundTextToAngle("-12.3", 4, v);
    EXPECT_NEAR(v, -Rad(12, 30, 0), 1e-12);
    VCoveRoundTextToAngle("400", 4, v); // angles are never clamped
    EXPECT_NEAR(v, 400 * M_PI / 180, 1e-12);
}

TEST(VCoveRound, NoNumberShowsNoText)
{
    // The old content proves that the call empties the text instead of leaving it alone.
    CString out = "x";
    VCoveRoundDoubleToText(std::nan(""), 0, 10, 2, 2, out);
    EXPECT_EQ(out, "");
    out = "x";
    VCoveRoundAngleToText(std::nan(""), 2, 4, out);
    EXPECT_EQ(out, "");
    VCoveRoundDoubleToText(HUGE_VAL, 0, 10, 2, 2, out); // infinity clamps to the bound
    EXPECT_EQ(out, "10.00");
}

TEST(VCoveRound, FractionRules)
{
    // For numbers, decimals are cut, not rounded, at twice the maximum: "1.23456" with 2 gives
    // "1.2345". A minimum of -1 leaves a bare point. Angles work in pairs: "12.3" is padded to
    // "12.30", and "12.3456700" loses one zero to reach six decimals.
    struct Row {
        bool angle;
        int minimum, maximum;
        const char* in;
        const char* out;
    } rows[] = {
        {false, 2, 4, "1.5", "1.50"},
        {false, 0, 2, "1.23456", "1.2345"},
        {false, 2, 4, "7", "7.00"},
        {false, 0, 4, "7", "7"},
        {false, -1, 4, "7", "7."},
        {false, 1, 4, "1.5000", "1.5000"}, // zeros are never removed from numbers
        {true, 0, 10, "12.3456700", "12.345670"},
        {true, 0, 10, "12.3456789", "12.3456789"}, // seven decimals stay odd
        {true, 0, 4, "12.3", "12.30"},
        {true, 0, 4, "12.000", "12."},
        {true, 2, 4, "12", "12.00"},
        {true, -1, 4, "12", "12."},
    };
    for (const Row& r : rows) {
        CString text = r.in;
        if (r.angle)
            VTextAngleKetaSet(r.minimum, r.maximum, text);
        else
            VTextDoubleKetaSet(r.minimum, r.maximum, text);
        EXPECT_EQ(text, r.out) << r.in;
    }
}
