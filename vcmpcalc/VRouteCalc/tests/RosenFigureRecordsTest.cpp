// The records of the route's figures against the kept fixture, so that a change in how the
// figures are built shows in what they make.

#include "RosenTestData.h"
#include "VCalcFigRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace rosentest;

TEST(RosenFigureRecords, RouteMakesTheKeptRecords)
{
    std::string all;
    {
        Bound b;
        b.d.m_Name = "本線";
        b.d.m_RightWidth = 7.5;
        b.d.m_LeftWidth = 10;
        b.d.m_CalcPitch = 20;
        Bp(b.d, 0, 0, 0.3);
        Row(b.d, 1, ROSEN_KIND_LINE, 30);
        Row(b.d, 2, ROSEN_KIND_CLOIN, 40, 100, std::sqrt(4000.0), true);
        Row(b.d, 3, ROSEN_KIND_ARC, 20, 100, 100, true);
        Row(b.d, 4, ROSEN_KIND_CLOOUT, 40, 100, std::sqrt(4000.0), true);
        Row(b.d, 5, ROSEN_KIND_LINE, 25);
        b.d.ElmAt(6)->m_Name = "EP";
        all += vcalcfigtest::Figures(b.d, "elements before computing");
        ASSERT_EQ(b.d.Calc(), ROSEN_OK);
        all += vcalcfigtest::Figures(b.d, "elements");
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        all += vcalcfigtest::Figures(b.d, "elements with points");
        b.d.m_SelElm = 3;
        b.d.m_PtList.clear();
        all += vcalcfigtest::Figures(b.d, "one element");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "figures", all);
}
