/*
 * Checks an angle type by reading it back in arc seconds after building it from packed decimals,
 * separate parts, degrees, radians or text. Later tests cover splitting into components,
 * arithmetic, reduction to one turn and trigonometry. The rounding tests share a triple of
 * position, mode and unit, and the text tests add a style to it. Most comparisons are exact, so an
 * error in the last binary place fails them; tolerances appear where a value is split, rescaled or
 * passed through a trigonometric function.
 */
#include "VDms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
VDms Dms(long d, long m, double s) { return VDms(d, m, VDouble(s)); }
// Reads v as degrees, then two digits of minutes and two of seconds after the point, with further
// digits as decimals of a second: 10.203045 is 10 degrees 20'30.45", or 37230.45 seconds.
VDms Packed(double v)
{
    VDms a;
    a.SetDms(VDouble(v));
    return a;
}
} // namespace

TEST(VDms, FromPackedDecimal)
{
    // Trailing places count as zeros, so 10.2 is 20 minutes, not 2. Seconds above 59 are accepted
    // and carried: 10.2975 is 29 minutes and 75 seconds, giving 36000 + 1740 + 75 = 37815.
    const struct {
        double packed;
        double seconds;
    } rows[] = {
        {10.2, 37200}, {10.203045, 37230.45}, {10.2975, 37815},        {-0.3, -1800}, {0.0001, 1},
        {0, 0},        {359.5959, 1295999},   {-10.203045, -37230.45},
    };
    // Exact equality matters because 10.2 is stored slightly below its decimal value; simply
    // truncating (10.2 - 10) * 100 would yield 19 minutes instead of 20.
    for (const auto& r : rows) EXPECT_EQ(Packed(r.packed).GetSec().value, r.seconds) << r.packed;
    EXPECT_EQ(VDms(CString("10.203045")).GetSec().value, 37230.45);
    EXPECT_EQ(VDms(VDouble(10.2), 0).GetSec().value, 37200.0);
}

TEST(VDms, BadPackedInputGivesZero)
{
    // Text that atof cannot read, and packed values that are not finite numbers, give 0, never NaN.
    for (const char* text : {"", "abc", "-", ".", "nan", "inf", "1e999", "-1e999"})
        EXPECT_EQ(VDms(CString(text)).GetSec().value, 0.0) << text;
    EXPECT_EQ(Packed(std::nan("")).GetSec().value, 0.0);
    EXPECT_EQ(Packed(std::numeric_limits<double>::infinity()).GetSec().value, 0.0);
    EXPECT_EQ(VRound(4, 5, 1).ToDms("garbage").GetSec().value, 0.0);
    // An unreadable angle is an ordinary zero by the time it is formatted, so it shows all its
    // fields rather than an empty text.
    EXPECT_EQ(VRoundDmsToText(VDms(CString("x")), 4, 5, 1, 1), "0ﾟ00'00\"");
}

TEST(VDms, FromParts)
{
    // One negative part makes the whole angle negative; the parts are not added with their own
    // signs, which would give 34830 here.
    EXPECT_EQ(Dms(10, -20, 30).GetSec().value, -37230.0);
    EXPECT_EQ(Dms(-10, 20, 30).GetSec().value, -37230.0);
    EXPECT_EQ(Dms(0, 0, -30).GetSec().value, -30.0);
    EXPECT_EQ(Dms(0, 0, 75).GetSec().value, 75.0);
    // Seconds are kept to six decimals, so .1234567 becomes .123457.
    EXPECT_EQ(Dms(10, 20, 30.1234567).GetSec().value, 37230.123457);
    // A long is packed too, with its last two digits as hundredths of a second: 10203045 is 10
    // degrees 20'30.45".
    EXPECT_EQ(VDms(10203045L).GetSec().value, 37230.45);
    EXPECT_EQ(VDms(-10203045L).GetSec().value, -37230.45);
    EXPECT_EQ(VDms(0L).GetSec().value, 0.0);
    VDms d;
    d.SetDeg(VDouble(1.5));
    EXPECT_EQ(d.GetSec().value, 5400.0);
    d.SetRad(GetPI());
    EXPECT_EQ(d.GetSec().value, 648000.0);
    // The second argument selects how the number is read: 0 is packed, 2 is degrees and 3 is
    // seconds. The unknown selector 7 yields zero.
    EXPECT_EQ(VDms(VDouble(90.0), 2).GetSec().value, 324000.0);
    EXPECT_EQ(VDms(VDouble(12.5), 3).GetSec().value, 12.5);
    EXPECT_EQ(VDms(VDouble(12.5), 7).GetSec().value, 0.0);
    EXPECT_EQ(GetPI(), 3.141592653589793);
}

TEST(VDms, Components)
{
    const VDms a = Dms(10, 20, 30.45);
    EXPECT_EQ(a.GetDmsDeg(), 10);
    EXPECT_EQ(a.GetDmsMin(), 20);
    EXPECT_NEAR(a.GetDmsSec().value, 30.45, 1e-11);
    EXPECT_NEAR(a.GetDms().value, 10.203045, 1e-14);
    // Each component of a negative angle carries the sign, so code that prints them side by side
    // must not repeat the minus.
    const VDms n = -a;
    EXPECT_EQ(n.GetDmsDeg(), -10);
    EXPECT_EQ(n.GetDmsMin(), -20);
    EXPECT_LT(n.GetDmsSec().value, 0);
    // The packed long rounds to hundredths of a second before it is split. That lets 59.996
    // seconds carry through the minutes into 11000000 instead of showing 60 seconds.
    EXPECT_EQ(Dms(10, 20, 30.456).GetDmsL(), 10203046);
    EXPECT_EQ(Dms(10, 59, 59.996).GetDmsL(), 11000000);
    EXPECT_EQ(Dms(-10, 20, 30.45).GetDmsL(), -10203045);
    EXPECT_NEAR(Dms(45, 0, 0).GetRad(), GetPI() / 4, 1e-15);
    EXPECT_EQ(Dms(1, 30, 0).GetDeg().value, 1.5);
}

TEST(VDms, ArithmeticRoundsToSixDecimals)
{
    VDms a = Dms(0, 0, 10);
    a /= VDouble(3.0);
    // Six decimals as a step count times the step: within one unit in the last place.
    EXPECT_DOUBLE_EQ(a.GetSec().value, 3.333333);
    // Rounding happens at each step, so dividing by 3 and multiplying by 3 does not return to 10.
    a *= VDouble(3.0);
    EXPECT_DOUBLE_EQ(a.GetSec().value, 9.999999);
    EXPECT_EQ((Dms(10, 0, 0) + Dms(0, 30, 0)).GetSec().value, 37800.0);
    EXPECT_EQ((Dms(10, 0, 0) - Dms(0, 30, 0)).GetSec().value, 34200.0);
    EXPECT_TRUE(Dms(10, 0, 0) > Dms(9, 59, 59.999999));
    EXPECT_TRUE(Dms(10, 0, 0) == Packed(10.0));
    EXPECT_EQ(CompDms(Dms(1, 0, 0), Dms(2, 0, 0)), -1);
    EXPECT_TRUE(IsZero(VDms()));
}

TEST(VDms, RangeReduction)
{
    // Mode 0 reduces to 0 up to but not including 360 degrees, and mode 1 to -180 up to but not
    // including 180, so 180 itself becomes -180. The unknown mode 5 acts like 0 here: 400 degrees
    // becomes 40, or 144000 seconds.
    EXPECT_EQ(RangeDms(Dms(0, 0, -1), 0).GetSec().value, 1295999.0);
    EXPECT_EQ(RangeDms(Dms(180, 0, 0), 1).GetSec().value, -648000.0);
    EXPECT_EQ(RangeDms(Dms(-180, 0, 0), 1).GetSec().value, -648000.0);
    EXPECT_EQ(RangeDms(Dms(720, 0, 10), 0).GetSec().value, 10.0);
    EXPECT_EQ(RangeDms(Dms(-190, 0, 0), 1).GetSec().value, 612000.0);
    EXPECT_EQ(RangeDms(Dms(400, 0, 0), 5).GetSec().value, 144000.0);
    // The same pair orders differently by range: within 180 degrees, 350 becomes -10 and is
    // smaller than 20; within 360 it stays 350 and is larger.
    EXPECT_EQ(CompDms180(Dms(350, 0, 0), Dms(20, 0, 0)), -1);
    EXPECT_EQ(CompDms360(Dms(350, 0, 0), Dms(20, 0, 0)), 1);
}

TEST(VDms, Trigonometry)
{
    EXPECT_NEAR(Sin(Dms(30, 0, 0)).value, 0.5, 1e-15);
    EXPECT_NEAR(Cos(Dms(60, 0, 0)).value, 0.5, 1e-15);
    // Inverse functions must land on exact whole seconds, whereas sine and cosine are allowed an
    // error of 1e-15.
    EXPECT_EQ(AsinDms(VDouble(0.5)).GetSec().value, 108000.0);
    EXPECT_EQ(Atan2Dms(VDouble(1.0), VDouble(1.0)).GetSec().value, 162000.0);
    EXPECT_EQ(AtanDms(VDouble(1.0)).GetSec().value, 162000.0);
}

TEST(VDms, RoundingBySexagesimalPosition)
{
    const VDms a = Dms(10, 20, 30.45);
    // Position d runs from 0 for degrees through 1 and 2 for tens and units of minutes, 3 and 4
    // for seconds, to 5 and 6 for their decimals. Mode m of 5 rounds halves up, 10 raises a
    // remainder and 0 drops it: at position 2, 20'30.45" becomes 21, 21 and 20 minutes
    // respectively.
    const struct {
        BYTE d, m, u;
        long deg, min;
        double sec;
    } rows[] = {
        {0, 5, 1, 10, 0, 0},      {1, 5, 1, 10, 20, 0},    {1, 5, 5, 10, 30, 0},  {1, 10, 1, 10, 30, 0},
        {2, 5, 1, 10, 21, 0},     {2, 0, 1, 10, 20, 0},    {3, 5, 1, 10, 20, 30}, {4, 5, 1, 10, 20, 30},
        {6, 5, 1, 10, 20, 30.45}, {5, 5, 1, 10, 20, 30.5},
    };
    for (const auto& r : rows) {
        const VDms got = VRoundDms(a, r.d, r.m, r.u);
        EXPECT_NEAR(got.GetSec().value, r.deg * 3600 + r.min * 60 + r.sec, 1e-9)
            << "{" << int(r.d) << "," << int(r.m) << "," << int(r.u) << "}";
    }
    // Mode 11 sends an exact half to the even neighbour: 20'30" goes to 20 minutes but 25'30" to
    // 26. At the tens of minutes 25'30" is past the half, so it goes up to 30.
    EXPECT_EQ(VRoundDms(Dms(10, 20, 30), 2, 11, 1).GetSec().value, 37200.0);
    EXPECT_EQ(VRoundDms(Dms(10, 25, 30), 2, 11, 1).GetSec().value, 37560.0);
    EXPECT_EQ(VRoundDms(Dms(10, 25, 30), 1, 11, 1).GetSec().value, 37800.0);
    EXPECT_EQ(VRoundDms(Dms(10, 0, 30), 2, 10, 1).GetSec().value, 36060.0);
    EXPECT_EQ(VRoundDms(Dms(10, 59, 59.99), 4, 5, 1).GetSec().value, 39600.0);
    // The size is rounded and the sign kept, so a negative angle moves away from zero, to -10
    // degrees 21'.
    EXPECT_EQ(VRoundDms(-Dms(10, 20, 30.45), 2, 5, 1).GetSec().value, -37260.0);
    // A unit of 0 switches rounding off and returns the angle unchanged.
    EXPECT_EQ(VRoundDms(a, 4, 5, 0).GetSec().value, a.GetSec().value);
    EXPECT_NEAR(VRoundRad(Dms(10, 20, 30.45).GetRad(), 4, 5, 1), Dms(10, 20, 30).GetRad(), 1e-15);
}

TEST(VDms, TextsByStyle)
{
    // The position also decides which fields appear: 0 shows degrees, 1 and 2 add minutes, 3 and 4
    // seconds, 5 and 6 decimals. Style 0 is packed, 1 uses marks, 2 hyphens and 3 spaces. Rounding
    // comes before splitting, so 359-59-59.6 becomes 360-00-00 without wrapping, and -0.4 seconds
    // shows no minus.
    const struct {
        VDms a;
        BYTE d, m, u, style;
        const char* text;
    } rows[] = {
        {Dms(10, 20, 30), 4, 5, 1, 1, "10ﾟ20'30\""},
        {Dms(10, 20, 30), 4, 5, 1, 2, "10-20-30"},
        {Dms(10, 20, 30), 4, 5, 1, 3, "10 20 30"},
        {Dms(10, 20, 30), 4, 5, 1, 0, "10.2030"},
        {Dms(10, 20, 30), 3, 5, 1, 1, "10ﾟ20'30\""},
        {Dms(10, 20, 30), 3, 5, 1, 0, "10.203"},
        {Dms(10, 20, 30), 2, 5, 1, 1, "10ﾟ21'"},
        {Dms(10, 20, 30.45), 6, 5, 1, 1, "10ﾟ20'30\"45"},
        {Dms(10, 20, 30.45), 6, 5, 1, 2, "10-20-30.45"},
        {-Dms(10, 20, 30), 4, 5, 1, 1, "-10ﾟ20'30\""},
        {Dms(10, 20, 30), 0, 5, 1, 1, "10ﾟ"},
        // Beyond the worked examples.
        {Dms(10, 20, 30.45), 5, 5, 1, 1, "10ﾟ20'30\"5"},
        {Dms(10, 20, 30), 1, 5, 1, 1, "10ﾟ20'"},
        {Dms(10, 20, 30), 1, 5, 1, 0, "10.2"},
        {Dms(10, 5, 3.25), 6, 5, 1, 1, "10ﾟ05'03\"25"},
        {Dms(10, 5, 3.25), 6, 5, 1, 0, "10.050325"},
        {Dms(10, 59, 59.996), 6, 5, 1, 2, "11-00-00.00"},
        {Dms(0, 0, 0), 4, 5, 1, 1, "0ﾟ00'00\""},
        {Dms(0, 0, -0.4), 4, 5, 1, 1, "0ﾟ00'00\""},
        {Dms(359, 59, 59.6), 4, 5, 1, 2, "360-00-00"},
        // Without a unit: packed drops empty places; marked styles trim only the fraction.
        {Dms(10, 20, 30.45), 4, 5, 0, 0, "10.203045"},
        {Dms(10, 20, 30), 4, 5, 0, 0, "10.203"},
        {Dms(10, 20, 0), 4, 5, 0, 0, "10.2"},
        {Dms(10, 0, 0), 4, 5, 0, 0, "10"},
        {Dms(10, 20, 30), 4, 5, 0, 1, "10ﾟ20'30\""},
        {Dms(10, 20, 30.45), 4, 5, 0, 1, "10ﾟ20'30\"45"},
        {Dms(10, 20, 30.45), 4, 5, 0, 2, "10-20-30.45"},
        {Dms(10, 0, 0), 4, 5, 0, 3, "10 00 00"},
    };
    for (const auto& r : rows) {
        // The BYTE fields are cast to int because a stream would otherwise print them as
        // characters.
        EXPECT_EQ(VRoundDmsToText(r.a, r.d, r.m, r.u, r.style), r.text)
            << r.a.GetSec().value << " {" << int(r.d) << "," << int(r.m) << "," << int(r.u) << "} style "
            << int(r.style);
    }
    EXPECT_EQ(VRoundRadToText(Dms(10, 20, 30).GetRad(), 4, 5, 1, 1), "10ﾟ20'30\"");
    CString out("old");
    VRound(4, 5, 1).ToText(Dms(1, 2, 3), &out, 2);
    EXPECT_EQ(out, "1-02-03");
}

TEST(VDms, DegreeMarkIsOneShiftJisByte)
{
    // Degrees alone give two digits plus the mark, so a length of 3 proves the mark takes one
    // byte. The literals in the style table match only if the compiler encodes them the same way.
    const CString text = VRoundDmsToText(Dms(10, 0, 0), 0, 5, 1, 1);
    ASSERT_EQ(text.GetLength(), 3);
    // The cast is needed where char is signed, since the byte would then compare as a negative
    // number.
    EXPECT_EQ(static_cast<unsigned char>(text[2]), 0xDF);
}
