#include "VCadRnd.h"
#include "VDms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// A typed number is the number typed: every text a surveyor enters in whole metres or millimetres
// reads, through a new document's calculation rule, as the double the C library reads.
TEST(VCadRnd, CalculationRuleReadsTypedNumbersAsTheNearestDouble)
{
    const VCadRnd rnd;
    const VRound& rule = rnd.calc[VCADRND_DIST];
    char text[32];
    long wrong = 0, first = 0;
    for (long i = 1; i <= 1000000; ++i) {
        std::snprintf(text, sizeof text, "%ld", i);
        if (rule.Todouble(CString(text)) != std::strtod(text, nullptr) && wrong++ == 0) first = i;
    }
    EXPECT_EQ(wrong, 0) << "first integer text read off: " << first;
    wrong = 0;
    for (long i = 1; i <= 1000000; ++i) {
        std::snprintf(text, sizeof text, "%ld.%03ld", i / 1000, i % 1000);
        if (rule.Todouble(CString(text)) != std::strtod(text, nullptr) && wrong++ == 0) first = i;
        // The decimal reader of typed values gives the same double.
        if (rule.ToDouble(CString(text)).value != std::strtod(text, nullptr) && wrong++ == 0) first = i;
    }
    EXPECT_EQ(wrong, 0) << "first three-decimal text read off (thousandths): " << first;
}

// An angle typed as ddd.mmss (every whole second of the circle, and tenths of a second on every
// thirtieth degree) is exactly that many seconds.
TEST(VCadRnd, CalculationRuleReadsTypedAnglesExactly)
{
    const VCadRnd rnd;
    const VRound& rule = rnd.calc[VCADRND_ANGLE];
    char text[32], seconds[32];
    long wrong = 0;
    CString firstText;
    for (long d = 0; d < 360; ++d)
        for (long m = 0; m < 60; ++m)
            for (long s = 0; s < 600; s += (d % 30 == 0 ? 1 : 10)) {
                if (s % 10 == 0)
                    std::snprintf(text, sizeof text, "%ld.%02ld%02ld", d, m, s / 10);
                else
                    std::snprintf(text, sizeof text, "%ld.%02ld%02ld%ld", d, m, s / 10, s % 10);
                std::snprintf(seconds, sizeof seconds, "%ld.%ld", d * 3600 + m * 60 + s / 10, s % 10);
                const VDms a = rule.ToDms(CString(text));
                if (a.seconds.value != std::strtod(seconds, nullptr) && wrong++ == 0) firstText = text;
            }
    EXPECT_EQ(wrong, 0) << "first angle text read off: " << firstText.GetString();
}

// Rounding to a number of decimals gives the double nearest the rounded decimal, in every mode.
TEST(VCadRnd, RoundingGivesTheNearestDoubleOfTheRoundedDecimal)
{
    struct Row {
        double v;
        BYTE digits, mode, unit;
        const char* exact;
    };
    const Row rows[] = {
        {1.23, 1, 1, 1, "1.2"},
        {2.35, 1, 11, 1, "2.4"},
        {1.005, 2, 5, 1, "1.01"},
        {0.0003, 3, 10, 1, "0.001"},
        {1.26, 1, 5, 5, "1.5"},
        {3.1, 0, 5, 2, "4"},
        {123456.7895, 3, 5, 1, "123456.790"},
        {2.29, 1, 0, 1, "2.2"},
        {0.7, 15, 5, 1, "0.7"},
        {1e300, 15, 5, 1, "1e300"},
        {59.9996, 3, 5, 1, "60"},
        {-0.3, 1, 5, 1, "-0.3"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(VRoundDist(r.v, r.digits, r.mode, r.unit), std::strtod(r.exact, nullptr))
            << r.v << " {" << int(r.digits) << "," << int(r.mode) << "," << int(r.unit) << "}";
}
