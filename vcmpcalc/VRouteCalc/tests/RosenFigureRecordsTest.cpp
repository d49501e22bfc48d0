// The records of the route's figures against the kept fixture, so that a change in how the
// figures are built shows in what they make.

#include "RosenTestData.h"
#include "RouteSamples.h"
#include "VCElm.h"
#include "VCalcFigRecords.h"
#include "VGBounds.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace rosentest;

namespace {

void Elements(RosenData& d)
{
    d.title = "本線";
    d.m_RightWidth = 7.5;
    d.m_LeftWidth = 10;
    d.m_CalcPitch = 20;
    Bp(d, 0, 0, 0.3);
    Row(d, 1, ROSEN_KIND_LINE, 30);
    Row(d, 2, ROSEN_KIND_CLOIN, 40, 100, std::sqrt(4000.0), true);
    Row(d, 3, ROSEN_KIND_ARC, 20, 100, 100, true);
    Row(d, 4, ROSEN_KIND_CLOOUT, 40, 100, std::sqrt(4000.0), true);
    Row(d, 5, ROSEN_KIND_LINE, 25);
    d.ElmAt(6)->m_Name = "EP";
}

} // namespace

TEST(RosenFigureRecords, RouteMakesTheKeptRecords)
{
    std::string all;
    {
        Bound b;
        Elements(b.d);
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

// The IP route's figure: the polyline through the IPs before computing, then its arcs and entry
// and exit clothoids element by element.
TEST(RosenFigureRecords, IPRouteMakesTheKeptRecords)
{
    BoundIP b;
    SampleIPRoute(b.d);
    std::string all = vcalcfigtest::Figures(b.d, "IP route before computing");
    const RosenIPCalcResult res = b.d.Calc();
    ASSERT_TRUE(res.finite) << Text(res.errors);
    ASSERT_GT(b.d.m_ElmList.size(), 6u);
    all += vcalcfigtest::Figures(b.d, "IP route");
    vcalcfigtest::Check(ALVANE_TEST_DATA, "ip_figures", all);
}

// The printed centre line in drawing orientation is the work figure's exchanged about x = y: the
// route once turned it by a quarter turn and a mirror, and the exact exchange agrees with that to
// rounding, element by element.
TEST(RosenFigureRecords, PrintedCentreLineIsTheTurnedWorkFigure)
{
    Bound b;
    Elements(b.d);
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(b.d.GetID()));
    ASSERT_EQ(b.d.SetVGdbRecCalcVShape(work.get()), 1);
    std::unique_ptr<VGdbRec> fig(b.d.CreateVGdbRecPrintElm(nullptr, 0));
    auto* printed = dynamic_cast<VGdbTbl*>(fig.get());
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->GetDataNum(), work->GetDataNum());
    ASSERT_EQ(work->GetDataNum(), 5);
    VMatrix turn;
    turn.Init();
    turn.Turn(-VGetPi(0.5));
    turn.MirrorY(0.0);
    for (int i = 0; i < work->GetDataNum(); ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<VShape> old(static_cast<const VCElm*>(work->GetData(i))->GetVShape()->Clone());
        old->Matrix(turn);
        const VShape* now = static_cast<const VCElm*>(printed->GetData(i))->GetVShape();
        ASSERT_EQ(now->GetID(), old->GetID());
        const VRect a = VShapeToVRect(old.get()), c = VShapeToVRect(now);
        EXPECT_NEAR(a.x1, c.x1, 1e-9);
        EXPECT_NEAR(a.y1, c.y1, 1e-9);
        EXPECT_NEAR(a.x2, c.x2, 1e-9);
        EXPECT_NEAR(a.y2, c.y2, 1e-9);
    }
}
