/*
 * Answers each message box through the first responder present: the installed handler, then the UI
 * pointer, then the type bits alone. AfxMessageBox only picks a caption and goes the same way
 * without a parent. Both installers return what they replace, so a caller can put it back.
 */
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QCoreApplication>
#include <initializer_list>
#include <utility>

namespace {

// Built on first use, so a static constructor in another file can already install a handler.
VMessageBoxHandler& Handler()
{
    static VMessageBoxHandler handler;
    return handler;
}

// A plain pointer, set before any static constructor of a later library can install one.
VMessageBoxUi g_ui = nullptr;

// One past the last button falls back to the first: MB_YESNO with MB_DEFBUTTON3 gives index 2 of 2
// buttons, so 0, which is IDYES.
int DefaultIndex(UINT type, int count)
{
    const int i = static_cast<int>((type & 0xF00) >> 8);
    return i < count ? i : 0;
}

} // namespace

VMessageBoxHandler VSetMessageBoxHandler(VMessageBoxHandler handler)
{
    VMessageBoxHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

VMessageBoxUi VSetMessageBoxUi(VMessageBoxUi ui) { return std::exchange(g_ui, ui); }

// Entries of ids past the count stay untouched; an unlisted low nibble gets the single IDOK.
int VMessageBoxButtons(UINT type, int ids[3])
{
    auto set = [ids](std::initializer_list<int> list) {
        int n = 0;
        for (int id : list) ids[n++] = id;
        return n;
    };
    switch (type & 0x0F) {
    case MB_OKCANCEL: return set({IDOK, IDCANCEL});
    case MB_ABORTRETRYIGNORE: return set({IDABORT, IDRETRY, IDIGNORE});
    case MB_YESNOCANCEL: return set({IDYES, IDNO, IDCANCEL});
    case MB_YESNO: return set({IDYES, IDNO});
    case MB_RETRYCANCEL: return set({IDRETRY, IDCANCEL});
    default: return set({IDOK});
    }
}

int VMessageBoxDefaultAnswer(UINT type)
{
    int ids[3] = {};
    const int count = VMessageBoxButtons(type, ids);
    return ids[DefaultIndex(type, count)];
}

int VMessageBox(CWnd* parent, const CString& text, const CString& caption, UINT type)
{
    VMessageBoxRequest req;
    req.parent = parent;
    req.text = text;
    req.caption = caption;
    req.type = type;
    if (Handler()) return Handler()(req);
    if (g_ui) return g_ui(req);
    return VMessageBoxDefaultAnswer(type);
}

int AfxMessageBox(const CString& text, UINT type)
{
    CString caption = VFromQString(QCoreApplication::applicationName());
    if (caption.IsEmpty()) caption = "AlvaneCAD";
    return VMessageBox(nullptr, text, caption, type);
}
