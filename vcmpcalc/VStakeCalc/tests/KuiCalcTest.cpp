// The stakes of a circular curve: the worked station example with its positions and width
// stakes, random curves of every direction, radius and side against the chord-and-tangent
// construction written here, the extra stations merged in order, and the refusals.

#include "KuiData.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace {

constexpr double kPi = 3.14159265358979323846;

double Deg(double d) { return d * kPi / 180.0; }

// The point at arc length L from s, leaving in direction a0, radius R, side +1 right, -1 left:
// along the chord 2R·sin(L/2R), turned by half the deflection; the tangent turned by L/R.
void ChordAt(const VPt& s, double a0, double R, double side, double L, VPt* p, double* dir)
{
    // With R 100 and L 15 the half deflection is 0.075 rad and the chord 14.9859, which from the
    // origin heading north ends at 14.9438, 1.1229, the first position checked below.
    const double chord = 2.0 * R * std::sin(L / (2.0 * R));
    const double c = a0 + side * L / (2.0 * R);
    p->x = s.x + chord * std::cos(c);
    p->y = s.y + chord * std::sin(c);
    // fmod keeps the sign of its first argument, so a left curve that turns past north comes out
    // negative; adding one turn brings the direction back to the range from 0 to 2π.
    double d = std::fmod(a0 + side * L / R, 2.0 * kPi);
    if (d < 0) d += 2.0 * kPi;
    *dir = d;
}

double AngleGap(double a, double b)
{
    // Two directions just either side of north, such as 0.001 and 2π - 0.001, are 0.002 apart and
    // not nearly a full turn, hence the smaller of the gap and its complement.
    double d = std::fmod(std::fabs(a - b), 2.0 * kPi);
    return std::min(d, 2.0 * kPi - d);
}

struct Curve {
    VSurvCompDoc doc;
    KuiAData e;
    Curve()
    {
        e.Init(&doc.man, nullptr);
        e.fix[KUI_FIX_START].name = "BC";
        // The flag marks the direction as typed, so a test needs no IP unless it clears the flag.
        e.fix[KUI_FIX_START].flags = VERT_FIX_ANGLE;
        e.fix[KUI_FIX_END].name = "EC";
        e.radius = 100.0;
    }
    // The pointers go into e.rows, so they must not be used after a later Compute has replaced the
    // rows.
    std::vector<const KuiStakeRow*> Centres() const
    {
        std::vector<const KuiStakeRow*> out;
        for (const KuiStakeRow& r : e.rows)
            if (r.kind == KUI_STAKE_CENTRE) out.push_back(&r);
        return out;
    }
};

} // namespace

TEST(KuiCalc, StationExampleWithPositionsAndWidthStakes)
{
    Curve c;
    // At 20 to a station, 3+5 is 3 × 20 + 5 = 65 and the end station 10 is 200, so the curve is
    // 135 long and the stake at 80 lies 15 from the start.
    c.e.fix[KUI_FIX_START].station = "3+5";
    c.e.fix[KUI_FIX_END].station = "10";
    c.e.leftWidth = c.e.rightWidth = 0.0;
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    EXPECT_TRUE(c.e.IsCalc());
    const auto centres = c.Centres();
    // 65, 80, 100 ... 180 and 200: 200 is made once, as the end.
    const double dists[] = {0, 15, 35, 55, 75, 95, 115, 135};
    // The two ends keep their own names; the stakes between them join the start's name to their
    // station, without the "+0" that the station text has.
    const char* names[] = {"BC", "BC№4", "BC№5", "BC№6", "BC№7", "BC№8", "BC№9", "EC"};
    const char* stations[] = {"3+5", "4+0", "5+0", "6+0", "7+0", "8+0", "9+0", "10+0"};
    ASSERT_EQ(centres.size(), 8u);
    ASSERT_EQ(c.e.rows.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(centres[k]->name, CString(names[k])) << k;
        EXPECT_EQ(centres[k]->station, CString(stations[k])) << k;
        EXPECT_NEAR(centres[k]->dist, dists[k], 1e-9) << k;
        EXPECT_TRUE(centres[k]->IsDone());
    }
    // The start heads north, so the direction is simply d / R: 15 / 100 = 0.15 rad is 8.5944
    // degrees, and 135 / 100 = 1.35 rad is 77.3493.
    struct Pos {
        double d, x, y, deg;
    } const pos[] = {{15, 14.9438, 1.1229, 8.5944}, {75, 68.1639, 26.8311, 42.9718}, {135, 97.5723, 78.0993, 77.3493}};
    for (const Pos& p : pos) {
        const KuiStakeRow* r = nullptr;
        for (const KuiStakeRow* q : centres)
            if (std::fabs(q->dist - p.d) < 1e-9) r = q;
        ASSERT_NE(r, nullptr) << p.d;
        EXPECT_NEAR(r->x, p.x, 5e-5);
        EXPECT_NEAR(r->y, p.y, 5e-5);
        EXPECT_NEAR(r->angle * 180.0 / kPi, p.deg, 5e-5);
    }
    EXPECT_NEAR(c.e.fix[KUI_FIX_END].x, 97.5723, 5e-5);
    EXPECT_TRUE(c.e.fix[KUI_FIX_END].flags & VERT_FIX_DONE);

    c.e.leftWidth = c.e.rightWidth = 10.0;
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    ASSERT_EQ(c.e.rows.size(), 24u);
    // Each of the 8 centre stakes now takes three rows, centre, right, left, so rows 0 to 2 belong
    // to BC and rows 4 and 5 are the width stakes of the centre stake in row 3.
    const KuiStakeRow& r10 = c.e.rows[4];
    const KuiStakeRow& l10 = c.e.rows[5];
    EXPECT_EQ(r10.name, CString("BC№4R10"));
    EXPECT_EQ(l10.name, CString("BC№4L10"));
    EXPECT_EQ(r10.kind, KUI_STAKE_RIGHT);
    EXPECT_EQ(l10.kind, KUI_STAKE_LEFT);
    // The right stake lies a quarter turn clockwise from the tangent: x is 14.9438 - 10·sin 0.15 =
    // 13.4494 and y is 1.1229 + 10·cos 0.15 = 11.0106. The left one takes the opposite signs.
    EXPECT_NEAR(r10.x, 13.4494, 5e-5);
    EXPECT_NEAR(r10.y, 11.0106, 5e-5);
    EXPECT_NEAR(l10.x, 16.4382, 5e-5);
    EXPECT_NEAR(l10.y, -8.7648, 5e-5);
    EXPECT_DOUBLE_EQ(r10.width, 10.0);
    // A left width is entered as a positive number but stored negative in the row, as an offset to
    // the right.
    EXPECT_DOUBLE_EQ(l10.width, -10.0);
    EXPECT_EQ(r10.station, CString("4+0"));
    // No two stakes share a name.
    std::set<std::string> seen;
    for (const KuiStakeRow& r : c.e.rows) EXPECT_TRUE(seen.insert(r.name.GetString()).second) << r.name.GetString();
}

// Every direction, radius and side, start stations anywhere, typed or from the IP.
TEST(KuiCalc, RandomCurvesMatchTheChordConstruction)
{
    // The fixed seed repeats the same curves on each run, so the n printed by a failure can be
    // reproduced.
    std::mt19937 rng(74);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int n = 0; n < 400; ++n) {
        Curve c;
        KuiAData& e = c.e;
        const double a0 = u(rng) * 2.0 * kPi;
        // Radii run from about 0.3 to 3162 against lengths below 400, so the smallest circles are
        // passed round many times and the largest are almost straight.
        e.radius = std::pow(10.0, -0.5 + 4.0 * u(rng));
        e.dir = u(rng) < 0.5 ? VERT_DIR_LEFT : 0;
        e.interval = 20.0;
        e.calc = (n % 3 == 0) ? 10.0 : 20.0;
        e.rightWidth = u(rng) < 0.8 ? 7.5 : 0.0;
        e.leftWidth = u(rng) < 0.8 ? 3.25 : 0.0;
        KuiFixPt& s = e.fix[KUI_FIX_START];
        s.x = 1000.0 * (u(rng) - 0.5);
        s.y = 1000.0 * (u(rng) - 0.5);
        if (n % 2) {
            s.flags = VERT_FIX_ANGLE;
            s.angle = a0;
        } else {
            // Without the flag the direction has to come from the IP, put 50 units along a0 so
            // that both branches expect the same curve.
            s.flags = 0;
            e.fix[KUI_FIX_IP].x = s.x + 50.0 * std::cos(a0);
            e.fix[KUI_FIX_IP].y = s.y + 50.0 * std::sin(a0);
        }
        // Both values are whole tenths, so the "%.1f" texts below carry them without rounding and
        // the expected length stays len.
        const double s0 = std::floor(u(rng) * 3000.0) / 10.0;
        const double len = std::floor(u(rng) * 4000.0) / 10.0;
        CString st, en;
        st.Format("0+%.1f", s0);
        en.Format("0+%.1f", s0 + len);
        s.station = st;
        e.fix[KUI_FIX_END].station = en;
        ASSERT_EQ(e.Compute(), KUI_OK) << n;
        const double side = e.IsLeft() ? -1.0 : 1.0;
        // The multiple of calc at or below the start: 65 with calc 20 gives 60, so counting begins
        // at 80. The 1e-9 keeps a start that is itself a multiple from falling one step short
        // through division error.
        const double start = std::floor(s0 / e.calc + 1e-9) * e.calc;
        int regular = 0;
        // Stops just before the end, because a multiple that falls on the end is the end stake and
        // must not be counted twice.
        for (double t = start + e.calc; t < s0 + len - 1e-7; t += e.calc) ++regular;
        const size_t per = 1 + (e.rightWidth != 0.0) + (e.leftWidth != 0.0);
        ASSERT_EQ(e.rows.size(), per * static_cast<size_t>(regular + 2)) << n;
        double prev = -1.0;
        for (size_t i = 0; i < e.rows.size(); ++i) {
            const KuiStakeRow& r = e.rows[i];
            if (r.kind != KUI_STAKE_CENTRE) continue;
            EXPECT_GE(r.dist, prev) << n;
            prev = r.dist;
            VPt p;
            double dir = 0.0;
            ChordAt(VPt{s.x, s.y}, a0, e.radius, side, r.dist, &p, &dir);
            // The tolerance grows with the radius, since rounding errors in the position scale
            // with it.
            ASSERT_NEAR(r.x, p.x, 1e-6 * (1.0 + e.radius)) << n << " d " << r.dist;
            ASSERT_NEAR(r.y, p.y, 1e-6 * (1.0 + e.radius)) << n;
            ASSERT_LT(AngleGap(r.angle, dir), 1e-9) << n;
            size_t k = i + 1;
            // Width stakes follow their centre directly, right before left; a zero width has no
            // row, so k moves on just for those present.
            for (const double w : {e.rightWidth, -e.leftWidth}) {
                if (w == 0.0) continue;
                const KuiStakeRow& ws = e.rows[k++];
                EXPECT_NEAR(ws.x, p.x + w * std::cos(dir + kPi / 2), 1e-6 * (1.0 + e.radius)) << n;
                EXPECT_NEAR(ws.y, p.y + w * std::sin(dir + kPi / 2), 1e-6 * (1.0 + e.radius)) << n;
                EXPECT_EQ(ws.station, r.station);
            }
        }
        // The last centre stake stands per rows before the end of the list, ahead of its own width
        // stakes.
        EXPECT_NEAR(e.rows[e.rows.size() - per].dist, len, 1e-9) << n;
    }
}

TEST(KuiCalc, ExtraStationsMergeInOrderAndSkipTakenPlaces)
{
    Curve c;
    c.e.leftWidth = c.e.rightWidth = 0.0;
    c.e.fix[KUI_FIX_START].station = "3";  // 60: the first regular stake is 80
    c.e.fix[KUI_FIX_END].station = "6+10"; // 130
    auto extra = [&](const char* name, const char* st) {
        KuiExtraRow x;
        x.name = name;
        x.station = st;
        // An empty station leaves the given flag clear, which is what keeps such a row out of the
        // calculation.
        x.flags = st[0] ? KUI_EXTRA_GIVEN : 0;
        c.e.extras.push_back(x);
    };
    extra("", "3+10");  // 10
    extra("P5", "3+5"); // 5
    extra("", "4+0");   // on the regular stake at 80
    extra("Q", "4+5");  // 25
    extra("", "2+0");   // before the start
    extra("", "6+10");  // on the end
    extra("", "9");     // beyond the end
    extra("", "3");     // on the start
    extra("X", "");     // no station: takes no part
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    std::vector<std::string> names;
    for (const KuiStakeRow& r : c.e.rows) names.push_back(r.name.GetString());
    // P5 at 5 comes before the stake at 10 although it was entered later, and an extra station
    // without a name is named like a regular stake.
    const std::vector<std::string> want = {"BC", "P5", "BC№3+10", "BC№4", "Q", "BC№5", "BC№6", "EC"};
    EXPECT_EQ(names, want);
    // These follow the order of entry, which the extras keep while the stakes are sorted.
    const bool placed[] = {true, true, false, true, false, false, false, false, false};
    for (size_t k = 0; k < c.e.extras.size(); ++k) EXPECT_EQ(c.e.extras[k].IsPlaced(), placed[k]) << k;
    EXPECT_NEAR(c.e.extras[1].dist, 5.0, 1e-12);
    EXPECT_EQ(c.e.rows[2].station, CString("3+10"));
}

// Stakes between whole stations are named by their own station, so none repeats its neighbour.
TEST(KuiCalc, ShortCalculationIntervalNamesEveryStakeByItsStation)
{
    Curve c;
    c.e.calc = 10.0;
    c.e.leftWidth = 0.0;
    c.e.fix[KUI_FIX_START].station = "0";
    c.e.fix[KUI_FIX_END].station = "2";
    c.e.fix[KUI_FIX_START].name = "";
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    std::vector<std::string> names;
    for (const KuiStakeRow& r : c.e.rows) names.push_back(r.name.GetString());
    // Calc 10 is half a station, so 10 is №0+10 and 20 is №1. The right width was left at its
    // default, hence the R10 rows, and with an empty start name the first width stake is called
    // just R10.
    const std::vector<std::string> want = {"",      "R10",   "№0+10",    "№0+10R10", "№1",
                                           "№1R10", "№1+10", "№1+10R10", "EC",       "ECR10"};
    EXPECT_EQ(names, want);
}

TEST(KuiCalc, RefusalsSayWhyAndKeepTheOldStakes)
{
    struct Case {
        double interval, calc, radius;
        const char* start;
        const char* end;
        int status;
    } const cases[] = {
        {0.0, 20.0, 100.0, "0", "2", KUI_ERR_INTERVAL},   {20.0, 0.0, 100.0, "0", "2", KUI_ERR_CALC},
        {20.0, -5.0, 100.0, "0", "2", KUI_ERR_CALC},      {20.0, 20.0, 100.0, "5", "2", KUI_ERR_ORDER},
        {20.0, 20.0, 0.0, "0", "2", KUI_ERR_RADIUS},      {20.0, 1e-6, 100.0, "0", "200", KUI_ERR_TOO_MANY},
        {20.0, 0.0004, 100.0, "0", "0+1", KUI_ERR_NAMES},
    };
    // The first, valid run gives each case stakes and a computed state to start from; without it
    // the checks on kept rows and cleared flags would prove nothing.
    for (const Case& k : cases) {
        Curve c;
        c.e.fix[KUI_FIX_START].station = "0";
        c.e.fix[KUI_FIX_END].station = "1";
        ASSERT_EQ(c.e.Compute(), KUI_OK);
        const size_t before = c.e.rows.size();
        c.e.interval = k.interval;
        c.e.calc = k.calc;
        c.e.radius = k.radius;
        c.e.fix[KUI_FIX_START].station = k.start;
        c.e.fix[KUI_FIX_END].station = k.end;
        EXPECT_EQ(c.e.Compute(), k.status);
        // A refusal withdraws the computed state and the end point's done flag but leaves the
        // number of rows as it was.
        EXPECT_FALSE(c.e.IsCalc());
        EXPECT_FALSE(c.e.fix[KUI_FIX_END].flags & VERT_FIX_DONE);
        EXPECT_EQ(c.e.rows.size(), before);
        EXPECT_FALSE(VKuiErrorText(k.status).IsEmpty());
    }
}

TEST(KuiCalc, StartDirectionFromTheIpUnlessTyped)
{
    Curve c;
    // The IP lies 50 along Y from a start at the origin, so the direction is 90 degrees; the 1.0
    // set below is there to be overwritten.
    c.e.fix[KUI_FIX_IP] = {0, "IP", 0, "", 0.0, 50.0, 0.0, 0};
    c.e.fix[KUI_FIX_START].flags = 0;
    c.e.fix[KUI_FIX_START].angle = 1.0;
    c.e.fix[KUI_FIX_START].station = "0";
    c.e.fix[KUI_FIX_END].station = "1";
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    EXPECT_NEAR(c.e.fix[KUI_FIX_START].angle, Deg(90.0), 1e-12);
    // The IP still points to 90 degrees, so getting 30 shows that the typed direction takes
    // precedence.
    c.e.fix[KUI_FIX_START].flags = VERT_FIX_ANGLE;
    c.e.fix[KUI_FIX_START].angle = Deg(30.0);
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    EXPECT_NEAR(c.e.fix[KUI_FIX_START].angle, Deg(30.0), 1e-12);
    EXPECT_NEAR(c.e.rows.front().angle, Deg(30.0), 1e-12);
}
