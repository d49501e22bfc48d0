/*
 * Splits a colour into its three channels, runs one integer formula on each and packs them again;
 * the pointer versions change the colour in place and ignore a null pointer.
 */
#include "VWidgetColor.h"

#include "VMulDiv.h"

namespace {
// The mask keeps the low byte, so a result outside 0 to 255 wraps and is not clamped.
template <typename F> COLORREF EachChannel(COLORREF c, F f)
{
    const int r = f(GetRValue(c)) & 0xFF;
    const int g = f(GetGValue(c)) & 0xFF;
    const int b = f(GetBValue(c)) & 0xFF;
    return RGB(r, g, b);
}
} // namespace

COLORREF VWidgetChgColorDarke(long amount, COLORREF colour)
{
    const int a = static_cast<int>(amount);
    return EachChannel(colour, [a](int v) { return MulDiv(v, 255 - a, 255); });
}

COLORREF VWidgetChgColorLighte(long amount, COLORREF colour)
{
    const int a = static_cast<int>(amount);
    return EachChannel(colour, [a](int v) { return v + MulDiv(255 - v, a, 255); });
}

void VWidgetChgColorPercent(COLORREF* colour, BYTE percent)
{
    if (!colour) return;
    const int p = percent;
    if (p > 50) {
        // For 60, k is 30 and a channel of 200 becomes 170. From 136 on k starts again: 258
        // becomes 2.
        const int k = (3 * (p - 50)) % 256;
        *colour = EachChannel(*colour, [k](int v) { return v < k ? 0 : v - k; });
    } else {
        const int k = 150 - 3 * p;
        *colour = EachChannel(*colour, [k](int v) { return v + k > 255 ? 255 : v + k; });
    }
}

void VWidgetChgColorReverse(COLORREF* colour)
{
    if (!colour) return;
    *colour = EachChannel(*colour, [](int v) { return 255 - v; });
}
