#pragma once
// The decimal model under VDouble, VRound and VDms: powers of ten, the 15-significant-digit
// normalisation, the digit text of a double, the rounding engine and the writing of a number.

#include "CString.h"

// The 15 significant digits of a finite non-zero magnitude, correctly rounded, as digit values 0..9,
// and its decimal exponent (digits before the point; minus the zeros after it when below 1).
struct VDecDigits {
    unsigned char d[18];
    int n;
    int e;
};
void VDecGetDigits(double a, VDecDigits* out);

// Decimal exponent of v as above: 0 for zero, 1 for not-a-number and infinity.
int VDecExponent(double v);

// Power of ten on the 32-entry table; beyond 308 the largest finite double, or 0 for negative n.
double VDecPow(int n);

// Normalisation to 15 significant digits; zero, infinities and not-a-number pass unchanged.
double VDecNormalize(double v);

// Reads decimal text: sign, digits, point, digits, then an exponent after D, d, E or e. Normalised.
double VDecReadText(const char* s, int length);

// The runtime's number reading on the C locale, limited to sign, digits, point and exponent; no
// hexadecimal, infinity or not-a-number forms. Text that does not start with a number gives 0.
// ok (when given) tells whether a number was there.
double VDecStrtod(const char* s, bool* ok = nullptr);

// The rounding engine: v rounded on its decimal digits to multiples of unit x 10^-digits by mode;
// lower tells that something non-zero below the digits was already cut off.
double VDecRound(double v, int digits, int mode, int unit, int lower);

// Splits the written form of abs(v) into its integer part and fraction; decimals is a count or
// 10000 for all significant digits. normalize is 0 for values that must be written as they stand.
void VDecSplit(double v, int decimals, bool normalize, std::string* integerPart, std::string* fraction);

// Writes v with decimals decimals (10000: as many as it has), with '-' for a negative value.
CString VDecWrite(double v, int decimals, bool normalize);

constexpr int VDecAllDigits = 10000;

// The text of v rounded by a rounding rule (digits, mode, unit as VRound holds them; normalize as
// VRound's text of a double or of a VDouble), written straight from the digits into out, which holds
// VDecRoundedMax characters: the text VDecWrite gives of the rounded value, mode 0 first rounded to
// 14 significant digits. Gives its length, or -1 where the general path must write it.
constexpr int VDecRoundedMax = 64;
int VDecWriteRounded(double v, int digits, int mode, int unit, bool normalize, char* out);
