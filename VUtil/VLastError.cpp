/*
 * Picks the last failure from the thread's system error or the stored id, and turns it into text
 * for a message box.
 */
#include "VLastError.h"

#include "VMessageBox.h"
#include "VSysError.h"

namespace {
// One process-wide value, as every library of the system shares it.
DWORD g_lastErrorId = 0;
} // namespace

void VSetLastErrorID(DWORD id) { g_lastErrorId = id; }

DWORD VGetLastErrorID() { return g_lastErrorId; }

DWORD VGetLastError()
{
    const DWORD sys = GetLastError();
    return sys != 0 ? sys : g_lastErrorId;
}

CString VGetLastErrorString(DWORD id)
{
    if (id == VERROR_FILE_VERSION) return "ファイルバージョンが違います。";
    return VSystemErrorText(id);
}

int VLastErrorMessageBox(const CString& caption, CWnd* parent)
{
    const DWORD id = VGetLastError();
    if (id == 0) return 1;
    const CString text = VGetLastErrorString(id);
    // An id without a text counts as nothing to show; with a text the result is 0 even when no
    // parent allows a box.
    if (text.IsEmpty()) return 1;
    if (parent) VMessageBox(parent, text, caption, MB_OK | MB_ICONSTOP);
    return 0;
}
