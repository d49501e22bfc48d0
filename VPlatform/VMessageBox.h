#pragma once
// Message boxes. A handler installed by tests answers instead of a modal box, so no test needs a screen;
// without a handler the box is the one the user interface installed (Qt's, once the UI half of the
// platform is loaded), and without either the default button answers.

#include "CString.h"
#include "VTypes.h"
#include <functional>

class CWnd;

enum : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_ICONHAND = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONERROR = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONWARNING = 0x0030,
    MB_ICONASTERISK = 0x0040,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON1 = 0x0000,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct VMessageBoxRequest {
    CWnd* parent = nullptr;
    CString text;
    CString caption;
    UINT type = MB_OK;
};

using VMessageBoxHandler = std::function<int(const VMessageBoxRequest&)>;

// Installs a handler that answers every box (null restores the real boxes); gives the previous one.
VMessageBoxHandler VSetMessageBoxHandler(VMessageBoxHandler handler);

// The real boxes: what shows a box to the user and gives the button taken.
using VMessageBoxUi = int (*)(const VMessageBoxRequest& request);
// Installs them (null: no user interface); gives the previous one.
VMessageBoxUi VSetMessageBoxUi(VMessageBoxUi ui);

// The answer a box gives when the default button is taken.
int VMessageBoxDefaultAnswer(UINT type);
// The answers of the buttons of type, left to right, in ids; gives their count (1 to 3).
int VMessageBoxButtons(UINT type, int ids[3]);

// A box owned by parent (null: the active window), under caption, with the buttons and icon of type.
int VMessageBox(CWnd* parent, const CString& text, const CString& caption, UINT type = MB_OK);
// A box under the application's title.
int AfxMessageBox(const CString& text, UINT type = MB_OK);
