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
        e.name = "閉合";
        e.known[0] = Pt("B", -100, 0, 0, kPi);
        e.known[1] = Pt("K1", 0, 0, 10, kPi);
        e.AddRec(Obs("K1", kPi / 2, 100, kPi / 2, 1.5, 1.2));
        e.AddRec(Obs("P1", kPi / 2, 100, kPi / 2));
        e.AddRec(Obs("P2", kPi / 2, 100, kPi / 2, 1.4));
        e.AddRec(Obs("P3", kPi / 2, 100.04, kPi / 2));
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
