#include "VCalcKeiPrm.h"

#include "VDms.h"
#include "VGeom.h"

#include <cmath>

namespace {

// One ellipsoid with the meridian-arc series folded into sine coefficients of 2φ … 16φ.
struct Ellipsoid {
    double a;
    double f;
    double e2;
    double ep2;         // e′²
    double sqrt1me2;    // √(1 − e²)
    double a1me2;       // a (1 − e²)
    double arcA;        // a (1 − e²) A
    double arcSin[8];   // a (1 − e²) × (∓ coefficient / 2k) of sin 2kφ, k = 1 … 8
    double footSin[5];  // footpoint latitude from the rectifying latitude μ: coefficients of sin 2kμ
};

Ellipsoid MakeEllipsoid(double a, double inverseF)
{
    Ellipsoid el{};
    el.a = a;
    el.f = 1 / inverseF;
    el.e2 = 2 * el.f - el.f * el.f;
    el.ep2 = el.e2 / (1 - el.e2);
    el.sqrt1me2 = std::sqrt(1 - el.e2);
    el.a1me2 = a * (1 - el.e2);
    // Rows A … I; columns the powers e⁰, e², … e¹⁶ (each entry numerator / denominator).
    static const double num[9][9] = {
        {1, 3, 45, 175, 11025, 43659, 693693, 19324305, 4927697775.0},
        {0, 3, 15, 525, 2205, 72765, 297297, 135270135, 547521975},
        {0, 0, 15, 105, 2205, 10395, 1486485, 45090045, 766530765},
        {0, 0, 0, 35, 315, 31185, 165165, 45090045, 209053845},
        {0, 0, 0, 0, 315, 3465, 99099, 4099095, 348423075},
        {0, 0, 0, 0, 0, 693, 9009, 4099095, 26801775},
        {0, 0, 0, 0, 0, 0, 3003, 315315, 11486475},
        {0, 0, 0, 0, 0, 0, 0, 45045, 765765},
        {0, 0, 0, 0, 0, 0, 0, 0, 765765},
    };
    static const double den[9][9] = {
        {1, 4, 64, 256, 16384, 65536, 1048576, 29360128, 7516192768.0},
        {1, 4, 16, 512, 2048, 65536, 262144, 117440512, 469762048},
        {1, 1, 64, 256, 4096, 16384, 2097152, 58720256, 939524096},
        {1, 1, 1, 512, 2048, 131072, 524288, 117440512, 469762048},
        {1, 1, 1, 1, 16384, 65536, 1048576, 29360128, 1879048192},
        {1, 1, 1, 1, 1, 131072, 524288, 117440512, 469762048},
        {1, 1, 1, 1, 1, 1, 2097152, 58720256, 939524096},
        {1, 1, 1, 1, 1, 1, 1, 117440512, 469762048},
        {1, 1, 1, 1, 1, 1, 1, 1, 7516192768.0},
    };
    double coef[9];
    for (int r = 0; r < 9; ++r) {
        double sum = 0, power = 1;
        for (int c = 0; c < 9; ++c) {
            sum += num[r][c] / den[r][c] * power;
            power *= el.e2;
        }
        coef[r] = sum;
    }
    el.arcA = el.a1me2 * coef[0];
    for (int k = 1; k <= 8; ++k) el.arcSin[k - 1] = el.a1me2 * ((k & 1) ? -1 : 1) * coef[k] / (2 * k);
    // The inverse of the meridian arc in the third flattening n, to n⁵: its error, some 1e-14 rad,
    // is what one Halley step then removes.
    const double n = el.f / (2 - el.f), n2 = n * n, n3 = n2 * n, n4 = n2 * n2, n5 = n4 * n;
    el.footSin[0] = 3 * n / 2 - 27 * n3 / 32 + 269 * n5 / 512;
    el.footSin[1] = 21 * n2 / 16 - 55 * n4 / 32;
    el.footSin[2] = 151 * n3 / 96 - 417 * n5 / 128;
    el.footSin[3] = 1097 * n4 / 512;
    el.footSin[4] = 8011 * n5 / 2560;
    return el;
}

const Ellipsoid kGrs80 = MakeEllipsoid(6378137, 298.257222101);
const Ellipsoid kBessel = MakeEllipsoid(6377397.155, 299.152813);

const Ellipsoid& EllipsoidOf(const VCalcKeiPrm& prm) { return prm.datum ? kGrs80 : kBessel; }

// Meridian arc from the equator to φ, given sin φ and cos φ: the sines of 2kφ summed by Clenshaw.
double MeridianArc(const Ellipsoid& el, double phi, double s, double c)
{
    const double s2 = 2 * s * c;
    const double c2 = (c - s) * (c + s);
    const double twoC2 = 2 * c2;
    double b1 = 0, b2 = 0;
    for (int k = 7; k >= 0; --k) {
        const double b = el.arcSin[k] + twoC2 * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    return el.arcA * phi + b1 * s2;
}

// The origin's latitude with its sine, cosine and meridian arc, remembered per thread since one
// zone serves many points.
struct Origin {
    double arc;
    double s;
    double c;
};

const Origin& OriginOf(const Ellipsoid& el, double B0)
{
    thread_local const Ellipsoid* lastEl = nullptr;
    thread_local double lastB0 = 0;
    thread_local Origin origin{0, 0, 1};
    if (lastEl != &el || !(lastB0 == B0)) {
        origin.s = std::sin(B0);
        origin.c = std::cos(B0);
        origin.arc = MeridianArc(el, B0, origin.s, origin.c);
        lastEl = &el;
        lastB0 = B0;
    }
    return origin;
}

// Turns (sin φ, cos φ) into (sin(φ + d), cos(φ + d)); small steps by their series, exact to rounding.
inline void Rotate(double d, double* s, double* c)
{
    double sd, cd;
    // Up to 1/128 rad the series' first omitted terms are below 1e-22: this covers the footpoint
    // series' whole correction, so the footpoint needs no sine and cosine of its own.
    if (std::fabs(d) < 0.0078125) {
        const double d2 = d * d;
        sd = d * (1 - d2 * (1.0 / 6) * (1 - d2 * (1.0 / 20) * (1 - d2 * (1.0 / 42))));
        cd = 1 - d2 * 0.5 * (1 - d2 * (1.0 / 12) * (1 - d2 * (1.0 / 30) * (1 - d2 * (1.0 / 56))));
    } else {
        sd = std::sin(d);
        cd = std::cos(d);
    }
    const double ns = *s * cd + *c * sd;
    *c = *c * cd - *s * sd;
    *s = ns;
}

// 1 + y²/(2MN m0²) + y⁴/(24M²N²m0⁴), times m0, with M and N at a latitude of cosine c.
double ScaleAt(const Ellipsoid& el, double m0, double y, double c)
{
    const double eta2 = el.ep2 * c * c;
    const double q = std::sqrt(1 + eta2);
    const double N = el.a / (el.sqrt1me2 * q);
    const double M = el.a / (el.sqrt1me2 * (1 + eta2) * q);
    const double u = y * y / (M * N * m0 * m0);
    return m0 * (1 + u / 2 + u * u / 24);
}

struct ZoneOrigin {
    int latDeg, latMin, lonDeg, lonMin;
};

const ZoneOrigin kZones[19] = {
    {33, 0, 129, 30}, {33, 0, 131, 0},  {36, 0, 132, 10}, {33, 0, 133, 30}, {36, 0, 134, 20},
    {36, 0, 136, 0},  {36, 0, 137, 10}, {36, 0, 138, 30}, {36, 0, 139, 50}, {40, 0, 140, 50},
    {44, 0, 140, 15}, {44, 0, 142, 15}, {44, 0, 144, 15}, {26, 0, 142, 0},  {26, 0, 127, 30},
    {26, 0, 124, 0},  {26, 0, 131, 0},  {20, 0, 136, 0},  {26, 0, 154, 0},
};

double OriginRadians(int deg, int min)
{
    const VDms a(static_cast<long>(deg), static_cast<long>(min), VDouble(0.0));
    return VGetPi() * a.seconds.value / 648000;
}

} // namespace

int VCalcGetKeiPrm(BYTE zone, VCalcKeiPrm* prm)
{
    if (zone < 1 || zone > 19 || !prm) return 0;
    const ZoneOrigin& z = kZones[zone - 1];
    prm->B0 = OriginRadians(z.latDeg, z.latMin);
    prm->L0 = OriginRadians(z.lonDeg, z.lonMin);
    return 1;
}

int VCalcBLtoXY(const VCalcKeiPrm& prm, const double& B, const double& L, double* x, double* y,
                double* convergence, double* scale)
{
    const Ellipsoid& el = EllipsoidOf(prm);
    const double m0 = prm.m0;
    const double s = std::sin(B), c = std::cos(B);
    const double t = s / c, t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double eta2 = el.ep2 * c * c, eta4 = eta2 * eta2;
    const double N = el.a / (el.sqrt1me2 * std::sqrt(1 + eta2));
    const double dl = L - prm.L0;
    const double l = c * dl, l2 = l * l, l4 = l2 * l2, l6 = l4 * l2, l8 = l4 * l4;
    const double Nt = N * t;
    const double xs = MeridianArc(el, B, s, c) - OriginOf(el, prm.B0).arc + Nt * l2 / 2 +
                      Nt * (5 - t2 + 9 * eta2 + 4 * eta4) * l4 / 24 -
                      Nt * (-61 + 58 * t2 - t4 - 270 * eta2 + 330 * t2 * eta2) * l6 / 720 -
                      Nt * (-1385 + 3111 * t2 - 543 * t4 + t6) * l8 / 40320;
    const double ys = N * l - N * (-1 + t2 - eta2) * l2 * l / 6 -
                      N * (-5 + 18 * t2 - t4 - 14 * eta2 + 58 * t2 * eta2) * l4 * l / 120 -
                      N * (-61 + 479 * t2 - 179 * t4 + t6) * l6 * l / 5040;
    const double yy = m0 * ys;
    if (x) *x = m0 * xs;
    if (y) *y = yy;
    if (convergence) {
        const double dl2 = dl * dl;
        *convergence = -s * (dl + (1 + 3 * eta2 + 2 * eta4) * c * c * dl2 * dl / 3 +
                             (2 - t2) * c * c * c * c * dl2 * dl2 * dl / 15);
    }
    if (scale) *scale = ScaleAt(el, m0, yy, c);
    return 1;
}

int VCalcXYtoBL(const VCalcKeiPrm& prm, const double& x, const double& y, double* B, double* L,
                double* convergence, double* scale)
{
    const Ellipsoid& el = EllipsoidOf(prm);
    const double m0 = prm.m0;
    const Origin& origin = OriginOf(el, prm.B0);
    const double target = x / m0 + origin.arc;
    // Footpoint latitude: the series from the rectifying latitude lands within ~1e-14 rad, and
    // Halley's step on the meridian arc, cubic, takes it to rounding. Far outside any zone the
    // series is no longer that close, so the steps go on until they stop moving.
    const double mu = target / el.arcA;
    const double sMu = std::sin(mu), cMu = std::cos(mu);
    const double twoC2Mu = 2 * (cMu - sMu) * (cMu + sMu);
    double f1 = 0, f2 = 0;
    for (int k = 4; k >= 0; --k) {
        const double b = el.footSin[k] + twoC2Mu * f1 - f2;
        f2 = f1;
        f1 = b;
    }
    double phi = mu, s = sMu, c = cMu;
    const double correction = f1 * 2 * sMu * cMu;
    phi += correction;
    Rotate(correction, &s, &c);
    for (int i = 0; i < 100; ++i) {
        const double R = MeridianArc(el, phi, s, c) - target;
        const double W = std::sqrt(1 - el.e2 * s * s);
        const double step = 2 * R * W * W * W / (3 * el.e2 * R * s * c * W - 2 * el.a1me2);
        phi += step;
        Rotate(step, &s, &c);
        // Halley's error after a step is about e² times the cube of the step before.
        if (!(std::fabs(step) > 1e-6)) break;
    }
    // Divisions by the series' constants are multiplications by their reciprocals; the sums only
    // differ in their last bit.
    const double invC = 1 / c;
    const double t = s * invC, t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double eta2 = el.ep2 * c * c, eta4 = eta2 * eta2;
    const double q = y / m0 * (el.sqrt1me2 * std::sqrt(1 + eta2) / el.a);
    const double q2 = q * q, q3 = q2 * q, q4 = q2 * q2, q5 = q4 * q, q6 = q4 * q2, q7 = q6 * q, q8 = q4 * q4;
    const double lat = phi - t * (1 + eta2) * q2 * 0.5 +
                       t * (5 + 3 * t2 + 6 * eta2 - 6 * t2 * eta2 - 3 * eta4 - 9 * t2 * eta4) * q4 * (1.0 / 24) -
                       t * (61 + 90 * t2 + 45 * t4 + 107 * eta2 - 162 * t2 * eta2 - 45 * t4 * eta2) * q6 * (1.0 / 720) +
                       t * (1385 + 3633 * t2 + 4095 * t4 + 1575 * t6) * q8 * (1.0 / 40320);
    if (B) *B = lat;
    if (L)
        *L = prm.L0 + (q - (1 + 2 * t2 + eta2) * q3 * (1.0 / 6) +
                       (5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * t2 * eta2) * q5 * (1.0 / 120) -
                       (61 + 662 * t2 + 1320 * t4 + 720 * t6) * q7 * (1.0 / 5040)) *
                          invC;
    if (convergence)
        *convergence = -t * (q - (1 + t2 - eta2) * q3 * (1.0 / 3) + (2 + 5 * t2 + 3 * t4) * q5 * (1.0 / 15));
    if (scale) *scale = ScaleAt(el, m0, y, std::cos(lat));
    return 1;
}

int VCalcBLHtoXYZ(const VCalcKeiPrm& prm, const double& B, const double& L, const double& H, double* X,
                  double* Y, double* Z)
{
    const Ellipsoid& el = EllipsoidOf(prm);
    const double sB = std::sin(B), cB = std::cos(B);
    const double N = el.a / std::sqrt(1 - el.e2 * sB * sB);
    if (X) *X = (N + H) * cB * std::cos(L);
    if (Y) *Y = (N + H) * cB * std::sin(L);
    if (Z) *Z = (N * (1 - el.e2) + H) * sB;
    return 1;
}

int VCalcXYZtoBLH(const VCalcKeiPrm& prm, const double& X, const double& Y, const double& Z, double* B,
                  double* L, double* H)
{
    const Ellipsoid& el = EllipsoidOf(prm);
    const double p = std::sqrt(X * X + Y * Y);
    if (p == 0) return 1;
    // The longitude keeps the truncated constants of the closed formula.
    double lon;
    if (X == 0) lon = Y > 0 ? 1.5707963267949 : (Y < 0 ? -1.5707963267949 : 0);
    else {
        lon = std::atan(Y / X);
        if (X < 0) lon += 3.14159265358979;
        if (lon > 3.14159265358979) lon -= 6.28318530717959;
    }
    const double r = std::sqrt(Z * Z + p * p);
    const double u = std::atan(((1 - el.f) + el.e2 * el.a / r) * Z / p);
    const double su = std::sin(u), cu = std::cos(u);
    const double lat = std::atan((Z * (1 - el.f) + el.e2 * el.a * su * su * su) /
                                 ((1 - el.f) * (p - el.e2 * el.a * cu * cu * cu)));
    const double sB = std::sin(lat);
    if (B) *B = lat;
    if (L) *L = lon;
    if (H) *H = p * std::cos(lat) + Z * sB - el.a * std::sqrt(1 - el.e2 * sB * sB);
    return 1;
}
