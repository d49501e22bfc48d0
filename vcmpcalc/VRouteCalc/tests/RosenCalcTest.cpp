// The chain of elements and the points laid out along it, checked against the textbook formulas
// and a numerical integration of the clothoid written here.

#include "RosenTestData.h"

#include "RosenGeom.h"
#include "VClo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rosentest;

namespace {

double Deg(double r) { return r * 180.0 / kPi; }

std::vector<std::string> Names(const RosenData& d, BYTE kind = ROSENPT_CENTRE)
{
    std::vector<std::string> out;
    for (const auto& p : d.m_PtList)
        if (p->m_Kind == kind) out.push_back(Text(p->m_Name));
    return out;
}

std::vector<double> Dists(const RosenData& d)
{
    std::vector<double> out;
    for (const auto& p : d.m_PtList)
        if (p->m_Kind == ROSENPT_CENTRE) out.push_back(p->m_Dist);
    return out;
}

} // namespace

TEST(RosenCalc, StraightEndsWithStationAndEndRow)
{
    Bound b;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_LINE, 100);
    b.d.ElmAt(2);
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    const RosenElmRec* e = b.d.Elm(2);
    EXPECT_NEAR(e->m_X, 100, 1e-9);
    EXPECT_NEAR(e->m_Y, 0, 1e-9);
    EXPECT_NEAR(e->m_Dir, 0, 1e-12);
    EXPECT_EQ(Text(e->m_Sta), "5+0");
    EXPECT_EQ(e->m_Kind, ROSEN_KIND_END);
    EXPECT_TRUE(b.d.IsCalc());

    // The direction point in use turns BP towards it.
    RosenElmRec* ip = b.d.Elm(0);
    ip->m_X = 10;
    ip->m_Y = 10;
    ip->m_Flag = ROSENELM_GIVEN;
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    EXPECT_NEAR(Deg(b.d.Elm(1)->m_Dir), 45.0, 1e-9);
}

// With the distances taken from the stations, the BP station shifts every station after it.
TEST(RosenCalc, StationDistancesFromTheTypedBp)
{
    Bound b;
    Bp(b.d, 0, 0, 0);
    b.d.Elm(1)->m_Sta = "2+0";
    b.d.m_OutFlag &= static_cast<BYTE>(~ROSEN_OUT_NOSTADIST);
    Row(b.d, 1, ROSEN_KIND_LINE, 15);
    b.d.ElmAt(2);
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    EXPECT_EQ(Text(b.d.Elm(2)->m_Sta), "2+15");
}

TEST(RosenCalc, CircleTurnsRightAndLeft)
{
    for (bool left : {false, true}) {
        Bound b;
        Bp(b.d, 0, 0, 0);
        Row(b.d, 1, ROSEN_KIND_ARC, 100 * kPi / 2, 100, 100, left);
        b.d.ElmAt(2);
        ASSERT_EQ(b.d.Calc(), ROSEN_OK);
        EXPECT_NEAR(b.d.Elm(2)->m_X, 100, 1e-9);
        EXPECT_NEAR(b.d.Elm(2)->m_Y, left ? -100 : 100, 1e-9);
        EXPECT_NEAR(Deg(b.d.Elm(2)->m_Dir), left ? 270 : 90, 1e-9);
    }
}

// Entry and exit clothoids against the integrated tangent: A 100, L 100 each, turning right.
TEST(RosenCalc, ClothoidsAgreeWithIntegration)
{
    Bound b;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_CLOIN, 100, 0, 100);
    Row(b.d, 2, ROSEN_KIND_CLOOUT, 100, 0, 100);
    b.d.ElmAt(3);
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    const double A2 = 100.0 * 100.0;
    const Pos in = Integrate([&](double s) { return s * s / (2 * A2); }, 100);
    EXPECT_NEAR(in.x, 97.528769, 1e-6);
    EXPECT_NEAR(in.y, 16.371405, 1e-6);
    EXPECT_NEAR(b.d.Elm(2)->m_X, in.x, 1e-6);
    EXPECT_NEAR(b.d.Elm(2)->m_Y, in.y, 1e-6);
    EXPECT_NEAR(b.d.Elm(2)->m_Dir, 0.5, 1e-9);
    // The exit clothoid leaves radius A²/L = 100 and runs out to the tangent.
    EXPECT_NEAR(b.d.Elm(2)->m_R, 100.0, 1e-9);
    const Pos both = Integrate(
        [&](double s) {
            if (s <= 100) return s * s / (2 * A2);
            const double u = s - 100;
            return 0.5 + (200 * u - u * u / 2 - 100 * u) / A2;
        },
        200, 40000);
    EXPECT_NEAR(both.x, 163.999850, 1e-6);
    EXPECT_NEAR(both.y, 89.593526, 1e-6);
    EXPECT_NEAR(b.d.Elm(3)->m_X, both.x, 1e-6);
    EXPECT_NEAR(b.d.Elm(3)->m_Y, both.y, 1e-6);
    EXPECT_NEAR(b.d.Elm(3)->m_Dir, 1.0, 1e-9);
    // Every point along the exit section lies on the integrated curve, not only its end.
    for (double m : {10.0, 37.5, 80.0}) {
        double x = 0, y = 0, dir = 0;
        RosenElmPos(*b.d.Elm(2), m, &x, &y, &dir);
        const Pos at = Integrate(
            [&](double s) {
                if (s <= 100) return s * s / (2 * A2);
                const double u = s - 100;
                return 0.5 + (200 * u - u * u / 2 - 100 * u) / A2;
            },
            100 + m, 40000);
        EXPECT_NEAR(x, at.x, 1e-6);
        EXPECT_NEAR(y, at.y, 1e-6);
        EXPECT_NEAR(dir, at.dir, 1e-9);
    }
}

// The input modes derive the third value from A² = R·L; an entry clothoid typed "LR" or "AR"
// leaves the tangent and reaches R at its end, so it lies where the same "LA" clothoid lies.
TEST(RosenCalc, InputModesDeriveAndAgree)
{
    RosenElmRec r;
    r.m_Kind = ROSEN_KIND_CLOOUT;
    r.m_InMode = ROSEN_INMODE_LR;
    r.m_R = 200;
    r.m_Len = 50;
    RosenDeriveClothoid(&r);
    EXPECT_NEAR(r.m_A, 100, 1e-9);
    r.m_InMode = ROSEN_INMODE_AR;
    r.m_Len = 0;
    RosenDeriveClothoid(&r);
    EXPECT_NEAR(r.m_Len, 50, 1e-9);
    r.m_InMode = ROSEN_INMODE_LR;
    r.m_A = 7;
    r.m_R = 0;
    RosenDeriveClothoid(&r);
    EXPECT_EQ(r.m_A, 0.0);

    Pos ends[3];
    for (BYTE mode : {ROSEN_INMODE_LA, ROSEN_INMODE_LR, ROSEN_INMODE_AR}) {
        Bound b;
        Bp(b.d, 0, 0, 0);
        Row(b.d, 1, ROSEN_KIND_CLOIN, mode == ROSEN_INMODE_AR ? 0 : 50, 200, mode == ROSEN_INMODE_LR ? 0 : 100, false,
            mode);
        b.d.ElmAt(2);
        ASSERT_EQ(b.d.Calc(), ROSEN_OK);
        ends[mode] = Pos{b.d.Elm(2)->m_X, b.d.Elm(2)->m_Y, b.d.Elm(2)->m_Dir};
        EXPECT_NEAR(b.d.Elm(1)->m_A, 100, 1e-9);
        EXPECT_NEAR(b.d.Elm(1)->m_Len, 50, 1e-9);
    }
    const Pos in = Integrate([](double s) { return s * s / 20000.0; }, 50);
    for (const Pos& e : ends) {
        EXPECT_NEAR(e.x, in.x, 1e-6);
        EXPECT_NEAR(e.y, in.y, 1e-6);
        // Radius 200 at the end: the tangent has turned L/(2R).
        EXPECT_NEAR(e.dir, 50.0 / 400.0, 1e-9);
    }
}

TEST(RosenCalc, ArcQuantitiesAgreeWithTextbook)
{
    RosenElmRec arcRow, end;
    arcRow.m_R = 100;
    arcRow.m_Len = 100 * kPi / 2;
    end.m_X = 100;
    end.m_Y = 100;
    const RosenArc a = RosenArcOf(arcRow, end);
    const double h = kPi / 4;
    EXPECT_NEAR(a.IA, kPi / 2, 1e-9);
    EXPECT_NEAR(a.TL, 100 * std::tan(h), 1e-9);
    EXPECT_NEAR(a.SL, 100 * (1 / std::cos(h) - 1), 1e-9);
    EXPECT_NEAR(a.chord, 2 * 100 * std::sin(h), 1e-9);
    EXPECT_NEAR(a.M, 100 * (1 - std::cos(h)), 1e-9);
    EXPECT_NEAR(a.SL, 41.42136, 1e-5);
    EXPECT_NEAR(a.M, 29.28932, 1e-5);
    EXPECT_NEAR(a.cx, 0, 1e-9);
    EXPECT_NEAR(a.cy, 100, 1e-9);

    const RosenClo o = RosenCloOf(100, 100);
    const Pos in = Integrate([](double s) { return s * s / 20000.0; }, 100);
    EXPECT_NEAR(o.X, in.x, 1e-6);
    EXPECT_NEAR(o.Y, in.y, 1e-6);
    EXPECT_NEAR(o.R, 100, 1e-9);
    EXPECT_NEAR(o.tau, 0.5, 1e-12);
    // The shift of the circle: its centre lies R + ΔR off the main tangent at XM.
    EXPECT_NEAR(o.XM, o.X - 100 * std::sin(0.5), 1e-9);
    EXPECT_NEAR(o.dR, o.Y + 100 * std::cos(0.5) - 100, 1e-9);
}

// A zero radius, parameter or interval is refused before anything divides by it; nothing
// non-finite is written into the rows.
TEST(RosenCalc, ZeroValuesAreRefused)
{
    struct Case {
        BYTE kind, mode;
        double len, R, A;
        int status;
    };
    for (const Case& c : {Case{ROSEN_KIND_ARC, 0, 50, 0, 100, ROSEN_ERR_RADIUS},
                          Case{ROSEN_KIND_CLOIN, ROSEN_INMODE_LA, 50, 0, 0, ROSEN_ERR_PARAM},
                          Case{ROSEN_KIND_CLOOUT, ROSEN_INMODE_LR, 50, 0, 100, ROSEN_ERR_PARAM},
                          Case{ROSEN_KIND_CLOIN, ROSEN_INMODE_AR, 0, 100, 0, ROSEN_ERR_PARAM}}) {
        Bound b;
        Bp(b.d, 0, 0, 0);
        Row(b.d, 1, ROSEN_KIND_LINE, 10);
        Row(b.d, 2, c.kind, c.len, c.R, c.A, false, c.mode);
        b.d.ElmAt(3);
        int row = -1;
        EXPECT_EQ(b.d.Calc(&row), c.status);
        EXPECT_EQ(row, 2);
        EXPECT_FALSE(b.d.IsCalc());
        EXPECT_FALSE(RosenData::StatusText(c.status, row).IsEmpty());
        EXPECT_EQ(b.d.Elm(3)->m_X, 0.0);
    }
    Bound b;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_LINE, 10);
    b.d.ElmAt(2);
    b.d.m_StaPitch = 0;
    EXPECT_EQ(b.d.Calc(), ROSEN_ERR_STAPITCH);
    b.d.m_StaPitch = 20;
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    b.d.m_CalcPitch = 0;
    EXPECT_EQ(b.d.MakePoints(-1), ROSEN_ERR_CALCPITCH);
    EXPECT_TRUE(b.d.m_PtList.empty());
}

TEST(RosenPoints, StraightIntervalPointsAndEnd)
{
    Bound b;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_LINE, 50);
    b.d.ElmAt(2)->m_Name = "EP";
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    // Nothing happens while the chain is stale.
    b.d.Invalidate();
    EXPECT_EQ(b.d.MakePoints(-1), ROSEN_ERR_NOTCALC);
    EXPECT_TRUE(b.d.m_PtList.empty());
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    EXPECT_EQ(Names(b.d), (std::vector<std::string>{"BP", "BP№1", "BP№2", "EP"}));
    EXPECT_EQ(Dists(b.d), (std::vector<double>{0, 20, 40, 50}));
    EXPECT_EQ(Text(b.d.m_PtList[3]->m_Sta), "2+10");
    EXPECT_NEAR(b.d.m_PtList[3]->m_X, 50, 1e-9);
    EXPECT_TRUE(b.d.m_Flag & ROSEN_FLAG_PTS);
    EXPECT_EQ(b.d.m_SelElm, -1);

    // 単路線 of the same element starting 10 m along the route: its first interval point is at 20.
    Bound c;
    Bp(c.d, 0, 0, 0);
    Row(c.d, 1, ROSEN_KIND_LINE, 10);
    Row(c.d, 2, ROSEN_KIND_LINE, 40);
    c.d.ElmAt(3);
    ASSERT_EQ(c.d.Calc(), ROSEN_OK);
    ASSERT_EQ(c.d.MakePoints(2), ROSEN_OK);
    EXPECT_EQ(c.d.m_SelElm, 2);
    EXPECT_EQ(Dists(c.d), (std::vector<double>{0, 10, 30, 40}));
    EXPECT_EQ(Text(c.d.m_PtList[1]->m_Sta), "1+0");
}

// Station points are placed in distance order; one exactly on an interval point is not placed,
// one just after it follows it.
TEST(RosenPoints, StationPointsOrderedBetweenIntervals)
{
    Bound b;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_LINE, 100);
    b.d.ElmAt(2);
    const char* stas[] = {"4+0", "1+0", "3+0", "2+0"};
    for (int i = 0; i < 4; ++i) {
        b.d.StaAt(i)->m_Name.Format("K%d", i);
        b.d.StaAt(i)->m_Sta = stas[i];
        b.d.StaAt(i)->m_Flag = ROSENSTA_GIVEN;
    }
    std::vector<double> order;
    for (RosenStaRec* s : b.d.OrderedStations(false)) order.push_back(s->m_Dist);
    EXPECT_EQ(order, (std::vector<double>{20, 40, 60, 80}));

    b.d.m_StaPtList.clear();
    b.d.StaAt(0)->m_Name = "K40";
    b.d.StaAt(0)->m_Sta = "2+0";
    b.d.StaAt(0)->m_Flag = ROSENSTA_GIVEN;
    b.d.StaAt(1)->m_Name = "K41";
    b.d.StaAt(1)->m_Sta = "2+1";
    b.d.StaAt(1)->m_Flag = ROSENSTA_GIVEN;
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    const std::vector<std::string> names = Names(b.d);
    EXPECT_EQ(std::count(names.begin(), names.end(), "K40"), 0);
    const auto at = std::find(names.begin(), names.end(), "K41");
    ASSERT_NE(at, names.end());
    EXPECT_EQ(*(at - 1), "BP№2");
    EXPECT_NEAR(b.d.m_PtList[static_cast<size_t>(at - names.begin())]->m_X, 41, 1e-9);
}

// Each centre point is followed by its right and left stakes on the normal.
TEST(RosenPoints, WidthStakes)
{
    Bound b;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_LINE, 20);
    b.d.ElmAt(2)->m_Name = "EP";
    b.d.m_RightWidth = 5;
    b.d.m_LeftWidth = 3;
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    ASSERT_EQ(b.d.m_PtList.size(), 6u);
    const RosenPtRec& r = *b.d.m_PtList[1];
    const RosenPtRec& l = *b.d.m_PtList[2];
    EXPECT_EQ(Text(r.m_Name), "BPR5");
    EXPECT_EQ(Text(l.m_Name), "BPL3");
    EXPECT_EQ(r.m_Kind, ROSENPT_RIGHT);
    EXPECT_EQ(l.m_Width, -3.0);
    // Heading north (+X), right is east (+Y).
    EXPECT_NEAR(r.m_Y, 5, 1e-9);
    EXPECT_NEAR(l.m_Y, -3, 1e-9);
    EXPECT_EQ(Text(b.d.m_PtList[4]->m_Name), "EPR5");
}

// The middle of every simple curve of the IP route is a station point SP<n>; the circle run puts
// it at the arc's middle.
TEST(RosenPoints, SimpleCurveMiddlePoints)
{
    Bound b;
    RosenData& d = b.d;
    Bp(d, 0, 0, 0);
    Row(d, 1, ROSEN_KIND_LINE, 30);
    Row(d, 2, ROSEN_KIND_ARC, 40, 100);
    d.ElmAt(3);
    for (BYTE t : {0, 1, 0}) {
        auto ip = std::make_unique<RosenIPRec>();
        ip->m_Type = t;
        d.m_IPList.push_back(std::move(ip));
    }
    d.m_OutFlag &= static_cast<BYTE>(~ROSEN_OUT_NOSPPT);
    d.MakeSpList();
    ASSERT_EQ(d.m_SpList.size(), 1u);
    EXPECT_EQ(Text(d.m_SpList[0]->m_Name), "SP1");
    EXPECT_EQ(d.m_SpList[0]->m_Dist, 50.0);
    ASSERT_EQ(d.Calc(), ROSEN_OK);
    ASSERT_EQ(d.MakePoints(-1), ROSEN_OK);
    const std::vector<std::string> names = Names(d);
    const auto at = std::find(names.begin(), names.end(), "SP1");
    ASSERT_NE(at, names.end());
    const RosenPtRec& sp = *d.m_PtList[static_cast<size_t>(at - names.begin())];
    double x, y, dir;
    RosenElmPos(*d.Elm(2), 20, &x, &y, &dir);
    EXPECT_NEAR(sp.m_X, x, 1e-9);
    EXPECT_NEAR(sp.m_Y, y, 1e-9);

    d.m_OutFlag |= ROSEN_OUT_NOSPPT;
    d.MakeSpList();
    EXPECT_TRUE(d.m_SpList.empty());
}

// The report rows: main points flagged, every row's chord towards the next one; an element that
// is not the last keeps its end out of the list but aims its last chord at it.
TEST(RosenPoints, ReportRowsChords)
{
    Bound b;
    Bp(b.d, 0, 0, 0);
    Row(b.d, 1, ROSEN_KIND_LINE, 30);
    Row(b.d, 2, ROSEN_KIND_LINE, 30);
    b.d.ElmAt(3);
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    std::vector<std::unique_ptr<RosenListPtRec>> rows;
    b.d.m_TotalDist = 0;
    b.d.ListPts(1, 0, {}, &rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->m_Flag, ROSENLIST_MAIN);
    EXPECT_EQ(rows[1]->m_Flag, 0);
    EXPECT_NEAR(rows[0]->m_ChordLen, 20, 1e-9);
    EXPECT_NEAR(rows[1]->m_ChordLen, 10, 1e-9);
    EXPECT_NEAR(rows[0]->m_CrossAng, kPi / 2, 1e-9);
}
