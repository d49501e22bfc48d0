/*
 * Does arithmetic on stored doubles and normalises a plain double at the moment it takes part.
 * Results stay as the processor gives them, which Raw makes possible by going round the
 * normalising constructor, and Modify normalises one on request. The mixed operators normalise
 * their plain operand and then do the same work as those between two VDouble values.
 */
#include "VDouble.h"

#include "VDecimal.h"

#include <cmath>
#include <limits>

namespace {

// Sets the field directly, because constructing from v would normalise it and change the last bits
// of a result.
VDouble Raw(double v)
{
    VDouble r;
    r.value = v;
    return r;
}

// a − N(q × m), q the integer part of a / m.
double Remainder(double a, double m)
{
    // The quotient is cut towards zero, so the result takes the sign of a: −7 and 3 give q = −2
    // and a remainder of −1. A divisor of zero gives not-a-number.
    double q = 0;
    std::modf(a / m, &q);
    return a - VDecNormalize(q * m);
}

// Pow10 splits its exponent over these tables: the low four bits choose from kPow16, and each
// higher bit i multiplies by 10 to the power 16 × 2^i from kBig16.
const double kPow16[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
const double kBig16[5] = {1e16, 1e32, 1e64, 1e128, 1e256};

} // namespace

VDouble::VDouble(const double& v) : value(VDecNormalize(v)) {}
VDouble::VDouble(const CString& text) : value(VDecReadText(text.GetString(), text.GetLength())) {}

VDouble& VDouble::operator=(const double& v)
{
    value = VDecNormalize(v);
    return *this;
}

VDouble& VDouble::operator=(const CString& text)
{
    value = VDecReadText(text.GetString(), text.GetLength());
    return *this;
}

// Worth calling after a chain of operations, before the value is compared exactly or stored.
VDouble& VDouble::Modify()
{
    value = VDecNormalize(value);
    return *this;
}

VDouble VDouble::operator-() const { return Raw(-value); }
VDouble VDouble::operator+() const { return *this; }

// The sum is not normalised: 0.1 plus 0.2 stays 0.30000000000000004 until Modify makes it 0.3.
VDouble& VDouble::operator+=(const VDouble& m)
{
    value += m.value;
    return *this;
}
VDouble& VDouble::operator-=(const VDouble& m)
{
    value -= m.value;
    return *this;
}
VDouble& VDouble::operator*=(const VDouble& m)
{
    value *= m.value;
    return *this;
}
// A zero divisor raises no error; the value becomes infinite or not-a-number.
VDouble& VDouble::operator/=(const VDouble& m)
{
    value /= m.value;
    return *this;
}
VDouble& VDouble::operator%=(const VDouble& m)
{
    value = Remainder(value, m.value);
    return *this;
}
// A plain double may carry binary noise from earlier calculations, so it is normalised before it
// is added.
VDouble& VDouble::operator+=(const double& d)
{
    value += VDecNormalize(d);
    return *this;
}
VDouble& VDouble::operator-=(const double& d)
{
    value -= VDecNormalize(d);
    return *this;
}
VDouble& VDouble::operator*=(const double& d)
{
    value *= VDecNormalize(d);
    return *this;
}
VDouble& VDouble::operator/=(const double& d)
{
    value /= VDecNormalize(d);
    return *this;
}
VDouble& VDouble::operator%=(const double& d)
{
    value = Remainder(value, VDecNormalize(d));
    return *this;
}

VDouble operator+(const VDouble& a, const VDouble& b) { return Raw(a.value + b.value); }
VDouble operator-(const VDouble& a, const VDouble& b) { return Raw(a.value - b.value); }
VDouble operator*(const VDouble& a, const VDouble& b) { return Raw(a.value * b.value); }
VDouble operator/(const VDouble& a, const VDouble& b) { return Raw(a.value / b.value); }
VDouble operator%(const VDouble& a, const VDouble& b) { return Raw(Remainder(a.value, b.value)); }
VDouble operator+(const VDouble& a, const double& b) { return Raw(a.value + VDecNormalize(b)); }
VDouble operator-(const VDouble& a, const double& b) { return Raw(a.value - VDecNormalize(b)); }
VDouble operator*(const VDouble& a, const double& b) { return Raw(a.value * VDecNormalize(b)); }
VDouble operator/(const VDouble& a, const double& b) { return Raw(a.value / VDecNormalize(b)); }
VDouble operator%(const VDouble& a, const double& b) { return Raw(Remainder(a.value, VDecNormalize(b))); }
VDouble operator+(const double& a, const VDouble& b) { return Raw(VDecNormalize(a) + b.value); }
VDouble operator-(const double& a, const VDouble& b) { return Raw(VDecNormalize(a) - b.value); }
VDouble operator*(const double& a, const VDouble& b) { return Raw(VDecNormalize(a) * b.value); }
VDouble operator/(const double& a, const VDouble& b) { return Raw(VDecNormalize(a) / b.value); }
VDouble operator%(const double& a, const VDouble& b) { return Raw(Remainder(VDecNormalize(a), b.value)); }

namespace {
// These four are built from < and > alone, and that decides the result for not-a-number: Eq, Ge
// and Le hold and Ne does not. Writing them with == or >= would reverse this.
int Eq(double a, double b) { return !(a > b) && !(b > a); }
int Ne(double a, double b) { return a > b || b > a; }
int Ge(double a, double b) { return !(a < b); }
int Le(double a, double b) { return !(a > b); }
} // namespace

int operator==(const VDouble& a, const VDouble& b) { return Eq(a.value, b.value); }
int operator!=(const VDouble& a, const VDouble& b) { return Ne(a.value, b.value); }
int operator>(const VDouble& a, const VDouble& b) { return a.value > b.value; }
int operator<(const VDouble& a, const VDouble& b) { return a.value < b.value; }
int operator>=(const VDouble& a, const VDouble& b) { return Ge(a.value, b.value); }
int operator<=(const VDouble& a, const VDouble& b) { return Le(a.value, b.value); }
int operator==(const VDouble& a, const double& b) { return Eq(a.value, VDecNormalize(b)); }
int operator!=(const VDouble& a, const double& b) { return Ne(a.value, VDecNormalize(b)); }
int operator>(const VDouble& a, const double& b) { return a.value > VDecNormalize(b); }
int operator<(const VDouble& a, const double& b) { return a.value < VDecNormalize(b); }
int operator>=(const VDouble& a, const double& b) { return Ge(a.value, VDecNormalize(b)); }
int operator<=(const VDouble& a, const double& b) { return Le(a.value, VDecNormalize(b)); }
int operator==(const double& a, const VDouble& b) { return Eq(VDecNormalize(a), b.value); }
int operator!=(const double& a, const VDouble& b) { return Ne(VDecNormalize(a), b.value); }
int operator>(const double& a, const VDouble& b) { return VDecNormalize(a) > b.value; }
int operator<(const double& a, const VDouble& b) { return VDecNormalize(a) < b.value; }
int operator>=(const double& a, const VDouble& b) { return Ge(VDecNormalize(a), b.value); }
int operator<=(const double& a, const VDouble& b) { return Le(VDecNormalize(a), b.value); }

// 10^37 has k = 37, so the low bits give 1e5 and hi = 2 picks 1e32. Exponents beyond ±308 give
// infinity or 0.
VDouble Pow10(int n)
{
    // Negating as unsigned also works for the smallest int, whose positive counterpart does not
    // fit.
    const unsigned k = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (k > 308) return Raw(n < 0 ? 0.0 : std::numeric_limits<double>::infinity());
    double x = kPow16[k & 15];
    const unsigned hi = k >> 4;
    // k is at most 308 here, so hi is at most 19 and five bits cover it.
    for (int i = 0; i < 5; ++i)
        if (hi & (1u << i)) x *= kBig16[i];
    // A negative power is the reciprocal of the positive one, so it takes just one more rounding.
    return Raw(n >= 0 ? x : 1.0 / x);
}

// A base of zero or not-a-number gives 0 for every n, including n = 0 and negative n.
VDouble Pow(const VDouble& a, int n)
{
    if (a.value == 0 || std::isnan(a.value)) return Raw(0);
    double p = 1;
    const unsigned k = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    // Once the product is 0 or infinite, or the base is ±1, further factors change nothing but the sign.
    if (std::fabs(a.value) == 1)
        p = (a.value < 0 && (k & 1)) ? -1 : 1;
    else {
        // Multiplies factor by factor and stops once the product has overflowed or vanished, which
        // bounds the loop for huge exponents. The k − i factors left can only flip the sign:
        // (−10)^401 is −infinity after 309 factors, and the 92 left keep it so.
        unsigned i = 0;
        for (; i < k && p != 0 && std::isfinite(p); ++i) p *= a.value;
        if (a.value < 0 && ((k - i) & 1)) p = -p;
    }
    // A product that has vanished to zero gives plus infinity, whatever the sign of that zero.
    if (n < 0) return Raw(p == 0 ? std::numeric_limits<double>::infinity() : 1.0 / p);
    return Raw(p);
}

// Not-a-number is neither above nor below, so it compares as 0, in line with operator==.
int Comp(const VDouble& a, const VDouble& b)
{
    if (a.value > b.value) return 1;
    if (a.value < b.value) return -1;
    return 0;
}

int Sign(const VDouble& a) { return a.value > 0 ? 1 : (a.value < 0 ? -1 : 0); }
VDouble Abs(const VDouble& a) { return Raw(std::fabs(a.value)); }
// A negative argument gives not-a-number.
VDouble Sqrt(const VDouble& a) { return Raw(std::sqrt(a.value)); }
VDouble Hypot(const VDouble& a, const VDouble& b) { return Raw(std::hypot(a.value, b.value)); }
// The radians are used with all their bits; they are not normalised on the way in.
VDouble Sin(const double& radians) { return Raw(std::sin(radians)); }
VDouble Cos(const double& radians) { return Raw(std::cos(radians)); }
VDouble Tan(const double& radians) { return Raw(std::tan(radians)); }
// Gives radians as a plain double; storing them in a VDouble normalises them.
double Asin(const VDouble& a) { return std::asin(a.value); }
double Acos(const VDouble& a) { return std::acos(a.value); }
double Atan(const VDouble& a) { return std::atan(a.value); }
double Atan2(const VDouble& y, const VDouble& x) { return std::atan2(y.value, x.value); }
