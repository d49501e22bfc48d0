/*
 * Solves a triangle from two or three known values out of its sides, angles and heights.
 * SolveTriangle copies the nine inputs into a Tri and counts the bits of the given mask: two bits
 * go to SolveTwo, three are matched against kMethods under each relabelling in kPerms. The
 * matching method sees the triangle through a View, which maps its own letters to the real ones,
 * and fills in the six other values. Consistent then judges the result, and alternative branches
 * are tried where a sine or a height's foot leaves two cases. Only computed values are written
 * back to the caller.
 */
#include "TriCalcSolve.h"

#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

// Index i is one letter throughout: side s[i] lies opposite ang[i], and h[i] is the height onto
// s[i].
struct Tri {
    double s[3] = {0, 0, 0};
    double ang[3] = {0, 0, 0};
    double h[3] = {0, 0, 0};
};

// The three bit functions must agree with the TRI_ constants of the header; for i = 2 they give
// 0x4, 0x20 and 0x100.
constexpr int SideBit(int i) { return 0x1 << i; }
constexpr int AngBit(int i) { return 0x8 << i; }
constexpr int HBit(int i) { return 0x40 << i; }

// Tests size only, so a negative side or height passes the methods' zero tests and is left for
// Consistent to reject.
bool Zero(const double& v) { return std::fabs(v) <= VGetZero(); }
bool InRange(const double& a) { return a >= 0.0 && a <= VGetPi(); }

// The callers turn away a negative v first; the zero test flattens a tiny rounding remainder, so
// that a double root comes out as exactly 0.
double Sqrt0(const double& v) { return Zero(v) ? 0.0 : std::sqrt(v); }

// The angle opposite x; false when y or z is zero.
bool ArcCos(const double& x, const double& y, const double& z, double* out)
{
    // Both sides are divisors below. A false return leaves *out untouched.
    if (Zero(y) || Zero(z)) return false;
    const double c = std::max(-1.0, std::min(1.0, (y * y + z * z - x * x) / (2.0 * y * z)));
    *out = std::acos(c);
    return true;
}

// The clamp keeps asin from yielding NaN, but it also turns an impossible sine such as 1.2 into a
// right angle. Consistent catches that, because the height no longer equals side times sine.
double ASin(const double& v) { return std::asin(std::max(-1.0, std::min(1.0, v))); }

// The method's letters a, b, c are the triangle's letters p[0], p[1], p[2].
struct View {
    // A reference, so a View passed by value still writes to the caller's triangle, while the
    // copied counter starts at 0 for each method call.
    Tri& t;
    int p[3];
    int branch = 0; // bit n set: the method's n-th choice takes its other case
    int used = 0;
    // Each call consumes the next bit of branch, so the order of the calls inside a method decides
    // which choice a bit controls. With branch = 2 the first call answers false and the second
    // true.
    bool Other() { return (branch >> used++) & 1; }
    double& s(int i) { return t.s[p[i]]; }
    double& A(int i) { return t.ang[p[i]]; }
    double& h(int i) { return t.h[p[i]]; }
    // An angle known only by its sine is acute or its supplement; the branch says which.
    double ASinAngle(const double& x)
    {
        const double r = ASin(x);
        return Other() ? VGetPi() - r : r;
    }
};

// Every value of a triangle agrees with every other, and with what was typed.
bool Consistent(const Tri& t)
{
    // All nine values are read, so each method has to set the six that were not given; one left
    // out would be tested with whatever the caller had stored there.
    const double pi = VGetPi();
    double scale = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(t.s[i]) || !std::isfinite(t.ang[i]) || !std::isfinite(t.h[i])) return false;
        if (!(t.s[i] > 0.0) || !(t.ang[i] > 0.0) || !(t.ang[i] < pi) || !(t.h[i] > 0.0)) return false;
        scale = std::max(scale, t.s[i]);
    }
    // Angles get a fixed tolerance, lengths one that grows with the longest side but never falls
    // below 1e-7: a longest side of 500 allows 5e-5.
    const double tolA = 1e-7;
    const double tolS = 1e-7 * std::max(scale, 1.0);
    if (std::fabs(t.ang[0] + t.ang[1] + t.ang[2] - pi) > tolA) return false;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        // law of cosines for each side, and each height from the neighbouring side and angle
        const double c2 = t.s[j] * t.s[j] + t.s[k] * t.s[k] - 2.0 * t.s[j] * t.s[k] * std::cos(t.ang[i]);
        if (std::fabs(std::sqrt(std::max(c2, 0.0)) - t.s[i]) > tolS) return false;
        // With i = 0 this is ha = b sin C. It ties a typed height to the computed sides and
        // angles.
        if (std::fabs(t.h[i] - t.s[j] * std::sin(t.ang[k])) > tolS) return false;
    }
    return true;
}

// Keeps one triangle from being reported twice. When ha equals b, for instance, the sine is 1, and
// the acute angle and its supplement are both 90 degrees.
bool Same(const Tri& x, const Tri& y)
{
    for (int i = 0; i < 3; ++i) {
        const double tol = 1e-7 * std::max(1.0, std::fabs(x.s[i]));
        if (std::fabs(x.s[i] - y.s[i]) > tol || std::fabs(x.ang[i] - y.ang[i]) > 1e-9 ||
            std::fabs(x.h[i] - y.h[i]) > tol)
            return false;
    }
    return true;
}

using Method = int (*)(View v, View w, bool* second);

// Each method is written for its first combination; w is the second triangle.
int M1(View v, View, bool*)
{
    if (Zero(v.s(0)) || Zero(v.s(1)) || Zero(v.s(2))) return 2;
    // Equality is refused too, so the flat 1, 2, 3 gives code 9. Since zero sides are already out,
    // the ArcCos results below need no test.
    if (v.s(0) >= v.s(1) + v.s(2) || v.s(1) >= v.s(0) + v.s(2) || v.s(2) >= v.s(0) + v.s(1)) return 9;
    ArcCos(v.s(0), v.s(1), v.s(2), &v.A(0));
    ArcCos(v.s(1), v.s(0), v.s(2), &v.A(1));
    v.A(2) = VGetPi() - v.A(0) - v.A(1);
    v.h(0) = v.s(1) * std::sin(v.A(2));
    v.h(1) = v.s(2) * std::sin(v.A(0));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M2(View v, View, bool*) // b+c+A
{
    if (Zero(v.s(1)) || Zero(v.s(2))) return 2;
    if (!InRange(v.A(0))) return 1;
    if (Zero(v.A(0))) return 3;
    // Law of cosines for a. The angle C then comes from a cosine rather than a sine, so it is
    // unambiguous and needs no branch.
    const double a2 = v.s(1) * v.s(1) + v.s(2) * v.s(2) - 2 * v.s(1) * v.s(2) * std::cos(v.A(0));
    if (a2 < 0) return 10;
    v.s(0) = Sqrt0(a2);
    if (Zero(v.s(0))) return 7;
    if (!ArcCos(v.s(2), v.s(0), v.s(1), &v.A(2))) return 2;
    v.A(1) = VGetPi() - v.A(2) - v.A(0);
    v.h(1) = v.s(2) * std::sin(v.A(0));
    v.h(2) = v.s(1) * std::sin(v.A(0));
    v.h(0) = v.s(1) * std::sin(v.A(2));
    return 0;
}

// The law of cosines read as a quadratic in c. With b = 10, a = 6.5, cos A = 0.8: d = 8, e = 64 -
// 100 + 42.25 = 6.25, so c is 8 + 2.5 = 10.5 or 8 - 2.5 = 5.5.
int M3Steps(View v, double sign) // a+b+A: c = d +- sqrt(e)
{
    const double d = v.s(1) * std::cos(v.A(0));
    const double e = d * d - v.s(1) * v.s(1) + v.s(0) * v.s(0);
    if (e < 0) return 10;
    v.s(2) = d + sign * Sqrt0(e);
    if (Zero(v.s(2))) return 7;
    if (!ArcCos(v.s(2), v.s(0), v.s(1), &v.A(2))) return 2;
    v.A(1) = VGetPi() - v.A(2) - v.A(0);
    v.h(1) = v.s(2) * std::sin(v.A(0));
    v.h(0) = v.s(1) * std::sin(v.A(2));
    v.h(2) = v.s(1) * std::sin(v.A(0));
    return 0;
}

int M3(View v, View w, bool* second)
{
    if (Zero(v.s(1)) || Zero(v.s(0))) return 2;
    if (!InRange(v.A(0))) return 1;
    if (Zero(v.A(0))) return 3;
    const int r = M3Steps(v, 1.0);
    if (r) return r;
    // For a >= b, e is at least d * d, so the minus root gives no positive c. Only a shorter than
    // b can yield a second triangle, which is built in w and does not affect the return code.
    if (v.s(0) < v.s(1)) *second = M3Steps(w, -1.0) == 0;
    return 0;
}

int M4(View v, View, bool*) // c+A+B
{
    if (Zero(v.s(2))) return 2;
    if (!InRange(v.A(0)) || !InRange(v.A(1))) return 1;
    if (Zero(v.A(0)) || Zero(v.A(1))) return 3;
    // No room would be left for C. InRange lets an angle of exactly pi through, and this test
    // stops it.
    if (v.A(0) + v.A(1) > VGetPi() - VGetZero()) return 6;
    v.A(2) = VGetPi() - v.A(0) - v.A(1);
    if (std::fabs(std::sin(v.A(2))) < VGetZero()) return 7;
    // Law of sines; the division relies on the sine test just above.
    v.s(0) = v.s(2) * std::sin(v.A(0)) / std::sin(v.A(2));
    v.s(1) = v.s(2) * std::sin(v.A(1)) / std::sin(v.A(2));
    v.h(2) = v.s(1) * std::sin(v.A(0));
    v.h(0) = v.s(2) * std::sin(v.A(1));
    v.h(1) = v.s(2) * std::sin(v.A(0));
    return 0;
}

int M5(View v, View, bool*) // a+A+B
{
    if (Zero(v.s(0))) return 2;
    if (!InRange(v.A(0)) || !InRange(v.A(1))) return 1;
    if (Zero(v.A(0)) || Zero(v.A(1))) return 3;
    if (v.A(0) + v.A(1) > VGetPi() - VGetZero()) return 6;
    v.A(2) = VGetPi() - v.A(0) - v.A(1);
    // The common divisor here is sin A, because the known side a lies opposite A; in M4 it is sin
    // C.
    if (std::fabs(std::sin(v.A(0))) < VGetZero()) return 7;
    v.s(1) = v.s(0) * std::sin(v.A(1)) / std::sin(v.A(0));
    v.s(2) = v.s(0) * std::sin(v.A(2)) / std::sin(v.A(0));
    v.h(0) = v.s(2) * std::sin(v.A(1));
    v.h(1) = v.s(0) * std::sin(v.A(2));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M6(View v, View, bool*) // a+b+ha
{
    if (Zero(v.s(0)) || Zero(v.s(1))) return 2;
    if (Zero(v.h(0))) return 4;
    if (v.h(0) > v.s(0) + v.s(1)) return 5;
    // ha = b sin C gives only the sine of C, the first choice; B below is the second. For a = 14,
    // b = 13, ha = 12 an acute C gives c = 15 and an obtuse one c = sqrt(505), about 22.47, and
    // both triangles fit.
    v.A(2) = v.ASinAngle(v.h(0) / v.s(1));
    const double c2 = v.s(0) * v.s(0) + v.s(1) * v.s(1) - 2 * v.s(0) * v.s(1) * std::cos(v.A(2));
    if (c2 < 0) return 10;
    v.s(2) = Sqrt0(c2);
    if (Zero(v.s(2))) return 8;
    v.A(1) = v.ASinAngle(v.h(0) / v.s(2));
    v.A(0) = VGetPi() - v.A(1) - v.A(2);
    v.h(1) = v.s(0) * std::sin(v.A(2));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M7(View v, View, bool*) // b+c+ha
{
    if (Zero(v.s(1)) || Zero(v.s(2))) return 2;
    if (Zero(v.h(0))) return 4;
    // p and q are the squared distances from the foot of the height to C and to B. With b = 13, c
    // = 15, ha = 12 they are 25 and 81, so a is 5 + 9 = 14 or, with the foot outside, 9 - 5 = 4.
    const double p = v.s(1) * v.s(1) - v.h(0) * v.h(0), q = v.s(2) * v.s(2) - v.h(0) * v.h(0);
    if (p < 0 || q < 0) return 10;
    // The foot of the height lies between B and C, or beyond one of them (an obtuse B or C).
    v.s(0) = v.Other() ? std::fabs(Sqrt0(p) - Sqrt0(q)) : Sqrt0(p) + Sqrt0(q);
    // When b equals c, the foot-outside case makes a zero; ArcCos then fails and the branch is
    // dropped.
    if (!ArcCos(v.s(1), v.s(0), v.s(2), &v.A(1)) || !ArcCos(v.s(2), v.s(0), v.s(1), &v.A(2))) return 2;
    v.A(0) = VGetPi() - v.A(1) - v.A(2);
    v.h(1) = v.s(2) * std::sin(v.A(0));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M8(View v, View w, bool* second) // a+A+ha
{
    if (!InRange(v.A(0))) return 1;
    if (Zero(v.A(0))) return 3;
    // The height splits A into two angles whose tangents add up to a / ha. Putting that into the
    // tangent sum formula gives a quadratic in one of them: ha t u^2 - a t u + (t ha - a) = 0.
    const double t = std::tan(v.A(0));
    // Catches an angle of pi, which InRange accepts, before t becomes a divisor.
    if (Zero(t)) return 1;
    if (Zero(v.s(0))) return 2;
    if (Zero(v.h(0))) return 4;
    const double x = -v.s(0) * t;
    const double f = (t * v.h(0) - v.s(0)) * 4 * v.h(0) * t;
    // A negative discriminant: the height is too great for the angle A to stand over the side a.
    if (f > x * x) return 7;
    const double r = Sqrt0(x * x - f);
    // For a = 14, ha = 12 and tan A = 56/33 this gives u = 0.75, so p = 9 and c = 15; the other
    // part has tangent 5/12, which makes b = 13.
    const double u = (r - x) / (2 * v.h(0) * t);
    // Negative when the foot lies beyond C. The side b is built from its square, so the sign does
    // no harm there, and C is taken from the angle sum.
    const double vv = std::tan(v.A(0) - std::atan(u));
    const double p = u * v.h(0);
    v.s(2) = std::sqrt(p * p + v.h(0) * v.h(0));
    v.s(1) = std::sqrt((vv * v.h(0)) * (vv * v.h(0)) + v.h(0) * v.h(0));
    v.A(1) = Zero(p) ? VGetPi() / 2 : std::atan(v.h(0) / p);
    v.A(2) = VGetPi() - v.A(0) - v.A(1);
    v.h(1) = v.s(0) * std::sin(v.A(2));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    // The mirror image has the same a, A and ha, which w already holds from the typed values, so
    // only the b and c values change places.
    w.s(1) = v.s(2);
    w.s(2) = v.s(1);
    w.A(1) = v.A(2);
    w.A(2) = v.A(1);
    w.h(1) = v.h(2);
    w.h(2) = v.h(1);
    *second = true;
    return 0;
}

int M9(View v, View, bool*) // a+B+ha
{
    if (!InRange(v.A(1))) return 1;
    if (Zero(v.A(1))) return 3;
    if (Zero(std::sin(v.A(1)))) return 1;
    if (Zero(v.s(0))) return 2;
    if (Zero(v.h(0))) return 4;
    // From ha = c sin B; sin B was tested above.
    v.s(2) = v.h(0) / std::sin(v.A(1));
    const double b2 = v.s(2) * v.s(2) + v.s(0) * v.s(0) - 2 * v.s(2) * v.s(0) * std::cos(v.A(1));
    if (b2 < 0) return 10;
    v.s(1) = Sqrt0(b2);
    if (Zero(v.s(1))) return 7;
    // The sine cannot tell whether C is obtuse. With a = 4, ha = 12, sin B = 0.8, cos B = 0.6: c =
    // 15 and b = 13, and only the obtuse C, about 112.6 degrees, closes the triangle. The acute
    // try fails in Consistent and the next branch replaces it.
    v.A(2) = v.ASinAngle(v.h(0) / v.s(1));
    v.A(0) = VGetPi() - v.A(1) - v.A(2);
    v.h(1) = v.s(0) * std::sin(v.A(2));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M10(View v, View, bool*) // b+A+ha
{
    if (Zero(v.s(1))) return 2;
    if (Zero(v.h(0))) return 4;
    if (!InRange(v.A(0))) return 1;
    if (Zero(v.A(0))) return 3;
    // ha = b sin C. Both cases of C may fit here, as long as A and C together stay below pi;
    // otherwise B turns out negative and Consistent rejects the case.
    v.A(2) = v.ASinAngle(v.h(0) / v.s(1));
    v.A(1) = VGetPi() - v.A(0) - v.A(2);
    if (std::fabs(std::sin(v.A(1))) < VGetZero()) return 7;
    v.s(0) = v.s(1) * std::sin(v.A(0)) / std::sin(v.A(1));
    v.s(2) = v.s(1) * std::sin(v.A(2)) / std::sin(v.A(1));
    v.h(1) = v.s(2) * std::sin(v.A(0));
    v.h(2) = v.s(1) * std::sin(v.A(0));
    return 0;
}

int M11(View v, View, bool*) // c+C+ha
{
    if (Zero(v.s(2))) return 2;
    if (Zero(v.h(0))) return 4;
    if (!InRange(v.A(2))) return 1;
    if (Zero(v.A(2))) return 3;
    // ha = c sin B, so B is the ambiguous angle, while the typed C gives the law of sines its
    // divisor.
    v.A(1) = v.ASinAngle(v.h(0) / v.s(2));
    v.A(0) = VGetPi() - v.A(2) - v.A(1);
    if (std::fabs(std::sin(v.A(2))) < VGetZero()) return 7;
    v.s(0) = v.s(2) * std::sin(v.A(0)) / std::sin(v.A(2));
    v.s(1) = v.s(2) * std::sin(v.A(1)) / std::sin(v.A(2));
    v.h(2) = v.s(1) * std::sin(v.A(0));
    v.h(1) = v.s(2) * std::sin(v.A(0));
    return 0;
}

// hb = a sin C gives C, then ha = b sin C gives b. With a = 5, hb = 3, ha = 6: sin C = 0.6, b =
// 10, and c is sqrt(45) for the acute C or sqrt(205) for the obtuse one.
int M12Steps(View v, bool obtuse) // a+ha+hb
{
    v.A(2) = ASin(v.h(1) / v.s(0));
    if (obtuse) v.A(2) = VGetPi() - v.A(2);
    if (Zero(std::sin(v.A(2)))) return 7;
    v.s(1) = v.h(0) / std::sin(v.A(2));
    const double c2 = v.s(1) * v.s(1) + v.s(0) * v.s(0) - 2 * v.s(0) * v.s(1) * std::cos(v.A(2));
    if (c2 < 0) return 10;
    v.s(2) = Sqrt0(c2);
    if (!ArcCos(v.s(1), v.s(0), v.s(2), &v.A(1))) return 2;
    v.A(0) = VGetPi() - v.A(1) - v.A(2);
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M12(View v, View w, bool* second)
{
    if (Zero(v.s(0))) return 2;
    if (Zero(v.h(0)) || Zero(v.h(1))) return 4;
    // hb = a sin C can never exceed a.
    if (v.s(0) < v.h(1)) return 5;
    const int r = M12Steps(v, false);
    if (r) return r;
    *second = M12Steps(w, true) == 0;
    return 0;
}

int M13(View v, View, bool*) // c+ha+hb
{
    if (Zero(v.s(2))) return 2;
    if (Zero(v.h(0)) || Zero(v.h(1))) return 4;
    // Two independent choices, B first and then A, hence four branches. Taking both as obtuse
    // leaves C negative, which Consistent refuses.
    v.A(1) = v.ASinAngle(v.h(0) / v.s(2));
    v.A(0) = v.ASinAngle(v.h(1) / v.s(2));
    v.A(2) = VGetPi() - v.A(0) - v.A(1);
    if (std::fabs(std::sin(v.A(2))) < VGetZero()) return 7;
    v.s(0) = v.s(2) * std::sin(v.A(0)) / std::sin(v.A(2));
    v.s(1) = v.s(2) * std::sin(v.A(1)) / std::sin(v.A(2));
    v.h(2) = v.s(1) * std::sin(v.A(0));
    return 0;
}

int M14(View v, View, bool*) // A+B+ha
{
    if (Zero(v.h(0))) return 4;
    if (!InRange(v.A(0)) || !InRange(v.A(1))) return 1;
    if (Zero(v.A(0)) || Zero(v.A(1))) return 3;
    if (v.A(0) + v.A(1) > VGetPi() - VGetZero()) return 6;
    v.A(2) = VGetPi() - v.A(0) - v.A(1);
    if (Zero(std::sin(v.A(1)))) return 7;
    // The angles alone fix the shape; ha = c sin B sets the size, and the law of sines carries it
    // to the other sides.
    v.s(2) = v.h(0) / std::sin(v.A(1));
    v.s(0) = v.s(2) * std::sin(v.A(0)) / std::sin(v.A(2));
    v.s(1) = v.s(2) * std::sin(v.A(1)) / std::sin(v.A(2));
    v.h(1) = v.s(2) * std::sin(v.A(0));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M15(View v, View, bool*) // B+hb+ha
{
    if (Zero(v.h(1)) || Zero(v.h(0))) return 4;
    if (!InRange(v.A(1))) return 1;
    if (Zero(v.A(1))) return 3;
    if (Zero(std::sin(v.A(1)))) return 7;
    v.s(2) = v.h(0) / std::sin(v.A(1));
    if (Zero(v.s(2))) return 7;
    // hb = c sin A, with c just found from ha. A may be acute or obtuse, so this is the method's
    // one choice.
    v.A(0) = v.ASinAngle(v.h(1) / v.s(2));
    v.A(2) = VGetPi() - v.A(1) - v.A(0);
    v.s(1) = v.s(2) * std::sin(v.A(1)) / std::sin(v.A(2));
    v.s(0) = v.s(2) * std::sin(v.A(0)) / std::sin(v.A(2));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M16(View v, View, bool*) // B+C+ha
{
    if (Zero(v.h(0))) return 4;
    if (!InRange(v.A(1)) || !InRange(v.A(2))) return 1;
    if (Zero(v.A(1)) || Zero(v.A(2))) return 3;
    if (v.A(1) + v.A(2) > VGetPi() - VGetZero()) return 6;
    v.A(0) = VGetPi() - v.A(1) - v.A(2);
    if (Zero(std::sin(v.A(1)))) return 7;
    // The height ha is shared by two right triangles, ha = c sin B = b sin C, so each side needs
    // its own sine test.
    v.s(2) = v.h(0) / std::sin(v.A(1));
    if (Zero(std::sin(v.A(2)))) return 7;
    v.s(1) = v.h(0) / std::sin(v.A(2));
    v.s(0) = v.s(1) * std::sin(v.A(0)) / std::sin(v.A(1));
    v.h(1) = v.s(0) * std::sin(v.A(2));
    v.h(2) = v.s(0) * std::sin(v.A(1));
    return 0;
}

int M17(View v, View, bool*) // C+ha+hb
{
    if (Zero(v.h(0)) || Zero(v.h(1))) return 4;
    if (!InRange(v.A(2))) return 1;
    if (Zero(v.A(2))) return 3;
    if (Zero(std::sin(v.A(2)))) return 7;
    v.s(0) = v.h(1) / std::sin(v.A(2));
    // Twice the area is both a * ha and b * hb, which gives b without another sine.
    v.s(1) = v.s(0) * v.h(0) / v.h(1);
    const double c2 = v.s(0) * v.s(0) + v.s(1) * v.s(1) - 2 * v.s(0) * v.s(1) * std::cos(v.A(2));
    if (c2 < 0) return 10;
    v.s(2) = Sqrt0(c2);
    if (!ArcCos(v.s(0), v.s(1), v.s(2), &v.A(0))) return 2;
    v.A(1) = VGetPi() - v.A(2) - v.A(0);
    v.h(2) = v.s(1) * std::sin(v.A(0));
    return 0;
}

int M18(View v, View, bool*) // ha+hb+hc
{
    const double ha = v.h(0), hb = v.h(1), hc = v.h(2);
    if (Zero(ha) || Zero(hb) || Zero(hc)) return 4;
    const double p = ha * hb;
    // Sides are proportional to the reciprocals of their heights, so this is Heron's product, 16
    // times the squared area, for the similar triangle with c = 1. For heights 4, 3 and 2.4 its
    // sides are 0.6, 0.8 and 1, D = 0.9216 and r = 0.96, so c = 4.8 / 0.96 = 5, a = 3 and b = 4.
    const double D = (ha * hc + p - hb * hc) / p * ((ha * hc + hb * hc + p) / p) * ((hb * hc + p - ha * hc) / p) *
                     ((ha * hc + hb * hc - p) / p);
    if (D < 0) return 10;
    const double r = Sqrt0(D);
    if (Zero(r)) return 7;
    v.s(0) = 2 * hc * hc / (r * ha);
    v.s(1) = 2 * hc * hc / (r * hb);
    v.s(2) = 2 * hc / r;
    if (!ArcCos(v.s(0), v.s(1), v.s(2), &v.A(0)) || !ArcCos(v.s(1), v.s(0), v.s(2), &v.A(1))) return 2;
    v.A(2) = VGetPi() - v.A(0) - v.A(1);
    return 0;
}

// The order matters to BitOf, which takes the letter from the remainder by 3 and the kind from the
// quotient.
enum Item { S0, S1, S2, A0, A1, A2, H0, H1, H2 };

struct Pattern {
    // choices must equal the number of times the method calls Other(). M3, M8 and M12 deliver
    // their second triangle through w instead and keep 0.
    Method method;
    Item items[3];
    int choices = 0; // the method's two-way choices: angles known by their sines, a height's foot
};

// Each method's first combination in the letters of the method (0 = a, 1 = b, 2 = c).
const Pattern kMethods[] = {
    {M1, {S0, S1, S2}},     {M2, {S1, S2, A0}},     {M3, {S0, S1, A0}},     {M4, {S2, A0, A1}},
    {M5, {S0, A0, A1}},     {M6, {S0, S1, H0}, 2},  {M7, {S1, S2, H0}, 1},  {M8, {S0, A0, H0}},
    {M9, {S0, A1, H0}, 1},  {M10, {S1, A0, H0}, 1}, {M11, {S2, A2, H0}, 1}, {M12, {S0, H0, H1}},
    {M13, {S2, H0, H1}, 2}, {M14, {A0, A1, H0}},    {M15, {A1, H1, H0}, 1}, {M16, {A1, A2, H0}},
    {M17, {A2, H0, H1}},    {M18, {H0, H1, H2}},
};

// All six relabellings are needed because a method is written for one combination only. Typed b, c
// and B, mask 0x16, reach M3 through {1, 2, 0}: its a is b, its b is c and its A is B.
const int kPerms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

int BitOf(Item it, const int* p)
{
    // For A1, value 4, the remainder is 1 and the quotient 1; under {1, 2, 0} that is letter 2, so
    // the bit is 0x20.
    const int letter = p[static_cast<int>(it) % 3];
    switch (static_cast<int>(it) / 3) {
    case 0: return SideBit(letter);
    case 1: return AngBit(letter);
    default: return HBit(letter);
    }
}

int CountBits(int m)
{
    int n = 0;
    // Each step clears the lowest set bit: 0x16, 0x14, 0x10, 0.
    for (; m; m &= m - 1) ++n;
    return n;
}

// Two given values: the rows that compute one value or the area.
int SolveTwo(Tri& t, int given, int* flags, double* area, bool* handled)
{
    const double pi = VGetPi();
    *handled = true;
    for (const auto& p : kPerms) {
        const int i = p[0], j = p[1], k = p[2];
        // Two angles match in both orders, so i < j settles on one of them.
        if (given == (AngBit(i) | AngBit(j)) && i < j) {
            if (!InRange(t.ang[i]) || !InRange(t.ang[j])) return 1;
            if (Zero(t.ang[i]) || Zero(t.ang[j])) return 3;
            if (!(t.ang[i] + t.ang[j] < pi)) return 6;
            t.ang[k] = pi - t.ang[i] - t.ang[j];
            *flags |= AngBit(k);
            return 0;
        }
        if (given == (SideBit(j) | AngBit(i))) {
            if (!InRange(t.ang[i])) return 1;
            if (Zero(t.ang[i])) return 3;
            // With i = 0, j = 1, k = 2 this is hc = b sin A.
            t.h[k] = t.s[j] * std::sin(t.ang[i]);
            *flags |= HBit(k);
            return 0;
        }
        if (given == (SideBit(i) | HBit(i)) && j < k) {
            *area = t.s[i] * t.h[i] / 2;
            *flags |= TRI_AREA;
            return 0;
        }
        if (given == (SideBit(k) | HBit(i))) {
            if (Zero(t.s[k])) return 2;
            if (Zero(t.h[i])) return 4;
            if (std::fabs(t.s[k]) < std::fabs(t.h[i])) return 5;
            // ha = c sin B, of which only the acute solution is reported; the length test above
            // keeps the sine within 1.
            t.ang[j] = ASin(t.h[i] / t.s[k]);
            *flags |= AngBit(j);
            return 0;
        }
        if (given == (AngBit(j) | HBit(i))) {
            if (!InRange(t.ang[j])) return 1;
            if (Zero(t.ang[j])) return 3;
            if (Zero(std::sin(t.ang[j]))) return 1;
            t.s[k] = t.h[i] / std::sin(t.ang[j]);
            *flags |= SideBit(k);
            return 0;
        }
    }
    *handled = false;
    return 0;
}

} // namespace

int SolveTriangle(double* a, double* b, double* c, double* A, double* B, double* C, double* ha, double* hb, double* hc,
                  double* a2, double* b2, double* c2, double* A2, double* B2, double* C2, double* ha2, double* hb2,
                  double* hc2, double* area, int given, int* flags)
{
    // Rows are sides, angles and heights, columns the letters, the same layout as Tri. All nine
    // pointers of the first set are read below whatever given says, so none may be null.
    double* first[3][3] = {{a, b, c}, {A, B, C}, {ha, hb, hc}};
    double* second[3][3] = {{a2, b2, c2}, {A2, B2, C2}, {ha2, hb2, hc2}};
    int dummy = 0;
    if (!flags) flags = &dummy;
    *flags = 0;
    Tri t;
    for (int i = 0; i < 3; ++i) {
        t.s[i] = *first[0][i];
        t.ang[i] = *first[1][i];
        t.h[i] = *first[2][i];
    }
    // Writes only the fields whose bits are set, so numbers typed by the caller are never replaced
    // by recomputed ones.
    auto store = [&](const Tri& from, double*(&to)[3][3], int mask) {
        for (int i = 0; i < 3; ++i) {
            if (mask & SideBit(i)) *to[0][i] = from.s[i];
            if (mask & AngBit(i)) *to[1][i] = from.ang[i];
            if (mask & HBit(i)) *to[2][i] = from.h[i];
        }
    };

    if (CountBits(given) == 2) {
        bool handled = false;
        const int r = SolveTwo(t, given, flags, area, &handled);
        if (handled) {
            if (r) {
                *flags = 0;
                return r;
            }
            // The mask strips TRI_AREA, which has no field in Tri; SolveTwo has already written
            // the area itself.
            store(t, first, *flags & 0x1FF);
            return 0;
        }
    }
    if (CountBits(given) != 3) return 0;

    for (const Pattern& m : kMethods) {
        for (const auto& p : kPerms) {
            int mask = 0;
            for (Item it : m.items) mask |= BitOf(it, p);
            if (mask != given) continue;
            *flags = TRI_ATTEMPTED;
            // Taken before the method runs, since v writes straight into t; each later branch must
            // start again from the typed numbers.
            const Tri typed = t;
            Tri t2 = t;
            bool hasSecond = false;
            View v{t, {p[0], p[1], p[2]}};
            View w{t2, {p[0], p[1], p[2]}};
            int r = m.method(v, w, &hasSecond);
            // A method can finish without an error on data that fit no triangle, so its result
            // counts only after this check.
            if (r == 0 && !Consistent(t)) r = 7;
            if (hasSecond && !Consistent(t2)) hasSecond = false;
            // Where an angle came from its sine (or a height's foot may lie on either side), the other
            // case may give the triangle asked for, or a second one that fits the typed values too.
            for (int branch = 1; branch < (1 << m.choices) && !hasSecond; ++branch) {
                Tri alt = typed, unused = typed;
                bool none = false;
                View av{alt, {p[0], p[1], p[2]}, branch};
                View aw{unused, {p[0], p[1], p[2]}};
                if (m.method(av, aw, &none) != 0 || !Consistent(alt)) continue;
                // The plain case failed, so this branch becomes the first solution and its error
                // code is dropped. The loop goes on, as a later branch may still supply the second
                // one.
                if (r) {
                    t = alt;
                    r = 0;
                } else if (!Same(alt, t)) {
                    t2 = alt;
                    hasSecond = true;
                }
            }
            // If no branch helped, the code of the first attempt is returned; values and area stay
            // as they were, and flags holds TRI_ATTEMPTED alone.
            if (r) return r;
            // For three typed sides, given = 0x7 and computed = 0x1F8. The second solution's flags
            // are the same bits shifted, 0x1F8000.
            const int computed = 0x1FF & ~given;
            store(t, first, computed);
            *area = t.s[0] * t.h[0] / 2;
            *flags |= TRI_COMPLETE | TRI_AREA | computed;
            if (hasSecond) {
                store(t2, second, computed);
                *flags |= computed << TRI_SECOND_SHIFT;
            }
            return 0;
        }
    }
    // No method serves the combination.
    *flags = 0;
    // Reached by three angles, which leave the size open, and by sets such as b, C and ha, where
    // ha = b sin C makes one value follow from the other two. The caller tells this from success
    // by the empty flags.
    return 0;
}
