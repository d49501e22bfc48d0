// The radial and inverse calculations: their worked examples, random stations checked against
// formulas written here, the free station against a two-circle intersection of its own, the stored
// blocks byte for byte, and the reports and printed sheets they make.

#include "TravTestData.h"

#include "CMemFile.h"
#include "TravFigure.h"
#include "TravRadial.h"
#include "TravSheet.h"
#include "VCadCalcGrp.h"
#include "VFreeStation.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VSurvCompHtmlReaders.h"
#include "VTestBytes.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace travtest;

namespace {

const double kDeg = kPi / 180.0;

// The direction and the clockwise angle as a surveyor writes them: atan2 of east over north, and
// the difference of two directions brought into one turn.
double Dir(double sx, double sy, double tx, double ty)
{
    const double a = std::atan2(ty - sy, tx - sx);
    return a < 0 ? a + 2 * kPi : a;
}
double Turn(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}
// Angles equal on the circle (0 and a hair below 2pi count as equal).
double AngleGap(double a, double b)
{
    const double d = std::fabs(Turn(a) - Turn(b));
    return std::min(d, 2 * kPi - d);
}

std::vector<TravObsRec> Rows(std::initializer_list<std::pair<double, double>> pts)
{
    std::vector<TravObsRec> rows;
    for (const auto& p : pts) {
        TravObsRec r;
        r.x = p.first;
        r.y = p.second;
        r.flags = TRAVOBS_INPUT;
        rows.push_back(r);
    }
    return rows;
}

// Two circles by the law of cosines at A: the angle between A→B and A→P, both ways round.
int Circles(double ax, double ay, double ra, double bx, double by, double rb, double* p)
{
    const double d = std::hypot(bx - ax, by - ay);
    if (d > ra + rb || d < std::fabs(ra - rb) || d == 0) return 0;
    const double base = std::atan2(by - ay, bx - ax);
    const double c = std::acos(std::clamp((ra * ra + d * d - rb * rb) / (2 * ra * d), -1.0, 1.0));
    p[0] = ax + ra * std::cos(base + c);
    p[1] = ay + ra * std::sin(base + c);
    p[2] = ax + ra * std::cos(base - c);
    p[3] = ay + ra * std::sin(base - c);
    return 2;
}

class ByteBuilder : public VByteBuilderT<ByteBuilder> {
public:
    ByteBuilder& pt(std::int32_t no, const char* name, double x, double y, double a, BYTE flags)
    {
        return i32(no).text(name).f64(x).f64(y).f64(a).u8(flags);
    }
    ByteBuilder& row(std::int32_t no, const char* name, double v1, double v2, double v3, double v4, double v5,
                     BYTE flags)
    {
        return i32(no).text(name).f64(v1).f64(v2).f64(v3).f64(v4).f64(v5).u8(flags);
    }
};

Bytes Stored(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return Bytes(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
}

std::unique_ptr<VCParts> Work(unsigned int id) { return std::unique_ptr<VCParts>(VCadCreateCalcWork(id)); }

std::string Csv(VTravData& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

} // namespace

// The worked examples: a target north-east of a north-oriented station, a target on the station,
// a target on the backsight, the chain and the single station on the same points, and a backsight
// given by a point behind the station.
TEST(RadialCalc, InverseExamples)
{
    TravPtRec k[2] = {Pt("B", 0, 0, 0, 0), Pt("S", 0, 0, 0)};
    auto one = VTravCalcInverse(k, Rows({{0, 1}}), false);
    ASSERT_EQ(one.status, VTRAV_OK);
    EXPECT_NEAR(one.rows[0].hAngle, kPi / 2, 1e-12);
    EXPECT_NEAR(one.rows[0].dist, 1.0, 1e-12);
    EXPECT_NEAR(one.rows[0].dirAngle, kPi / 2, 1e-12);

    k[0].angle = 1.0;
    auto onStation = VTravCalcInverse(k, Rows({{0, 0}, {10 * std::cos(1.0), 10 * std::sin(1.0)}}), false);
    EXPECT_EQ(onStation.rows[0].dist, 0.0);
    EXPECT_NEAR(onStation.rows[0].hAngle, 2 * kPi - 1.0, 1e-12);
    // On the backsight: exactly 0, never a full turn.
    EXPECT_EQ(onStation.rows[1].hAngle, 0.0);
    EXPECT_TRUE(onStation.rows[1].flags & TRAVOBS_CALC);

    k[0].angle = 0.0;
    const auto pts = Rows({{0, 100}, {100, 100}, {100, 0}});
    const auto chain = VTravCalcInverse(k, pts, true);
    const auto single = VTravCalcInverse(k, pts, false);
    const double chainAngles[] = {90, 90, 90}, chainDirs[] = {90, 0, 270}, singleAngles[] = {90, 45, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(chain.rows[i].hAngle, chainAngles[i] * kDeg, 1e-12);
        EXPECT_NEAR(chain.rows[i].dist, 100.0, 1e-9);
        EXPECT_NEAR(chain.rows[i].dirAngle, chainDirs[i] * kDeg, 1e-12);
        EXPECT_NEAR(single.rows[i].hAngle, singleAngles[i] * kDeg, 1e-12);
    }

    // The backsight (-50, 0) behind the station: 180°, the first angle 270°, the rest unchanged.
    k[0].angle = VGetAngle(0, 0, -50, 0);
    EXPECT_NEAR(k[0].angle, kPi, 1e-12);
    const auto back = VTravCalcInverse(k, pts, true);
    EXPECT_NEAR(back.rows[0].hAngle, 270 * kDeg, 1e-12);
    EXPECT_NEAR(back.rows[1].hAngle, 90 * kDeg, 1e-12);
    EXPECT_NEAR(back.rows[2].hAngle, 90 * kDeg, 1e-12);
}

// A chain passes over a row without input: the next target is observed from the last one, and the
// skipped row keeps no result.
TEST(RadialCalc, ChainSkipsEmptyRows)
{
    RTravPData e;
    Chain(e);
    e.Rec(2)->flags = TRAVOBS_CALC; // a stale result on the empty row
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    EXPECT_TRUE(e.IsCalc());
    EXPECT_FALSE(e.Rec(2)->flags & TRAVOBS_CALC);
    EXPECT_NEAR(e.Rec(3)->hAngle, 90 * kDeg, 1e-12);
    EXPECT_NEAR(e.Rec(3)->dirAngle, 270 * kDeg, 1e-12);
}

// Random stations, orientations and targets against the formulas written above: the single
// station, the chain (each target observed back from the one before), and the radial traverse
// turning the results back into the targets.
TEST(RadialCalc, RandomStationsAgreeWithAtan2AndHypot)
{
    std::mt19937 gen(20205);
    std::uniform_real_distribution<double> coord(-5000.0, 5000.0), angle(-10.0, 10.0);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        TravPtRec k[2] = {Pt("B", 0, 0, angle(gen), 0), Pt("S", coord(gen), coord(gen), 0)};
        std::vector<TravObsRec> rows;
        for (int i = 0; i < 6; ++i) rows.push_back(Rows({{coord(gen), coord(gen)}})[0]);
        const auto single = VTravCalcInverse(k, rows, false);
        const auto chain = VTravCalcInverse(k, rows, true);
        double sx = k[1].x, sy = k[1].y, from = k[0].angle;
        for (size_t i = 0; i < rows.size(); ++i) {
            const double tx = rows[i].x, ty = rows[i].y;
            const auto& r = single.rows[i];
            EXPECT_NEAR(r.dist, std::hypot(tx - k[1].x, ty - k[1].y), 1e-9);
            EXPECT_LT(AngleGap(r.dirAngle, Dir(k[1].x, k[1].y, tx, ty)), 1e-12);
            EXPECT_LT(AngleGap(r.hAngle, Dir(k[1].x, k[1].y, tx, ty) - k[0].angle), 1e-9);
            EXPECT_GE(r.hAngle, 0.0);
            EXPECT_LT(r.hAngle, 2 * kPi);
            const auto& c = chain.rows[i];
            EXPECT_NEAR(c.dist, std::hypot(tx - sx, ty - sy), 1e-9);
            EXPECT_LT(AngleGap(c.hAngle, Dir(sx, sy, tx, ty) - from), 1e-9);
            from = Dir(tx, ty, sx, sy);
            sx = tx;
            sy = ty;
        }
        // The radial traverse from the same station and orientation lands on the targets again.
        std::vector<TravObsRec> shots;
        for (const auto& r : single.rows) {
            TravObsRec s;
            s.hAngle = r.hAngle;
            s.dist = r.dist;
            s.flags = TRAVOBS_INPUT;
            shots.push_back(s);
        }
        const auto radial = VTravCalcRadial(k, shots);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(radial.rows[i].x, rows[i].x, 1e-6);
            EXPECT_NEAR(radial.rows[i].y, rows[i].y, 1e-6);
        }
    }
}

// The free station of the examples on either side, touching circles, circles that miss, and the
// side shot 90°, 10 from it.
TEST(RadialCalc, FreeStationExamples)
{
    const double d = 50.0 * std::sqrt(2.0);
    VPt s;
    ASSERT_EQ(VFreeStationSolve({0, 0}, d, {100, 0}, d, VFREESTATION_RIGHT, &s), 2);
    EXPECT_NEAR(s.x, 50, 1e-9);
    EXPECT_NEAR(s.y, 50, 1e-9);
    ASSERT_EQ(VFreeStationSolve({0, 0}, d, {100, 0}, d, VFREESTATION_LEFT, &s), 2);
    EXPECT_NEAR(s.x, 50, 1e-9);
    EXPECT_NEAR(s.y, -50, 1e-9);
    for (int side : {VFREESTATION_RIGHT, VFREESTATION_LEFT}) {
        ASSERT_EQ(VFreeStationSolve({0, 0}, 40, {100, 0}, 60, side, &s), 1);
        EXPECT_NEAR(s.x, 40, 1e-9);
        EXPECT_NEAR(s.y, 0, 1e-9);
    }
    struct Miss {
        VPt b;
        double da, db;
    } const misses[] = {{{100, 0}, 40, 50}, {{0, 0}, 10, 10}, {{100, 0}, 0, 100}, {{10, 0}, 100, 5}};
    for (const Miss& m : misses) {
        s = VPt{7, 7};
        EXPECT_EQ(VFreeStationSolve({0, 0}, m.da, m.b, m.db, VFREESTATION_RIGHT, &s), 0);
        EXPECT_EQ(s.x, 7);
    }

    TravPtRec k[3];
    TravRNData e;
    FreeRefs(e);
    for (int i = 0; i < 3; ++i) k[i] = e.known[i];
    ASSERT_TRUE(VTravPlaceFreeStation(k, VFREESTATION_RIGHT, false));
    TravObsRec shot;
    shot.hAngle = kPi / 2;
    shot.dist = 10;
    shot.flags = TRAVOBS_INPUT;
    const auto res = VTravCalcFreeRadial(k, {shot});
    ASSERT_EQ(res.status, VTRAV_OK);
    EXPECT_NEAR(res.rows[0].x, 50 + 5 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(res.rows[0].y, 50 - 5 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(res.rows[0].dirAngle, 315 * kDeg, 1e-12);
}

// Random references and distances: the station is a two-circle intersection found another way,
// on the side a cross product names; the inverse from it measures from the direction to A.
TEST(RadialCalc, RandomFreeStationsAgreeWithTwoCircles)
{
    std::mt19937 gen(20209);
    std::uniform_real_distribution<double> coord(-1000.0, 1000.0), frac(0.2, 0.9);
    int solved = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        const double ax = coord(gen), ay = coord(gen), bx = coord(gen), by = coord(gen);
        const double ab = std::hypot(bx - ax, by - ay);
        const double ra = ab * frac(gen) * 1.3, rb = ab * frac(gen) * 1.3;
        double p[4];
        const int n = Circles(ax, ay, ra, bx, by, rb, p);
        for (int side : {VFREESTATION_RIGHT, VFREESTATION_LEFT}) {
            TravPtRec k[3] = {Pt("A", ax, ay, ra, TRAVPT_GIVEN), Pt("B", bx, by, rb, TRAVPT_GIVEN), TravPtRec()};
            const bool ok = VTravPlaceFreeStation(k, side, false);
            ASSERT_EQ(ok, n == 2);
            if (!ok) continue;
            ++solved;
            // Right of A→B (north-up): (B - A) × (P - A) taken as X·Y - Y·X is positive.
            const double cross0 = (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax);
            const int want = (cross0 > 0) == (side == VFREESTATION_RIGHT) ? 0 : 2;
            EXPECT_NEAR(k[2].x, p[want], 1e-6);
            EXPECT_NEAR(k[2].y, p[want + 1], 1e-6);
            const auto rows = Rows({{coord(gen), coord(gen)}});
            const auto inv = VTravCalcFreeInverse(k, rows);
            ASSERT_EQ(inv.status, VTRAV_OK);
            EXPECT_LT(
                AngleGap(inv.rows[0].hAngle, Dir(k[2].x, k[2].y, rows[0].x, rows[0].y) - Dir(k[2].x, k[2].y, ax, ay)),
                1e-9);
        }
    }
    EXPECT_GT(solved, 100);
}

// A free station without a solution computes nothing, says why, and its figure has no legs from
// where the station stood before; one that may be typed stays valid while B is not given.
TEST(RadialCalc, UnsolvedFreeStationComputesNothingAndDrawsNoLegs)
{
    TravRNData e;
    FreeRefs(e);
    e.AddRec(Obs("S1", kPi / 2, 10));
    ASSERT_TRUE(e.PlaceStation());
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    e.known[1].angle = 1.0; // circles apart now
    EXPECT_FALSE(e.PlaceStation());
    EXPECT_FALSE(e.IsCalc());
    const TravObsRec before = *e.Rec(0);
    EXPECT_EQ(e.ReCalc(), VTRAV_NOSTATION);
    EXPECT_FALSE(std::string(VTravStatusText(VTRAV_NOSTATION)).empty());
    EXPECT_EQ(e.Rec(0)->x, before.x);
    EXPECT_FALSE(e.IsCalc());
    // Neither a leg nor an orientation line: the figure's only lines are those two.
    for (const VCalcFigPart& p : VTravFigureParts(e.Desc(), e.known, e.flags, e.CopyRows(), 1.0).parts)
        EXPECT_NE(p.kind, VCALCFIG_LINE);

    RTravNData n;
    EXPECT_EQ(n.known[2].flags, 0); // a new station stands nowhere until typed or solved
    FreeRefs(n);
    n.known[1].flags = 0;
    n.known[2].x = 5;
    EXPECT_FALSE(n.PlaceStation());
    n.known[2].flags = TRAVPT_GIVEN; // typed
    EXPECT_TRUE(n.PlaceStation());
    EXPECT_EQ(n.known[2].x, 5);
}

// 逆計算(任意点) computes only from a station that was typed or solved, oriented on a given Ａ点:
// otherwise it refuses, names the point it lacks and leaves every row as it was. A station is
// solved from Ａ点 and Ｂ点, or typed (which sets Ｂ点 aside); never taken at the origin.
TEST(RadialCalc, FreeInverseRefusesAMissingReferenceByName)
{
    const struct {
        const char* what;
        bool a, b;  // Ａ点, Ｂ点 given
        bool typed; // the station typed at (3, 4)
        int named;  // the point the refusal names, -1: computed
    } cases[] = {
        {"both given, solved", true, true, false, -1},
        {"B missing, station never placed", true, false, false, 1},
        {"A missing, station never placed", false, true, false, 0},
        {"neither, station never placed", false, false, false, 0},
        {"B set aside by a typed station", true, false, true, -1},
        {"A missing, station typed", false, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RTravNData e;
        FreeRefs(e);
        e.known[0].name = "A1";
        if (!c.a) e.known[0].flags = 0;
        if (!c.b) e.known[1].flags = 0;
        if (c.typed) {
            e.known[2].x = 3;
            e.known[2].y = 4;
            e.known[2].flags = TRAVPT_GIVEN;
        }
        e.PlaceStation();
        TravObsRec* t = new TravObsRec;
        t->name = "T";
        t->x = 60;
        t->y = 80;
        t->flags = TRAVOBS_INPUT;
        e.AddRec(t);
        const int status = e.ReCalc();
        if (c.named < 0) {
            ASSERT_EQ(status, VTRAV_OK);
            const TravPtRec& st = e.known[2];
            const double a = Dir(st.x, st.y, e.known[0].x, e.known[0].y);
            EXPECT_NEAR(t->dist, std::hypot(60 - st.x, 80 - st.y), 1e-9);
            EXPECT_LT(AngleGap(t->hAngle, Dir(st.x, st.y, 60, 80) - a), 1e-12);
            continue;
        }
        EXPECT_EQ(status, VTRAV_NOKNOWN);
        EXPECT_FALSE(e.IsCalc());
        EXPECT_FALSE(t->flags & TRAVOBS_CALC);
        EXPECT_EQ(t->dist, 0.0);
        const std::string text = e.StatusText(status).GetString();
        EXPECT_EQ(text.rfind(c.named == 0 ? "Ａ点（A1）が入力されていないため" : "Ｂ点（FB）が入力されていないため", 0),
                  0u)
            << VCp932ToUtf8(CString(text.c_str()));
    }
    // The radial traverse from a free station names the reference it lacks too.
    TravRNData r;
    FreeRefs(r);
    r.known[1].flags = 0;
    r.PlaceStation();
    r.AddRec(Obs("S1", 0, 10));
    EXPECT_EQ(r.ReCalc(), VTRAV_NOKNOWN);
    EXPECT_EQ(std::string(r.StatusText(VTRAV_NOKNOWN).GetString()).rfind("Ｂ点（FB）が入力されていないため", 0), 0u);
}

// Every radial and inverse block, field by field: the inverse rows store the target first; the
// free-station inverse writes version 2 with three known rows and still reads version 1 (A and B
// only); reading gives the same bytes back; a block cut short is refused and changes nothing.
TEST(RadialCalc, StoredBlocksRoundTripByteForByte)
{
    RTravOData o;
    o.name = "逆A";
    o.flags = TRAV_FLAG_CALC;
    o.known[0] = Pt("B1", 1, 2, 0.5);
    o.known[1] = Pt("K1", 3, 4, 0);
    o.AddRec(Target("T1", 10, 20, TRAVOBS_INPUT | TRAVOBS_CALC));
    o.Rec(0)->hAngle = 0.25;
    o.Rec(0)->dist = 7;
    o.Rec(0)->dirAngle = 0.75;
    o.AddRec(Target("", 0, 0, 0));
    auto rec = Work(RTRAVO_ID);
    ASSERT_EQ(o.SetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(Stored(rec.get()), ByteBuilder()
                                     .i32(1)
                                     .u8(TRAV_FLAG_CALC)
                                     .pt(0, "B1", 1, 2, 0.5, 3)
                                     .pt(0, "K1", 3, 4, 0, 3)
                                     .i32(2)
                                     .row(0, "T1", 10, 20, 0.25, 7, 0.75, TRAVOBS_INPUT | TRAVOBS_CALC)
                                     .row(0, "", 0, 0, 0, 0, 0, 0)
                                     .get());

    TravRData r;
    r.known[1] = Pt("K1", 3, 4, 0);
    r.AddRec(Obs("S1", 0.5, 12));
    auto rr = Work(TRAVR_ID);
    ASSERT_EQ(r.SetVGdbRecCalcData(rr.get()), 1);
    EXPECT_EQ(Stored(rr.get()), ByteBuilder()
                                    .i32(1)
                                    .u8(0)
                                    .pt(0, "", 0, 0, 0, 0)
                                    .pt(0, "K1", 3, 4, 0, 3)
                                    .i32(1)
                                    .row(0, "S1", 0.5, 12, 0, 0, 0, TRAVOBS_INPUT)
                                    .get());

    RTravNData n;
    FreeRefs(n);
    n.flags = TRAV_FLAG_LEFT;
    n.AddRec(Target("T1", 10, 20));
    auto rn = Work(RTRAVN_ID);
    ASSERT_EQ(n.SetVGdbRecCalcData(rn.get()), 1);
    const double d = 50.0 * std::sqrt(2.0);
    EXPECT_EQ(Stored(rn.get()), ByteBuilder()
                                    .i32(2)
                                    .u8(TRAV_FLAG_LEFT)
                                    .pt(0, "FA", 0, 0, d, 1)
                                    .pt(0, "FB", 100, 0, d, 1)
                                    .pt(0, "ST", 0, 0, 0, 0) // never typed or solved
                                    .i32(1)
                                    .row(0, "T1", 10, 20, 0, 0, 0, TRAVOBS_INPUT)
                                    .get());

    TravRNData rnFree;
    FreeRefs(rnFree);
    rnFree.AddRec(Obs("S1", 1, 2));
    auto rrn = Work(TRAVRN_ID);
    ASSERT_EQ(rnFree.SetVGdbRecCalcData(rrn.get()), 1);
    EXPECT_EQ(Stored(rrn.get()), ByteBuilder()
                                     .i32(1)
                                     .u8(0)
                                     .pt(0, "FA", 0, 0, d, 1)
                                     .pt(0, "FB", 100, 0, d, 1)
                                     .pt(0, "ST", 0, 0, 0, 0)
                                     .i32(1)
                                     .row(0, "S1", 1, 2, 0, 0, 0, TRAVOBS_INPUT)
                                     .get());

    // Each element reads its block back into a fresh one that writes the same bytes.
    const std::pair<VTravData*, VCParts*> stored[] = {
        {&o, rec.get()}, {&r, rr.get()}, {&n, rn.get()}, {&rnFree, rrn.get()}};
    for (const auto& s : stored) {
        SCOPED_TRACE(s.first->GetID());
        auto fresh = std::unique_ptr<VTravData>(new VTravData(s.first->Desc()));
        ASSERT_EQ(fresh->GetVGdbRecCalcData(s.second), 1);
        auto again = Work(s.first->GetID());
        ASSERT_EQ(fresh->SetVGdbRecCalcData(again.get()), 1);
        EXPECT_EQ(Stored(again.get()), Stored(s.second));
        // Cut anywhere short, the block is refused and the element keeps its rows.
        const Bytes full = Stored(s.second);
        for (size_t cut : {size_t(3), size_t(9), full.size() / 2, full.size() - 1}) {
            auto shortRec = Work(s.first->GetID());
            auto* copy = new BYTE[cut];
            std::copy(full.begin(), full.begin() + static_cast<long>(cut), copy);
            shortRec->SetUserDataPtr(VCALC_KEY_DATA, copy, static_cast<int>(cut));
            EXPECT_EQ(fresh->GetVGdbRecCalcData(shortRec.get()), 0) << cut;
            EXPECT_EQ(fresh->GetNum(), s.first->GetNum());
        }
    }

    // Version 1 of the free-station inverse: Ａ点 and Ｂ点 only; the station keeps what it holds.
    auto v1 = Work(RTRAVN_ID);
    const Bytes old = ByteBuilder().i32(1).u8(0).pt(3, "OA", 1, 2, 30, 1).pt(4, "OB", 5, 6, 40, 1).i32(0).get();
    auto* copy = new BYTE[old.size()];
    std::copy(old.begin(), old.end(), copy);
    v1->SetUserDataPtr(VCALC_KEY_DATA, copy, static_cast<int>(old.size()));
    RTravNData fromV1;
    fromV1.known[2].x = 9;
    ASSERT_EQ(fromV1.GetVGdbRecCalcData(v1.get()), 1);
    EXPECT_EQ(fromV1.known[0].name, CString("OA"));
    EXPECT_EQ(fromV1.known[1].angle, 40);
    EXPECT_EQ(fromV1.known[2].x, 9);
    EXPECT_EQ(fromV1.known[2].flags, 0); // as a new element's: placed by the next solution
    // Version 3 is nobody's.
    auto v3 = Work(RTRAVN_ID);
    Bytes later = old;
    later[0] = 3;
    auto* c3 = new BYTE[later.size()];
    std::copy(later.begin(), later.end(), c3);
    v3->SetUserDataPtr(VCALC_KEY_DATA, c3, static_cast<int>(later.size()));
    EXPECT_EQ(fromV1.GetVGdbRecCalcData(v3.get()), 0);
}

// The CSV lines of the single-station inverse and of the free-station radial traverse: the
// known points, a backsight by direction only, the side of the free station, a row not computed
// with its input only, and an empty row left out.
TEST(RadialCalc, CsvLines)
{
    VSurvCompDoc doc;
    RTravOData o;
    Chain(o);
    ASSERT_EQ(o.Init(&doc.man, nullptr), 1);
    ASSERT_EQ(o.ReCalc(), VTRAV_OK);
    o.Rec(3)->flags &= static_cast<BYTE>(~TRAVOBS_CALC);
    const std::string a = Csv(o);
    EXPECT_EQ(a, "逆1\r\n\r\n,測点名,X座標,Y座標,方向角\r\n後視点,BS,,,0.0000\r\n基準点,K0,0.000,0.000\r\n\r\n"
                 "測点名,X座標,Y座標,水平角,距離,方向角\r\nC1,0.000,100.000,90.0000,100.000,90.0000\r\n"
                 "C2,100.000,100.000,45.0000,141.421,45.0000\r\nC3,100.000,0.000\r\n");

    TravRNData r;
    FreeRefs(r);
    r.flags = TRAV_FLAG_LEFT;
    r.known[1].flags = 0;
    r.AddRec(Obs("S1", kPi / 2, 10));
    ASSERT_EQ(r.Init(&doc.man, nullptr), 1);
    const std::string b = Csv(r);
    EXPECT_EQ(b, "放射(任意点)トラバース\r\n\r\nA点⇒B点,左\r\n\r\n,測点名,X座標,Y座標,距離\r\n"
                 "Ａ点,FA,0.000,0.000,70.711\r\nＢ点,\r\n器械点,\r\n\r\n"
                 "測点名,水平角,距離,X座標,Y座標,方向角\r\nS1,90.0000,10.000\r\n");
}

// Every radial and inverse HTML report is well-formed to a real parser, with names escaped.
TEST(RadialCalc, HtmlPassesXmllint)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    TravRData r;
    r.known[1] = Pt("K<1>", 0, 0, 0);
    r.AddRec(Obs("S&1", 1, 10));
    TravRNData rn;
    FreeRefs(rn);
    rn.AddRec(Obs("S1", 1, 10));
    RTravOData o;
    Chain(o);
    o.name = "<b>逆</b>";
    RTravPData p;
    Chain(p);
    RTravNData n;
    FreeRefs(n);
    n.AddRec(Target("T\"1\"", 3, 4));
    QTemporaryDir dir;
    int k = 0;
    for (VTravData* e : std::initializer_list<VTravData*>{&r, &rn, &o, &p, &n}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        e->PlaceStation();
        e->ReCalc();
        CMemFile f;
        ASSERT_EQ(e->OutputHtml(&f, "fig.jpeg"), 1);
        const std::string html(f.Bytes().begin(), f.Bytes().end());
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        const auto read = readers.Read(dir.filePath(QString("r%1.html").arg(k++)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_EQ(read.convExit, 0) << read.convErrors;
        EXPECT_NE(read.utf8.find(VCp932ToUtf8("測点名")), std::string::npos);
    }
}

// The printed sheets: the inverse sheet's station block and target rows, the chain's differences
// from the target before (also across a page), the free station's two orientation rows, and
// the backsight distance widening its own column.
TEST(RadialCalc, PrintedSheets)
{
    VSurvCompDoc d;
    auto cells = [](const std::vector<VTravSheetCell>& v) {
        std::map<int, std::string> m;
        for (const auto& c : v) m[c.col] = c.text.GetString();
        return m;
    };
    RTravPData p;
    Chain(p);
    ASSERT_EQ(p.Init(&d.man, nullptr), 1);
    ASSERT_EQ(p.ReCalc(), VTRAV_OK);
    VTravSheet chain(p, 0);
    EXPECT_EQ(chain.MainRecords(0), (std::vector<int>{-1, 0, 1, 3}));
    auto head = cells(chain.Record(0, 0));
    EXPECT_EQ(head[0], "K0");
    EXPECT_EQ(head.count(5), 0u); // the backsight has no position
    auto third = cells(chain.Record(0, 3));
    EXPECT_EQ(third[3], "路線");
    EXPECT_EQ(third[7], "0.000"); // ΔX from C2 (100, 100) to C3 (100, 0)
    EXPECT_EQ(third[8], "-100.000");

    RTravOData o;
    Chain(o);
    o.known[0] = Pt("BS", -1000000, 0, 0);
    ASSERT_EQ(o.Init(&d.man, nullptr), 1);
    o.known[0].angle = VGetAngle(0, 0, -1000000, 0);
    ASSERT_EQ(o.ReCalc(), VTRAV_OK);
    VTravSheet single(o, 0);
    auto row = cells(single.Record(0, 3));
    EXPECT_EQ(row[3], "放射");
    EXPECT_EQ(row[8], "0.000"); // from the station (0, 0)
    auto block = cells(single.Record(0, 0));
    EXPECT_EQ(block[9], "1000000.000");
    EXPECT_EQ(block[11], "0.0000");
    const auto w = single.Widths(4.0);
    // The widest of the group, the backsight's ΔX, sets ΔX, ΔY and 距離 alike.
    EXPECT_DOUBLE_EQ(w[0][9], (std::string("-1000000.000").size() + 1) * 2.0);
    EXPECT_DOUBLE_EQ(w[0][7], w[0][9]);
    EXPECT_DOUBLE_EQ(w[0][8], w[0][9]);

    RTravNData n;
    FreeRefs(n);
    n.AddRec(Target("T1", 60, 50));
    ASSERT_EQ(n.Init(&d.man, nullptr), 1);
    ASSERT_TRUE(n.PlaceStation());
    ASSERT_EQ(n.ReCalc(), VTRAV_OK);
    VTravSheet free(n, 0);
    EXPECT_EQ(free.MainRecords(0), (std::vector<int>{-1, -2, 0}));
    auto a = cells(free.Record(0, 0));
    EXPECT_EQ(a[0], "ST");
    EXPECT_EQ(a[4], "FA");
    EXPECT_EQ(a[10], "225.0000");
    auto b = cells(free.Record(0, 1));
    EXPECT_EQ(b.count(0), 0u);
    EXPECT_EQ(b[4], "FB");
    auto t = cells(free.Record(0, 2));
    EXPECT_EQ(t[7], "10.000");

    TravRNData rn;
    FreeRefs(rn);
    rn.AddRec(Obs("S1", kPi / 2, 10));
    ASSERT_EQ(rn.Init(&d.man, nullptr), 1);
    ASSERT_TRUE(rn.PlaceStation());
    ASSERT_EQ(rn.ReCalc(), VTRAV_OK);
    VTravSheet radial(rn, 0);
    EXPECT_EQ(radial.MainRecords(0), (std::vector<int>{-1, -2, 0}));
    auto orient = cells(radial.Record(0, 1));
    EXPECT_EQ(orient[0], "放射");
    EXPECT_EQ(orient[2], "FB");
    EXPECT_EQ(orient[10], "50.000");
    auto shot = cells(radial.Record(0, 2));
    EXPECT_EQ(shot[4], "315.0000");
}
