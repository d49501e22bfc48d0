// The records of the coordinate transforms' figures against the kept fixture, so that a change in
// how the figures are built shows in what they make.

#include "VCalcFigRecords.h"
#include "VSurvCompDocFixture.h"
#include "ZAffineData.h"
#include "ZCoordTestData.h"
#include "ZHelmertData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"

#include <gtest/gtest.h>

#include <string>

using namespace zcoordtest;

// Builds the figures of five kinds of transform, each block with its own document and element so
// that no state carries over, and gathers them in one text that is compared once at the end. The
// order of the blocks is part of that text, so moving one changes the result.
TEST(ZCoordFigureRecords, EveryKindMakesTheKeptRecords)
{
    std::string all;
    CString why;
    {
        // Declared before the element that takes its manager in Init, so it outlives that element.
        VSurvCompDoc d;
        ZAffineData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        AffineExample(e);
        AddPt(e.m_PtList, "N", 9, 9, "M", 0); // not in use
        // Taken before Compute, so the uncomputed state is covered as well.
        all += vcalcfigtest::Figures(e, "affine before computing");
        ASSERT_EQ(e.Compute(&why), 1);
        all += vcalcfigtest::Figures(e, "affine");
    }
    {
        VSurvCompDoc d;
        ZHelmertData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        // This example fits exactly at ratio 1, leaving residuals of zero up to rounding.
        HelmertExample(e);
        ASSERT_EQ(e.Compute(&why), 1);
        all += vcalcfigtest::Figures(e, "helmert");
    }
    {
        VSurvCompDoc d;
        ZMat1Data e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.m_X0 = 100;
        e.m_Y0 = 200;
        e.m_Angle = 0.5;
        AddPt(e.m_PtList, "P1", 1, 2, "Q1");
        AddPt(e.m_PtList, "", 5, 2, "Q2");
        ASSERT_EQ(e.Compute(&why), 1);
        all += vcalcfigtest::Figures(e, "move and turn");
    }
    {
        VSurvCompDoc d;
        ZMat2Data e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.m_X0 = 100;
        e.m_Y0 = 200;
        e.m_Angle = -0.25;
        AddPt(e.m_PtList, "A1", 10, 0, "B1");
        AddPt(e.m_PtList, "A2", 5, 5, "");
        ASSERT_EQ(e.Compute(&why), 1);
        all += vcalcfigtest::Figures(e, "sub to main");
    }
    {
        VSurvCompDoc d;
        ZMat3Data e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        // The base from (0, 0) to (100, 0) goes to (1000, 2000) and (1000, 2100): both are 100
        // long, a quarter turn apart.
        SetBases(e, {{"K1", "T1"}, {"K2", "T2"}}, {{0, 0, 1000, 2000}, {100, 0, 1000, 2100}});
        AddPt(e.m_PtList, "P", 50, 10, "Q");
        all += vcalcfigtest::Figures(e, "two points before computing");
        ASSERT_EQ(e.Compute(&why), 1);
        all += vcalcfigtest::Figures(e, "two points");
    }
    // A failed ASSERT above returns first, so a partial text is never compared.
    vcalcfigtest::Check(ALVANE_TEST_DATA, "figures", all);
}
