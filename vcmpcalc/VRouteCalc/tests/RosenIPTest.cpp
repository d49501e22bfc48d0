// The route by IP points: its stored bytes, its element rows checked against the worked examples
// and against an independent integration of every element over random IP polygons, its problems,
// its hand-over to the route by elements, its figure and its CSV.

#include "RosenIPTestData.h"
#include "RosenTestData.h"

#include "CMemFile.h"
#include "VBuffer.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "VTestBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace rosentest;

namespace {

class Block : public VByteBuilderT<Block> {};

Bytes Stored(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return Bytes(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
}

std::unique_ptr<VCParts> Work() { return std::unique_ptr<VCParts>(VCadCreateCalcWork(ROSENIP_ID)); }

std::unique_ptr<VCParts> WithBlock(const Bytes& b, const char* name = "IP路線")
{
    auto w = Work();
    w->SetName(name);
    w->SetUserData(VCALC_KEY_DATA, b.data(), static_cast<DWORD>(b.size()));
    return w;
}

double Deg(double r) { return r * 180.0 / kPi; }
double Rad(double d) { return d * kPi / 180.0; }
double AngDiff(double a, double b)
{
    double d = std::fmod(a - b, 2 * kPi);
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    return d;
}

// Where an element row ends: its start, heading and signed curvature along its length, integrated
// with Simpson's rule (a length below 0 runs backwards).
Pos EndOf(const RosenIPElmRec& r, int steps = 4000)
{
    const double s = (r.m_Flag & ROSENIPELM_LEFT) ? -1.0 : 1.0;
    const double L = r.m_Len;
    std::function<double(double)> theta;
    switch (r.m_Kind) {
    case ROSEN_KIND_ARC: theta = [&](double u) { return r.m_Dir + s * u / r.m_R; }; break;
    case ROSEN_KIND_CLOIN: theta = [&](double u) { return r.m_Dir + s * u * u / (2 * r.m_A * r.m_A); }; break;
    case ROSEN_KIND_CLOOUT:
        theta = [&](double u) { return r.m_Dir + s * (u * L - u * u / 2) / (r.m_A * r.m_A); };
        break;
    default: theta = [&](double) { return r.m_Dir; }; break;
    }
    Pos p;
    const double h = L / steps;
    for (int i = 0; i <= steps; ++i) {
        const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        p.x += w * std::cos(theta(i * h));
        p.y += w * std::sin(theta(i * h));
    }
    p.x = r.m_X + p.x * h / 3;
    p.y = r.m_Y + p.y * h / 3;
    p.dir = theta(L);
    return p;
}

// Every element ends where the next begins, heading as it does, and the last one ends at the end
// point.
void ExpectChained(const RosenIPData& d, double endX, double endY, double tol)
{
    ASSERT_FALSE(d.m_ElmList.empty());
    for (size_t i = 0; i < d.m_ElmList.size(); ++i) {
        const Pos e = EndOf(*d.m_ElmList[i]);
        const double nx = i + 1 < d.m_ElmList.size() ? d.m_ElmList[i + 1]->m_X : endX;
        const double ny = i + 1 < d.m_ElmList.size() ? d.m_ElmList[i + 1]->m_Y : endY;
        EXPECT_NEAR(e.x, nx, tol) << "row " << i;
        EXPECT_NEAR(e.y, ny, tol) << "row " << i;
        if (i + 1 < d.m_ElmList.size()) {
            EXPECT_NEAR(AngDiff(e.dir, d.m_ElmList[i + 1]->m_Dir), 0.0, 1e-7) << "row " << i;
        }
    }
}

// The clothoid's end in its own frame by Simpson's rule over the Fresnel integrands.
void Fresnel(double A, double L, double* x, double* y)
{
    const int n = 4000;
    const double h = L / n;
    *x = *y = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double t = (i * h) * (i * h) / (2 * A * A);
        *x += w * std::cos(t);
        *y += w * std::sin(t);
    }
    *x *= h / 3;
    *y *= h / 3;
}

} // namespace

TEST(RosenIPData, NewElementWritesItsDefaultsIn53Bytes)
{
    RosenIPData d;
    auto w = Work();
    ASSERT_EQ(d.SetVGdbRecCalcData(w.get()), 1);
    const Bytes want = Block().i32(1).u8(0).f64(20).f64(20).f64(0).f64(0).text("0+0").u8(0).i32(0).i32(0).get();
    EXPECT_EQ(want.size(), 53u);
    EXPECT_EQ(Stored(w.get()), want);
}

TEST(RosenIPData, EveryRowRoundTripsByteForByte)
{
    const Bytes b = Block()
                        .i32(1)
                        .u8(1)
                        .f64(25)
                        .f64(10)
                        .f64(3.5)
                        .f64(4.5)
                        .text("1+5")
                        .u8(0x40)
                        .i32(2)
                        .i32(7)
                        .text("BP")
                        .f64(1.25)
                        .f64(-2.5)
                        .u8(0)
                        .f64(0)
                        .f64(0)
                        .f64(0)
                        .f64(0)
                        .f64(0)
                        .u8(0x10)
                        .i32(0)
                        .text("IP1")
                        .f64(100)
                        .f64(3)
                        .u8(3)
                        .f64(200)
                        .f64(0)
                        .f64(100)
                        .f64(120)
                        .f64(0)
                        .u8(0x11)
                        .i32(1)
                        .i32(3)
                        .text("BPSen")
                        .i32(9)
                        .text("1+5")
                        .u8(0)
                        .f64(50.5)
                        .f64(1)
                        .f64(2)
                        .f64(0.5)
                        .f64(100)
                        .f64(100)
                        .u8(0x03)
                        .get();
    auto w = WithBlock(b, "道路");
    RosenIPData d;
    ASSERT_EQ(d.GetVGdbRecCalcData(w.get()), 1);
    EXPECT_EQ(Text(d.title), "道路");
    EXPECT_EQ(Text(d.m_StartSta), "1+5");
    ASSERT_EQ(d.m_IPList.size(), 2u);
    EXPECT_EQ(d.m_IPList[1]->m_A2, 120.0);
    ASSERT_EQ(d.m_ElmList.size(), 1u);
    EXPECT_EQ(d.m_ElmList[0]->m_Rsv, 9);
    auto again = Work();
    ASSERT_EQ(d.SetVGdbRecCalcData(again.get()), 1);
    EXPECT_EQ(Stored(again.get()), b);
    EXPECT_EQ(Text(again->GetName()), "道路");

    // Every shorter block, and a version of 2, is refused and changes no row.
    for (size_t n = 0; n < b.size(); ++n) {
        auto cut = WithBlock(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)));
        RosenIPData e;
        Ip(e, "keep", 1, 2);
        EXPECT_EQ(e.GetVGdbRecCalcData(cut.get()), 0) << n;
        ASSERT_EQ(e.m_IPList.size(), 1u);
        EXPECT_EQ(Text(e.m_IPList[0]->m_Name), "keep");
    }
    Bytes v2 = b;
    v2[0] = 2;
    RosenIPData e;
    Ip(e, "keep", 1, 2);
    EXPECT_EQ(e.GetVGdbRecCalcData(WithBlock(v2).get()), 0);
    EXPECT_EQ(e.m_IPList.size(), 1u);
    // A count far beyond what the block holds makes no rows.
    Bytes huge = Block().i32(1).u8(0).f64(20).f64(20).f64(0).f64(0).text("0+0").u8(0).i32(0x7fffffff).get();
    EXPECT_EQ(e.GetVGdbRecCalcData(WithBlock(huge).get()), 0);
}

TEST(RosenIPData, SingleCurveOfTheWorkedExample)
{
    for (const double endY : {100.0, -100.0}) {
        BoundIP b;
        SimpleRoute(b.d, endY);
        const RosenIPCalcResult res = b.d.Calc();
        EXPECT_TRUE(res.finite);
        EXPECT_EQ(Text(res.errors), "");
        ASSERT_EQ(b.d.m_ElmList.size(), 3u);
        const RosenIPElmRec& s0 = *b.d.m_ElmList[0];
        const RosenIPElmRec& a = *b.d.m_ElmList[1];
        const RosenIPElmRec& s1 = *b.d.m_ElmList[2];
        EXPECT_EQ(Text(s0.m_Name), "BPSen");
        EXPECT_NEAR(s0.m_Len, 50, 1e-9);
        EXPECT_NEAR(s0.m_Dir, 0, 1e-12);
        EXPECT_EQ(Text(a.m_Name), "IP1En");
        EXPECT_EQ(a.m_Kind, ROSEN_KIND_ARC);
        EXPECT_NEAR(a.m_Len, 25 * kPi, 1e-9);
        EXPECT_NEAR(a.m_X, 50, 1e-9);
        EXPECT_NEAR(a.m_R, 50, 1e-12);
        EXPECT_EQ(a.m_Flag, endY > 0 ? 0 : ROSENIPELM_LEFT);
        EXPECT_EQ(Text(s1.m_Name), "IP1Sen");
        EXPECT_NEAR(s1.m_X, 100, 1e-9);
        EXPECT_NEAR(s1.m_Y, endY > 0 ? 50 : -50, 1e-9);
        EXPECT_NEAR(s1.m_Dir, endY > 0 ? kPi / 2 : 3 * kPi / 2, 1e-12);
        EXPECT_NEAR(s1.m_Len, 50, 1e-9);
        EXPECT_EQ(Text(s0.m_Sta), "0+0");
        EXPECT_EQ(Text(a.m_Sta), "2+10");
        EXPECT_EQ(Text(s1.m_Sta), "6+8.54");
        ExpectChained(b.d, 100, endY, 1e-6);
    }
}

TEST(RosenIPData, SymmetricClothoidCurve)
{
    BoundIP b;
    Ip(b.d, "BP", 0, 0);
    Ip(b.d, "IP1", 1000, 0, ROSENIP_CLOTHOID, 200, 100, 100);
    Ip(b.d, "EP", 1500, 866.0254037844386);
    const RosenIPCalcResult res = b.d.Calc();
    EXPECT_TRUE(res.finite);
    EXPECT_EQ(Text(res.errors), "");
    ASSERT_EQ(b.d.m_ElmList.size(), 5u);
    const auto& e = b.d.m_ElmList;
    const BYTE kinds[] = {ROSEN_KIND_LINE, ROSEN_KIND_CLOIN, ROSEN_KIND_ARC, ROSEN_KIND_CLOOUT, ROSEN_KIND_LINE};
    const char* names[] = {"BPSen", "IP1CloIn", "IP1En", "IP1CloOut", "IP1Sen"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e[i]->m_Kind, kinds[i]);
        EXPECT_EQ(Text(e[i]->m_Name), names[i]);
    }
    // Independently: τ, the lengths, and the tangent length (R + ΔR)·tan(IA/2) + XM from the
    // clothoid's end found by integration.
    const double tau = 100.0 * 100.0 / (2 * 200.0 * 200.0);
    EXPECT_NEAR(tau, 0.125, 1e-15);
    double x1 = 0, y1 = 0;
    Fresnel(100, 50, &x1, &y1);
    const double dR = y1 - 200 * (1 - std::cos(tau));
    const double xm = x1 - 200 * std::sin(tau);
    const double TL = (200 + dR) * std::tan(Rad(30)) + xm;
    EXPECT_NEAR(TL, 140.7576, 5e-5);
    EXPECT_NEAR(1000 - e[0]->m_Len, TL, 1e-6);
    EXPECT_NEAR(e[1]->m_Len, 50, 1e-12);
    EXPECT_NEAR(e[3]->m_Len, 50, 1e-12);
    EXPECT_NEAR(e[2]->m_Len, 159.4395, 5e-5);
    EXPECT_NEAR(e[1]->m_A, 100, 0);
    EXPECT_NEAR(e[1]->m_R, 0, 0);
    EXPECT_NEAR(e[3]->m_R, 200, 0);
    EXPECT_NEAR(e[2]->m_Dir, tau, 1e-12);
    ExpectChained(b.d, 1500, 866.0254037844386, 1e-6);
}

// Random IP polygons, every deflection angle from near-straight to near-reversal, both hands and
// every curve type: the chain of elements is continuous by an independent integration, the
// tangent lengths are those of the textbook formulas, and a problem is reported exactly when the
// test's own check finds one.
TEST(RosenIPData, RandomRoutesChainByIntegration)
{
    std::mt19937 rng(71);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double special[] = {0.01, 0.5, 179.0, 179.9};
    for (int k = 0; k < 240; ++k) {
        const BYTE type = static_cast<BYTE>(1 + k % 4);
        const double IA = k < 16 ? special[k % 4] : 0.2 + u(rng) * 179.6;
        const double s = u(rng) < 0.5 ? 1.0 : -1.0;
        const double R = 30 + u(rng) * 400;
        const double A1 = std::sqrt(R * (10 + u(rng) * R)), A2 = std::sqrt(R * (10 + u(rng) * R));
        const double R2 = 30 + u(rng) * 400;
        const double d0 = u(rng) * 360;
        // Legs long enough for any tangent length of these values.
        const double reach = (R + R2 + A1 * A1 / R + A2 * A2 / R) * (1 + std::tan(Rad(IA / 2))) + 50;
        const double x0 = u(rng) * 1000 - 500, y0 = u(rng) * 1000 - 500;
        const double qx = x0 + reach * std::cos(Rad(d0)), qy = y0 + reach * std::sin(Rad(d0));
        const double d1 = d0 + s * IA;
        const double ex = qx + reach * std::cos(Rad(d1)), ey = qy + reach * std::sin(Rad(d1));
        BoundIP b;
        Ip(b.d, "BP", x0, y0);
        double tl = 0;
        double theta1 = 0;
        if (type == ROSENIP_COMPOUND) {
            // The first side's tangent length of a compound curve whose first arc turns θ1: the
            // curve built from the BC along its arcs, its end's tangent cut with the entry line.
            theta1 = IA * (0.2 + 0.6 * u(rng));
            const double t1 = Rad(theta1), ia = Rad(IA);
            const double px = R * std::sin(t1), py = R * (1 - std::cos(t1));
            const double ex2 = px + R2 * (std::sin(ia) - std::sin(t1));
            const double ey2 = py + R2 * (std::cos(t1) - std::cos(ia));
            tl = ex2 - ey2 / std::tan(ia);
        }
        Ip(b.d, "IP1", qx, qy, type, R, A1, A2, R2, tl);
        Ip(b.d, "EP", ex, ey);
        const RosenIPCalcResult res = b.d.Calc();
        const double thc = IA - Deg(A1 * A1 / (2 * R * R)) - Deg(A2 * A2 / (2 * R * R));
        SCOPED_TRACE("type " + std::to_string(type) + " IA " + std::to_string(IA) + " s " + std::to_string(s));
        ASSERT_TRUE(res.finite) << Text(res.errors);
        const bool crossing = type == ROSENIP_CLOTHOID && thc < -0.001;
        EXPECT_EQ(Text(res.errors).find("交差") != std::string::npos, crossing) << Text(res.errors);
        if (!crossing) {
            EXPECT_EQ(Text(res.errors), "");
        }
        const double tol = 1e-6 * reach;
        ExpectChained(b.d, ex, ey, tol);
        const auto& e = b.d.m_ElmList;
        const double TL1 = reach - e[0]->m_Len;
        switch (type) {
        case ROSENIP_SIMPLE: EXPECT_NEAR(TL1, R * std::tan(Rad(IA / 2)), tol); break;
        case ROSENIP_COMPOUND:
            EXPECT_NEAR(e[1]->m_Len, R * Rad(theta1), tol);
            EXPECT_NEAR(e[2]->m_Len, R2 * Rad(IA - theta1), tol);
            break;
        case ROSENIP_CLOCONVEX: {
            // The common radius makes the two clothoids turn IA together.
            const double Rc = e[2]->m_R;
            EXPECT_NEAR(A1 * A1 / (2 * Rc * Rc) + A2 * A2 / (2 * Rc * Rc), Rad(IA), 1e-9);
            break;
        }
        default: break;
        }
        // Each curve row turns the way the IP bends.
        for (size_t i = 1; i + 1 < e.size(); ++i) EXPECT_EQ((e[i]->m_Flag & ROSENIPELM_LEFT) != 0, s < 0);
    }
}

TEST(RosenIPData, ProblemsAreListedAndUnsolvableGeometriesKeepNothing)
{
    { // A tangent longer than the straight before it: reported, the straight runs backwards.
        BoundIP b;
        Ip(b.d, "BP", 0, 0);
        Ip(b.d, "IP1", 30, 0, ROSENIP_SIMPLE, 50);
        Ip(b.d, "IP2", 30, 200, ROSENIP_SIMPLE, 50);
        Ip(b.d, "EP", -100, 200);
        const RosenIPCalcResult res = b.d.Calc();
        EXPECT_TRUE(res.finite);
        EXPECT_EQ(Text(res.errors), "単曲線(1)オーバーラップ20.000000");
        EXPECT_NEAR(b.d.m_ElmList[0]->m_Len, -20, 1e-9);
    }
    { // Clothoids that cross, and a final straight that overlaps: both in one message.
        BoundIP b;
        Ip(b.d, "BP", 0, 0);
        Ip(b.d, "IP1", 1000, 0, ROSENIP_CLOTHOID, 100, 150, 150);
        Ip(b.d, "EP", 1010, 5);
        const RosenIPCalcResult res = b.d.Calc();
        EXPECT_NE(Text(res.errors).find("クロソイド(1)クロソイド曲線が交差します"), std::string::npos)
            << Text(res.errors) << res.finite;
        EXPECT_NE(Text(res.errors).find("\r\n直線(5)オーバーラップ"), std::string::npos);
    }
    struct Case {
        BYTE type;
        double endX, endY;
        double r1, r2, tl;
    };
    // A curve at an IP that does not bend or turns right back, and a compound curve whose second
    // centre does not exist: named, and no element row is kept.
    const Case cases[] = {
        {ROSENIP_SIMPLE, 200, 0, 50, 0, 0},      {ROSENIP_CLOTHOID, 200, 0, 50, 0, 0},
        {ROSENIP_CLOCONVEX, 0, 0.0, 0, 0, 0},    {ROSENIP_SIMPLE, -100, 0, 50, 0, 0},
        {ROSENIP_COMPOUND, 100, 100, 50, 80, 1}, {ROSENIP_CLOTHOID, 100, 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        BoundIP b;
        Ip(b.d, "BP", 0, 0);
        Ip(b.d, "IP9", 100, 0, c.type, c.r1, 40, 40, c.r2, c.tl);
        Ip(b.d, "EP", c.endX, c.endY);
        const RosenIPCalcResult res = b.d.Calc();
        EXPECT_FALSE(res.finite) << int(c.type);
        EXPECT_NE(Text(res.errors).find("IP「IP9」"), std::string::npos) << Text(res.errors);
        EXPECT_TRUE(b.d.m_ElmList.empty());
    }
}

TEST(RosenIPData, WalkEndsAtTheFirstRowWithoutAPoint)
{
    BoundIP b;
    Ip(b.d, "BP", 0, 0);
    Ip(b.d, "IP1", 100, 0);
    Ip(b.d, "EP", 100, 100)->m_Flag = 0;
    Ip(b.d, "X", 500, 500);
    b.d.Calc();
    ASSERT_EQ(b.d.m_ElmList.size(), 1u);
    EXPECT_EQ(Text(b.d.m_ElmList[0]->m_Name), "BPSen");
    EXPECT_NEAR(b.d.m_ElmList[0]->m_Len, 100, 1e-9);
    // Two rows only: one straight, with the start station's text.
    BoundIP two;
    two.d.m_StartSta = "2+5.5";
    Ip(two.d, "A", 0, 0);
    Ip(two.d, "B", 0, 30);
    two.d.Calc();
    ASSERT_EQ(two.d.m_ElmList.size(), 1u);
    EXPECT_EQ(Text(two.d.m_ElmList[0]->m_Sta), "2+5.5");
    EXPECT_NEAR(two.d.StaDist("2+5.5"), 45.5, 1e-12);
    EXPECT_NEAR(two.d.StaDist("3"), 60.0, 1e-12);
}

TEST(RosenIPData, HandOverHoldsTheRoutesRowsInOrder)
{
    BoundIP b;
    SimpleRoute(b.d, -100);
    Ip(b.d, "none", 5, 5)->m_Flag = 0;
    b.d.m_OutFlag = 0x40;
    b.d.m_CalcPitch = 10;
    b.d.Calc();
    VBuffer* buf = b.d.CreateHandOver();
    ASSERT_EQ(buf->GetNum(), 1 + 3 + 1 + 1 + 3);
    auto* prm = reinterpret_cast<RosenPrmRec*>(buf->Get(0));
    EXPECT_EQ(prm->m_CalcPitch, 10);
    EXPECT_EQ(prm->m_OutFlag, 0x40);
    const BYTE flags[] = {0x11, 0x13, 0x11};
    for (int i = 0; i < 3; ++i) {
        auto* r = reinterpret_cast<RosenElmRec*>(buf->Get(1 + i));
        EXPECT_EQ(r->m_Flag, flags[i]);
        EXPECT_EQ(r->m_InMode, 0);
        EXPECT_EQ(Text(r->m_Name), Text(b.d.m_ElmList[i]->m_Name));
    }
    auto* end = reinterpret_cast<RosenElmRec*>(buf->Get(4));
    EXPECT_EQ(end->m_Kind, ROSEN_KIND_IPEND);
    EXPECT_EQ(Text(end->m_Name), "EP");
    EXPECT_EQ(Text(end->m_Sta), "8+18.54");
    EXPECT_EQ(end->m_Flag, 0x11);
    EXPECT_NEAR(end->m_Dir, 3 * kPi / 2, 1e-12);
    EXPECT_EQ(end->m_Y, -100);
    EXPECT_EQ(buf->Get(5), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reinterpret_cast<RosenIPRec*>(buf->Get(6 + i))->m_Flag, 0);
    // The route by elements takes it as its own.
    RosenData r;
    r.TakeHandOver(buf);
    EXPECT_EQ(r.m_ElmList.size(), 5u);
    EXPECT_EQ(r.m_IPList.size(), 3u);

    // Never computed: the settings, the separator and the valid IP rows.
    RosenIPData bare;
    SimpleRoute(bare);
    VBuffer* only = bare.CreateHandOver();
    EXPECT_EQ(only->GetNum(), 1 + 1 + 3);
    EXPECT_EQ(only->Get(1), 0);
    RosenIPData::DeleteHandOver(only);
}

TEST(RosenIPData, CsvOfTheWorkedExample)
{
    BoundIP b;
    SimpleRoute(b.d);
    b.d.Calc();
    CMemFile f;
    ASSERT_EQ(b.d.OutputCSV(&f), 1);
    const std::string want =
        "路線IP座標計算\r\n\r\n"
        "測点間隔,計算間隔,左幅杭,右幅杭,スタート測点\r\n20.000,20.000,0.000,0.000,0+0\r\n\r\n"
        "IP測点名,X座標,Y座標,線種,R1,R2,A1,A2,TL\r\nBP,0.000,0.000\r\nIP1,100.000,0.000,単曲線,50.000\r\n"
        "EP,100.000,100.000,直線\r\n\r\n"
        "測点名,測点,線種,長さ,X座標,Y座標,接線方向角,向き,半径,パラメータA\r\n";
    const ULONGLONG n = f.GetLength();
    std::string got(static_cast<size_t>(n), '\0');
    f.SeekToBegin();
    f.Read(got.data(), static_cast<UINT>(n));
    EXPECT_EQ(got.substr(0, want.size()), want);
    EXPECT_NE(got.find("BPSen,0+0,直線,50.000,0.000,0.000,"), std::string::npos) << got;
    EXPECT_NE(got.find("IP1En,2+10,円,78.540,50.000,0.000,"), std::string::npos) << got;
    EXPECT_NE(got.find(",右,50.000\r\n"), std::string::npos) << got;
}
