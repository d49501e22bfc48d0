/*
 * Applies a rounding rule to values and to their text, leaving the decimal work to the VDec
 * functions. Plain doubles are normalized first, whereas the value inside a VDouble is used as it
 * stands, and the two overload families keep that difference through rounding, text output and
 * parsing. The free functions build a temporary VRound and forward to it.
 */
#include "VRound.h"

#include "VDecimal.h"

VRound::VRound(BYTE d, BYTE m, BYTE u) : digits(d), mode(m), unit(u) {}

void VRound::SetRound(BYTE d, BYTE m, BYTE u)
{
    digits = d;
    mode = m;
    unit = u;
}

double VRound::Round(const double& v) const { return VDecRound(VDecNormalize(v), digits, mode, unit, 0); }

VDouble VRound::Round(const VDouble& v) const
{
    VDouble r;
    r.value = VDecRound(v.value, digits, mode, unit, 0);
    return r;
}

namespace {

CString NumberText(double v, int digits, int mode, int unit, bool normalize)
{
    // Survey values have few digits: their text comes straight from the digits, the general path
    // below being kept for what that cannot write.
    char fast[VDecRoundedMax];
    // A negative length means the quick writer declined, and only then does the general path run.
    const int length = VDecWriteRounded(v, digits, mode, unit, normalize, fast);
    if (length >= 0) return CString(fast, length);
    if (normalize) v = VDecNormalize(v);
    // Must come before the mode tests: unit 0 means no rounding, so digits and mode are ignored
    // and the value is written with all its digits.
    if (unit == 0) return VDecWrite(v, VDecAllDigits, normalize);
    if (mode != 0) return VDecWrite(VDecRound(v, digits, mode, unit, 0), digits, normalize);
    // Truncation in text first rounds to 14 significant digits, so noise in the 15th cannot cut
    // 2.99999999999999 down to 2.99.
    const double pre = VDecRound(v, 14 - VDecExponent(v), 5, 1, 0);
    return VDecWrite(VDecRound(VDecNormalize(pre), digits, 0, unit, 0), digits, normalize);
}

} // namespace

void VRound::ToText(const double& v, CString* out) const
{
    if (out) *out = NumberText(v, digits, mode, unit, true);
}

void VRound::ToText(const VDouble& v, CString* out) const
{
    if (out) *out = NumberText(v.value, digits, mode, unit, false);
}

double VRound::Todouble(const CString& text) const { return Round(VDecStrtod(text.GetString())); }

VDouble VRound::ToDouble(const CString& text) const { return Round(VDouble(text)); }

int operator==(const VRound& a, const VRound& b)
{
    // With unit 0 on both sides the other fields have no effect, so (2, 5, 0) equals (4, 0, 0).
    return a.unit == b.unit && (a.unit == 0 || (a.digits == b.digits && a.mode == b.mode));
}

int operator!=(const VRound& a, const VRound& b) { return !(a == b); }

double VRoundDist(const double& v, BYTE digits, BYTE mode, BYTE unit) { return VRound(digits, mode, unit).Round(v); }

double VRoundDist(const CString& text, BYTE digits, BYTE mode, BYTE unit)
{
    return VRound(digits, mode, unit).Todouble(text);
}

VDouble VRoundDistND(const VDouble& v, BYTE digits, BYTE mode, BYTE unit)
{
    return VRound(digits, mode, unit).Round(v);
}

VDouble VRoundDistND(const CString& text, BYTE digits, BYTE mode, BYTE unit)
{
    return VRound(digits, mode, unit).ToDouble(text);
}

CString VRoundDistToText(const VDouble& v, BYTE digits, BYTE mode, BYTE unit)
{
    CString text;
    VRound(digits, mode, unit).ToText(v, &text);
    return text;
}

CString VRoundDistNDToText(const VDouble& v, BYTE digits, BYTE mode, BYTE unit)
{
    return VRoundDistToText(v, digits, mode, unit);
}

CString VRoundTextDelete0(const CString& text)
{
    std::string s = text.str();
    // Without a point the zeros are part of the number, so "100" must return unchanged, while
    // "1.500" becomes "1.5" and "2.00" becomes "2".
    if (s.find('.') == std::string::npos) return text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return CString(std::move(s));
}
