/*
 * Declares a number that is normalised when it is made from a plain double or from text, and then
 * combined with others as stored. The operators exist for a plain double on either side as well,
 * and those forms normalise it before use.
 */
#pragma once
// A survey quantity as a double that is normalised to 15 significant decimal digits whenever a
// plain double enters it, so 12.345 stays 12.345 through arithmetic, storage and display.

#include "CString.h"

class VDouble {
public:
    // Public, and a direct write skips the normalisation. VDms relies on this to keep its seconds
    // exactly as its own rounding leaves them.
    double value = 0;

    VDouble() = default;
    // Not explicit, so a plain double passed where a VDouble is expected is normalised on the way.
    VDouble(const double& v);
    VDouble(const CString& text);
    VDouble(const VDouble&) = default;
    // Copies the stored double bit for bit, so an unnormalised result stays unnormalised.
    VDouble& operator=(const VDouble&) = default;
    VDouble& operator=(const double& v);
    VDouble& operator=(const CString& text);

    // Normalises the value in place.
    VDouble& Modify();

    VDouble operator-() const;
    VDouble operator+() const;

    // None of the compound operators normalises its result; call Modify where 15 digits are
    // needed.
    VDouble& operator+=(const VDouble& m);
    VDouble& operator-=(const VDouble& m);
    VDouble& operator*=(const VDouble& m);
    VDouble& operator/=(const VDouble& m);
    // The remainder has the sign of the left operand, and a right operand of zero gives
    // not-a-number.
    VDouble& operator%=(const VDouble& m);
    VDouble& operator+=(const double& d);
    VDouble& operator-=(const double& d);
    VDouble& operator*=(const double& d);
    VDouble& operator/=(const double& d);
    VDouble& operator%=(const double& d);
};

VDouble operator+(const VDouble& a, const VDouble& b);
VDouble operator-(const VDouble& a, const VDouble& b);
VDouble operator*(const VDouble& a, const VDouble& b);
VDouble operator/(const VDouble& a, const VDouble& b);
VDouble operator%(const VDouble& a, const VDouble& b);
VDouble operator+(const VDouble& a, const double& b);
VDouble operator-(const VDouble& a, const double& b);
VDouble operator*(const VDouble& a, const double& b);
VDouble operator/(const VDouble& a, const double& b);
VDouble operator%(const VDouble& a, const double& b);
VDouble operator+(const double& a, const VDouble& b);
VDouble operator-(const double& a, const VDouble& b);
VDouble operator*(const double& a, const VDouble& b);
VDouble operator/(const double& a, const VDouble& b);
VDouble operator%(const double& a, const VDouble& b);

// Exact comparisons; the double of a mixed comparison is normalised first.
int operator==(const VDouble& a, const VDouble& b);
int operator!=(const VDouble& a, const VDouble& b);
int operator>(const VDouble& a, const VDouble& b);
int operator<(const VDouble& a, const VDouble& b);
// With not-a-number on a side, >= and <= hold and so does ==, while !=, > and < do not.
int operator>=(const VDouble& a, const VDouble& b);
int operator<=(const VDouble& a, const VDouble& b);
int operator==(const VDouble& a, const double& b);
int operator!=(const VDouble& a, const double& b);
int operator>(const VDouble& a, const double& b);
int operator<(const VDouble& a, const double& b);
int operator>=(const VDouble& a, const double& b);
int operator<=(const VDouble& a, const double& b);
int operator==(const double& a, const VDouble& b);
int operator!=(const double& a, const VDouble& b);
int operator>(const double& a, const VDouble& b);
int operator<(const double& a, const VDouble& b);
int operator>=(const double& a, const VDouble& b);
int operator<=(const double& a, const VDouble& b);

// Beyond 308 gives infinity, where VDecPow stops at the largest finite double; below −308 gives 0.
VDouble Pow10(int n);
// A base of zero gives 0 even when n is 0 or negative.
VDouble Pow(const VDouble& a, int n);
int Comp(const VDouble& a, const VDouble& b);
int Sign(const VDouble& a);
VDouble Abs(const VDouble& a);
VDouble Sqrt(const VDouble& a);
VDouble Hypot(const VDouble& a, const VDouble& b);
// Takes radians as a plain double and does not normalise them.
VDouble Sin(const double& radians);
VDouble Cos(const double& radians);
VDouble Tan(const double& radians);
// The inverse functions return plain radians, so their full precision is there for a conversion
// such as AsinDms.
double Asin(const VDouble& a);
double Acos(const VDouble& a);
double Atan(const VDouble& a);
double Atan2(const VDouble& y, const VDouble& x);
