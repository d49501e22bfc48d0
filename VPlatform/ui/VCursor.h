#pragma once
// Cursor shapes as handles. SetCursor gives the shape to the window whose cursor request is being
// answered (VCursorRequestScope), or else to the window under the mouse.

#include "CWnd.h"
#include "VTypes.h"

class QCursor;

using HCURSOR = const QCursor*;

// Standard cursors.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_UPARROW = 32516;
constexpr int IDC_SIZEALL = 32646;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;

// A standard cursor (kept for the life of the application); the arrow for an unknown id.
HCURSOR VLoadStandardCursor(int id);
// Sets the shape; a null handle hides the cursor. Gives the shape set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// While it lives, SetCursor goes to window.
class VCursorRequestScope {
public:
    explicit VCursorRequestScope(HWND window);
    ~VCursorRequestScope();
    VCursorRequestScope(const VCursorRequestScope&) = delete;
    VCursorRequestScope& operator=(const VCursorRequestScope&) = delete;

private:
    HWND m_previous;
};
