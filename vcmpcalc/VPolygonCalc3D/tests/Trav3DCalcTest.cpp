// The 3D closed and connecting traverses: the reduction and the three misclosures against a
// textbook adjustment written here, the worked cases a surveyor checks by hand, the stored block
// byte for byte, and the traverse as the 3D viewer's file receives it.

#include "Trav3DTestData.h"

#include "CFile.h"
#include "V3DFileSave.h"
#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace trav3d;

namespace {

struct Adjusted {
    std::vector<double> x, y, h;
    double precision = 0;
};

// Textbook closed traverse: angles corrected by an equal share of (n ∓ 2)·180° − Σβ, azimuths
// carried forward as back azimuth + corrected angle, slope sights reduced with S·sin Z and
// S·cos Z + i − t, the plan and height closures spread by the station's place in the loop.
Adjusted TextbookLoop(const Layout& L, const Station& base, double refDir, bool ccw)
{
    const int n = static_cast<int>(L.beta.size());
    double sum = 0;
    for (double b : L.beta) sum += b;
    const double w = (ccw ? n - 2 : n + 2) * kPi - sum;
    Adjusted a;
    a.x.assign(n + 1, base.x);
    a.y.assign(n + 1, base.y);
    a.h.assign(n + 1, base.h);
    double t = refDir, hsum = 0;
    for (int i = 0; i < n; ++i) {
        t = (i == 0 ? t : t + kPi) + L.beta[i] + w / n;
        const double hd = L.slope[i] * std::sin(L.zenith[i]);
        hsum += hd;
        a.x[i + 1] = a.x[i] + hd * std::cos(t);
        a.y[i + 1] = a.y[i] + hd * std::sin(t);
        a.h[i + 1] = a.h[i] + L.slope[i] * std::cos(L.zenith[i]) + L.ih[i] - L.th[i];
    }
    const double fx = a.x[n] - base.x, fy = a.y[n] - base.y, fz = a.h[n] - base.h;
    for (int j = 0; j <= n; ++j) {
        a.x[j] -= fx * j / n;
        a.y[j] -= fy * j / n;
        a.h[j] -= fz * j / n;
    }
    a.precision = hsum / std::hypot(fx, fy);
    return a;
}

// Textbook connecting traverse: the closing direction's misclosure taken the short way round.
Adjusted TextbookPath(const Layout& L, const Station& start, const Station& end, double refDir, double endDir)
{
    const int m = static_cast<int>(L.beta.size());
    const int k = m - 1;
    double t = refDir;
    for (int i = 0; i < m; ++i) t = (i == 0 ? t : t + kPi) + L.beta[i];
    double w = std::remainder(endDir - t, 2 * kPi);
    if (w <= -kPi) w += 2 * kPi;
    Adjusted a;
    a.x.assign(m, start.x);
    a.y.assign(m, start.y);
    a.h.assign(m, start.h);
    t = refDir;
    double hsum = 0;
    for (int i = 0; i < k; ++i) {
        t = (i == 0 ? t : t + kPi) + L.beta[i] + w / m;
        const double hd = L.slope[i] * std::sin(L.zenith[i]);
        hsum += hd;
        a.x[i + 1] = a.x[i] + hd * std::cos(t);
        a.y[i + 1] = a.y[i] + hd * std::sin(t);
        a.h[i + 1] = a.h[i] + L.slope[i] * std::cos(L.zenith[i]) + L.ih[i] - L.th[i];
    }
    const double fx = a.x[k] - end.x, fy = a.y[k] - end.y, fz = a.h[k] - end.h;
    for (int j = 0; j <= k; ++j) {
        a.x[j] -= fx * j / k;
        a.y[j] -= fy * j / k;
        a.h[j] -= fz * j / k;
    }
    a.precision = hsum / std::hypot(fx, fy);
    return a;
}

} // namespace

// Random loops and paths (fixed seed) of five to eight stations: the element's coordinates,
// heights and precision are the textbook adjustment's.
TEST(Trav3DCalc, AgreesWithTheTextbookAdjustment)
{
    std::mt19937 rng(20282);
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        const int n = 5 + trial % 4;
        const Layout L = RandomLoop(rng, n);
        const Station& s0 = L.st[0];
        const Station& last = L.st[n - 1];
        TravC3DData e;
        const double back = Dir(s0.x, s0.y, last.x, last.y);
        e.known[0] = Pt("BS", 0, 0, 0, back, 0);
        e.known[1] = Pt("P0", s0.x, s0.y, s0.h, 0);
        Rows(e, L);
        double sum = 0;
        for (double b : L.beta) sum += b;
        const bool ccw = std::fabs(sum - (n - 2) * kPi) < 0.1;
        e.flags = ccw ? TRAV_FLAG_CCW : 0;
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        const Adjusted want = TextbookLoop(L, s0, back, ccw);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(e.Rec(i)->x, want.x[i], 1e-6) << i;
            EXPECT_NEAR(e.Rec(i)->y, want.y[i], 1e-6) << i;
            EXPECT_NEAR(e.Rec(i)->height, want.h[i], 1e-6) << i;
            EXPECT_NEAR(e.Rec(i)->height, L.st[i].h, 0.05) << i;
        }
        EXPECT_NEAR(e.precision / want.precision, 1.0, 1e-6);
        EXPECT_TRUE(e.IsCalc());
    }
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        const int m = 2 + trial % 6;
        double backDir = 0, foreDir = 0;
        const Layout L = RandomPath(rng, m, &backDir, &foreDir);
        const Station& s = L.st[0];
        const Station& t = L.st[m - 1];
        TravJ3DData e;
        e.known[0] = Pt("B1", 0, 0, 0, backDir, 0);
        e.known[1] = Pt("P0", s.x, s.y, s.h, 0);
        e.known[2] = Pt("B2", 0, 0, 0, foreDir, 0);
        e.known[3] = Pt("PE", t.x, t.y, t.h, 0);
        Rows(e, L);
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        const Adjusted want = TextbookPath(L, s, t, backDir, foreDir);
        for (int i = 0; i < m; ++i) {
            EXPECT_NEAR(e.Rec(i)->x, want.x[i], 1e-6) << i;
            EXPECT_NEAR(e.Rec(i)->y, want.y[i], 1e-6) << i;
            EXPECT_NEAR(e.Rec(i)->height, want.h[i], 1e-6) << i;
        }
        EXPECT_NEAR(e.precision / want.precision, 1.0, 1e-6);
    }
}

// The worked cases: a square whose angles sum to 360° closes with no angle correction; observed
// 右回り the same square is a whole turn off and is refused; a horizontal sight changes the
// height by the instrument less the target height, and heights carry on from the last row that
// gave them; two rows put the end station on E with precision = leg ÷ closure.
TEST(Trav3DCalc, WorkedCases)
{
    {
        TravC3DData e;
        Square(e);
        const VTravResult res = e.ReCalcRows(4);
        ASSERT_TRUE(e.IsCalc());
        EXPECT_NEAR(res.angleMis, 0, 1e-12);
        EXPECT_NEAR(res.angleCorr, 0, 1e-12);
        EXPECT_NEAR(res.endZ, 11.0, 1e-9); // before the height closure is spread
        // Horizontal sights: the horizontal distance is the slope one, the height moves by i − t.
        EXPECT_NEAR(e.Rec(0)->dist, 100, 1e-9);
        // Closure in height: +0.3 +0.3 +0.2 +0.2 = 1.0 above the base; station j takes j/4 of it.
        const double raw[4] = {10.0, 10.3, 10.6, 10.8};
        for (int j = 1; j < 4; ++j) EXPECT_NEAR(e.Rec(j)->height, raw[j] - 1.0 * j / 4, 1e-9) << j;
        EXPECT_DOUBLE_EQ(e.Rec(0)->height, 10.0);
        EXPECT_NEAR(e.precision, 400.04 / 0.04, 1e-3);
        EXPECT_FALSE(e.Rec(4)->flags & TRAVOBS_CALC);

        e.flags = 0; // 右回り: (4 + 2)·180° − 360° is two whole turns off
        EXPECT_EQ(e.ReCalc(), VTRAV_WHOLETURN);
        EXPECT_FALSE(e.IsCalc());
    }
    {
        // 右回り, the angles summing to 1080° less 20": each takes 5".
        const double sec = kPi / 180 / 3600;
        TravC3DData e;
        e.flags = 0;
        e.known[0] = Pt("B", 0, 0, 0, 0, 0);
        e.known[1] = Pt("K1", 0, 0, 0, 0);
        for (const char* n : {"K1", "P1", "P2", "P3"}) e.AddRec(Obs(n, 1.5 * kPi - 5 * sec, 50, kPi / 2));
        const VTravResult res = e.ReCalcRows(4);
        EXPECT_TRUE(e.IsCalc());
        EXPECT_NEAR(res.angleCorr, 5 * sec, 1e-12);
        // An exact closure stores 0, which the reports show as infinite.
        EXPECT_EQ(e.precision, 0.0);
    }
    {
        // A station inside the loop without an observation stops the computation, naming it.
        TravC3DData e;
        e.known[1] = Pt("K1", 0, 0, 0, 0);
        e.AddRec(Obs("K1", kPi / 2, 10, kPi / 2));
        e.AddRec(new TravObsRec);
        e.Rec(1)->name = "P1";
        e.AddRec(Obs("P2", kPi / 2, 10, kPi / 2));
        e.AddRec(Obs("P3", kPi / 2, 10, kPi / 2));
        EXPECT_EQ(e.ReCalc(), VTRAV_EMPTYROW);
        EXPECT_FALSE(e.IsCalc());
        EXPECT_NE(Text(e.StatusText(VTRAV_EMPTYROW)).find("2行目（P1）"), std::string::npos);
    }
    {
        // Connecting traverse of two rows: the end station lands on E; closure 0.05 on 100.
        TravJ3DData e;
        e.known[0] = Pt("B1", -10, 0, 0, kPi);
        e.known[1] = Pt("S", 0, 0, 5, 0);
        e.known[2] = Pt("B2", 110, 0, 0, 0);
        e.known[3] = Pt("E", 100.05, 0, 6, 0);
        e.AddRec(Obs("S", kPi, 100, kPi / 2, 1.5, 0.5));
        e.AddRec(Obs("E", kPi, 0, kPi / 2));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        EXPECT_DOUBLE_EQ(e.Rec(1)->x, 100.05);
        EXPECT_DOUBLE_EQ(e.Rec(1)->height, 6.0);
        EXPECT_NEAR(e.precision, 100 / 0.05, 1e-6);
    }
    {
        // Known closing direction 0.0001 rad against a computed one of 6.2831: the misclosure is
        // the short way round (2π − 6.2831 + 0.0001), spread over the two angles.
        TravJ3DData e;
        e.known[0] = Pt("B1", 0, 0, 0, 0, 0);
        e.known[1] = Pt("S", 0, 0, 0, 0);
        e.known[2] = Pt("B2", 0, 0, 0, 0.0001, 0);
        e.known[3] = Pt("E", 100, 0, 0, 0);
        e.AddRec(Obs("S", 0, 100, kPi / 2));
        e.AddRec(Obs("E", kPi + 6.2831, 0, kPi / 2));
        const double angleMis = e.ReCalcRows(2).angleMis;
        EXPECT_NEAR(angleMis, 2 * kPi - 6.2831 + 0.0001, 1e-9);
        EXPECT_NEAR(angleMis, 0.000185, 1e-6);
    }
}

// The stored block, field by field as the record lays it out, and read back into the same bytes;
// another version is refused and the element keeps what it held; a block cut short is refused.
TEST(Trav3DCalc, StoredBlockRoundTrips)
{
    TravC3DData e;
    e.name = "外周";
    e.known[0] = Pt("B", -100, 0, 0, kPi);
    e.known[1] = Pt("K1", 1, 2, 10, 0.5);
    e.AddRec(Obs("K1", kPi / 2, 100, 1.5, 1.5, 1.2));
    e.AddRec(Obs("P1", kPi / 2, 100, 1.6));
    e.AddRec(new TravObsRec);
    e.ReCalc();
    const std::vector<unsigned char> b = Block(e);
    // version, precision, flags, two known rows (4 + 4 + len + 4·8 + 1), the count, three rows
    // (4 + 4 + len + 10·8 + 1).
    const size_t want = 4 + 8 + 1 + (41 + 1) + (41 + 2) + 4 + (89 + 2) + (89 + 2) + 89;
    ASSERT_EQ(b.size(), want);
    std::int32_t version = 0;
    std::memcpy(&version, b.data(), 4);
    EXPECT_EQ(version, 1);
    double height = 0; // the base point's height follows its X and Y
    std::memcpy(&height, b.data() + 13 + 42 + 4 + 4 + 2 + 16, 8);
    EXPECT_EQ(height, 10.0);
    double zenith = 0; // the third value of the first row
    std::memcpy(&zenith, b.data() + 13 + 42 + 43 + 4 + 4 + 4 + 2 + 16, 8);
    EXPECT_EQ(zenith, 1.5);

    VCParts rec;
    ASSERT_EQ(e.SetVGdbRecCalcData(&rec), 1);
    TravC3DData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(&rec), 1);
    EXPECT_EQ(Block(back), b);
    EXPECT_EQ(Text(back.name), Text(e.name));
    EXPECT_EQ(back.Rec(2)->zenith, kPi / 2);

    std::vector<unsigned char> other = b;
    other[0] = 2;
    VCParts r2;
    r2.SetName("別");
    r2.SetUserData("計算DATA", other.data(), static_cast<DWORD>(other.size()));
    EXPECT_EQ(back.GetVGdbRecCalcData(&r2), 0);
    EXPECT_EQ(back.GetNum(), 3);
    for (size_t cut : {size_t(3), size_t(60), b.size() - 1}) {
        VCParts r3;
        r3.SetUserData("計算DATA", b.data(), static_cast<DWORD>(cut));
        TravC3DData t;
        EXPECT_EQ(t.GetVGdbRecCalcData(&r3), 0) << cut;
        EXPECT_EQ(t.GetNum(), 0);
    }
}

// The 3D viewer's file: the loop's base point and backsight, then each computed station with
// its name and the leg to the next; the connecting traverse's stations and legs only, its last
// line back to the start in the sight colour. Without a document every colour is 0.
TEST(Trav3DCalc, ViewerFileLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("v.3d");
    TravC3DData c;
    c.name = "外周";
    c.known[0] = Pt("B", -100, 0, 0, kPi);
    c.known[1] = Pt("K1", 0, 0, 10, kPi);
    c.AddRec(Obs("K1", kPi / 2, 100, kPi / 2, 1.5, 1.5));
    c.AddRec(Obs("P1", kPi / 2, 100, kPi / 2));
    c.AddRec(Obs("P2", kPi / 2, 100, kPi / 2));
    c.AddRec(Obs("P3", kPi / 2, 100, kPi / 2));
    ASSERT_EQ(c.ReCalc(), VTRAV_OK);
    {
        V3DFileSave out;
        ASSERT_EQ(out.FileOpen(path.toLocal8Bit().constData()), 1);
        ASSERT_EQ(c.CreateV3DFileSave(&out), 1);
        out.FileClose();
    }
    const std::string want = std::string("GS,外周\r\n") +
                             "PT, ,0.000,0.000,10.000,0,0,0,15\r\n"
                             "SS,K1,0.000,0.000,10.000,0.000,0.000,10.000,0,0,0,15\r\n"
                             "PT, ,-100.000,0.000,10.000,0,0,0,15\r\n"
                             "SS,B,-100.000,0.000,10.000,-100.000,0.000,10.000,0,0,0,15\r\n"
                             "LL,0.000,0.000,10.000,-100.000,0.000,10.000,0,0,0,1\r\n"
                             "PT, ,0.000,0.000,10.000,0,0,0,15\r\n"
                             "SS,K1,0.000,0.000,10.000,0.000,0.000,10.000,0,0,0,15\r\n"
                             "LL,0.000,0.000,10.000,0.000,100.000,10.000,0,0,0,1\r\n"
                             "PT, ,0.000,100.000,10.000,0,0,0,15\r\n"
                             "SS,P1,0.000,100.000,10.000,0.000,100.000,10.000,0,0,0,15\r\n"
                             "LL,0.000,100.000,10.000,100.000,100.000,10.000,0,0,0,1\r\n"
                             "PT, ,100.000,100.000,10.000,0,0,0,15\r\n"
                             "SS,P2,100.000,100.000,10.000,100.000,100.000,10.000,0,0,0,15\r\n"
                             // printf's three decimals of a rounding residue below zero
                             "LL,100.000,100.000,10.000,100.000,-0.000,10.000,0,0,0,1\r\n"
                             "PT, ,100.000,-0.000,10.000,0,0,0,15\r\n"
                             "SS,P3,100.000,-0.000,10.000,100.000,-0.000,10.000,0,0,0,15\r\n"
                             "LL,100.000,-0.000,10.000,0.000,0.000,10.000,0,0,0,1\r\n"
                             "GE\r\n";
    EXPECT_EQ(FileText(path), want);

    TravJ3DData j;
    Line(j);
    ASSERT_EQ(j.ReCalc(), VTRAV_OK);
    {
        V3DFileSave out;
        ASSERT_EQ(out.FileOpen(path.toLocal8Bit().constData()), 1);
        ASSERT_EQ(j.CreateV3DFileSave(&out), 1);
        out.FileClose();
    }
    EXPECT_EQ(FileText(path), std::string("GS,路線\r\n") + "PT, ,0.000,0.000,5.000,0,0,0,15\r\n"
                                                           "SS,S,0.000,0.000,5.000,0.000,0.000,5.000,0,0,0,15\r\n"
                                                           "LL,0.000,0.000,5.000,100.025,0.000,5.500,0,0,0,1\r\n"
                                                           "PT, ,100.025,0.000,5.500,0,0,0,15\r\n"
                                                           "SS,Q1,100.025,0.000,5.500,100.025,0.000,5.500,0,0,0,15\r\n"
                                                           "LL,100.025,0.000,5.500,200.050,0.000,6.000,0,0,0,1\r\n"
                                                           "PT, ,200.050,0.000,6.000,0,0,0,15\r\n"
                                                           "SS,E,200.050,0.000,6.000,200.050,0.000,6.000,0,0,0,15\r\n"
                                                           "LL,200.050,0.000,6.000,0.000,0.000,5.000,0,0,0,1\r\n"
                                                           "GE\r\n");
}
