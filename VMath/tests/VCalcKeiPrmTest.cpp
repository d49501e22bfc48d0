#include "VCalcKeiPrm.h"
#include "VGeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#ifdef ALVANE_HAVE_PROJ
#include <proj.h>
#endif

namespace {

const double kDeg = 3.141592653589793 / 180;

VCalcKeiPrm Zone(int zone, BYTE datum = 1)
{
    VCalcKeiPrm p;
    p.datum = datum;
    p.m0 = 0.9999;
    VCalcGetKeiPrm(static_cast<BYTE>(zone), &p);
    return p;
}

} // namespace

TEST(VCalcKeiPrm, LayoutIsFortyEightBytes)
{
    EXPECT_EQ(sizeof(VCalcKeiPrm), 48u);
    EXPECT_EQ(offsetof(VCalcKeiPrm, B0), 8u);
    EXPECT_EQ(offsetof(VCalcKeiPrm, L0), 16u);
    EXPECT_EQ(offsetof(VCalcKeiPrm, m0), 24u);
    EXPECT_EQ(offsetof(VCalcKeiPrm, reserved2), 40u);
}

TEST(VCalcKeiPrm, ZoneOrigins)
{
    VCalcKeiPrm p;
    p.B0 = 7;
    p.L0 = 8;
    p.datum = 0;
    p.m0 = 0.5;
    for (int zone : {0, 20, 255}) {
        EXPECT_EQ(VCalcGetKeiPrm(static_cast<BYTE>(zone), &p), 0) << zone;
        EXPECT_EQ(p.B0, 7.0);
        EXPECT_EQ(p.L0, 8.0);
    }
    EXPECT_EQ(VCalcGetKeiPrm(9, nullptr), 0);
    ASSERT_EQ(VCalcGetKeiPrm(9, &p), 1);
    EXPECT_EQ(p.B0, VGetPi() * 129600 / 648000);
    EXPECT_EQ(p.L0, VGetPi() * (139 * 3600 + 50 * 60) / 648000.0);
    EXPECT_EQ(p.datum, 0); // the datum and scale stay the caller's
    EXPECT_EQ(p.m0, 0.5);
    ASSERT_EQ(VCalcGetKeiPrm(19, &p), 1);
    EXPECT_EQ(p.L0, VGetPi() * 154 * 3600 / 648000.0);
    EXPECT_NEAR(p.B0, 26 * kDeg, 1e-15);
}

TEST(VCalcKeiPrm, OriginMapsToZero)
{
    for (BYTE datum : {BYTE(1), BYTE(0)})
        for (int zone = 1; zone <= 19; ++zone) {
            const VCalcKeiPrm p = Zone(zone, datum);
            double x = 1, y = 1, g = 1, m = 1;
            VCalcBLtoXY(p, p.B0, p.L0, &x, &y, &g, &m);
            EXPECT_NEAR(x, 0, 1e-9);
            EXPECT_EQ(y, 0);
            EXPECT_EQ(g, 0);
            EXPECT_EQ(m, 0.9999);
            double B = 0, L = 0;
            VCalcXYtoBL(p, 0, 0, &B, &L, &g, &m);
            EXPECT_NEAR(B, p.B0, 1e-15);
            EXPECT_EQ(L, p.L0);
            EXPECT_EQ(m, 0.9999);
        }
}

TEST(VCalcKeiPrm, ConvergenceSignAndRoundTrip)
{
    for (BYTE datum : {BYTE(1), BYTE(0)}) {
        const VCalcKeiPrm p = Zone(9, datum);
        for (double dl : {-1.0, 1.0}) {
            const double B = 36.5 * kDeg, L = p.L0 + dl * kDeg;
            double x, y, g1, m1, B2, L2, g2, m2;
            VCalcBLtoXY(p, B, L, &x, &y, &g1, &m1);
            VCalcXYtoBL(p, x, y, &B2, &L2, &g2, &m2);
            EXPECT_EQ(g1<0, dl> 0);
            EXPECT_EQ(g2<0, dl> 0);
            EXPECT_NEAR(g1, g2, 1e-10); // the two series agree to their truncation
            EXPECT_NEAR(m1, m2, 1e-12);
            EXPECT_NEAR(B2, B, 1e-14);
            EXPECT_NEAR(L2, L, 1e-14);
        }
    }
    // Null outputs are simply not written.
    const VCalcKeiPrm p = Zone(1);
    EXPECT_EQ(VCalcBLtoXY(p, p.B0, p.L0, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(VCalcXYtoBL(p, 1000, 1000, nullptr, nullptr, nullptr, nullptr), 1);
}

// The meridian arc by Gauss–Legendre quadrature of its integrand, apart from the series the code
// sums: on the central meridian the latitude is the footpoint latitude itself.
double QuadratureArc(double a, double inverseF, double phi)
{
    const double f = 1 / inverseF, e2 = 2 * f - f * f;
    static const double node[5] = {0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
    static const double weight[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                     0.2369268850561891};
    const int panels = 64;
    const double h = phi / panels;
    double sum = 0;
    for (int k = 0; k < panels; ++k) {
        const double mid = (k + 0.5) * h;
        for (int j = 0; j < 5; ++j) {
            const double sn = std::sin(mid + node[j] * h / 2);
            sum += weight[j] / std::pow(1 - e2 * sn * sn, 1.5);
        }
    }
    return a * (1 - e2) * sum * h / 2;
}

TEST(VCalcKeiPrm, FootpointLatitudeAgreesWithTheIntegratedMeridianArc)
{
    unsigned seed = 7;
    for (BYTE datum : {BYTE(1), BYTE(0)}) {
        const double a = datum ? 6378137 : 6377397.155, rf = datum ? 298.257222101 : 299.152813;
        for (int zone = 1; zone <= 19; ++zone) {
            const VCalcKeiPrm p = Zone(zone, datum);
            const double originArc = QuadratureArc(a, rf, p.B0);
            // Latitudes over the whole globe short of the poles, the zone's own band among them.
            for (int i = 0; i < 40; ++i) {
                seed = seed * 1664525u + 1013904223u;
                const double lat = i < 20 ? p.B0 + ((seed >> 8) / 16777216.0 * 8 - 4) * kDeg
                                          : ((seed >> 8) / 16777216.0 * 178 - 89) * kDeg;
                const double x = 0.9999 * (QuadratureArc(a, rf, lat) - originArc);
                double B = 0, L = 0;
                VCalcXYtoBL(p, x, 0, &B, &L, nullptr, nullptr);
                ASSERT_NEAR(B, lat, 5e-15) << "zone " << zone << " datum " << int(datum) << " x " << x;
                EXPECT_EQ(L, p.L0);
            }
        }
    }
}

namespace {

// The inverse computed apart from the code, in long double: the footpoint latitude by Newton's
// iteration run to convergence from the origin's latitude, each step measured on the meridian arc
// integrated by Gauss–Legendre quadrature, then the longitude-difference series term by term as
// written.
struct LongDoubleInverse {
    typedef long double LD;
    LD a, e2;

    LongDoubleInverse(LD semiMajor, LD inverseF) : a(semiMajor), e2(2 / inverseF - 1 / (inverseF * inverseF)) {}

    // The meridian arc from one latitude to another, five nodes to a panel of at most 1/64 rad.
    LD Arc(LD from, LD to) const
    {
        static const LD r = std::sqrt(10.0L / 7), s70 = std::sqrt(70.0L);
        static const LD node[5] = {0, std::sqrt(5 - 2 * r) / 3, -std::sqrt(5 - 2 * r) / 3, std::sqrt(5 + 2 * r) / 3,
                                   -std::sqrt(5 + 2 * r) / 3};
        static const LD weight[5] = {128.0L / 225, (322 + 13 * s70) / 900, (322 + 13 * s70) / 900,
                                     (322 - 13 * s70) / 900, (322 - 13 * s70) / 900};
        const int panels = 1 + static_cast<int>(std::fabs(to - from) * 64);
        const LD h = (to - from) / panels;
        LD sum = 0;
        for (int k = 0; k < panels; ++k)
            for (int j = 0; j < 5; ++j) {
                const LD sn = std::sin(from + (k + 0.5L + node[j] / 2) * h), w = 1 - e2 * sn * sn;
                sum += weight[j] / (w * std::sqrt(w));
            }
        return a * (1 - e2) * sum * h / 2;
    }

    void Inverse(const VCalcKeiPrm& p, LD x, LD y, LD* B, LD* L, LD* convergence) const
    {
        const LD m0 = p.m0;
        LD phi = p.B0, left = x / m0; // the arc still to go north of phi
        for (int i = 0; i < 100; ++i) {
            const LD sn = std::sin(phi), W = std::sqrt(1 - e2 * sn * sn);
            const LD step = left * W * W * W / (a * (1 - e2));
            left -= Arc(phi, phi + step);
            phi += step;
            if (std::fabs(step) < 1e-20L) break;
        }
        const LD c = std::cos(phi), t = std::tan(phi), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
        const LD eta2 = e2 / (1 - e2) * c * c, eta4 = eta2 * eta2;
        const LD N = a / (std::sqrt(1 - e2) * std::sqrt(1 + eta2));
        const LD q = y / m0 / N, q2 = q * q, q3 = q2 * q, q4 = q2 * q2, q5 = q4 * q, q6 = q4 * q2, q7 = q6 * q,
                 q8 = q4 * q4;
        *B = phi - t * (1 + eta2) * q2 / 2 +
             t * (5 + 3 * t2 + 6 * eta2 - 6 * t2 * eta2 - 3 * eta4 - 9 * t2 * eta4) * q4 / 24 -
             t * (61 + 90 * t2 + 45 * t4 + 107 * eta2 - 162 * t2 * eta2 - 45 * t4 * eta2) * q6 / 720 +
             t * (1385 + 3633 * t2 + 4095 * t4 + 1575 * t6) * q8 / 40320;
        *L = p.L0 + q / c - (1 + 2 * t2 + eta2) * q3 / (6 * c) +
             (5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * t2 * eta2) * q5 / (120 * c) -
             (61 + 662 * t2 + 1320 * t4 + 720 * t6) * q7 / (5040 * c);
        *convergence = -t * (q - (1 + t2 - eta2) * q3 / 3 + (2 + 5 * t2 + 3 * t4) * q5 / 15);
    }

    // The forward series term by term as written, the arc from the origin by quadrature.
    void Forward(const VCalcKeiPrm& p, LD B, LD L, LD* x, LD* y) const
    {
        const LD m0 = p.m0, dl = L - p.L0;
        const LD c = std::cos(B), t = std::tan(B), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
        const LD eta2 = e2 / (1 - e2) * c * c, eta4 = eta2 * eta2;
        const LD N = a / (std::sqrt(1 - e2) * std::sqrt(1 + eta2));
        const LD l = c * dl, l2 = l * l, l4 = l2 * l2, l6 = l4 * l2, l8 = l4 * l4;
        *x = m0 * (Arc(p.B0, B) + N * t * l2 / 2 + N * t * (5 - t2 + 9 * eta2 + 4 * eta4) * l4 / 24 -
                   N * t * (-61 + 58 * t2 - t4 - 270 * eta2 + 330 * t2 * eta2) * l6 / 720 -
                   N * t * (-1385 + 3111 * t2 - 543 * t4 + t6) * l8 / 40320);
        *y = m0 * (N * l - N * (-1 + t2 - eta2) * l2 * l / 6 -
                   N * (-5 + 18 * t2 - t4 - 14 * eta2 + 58 * t2 * eta2) * l4 * l / 120 -
                   N * (-61 + 479 * t2 - 179 * t4 + t6) * l6 * l / 5040);
    }
};

} // namespace

// The plane-to-geographic conversion agrees with the reference to rounding, in every zone of both
// datums. Within a zone and beyond (up to 420 km north or south of the origin, 300 km east or west)
// a latitude is within 3e-16 rad and a longitude within 6e-16 rad (its last bit), some 3e-6 mm.
// With footpoints over the globe, 80° S to 80° N, and up to 800 km off the central meridian at the
// equator (as many degrees of longitude elsewhere), the bars are 1.2e-15 and 1e-15 rad: there the
// arc of some 10,000 km is itself rounded to a nanometre.
TEST(VCalcKeiPrm, InverseAgreesWithIterationToConvergence)
{
    unsigned seed = 2026;
    auto uniform = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    };
    struct Case {
        double x, y;
        double barB, barL;
    };
    const double nearB = 3e-16, nearL = 6e-16, farB = 1.2e-15, farL = 1e-15;
    for (BYTE datum : {BYTE(1), BYTE(0)}) {
        const LongDoubleInverse ref(datum ? 6378137.0L : 6377397.155L, datum ? 298.257222101L : 299.152813L);
        for (int zone = 1; zone <= 19; ++zone) {
            const VCalcKeiPrm p = Zone(zone, datum);
            // The origin, the meridian, and either side of 398 km, where the footpoint's polynomial
            // about the origin gives way to the series itself.
            std::vector<Case> cases;
            for (const double x : {0.0, 0.001, -123456.789, 397000.0, -397000.0, 399000.0, -399000.0})
                for (const double y : {0.0, 0.001, 150000.0, -300000.0}) cases.push_back({x, y, nearB, nearL});
            for (int i = 0; i < 120; ++i)
                cases.push_back({uniform(-420000, 420000), uniform(-300000, 300000), nearB, nearL});
            for (int i = 0; i < 24; ++i) {
                const double footpoint = uniform(-80, 80) * kDeg;
                const double x = static_cast<double>(0.9999L * ref.Arc(p.B0, footpoint));
                cases.push_back({x, uniform(-800000, 800000) * std::cos(footpoint), farB, farL});
            }
            for (const Case& k : cases) {
                double B, L, g;
                VCalcXYtoBL(p, k.x, k.y, &B, &L, &g, nullptr);
                long double rB, rL, rg;
                ref.Inverse(p, k.x, k.y, &rB, &rL, &rg);
                const std::string at = "zone " + std::to_string(zone) + " datum " + std::to_string(datum) + " at " +
                                       std::to_string(k.x) + ", " + std::to_string(k.y);
                ASSERT_NEAR(B, static_cast<double>(rB), k.barB) << at;
                ASSERT_NEAR(L, static_cast<double>(rL), k.barL) << at;
                ASSERT_NEAR(g, static_cast<double>(rg), 1e-15) << at;
            }
        }
    }
}

// The geographic-to-plane conversion agrees with the reference to rounding in every zone of both
// datums: the origin, the meridian, either side of 3.58° north and south of the origin, where the
// zone's polynomials give way to the series itself, points within and around a zone, and latitudes
// from 80° S to 80° N with longitudes up to 10° off the central meridian. Within 3.58° of the origin
// x and y are within 1e-9 m (some 10 units in the last place of x); farther out x is the difference
// of two arcs of up to 10,000 km, each rounded to a nanometre, and the bar is 2e-8 m.
TEST(VCalcKeiPrm, ForwardAgreesWithTheSeriesInLongDouble)
{
    unsigned seed = 1963;
    auto uniform = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    };
    for (BYTE datum : {BYTE(1), BYTE(0)}) {
        const LongDoubleInverse ref(datum ? 6378137.0L : 6377397.155L, datum ? 298.257222101L : 299.152813L);
        for (int zone = 1; zone <= 19; ++zone) {
            const VCalcKeiPrm p = Zone(zone, datum);
            std::vector<std::pair<double, double>> cases;
            for (const double dB : {0.0, 1e-9, -0.03, 0.0624, -0.0624, 0.0626, -0.0626})
                for (const double dL : {0.0, 1e-9, 0.025, -0.05}) cases.push_back({p.B0 + dB, p.L0 + dL});
            for (int i = 0; i < 120; ++i) cases.push_back({p.B0 + uniform(-4, 4) * kDeg, p.L0 + uniform(-3, 3) * kDeg});
            for (int i = 0; i < 24; ++i) cases.push_back({uniform(-80, 80) * kDeg, p.L0 + uniform(-10, 10) * kDeg});
            for (const auto& [B, L] : cases) {
                double x, y;
                VCalcBLtoXY(p, B, L, &x, &y, nullptr, nullptr);
                long double rx, ry;
                ref.Forward(p, B, L, &rx, &ry);
                const double bar = std::fabs(B - p.B0) <= 0.0625 ? 1e-9 : 2e-8;
                const std::string at = "zone " + std::to_string(zone) + " datum " + std::to_string(datum) + " at " +
                                       std::to_string(B / kDeg) + ", " + std::to_string(L / kDeg);
                ASSERT_NEAR(x, static_cast<double>(rx), bar) << at;
                ASSERT_NEAR(y, static_cast<double>(ry), bar) << at;
            }
        }
    }
}

TEST(VCalcKeiPrm, DatumsDiffer)
{
    const VCalcKeiPrm g = Zone(9, 1), b = Zone(9, 0);
    double xg, yg, xb, yb;
    VCalcBLtoXY(g, 36.1 * kDeg, 140 * kDeg, &xg, &yg, nullptr, nullptr);
    VCalcBLtoXY(b, 36.1 * kDeg, 140 * kDeg, &xb, &yb, nullptr, nullptr);
    EXPECT_GT(std::fabs(xg - xb), 1.0);
    VCalcKeiPrm odd = g;
    odd.datum = 7; // any non-zero flag is GRS80
    double xo, yo;
    VCalcBLtoXY(odd, 36.1 * kDeg, 140 * kDeg, &xo, &yo, nullptr, nullptr);
    EXPECT_EQ(xo, xg);
    EXPECT_EQ(yo, yg);
}

TEST(VCalcKeiPrm, Geocentric)
{
    for (BYTE datum : {BYTE(1), BYTE(0)}) {
        const VCalcKeiPrm p = Zone(1, datum);
        const double a = datum ? 6378137 : 6377397.155;
        double X, Y, Z, B = 1, L = 1, H = 1;
        VCalcBLHtoXYZ(p, 0, 0, 0, &X, &Y, &Z);
        EXPECT_EQ(X, a);
        EXPECT_EQ(Y, 0);
        EXPECT_EQ(Z, 0);
        VCalcXYZtoBLH(p, X, Y, Z, &B, &L, &H);
        EXPECT_EQ(B, 0);
        EXPECT_EQ(L, 0);
        EXPECT_NEAR(H, 0, 1e-9);
        // Round trip at a Japanese point, 1 mm in height and 1e-11 rad in angle.
        VCalcBLHtoXYZ(p, 35.5 * kDeg, 139.5 * kDeg, 123.456, &X, &Y, &Z);
        VCalcXYZtoBLH(p, X, Y, Z, &B, &L, &H);
        EXPECT_NEAR(B, 35.5 * kDeg, 1e-11);
        EXPECT_NEAR(L, 139.5 * kDeg, 1e-11);
        EXPECT_NEAR(H, 123.456, 1e-3);
    }
    const VCalcKeiPrm p = Zone(1);
    double B = 9, L = 9, H = 9;
    VCalcXYZtoBLH(p, 0, -6378137, 0, &B, &L, &H);
    EXPECT_EQ(L, -1.5707963267949);
    VCalcXYZtoBLH(p, -3000000, -3000000, 4000000, &B, &L, &H);
    EXPECT_GT(L, -3.141592653589793);
    EXPECT_LT(L, -1.5707963267948966);
    B = L = H = 9;
    VCalcXYZtoBLH(p, 0, 0, 6356752, &B, &L, &H); // on the polar axis: nothing written
    EXPECT_EQ(B, 9);
    EXPECT_EQ(L, 9);
    EXPECT_EQ(H, 9);
}

#ifdef ALVANE_HAVE_PROJ
namespace {

struct ProjContext {
    PJ_CONTEXT* ctx = proj_context_create();
    ~ProjContext() { proj_context_destroy(ctx); }
};

struct ProjObject {
    PJ* pj = nullptr;
    explicit ProjObject(PJ* p) : pj(p) {}
    ~ProjObject()
    {
        if (pj) proj_destroy(pj);
    }
};

std::string Tmerc(const VCalcKeiPrm& p, const char* ellipsoid)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, "+proj=tmerc +lat_0=%.17g +lon_0=%.17g +k=0.9999 +x_0=0 +y_0=0 %s +units=m",
                  p.B0 / kDeg, p.L0 / kDeg, ellipsoid);
    return buf;
}

// Compares one zone with PROJ: geographic grid forward and back, plane grid back.
void CompareZone(const VCalcKeiPrm& p, PJ* geoToPlane, bool degreesLonLat, int zone)
{
    const double barXY = 1e-4, barDeg = 1e-9;
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j) {
            const double latDeg = p.B0 / kDeg - 2 + 0.25 * i;
            const double lonDeg = p.L0 / kDeg - 1.5 + 0.1875 * j;
            PJ_COORD in =
                degreesLonLat ? proj_coord(lonDeg, latDeg, 0, 0) : proj_coord(lonDeg * kDeg, latDeg * kDeg, 0, 0);
            const PJ_COORD out = proj_trans(geoToPlane, PJ_FWD, in);
            const double north = out.enu.n, east = out.enu.e;
            double x, y;
            VCalcBLtoXY(p, latDeg * kDeg, lonDeg * kDeg, &x, &y, nullptr, nullptr);
            ASSERT_NEAR(x, north, barXY) << "zone " << zone << " at " << latDeg << ", " << lonDeg;
            ASSERT_NEAR(y, east, barXY) << "zone " << zone << " at " << latDeg << ", " << lonDeg;
            double B, L;
            VCalcXYtoBL(p, north, east, &B, &L, nullptr, nullptr);
            ASSERT_NEAR(B / kDeg, latDeg, barDeg) << "zone " << zone;
            ASSERT_NEAR(L / kDeg, lonDeg, barDeg) << "zone " << zone;
        }
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j) {
            const double north = -200000 + 25000.0 * i, east = -160000 + 20000.0 * j;
            const PJ_COORD back = proj_trans(geoToPlane, PJ_INV, proj_coord(east, north, 0, 0));
            const double lonDeg = degreesLonLat ? back.lp.lam : back.lp.lam / kDeg;
            const double latDeg = degreesLonLat ? back.lp.phi : back.lp.phi / kDeg;
            double B, L;
            VCalcXYtoBL(p, north, east, &B, &L, nullptr, nullptr);
            ASSERT_NEAR(B / kDeg, latDeg, barDeg) << "zone " << zone << " at " << north << ", " << east;
            ASSERT_NEAR(L / kDeg, lonDeg, barDeg) << "zone " << zone << " at " << north << ", " << east;
        }
}

} // namespace

// The nineteen zones of the current datum against PROJ's own definitions EPSG:6669 … 6687.
TEST(VCalcKeiPrmProj, Jgd2011ZonesAgreeWithProj)
{
    ProjContext c;
    for (int zone = 1; zone <= 19; ++zone) {
        const std::string target = "EPSG:" + std::to_string(6668 + zone);
        ProjObject raw(proj_create_crs_to_crs(c.ctx, "EPSG:6668", target.c_str(), nullptr));
        if (!raw.pj) GTEST_SKIP() << "PROJ has no EPSG database here (proj.db); the PROJ comparison is skipped";
        ProjObject op(proj_normalize_for_visualization(c.ctx, raw.pj));
        ASSERT_NE(op.pj, nullptr);
        CompareZone(Zone(zone, 1), op.pj, true, zone);
    }
}

// The same zones on GRS80 and on the Bessel ellipsoid with the constants used here.
TEST(VCalcKeiPrmProj, TmercOnBothEllipsoidsAgreesWithProj)
{
    ProjContext c;
    for (BYTE datum : {BYTE(1), BYTE(0)})
        for (int zone = 1; zone <= 19; ++zone) {
            const VCalcKeiPrm p = Zone(zone, datum);
            const std::string def = Tmerc(p, datum ? "+ellps=GRS80" : "+a=6377397.155 +rf=299.152813");
            ProjObject op(proj_create(c.ctx, def.c_str()));
            ASSERT_NE(op.pj, nullptr) << def;
            CompareZone(p, op.pj, false, zone);
        }
}

// Convergence and scale against PROJ's factors (PROJ counts the convergence the other way round).
TEST(VCalcKeiPrmProj, ConvergenceAndScaleAgreeWithProj)
{
    ProjContext c;
    for (int zone : {1, 9, 13, 18}) {
        const VCalcKeiPrm p = Zone(zone, 1);
        ProjObject op(proj_create(c.ctx, Tmerc(p, "+ellps=GRS80").c_str()));
        ASSERT_NE(op.pj, nullptr);
        for (double dB : {-1.5, 0.0, 1.5})
            for (double dL : {-1.2, -0.4, 0.7, 1.2}) {
                const double B = p.B0 + dB * kDeg, L = p.L0 + dL * kDeg;
                const PJ_FACTORS f = proj_factors(op.pj, proj_coord(L, B, 0, 0));
                double g, m, g2, m2, x, y;
                VCalcBLtoXY(p, B, L, &x, &y, &g, &m);
                VCalcXYtoBL(p, x, y, nullptr, nullptr, &g2, &m2);
                EXPECT_NEAR(-g, f.meridian_convergence, 1e-9) << zone << " " << dB << " " << dL;
                EXPECT_NEAR(-g2, f.meridian_convergence, 1e-9);
                EXPECT_NEAR(m, f.meridional_scale, 1e-9);
                EXPECT_NEAR(m2, f.meridional_scale, 1e-9);
            }
    }
}
#else
TEST(VCalcKeiPrmProj, Jgd2011ZonesAgreeWithProj)
{
    GTEST_SKIP() << "PROJ (libproj-dev) was not found at configure time; the PROJ comparison is skipped";
}
#endif
