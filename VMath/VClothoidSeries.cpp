#include "VClothoidSeries.h"

#include <cmath>
#include <complex>
#include <limits>

namespace {

// Up to here the alternating series loses fewer than two digits to cancellation (its terms grow
// to about e^tau / 2 before they fall); beyond, the continued fraction converges quickly.
constexpr double kCloSeriesTauMax = 4.0;
constexpr int kCloSeriesMaxTerms = 200;
constexpr int kCloFractionMaxSteps = 2000;

// x / L = sum (-1)^n tau^(2n) / ((4n+1)(2n)!), y / L = sum (-1)^n tau^(2n+1) / ((4n+3)(2n+1)!).
// The first six terms are the familiar divisors 1, 10, 216, 9360, 685440, 76204800 and 3, 42,
// 1320, 75600, 6894720, 918086400; further terms are taken for as long as they still count.
void CloSeries(double tau, double* fx, double* fy)
{
    const double t2 = tau * tau;
    double x = 0.0, y = 0.0;
    double px = 1.0; // tau^(2n) / (2n)!
    double py = tau; // tau^(2n+1) / (2n+1)!
    for (int n = 0; n < kCloSeriesMaxTerms; ++n) {
        const double sign = (n % 2) ? -1.0 : 1.0;
        const double tx = sign * px / (4.0 * n + 1.0);
        const double ty = sign * py / (4.0 * n + 3.0);
        x += tx;
        y += ty;
        if (n >= 5 && std::fabs(tx) <= 1e-17 * std::fabs(x) && std::fabs(ty) <= 1e-17 * std::fabs(y)) break;
        px *= t2 / ((2.0 * n + 1.0) * (2.0 * n + 2.0));
        py *= t2 / ((2.0 * n + 2.0) * (2.0 * n + 3.0));
    }
    *fx = x;
    *fy = y;
}

// With t = sqrt(2 tau / pi), C(t) + i S(t) = (1 + i) / 2 - e^(i tau) t h, where h is the continued
// fraction 1 / (b0 - 1*2 / (b0 + 4 - 3*4 / (b0 + 8 - ...))), b0 = 1 - 2 i tau, of the complementary
// error function; x / L = C(t) / t and y / L = S(t) / t.
void CloFraction(double tau, double* fx, double* fy)
{
    using Cplx = std::complex<double>;
    const double tiny = std::numeric_limits<double>::min() / std::numeric_limits<double>::epsilon();
    Cplx b(1.0, -2.0 * tau);
    Cplx c = 1.0 / tiny;
    Cplx d = 1.0 / b;
    Cplx h = d;
    double n = -1.0;
    for (int k = 0; k < kCloFractionMaxSteps; ++k) {
        n += 2.0;
        const double a = -n * (n + 1.0);
        b += 4.0;
        d = 1.0 / (a * d + b);
        c = b + a / c;
        const Cplx del = c * d;
        h *= del;
        if (std::abs(del - 1.0) <= 4.0 * std::numeric_limits<double>::epsilon()) break;
    }
    const double t = std::sqrt(2.0 * tau / 3.14159265358979323846);
    const Cplx f = Cplx(0.5, 0.5) / t - Cplx(std::cos(tau), std::sin(tau)) * h;
    *fx = f.real();
    *fy = f.imag();
}

} // namespace

void VClothoidUnitXY(double tau, double* fx, double* fy)
{
    if (!(tau >= 0.0) || !std::isfinite(tau)) {
        *fx = *fy = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (tau <= kCloSeriesTauMax)
        CloSeries(tau, fx, fy);
    else
        CloFraction(tau, fx, fy);
}
