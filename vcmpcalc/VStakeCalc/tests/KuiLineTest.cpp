// The stakes of a straight line: the worked example, random lines of every direction, length and
// start against the point-along-a-bearing construction written here, the refusals, its stored
// form byte for byte with its older versions, and its CSV.

#include "CMemFile.h"
#include "KuiData.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The worked example: from A at (0, 0) towards an IP at (100, 0). At the default interval of 20
// the end station "5" is 5 * 20 = 100 along. doc stands before e so that it is destroyed after it,
// as e is given the address of doc.man.
struct Line {
    VSurvCompDoc doc;
    KuiLData e;
    Line()
    {
        e.Init(&doc.man, nullptr);
        e.fix[KUI_FIX_IP] = {0, "IP", 0, "", 100, 0, 0, 0};
        // The last value, the flags, is 0: no typed direction, so the line takes its direction
        // from the start towards the IP.
        e.fix[KUI_FIX_START] = {0, "A", 0, "0", 0, 0, 0, 0};
        e.fix[KUI_FIX_END] = {0, "B", 0, "5", 0, 0, 0, 0};
    }
    // The pointers lead into e.rows, so they hold only until the next Compute or other change of
    // the rows; the tests fetch them again after computing.
    std::vector<const KuiStakeRow*> Centres() const
    {
        std::vector<const KuiStakeRow*> out;
        for (const KuiStakeRow& r : e.rows)
            if (r.kind == KUI_STAKE_CENTRE) out.push_back(&r);
        return out;
    }
};

std::string Csv(VSurvCompElm& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    const auto& b = f.Bytes();
    // Only the file's length is taken from the buffer, so any spare room behind it stays out of
    // the comparison.
    return std::string(b.begin(), b.begin() + static_cast<long>(f.GetLength()));
}

// Appends fields in file order with no padding; strings are a byte count followed by the bytes
// without a terminator.
struct Bytes {
    std::vector<unsigned char> b;
    Bytes& I(std::int32_t v) { return Raw(&v, 4); }
    Bytes& D(double v) { return Raw(&v, 8); }
    Bytes& B(unsigned char v) { return Raw(&v, 1); }
    Bytes& S(const char* s)
    {
        I(static_cast<std::int32_t>(std::strlen(s)));
        return Raw(s, std::strlen(s));
    }
    Bytes& Raw(const void* p, size_t n)
    {
        const auto* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
    Bytes& Fix(const char* name, const char* station, double x, double y, double a, unsigned char flags)
    {
        return I(3).S(name).I(0).S(station).D(x).D(y).D(a).B(flags);
    }
};

std::vector<unsigned char> Written(VKuiData& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    const BYTE* p = r->GetUserDataPtr(VCALC_KEY_DATA);
    return std::vector<unsigned char>(p, p + r->GetUserDataSize(VCALC_KEY_DATA));
}

// The record's name is not part of the block; it is what the element must show as its title after
// reading.
std::unique_ptr<VCParts> Rec(const std::vector<unsigned char>& block)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    r->SetName("直線");
    r->SetUserData(VCALC_KEY_DATA, block.data(), static_cast<DWORD>(block.size()));
    return r;
}

// Version, status, the four lengths, the reserved byte, the points and one stake.
Bytes LineHead(std::int32_t version)
{
    Bytes b;
    // The reserved byte is 7 rather than 0, so that losing it between reading and writing shows.
    b.I(version).B(1).D(20).D(10).D(5).D(6).B(7);
    b.Fix("IP", "", 0, 50, 0, 0).Fix("A", "3", 1, 2, 0.5, 0).Fix("B", "5", 3, 4, 0.5, 1);
    // One right stake: kind 1, number, name, reserved, station, width 6, distance 0, X 1, Y 8,
    // angle and flags. The block ends here only for version 1; for later versions the caller
    // appends the extra rows.
    b.I(1).B(1).I(0).S("AR6").I(0).S("3+0").D(6).D(0).D(1).D(8).D(0).B(1);
    return b;
}

} // namespace

TEST(KuiLine, ExampleStakesNamesAndPositions)
{
    Line c;
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    // Centres at 0, 20, 40, 60, 80 and 100, each with a right and a left stake: 6 * 3 = 18.
    ASSERT_EQ(c.e.rows.size(), 18u);
    const char* names[] = {"A", "A№1", "A№2", "A№3", "A№4", "B"};
    const auto centres = c.Centres();
    ASSERT_EQ(centres.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(centres[k]->name, CString(names[k])) << k;
        EXPECT_NEAR(centres[k]->dist, 20.0 * static_cast<double>(k), 1e-9);
        EXPECT_NEAR(centres[k]->x, 20.0 * static_cast<double>(k), 1e-9);
        EXPECT_NEAR(centres[k]->y, 0.0, 1e-9);
    }
    // Every centre stake is followed by its right and then its left stake.
    for (size_t k = 0; k < 18; k += 3) {
        EXPECT_EQ(c.e.rows[k].kind, KUI_STAKE_CENTRE);
        EXPECT_EQ(c.e.rows[k + 1].name, c.e.rows[k].name + "R10");
        // The line runs along +X, and its right side is +Y, so the right stake is at +10 and the
        // left at -10.
        EXPECT_NEAR(c.e.rows[k + 1].y, 10.0, 1e-9);
        EXPECT_EQ(c.e.rows[k + 2].name, c.e.rows[k].name + "L10");
        EXPECT_NEAR(c.e.rows[k + 2].y, -10.0, 1e-9);
    }
    const KuiFixPt& end = c.e.fix[KUI_FIX_END];
    EXPECT_TRUE(end.flags & VERT_FIX_DONE);
    EXPECT_NEAR(end.x, 100.0, 1e-9);

    // The start is now at 3 * 20 = 60 and the end at 5 * 20 + 10 = 110. Stake distances count from
    // the start, not from station 0, so they run from 0 to 50.
    c.e.fix[KUI_FIX_START].station = "3";
    c.e.fix[KUI_FIX_END].station = "5+10";
    c.e.interval = 20.0;
    // Stakes every 5 between stations 20 apart, which gives the labels with a plus part, such as
    // 3+5, that the CSV is searched for below.
    c.e.calc = 5.0;
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    const auto run = c.Centres();
    ASSERT_FALSE(run.empty());
    EXPECT_NEAR(run.front()->dist, 0.0, 1e-9);
    EXPECT_NEAR(run.back()->dist, 50.0, 1e-9); // 60 to 110
    EXPECT_EQ(run.back()->name, CString("B"));
    std::set<std::string> seen;
    // No two stakes may share a name, width stakes included.
    for (const KuiStakeRow& r : c.e.rows) EXPECT_TRUE(seen.insert(r.name.GetString()).second) << r.name.GetString();
    // The label of the right stake of station 3+5.
    EXPECT_NE(Csv(c.e).find(",№3+5R10,10.000,0.000,"), std::string::npos) << Csv(c.e);
}

// Every direction, typed or towards an IP anywhere, starts anywhere, up to a kilometre long.
TEST(KuiLine, RandomLinesMatchThePointAlongTheBearing)
{
    // The fixed seed gives the same 300 lines on each run, so the n in a failure message leads
    // back to the same line.
    std::mt19937 rng(75);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int n = 0; n < 300; ++n) {
        Line c;
        // Starts lie within 10000 of the origin on both axes, so the tolerance of 1e-6 is also
        // tried on large coordinates.
        const double sx = (u(rng) - 0.5) * 2e4, sy = (u(rng) - 0.5) * 2e4;
        const double a = u(rng) * 2.0 * kPi;
        c.e.fix[KUI_FIX_START].x = sx;
        c.e.fix[KUI_FIX_START].y = sy;
        // Odd lines have a typed direction and must ignore the IP left at (100, 0); even lines
        // must find the same angle from the IP alone.
        if (n % 2) {
            c.e.fix[KUI_FIX_START].flags = VERT_FIX_ANGLE;
            c.e.fix[KUI_FIX_START].angle = a;
        } else {
            // The IP is from 0.01 to just over 500 away: its distance may affect neither the
            // direction nor the length of the line.
            const double t = 0.01 + u(rng) * 500.0;
            c.e.fix[KUI_FIX_IP].x = sx + t * std::cos(a);
            c.e.fix[KUI_FIX_IP].y = sy + t * std::sin(a);
        }
        c.e.interval = n % 3 ? 20.0 : 100.0;
        c.e.calc = n % 4 ? 20.0 : 10.0;
        c.e.fix[KUI_FIX_START].station = "0+3.5";
        // Ends run from 1+7 to 9+7. The shortest line is 27 - 3.5 = 23.5 long. The interval of 100
        // comes only with n divisible by 3, where the end is 1+7, 4+7 or 7+7, so the longest is
        // 707 - 3.5 = 703.5.
        c.e.fix[KUI_FIX_END].station.Format("%d+7", 1 + n % 9);
        ASSERT_EQ(c.e.Compute(), KUI_OK) << n;
        for (const KuiStakeRow& r : c.e.rows) {
            // The centre stake of this row: its distance along the line and its offset across.
            const double off = r.kind == KUI_STAKE_CENTRE ? 0.0 : r.width;
            if (r.kind != KUI_STAKE_CENTRE) continue;
            const double x = sx + r.dist * std::cos(a) - off * std::sin(a);
            const double y = sy + r.dist * std::sin(a) + off * std::cos(a);
            EXPECT_NEAR(r.x, x, 1e-6) << n << ' ' << r.name.GetString();
            EXPECT_NEAR(r.y, y, 1e-6) << n;
            // Angles are compared around the circle: one just above 0 and one just below 2 * pi
            // differ by almost a full turn as numbers but are nearly the same direction.
            double gap = std::fmod(std::fabs(r.angle - a), 2.0 * kPi);
            EXPECT_LT(std::min(gap, 2.0 * kPi - gap), 1e-9) << n;
        }
        // A width stake stands square to the line at its centre stake.
        for (size_t k = 0; k + 2 < c.e.rows.size(); k += 3) {
            const KuiStakeRow& m = c.e.rows[k];
            const KuiStakeRow& r = c.e.rows[k + 1];
            const KuiStakeRow& l = c.e.rows[k + 2];
            EXPECT_NEAR(r.x, m.x - 10.0 * std::sin(a), 1e-6);
            EXPECT_NEAR(r.y, m.y + 10.0 * std::cos(a), 1e-6);
            EXPECT_NEAR(l.x, m.x + 10.0 * std::sin(a), 1e-6);
            EXPECT_NEAR(l.y, m.y - 10.0 * std::cos(a), 1e-6);
        }
    }
}

TEST(KuiLine, RefusalsSayWhyAndKeepTheOldStakes)
{
    Line c;
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    // The cases below start from the same example line, so this count of 18 holds for them too.
    const size_t before = c.e.rows.size();
    struct Case {
        const char* what;
        std::function<void(KuiLData*)> set;
        int want;
    } const cases[] = {
        {"IP on the start", [](KuiLData* e) { e->fix[KUI_FIX_IP].x = 0.0; }, KUI_ERR_DIRECTION},
        {"station interval 0", [](KuiLData* e) { e->interval = 0.0; }, KUI_ERR_INTERVAL},
        {"calc interval 0", [](KuiLData* e) { e->calc = 0.0; }, KUI_ERR_CALC},
        {"end before start",
         [](KuiLData* e) {
             // The end is then at 0 and the start at 20.
             e->fix[KUI_FIX_END].station = "0+0";
             e->fix[KUI_FIX_START].station = "1";
         },
         KUI_ERR_ORDER},
    };
    for (const Case& k : cases) {
        Line d;
        // The first computation must succeed, so that there are stakes to keep and a computed
        // state to lose when the second one is refused.
        ASSERT_EQ(d.e.Compute(), KUI_OK);
        k.set(&d.e);
        EXPECT_EQ(d.e.Compute(), k.want) << k.what;
        // A refusal clears the computed state but leaves the rows, so having rows does not mean
        // that they fit the current input.
        EXPECT_FALSE(d.e.IsCalc()) << k.what;
        EXPECT_EQ(d.e.rows.size(), before) << k.what;
        EXPECT_FALSE(VKuiErrorText(k.want).IsEmpty());
    }
    // A typed direction needs no IP.
    c.e.fix[KUI_FIX_IP].x = 0.0;
    c.e.fix[KUI_FIX_START].flags = VERT_FIX_ANGLE;
    EXPECT_EQ(c.e.Compute(), KUI_OK);
}

TEST(KuiLine, StoredFormWritesVersionThreeAndReadsTheOlderOnes)
{
    KuiLData fresh;
    Bytes want;
    // Version, status, interval, calculation interval, left and right width, reserved byte; three
    // blank points and two zero counts follow.
    want.I(3).B(0).D(20).D(20).D(10).D(10).B(0);
    for (int k = 0; k < 3; ++k) want.I(0).S("").I(0).S("").D(0).D(0).D(0).B(0);
    want.I(0).I(0);
    EXPECT_EQ(Written(fresh), want.b);

    Bytes v3 = LineHead(3);
    v3.I(1).S("P").S("3+10").D(10).B(0x90);
    KuiLData e;
    ASSERT_EQ(e.GetVGdbRecCalcData(Rec(v3.b).get()), 1);
    EXPECT_EQ(e.title, CString("直線"));
    EXPECT_TRUE(e.IsCalc());
    EXPECT_DOUBLE_EQ(e.calc, 10.0);
    EXPECT_DOUBLE_EQ(e.rightWidth, 6.0);
    EXPECT_EQ(e.reserved, 7);
    EXPECT_EQ(e.fix[KUI_FIX_START].station, CString("3"));
    ASSERT_EQ(e.rows.size(), 1u);
    EXPECT_EQ(e.rows[0].kind, KUI_STAKE_RIGHT);
    EXPECT_DOUBLE_EQ(e.rows[0].width, 6.0);
    EXPECT_DOUBLE_EQ(e.rows[0].y, 8.0);
    ASSERT_EQ(e.extras.size(), 1u);
    EXPECT_EQ(e.extras[0].station, CString("3+10"));
    // Writing back must give each byte again, the reserved 7 and the flags 0x90 among them.
    EXPECT_EQ(Written(e), v3.b);

    Bytes v2 = LineHead(2);
    // The version 2 row has no station between name and distance, so it must read as empty.
    v2.I(1).S("P").D(10).B(0x10);
    KuiLData e2;
    ASSERT_EQ(e2.GetVGdbRecCalcData(Rec(v2.b).get()), 1);
    ASSERT_EQ(e2.extras.size(), 1u);
    EXPECT_EQ(e2.extras[0].name, CString("P"));
    EXPECT_TRUE(e2.extras[0].station.IsEmpty());

    KuiLData e1;
    // Version 1 has no extra rows on file, so the element's own list must remain while the stakes
    // are replaced.
    e1.extras.push_back(KuiExtraRow{"kept", "1", 0, 0x10});
    ASSERT_EQ(e1.GetVGdbRecCalcData(Rec(LineHead(1).b).get()), 1);
    ASSERT_EQ(e1.rows.size(), 1u);
    ASSERT_EQ(e1.extras.size(), 1u);
    EXPECT_EQ(e1.extras[0].name, CString("kept"));

    // Another version, or a block cut anywhere, changes nothing.
    Bytes v4 = LineHead(4);
    // The zero count makes the block complete in the version 3 layout, so only the version number
    // can be the reason for the refusal.
    v4.I(0);
    KuiLData bad;
    EXPECT_EQ(bad.GetVGdbRecCalcData(Rec(v4.b).get()), 0);
    EXPECT_TRUE(bad.rows.empty());
    // Starts at 4, so the version is whole and valid and the reader gets as far as the missing
    // fields.
    for (size_t n = 4; n < v3.b.size(); n += 7) {
        KuiLData cut;
        EXPECT_EQ(cut.GetVGdbRecCalcData(
                      Rec(std::vector<unsigned char>(v3.b.begin(), v3.b.begin() + static_cast<long>(n))).get()),
                  0)
            << n;
        EXPECT_TRUE(cut.rows.empty()) << n;
        // The default; the block holds 10, so a value stored before the cut was noticed would
        // show.
        EXPECT_DOUBLE_EQ(cut.calc, 20.0) << n;
    }
}

TEST(KuiLine, CsvAsTheReportTableGivesIt)
{
    Line c;
    c.e.leftWidth = 0.0;
    // The line is only 10 long, shorter than the interval, so its centre stakes are just the start
    // and the end.
    c.e.fix[KUI_FIX_END].station = "0+10";
    // Before computing, the end line stops after the typed name and station, without the № sign
    // and coordinates, and the stake table has only its heading.
    EXPECT_EQ(Csv(c.e), "杭計算(直線)\r\n\r\n測点間隔,計算間隔,左幅杭,右幅杭\r\n20.000,20.000,0.000,10.000\r\n\r\n"
                        ",測点名,測点,X座標,Y座標,方向角\r\nIP,IP,,100.000,0.000\r\n始点,A,№0,0.000,0.000,0.0000\r\n"
                        "終点,B,0+10\r\n\r\n測点名,測点,幅,距離,X座標,Y座標,方向角\r\n");
    ASSERT_EQ(c.e.Compute(), KUI_OK);
    const std::string csv = Csv(c.e);
    // The computed end carries its direction.
    EXPECT_NE(csv.find("\r\n終点,B,№0+10,10.000,0.000,0.0000\r\n"), std::string::npos) << csv;
    // With a left width of 0 there are no left stakes: A is followed by AR10 and then directly by
    // B.
    EXPECT_NE(csv.find("\r\nA,№0,0.000,0.000,0.000,0.000,0.0000\r\nAR10,№0R10,10.000,0.000,0.000,10.000,0.0000\r\n"
                       "B,№0+10,0.000,10.000,10.000,0.000,0.0000\r\n"),
              std::string::npos)
        << csv;
    // No new computation is needed: the report looks at the flag when it is written and leaves out
    // the IP line.
    c.e.fix[KUI_FIX_START].flags |= VERT_FIX_ANGLE;
    EXPECT_EQ(Csv(c.e).find("\r\nIP,"), std::string::npos);
}
