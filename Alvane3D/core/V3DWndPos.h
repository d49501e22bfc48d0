#pragma once
// The viewer's window placement as the settings keep it (section "MAINFRM3D0", entry "WNDPOS":
// left, right, top and bottom in screen pixels and the show state, each a 4-byte value) and what
// the frame takes back from it. A stored rectangle is only a hint: one that lies off every screen
// (a monitor since removed) or has no size a screen can show is replaced by the frame's default.

#include <QList>
#include <QRect>

constexpr const char* V3DWNDPOS_SECTION = "MAINFRM3D0";
constexpr const char* V3DWNDPOS_ENTRY = "WNDPOS";

// The show states the placement stores, and the start the frame is given.
constexpr int V3DWNDPOS_SHOW_NORMAL = 1, V3DWNDPOS_SHOW_MINIMIZED = 2, V3DWNDPOS_SHOW_MAXIMIZED = 3, V3DWNDPOS_SHOW = 5;

// The rectangle from the stored sides when it fits the screens: positive width and height no
// larger than the screens together span, and at least a corner of V3DWNDPOS_MIN_VISIBLE pixels
// each way on one screen's available area. false (rect untouched) otherwise.
constexpr int V3DWNDPOS_MIN_VISIBLE = 32;
bool V3DWndPosRect(int left, int right, int top, int bottom, const QList<QRect>& screens, QRect* rect);

// Reads the stored placement: 0 when nothing was stored or the show state is unknown, else the
// start to give the frame (V3DWNDPOS_SHOW or V3DWNDPOS_SHOW_MAXIMIZED); *useRect tells whether
// rect holds a rectangle to take (only for V3DWNDPOS_SHOW, and only one that fits screens).
int V3DWndPosRead(const QList<QRect>& screens, QRect* rect, bool* useRect);
// Writes the placement: the window's normal rectangle and its show state.
void V3DWndPosWrite(const QRect& normal, int show);
