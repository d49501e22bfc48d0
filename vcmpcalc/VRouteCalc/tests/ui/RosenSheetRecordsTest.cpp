// The records of the route's printed sheets against the kept fixture: every page record (lines
// and texts, their layers and coordinates as text, a hash of each page's bytes with their
// attributes) of each sheet of routes that reach
// every block kind, with and without rule lines, in another angle form, fitted to a width, at a
// fixed scale and on short pages, so that a change in how the sheets are laid out shows in the
// bytes they make. With ALVANE_WRITE_FIGURE_FIXTURES set the test writes the fixture instead, and
// its diff against the kept one names the pages that changed.

#include "RosenSheetRoute.h"
#include "RouteSamples.h"

#include "VCalcFigRecords.h"
#include "VCalcPageText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

using namespace rosentest;

namespace {

constexpr BYTE kAllSheets =
    ROSEN_OUT_MAINSHEET | ROSEN_OUT_SPECSHEET | ROSEN_OUT_MIDSHEET | ROSEN_OUT_MIDELMSHEET | ROSEN_OUT_CALCLIST;

// BP - IP1 (複合円: R 100 then R 200, turning right) - EP.
void CompoundRoute(RosenData& d)
{
    Bp(d, 0, 0, 0.2);
    Row(d, 1, ROSEN_KIND_LINE, 80);
    Row(d, 2, ROSEN_KIND_ARC, 50, 100);
    Row(d, 3, ROSEN_KIND_ARC, 60, 200);
    Row(d, 4, ROSEN_KIND_LINE, 70);
    d.ElmAt(5);
    const char* names[] = {"", "BP", "BC1", "MC1", "EC1", "EP"};
    for (int i = 2; i < 6; ++i) Name(d, i, names[i]);
    d.Calc();
    AddIPs(d, {{2, 4}}, {IPValues{2, 100, 200}}, 5);
}

// BP - EP on one straight: the IP table holds only the two ends.
void StraightRoute(RosenData& d)
{
    Bp(d, 10, 20, 0.5);
    Row(d, 1, ROSEN_KIND_LINE, 100);
    Name(d, 2, "EP");
    d.Calc();
    AddIPs(d, {}, {}, 2);
}

// A line a page, its records and a hash of all their stream bytes (attributes and all), then its
// records as text, in page order.
void PageLines(const VCBuff& pages, std::ostringstream& out)
{
    for (int p = 0; p < pages.GetNum(); ++p) {
        const auto* page = static_cast<const VGdbTbl*>(pages.Get(p));
        std::vector<BYTE> bytes;
        int failed = 0;
        for (int i = 0; i < page->GetDataNum(); ++i) {
            CMemFile f;
            failed += page->GetData(i)->Write(&f, nullptr) ? 0 : 1;
            bytes.insert(bytes.end(), f.Bytes().begin(), f.Bytes().end());
        }
        char line[120];
        std::snprintf(line, sizeof line, "page %d records %d failed %d bytes %zu h=%016llx\n", p, page->GetDataNum(),
                      failed, bytes.size(), static_cast<unsigned long long>(vcalcfigtest::Fnv(bytes)));
        out << line;
        std::string text;
        for (int i = 0; i < page->GetDataNum(); ++i) VCalcPageText(page->GetData(i), "  ", &text);
        out << text;
    }
}

// Every page of e's sheets printed for jkn on A4 landscape, as the print view lays them out.
std::string ElmPages(VSurvCompElm& e, VCmdCalcPrintListJkn jkn, const char* title)
{
    std::ostringstream out;
    out << "[" << title << "]\n";
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    out << "layout " << e.CreateVGdbRecPrintList(VRect(0, 0, 297.0, 210.0), &pages, &jkn) << " pages " << pages.GetNum()
        << "\n";
    PageLines(pages, out);
    pages.Clear(1);
    return out.str();
}

// Every page of the sheets printed for jkn, optionally scaled as the print view asks (mode 51 or
// 52 with the factors sx, sy).
std::string Pages(RosenData& d, VCmdCalcPrintListJkn jkn, const char* title, double paperH = 210.0, int mode = 0,
                  double sx = 1.0, double sy = 1.0)
{
    std::ostringstream out;
    out << "[" << title << "]\n";
    d.InitListForm(nullptr);
    d.HeightToListFormColSize(&jkn, jkn.rowHeight);
    if (mode)
        d.GetVGdbRecPrintListFormMode(mode, &jkn, -1, -1, -1, reinterpret_cast<std::uint64_t>(&sx),
                                      reinterpret_cast<std::int64_t>(&sy));
    VCBuff pages;
    out << "layout " << d.CreateVGdbRecPrintList(VRect(0, 0, 297.0, paperH), &pages, &jkn) << " pages "
        << pages.GetNum() << "\n";
    PageLines(pages, out);
    pages.Clear(1);
    return out.str();
}

} // namespace

TEST(RosenSheetRecords, EverySheetMakesTheKeptRecords)
{
    std::string all;
    {
        Bound b;
        ThreeIPRoute(b.d);
        b.d.title = "本線";
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
        const VCmdCalcPrintListJkn doc = *b.doc.man.GetCalcPrintListJkn();
        all += Pages(b.d, doc, "three IPs");
        VCmdCalcPrintListJkn plain = doc;
        plain.sw = static_cast<BYTE>(plain.sw & ~VCMDCALCLIST_SW_LINE);
        all += Pages(b.d, plain, "three IPs without lines");
        VCmdCalcPrintListJkn dms = doc;
        dms.angForm = 2;
        all += Pages(b.d, dms, "three IPs, angle form 2");
        all += Pages(b.d, doc, "three IPs on short pages", 90.0);
        all += Pages(b.d, doc, "three IPs fitted to 250", 210.0, 52, 250.0, 7.0);
        all += Pages(b.d, doc, "three IPs at 2 x 0.5", 210.0, 51, 2.0, 0.5);
    }
    {
        Bound b;
        SimpleCurveRoute(b.d);
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
        const VCmdCalcPrintListJkn doc = *b.doc.man.GetCalcPrintListJkn();
        all += Pages(b.d, doc, "simple curve");
        b.d.m_OutFlag |= ROSEN_OUT_NOSPPT;
        all += Pages(b.d, doc, "simple curve without its middle point");
    }
    {
        Bound b;
        CompoundRoute(b.d);
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
        all += Pages(b.d, *b.doc.man.GetCalcPrintListJkn(), "compound curve");
    }
    {
        Bound b;
        StraightRoute(b.d);
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
        all += Pages(b.d, *b.doc.man.GetCalcPrintListJkn(), "straight");
    }
    {
        // Typed by hand: the calculation list alone.
        Bound b;
        Bp(b.d, 0, 0, 0);
        Row(b.d, 1, ROSEN_KIND_LINE, 50);
        b.d.ElmAt(2);
        ASSERT_EQ(b.d.Calc(), ROSEN_OK);
        ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
        b.d.m_OutFlag &= static_cast<BYTE>(~kAllSheets);
        all += Pages(b.d, *b.doc.man.GetCalcPrintListJkn(), "typed by hand");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "sheets", all);
}

// The other route calculations' sheets, each as the frame lays out its forms.
TEST(RosenSheetRecords, TheOtherRouteSheetsMakeTheKeptRecords)
{
    VSurvCompDoc doc;
    const VCmdCalcPrintListJkn jkn = *doc.man.GetCalcPrintListJkn();
    VCmdCalcPrintListJkn dms = jkn;
    dms.angForm = 2;
    std::string all;
    {
        YousoAData a;
        a.Init(&doc.man, nullptr);
        SampleCircle(a);
        ASSERT_TRUE(a.Calc().IsEmpty());
        all += ElmPages(a, jkn, "circle elements") + ElmPages(a, dms, "circle elements, angle form 2");
    }
    {
        YousoCData c;
        c.Init(&doc.man, nullptr);
        SampleClothoid(c);
        ASSERT_TRUE(c.Calc().IsEmpty());
        all += ElmPages(c, jkn, "clothoid elements") + ElmPages(c, dms, "clothoid elements, angle form 2");
    }
    {
        JDanData d;
        d.Init(&doc.man, nullptr);
        SampleVerticalCurve(d, 3);
        ASSERT_TRUE(d.Calc().IsEmpty());
        all += ElmPages(d, jkn, "vertical curve");
    }
    for (const double r : {0.0, -30.0}) {
        OffsetData d;
        d.Init(&doc.man, nullptr);
        SampleOffsets(d, r);
        ASSERT_TRUE(d.Calc().IsEmpty());
        all += ElmPages(d, dms, r == 0.0 ? "offsets from a straight" : "offsets from an arc");
    }
    {
        BoundIP b;
        Ip(b.d, "BP", 0, 0);
        Ip(b.d, "IP1", 300, 0, ROSENIP_SIMPLE, 100);
        Ip(b.d, "IP2", 300, 500, ROSENIP_CLOTHOID, 150, 100, 120);
        Ip(b.d, "EP", 900, 1300);
        ASSERT_TRUE(b.d.Calc().finite);
        all += ElmPages(b.d, dms, "route by IP points");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "route_sheets", all);
}
