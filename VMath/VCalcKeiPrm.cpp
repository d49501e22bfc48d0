#include "VCalcKeiPrm.h"

#include "VDms.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

// One ellipsoid with the meridian-arc series folded into sine coefficients of 2φ … 16φ.
struct Ellipsoid {
    double a;
    double f;
    double e2;
    double ep2;        // e′²
    double sqrt1me2;   // √(1 − e²)
    double a1me2;      // a (1 − e²)
    double arcA;       // a (1 − e²) A
    double arcSin[8];  // a (1 − e²) × (∓ coefficient / 2k) of sin 2kφ, k = 1 … 8
    double invArcA;    // rectifying latitude per metre of meridian arc
    double footSin[6]; // footpoint latitude from the rectifying latitude μ: coefficients of sin 2kμ
    // The forward series' brackets of Δλ⁴, Δλ⁶ and Δλ⁸ in x and of Δλ³, Δλ⁵ and Δλ⁷ in y, relative
    // to the first term: [bracket][power of cos² B][x, y].
    double bracket[3][4][2];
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
    el.invArcA = 1 / el.arcA;
    // The inverse of the meridian arc in the third flattening n, to n⁶: the first terms left out,
    // of n⁷, are below 3e-19 rad, well under the rounding of the latitude, so no step on the
    // meridian arc has to follow.
    const double n = el.f / (2 - el.f), n2 = n * n, n3 = n2 * n, n4 = n2 * n2, n5 = n4 * n, n6 = n3 * n3;
    el.footSin[0] = 3 * n / 2 - 27 * n3 / 32 + 269 * n5 / 512;
    el.footSin[1] = 21 * n2 / 16 - 55 * n4 / 32 + 6759 * n6 / 4096;
    el.footSin[2] = 151 * n3 / 96 - 417 * n5 / 128;
    el.footSin[3] = 1097 * n4 / 512 - 15543 * n6 / 2560;
    el.footSin[4] = 8011 * n5 / 2560;
    el.footSin[5] = 293393 * n6 / 61440;
    const double e = el.ep2;
    const double bracket[3][4][2] = {
        {{-1.0 / 12, -1.0 / 6}, {6.0 / 12, 2.0 / 6}, {9 * e / 12, e / 6}, {4 * e * e / 12, 0}},
        {{1.0 / 360, 1.0 / 120},
         {-60.0 / 360, -20.0 / 120},
         {(120 - 330 * e) / 360, (24 - 58 * e) / 120},
         {600 * e / 360, 72 * e / 120}},
        {{-1.0 / 20160, -1.0 / 5040},
         {546.0 / 20160, 182.0 / 5040},
         {-4200.0 / 20160, -840.0 / 5040},
         {5040.0 / 20160, 720.0 / 5040}},
    };
    std::copy(&bracket[0][0][0], &bracket[0][0][0] + 24, &el.bracket[0][0][0]);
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

// The footpoint latitude less the rectifying latitude μ, given sin 2μ and cos 2μ: the sines of
// 2kμ summed by Clenshaw.
double FootpointLessMu(const Ellipsoid& el, double s2, double c2)
{
    double b1 = 0, b2 = 0;
    for (int k = 5; k >= 0; --k) {
        const double b = el.footSin[k] + 2 * c2 * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    return b1 * s2;
}

// Within this many radians of the origin's rectifying latitude (about 400 km of x) a point's
// footpoint latitude and its sine and cosine come from the origin's Taylor polynomials; their first
// omitted terms are below 1e-18, a hundredth of the latitude's last bit.
constexpr double kNearMu = 0.0625;
constexpr int kFootDegree = 11; // of the footpoint's polynomial
constexpr int kTrigDegree = 9;  // of its sine's and cosine's

// What one zone's points share in the inverse conversion, remembered per thread apart from the
// forward conversion's arc, so that converting from one zone into another fills each once: the
// origin's meridian arc and rectifying latitude μ0; near the origin, the footpoint latitude and its
// sine and cosine as Taylor polynomials in d = μ − μ0; and the scales of x to μ and of y to the
// longitude series.
struct Origin {
    double arc;
    double mu;
    double phi[kFootDegree + 1];       // φ(μ0 + d) = Σ phi[j] dʲ
    double sinCos[kTrigDegree + 1][2]; // sin φ and cos φ side by side, so the two sums pair up
    double muPerX;                     // 1 / (m0 a (1 − e²) A)
    double qPerY;                      // √(1 − e²) / (m0 a): y / (m0 N) is this times √(1 + η²)
};

// Fills the origin's Taylor polynomials from the footpoint series: the j-th derivative of sin 2kμ
// is (2k)ʲ sin(2kμ + jπ/2), and sine and cosine of φ0 + Δ(d) follow from the powers of the
// series Δ(d), cut at the degree their polynomials keep.
void FillFootpoint(const Ellipsoid& el, Origin* o)
{
    double sk[6], ck[6], power[6] = {1, 1, 1, 1, 1, 1};
    sk[0] = std::sin(2 * o->mu);
    ck[0] = std::cos(2 * o->mu);
    for (int k = 1; k < 6; ++k) {
        sk[k] = sk[k - 1] * ck[0] + ck[k - 1] * sk[0];
        ck[k] = ck[k - 1] * ck[0] - sk[k - 1] * sk[0];
    }
    double delta[kFootDegree + 1] = {}; // φ − φ0
    double factorial = 1;
    for (int j = 1; j <= kFootDegree; ++j) {
        factorial *= j;
        double sum = 0;
        for (int k = 0; k < 6; ++k) {
            power[k] *= 2 * (k + 1);
            const double derivative = (j & 1) ? ck[k] : sk[k];
            sum += el.footSin[k] * power[k] * (j % 4 < 2 ? derivative : -derivative);
        }
        delta[j] = sum / factorial + (j == 1 ? 1 : 0);
    }
    const double phi0 = o->mu + FootpointLessMu(el, sk[0], ck[0]);
    constexpr int n = kTrigDegree + 1;
    double term[n] = {1}, next[n], sinD[n] = {}, cosD[n] = {};
    double inverseFactorial = 1;
    for (int m = 0; m < n; ++m) {
        if (m > 0) inverseFactorial /= m;
        double* to = (m & 1) ? sinD : cosD;
        const double sign = (m / 2) % 2 ? -1 : 1;
        for (int i = 0; i < n; ++i) to[i] += sign * inverseFactorial * term[i];
        for (int i = 0; i < n; ++i) {
            double sum = 0;
            for (int j = 0; j <= i; ++j) sum += term[j] * delta[i - j];
            next[i] = sum;
        }
        std::copy(next, next + n, term);
    }
    const double s0 = std::sin(phi0), c0 = std::cos(phi0);
    for (int i = 0; i <= kFootDegree; ++i) o->phi[i] = (i == 0 ? phi0 : delta[i]);
    for (int i = 0; i < n; ++i) {
        o->sinCos[i][0] = s0 * cosD[i] + c0 * sinD[i];
        o->sinCos[i][1] = c0 * cosD[i] - s0 * sinD[i];
    }
}

struct OriginCache {
    const Ellipsoid* el;
    double B0, m0;
    Origin origin;
};

thread_local OriginCache t_origin{};

// Fills the cache for a zone other than the last point's.
void FillOrigin(const Ellipsoid& el, double B0, double m0)
{
    Origin& o = t_origin.origin;
    o.arc = MeridianArc(el, B0, std::sin(B0), std::cos(B0));
    o.mu = o.arc * el.invArcA;
    FillFootpoint(el, &o);
    o.muPerX = el.invArcA / m0;
    o.qPerY = el.sqrt1me2 / (el.a * m0);
    t_origin.el = &el;
    t_origin.B0 = B0;
    t_origin.m0 = m0;
}

inline const Origin& OriginOf(const Ellipsoid& el, double B0, double m0)
{
    if (t_origin.el != &el || !(t_origin.B0 == B0) || !(t_origin.m0 == m0)) FillOrigin(el, B0, m0);
    return t_origin.origin;
}

// Σ p[j] dʲ to degree 9, its powers formed side by side; p[j] is element j × stride.
inline double Poly9(const double* p, int stride, double d, double d2, double d4, double d8)
{
    auto at = [p, stride](int j) { return p[j * stride]; };
    return ((at(0) + at(1) * d) + (at(2) + at(3) * d) * d2) + ((at(4) + at(5) * d) + (at(6) + at(7) * d) * d2) * d4 +
           (at(8) + at(9) * d) * d8;
}

// Within this many radians of the origin's latitude (about 400 km north or south) the forward
// conversion takes the meridian arc from the origin, cos² B, N sin B cos B and N cos B from the
// origin's Taylor polynomials in B − B0, with neither a call nor a division; cut at degree 9, they
// move x and y by less than 1e-11 m within 10° of the central meridian.
constexpr double kNearB = 0.0625;
constexpr int kFwdDegree = 9;

// What one zone's points share in the forward conversion, remembered per thread apart from the
// inverse's: the origin's meridian arc for the points farther out, and near it the four
// polynomials side by side, so that their sums pair up.
struct ForwardOrigin {
    const Ellipsoid* el;
    double B0;
    double arc;
    double poly[kFwdDegree + 1][4]; // S(B) − S(B0), cos² B, N sin B cos B, N cos B
};

thread_local ForwardOrigin t_forward{};

// Product of two power series, cut at the polynomials' degree.
void SeriesMul(const double* a, const double* b, double* out)
{
    for (int i = 0; i <= kFwdDegree; ++i) {
        double sum = 0;
        for (int j = 0; j <= i; ++j) sum += a[j] * b[i - j];
        out[i] = sum;
    }
}

// The power series of g^alpha from g's, g(0) > 0, by the recurrence that g f′ = alpha g′ f gives.
void SeriesPow(const double* g, double alpha, double f0, double* f)
{
    f[0] = f0;
    for (int n = 1; n <= kFwdDegree; ++n) {
        double sum = 0;
        for (int k = 1; k <= n; ++k) sum += (alpha * k - (n - k)) * g[k] * f[n - k];
        f[n] = sum / (n * g[0]);
    }
}

// Fills the forward cache for a zone other than the last point's: sin and cos of B0 + d from
// those of d, then 1 + η², N and M as powers of it, and the arc as the integral of M.
void FillForward(const Ellipsoid& el, double B0)
{
    constexpr int n = kFwdDegree + 1;
    ForwardOrigin& o = t_forward;
    const double s0 = std::sin(B0), c0 = std::cos(B0);
    o.arc = MeridianArc(el, B0, s0, c0);
    double sn[n], cs[n], cos2[n], v[n], N[n], M[n], Nc[n], Nsc[n];
    double term = 1; // 1 / j!
    for (int j = 0; j < n; ++j) {
        if (j > 0) term /= j;
        const double inSinOrCos = (j / 2) % 2 ? -term : term; // the coefficient of dʲ in sin d or cos d
        sn[j] = (j & 1) ? c0 * inSinOrCos : s0 * inSinOrCos;
        cs[j] = (j & 1) ? -s0 * inSinOrCos : c0 * inSinOrCos;
    }
    SeriesMul(cs, cs, cos2);
    for (int j = 0; j < n; ++j) v[j] = el.ep2 * cos2[j] + (j == 0 ? 1 : 0);
    const double r = 1 / std::sqrt(v[0]), k = el.a / el.sqrt1me2;
    SeriesPow(v, -0.5, r, N);
    SeriesPow(v, -1.5, r * r * r, M);
    SeriesMul(N, cs, Nc);
    SeriesMul(Nc, sn, Nsc);
    for (int j = 0; j < n; ++j) {
        o.poly[j][0] = j == 0 ? 0 : k * M[j - 1] / j;
        o.poly[j][1] = cos2[j];
        o.poly[j][2] = k * Nsc[j];
        o.poly[j][3] = k * Nc[j];
    }
    o.el = &el;
    o.B0 = B0;
}

inline const ForwardOrigin& ForwardOf(const Ellipsoid& el, double B0)
{
    ForwardOrigin& o = t_forward;
    if (o.el != &el || !(o.B0 == B0)) FillForward(el, B0);
    return o;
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

int VCalcBLtoXY(const VCalcKeiPrm& prm, const double& B, const double& L, double* x, double* y, double* convergence,
                double* scale)
{
    const Ellipsoid& el = EllipsoidOf(prm);
    const double m0 = prm.m0;
    const ForwardOrigin& origin = ForwardOf(el, prm.B0);
    const double dl = L - prm.L0;
    const double d = B - prm.B0;
    double xs, ys;
    if (std::fabs(d) <= kNearB) {
        // The series' brackets, with t² cos² B written as 1 − cos² B and η² as e′² cos² B, are
        // polynomials in cos² B alone (the ellipsoid's), summed for x and y side by side.
        const double d2 = d * d, d4 = d2 * d2, d8 = d4 * d4;
        double v[4];
        for (int k = 0; k < 4; ++k) v[k] = Poly9(&origin.poly[0][k], 4, d, d2, d4, d8);
        const double C = v[1], l2 = dl * dl;
        const double head[2] = {v[2] * l2 * 0.5, v[3] * dl};
        double xy[2];
        for (int k = 0; k < 2; ++k) {
            const double(*b)[4][2] = el.bracket;
            const double p2 = b[0][0][k] + C * (b[0][1][k] + C * (b[0][2][k] + C * b[0][3][k]));
            const double p3 = b[1][0][k] + C * (b[1][1][k] + C * (b[1][2][k] + C * b[1][3][k]));
            const double p4 = b[2][0][k] + C * (b[2][1][k] + C * (b[2][2][k] + C * b[2][3][k]));
            xy[k] = head[k] + head[k] * l2 * (p2 + l2 * (p3 + l2 * p4));
        }
        xs = v[0] + xy[0];
        ys = xy[1];
    } else {
        const double s = std::sin(B), c = std::cos(B);
        const double t = s / c, t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
        const double eta2 = el.ep2 * c * c, eta4 = eta2 * eta2;
        const double N = el.a / (el.sqrt1me2 * std::sqrt(1 + eta2));
        const double l = c * dl, l2 = l * l, l4 = l2 * l2, l6 = l4 * l2, l8 = l4 * l4;
        const double Nt = N * t;
        xs = MeridianArc(el, B, s, c) - origin.arc + Nt * l2 / 2 + Nt * (5 - t2 + 9 * eta2 + 4 * eta4) * l4 / 24 -
             Nt * (-61 + 58 * t2 - t4 - 270 * eta2 + 330 * t2 * eta2) * l6 / 720 -
             Nt * (-1385 + 3111 * t2 - 543 * t4 + t6) * l8 / 40320;
        ys = N * l - N * (-1 + t2 - eta2) * l2 * l / 6 -
             N * (-5 + 18 * t2 - t4 - 14 * eta2 + 58 * t2 * eta2) * l4 * l / 120 -
             N * (-61 + 479 * t2 - 179 * t4 + t6) * l6 * l / 5040;
    }
    const double yy = m0 * ys;
    if (x) *x = m0 * xs;
    if (y) *y = yy;
    if (convergence || scale) {
        const double s = std::sin(B), c = std::cos(B);
        if (convergence) {
            const double t = s / c, t2 = t * t;
            const double eta2 = el.ep2 * c * c, eta4 = eta2 * eta2;
            const double dl2 = dl * dl;
            *convergence = -s * (dl + (1 + 3 * eta2 + 2 * eta4) * c * c * dl2 * dl / 3 +
                                 (2 - t2) * c * c * c * c * dl2 * dl2 * dl / 15);
        }
        if (scale) *scale = ScaleAt(el, m0, yy, c);
    }
    return 1;
}

int VCalcXYtoBL(const VCalcKeiPrm& prm, const double& x, const double& y, double* B, double* L, double* convergence,
                double* scale)
{
    const Ellipsoid& el = EllipsoidOf(prm);
    const double m0 = prm.m0;
    const Origin& origin = OriginOf(el, prm.B0, m0);
    // Footpoint latitude φ: the latitude whose meridian arc from the equator is x / m0 + S(B0),
    // from the series in the rectifying latitude μ. Near the origin it and its sine and cosine are
    // the origin's polynomials in d = μ − μ0, three short chains side by side without a call.
    const double d = x * origin.muPerX;
    const double yk = y * origin.qPerY;
    double phi, s, c;
    if (std::fabs(d) <= kNearMu) {
        const double d2 = d * d, d4 = d2 * d2, d8 = d4 * d4;
        const double* p = origin.phi;
        phi = p[0] + d * (p[1] + Poly9(p + 2, 1, d, d2, d4, d8) * d);
        double sc[2];
        for (int k = 0; k < 2; ++k) sc[k] = Poly9(&origin.sinCos[0][k], 2, d, d2, d4, d8);
        s = sc[0];
        c = sc[1];
    } else {
        // Far out, the scale's rounding would grow with d: μ is formed from the arc itself.
        const double mu = (x / m0 + origin.arc) / el.arcA;
        phi = mu + FootpointLessMu(el, std::sin(2 * mu), std::cos(2 * mu));
        s = std::sin(phi);
        c = std::cos(phi);
    }
    // The series in Y / N, summed as polynomials in t² whose coefficients, polynomials in
    // u = (Y / N)², need no t: they are formed while 1 / cos φ is divided out. Only the last bits
    // of their small terms differ from summing them term by term.
    const double invC = 1 / c;
    const double t = s * invC, t2 = t * t, t4 = t2 * t2;
    const double eta2 = el.ep2 * c * c, eta4 = eta2 * eta2;
    const double u = yk * yk * (1 + eta2), u2 = u * u, u3 = u2 * u, u4 = u2 * u2;
    const double p0 = -u * (0.5 + 0.5 * eta2) + u2 * (5.0 / 24 + eta2 * (6.0 / 24) - eta4 * (3.0 / 24)) -
                      u3 * (61.0 / 720 + eta2 * (107.0 / 720)) + u4 * (1385.0 / 40320);
    const double p1 = u2 * (3.0 / 24 - eta2 * (6.0 / 24) - eta4 * (9.0 / 24)) -
                      u3 * (90.0 / 720 - eta2 * (162.0 / 720)) + u4 * (3633.0 / 40320);
    const double p2 = -u3 * (45.0 / 720 - eta2 * (45.0 / 720)) + u4 * (4095.0 / 40320);
    const double p3 = u4 * (1575.0 / 40320);
    const double lat = phi + t * ((p0 + t2 * p1) + t4 * (p2 + t2 * p3));
    if (B) *B = lat;
    const double q = yk * std::sqrt(1 + eta2);
    if (L) {
        const double r0 =
            1 - u * (1.0 / 6 + eta2 * (1.0 / 6)) + u2 * (5.0 / 120 + eta2 * (6.0 / 120)) - u3 * (61.0 / 5040);
        const double r1 = -u * (2.0 / 6) + u2 * (28.0 / 120 + eta2 * (8.0 / 120)) - u3 * (662.0 / 5040);
        const double r2 = u2 * (24.0 / 120) - u3 * (1320.0 / 5040);
        const double r3 = -u3 * (720.0 / 5040);
        *L = prm.L0 + q * invC * ((r0 + t2 * r1) + t4 * (r2 + t2 * r3));
    }
    if (convergence) {
        const double q2 = q * q, q3 = q2 * q, q5 = q3 * q2;
        *convergence = -t * (q - (1 + t2 - eta2) * q3 * (1.0 / 3) + (2 + 5 * t2 + 3 * t4) * q5 * (1.0 / 15));
    }
    if (scale) *scale = ScaleAt(el, m0, y, std::cos(lat));
    return 1;
}

int VCalcBLHtoXYZ(const VCalcKeiPrm& prm, const double& B, const double& L, const double& H, double* X, double* Y,
                  double* Z)
{
    const Ellipsoid& el = EllipsoidOf(prm);
    const double sB = std::sin(B), cB = std::cos(B);
    const double N = el.a / std::sqrt(1 - el.e2 * sB * sB);
    if (X) *X = (N + H) * cB * std::cos(L);
    if (Y) *Y = (N + H) * cB * std::sin(L);
    if (Z) *Z = (N * (1 - el.e2) + H) * sB;
    return 1;
}

int VCalcXYZtoBLH(const VCalcKeiPrm& prm, const double& X, const double& Y, const double& Z, double* B, double* L,
                  double* H)
{
    const Ellipsoid& el = EllipsoidOf(prm);
    const double p = std::sqrt(X * X + Y * Y);
    if (p == 0) return 1;
    // The longitude keeps the truncated constants of the closed formula.
    double lon;
    if (X == 0)
        lon = Y > 0 ? 1.5707963267949 : (Y < 0 ? -1.5707963267949 : 0);
    else {
        lon = std::atan(Y / X);
        if (X < 0) lon += 3.14159265358979;
        if (lon > 3.14159265358979) lon -= 6.28318530717959;
    }
    const double r = std::sqrt(Z * Z + p * p);
    const double u = std::atan(((1 - el.f) + el.e2 * el.a / r) * Z / p);
    const double su = std::sin(u), cu = std::cos(u);
    const double lat =
        std::atan((Z * (1 - el.f) + el.e2 * el.a * su * su * su) / ((1 - el.f) * (p - el.e2 * el.a * cu * cu * cu)));
    const double sB = std::sin(lat);
    if (B) *B = lat;
    if (L) *L = lon;
    if (H) *H = p * std::cos(lat) + Z * sB - el.a * std::sqrt(1 - el.e2 * sB * sB);
    return 1;
}
