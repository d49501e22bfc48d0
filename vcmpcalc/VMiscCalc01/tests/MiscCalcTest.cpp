// The reductions against independent constructions: the eccentric corrections by placing the
// points in the plane and measuring the angles and lengths there, the resection by the chord of
// the two circles (and a brute-force scan where the circles barely meet), levelling by a forward
// model that makes the observations from known heights.

#include "MiscCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180.0; }
double Deg(double rad) { return rad * 180.0 / kPi; }
// An angle brought into (-pi, pi].
double Wrap(double a)
{
    while (a > kPi) a -= 2 * kPi;
    while (a <= -kPi) a += 2 * kPi;
    return a;
}

struct P2 {
    double x, y;
};
P2 Polar(const P2& from, double dir, double len)
{
    return {from.x + len * std::cos(dir), from.y + len * std::sin(dir)};
}
double Dir(const P2& a, const P2& b) { return std::atan2(b.y - a.y, b.x - a.x); }
double Len(const P2& a, const P2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

HensinKRec KRow(double A, double c, double B, double c2, double C, double phi, double e)
{
    HensinKRec r;
    r.v[HENSINK_ANG_A] = A, r.v[HENSINK_DIST_A] = c, r.v[HENSINK_ANG_B] = B, r.v[HENSINK_DIST_B] = c2;
    r.v[HENSINK_ANG_C] = C, r.v[HENSINK_ECC_ANG] = phi, r.v[HENSINK_ECC_DIST] = e;
    r.flags = MISC_ROW_USED;
    return r;
}

// The station reduction by coordinates: the instrument at the origin, the first point along the
// first direction, the second B further round, the true station e off at phi; the reduced angles
// are the turns between the directions to the true station and to the instrument.
void CheckKByCoordinates(const HensinKRec& r)
{
    const double* v = r.v;
    const P2 ins{0, 0};
    const P2 p1 = Polar(ins, 0.0, v[HENSINK_DIST_A]);
    const P2 p2 = Polar(ins, v[HENSINK_ANG_B], v[HENSINK_DIST_B]);
    const P2 d = Polar(ins, v[HENSINK_ECC_ANG], v[HENSINK_ECC_DIST]);
    ASSERT_TRUE(r.IsDone());
    EXPECT_NEAR(v[HENSINK_RES_DIST_A], Len(d, p1), 1e-9 * (1 + Len(d, p1)));
    EXPECT_NEAR(v[HENSINK_RES_DIST_B], Len(d, p2), 1e-9 * (1 + Len(d, p2)));
    const double xA = Wrap(Dir(p1, ins) - Dir(p1, d));
    const double xB = Wrap(Dir(p2, ins) - Dir(p2, d));
    EXPECT_NEAR(Wrap(v[HENSINK_RES_A] - (v[HENSINK_ANG_A] - xA)), 0.0, 1e-9);
    EXPECT_NEAR(Wrap(v[HENSINK_RES_C] - (v[HENSINK_ANG_C] + xB)), 0.0, 1e-9);
    // The angle at the true station from the first point to the second, measured there.
    EXPECT_NEAR(Wrap(v[HENSINK_RES_B] - (Dir(d, p2) - Dir(d, p1))), 0.0, 1e-9);
    EXPECT_NEAR(v[HENSINK_RES_A] + v[HENSINK_RES_B] + v[HENSINK_RES_C],
                v[HENSINK_ANG_A] + v[HENSINK_ANG_B] + v[HENSINK_ANG_C], 1e-9);
}

} // namespace

TEST(HensinKReduce, WorkedExampleAndCoordinates)
{
    std::vector<HensinKRec> rows{KRow(Rad(40), 100, Rad(70), 150, Rad(70), Rad(30), 2)};
    EXPECT_EQ(VHensinKReduce(&rows).message, "");
    const double* v = rows[0].v;
    EXPECT_NEAR(v[HENSINK_RES_DIST_A], 98.2730, 5e-5);
    EXPECT_NEAR(v[HENSINK_RES_DIST_B], 148.4735, 5e-5);
    EXPECT_NEAR(Deg(v[HENSINK_RES_A]), 39.4170, 5e-5);
    EXPECT_NEAR(Deg(v[HENSINK_RES_B]), 71.0791, 5e-5);
    EXPECT_NEAR(Deg(v[HENSINK_RES_C]), 69.5039, 5e-5);
    CheckKByCoordinates(rows[0]);
}

TEST(HensinKReduce, RandomGeometryIncludingObtuseOffsets)
{
    std::mt19937 gen(77);
    std::uniform_real_distribution<double> ang(0.0, 2 * kPi), len(0.5, 2000.0), ecc(0.0, 50.0);
    std::vector<HensinKRec> rows;
    for (int i = 0; i < 2000; ++i) {
        // Eccentricities up to beyond the legs themselves, so the offsets pass ±90°.
        const double c = len(gen), e = i % 4 == 0 ? c * 3 * ecc(gen) / 50.0 : ecc(gen);
        rows.push_back(KRow(ang(gen), c, ang(gen), len(gen), ang(gen), ang(gen), e));
    }
    VHensinKReduce(&rows);
    for (const HensinKRec& r : rows) CheckKByCoordinates(r);
}

TEST(HensinKReduce, NoEccentricityChangesNothingAndZeroLengthIsRefused)
{
    std::vector<HensinKRec> rows{KRow(1.0, 50, 2.0, 60, 0.5, 1.3, 0.0), KRow(1, 10, 1, 20, 1, 0.0, 10.0),
                                 KRow(1, 10, 1, 20, 1, 0.0, 1.0)};
    rows[2].flags = MISC_ROW_DONE; // not in use: keeps its results, loses the mark
    rows[2].v[HENSINK_RES_A] = 9.0;
    const VMiscOutcome out = VHensinKReduce(&rows);
    const double* v = rows[0].v;
    EXPECT_DOUBLE_EQ(v[HENSINK_RES_DIST_A], 50);
    EXPECT_DOUBLE_EQ(v[HENSINK_RES_DIST_B], 60);
    EXPECT_DOUBLE_EQ(v[HENSINK_RES_A], 1.0);
    EXPECT_DOUBLE_EQ(v[HENSINK_RES_B], 2.0);
    EXPECT_DOUBLE_EQ(v[HENSINK_RES_C], 0.5);
    // e = c and phi = 0: the true station lies on the first point.
    EXPECT_FALSE(rows[1].IsDone());
    EXPECT_NE(out.message.Find("2行目"), -1);
    EXPECT_FALSE(rows[2].IsDone());
    EXPECT_EQ(rows[2].v[HENSINK_RES_A], 9.0);
}

namespace {

HensinMRec MRow(double A, double a, double H, double E)
{
    HensinMRec r;
    r.v[HENSINM_ANG] = A, r.v[HENSINM_DIST] = a, r.v[HENSINM_ECC_ANG] = H, r.v[HENSINM_ECC_DIST] = E;
    r.flags = MISC_ROW_USED;
    return r;
}

// The target by coordinates: the eccentric point a along A from the station, the target E off
// it, H turned from the direction back to the station.
void CheckMByCoordinates(const HensinMRec& r)
{
    const double* v = r.v;
    const P2 a{0, 0};
    const P2 b = Polar(a, v[HENSINM_ANG], v[HENSINM_DIST]);
    const P2 c = Polar(b, v[HENSINM_ANG] + kPi + v[HENSINM_ECC_ANG], v[HENSINM_ECC_DIST]);
    ASSERT_TRUE(r.IsDone());
    EXPECT_NEAR(v[HENSINM_RES_DIST], Len(a, c), 1e-9 * (1 + Len(a, c)));
    EXPECT_NEAR(Wrap(v[HENSINM_RES_ANG] - Dir(a, c)), 0.0, 1e-9);
}

} // namespace

TEST(HensinMCorrect, WorkedExamplesAndCoordinates)
{
    struct Case {
        double a, E, H, dist, x;
    } cases[] = {
        {3, 4, 90, 5, 53.1301},
        {100, 2, 270, 100.0200, -1.1458},
        // Beyond the reach of an arcsine: the target lies behind the station's side.
        {3, 4, 30, 2.0531, 103.0643},
        {7, 0, 33, 7, 0},
        {10, 4, 0, 6, 0},
        {10, 4, 180, 14, 0},
    };
    for (const Case& k : cases) {
        std::vector<HensinMRec> rows{MRow(Rad(10), k.a, Rad(k.H), k.E)};
        VHensinMCorrect(&rows);
        EXPECT_NEAR(rows[0].v[HENSINM_RES_DIST], k.dist, 5e-5) << k.a << " " << k.H;
        EXPECT_NEAR(10.0 - Deg(rows[0].v[HENSINM_RES_ANG]), k.x, 5e-5) << k.a << " " << k.H;
        CheckMByCoordinates(rows[0]);
    }
}

TEST(HensinMCorrect, RandomGeometryAndZeroLength)
{
    std::mt19937 gen(215);
    std::uniform_real_distribution<double> ang(0.0, 2 * kPi), len(0.1, 3000.0);
    std::vector<HensinMRec> rows;
    for (int i = 0; i < 2000; ++i) rows.push_back(MRow(ang(gen), len(gen), ang(gen), len(gen) / (i % 3 ? 30 : 1)));
    VHensinMCorrect(&rows);
    for (const HensinMRec& r : rows) CheckMByCoordinates(r);
    std::vector<HensinMRec> zero{MRow(1, 5, 0, 5), MRow(1, 0, 1, 0)};
    const VMiscOutcome out = VHensinMCorrect(&zero);
    EXPECT_FALSE(zero[0].IsDone());
    EXPECT_FALSE(zero[1].IsDone());
    EXPECT_NE(out.message.Find("1行目"), -1);
    EXPECT_NE(out.message.Find("2行目"), -1);
}

namespace {

std::vector<KouhoRec> Known(P2 a, double ra, P2 b, double rb)
{
    std::vector<KouhoRec> rows(KOUHO_ROWS);
    rows[KOUHO_A].x = a.x, rows[KOUHO_A].y = a.y, rows[KOUHO_A].dist = ra, rows[KOUHO_A].flags = KOUHO_ROW_SET;
    rows[KOUHO_B].x = b.x, rows[KOUHO_B].y = b.y, rows[KOUHO_B].dist = rb, rows[KOUHO_B].flags = KOUHO_ROW_SET;
    return rows;
}

// The closest approach of the two circles found by scanning the first one: the residual
// | |Q - B| - rb | at its best point Q.
double ScanResidual(P2 a, double ra, P2 b, double rb)
{
    double best = 1e300;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const P2 q = Polar(a, 2 * kPi * i / n, ra);
        best = std::min(best, std::fabs(Len(q, b) - rb));
    }
    return best;
}

} // namespace

TEST(KouhoSolve, WorkedExamples)
{
    struct Case {
        double ra, rb;
        BYTE side;
        int found;
        double x, y;
    } cases[] = {
        {80, 60, 0, 1, 64, 48}, {80, 60, KOUHO_SIDE_LEFT, 1, 64, -48},
        {50, 50, 0, 1, 50, 0},  {50, 50, KOUHO_SIDE_LEFT, 1, 50, 0},
        {10, 10, 0, 0, 0, 0},   {200, 50, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        std::vector<KouhoRec> rows = Known({0, 0}, k.ra, {100, 0}, k.rb);
        EXPECT_EQ(VKouhoCalcStation(&rows, k.side), k.found) << k.ra << " " << k.rb;
        EXPECT_EQ(rows[KOUHO_P].IsSet(), k.found == 1);
        if (!k.found) continue;
        EXPECT_NEAR(rows[KOUHO_P].x, k.x, 1e-9);
        EXPECT_NEAR(rows[KOUHO_P].y, k.y, 1e-9);
    }
    // Without both known points, or with them on one spot, there is no station.
    std::vector<KouhoRec> rows = Known({0, 0}, 80, {100, 0}, 60);
    rows[KOUHO_B].flags = 0;
    EXPECT_EQ(VKouhoCalcStation(&rows, 0), 0);
    rows = Known({5, 5}, 80, {5, 5}, 80);
    EXPECT_EQ(VKouhoCalcStation(&rows, 0), 0);
}

TEST(KouhoSolve, RandomGeometryByTheChordAndNearTouching)
{
    std::mt19937 gen(214);
    std::uniform_real_distribution<double> coord(-5000, 5000), unit(0.0, 1.0);
    for (int i = 0; i < 3000; ++i) {
        const P2 a{coord(gen), coord(gen)}, b{coord(gen), coord(gen)};
        const double d = Len(a, b);
        if (d < 1e-3) continue;
        double ra = d * (0.05 + 1.5 * unit(gen)), rb = d * (0.05 + 1.5 * unit(gen));
        // Every fifth case barely meets or barely misses: the circles nearly touch.
        if (i % 5 == 0) rb = std::fabs(d - ra) * (1 + (unit(gen) - 0.5) * 1e-9) + (i % 10 ? 0 : 2 * ra);
        const BYTE side = i % 2 ? KOUHO_SIDE_LEFT : 0;
        std::vector<KouhoRec> rows = Known(a, ra, b, rb);
        const int found = VKouhoCalcStation(&rows, side);
        // The chord of the circles: along AB from A and off it to either side.
        const double along = (ra * ra - rb * rb + d * d) / (2 * d);
        const double h2 = ra * ra - along * along;
        if (!found) {
            // Unsolved only where the circles truly miss each other.
            if (h2 > 0) {
                EXPECT_GT(ScanResidual(a, ra, b, rb), 1e-6 * d) << i;
            }
            continue;
        }
        const KouhoRec& p = rows[KOUHO_P];
        const double tol = 1e-6 * (d + ra + rb);
        EXPECT_NEAR(Len({p.x, p.y}, a), ra, std::max(tol, std::sqrt(std::fabs(h2)) * 1e-3 + tol)) << i;
        EXPECT_NEAR(Len({p.x, p.y}, b), rb, std::max(tol, std::sqrt(std::fabs(h2)) * 1e-3 + tol)) << i;
        const double h = std::sqrt(std::max(0.0, h2));
        // Where the circles nearly touch the station is taken as their touching point; the
        // distances above hold it, the side has no meaning there.
        if (h < 1e-3 * d) continue;
        const double ux = (b.x - a.x) / d, uy = (b.y - a.y) / d;
        // Right of A→B with X north and Y east is the turn (−uy, ux).
        const double s = side ? -1.0 : 1.0;
        EXPECT_NEAR(p.x, a.x + along * ux - s * h * uy, 1e-6 * (d + ra)) << i;
        EXPECT_NEAR(p.y, a.y + along * uy + s * h * ux, 1e-6 * (d + ra)) << i;
    }
}

namespace {

SuijunRec Sight(const char* name, double deg, double dist, bool fore)
{
    SuijunRec r;
    r.name = name;
    r.angle = Rad(deg);
    r.dist = dist;
    r.flags = static_cast<BYTE>(MISC_ROW_USED | (fore ? MISC_ROW_FORE : 0));
    return r;
}

} // namespace

TEST(SuijunLevel, WorkedExample)
{
    std::vector<SuijunRec> rows{Sight("A", 60, 10, false), Sight("B", 60, 20, true), Sight("B", 90, 7, false),
                                Sight("C", 120, 4, true)};
    rows[0].elevation = 100;
    VSuijunLevel(&rows, 1.5);
    EXPECT_NEAR(rows[0].backsight, 5, 1e-12);
    EXPECT_NEAR(rows[0].height, 96.5, 1e-12);
    EXPECT_NEAR(rows[1].foresight, 10, 1e-12);
    EXPECT_NEAR(rows[1].elevation, 105, 1e-12);
    EXPECT_NEAR(rows[2].backsight, 0, 1e-14);
    EXPECT_NEAR(rows[2].height, 106.5, 1e-12);
    EXPECT_NEAR(rows[3].foresight, -2, 1e-12);
    EXPECT_NEAR(rows[3].elevation, 103, 1e-12);
    for (const SuijunRec& r : rows) EXPECT_TRUE(r.IsDone());
}

TEST(SuijunLevel, RepeatedBacksightUnusedRowsAndTheUpperForesight)
{
    std::vector<SuijunRec> rows{Sight("", 90, 3, false),  Sight("X", 60, 2, true), Sight("X", 60, 4, true), SuijunRec(),
                                Sight("X", 90, 1, false), Sight("Q", 90, 5, false)};
    rows[0].elevation = 50;
    rows[3].flags = MISC_ROW_DONE;
    rows[3].elevation = 7;
    VSuijunLevel(&rows, 0.0);
    // Row 0 without a name computes from its elevation.
    EXPECT_NEAR(rows[0].height, 50, 1e-12);
    // The upper of two foresights named X gives the backsight its elevation.
    EXPECT_NEAR(rows[4].height, rows[1].elevation, 1e-12);
    EXPECT_NEAR(rows[1].elevation, 51, 1e-12);
    EXPECT_FALSE(rows[3].IsDone());
    EXPECT_EQ(rows[3].elevation, 7);
    // A backsight named after no foresight stands on the elevation carried from before.
    EXPECT_NEAR(rows[5].height, rows[1].elevation, 1e-12);
}

TEST(SuijunLevel, ForwardModelOfRandomChains)
{
    std::mt19937 gen(213);
    std::uniform_real_distribution<double> height(-50, 300), dist(1, 500), unit(0, 1);
    for (int run = 0; run < 200; ++run) {
        const double p = 3 * unit(gen);
        double known = height(gen);
        std::vector<SuijunRec> rows;
        std::vector<double> truth; // the true elevation of each foresight row, NaN elsewhere
        auto sight = [&](const char* name, double vertical, bool fore) {
            // An observation whose vertical component is the given one.
            const double s = std::fabs(vertical) + dist(gen);
            SuijunRec r;
            r.name = name;
            r.dist = s;
            r.angle = std::acos(vertical / s);
            r.flags = static_cast<BYTE>(MISC_ROW_USED | (fore ? MISC_ROW_FORE : 0));
            rows.push_back(r);
        };
        const int setups = 1 + run % 5;
        for (int s = 0; s < setups; ++s) {
            const double ins = known + height(gen) / 20; // the instrument's axis
            char name[16];
            std::snprintf(name, sizeof name, "T%d", s);
            sight(s ? name : "BM", known + p - ins, false);
            if (!s) rows.back().elevation = known;
            truth.push_back(NAN);
            const int fores = 1 + static_cast<int>(unit(gen) * 4);
            for (int f = 0; f < fores; ++f) {
                const double z = ins + height(gen) / 30;
                char fn[8];
                std::snprintf(fn, sizeof fn, f == fores - 1 ? "T%d" : "F%d%d", s + 1, f);
                sight(fn, z - ins + p, true);
                truth.push_back(z);
                if (f == fores - 1) known = z;
            }
        }
        VSuijunLevel(&rows, p);
        for (size_t i = 0; i < rows.size(); ++i)
            if (!std::isnan(truth[i])) {
                EXPECT_NEAR(rows[i].elevation, truth[i], 1e-9) << run << " " << i;
            }
    }
}
