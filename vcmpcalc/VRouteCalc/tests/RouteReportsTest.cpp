// The bytes of every route calculation's CSV and HTML report against the kept fixture, so that a
// change in how the reports are stated shows in what they write. With
// ALVANE_WRITE_FIGURE_FIXTURES set the test writes the fixture instead.

#include "RosenTestData.h"
#include "RouteSamples.h"
#include "VCalcFigRecords.h"
#include "VSurvCompReportText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace rosentest;

namespace {

// Reduces both reports of one calculation to a titled block holding each report's byte count in
// decimal and its hash in hex. A mismatch therefore names the calculation and the format, but not
// the byte that changed.
std::string Reports(VSurvCompElm& e, const char* title)
{
    const std::string csv = VSurvCompCsvText(e), html = VSurvCompHtmlText(e, "fig.png");
    std::ostringstream out;
    out << "[" << title << "]\n";
    out << "csv n=" << csv.size() << " h=" << std::hex << vcalcfigtest::Fnv({csv.begin(), csv.end()}) << "\n";
    // The hex set for the CSV hash stays on the stream, so without dec here the HTML size would
    // print in hex.
    out << "html n=" << std::dec << html.size() << " h=" << std::hex << vcalcfigtest::Fnv({html.begin(), html.end()})
        << std::dec << "\n";
    return out.str();
}

} // namespace

TEST(RouteReports, EveryReportKeepsItsBytes)
{
    // Declared before the calculations that are bound to its manager, so it outlives them.
    VSurvCompDoc doc;
    std::string all;
    {
        // One route is reported in three growing states, so each step builds on the rows and
        // results before it.
        Bound b;
        b.d.title = "本線";
        b.d.m_RightWidth = 7.5;
        b.d.m_LeftWidth = 10;
        all += Reports(b.d, "new route");
        Bp(b.d, 0, 0, 0.3);
        Row(b.d, 1, ROSEN_KIND_LINE, 30);
        // A is the root of R times L: 100 * 40 = 4000, about 63.25, so the clothoid reaches the
        // arc's R 100 at its end.
        Row(b.d, 2, ROSEN_KIND_CLOIN, 40, 100, std::sqrt(4000.0), true);
        Row(b.d, 3, ROSEN_KIND_ARC, 20, 100, 100, true);
        // Typed by LR instead of the default LA; the row's R, L and A agree with each other.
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
        SampleIPRoute(b.d);
        all += Reports(b.d, "IP route before computing");
        ASSERT_TRUE(b.d.Calc().finite);
        all += Reports(b.d, "IP route");
    }
    {
        JDanData d;
        d.Init(&doc.man, nullptr);
        SampleVerticalCurve(d);
        all += Reports(d, "vertical curve before computing");
        ASSERT_TRUE(d.Calc().IsEmpty());
        all += Reports(d, "vertical curve");
    }
    for (const double r : {0.0, -30.0}) {
        OffsetData d;
        d.Init(&doc.man, nullptr);
        SampleOffsets(d, r);
        ASSERT_TRUE(d.Calc().IsEmpty());
        all += Reports(d, r == 0.0 ? "offsets from a straight" : "offsets from an arc");
    }
    {
        YousoAData a;
        a.Init(&doc.man, nullptr);
        SampleCircle(a);
        ASSERT_TRUE(a.Calc().IsEmpty());
        all += Reports(a, "circle elements");
        YousoCData c;
        c.Init(&doc.man, nullptr);
        SampleClothoid(c);
        ASSERT_TRUE(c.Calc().IsEmpty());
        all += Reports(c, "clothoid elements");
    }
    // A failed ASSERT above leaves the test before this call, so an incomplete text is neither
    // compared nor written. The order of the blocks is part of the text.
    vcalcfigtest::Check(ALVANE_TEST_DATA, "route_reports", all);
}
