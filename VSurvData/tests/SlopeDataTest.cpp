// Slope areas and slope distances: parcels in plan and on the slope, checked against plan areas
// on tilted planes; segments and their signed total; units; point-file marks moved to closing
// rows.

#include "SDistData.h"
#include "SMenData.h"
#include "VSurvDataTestUtil.h"

#include <cmath>
#include <random>

using namespace vsurvdatatest;

namespace {

struct Q {
    double x, y;
    double h = NAN; // NaN: no height
    BYTE extra = 0;
};

template <class E, class R> void FillPts(E& e, std::initializer_list<Q> pts, BYTE point, BYTE height)
{
    for (const Q& q : pts) {
        R* r = e.AddRec();
        r->X = q.x;
        r->Y = q.y;
        r->Flag = static_cast<BYTE>(point | q.extra);
        if (!std::isnan(q.h)) {
            r->H = q.h;
            r->Flag |= height;
        }
    }
}

void Men(SMenData& e, std::initializer_list<Q> pts)
{
    FillPts<SMenData, SMenRec>(e, pts, SMENREC_POINT, SMENREC_HEIGHT);
}
void Dist(SDistData& e, std::initializer_list<Q> pts)
{
    FillPts<SDistData, SDistRec>(e, pts, SDISTREC_POINT, SDISTREC_HEIGHT);
}

double Area(int mode, std::initializer_list<Q> pts, bool reverse = false)
{
    SMenData e;
    e.MenMode = mode;
    std::vector<Q> v(pts);
    if (reverse) std::reverse(v.begin(), v.end());
    for (const Q& q : v) Men(e, {q});
    e.ReCalcMen();
    EXPECT_EQ(e.CalcFlag & 1, 1);
    return e.TotalMen;
}

} // namespace

// The Parts' parcels: the flat and tilted squares, the concave parcel in both modes and orders,
// and points on one line whose heights make vertical triangles.
TEST(SMenData, ParcelAreas)
{
    const auto flat = {Q{0, 0, 5}, Q{10, 0, 5}, Q{10, 10, 5}, Q{0, 10, 5}};
    EXPECT_NEAR(Area(0, flat), 100.0, 1e-9);
    EXPECT_NEAR(Area(1, flat), 100.0, 1e-9);
    const auto tilted = {Q{0, 0, 0}, Q{10, 0, 0}, Q{10, 10, 10}, Q{0, 10, 10}};
    EXPECT_NEAR(Area(1, tilted), 141.42135623730951, 1e-9);
    EXPECT_NEAR(Area(0, tilted), 100.0, 1e-9);
    const auto concave = {Q{0, 0}, Q{30, 0}, Q{30, 20}, Q{20, 20}, Q{20, 5}, Q{10, 5}, Q{10, 20}, Q{0, 20}};
    for (int mode : {0, 1})
        for (bool rev : {false, true}) EXPECT_NEAR(Area(mode, concave, rev), 450.0, 1e-9) << mode << rev;
    EXPECT_NEAR(Area(1, {Q{0, 0, 0}, Q{10, 0, 5}, Q{20, 0, 0}, Q{30, 0, 0}}), 50.0, 1e-9);
    EXPECT_NEAR(Area(0, {Q{0, 0, 0}, Q{10, 0, 5}, Q{20, 0, 0}, Q{30, 0, 0}}), 0.0, 1e-12);
    // A height on only one end: that side in plan.
    EXPECT_NEAR(Area(1, {Q{0, 0, 3}, Q{10, 0}, Q{0, 10}}), 50.0, 1e-9);
}

// Random convex parcels whose heights lie on one plane z = ax + by + c: the slope area is the
// plan area times √(1 + a² + b²).
TEST(SMenData, RandomPlanesScalePlanArea)
{
    std::mt19937 rng(267);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int t = 0; t < 300; ++t) {
        const double a = u(rng), b = u(rng), c = 50 * u(rng);
        const int n = 3 + t % 8;
        SMenData plan, slope;
        plan.MenMode = 0;
        const double cx = 100 * u(rng), cy = 100 * u(rng), r = 5 + 50 * std::fabs(u(rng));
        for (int k = 0; k < n; ++k) {
            const double ang = 2 * M_PI * k / n + 0.3 * u(rng) / n;
            const double x = cx + r * std::cos(ang), y = cy + r * std::sin(ang);
            Men(plan, {Q{x, y}});
            Men(slope, {Q{x, y, a * x + b * y + c}});
        }
        plan.ReCalcMen();
        slope.ReCalcMen();
        ASSERT_EQ(slope.CalcFlag & 1, 1) << t;
        const double want = plan.TotalMen * std::sqrt(1 + a * a + b * b);
        ASSERT_NEAR(slope.TotalMen, want, 1e-9 * want) << t;
    }
}

// Parcels by marks: the second subtracted; plane mode drops a mark off a row that no longer
// closes, slope mode keeps it; an uncuttable parcel is reported, not counted as 0 m².
TEST(SMenData, ParcelsMarksAndUncut)
{
    SMenData e;
    e.MenMode = 0;
    Men(e, {Q{0, 0}, Q{10, 0}, Q{10, 10, NAN, SMENREC_UP}, Q{0, 0}, Q{2, 0, NAN, SMENREC_MINUS}, Q{2, 2}});
    e.AddRec();
    e.Rec(1)->Flag |= SMENREC_MINUS;
    e.ReCalcMen();
    EXPECT_NEAR(e.TotalMen, 50.0 + 2.0, 1e-9);
    EXPECT_EQ(e.GetLastIdx(), 5);
    EXPECT_NEAR(e.GetMenseki(5), 2.0, 1e-9);
    EXPECT_EQ(e.Rec(1)->Flag & SMENREC_MINUS, 0);
    EXPECT_EQ(e.Rec(4)->Flag & SMENREC_MINUS, 0);
    e.Rec(5)->Flag |= SMENREC_MINUS;
    e.ReCalcMen();
    EXPECT_NEAR(e.GetMenseki(5), -2.0, 1e-9);
    EXPECT_NEAR(e.TotalMen, 50.0 - 2.0, 1e-9);
    EXPECT_NEAR(e.Rec(5)->Men, 2.0, 1e-9);
    // A self-crossing parcel the ear clipping cannot cut (found among random ones with a fixed
    // seed): reported and the record left not computed, never 0 m² counted silently.
    std::mt19937 rng(108);
    std::uniform_real_distribution<double> u(0.0, 10.0);
    bool found = false;
    for (int t = 0; t < 5000 && !found; ++t) {
        SMenData s;
        for (int k = 0; k < 7; ++k) Men(s, {Q{u(rng), u(rng)}});
        s.ReCalcMen();
        if (s.UncutIdx.empty()) continue;
        found = true;
        EXPECT_EQ(s.UncutIdx, std::vector<int>{6});
        EXPECT_EQ(s.CalcFlag & 1, 0);
        EXPECT_EQ(s.Rec(6)->Men, 0.0);
        EXPECT_EQ(s.TotalMen, 0.0);
    }
    EXPECT_TRUE(found);
}

// The eleven units, and zero as zero in every one.
TEST(SMenData, Units)
{
    SMenData e;
    const struct {
        int type;
        double m2, want;
        const char* text;
    } cases[] = {{7, 4046.8564224, 1.0, "ac"},
                 {8, 100.0, 30.25, "坪"},
                 {0, 2.0, 2.0, "㎡"},
                 {6, 100.0, 1.0, "a"},
                 {11, 100.0, 0.0, ""}};
    for (const auto& c : cases) {
        e.MenType = c.type;
        EXPECT_NEAR(e.GetMensekiM2toMen(c.m2), c.want, 1e-12) << c.type;
        EXPECT_EQ(e.GetMenType(), CString(c.text));
    }
    for (int t = 0; t <= 10; ++t) {
        e.MenType = t;
        EXPECT_EQ(e.GetMensekiM2toMen(0.0), 0.0);
    }
}

// A block's flags 0, 0x04|0x08, 0: the mark moves to the closing rows, so the second parcel is
// subtracted after the computation; the same for distances with 0, 0, 4|8, 0.
TEST(SlopeData, PointFileMarksMoveToClosingRows)
{
    SMenData e;
    e.MenMode = 0;
    e.SetVBLXYRows({{0, 0, 0, 0}, {10, 0, 0, 0x0C}, {10, 10, 0, 0}});
    ASSERT_EQ(e.GetRecNum(), 3);
    EXPECT_EQ(e.Rec(0)->Flag, SMENREC_POINT | SMENREC_UP);
    EXPECT_EQ(e.Rec(2)->Flag, SMENREC_POINT | SMENREC_MINUS);
    SDistData d;
    d.SetVBLXYRows({{0, 0, 0, 0}, {0, 10, 0, 0}, {5, 5, 1, 0x0E}, {5, 13, 0, 0}});
    EXPECT_EQ(d.Rec(1)->Flag, SDISTREC_POINT | SDISTREC_UP);
    EXPECT_EQ(d.Rec(2)->Flag, SDISTREC_POINT | SDISTREC_HEIGHT);
    EXPECT_EQ(d.Rec(3)->Flag, SDISTREC_POINT | SDISTREC_MINUS);
    d.ReCalcDist();
    EXPECT_NEAR(d.TotalDist, 10.0 - 8.0, 1e-12);
}

// Section distances 0, 5, 2 in slope mode (5 and 0 in plan), and segments A-B 10 and C-D 8 with
// the second subtracted: total 2.
TEST(SDistData, SectionsSegmentsAndTotal)
{
    SDistData e;
    Dist(e, {Q{0, 0, 0}, Q{3, 4, 0}, Q{3, 4, 2}});
    e.ReCalcDist();
    EXPECT_EQ(e.CalcFlag & 1, 1);
    EXPECT_DOUBLE_EQ(e.Rec(0)->Dist2, 0.0);
    EXPECT_DOUBLE_EQ(e.Rec(1)->Dist2, 5.0);
    EXPECT_DOUBLE_EQ(e.Rec(2)->Dist2, 2.0);
    EXPECT_DOUBLE_EQ(e.Rec(2)->Dist, 7.0);
    e.DistMode = 0;
    e.ReCalcDist();
    EXPECT_DOUBLE_EQ(e.Rec(2)->Dist2, 0.0);
    EXPECT_DOUBLE_EQ(e.Rec(2)->Dist, 5.0);

    SDistData s;
    Dist(s, {Q{0, 0}, Q{10, 0, NAN, SDISTREC_UP}, Q{20, 0}, Q{28, 0, NAN, SDISTREC_MINUS}});
    s.Rec(0)->Flag |= SDISTREC_MINUS;
    s.AddRec()->Flag = SDISTREC_UP;
    s.ReCalcDist();
    EXPECT_DOUBLE_EQ(s.Rec(1)->Dist, 10.0);
    EXPECT_DOUBLE_EQ(s.GetDist(3), -8.0);
    EXPECT_DOUBLE_EQ(s.TotalDist, 2.0);
    EXPECT_DOUBLE_EQ(s.Rec(2)->Dist2, 0.0);
    EXPECT_EQ(s.IsDist2OK(2), 0);
    EXPECT_EQ(s.IsDist2OK(0), 0);
    EXPECT_EQ(s.Rec(0)->Flag & SDISTREC_MINUS, 0);
    EXPECT_EQ(s.GetDist(-1), 0.0);
    EXPECT_EQ(s.GetDist(s.GetRecNum()), 0.0);
}

TEST(SDistData, Units)
{
    SDistData e;
    e.DistType = 5;
    EXPECT_DOUBLE_EQ(e.GetDistM2toDist(1609.344), 1.0);
    EXPECT_EQ(e.GetDistType(), CString("mile"));
    e.DistType = 7;
    EXPECT_DOUBLE_EQ(e.GetDistM2toDist(3927.26), 1.0);
    e.DistType = 9;
    EXPECT_EQ(e.GetDistM2toDist(10.0), 0.0);
    EXPECT_EQ(e.GetDistType(), CString());
    for (int t = 0; t <= 8; ++t) {
        e.DistType = t;
        EXPECT_EQ(e.GetDistM2toDist(0.0), 0.0);
    }
}

// CSV of both: the summary line with its unit as a field of its own, rows without a point left
// out, values converted without a unit.
TEST(SlopeData, CsvLines)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    SMenData m;
    ASSERT_EQ(m.Init(&d.man, nullptr), 1);
    m.MenType = 8;
    Men(m, {Q{0, 0, 1}, Q{10, 0}, Q{10, 10}, Q{0, 10}});
    m.Rec(0)->PtName = "A";
    m.AddRec();
    m.ReCalcMen();
    EXPECT_EQ(Csv(m), std::string("斜面積計算\r\n\r\n斜面積,30.25,坪\r\n\r\n点名,X座標,Y座標,標高,面積\r\n"
                                  "A,0.000,0.000,1.000,\r\n,10.000,0.000,,\r\n,10.000,10.000,,\r\n"
                                  ",0.000,10.000,,30.25\r\n"));
    EXPECT_NE(Html(m).find("30.25坪"), std::string::npos);
    SDistData s;
    ASSERT_EQ(s.Init(&d.man, nullptr), 1);
    s.DistType = 3;
    s.DistMode = 0;
    Dist(s, {Q{0, 0}, Q{0, 3.048}});
    s.ReCalcDist();
    EXPECT_EQ(Csv(s), std::string("斜距離計算\r\n\r\n平距離,10.000,feet\r\n\r\n点名,X座標,Y座標,標高,区間距離,距離\r\n"
                                  ",0.000,0.000,,,\r\n,0.000,3.048,,10.000,10.000\r\n"));
}

// A parcel whose corners cross (typed in the wrong order): no plan or slope area, the record not
// computed, the crossing sides named; the heights make no difference.
TEST(SMenData, SelfCrossingParcelIsRefusedInBothModes)
{
    for (int mode : {0, 1}) {
        SMenData e;
        e.MenMode = mode;
        Men(e, {Q{0, 0, 1}, Q{10, 10, 2}, Q{10, 0, 3}, Q{0, 10, 4}});
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) e.Rec(i)->PtName = names[i];
        e.ReCalcMen();
        EXPECT_EQ(e.CalcFlag & 1, 0) << mode;
        EXPECT_EQ(e.TotalMen, 0.0) << mode;
        EXPECT_EQ(e.Rec(3)->Men, 0.0) << mode;
        EXPECT_EQ(e.CrossText, CString("辺 A-B と辺 C-D が交差しています。点の順序を確認して下さい。")) << mode;
    }
}
