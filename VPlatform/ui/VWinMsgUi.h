#pragma once
// What of the window messages needs the application's widgets.

#include "CWnd.h"
#include "VWinMsg.h"

// The deepest window under a screen point, null when none of the application's windows is there.
HWND WindowFromPoint(const POINT& point);
