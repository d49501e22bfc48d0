/*
 * Checks a double wrapper that rounds to fifteen significant digits when it is built, and the
 * decimal helpers for exponents, powers and digits. Arithmetic results stay as the processor
 * leaves them until Modify is called, so several tests write the value member directly or compare
 * raw bits of precision. Text reading, powers and mathematical functions are checked at their edge
 * cases. The last test compares digit extraction with snprintf over a large, repeatable set of
 * values.
 */
#include "VDouble.h"
#include "VDecimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

TEST(VDouble, NormalisationKeepsFifteenDigits)
{
    EXPECT_EQ(VDouble(1.0 / 3.0).value, 0.333333333333333);
    EXPECT_EQ(VDouble(2.0 / 3.0).value, 0.666666666666667);
    EXPECT_EQ(VDouble(0.1 + 0.2).value, 0.3);
    EXPECT_EQ(VDouble(0.99999999999999999).value, 1.0);
    EXPECT_EQ(VDouble(-12.345).value, -12.345);
    // The eighteen digits are cut to fifteen by rounding, 123456789012346, and the rest filled
    // with zeros.
    EXPECT_EQ(VDouble(123456789012345678.0).value, 123456789012346000.0);
    // Zero, infinities and not-a-number pass unchanged.
    EXPECT_EQ(VDouble(0.0).value, 0.0);
    EXPECT_TRUE(std::isinf(VDouble(std::numeric_limits<double>::infinity()).value));
    EXPECT_TRUE(std::isnan(VDouble(std::nan("")).value));
    // Every magnitude normalises to the double nearest its 15 digits, subnormal ones too.
    EXPECT_EQ(VDouble(std::numeric_limits<double>::denorm_min()).value, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(VDouble(1.23456789012345678e-300).value, 1.23456789012346e-300);
    EXPECT_EQ(VDouble(3.0000000000000004).value, 3.0);
    EXPECT_EQ(VDouble(1.2345678901234567e300).value, 1.23456789012346e300);
}

TEST(VDouble, DecimalExponentAsEcvtReportsIt)
{
    // The exponent belongs to a fraction written 0.ddd, so 12.5 is 0.125 times 10 to the 2. It is
    // taken after rounding to fifteen digits: 999999999999999.9 becomes 1e15 and reports 16, not
    // 15.
    const struct {
        double v;
        int e;
    } rows[] = {
        {0.5, 0}, {0.05, -1}, {5, 1}, {12.5, 2}, {0.99999999999999999, 1}, {999999999999999.9, 16},
    };
    for (const auto& r : rows) EXPECT_EQ(VDecExponent(r.v), r.e) << r.v;
}

TEST(VDouble, SumsNeedModifyToCompareEqual)
{
    // Both operands are normalised, but their sum is not, so the usual binary error of 0.1 + 0.2
    // remains until Modify removes it.
    VDouble a = VDouble(0.1) + VDouble(0.2);
    VDouble b = VDouble(0.1) + 0.2;
    EXPECT_EQ(a.value, 0.30000000000000004);
    EXPECT_EQ(b.value, 0.30000000000000004);
    EXPECT_FALSE(a == 0.3);
    EXPECT_TRUE(a != 0.3);
    a.Modify();
    EXPECT_TRUE(a == 0.3);
    EXPECT_TRUE(b.Modify() == VDouble(0.3));
    // No tolerance in comparisons.
    VDouble c;
    // Assigned through the member because the constructor would round the neighbour of 1.0 used
    // below back to 1.0 and hide the difference.
    c.value = 1.0;
    VDouble d;
    d.value = 1.0 + 2.220446049250313e-16;
    EXPECT_EQ(Comp(c, d), -1);
    EXPECT_EQ(Comp(d, c), 1);
    EXPECT_EQ(Comp(c, c), 0);
}

TEST(VDouble, ComparisonsWithNotANumber)
{
    VDouble n;
    n.value = std::nan("");
    // == holds when neither is greater; so a not-a-number equals everything.
    EXPECT_TRUE(n == VDouble(1.0));
    EXPECT_FALSE(n != VDouble(1.0));
    // These hold for the same reason as ==, so a caller cannot detect a not-a-number by comparing;
    // Sign reports 0 for it as well.
    EXPECT_TRUE(n >= VDouble(1.0));
    EXPECT_TRUE(n <= VDouble(1.0));
    EXPECT_FALSE(n > VDouble(1.0));
    EXPECT_EQ(Sign(n), 0);
}

TEST(VDouble, MixedArithmeticNormalisesTheDouble)
{
    VDouble a(1.0);
    // Only the plain double operand is rounded to fifteen digits; the sum itself keeps its full
    // binary value.
    a += 1.0 / 3.0;
    EXPECT_EQ(a.value, 1.0 + 0.333333333333333);
    EXPECT_EQ((10.0 - VDouble(0.1 + 0.2)).value, 10.0 - 0.3);
    EXPECT_EQ((VDouble(7.5) % 2.0).value, 1.5);
    // The remainder takes the sign of the dividend, as fmod does.
    EXPECT_EQ((-7.5 % VDouble(2.0)).value, -1.5);
    VDouble m(10.0);
    m %= VDouble(3.0);
    EXPECT_EQ(m.value, 1.0);
    EXPECT_EQ((-VDouble(2.5)).value, -2.5);
    EXPECT_EQ(Abs(VDouble(-2.5)).value, 2.5);
    // Looks at the sign bit because -0.0 compares equal to 0.0, so an equality check would miss
    // it.
    EXPECT_FALSE(std::signbit(Abs(VDouble(-0.0)).value));
}

TEST(VDouble, ReadsDecimalText)
{
    // Reading stops at the first character that does not fit, so "1,234" is 1. Blanks may follow
    // the sign, D works as an exponent letter, and a letter without digits, as in "3d", is
    // ignored. A zero with a huge exponent stays 0.
    const struct {
        const char* text;
        double v;
    } rows[] = {
        {"  -12.5xyz", -12.5}, {".5", 0.5},     {"5.", 5},          {"1e3", 1000}, {"2.5D-1", 0.25},
        {"1,234", 1},          {"-", 0},        {"abc", 0},         {"", 0},       {"+ 7", 7},
        {"12.345", 12.345},    {"0.1", 0.1},    {"1E+2", 100},      {"3d", 3},     {"- 0.25 ", -0.25},
        {"0e400", 0},          {"000123", 123}, {"1.5e-3", 0.0015},
    };
    for (const auto& r : rows) EXPECT_EQ(VDouble(CString(r.text)).value, r.v) << r.text;
    VDouble t;
    t = CString("2.675");
    EXPECT_EQ(t.value, 2.675);
}

TEST(VDouble, PowersOfTen)
{
    EXPECT_EQ(Pow10(3).value, 1000.0);
    EXPECT_EQ(Pow10(0).value, 1.0);
    EXPECT_EQ(Pow10(-2).value, 0.01);
    EXPECT_EQ(Pow10(22).value, 1e22);
    // The two power functions differ above the range: Pow10 gives infinity, while VDecPow stops at
    // the largest finite double. Below it both give 0 at -309, although a subnormal double could
    // still hold that power.
    EXPECT_TRUE(std::isinf(Pow10(309).value));
    EXPECT_EQ(Pow10(-309).value, 0.0);
    EXPECT_EQ(VDecPow(309), DBL_MAX);
    EXPECT_EQ(VDecPow(-309), 0.0);
    EXPECT_EQ(VDecPow(15), 1e15);
    EXPECT_EQ(VDecPow(-1), 0.1);
}

TEST(VDouble, Pow)
{
    // Zero to the power 0 is 0 here, unlike std::pow, which returns 1.
    EXPECT_EQ(Pow(VDouble(0.0), 0).value, 0.0);
    EXPECT_EQ(Pow(VDouble(2.0), -2).value, 0.25);
    EXPECT_EQ(Pow(VDouble(10.0), 0).value, 1.0);
    EXPECT_EQ(Pow(VDouble(-2.0), 3).value, -8.0);
    // The largest int is odd, so the sign must survive.
    EXPECT_EQ(Pow(VDouble(-1.0), 2147483647).value, -1.0);
    VDouble n;
    n.value = std::nan("");
    // A not-a-number base gives 0 instead of spreading through later arithmetic.
    EXPECT_EQ(Pow(n, 2).value, 0.0);
    VDouble tiny(1e-200);
    EXPECT_TRUE(std::isinf(Pow(tiny, -2).value));
}

TEST(VDouble, MathFunctions)
{
    // Matches std::sqrt to the last bit, so the result is not rounded to fifteen digits.
    EXPECT_EQ(Sqrt(VDouble(2.0)).value, std::sqrt(2.0));
    EXPECT_EQ(Hypot(VDouble(3.0), VDouble(4.0)).value, 5.0);
    EXPECT_EQ(Sin(0.5).value, std::sin(0.5));
    // Atan2 hands back a plain double in radians, hence no value member on it.
    EXPECT_EQ(Atan2(VDouble(1.0), VDouble(1.0)), std::atan2(1.0, 1.0));
    EXPECT_EQ(Sign(VDouble(-3.0)), -1);
    EXPECT_EQ(Sign(VDouble(0.0)), 0);
}

// The digits of a double are printf's "%.14e" digits at every magnitude: random bit patterns,
// decimal fractions typed by hand (whose scaled values sit next to a half) and powers of ten.
TEST(VDecimal, DigitsAreThoseThatPrintfWrites)
{
    // Builds the expected digits from the printed form. That form has one digit before the point,
    // while the exponent here belongs to 0.ddd, so one is added: 12.5 prints as
    // 1.25000000000000e+01 and gives e = 2. A minus sign would be skipped, as only digits are
    // copied.
    auto printed = [](double a, VDecDigits* g) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.14e", a);
        int n = 0;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') g->d[n++] = static_cast<unsigned char>(*p - '0');
        g->n = n;
        g->e = std::atoi(p + 1) + 1;
    };
    // A fixed seed keeps the random engine's sequence the same on every run, so a failure can be
    // repeated.
    std::mt19937_64 rng(2026);
    std::vector<double> values;
    for (int i = 0; i < 300000; ++i) {
        // Random bits cover the whole exponent range, including subnormals and negative values.
        // Infinities, not-a-numbers and zero are left out below because they have no digits to
        // compare.
        uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v) && v != 0) values.push_back(v);
        // Magnitudes a drawing holds, where the quick path works.
        values.push_back(std::ldexp(static_cast<double>(rng() >> 11), -53) *
                         std::pow(10.0, static_cast<int>(rng() % 30) - 8));
        // Sixteen-digit decimals: their 15-digit scaled value is within a rounding of a half.
        const long long m = static_cast<long long>(rng() % 9000000000000000ull) + 1000000000000000ll;
        // Replaces the last of sixteen digits with 5, the place where rounding to fifteen is
        // hardest to decide, then moves the decimal point by up to nineteen places.
        values.push_back(static_cast<double>((m / 10) * 10 + 5) / std::pow(10.0, static_cast<int>(rng() % 20)));
    }
    for (int k = -30; k <= 30; ++k) values.push_back(std::pow(10.0, k));
    // Hand-picked edges: exact halves, runs of nines whose rounding carries into a new power of
    // ten, and the smallest and largest positive doubles.
    for (double v : {0.5, 1.5, 2.5, 999999999999999.5, 99999999999999.95, 0.1, 0.3, 123.456, 1e-7, 1e22,
                     9.999999999999995e21, 5e-324, 1.7976931348623157e308})
        values.push_back(v);
    for (double v : values) {
        VDecDigits got{}, want{};
        // The extractor gets the signed value but the printed form its absolute value, so the
        // digits must not depend on the sign.
        VDecGetDigits(v, &got);
        printed(std::fabs(v), &want);
        ASSERT_EQ(got.n, want.n) << v;
        ASSERT_EQ(got.e, want.e) << v;
        // The count was matched above, so got.n bounds both arrays. Seventeen digits in the
        // message identify the failing double exactly.
        ASSERT_EQ(0, std::memcmp(got.d, want.d, static_cast<size_t>(got.n))) << std::setprecision(17) << v;
    }
}
