#pragma once
// The monitor a rectangle or window lies on, and placing popups and dialogs next to a point or a
// rectangle so that they stay on that monitor. Screen coordinates, y down. A monitor rectangle
// handed back holds the monitor's lower edge (larger y) in top and its upper edge in bottom.

#include "CPoint.h"
#include "CRect.h"
#include "CWnd.h"
#include "VTypes.h"

class VGBuff;

// Appends one VRect per monitor (x1 left, y1 bottom, x2 right, y2 top); the list's element count.
int VWidgetGetNumMonitors(VGBuff* list);
// The monitor that holds most of rect; 0 (out untouched) when rect touches no monitor.
int VWidgetGetRectPlacedMonitorRect(const RECT& rect, RECT* out);
// The same against a given list of monitor rectangles (as VWidgetGetNumMonitors makes them).
int VWidgetGetRectPlacedMonitorRect(const RECT& rect, const VGBuff& monitors, RECT* out);
int VWidgetGetWindowPlacedMonitorRect(HWND wnd, RECT* out);
int VWidgetGetWindowPlacedMonitorRect(CWnd* wnd, RECT* out);
// Moves wnd to (x, y, cx, cy) when that rectangle is visible on a monitor, else aligns it with
// reference (wnd's parent when null): align 0 centre, 1 top left, 2 top right, 3 bottom left,
// 4 bottom right, -1 never.
void VWidgetDialogEnsureVisible(HWND wnd, int x, int y, int cx, int cy, int align, HWND reference);
void VWidgetDialogEnsureVisible(CWnd* wnd, int x, int y, int cx, int cy, int align, CWnd* reference);
// Moves wnd, keeping its size, next to the point or rectangle: mode 1 below, 2 above, 3 right,
// 4 left, turning to the next side while it does not fit on the anchor's monitor.
void VWndToAutoPos(BYTE mode, const CPoint& point, CWnd* wnd);
void VWndToAutoPos(BYTE mode, const CRect& rect, CWnd* wnd);

// The top-left corner the placement gives a w x h window beside the anchor (screen coordinates).
CPoint VWidgetAutoPos(BYTE mode, const RECT& anchor, int w, int h);
// The window's rectangle in screen coordinates (frame included for top-level windows).
BOOL VWidgetGetWindowRect(HWND wnd, RECT* out);
// Moves and sizes a window given its screen rectangle.
void VWidgetMoveWindow(HWND wnd, int x, int y, int cx, int cy);
