/*
 * Keeps the window's place and show state between runs as 4-byte user registry values.
 * V3DWndPosWrite stores the edges and state, and V3DWndPosRead maps the state to a show code and
 * has V3DWndPosRect check the edges against the present screens, which may have changed since.
 */
#include "V3DWndPos.h"

#include "VSysReg.h"

#include <algorithm>
#include <cstdint>

bool V3DWndPosRect(int left, int right, int top, int bottom, const QList<QRect>& screens, QRect* rect)
{
    // Sides far apart overflow an int when subtracted.
    const std::int64_t w = std::int64_t(right) - left, h = std::int64_t(bottom) - top;
    if (w <= 0 || h <= 0 || screens.isEmpty()) return false;
    QRect span;
    for (const QRect& s : screens) span = span.united(s);
    // The size limit is the box around all screens, so a window may be wider than one screen: two
    // of 1920 side by side allow up to 3840.
    if (w > span.width() || h > span.height()) return false;
    const QRect wanted(left, top, static_cast<int>(w), static_cast<int>(h));
    for (const QRect& s : screens) {
        const QRect seen = s.intersected(wanted);
        // Enough must show on a single screen, or the full width or height where the window is
        // smaller than the minimum.
        if (seen.width() >= std::min<int>(V3DWNDPOS_MIN_VISIBLE, wanted.width()) &&
            seen.height() >= std::min<int>(V3DWNDPOS_MIN_VISIBLE, wanted.height()) && !seen.isEmpty()) {
            *rect = wanted;
            return true;
        }
    }
    return false;
}

int V3DWndPosRead(const QList<QRect>& screens, QRect* rect, bool* useRect)
{
    *useRect = false;
    std::int32_t l = 0, r = 0, t = 0, b = 0, show = 0;
    // The left edge stands for the whole record: without it nothing counts as saved.
    if (!VSysGetUserReg(V3DWNDPOS_SECTION, V3DWNDPOS_ENTRY, "cretc_l", &l, 4)) return 0;
    VSysGetUserReg(V3DWNDPOS_SECTION, V3DWNDPOS_ENTRY, "cretc_r", &r, 4);
    VSysGetUserReg(V3DWNDPOS_SECTION, V3DWNDPOS_ENTRY, "cretc_t", &t, 4);
    VSysGetUserReg(V3DWNDPOS_SECTION, V3DWNDPOS_ENTRY, "cretc_b", &b, 4);
    // A missing state becomes 0 and so ends in the maximised case.
    if (!VSysGetUserReg(V3DWNDPOS_SECTION, V3DWNDPOS_ENTRY, "showCmd", &show, 4)) show = 0;
    switch (show) {
    case 1:
    case 4:
    case 5:
    case 8: *useRect = V3DWndPosRect(l, r, t, b, screens, rect); return V3DWNDPOS_SHOW;
    case 0:
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
        // A window closed minimised or maximised comes back maximised.
        return V3DWNDPOS_SHOW_MAXIMIZED;
    default: return 0;
    }
}

void V3DWndPosWrite(const QRect& r, int show)
{
    // The edges are left plus width and top plus height, since QRect::right() is one less: left
    // 100 and width 800 store 900, and subtracting on reading gives 800 again.
    const std::int32_t values[5] = {r.left(), r.left() + r.width(), r.top(), r.top() + r.height(), show};
    const char* names[5] = {"cretc_l", "cretc_r", "cretc_t", "cretc_b", "showCmd"};
    for (int i = 0; i < 5; ++i) VSysSetUserReg(V3DWNDPOS_SECTION, V3DWNDPOS_ENTRY, names[i], &values[i], 4);
}
