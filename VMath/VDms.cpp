/*
 * Keeps an angle as one signed number of seconds and converts it to and from packed, radian,
 * degree and component forms. Setters and arithmetic round to six decimals, while SetFRad and the
 * inverse functions only normalise to 15 significant digits. Getters split the magnitude afresh
 * and then put the sign back, so nothing derived is stored. Text is made by rounding the angle
 * first, splitting the result and joining the parts by style, so a carry is settled before a digit
 * is written.
 */
#include "VDms.h"

#include "VDecimal.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The rule {6, 5, 1} that every setter and operation of an angle ends with.
double Round6(double s) { return VDecRound(s, 6, 5, 1, 0); }

// Clamps instead of casting directly, because converting a double outside the range of long is
// undefined. The upper test uses >= since LONG_MAX may round up when it becomes a double.
long ToLong(double v)
{
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(LONG_MAX)) return LONG_MAX;
    if (v <= static_cast<double>(LONG_MIN)) return LONG_MIN;
    return static_cast<long>(v);
}

// Degrees, minutes and seconds within the minute of a magnitude of seconds.
struct Components {
    long deg = 0;
    long min = 0;
    double sec = 0;
};

// Expects a magnitude; callers strip the sign first. 45296.5 gives q = 754 whole minutes and r =
// 56.5, then 754 splits into 12 degrees and 34 minutes. Infinity and not-a-number give all zeros.
Components Split(double a)
{
    Components c;
    if (!std::isfinite(a)) return c;
    double q = 0;
    std::modf(a / 60, &q);
    const double r = a - VDecNormalize(60 * q);
    // The half keeps a quotient that falls just under a whole minute from truncating to the minute
    // before.
    const long t = ToLong(std::trunc((a - r) / 60 + 0.5));
    c.deg = t / 60;
    c.min = t % 60;
    c.sec = VDecNormalize(r);
    return c;
}

// Reads ddd.mmss digit pairs: 12.3456 gives D = 12, g = 34.56, M = 34 and S = 56, which is 45296
// seconds.
double PackedToSeconds(double v)
{
    // An infinite packed value has no minutes or seconds; like not-a-number it gives 0.
    if (VDecNormalize(v) == 0 || !std::isfinite(v)) return 0;
    const double sign = v < 0 ? -1 : 1;
    // The floors below need a magnitude: on −12.3456 floor would give −13 degrees.
    const double d = VDecNormalize(std::fabs(v));
    const double D = VDecNormalize(std::floor(d));
    const double g = (d - D) * 100;
    double M = VDecNormalize(std::floor(g));
    double S = (g - M) * 100;
    // Puts back the minute that the binary fraction lost: 10.2 reads 10°19′99.9999999999929″.
    if (S + 0.5 >= 100) {
        S -= 100;
        M += 1;
    }
    // The six-decimal rounding also clears the tiny negative rest that the carry leaves in S, so
    // 10.2 ends as 37200 seconds.
    return Round6(sign * (D * 3600 + (M * 60 + S)));
}

// Stores the seconds as given; a caller that wants six decimals rounds before the call.
VDms FromSeconds(double s)
{
    VDms a;
    a.seconds.value = s;
    return a;
}

// fmt must take exactly one long. The buffer has room for the 20 characters of the longest 64-bit
// value.
std::string Format(const char* fmt, long v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Text of zeros alone becomes empty, which ToText then treats as a place that is not written.
void TrimZeros(std::string* s)
{
    while (!s->empty() && s->back() == '0') s->pop_back();
}

} // namespace

VDms::VDms(const long& degrees, const long& minutes, const VDouble& secs) { SetDms(degrees, minutes, secs); }
VDms::VDms(const CString& text) { SetDms(text); }
VDms::VDms(const long& packed) { SetDmsL(packed); }

// An unknown kind leaves the seconds at the zero they start with.
VDms::VDms(const VDouble& v, int kind)
{
    switch (kind) {
    case 0: SetDms(v); break;
    case 1: SetRad(v.value); break;
    case 2: SetDeg(v); break;
    case 3: SetSec(v); break;
    default: break;
    }
}

// One negative part makes the whole angle negative, and the parts are added as magnitudes: (−1,
// 30, 0) and (−1, −30, 0) both give −5400. Minutes and seconds of 60 or more are simply added in.
void VDms::SetDms(const long& degrees, const long& minutes, const VDouble& secs)
{
    const bool negative = degrees < 0 || minutes < 0 || (secs.value < 0);
    const double d = VDecNormalize(std::fabs(static_cast<double>(degrees)));
    const double m = VDecNormalize(std::fabs(static_cast<double>(minutes)));
    const double s = ((d * 3600 + m * 60) + std::fabs(secs.value));
    seconds.value = Round6(negative ? -s : s);
}

void VDms::SetDms(const CString& text) { seconds.value = PackedToSeconds(VDecNormalize(VDecStrtod(text.GetString()))); }

void VDms::SetDms(const VDouble& packed) { seconds.value = PackedToSeconds(packed.value); }

// Takes the integer apart from the right: 12345650 gives h = 5650 hundredths, m = 34 and d = 12,
// which is 45296.5 seconds.
void VDms::SetDmsL(const long& packed)
{
    if (packed == 0) {
        seconds.value = 0;
        return;
    }
    // The negation is done unsigned because −LONG_MIN does not fit in a long.
    const unsigned long a = packed < 0 ? 0ul - static_cast<unsigned long>(packed) : static_cast<unsigned long>(packed);
    const unsigned long h = (a % 1000000) % 10000;
    const unsigned long m = (a % 1000000) / 10000;
    const unsigned long d = a / 1000000;
    const double s = (static_cast<double>(d) * 3600 + static_cast<double>(m) * 60) + static_cast<double>(h) / 100;
    seconds.value = Round6(packed < 0 ? -s : s);
}

// 648000 is the number of seconds in half a turn, 180 × 3600.
void VDms::SetRad(const double& radians) { seconds.value = Round6(VDecNormalize(radians * 648000 / GetPI())); }
// Without the six-decimal rounding a radian value survives the trip through GetRad more closely;
// Modify applies that rounding later.
void VDms::SetFRad(const double& radians) { seconds.value = VDecNormalize(radians * 648000 / GetPI()); }
void VDms::SetSec(const VDouble& s) { seconds.value = Round6(s.value); }
void VDms::SetDeg(const VDouble& degrees) { seconds.value = Round6(degrees.value * 3600); }

VDms& VDms::Modify()
{
    seconds.value = Round6(seconds.value);
    return *this;
}

// Each component getter carries the sign itself, so −0°30′ gives 0 degrees and −30 minutes. The
// three values passed together to SetDms give the angle back with its sign.
long VDms::GetDmsDeg() const
{
    const long d = Split(std::fabs(seconds.value)).deg;
    return seconds.value < 0 ? -d : d;
}

long VDms::GetDmsMin() const
{
    const long m = Split(std::fabs(seconds.value)).min;
    return seconds.value < 0 ? -m : m;
}

VDouble VDms::GetDmsSec() const
{
    VDouble s;
    const double v = Split(std::fabs(seconds.value)).sec;
    s.value = seconds.value < 0 ? -v : v;
    return s;
}

// Rounds to hundredths of a second, which can fill up a minute and then a degree: 3599.996 seconds
// splits into 59 minutes and 59.996, w becomes 6000, m becomes 60, and the result is 1000000.
long VDms::GetDmsL() const
{
    if (seconds.value == 0) return 0;
    const Components c = Split(std::fabs(seconds.value));
    long w = ToLong(std::trunc(c.sec * 100 + 0.5));
    long m = c.min;
    long d = c.deg;
    if (w >= 6000) {
        m += w / 6000;
        w %= 6000;
    }
    if (m >= 60) {
        d += m / 60;
        m %= 60;
    }
    const long p = d * 1000000 + m * 10000 + w;
    return seconds.value < 0 ? -p : p;
}

// The components share one sign, so they can be added directly: 45296.5 seconds gives 12 + 0.34 +
// 0.00565 = 12.34565.
VDouble VDms::GetDms() const
{
    return VDouble(static_cast<double>(GetDmsDeg())) + VDouble(static_cast<double>(GetDmsMin())) / 100.0 +
           GetDmsSec() / 10000.0;
}

double VDms::GetRad() const { return GetPI() * seconds.value / 648000; }
VDouble VDms::GetDeg() const { return seconds / 3600.0; }
VDouble VDms::GetSec() const { return seconds; }

VDms& VDms::operator+=(const VDms& a)
{
    seconds.value = Round6(seconds.value + a.seconds.value);
    return *this;
}

VDms& VDms::operator-=(const VDms& a)
{
    seconds.value = Round6(seconds.value - a.seconds.value);
    return *this;
}

VDms& VDms::operator*=(const VDouble& v)
{
    seconds.value = Round6(seconds.value * v.value);
    return *this;
}

VDms& VDms::operator/=(const VDouble& v)
{
    seconds.value = Round6(seconds.value / v.value);
    return *this;
}

// Changing the sign leaves the digits alone, so no rounding is needed.
VDms VDms::operator-() const { return FromSeconds(-seconds.value); }
VDms VDms::operator+() const { return *this; }

VDms operator+(const VDms& a, const VDms& b)
{
    VDms r(a);
    return r += b;
}
VDms operator-(const VDms& a, const VDms& b)
{
    VDms r(a);
    return r -= b;
}
VDms operator*(const VDms& a, const VDouble& v)
{
    VDms r(a);
    return r *= v;
}
VDms operator/(const VDms& a, const VDouble& v)
{
    VDms r(a);
    return r /= v;
}

// Angles are compared as stored, without reducing turns: 0° and 360° differ here but are equal
// under CompDms360.
int operator==(const VDms& a, const VDms& b) { return a.seconds == b.seconds; }
int operator!=(const VDms& a, const VDms& b) { return a.seconds != b.seconds; }
int operator>(const VDms& a, const VDms& b) { return a.seconds > b.seconds; }
int operator<(const VDms& a, const VDms& b) { return a.seconds < b.seconds; }
int operator>=(const VDms& a, const VDms& b) { return a.seconds >= b.seconds; }
int operator<=(const VDms& a, const VDms& b) { return a.seconds <= b.seconds; }

int CompDms(const VDms& a, const VDms& b) { return Comp(a.seconds, b.seconds); }
int CompDms360(const VDms& a, const VDms& b) { return CompDms(RangeDms(a, 0), RangeDms(b, 0)); }
// Compares how far the angles lie from zero whatever the direction: 350° reduces to −10° and so
// equals 10°.
int CompDms180(const VDms& a, const VDms& b) { return CompDms(Abs(RangeDms(a, 1)), Abs(RangeDms(b, 1))); }

// 1296000 seconds make a full turn. modf cuts towards zero, so the remainder keeps the sign of a:
// −370° leaves −10°, which range 0 turns into 350°. Any other range stops at the signed remainder,
// so 370° still becomes 10°.
VDms RangeDms(const VDms& a, int range)
{
    double q = 0;
    std::modf(a.seconds.value / 1296000, &q);
    double s = a.seconds.value - VDecNormalize(1296000 * q);
    if (range == 0) {
        if (s < 0) s = Round6(s + 1296000);
    } else if (range == 1) {
        if (s < -648000) s = Round6(s + 1296000);
        // The upper limit is open, so exactly 180° becomes −180°.
        if (s >= 648000) s = Round6(s - 1296000);
    }
    return FromSeconds(Round6(s));
}

int IsZero(const VDms& a) { return a.seconds.value == 0; }

double GetPI()
{
    static const double pi = std::atan2(0.0, -1.0);
    return pi;
}

VDms Abs(const VDms& a) { return FromSeconds(std::fabs(a.seconds.value)); }
VDouble Sin(const VDms& a) { return Sin(a.GetRad()); }
VDouble Cos(const VDms& a) { return Cos(a.GetRad()); }
VDouble Tan(const VDms& a) { return Tan(a.GetRad()); }

namespace {
// Keeps 15 significant digits instead of six decimals, as SetFRad does.
VDms FromRadians(double r) { return FromSeconds(VDecNormalize(r * 648000 / GetPI())); }
} // namespace

// Outside −1 to 1 the arc sine and arc cosine are not-a-number, and the angle then holds that
// value.
VDms AsinDms(const VDouble& x) { return FromRadians(Asin(x)); }
VDms AcosDms(const VDouble& x) { return FromRadians(Acos(x)); }
VDms AtanDms(const VDouble& x) { return FromRadians(Atan(x)); }
VDms Atan2Dms(const VDouble& y, const VDouble& x) { return FromRadians(Atan2(y, x)); }

// Rounding by a rule: digits count sexagesimal positions (0 degrees, 1 ten minutes, 2 minutes,
// 3 ten seconds, 4 seconds, 4 + k decimals of a second).
VDms VRound::Round(const VDms& a) const
{
    // A unit of 0 switches rounding off. Otherwise the magnitude is rounded and the sign put back
    // at the end.
    if (unit == 0) return a;
    const double A = std::fabs(a.seconds.value);
    const Components c = Split(A);
    int d = digits;
    BYTE u = unit;
    // Whole degrees and whole minutes are rounded one position finer with six times the unit, as a
    // degree is six tens of minutes and a minute six tens of seconds. Digits 0 with unit 1 becomes
    // d = 1 and u = 6, a step of 60 minutes.
    if (d == 0 || d == 2) {
        ++d;
        u = static_cast<BYTE>(u * 6);
    }
    // Five tens do not divide sixty, so a unit of 5 at these places works in steps of 30 minutes
    // or 30 seconds.
    if ((d == 1 || d == 3) && u == 5) u = 3;
    double r = 0;
    if (d == 1) {
        // Counts whole minutes and hands over the seconds only as the flag for a cut-off rest. For
        // 12°34′56.5″ and whole degrees, 754 goes to 720 or 780, depending on the mode.
        const double t =
            VDecRound(static_cast<double>(c.deg) * 60 + static_cast<double>(c.min), -1, mode, u, c.sec != 0);
        r = Round6(std::trunc(t) * 60);
    } else {
        // Rounds the seconds within the degree, with d − 4 as the number of decimals. Reaching
        // 3600 needs no carry, as the degrees are added in seconds.
        const double x = c.sec + VDecNormalize(static_cast<double>(c.min) * 60);
        r = Round6(static_cast<double>(c.deg) * 3600 + VDecRound(x, d - 4, mode, u, 0));
    }
    return FromSeconds(a.seconds.value < 0 ? -r : r);
}

void VRound::ToText(const VDms& a, CString* out, BYTE style) const
{
    if (!out) return;
    const VDms r = Round(a);
    const int k = unit ? digits : VDecAllDigits;
    const Components c = Split(std::fabs(r.seconds.value));
    std::string deg = Format("%ld", c.deg), min, sec, frac;
    if (k == 1)
        min = Format("%01ld", c.min / 10);
    else if (k >= 2)
        min = Format("%02ld", c.min);
    // Places that were not asked for stay empty, and the marks and separators below are dropped
    // according to that.
    const long whole = ToLong(std::trunc(c.sec));
    if (k == 3)
        sec = Format("%01ld", whole / 10);
    else if (k == 4)
        sec = Format("%02ld", whole);
    else if (k >= 5) {
        // Without a unit the seconds are written as the angle keeps them, to six decimals: more
        // would show the binary noise of the minute split (30.45″ as 30.4499999999971″).
        const int places = k == VDecAllDigits ? 6 : k - 4;
        const double s = VDecRound(c.sec, places, 5, 1, 0);
        VDecSplit(s, k == VDecAllDigits ? VDecAllDigits : k - 4, true, &sec, &frac);
        // Without the leading zero, 5 seconds in the packed form would read as 50.
        if (sec.size() == 1) sec.insert(sec.begin(), '0');
    }
    const bool marked = style >= 1 && style <= 3;
    if (k == VDecAllDigits) {
        TrimZeros(&frac);
        // The packed form drops empty places from the right; with marks only the fraction goes.
        if (!marked && frac.empty()) {
            // 12°30′00″ becomes 12.3, which PackedToSeconds reads as 30 minutes again.
            TrimZeros(&sec);
            if (sec.empty()) TrimZeros(&min);
        }
    }
    std::string degMark, sep1, minMark, sep2, secMark, fracSep;
    switch (style) {
    case 1:
        degMark = "\xDF";
        minMark = "'";
        secMark = "\"";
        break;
    case 2:
        sep1 = "-";
        sep2 = "-";
        fracSep = ".";
        break;
    case 3:
        sep1 = " ";
        sep2 = " ";
        fracSep = ".";
        break;
    default: sep1 = "."; break;
    }
    if (marked) {
        // Only the tens digit was written for these places; next to a mark it needs its zero back,
        // so 3 becomes 30.
        if (k == 1 && min.size() == 1) min += '0';
        if (k == 3 && sec.size() == 1) sec += '0';
    }
    // Works from the right, since a mark or separator stays only when the part beside it has text.
    if (frac.empty()) {
        if (sec.empty()) secMark.clear();
        fracSep.clear();
    }
    if (sec.empty()) {
        if (min.empty()) minMark.clear();
        sep2.clear();
    }
    if (min.empty()) {
        sep1.clear();
        if (deg.empty()) degMark.clear();
    }
    std::string text;
    // The sign comes from the rounded angle, so a small negative angle that rounds to zero has no
    // minus.
    if (r.seconds.value < 0) text += '-';
    // In style 1 the seconds mark stands before the fraction and takes the place of the point.
    text += deg + degMark + sep1 + min + minMark + sep2 + sec + secMark + fracSep + frac;
    *out = CString(std::move(text));
}

VDms VRound::ToDms(const CString& text) const
{
    VDms a;
    a.SetDms(text);
    return Round(a);
}

VDms VRoundDms(const VDms& a, BYTE digits, BYTE mode, BYTE unit) { return VRound(digits, mode, unit).Round(a); }

CString VRoundDmsToText(const VDms& a, BYTE digits, BYTE mode, BYTE unit, BYTE style)
{
    CString text;
    VRound(digits, mode, unit).ToText(a, &text, style);
    return text;
}

// SetRad rounds to six decimals of a second before the rule applies, so even unit 0 can change the
// value slightly.
double VRoundRad(const double& radians, BYTE digits, BYTE mode, BYTE unit)
{
    VDms a;
    a.SetRad(radians);
    return VRoundDms(a, digits, mode, unit).GetRad();
}

CString VRoundRadToText(const double& radians, BYTE digits, BYTE mode, BYTE unit, BYTE style)
{
    VDms a;
    a.SetRad(radians);
    return VRoundDmsToText(a, digits, mode, unit, style);
}
