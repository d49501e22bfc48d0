// The records of the 3D traverses' figures against the kept fixture, so that a change in how the
// figures are built shows in what they make.

#include "Trav3DTestData.h"
#include "TravData.h"
#include "VCalcFigRecords.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace trav3d;

TEST(Trav3DFigureRecords, EveryKindMakesTheKeptRecords)
{
    std::string all;
    {
        VSurvCompDoc d;
        TravC3DData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        Square(e);
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        all += vcalcfigtest::Figures(e, "closed 3D");
    }
    {
        VSurvCompDoc d;
        TravJ3DData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        Line(e);
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        all += vcalcfigtest::Figures(e, "link 3D");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "figures", all);
}
