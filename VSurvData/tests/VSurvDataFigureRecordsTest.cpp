// The records of every area, slope, lat/long and cross-section record's figures against the kept
// fixture, so that a change in how the figures are built shows in what they make.

#include "MenZData.h"
#include "MenZRData.h"
#include "SDanData.h"
#include "SDistData.h"
#include "SMenData.h"
#include "TRIPolyData.h"
#include "VCalcFigRecords.h"
#include "VSurvDataTestUtil.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace vsurvdatatest;

namespace {

// Builds one small record of each kind in a block of its own, dumps its figure as labelled text
// and appends that to one string, which a single check at the end compares. Each block has its own
// document, so no setting or row of one kind reaches the next. Rows are filled by setting their
// fields directly, and the area and slope kinds are recalculated before the dump. The second test
// sends a generated parcel of 1500 corners through the work figure and compares a record count and
// a hash.
template <class E> void Corners(E& e, std::initializer_list<std::array<double, 3>> pts)
{
    int i = 0;
    for (const auto& p : pts) {
        auto* r = e.AddRec();
        r->PtName.Format("P%d", i++);
        r->X = p[0];
        r->Y = p[1];
        r->Flag = MENZREC_POINT;
        if constexpr (std::is_same_v<E, MenZRData>) r->R = p[2];
    }
}

// The side owns the row through its unique_ptr, so the returned pointer stays valid when a later
// push moves the vector's elements. Rows keep the order of the calls.
SDanRec* Break(std::vector<std::unique_ptr<SDanRec>>& side, double dist, double height, const char* name)
{
    side.push_back(std::make_unique<SDanRec>());
    SDanRec* r = side.back().get();
    r->Dist = dist;
    r->Height = height;
    r->PtName = name;
    r->Flag = SDANREC_DATA;
    return r;
}

} // namespace

TEST(VSurvDataFigureRecords, EveryKindMakesTheKeptRecords)
{
    std::string all;
    {
        VSurvCompDoc d;
        // The length and area texts are rounded by the document's manager, so its rounding is set
        // before any text is made.
        FixRounding(d.man);
        MenZData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.Name = "地番";
        e.Info = "情報";
        // The closing side from (100, 200) to (0, 0) crosses the second side at (50, 100). The two
        // loops of 2500 run in opposite directions, so the signed area of these corners is 0.
        Corners(e, {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 200, 0}});
        e.ReCalcMen();
        all += vcalcfigtest::Figures(e, "area by coordinates");
    }
    {
        VSurvCompDoc d;
        FixRounding(d.man);
        MenZRData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.Name = "弧";
        // The radius stands on the row where its side starts: 80 on P1 bends the side to P2. That
        // chord is 100 long, within the 160 a circle of radius 80 can span.
        Corners(e, {{0, 0, 0}, {0, 100, 80}, {100, 100, 0}, {100, 0, 0}});
        e.ReCalcMen();
        all += vcalcfigtest::Figures(e, "area with arcs");
    }
    {
        VSurvCompDoc d;
        FixRounding(d.man);
        TRIPolyData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        AddTwoTrianglesOnOneSide(e);
        all += vcalcfigtest::Figures(e, "triangles");
    }
    {
        VSurvCompDoc d;
        FixRounding(d.man);
        SDistData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        for (double y : {0.0, 10.0, 20.0}) {
            SDistRec* r = e.AddRec();
            r->Y = y;
            r->Flag = SDISTREC_POINT;
        }
        e.ReCalcDist();
        all += vcalcfigtest::Figures(e, "slope distance");
    }
    {
        VSurvCompDoc d;
        FixRounding(d.man);
        SMenData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.MenType = 8;
        // A 10 by 10 plan rising 10 across its width: the sloping sides are 14.142 long and the
        // true area is 141.42, against 100 in plan.
        const double p[4][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 10}, {0, 10, 10}};
        for (const auto& q : p) {
            SMenRec* r = e.AddRec();
            r->X = q[0];
            r->Y = q[1];
            r->H = q[2];
            r->Flag = SMENREC_POINT | SMENREC_HEIGHT;
        }
        e.ReCalcMen();
        all += vcalcfigtest::Figures(e, "slope area");
    }
    {
        VSurvCompDoc d;
        FixRounding(d.man);
        SDanData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.GH = 10;
        e.DL = 5;
        e.PosX = 1000;
        e.PosY = 2000;
        e.PosMode = 1;
        e.HFlag1 = 0xFF;
        e.HFlag2 = 0x01;
        Break(e.LData, 3, 12, "L1");
        Break(e.LData, 4, 11, "");
        Break(e.LData, 5, 9, "L3");
        Break(e.RData, 6, 10, "R1");
        all += vcalcfigtest::Figures(e, "cross-section");
    }
    {
        VSurvCompDoc d;
        ZBLXYData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        // B and L are held in radians, so 35 degrees goes in as about 0.611.
        const double deg = std::acos(-1.0) / 180.0;
        const double rows[3][2] = {{100, 200}, {1, 2}, {300, 400}};
        const char* names[3] = {"", "B", "C"};
        // The middle row lacks bit 0x01 and has coordinates far from the other two, so a change in
        // how that bit is treated shows in the dump.
        const BYTE flags[3] = {0x11, 0x10, 0x11};
        for (int i = 0; i < 3; ++i) {
            ZBLXYRec* r = e.AddRec();
            r->PtName = names[i];
            r->B = 35 * deg;
            r->L = 135 * deg;
            r->X = rows[i][0];
            r->Y = rows[i][1];
            r->Flag = flags[i];
        }
        all += vcalcfigtest::Figures(e, "lat/long to coordinates");
    }
    {
        VSurvCompDoc d;
        ZXYBLData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        int i = 0;
        for (BYTE f : {BYTE(0x10), BYTE(0x00), BYTE(0x11)}) {
            ZXYBLRec* r = e.AddRec();
            r->PtName.Format("Q%d", i);
            r->Flag = f;
            r->X = 5 + i;
            r->Y = 6 - i;
            ++i;
        }
        all += vcalcfigtest::Figures(e, "coordinates to lat/long");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "figures", all);
}

// A parcel long enough that its work figure is drawn in several batches makes, record for record
// and byte for byte, what it made drawn whole: the hash is of the dump the figure made before it
// was drawn in batches.
TEST(VSurvDataFigureRecords, ALongParcelsWorkFigureIsTheWholeFiguresRecords)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    // Info stays empty, so name and area are the only texts beside the side labels: 1500 points, 3
    // single records and 3000 side labels make 4503.
    e.Name = "道路";
    const int n = 1500;
    unsigned seed = 7;
    for (int i = 0; i < n; ++i) {
        // The unsigned product wraps, which gives the same sequence on each run. The top 24 bits
        // scale to 0 up to but not including 1, so r lies from 400 to below 600; the first corner
        // gets about 447.76 at angle 0. As the angle only grows, the outline never crosses itself.
        seed = seed * 1664525u + 1013904223u;
        const double r = 400 + (seed >> 8) / 16777216.0 * 200, a = 6.283185307179586 * i / n;
        auto* row = e.AddRec();
        row->PtName.Format("B%d", i + 1);
        row->X = r * std::cos(a);
        row->Y = r * std::sin(a);
        row->Flag = MENZREC_POINT;
    }
    e.ReCalcMen();
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(e.SetVGdbRecCalcVShape(work.get()), 1);
    // A point per corner, the outline, the name and area texts, a length and a direction a side.
    ASSERT_EQ(work->GetDataNum(), n + 3 + 2 * n);
    std::ostringstream out;
    vcalcfigtest::DumpRecords(work.get(), out);
    const std::string dump = out.str();
    // The hash depends on n, the seed and the radius formula as much as on the drawing code, so
    // changing one of those inputs changes it too.
    EXPECT_EQ(vcalcfigtest::Fnv(std::vector<BYTE>(dump.begin(), dump.end())), 0x88fdc6e9161f269dull);
}
