#include "VDecimal.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

const double kT32[32] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31,
};
const double kBig32[4] = {1e32, 1e64, 1e128, 1e256};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The marker that stands for not-a-number and infinity in written numbers: never a digit.
const char kMarker = '*';

// strtod on the C locale, whatever the program's locale says.
double CStrtod(const char* text)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale ? strtod_l(text, nullptr, cLocale) : std::strtod(text, nullptr);
}

// The double nearest m x 10^p. An integer of at most 53 bits and an exact power of ten meet in one
// correctly rounded operation; anything else goes through the correctly rounded reading of its text.
// Multiplying by an inexact power (1e-15 for a division by 1e15) would leave the result an ulp off.
double NearestOf(unsigned long long m, long long p)
{
    if (m == 0) return 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (m <= (1ull << 53) && p >= -22 && p <= 22) {
            const double x = static_cast<double>(m);
            return p >= 0 ? x * kT32[p] : x / kT32[-p];
        }
        // Fewer digits may bring it into the exact range.
        while (m % 10 == 0 && p < 400) {
            m /= 10;
            ++p;
        }
    }
    if (p > 100000) p = 100000;
    if (p < -100000) p = -100000;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%llue%lld", m, p);
    return CStrtod(buf);
}

} // namespace

namespace {

// The digits as "%.14e" writes them: 15 significant digits, correctly rounded.
void PrintedDigits(double a, VDecDigits* out)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", a);
    int n = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) out->d[n++] = static_cast<unsigned char>(*p - '0');
    out->n = n;
    out->e = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
}

// The same digits without formatting text, for the magnitudes a drawing holds: a is scaled by an
// exact power of ten into [1e14, 1e15), the product kept exactly as a sum of two doubles, and
// rounded half to even as printf does. Where the scaled value lies too near a half to tell, or
// the power is not exact, false leaves the digits to printf.
bool ScaledWhole(double a, long long* digits, int* exponent)
{
    if (!(a >= 1e-7 && a < 1e22)) return false;
    // log10(a) lies within one of (binary exponent - 1) x log10(2); the loop below corrects it.
    int binary = 0;
    std::frexp(a, &binary);
    int e = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120)) + 1; // digits before the point
    int k = 15 - e;                                                               // the scale 10^k
    double hi = 0, lo = 0;
    for (int tries = 0; tries < 2; ++tries) {
        if (k > 22 || k < -22) return false;
        if (k >= 0) {
            const double p = kT32[k];
            hi = a * p;
            lo = std::fma(a, p, -hi);
        } else {
            // a / p: the quotient and its exact remainder give the value to well below a unit.
            const double p = kT32[-k];
            hi = a / p;
            lo = std::fma(-hi, p, a) / p;
        }
        if (hi < 1e14) {
            ++k;
            --e;
        } else if (hi >= 1e15) {
            --k;
            ++e;
        } else {
            break;
        }
    }
    if (!(hi >= 1e14 && hi < 1e15)) return false;
    double whole = std::floor(hi);
    const double fraction = (hi - whole) + lo;
    // The low part is below a unit's sixteenth, so the fraction lies in (-1/16, 17/16): below a
    // half (a small negative one included) the digits are the whole part's, above it the next.
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    if (fraction > 0.5) whole += 1;
    if (whole >= 1e15) {
        whole = 1e14;
        ++e;
    }
    *digits = static_cast<long long>(whole);
    *exponent = e;
    return true;
}

bool ScaledDigits(double a, VDecDigits* out)
{
    long long digits = 0;
    if (!ScaledWhole(a, &digits, &out->e)) return false;
    for (int i = 14; i >= 0; --i) {
        out->d[i] = static_cast<unsigned char>(digits % 10);
        digits /= 10;
    }
    out->n = 15;
    return true;
}

} // namespace

void VDecGetDigits(double a, VDecDigits* out)
{
    a = std::fabs(a);
    // Writing one number asks for the digits of the same value several times over (normalised,
    // rounded, written): the last value's digits are kept.
    struct Last {
        std::uint64_t bits = ~std::uint64_t{0};
        VDecDigits digits{};
    };
    thread_local Last last;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    if (bits == last.bits) {
        *out = last.digits;
        return;
    }
    if (!ScaledDigits(a, out)) PrintedDigits(a, out);
    last.bits = bits;
    last.digits = *out;
}

int VDecExponent(double v)
{
    if (v == 0) return 0;
    if (!std::isfinite(v)) return 1;
    VDecDigits g;
    VDecGetDigits(v, &g);
    return g.e;
}

double VDecPow(int n)
{
    const unsigned k = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (k > 308) return n < 0 ? 0.0 : DBL_MAX;
    double x = kT32[k & 31];
    const unsigned hi = k >> 5;
    for (int i = 0; i < 4; ++i)
        if (hi & (1u << i)) x *= kBig32[i];
    return n >= 0 ? x : 1.0 / x;
}

double VDecNormalize(double v)
{
    if (v == 0 || !std::isfinite(v)) return v;
    long long whole = 0;
    int e = 0;
    if (ScaledWhole(std::fabs(v), &whole, &e))
        return std::copysign(NearestOf(static_cast<unsigned long long>(whole), e - 15), v);
    VDecDigits g;
    VDecGetDigits(v, &g);
    unsigned long long m = 0;
    for (int i = 0; i < g.n; ++i) m = m * 10 + g.d[i];
    return std::copysign(NearestOf(m, g.e - g.n), v);
}

double VDecReadText(const char* s, int length)
{
    if (!s || length <= 0) return 0;
    int i = 0, end = length;
    while (i < end && IsBlank(s[i])) ++i;
    while (end > i && IsBlank(s[end - 1])) --end;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
        while (i < end && IsBlank(s[i])) ++i;
    }
    // The digits are kept as text, so the value is the double nearest the decimal however long it is.
    std::string digits;
    long long count = 0, point = 0;
    for (; i < end && IsDigit(s[i]); ++i, ++count) digits += s[i];
    point = count;
    if (i < end && s[i] == '.') {
        for (++i; i < end && IsDigit(s[i]); ++i, ++count) digits += s[i];
    }
    if (i < end && (s[i] == 'D' || s[i] == 'd' || s[i] == 'E' || s[i] == 'e')) {
        // atoi's reading: blanks, a sign, digits; no digits add nothing. Held within any reach of P.
        ++i;
        while (i < end && IsBlank(s[i])) ++i;
        bool expNegative = false;
        if (i < end && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        long long x = 0;
        for (; i < end && IsDigit(s[i]); ++i)
            if (x < 100000000) x = x * 10 + (s[i] - '0');
        point += expNegative ? -x : x;
    }
    if (count == 0) return 0;
    const size_t lead = digits.find_first_not_of('0');
    // A zero mantissa stays zero whatever the exponent says.
    if (lead == std::string::npos) return negative ? -0.0 : 0.0;
    digits.erase(0, lead);
    const long long shift = point - count;
    double v = 0;
    if (digits.size() <= 19) {
        v = NearestOf(std::strtoull(digits.c_str(), nullptr, 10), shift);
    } else {
        digits += 'e';
        digits += std::to_string(shift < -100000 ? -100000 : (shift > 100000 ? 100000 : shift));
        v = CStrtod(digits.c_str());
    }
    return VDecNormalize(negative ? -v : v);
}

double VDecStrtod(const char* s, bool* ok)
{
    if (ok) *ok = false;
    if (!s) return 0;
    const char* p = s;
    while (IsBlank(*p)) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    int mantissa = 0;
    while (IsDigit(*p)) ++p, ++mantissa;
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) ++p, ++mantissa;
    }
    if (mantissa == 0) return 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (IsDigit(*q)) {
            while (IsDigit(*q)) ++q;
            p = q;
        }
    }
    const size_t len = static_cast<size_t>(p - start);
    char small[128];
    std::string large;
    const char* text = small;
    if (len < sizeof small) {
        std::memcpy(small, start, len);
        small[len] = 0;
    } else {
        large.assign(start, len);
        text = large.c_str();
    }
    if (ok) *ok = true;
    return CStrtod(text);
}

namespace {

// The digit text under rounding: positions count from the left, e digits lie before the point.
struct DigitText {
    unsigned char d[20] = {};
    int n = 0;
    int e = 0;

    void AddAt(int pos, int value)
    {
        if (pos < 0 || pos >= n) return;
        int carry = value;
        for (int i = pos; carry && i >= 0; --i) {
            const int sum = d[i] + carry;
            d[i] = static_cast<unsigned char>(sum % 10);
            carry = sum / 10;
        }
        if (carry) {
            std::memmove(d + 1, d, static_cast<size_t>(n));
            d[0] = static_cast<unsigned char>(carry);
            ++n;
            ++e;
        }
    }
    void Truncate()
    {
        if (e <= 0)
            n = 0;
        else if (e < n)
            n = e;
    }
    bool At(int pos, int value) const { return pos >= 0 && pos < n && d[pos] == value; }
    bool AllZeroFrom(int pos) const
    {
        for (int i = pos < 0 ? 0 : pos; i < n; ++i)
            if (d[i]) return false;
        return true;
    }
    void ToEven()
    {
        if (e <= 0) {
            n = 0;
            return;
        }
        if (e - 1 < n && (d[e - 1] & 1)) AddAt(e - 1, 1);
        Truncate();
    }
    void HalfUp()
    {
        AddAt(e, 5);
        Truncate();
    }
};

// Rounds the digit text by mode at the position e (the first dropped digit).
void ApplyMode(DigitText* t, int mode, int lower)
{
    const int e = t->e;
    switch (mode) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        t->AddAt(e, mode);
        t->Truncate();
        break;
    case 10:
        if (lower || !t->AllZeroFrom(e)) {
            if (e <= 0) {
                t->d[0] = 1;
                t->n = 1;
                t->e = 1;
            } else {
                t->AddAt(e - 1, 1);
            }
        }
        t->Truncate();
        break;
    case 11:
        if (t->At(e, 5) && !lower && t->AllZeroFrom(e + 1))
            t->ToEven();
        else
            t->HalfUp();
        break;
    case 12:
        if (t->At(e, 5))
            t->ToEven();
        else
            t->HalfUp();
        break;
    case 13:
        if (t->At(e, 5) && ((e + 1 < t->n && t->d[e + 1] == 0) || (e + 1 >= t->n && !lower)))
            t->ToEven();
        else
            t->HalfUp();
        break;
    default: t->Truncate(); break;
    }
}

} // namespace

double VDecRound(double v, int digits, int mode, int unit, int lower)
{
    if (!std::isfinite(v) || unit == 0) return v;
    // The digits of v / step: those of v / unit with the point moved by the digit count, so no
    // inexact step enters either the digits or the result.
    const double q = std::fabs(v) / unit;
    DigitText t;
    if (q != 0) {
        VDecDigits g;
        VDecGetDigits(q, &g);
        std::memcpy(t.d, g.d, static_cast<size_t>(g.n));
        t.n = g.n;
        t.e = g.e + digits;
    }
    ApplyMode(&t, mode, lower);
    // The step count times unit x 10^-digits, as the double nearest that decimal.
    unsigned long long n = 0;
    for (int i = 0; i < t.n; ++i) n = n * 10 + t.d[i];
    const double r = NearestOf(n * static_cast<unsigned>(unit), static_cast<long long>(t.e) - t.n - digits);
    return v < 0 ? -r : r;
}

void VDecSplit(double v, int decimals, bool normalize, std::string* integerPart, std::string* fraction)
{
    v = std::fabs(v);
    char digits[20];
    int n = 0, e = 0;
    if (!std::isfinite(v)) {
        digits[n++] = kMarker;
        e = 1;
    } else if (v != 0) {
        if (normalize) v = VDecNormalize(v);
        VDecDigits g;
        VDecGetDigits(v, &g);
        n = g.n;
        e = g.e;
        while (n > 0 && g.d[n - 1] == 0) --n;
        int lead = 0;
        while (lead < n && g.d[lead] == 0) ++lead, --e;
        for (int i = lead; i < n; ++i) digits[i - lead] = static_cast<char>('0' + g.d[i]);
        n -= lead;
    }
    integerPart->clear();
    fraction->clear();
    if (e <= 0) {
        fraction->assign(static_cast<size_t>(-e), '0');
        fraction->append(digits, static_cast<size_t>(n));
    } else if (e < n) {
        integerPart->assign(digits, static_cast<size_t>(e));
        fraction->assign(digits + e, static_cast<size_t>(n - e));
    } else {
        integerPart->assign(digits, static_cast<size_t>(n));
        integerPart->append(static_cast<size_t>(e - n), '0');
    }
    if (decimals != VDecAllDigits) fraction->resize(static_cast<size_t>(decimals < 0 ? 0 : decimals), '0');
    if (integerPart->empty()) *integerPart = "0";
}

CString VDecWrite(double v, int decimals, bool normalize)
{
    std::string integerPart, fraction;
    VDecSplit(v, decimals, normalize, &integerPart, &fraction);
    std::string text;
    text.reserve(integerPart.size() + fraction.size() + 2);
    if (v < 0) text += '-';
    text += integerPart;
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return CString(std::move(text));
}

namespace {

// The 15 digits of magnitude a as a digit text whose point lies digits places further right; zero
// gives the empty text, as the rounding engine starts from. False where printf must give them.
bool FastDigits(double a, int digits, DigitText* t)
{
    if (a == 0) return true;
    long long whole = 0;
    int e = 0;
    if (!ScaledWhole(a, &whole, &e)) return false;
    for (int i = 14; i >= 0; --i) {
        t->d[i] = static_cast<unsigned char>(whole % 10);
        whole /= 10;
    }
    t->n = 15;
    t->e = e + digits;
    return true;
}

unsigned long long Whole(const DigitText& t)
{
    unsigned long long n = 0;
    for (int i = 0; i < t.n; ++i) n = n * 10 + t.d[i];
    return n;
}

// Writes m x 10^p with decimals places as the writing of a number gives the double nearest it;
// p is at least -decimals. -1 when m has more significant digits than the writing keeps.
int WriteDecimal(bool negative, unsigned long long m, long long p, int decimals, char* out)
{
    char* o = out;
    if (m == 0) {
        *o++ = '0';
    } else {
        while (m % 10 == 0) {
            m /= 10;
            ++p;
        }
        char digits[24];
        int k = 0;
        for (unsigned long long x = m; x; x /= 10) digits[k++] = static_cast<char>('0' + x % 10);
        if (k > 15) return -1;
        std::reverse(digits, digits + k);
        const long long e = k + p; // digits before the point
        if (negative) *o++ = '-';
        if (e <= 0) {
            *o++ = '0';
            *o++ = '.';
            for (long long i = 0; i < -e; ++i) *o++ = '0';
            std::memcpy(o, digits, static_cast<size_t>(k));
            o += k;
            for (long long i = -p; i < decimals; ++i) *o++ = '0';
            return static_cast<int>(o - out);
        }
        if (e < k) {
            std::memcpy(o, digits, static_cast<size_t>(e));
            o += e;
            *o++ = '.';
            std::memcpy(o, digits + e, static_cast<size_t>(k - e));
            o += k - e;
            for (long long i = -p; i < decimals; ++i) *o++ = '0';
            return static_cast<int>(o - out);
        }
        std::memcpy(o, digits, static_cast<size_t>(k));
        o += k;
        for (long long i = k; i < e; ++i) *o++ = '0';
    }
    if (decimals > 0) {
        *o++ = '.';
        for (int i = 0; i < decimals; ++i) *o++ = '0';
    }
    return static_cast<int>(o - out);
}

} // namespace

int VDecWriteRounded(double v, int digits, int mode, int unit, bool normalize, char* out)
{
    if (!std::isfinite(v) || unit < 1 || unit > 255 || digits < 0 || digits > 20 || mode < 0 || mode > 13) return -1;
    const double a = std::fabs(v);
    DigitText t;
    if (mode == 0) {
        // Truncation first rounds half up to 14 significant digits; that value, nearest a decimal
        // of at most 15 digits, is its own normalisation. The digits of v are those of its
        // normalisation, since 15 digits come back from the double nearest them.
        DigitText p;
        if (!FastDigits(a, 0, &p)) return -1;
        const int e = p.e;
        if (p.n) p.e = 14;
        p.HalfUp();
        const double pre = NearestOf(Whole(p), static_cast<long long>(p.e) - p.n - (14 - e));
        if (!FastDigits(pre / unit, digits, &t)) return -1;
    } else if (unit == 1) {
        if (!FastDigits(a, digits, &t)) return -1;
    } else {
        double m = a;
        if (normalize && a != 0) {
            long long whole = 0;
            int e = 0;
            if (!ScaledWhole(a, &whole, &e)) return -1;
            m = NearestOf(static_cast<unsigned long long>(whole), e - 15);
        }
        if (!FastDigits(m / unit, digits, &t)) return -1;
    }
    ApplyMode(&t, mode, 0);
    return WriteDecimal(v < 0, Whole(t) * static_cast<unsigned>(unit), static_cast<long long>(t.e) - t.n - digits,
                        digits, out);
}
