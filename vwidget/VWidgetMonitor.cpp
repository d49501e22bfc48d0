/*
 * Finds the monitor that shares the largest area with a rectangle and moves windows to stay on it.
 * Windows are handled as screen rectangles, with the frame included for top-level ones:
 * VWidgetGetWindowRect reads one, the placement code computes a new corner, and VWidgetMoveWindow
 * turns the result into Qt's move and resize. Monitor rectangles come back with top and bottom
 * exchanged, so the code here either swaps them or reads them in reverse.
 */
#include "VWidgetMonitor.h"

#include "VGBuff.h"
#include "VGCross.h"
#include "VGInside.h"
#include "VGMenseki.h"
#include "VRect.h"
#include "VSysMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

namespace {

bool PtIn(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

} // namespace

int VWidgetGetNumMonitors(VGBuff* list)
{
    if (!list) return 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (!screen) continue;
        const QRect g = screen->geometry();
        // Right and lower edges are one past the last pixel, unlike QRect's own right() and
        // bottom(), so widths are plain differences.
        const double left = g.x(), top = g.y(), right = g.x() + g.width(), bottom = g.y() + g.height();
        list->Add(new VRect(left, bottom, right, top));
    }
    return list->GetNum();
}

int VWidgetGetRectPlacedMonitorRect(const RECT& rect, RECT* out)
{
    VGBuff monitors;
    VWidgetGetNumMonitors(&monitors);
    return VWidgetGetRectPlacedMonitorRect(rect, monitors, out);
}

int VWidgetGetRectPlacedMonitorRect(const RECT& rect, const VGBuff& monitors, RECT* out)
{
    const VRect q(rect.left, rect.bottom, rect.right, rect.top);
    const VRect* best = nullptr;
    double bestArea = 0.0;
    for (int i = 0; i < monitors.GetNum(); ++i) {
        const VShape* e = monitors.Get(i);
        if (!e || e->GetID() != VShapeIDRect) continue;
        const auto* m = static_cast<const VRect*>(e);
        if (!VGAreaIn(&q, m) && !VGIsCross(&q, m)) continue;
        const VRect common = *m & q;
        const double area = common.GetDx() * common.GetDy();
        // Strictly greater, starting from 0: of equal shares the first monitor wins, and a
        // rectangle with no area finds none. With 70 of 100 columns on one monitor and 30 on the
        // next, at height 50, 3500 beats 1500.
        if (area > bestArea) {
            bestArea = area;
            best = m;
        }
    }
    if (!best) return 0;
    if (out) VRectToRECT(*best, out);
    return 1;
}

BOOL VWidgetGetWindowRect(HWND wnd, RECT* out)
{
    if (!wnd || !out) return FALSE;
    const QRect g = wnd->isWindow() ? wnd->frameGeometry() : QRect(wnd->mapToGlobal(QPoint(0, 0)), wnd->size());
    *out = CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    return TRUE;
}

void VWidgetMoveWindow(HWND wnd, int x, int y, int cx, int cy)
{
    if (!wnd) return;
    QPoint at(x, y);
    int extraW = 0, extraH = 0;
    if (wnd->isWindow()) {
        // The rectangle includes the window frame; Qt sizes the client area.
        extraW = wnd->frameGeometry().width() - wnd->width();
        extraH = wnd->frameGeometry().height() - wnd->height();
    } else if (wnd->parentWidget()) {
        // Qt moves a child in its parent's coordinates.
        at = wnd->parentWidget()->mapFromGlobal(at);
    }
    wnd->move(at);
    // With a frame adding 16 to the width, cx 400 leaves 384 for the client area; a rectangle
    // smaller than the frame gives 0, not a negative size.
    wnd->resize(std::max(0, cx - extraW), std::max(0, cy - extraH));
    wnd->update();
}

int VWidgetGetWindowPlacedMonitorRect(HWND wnd, RECT* out)
{
    RECT r;
    if (!VWidgetGetWindowRect(wnd, &r)) return 0;
    return VWidgetGetRectPlacedMonitorRect(r, out);
}

int VWidgetGetWindowPlacedMonitorRect(CWnd* wnd, RECT* out)
{
    if (!wnd) return 0;
    return VWidgetGetWindowPlacedMonitorRect(wnd->GetSafeHwnd(), out);
}

void VWidgetDialogEnsureVisible(HWND wnd, int x, int y, int cx, int cy, int align, HWND reference)
{
    if (!wnd) return;
    const RECT r = CRect(x, y, x + cx, y + cy);
    bool visible = false;
    RECT m;
    if (VWidgetGetRectPlacedMonitorRect(r, &m)) {
        // PtIn needs left and top to be the smaller values; with top and bottom unswapped no point
        // would lie on the monitor.
        if (m.left > m.right) std::swap(m.left, m.right);
        if (m.top > m.bottom) std::swap(m.top, m.bottom);
        // Two opposite corners are enough to test the whole rectangle. PtIn leaves out the right
        // and lower edges: x 1520 with cx 400 ends at 1920 and does not count as visible on a
        // monitor from 0 to 1920.
        visible = PtIn(m, x, y) && PtIn(m, x + cx, y + cy);
    }
    if (visible) {
        VWidgetMoveWindow(wnd, x, y, cx, cy);
        return;
    }
    if (align == -1) return;
    HWND ref = reference ? reference : wnd->parentWidget();
    if (!ref) return;
    RECT p, w;
    if (!VWidgetGetWindowRect(ref, &p) || !VWidgetGetWindowRect(wnd, &w)) return;
    int dx = 0, dy = 0;
    switch (align) {
    case 0:
        dx = (p.left + p.right) / 2 - (w.left + w.right) / 2;
        dy = (p.top + p.bottom) / 2 - (w.top + w.bottom) / 2;
        break;
    case 1:
        dx = p.left - w.left;
        dy = p.top - w.top;
        break;
    case 2:
        dx = p.right - w.right;
        dy = p.top - w.top;
        break;
    case 3:
        dx = p.left - w.left;
        dy = p.bottom - w.bottom;
        break;
    case 4:
        dx = p.right - w.right;
        dy = p.bottom - w.bottom;
        break;
    default: return;
    }
    // A window already aligned on one axis stays where it is.
    if (dx == 0 || dy == 0) return;
    // The fallback keeps the window's present size; cx and cy are applied only when the requested
    // place is visible.
    VWidgetMoveWindow(wnd, w.left + dx, w.top + dy, w.right - w.left, w.bottom - w.top);
}

void VWidgetDialogEnsureVisible(CWnd* wnd, int x, int y, int cx, int cy, int align, CWnd* reference)
{
    VWidgetDialogEnsureVisible(wnd ? wnd->GetSafeHwnd() : nullptr, x, y, cx, cy, align,
                               reference ? reference->GetSafeHwnd() : nullptr);
}

CPoint VWidgetAutoPos(BYTE mode, const RECT& anchor, int w, int h)
{
    RECT a = anchor;
    // A point has no area and would match no monitor, so an empty side is made one pixel long.
    if (a.right == a.left) a.right = a.left + 1;
    if (a.bottom == a.top) a.bottom = a.top + 1;

    const int cxF = GetSystemMetrics(SM_CXFULLSCREEN);
    const int cyF = GetSystemMetrics(SM_CYFULLSCREEN);
    int xmin = 0, xmax = cxF, ymin = 0, ymax = cyF;
    RECT m;
    if (VWidgetGetRectPlacedMonitorRect(a, &m)) {
        // The monitor's share that the full-screen client area leaves out, taken from both sides.
        const int dx = std::abs(m.right - m.left) - std::abs(cxF);
        const int dy = std::abs(m.top - m.bottom) - std::abs(cyF);
        xmin = m.left + dx;
        xmax = m.right - dx;
        // bottom holds the upper edge, so it gives ymin. For a monitor from 0 to 1080 and cyF
        // 1040, dy is 40 and the range is 40 to 1040.
        ymin = m.bottom + dy;
        ymax = m.top - dy;
    }
    const auto fits = [&](int x, int y) { return xmin <= x && x + w <= xmax && ymin <= y && y + h <= ymax; };
    const auto inX = [&](int v) { return v >= xmin && v <= xmax; };
    const auto inY = [&](int v) { return v >= ymin && v <= ymax; };

    int m2 = (mode >= 1 && mode <= 4) ? mode : 1;
    int x = a.left, y = a.bottom;
    // The sides follow the cycle 1, 3, 2, 4. Five attempts try all four and end on the first
    // again, so the clamping after the loop starts from the side asked for.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0) {
            switch (m2) {
            case 1: m2 = 3; break;
            case 3: m2 = 2; break;
            case 2: m2 = 4; break;
            default: m2 = 1; break;
            }
        }
        if (m2 == 1 || m2 == 2) {
            x = a.left;
            y = m2 == 1 ? a.bottom : a.top - h;
            if (inX(x) && fits(x, y)) return CPoint(x, y);
            if (!inX(x)) {
                x = xmin;
                if (fits(x, y)) return CPoint(x, y);
            }
            // With the right edge in range, sliding sideways cannot help and the next side is
            // tried. Otherwise the window slides left: x 1800 with w 300 and xmax 1920 becomes
            // 1620.
            if (inX(x + w)) continue;
            x = xmax - w;
            if (fits(x, y)) return CPoint(x, y);
        } else {
            // To the right or left of the anchor the roles change: x is fixed and y slides.
            x = m2 == 3 ? a.right : a.left - w;
            y = a.top;
            if (inY(y) && fits(x, y)) return CPoint(x, y);
            if (!inY(y)) {
                y = ymin;
                if (fits(x, y)) return CPoint(x, y);
            }
            if (inY(y + h)) continue;
            y = ymax - h;
            if (fits(x, y)) return CPoint(x, y);
        }
    }
    // The left and top edges are settled last, so they win when the window is larger than the
    // range: with 0 to 1920 and w 2000, x goes to -80, then to 0.
    if (!inX(x + w)) x = xmax - w;
    if (!inX(x)) x = xmin;
    if (!inY(y + h)) y = ymax - h;
    if (!inY(y)) y = ymin;
    return CPoint(x, y);
}

namespace {
void AutoPos(BYTE mode, const RECT& anchor, CWnd* wnd)
{
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    RECT wr;
    // The size is measured here, so the window needs its final size before the call.
    if (!VWidgetGetWindowRect(hwnd, &wr)) return;
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    const CPoint p = VWidgetAutoPos(mode, anchor, w, h);
    VWidgetMoveWindow(hwnd, p.x, p.y, w, h);
}
} // namespace

void VWndToAutoPos(BYTE mode, const CPoint& point, CWnd* wnd)
{
    AutoPos(mode, CRect(point.x, point.y, point.x, point.y), wnd);
}

void VWndToAutoPos(BYTE mode, const CRect& rect, CWnd* wnd) { AutoPos(mode, rect, wnd); }
