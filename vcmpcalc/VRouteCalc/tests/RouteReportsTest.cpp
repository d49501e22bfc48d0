// The bytes of every route calculation's CSV and HTML report against the kept fixture, so that a
// change in how the reports are stated shows in what they write. With
// ALVANE_WRITE_FIGURE_FIXTURES set the test writes the fixture instead.

#include "JDanData.h"
#include "OffsetData.h"
#include "RosenIPTestData.h"
#include "RosenTestData.h"
#include "VCalcFigRecords.h"
#include "VSurvCompReportText.h"
#include "YousoAData.h"
#include "YousoCData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace rosentest;

namespace {

std::string Reports(VSurvCompElm& e, const char* title)
{
    const std::string csv = VSurvCompCsvText(e), html = VSurvCompHtmlText(e, "fig.png");
    std::ostringstream out;
    out << "[" << title << "]\n";
    out << "csv n=" << csv.size() << " h=" << std::hex << vcalcfigtest::Fnv({csv.begin(), csv.end()}) << "\n";
    out << "html n=" << std::dec << html.size() << " h=" << std::hex << vcalcfigtest::Fnv({html.begin(), html.end()})
        << std::dec << "\n";
    return out.str();
}

} // namespace

TEST(RouteReports, EveryReportKeepsItsBytes)
{
    VSurvCompDoc doc;
    std::string all;
    {
        Bound b;
        b.d.m_Name = "本線";
        b.d.m_RightWidth = 7.5;
        b.d.m_LeftWidth = 10;
        all += Reports(b.d, "new route");
        Bp(b.d, 0, 0, 0.3);
        Row(b.d, 1, ROSEN_KIND_LINE, 30);
        Row(b.d, 2, ROSEN_KIND_CLOIN, 40, 100, std::sqrt(4000.0), true);
        Row(b.d, 3, ROSEN_KIND_ARC, 20, 100, 100, true);
        Row(b.d, 4, ROSEN_KIND_CLOOUT, 40, 100, std::sqrt(4000.0), true, ROSEN_INMODE_LR);
        Row(b.d, 5, ROSEN_KIND_LINE, 25);
        b.d.ElmAt(6)->m_Name = "EP";
        ASSERT_EQ(b.d.Calc(), ROSEN_OK);
        all += Reports(b.d, "computed route");
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        all += Reports(b.d, "route with points");
    }
    {
        BoundIP b;
        all += Reports(b.d, "new IP route");
        Ip(b.d, "BP", 0, 0);
        Ip(b.d, "IP1", 300, 0, ROSENIP_SIMPLE, 100);
        Ip(b.d, "IP2", 300, 500, ROSENIP_CLOTHOID, 150, 100, 120);
        Ip(b.d, "IP3", 800, 700, ROSENIP_CLOCONVEX, 0, 90, 90);
        Ip(b.d, "EP", 900, 1300);
        all += Reports(b.d, "IP route before computing");
        ASSERT_TRUE(b.d.Calc().finite);
        all += Reports(b.d, "IP route");
    }
    {
        JDanData d;
        d.Init(&doc.man, nullptr);
        d.m_Start.m_Name = "BC";
        d.m_Start.m_Sta = "0+0";
        d.m_Start.m_H = 100;
        d.m_Start.m_Grade = 2;
        d.m_End.m_Name = "EC";
        d.m_End.m_Sta = "5+0";
        d.m_End.m_Grade = -2;
        all += Reports(d, "vertical curve before computing");
        ASSERT_TRUE(d.Calc().IsEmpty());
        all += Reports(d, "vertical curve");
    }
    for (const double r : {0.0, -30.0}) {
        OffsetData d;
        d.Init(&doc.man, nullptr);
        d.m_Org.m_X = 1.5;
        d.m_Org.m_Y = -2;
        d.m_IP.m_Name = "IP1";
        d.m_IP.m_X = 40;
        d.m_IP.m_Y = 12;
        d.m_IP.m_B = r;
        for (const auto& q : {std::pair<double, double>{5, -3}, {12, 4}, {30, 9.5}}) {
            OffsetPtRec* p = d.PtAt(static_cast<int>(d.m_PtList.size()));
            p->m_Name.Format("P%d", static_cast<int>(d.m_PtList.size()));
            p->m_X = q.first;
            p->m_Y = q.second;
            p->m_Flag = OFFSETPT_HASXY;
        }
        ASSERT_TRUE(d.Calc().IsEmpty());
        all += Reports(d, r == 0.0 ? "offsets from a straight" : "offsets from an arc");
    }
    {
        YousoAData a;
        a.Init(&doc.man, nullptr);
        a.m_IA = 1.2345;
        a.m_R = 150;
        ASSERT_TRUE(a.Calc().IsEmpty());
        all += Reports(a, "circle elements");
        YousoCData c;
        c.Init(&doc.man, nullptr);
        c.m_A = 120;
        c.m_Tau = 0.4;
        ASSERT_TRUE(c.Calc().IsEmpty());
        all += Reports(c, "clothoid elements");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "route_reports", all);
}
