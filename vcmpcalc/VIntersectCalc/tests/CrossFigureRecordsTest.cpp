// The records of every intersection kind's figures against the kept fixture, so that a change in
// how the figures are built shows in what they make.

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossCloData.h"
#include "CrossTestUtil.h"
#include "VCalcFigRecords.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace crosstest;

// Each block appends its figures to one string, and only the last line checks it, so moving a
// block changes the text compared.
TEST(CrossFigureRecords, EveryKindMakesTheKeptRecords)
{
    const double pi = std::acos(-1.0);
    std::string all;
    {
        // The document is declared before the element that is given its manager, so it is
        // destroyed after it.
        VSurvCompDoc d;
        CrossCCData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.rows[0] = Circle("K1", 0, 0, 5);
        // The centres lie about 6.08 apart, less than the radii's sum of 10, so the circles cross
        // twice.
        e.rows[1] = Circle("K2", 6, 1, 5);
        e.rows[2].name = "P1";
        e.rows[3].name = "P2";
        ASSERT_EQ(e.Compute(), 2);
        all += vcalcfigtest::Figures(e, "circle circle");
    }
    {
        VSurvCompDoc d;
        CrossCC2Data e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.title = "連続";
        e.base = Circle("B", 0, 0, 5);
        *e.rows.Get(0) = Circle("C1", 6, 0, 5);
        e.rows.Get(1)->name = "P1";
        e.rows.Get(2)->name = "P2";
        *e.rows.Get(3) = Circle("C2", 60, 0, 5);
        // Rows go in threes, a circle and its two points. C2, 60 from the base, reaches nothing,
        // so both points come from C1.
        ASSERT_EQ(e.Compute(), 2);
        all += vcalcfigtest::Figures(e, "chained circles");
    }
    {
        VSurvCompDoc d;
        CrossCloLData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.rows[CROSSCLOL_ROW_CLO].name = "KA";
        e.rows[CROSSCLOL_ROW_CLO].value = 100;
        e.rows[CROSSCLOL_ROW_IP1].x = 50;
        e.rows[CROSSCLOL_ROW_LINE].x = 97.528769;
        e.rows[CROSSCLOL_ROW_LINE].angle = pi / 2;
        // With this flag the line takes its direction from the angle, so its IP row stays
        // unfilled.
        e.rows[CROSSCLOL_ROW_LINE].flags = CROSSCLO_FLAG_ANGLE;
        e.rows[CROSSCLOL_ROW_CROSS].name = "X1";
        ASSERT_EQ(e.Compute(), 1);
        all += vcalcfigtest::Figures(e, "clothoid line");
    }
    {
        VSurvCompDoc d;
        CrossCloCData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.rows[CROSSCLOC_ROW_IP].x = 10;
        e.rows[CROSSCLOC_ROW_CLO].value = 100;
        // About hypot(97.53, 16.37), the distance from the start to the clothoid's point at length
        // 100.
        e.rows[CROSSCLOC_ROW_CIRCLE].value = 98.893294;
        e.rows[CROSSCLOC_ROW_CROSS].name = "X1";
        // Must come before Compute, which puts the result into this same element.
        all += vcalcfigtest::Figures(e, "clothoid circle before computing");
        ASSERT_EQ(e.Compute(), 1);
        all += vcalcfigtest::Figures(e, "clothoid circle");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "figures", all);
}
