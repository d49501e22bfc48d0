#include "VCoveRound.h"

#include "VDms.h"
#include "VRound.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

template <typename T> T Clamp(T v, T minimum, T maximum)
{
    if (v < minimum) return minimum;
    if (v > maximum) return maximum;
    return v;
}

BYTE Digits(int digits) { return static_cast<BYTE>(digits < 0 ? 0 : (digits > 255 ? 255 : digits)); }

// Cuts a fraction longer than twice the maximum; fills one shorter than the minimum.
void FitFraction(int minimum, int maximum, int point, std::string& s)
{
    const int d = static_cast<int>(s.size()) - point - 1;
    if (d < minimum) {
        s.append(static_cast<size_t>(minimum - d), '0');
    } else if (d > maximum) {
        const int keep = maximum > 0 ? 2 * maximum : 0;
        if (keep < d) s.resize(static_cast<size_t>(point + 1 + keep));
    }
}

void AppendPoint(int minimum, std::string& s)
{
    if (minimum == 0) return;
    s += '.';
    if (minimum > 0) s.append(static_cast<size_t>(minimum), '0');
}

} // namespace

void VCoveRoundIntToText(int value, int minimum, int maximum, CString& out)
{
    out.Format("%d", Clamp(value, minimum, maximum));
}

void VCoveRoundTextToInt(const CString& text, int minimum, int maximum, int& out)
{
    // Read as atoi reads, but a run of digits past the int range saturates instead of wrapping.
    errno = 0;
    long long v = std::strtoll(text.GetString(), nullptr, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    out = Clamp(static_cast<int>(v), minimum, maximum);
}

void VCoveRoundDoubleToText(const double& value, const double& minimum, const double& maximum, int display, int digits,
                            CString& out)
{
    // A value that is no number has no text: the field shows nothing rather than "nan".
    if (std::isnan(value)) {
        out.Empty();
        return;
    }
    double r = std::isfinite(value) ? VRound(Digits(digits), 5, 1).Round(value) : value;
    r = Clamp(r, minimum, maximum);
    if (!std::isfinite(r)) {
        out.Empty();
        return;
    }
    VRound(Digits(digits), 0, 0).ToText(r, &out);
    VTextDoubleKetaSet(display, digits, out);
}

void VCoveRoundTextToDouble(const CString& text, const double& minimum, const double& maximum, int digits, double& out)
{
    double v = VRound(Digits(digits), 5, 1).Todouble(text);
    if (!std::isfinite(v)) v = 0; // an overflowing text holds no usable number
    out = Clamp(v, minimum, maximum);
}

void VCoveRoundAngleToText(const double& radians, int display, int digits, CString& out)
{
    if (!std::isfinite(radians)) {
        out.Empty();
        return;
    }
    VDms a(VDouble(radians), 1);
    a = VRound(Digits(digits), 5, 1).Round(a);
    VRound(Digits(digits), 0, 1).ToText(a, &out, 0);
    VTextAngleKetaSet(display, digits, out);
}

void VCoveRoundTextToAngle(const CString& text, int digits, double& out)
{
    VDms a(text);
    a = VRound(Digits(digits), 5, 1).Round(a);
    const double r = a.GetRad();
    out = std::isfinite(r) ? r : 0;
}

void VTextDoubleKetaSet(int minimum, int maximum, CString& text)
{
    std::string s = text.str();
    const size_t point = s.find('.');
    if (point != std::string::npos)
        FitFraction(minimum, maximum, static_cast<int>(point), s);
    else
        AppendPoint(minimum, s);
    text = CString(std::move(s));
}

void VTextAngleKetaSet(int minimum, int maximum, CString& text)
{
    std::string s = text.str();
    const size_t point = s.find('.');
    if (point != std::string::npos) {
        while (s.size() > point + 1 && s.back() == '0') s.pop_back();
        const int d = static_cast<int>(s.size() - point - 1);
        if (d == 1 || d == 3 || d == 5) s += '0';
        FitFraction(minimum, maximum, static_cast<int>(point), s);
    } else {
        AppendPoint(minimum, s);
    }
    text = CString(std::move(s));
}
