// The window placements the settings keep, as the windows take them back: the first byte picks
// the window, the rest is what the settings hold. A resizable dialog's "Rect" block (four 4-byte
// values: left, top, width, height) and the viewer's five 4-byte values (left, right, top, bottom,
// show state). Whatever is stored, a window that takes it shows on a screen at a size a screen
// can hold, or keeps its own placement.

#include "V3DWndPos.h"
#include "VCadResizeDialog.h"
#include "VFuzzTarget.h"
#include "VFuzzWidgets.h"
#include "VSysReg.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const VDlgItem kItems[] = {
    {1, VDlgKind::Button, 100, 4, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {100, VDlgKind::Frame, 4, 22, 146, 60, nullptr, VDS_SUNKEN},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(154, 86, "配置", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);

QList<QRect> Screens()
{
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens.append(s->availableGeometry());
    return screens;
}

[[noreturn]] void Wrong(const char* what, const QRect& r)
{
    std::fprintf(stderr, "vfuzz: %s: %d,%d %dx%d\n", what, r.x(), r.y(), r.width(), r.height());
    std::abort();
}

void Dialog(const std::uint8_t* data, std::size_t size)
{
    VSysSetUserReg(VCADRESIZE_PLACEMENT_SECTION, "FuzzDlg", "Rect", data, static_cast<DWORD>(size));
    VCadResizeDialog dlg(kTemplate, nullptr);
    dlg.Create();
    const QRect before = dlg.geometry();
    if (dlg.LoadPlacement("FuzzDlg")) {
        const QRect after = dlg.geometry();
        if (after.width() > 20000 || after.height() > 20000) Wrong("a dialog took an absurd size", after);
        if (after.topLeft() != before.topLeft()) {
            bool seen = false;
            for (const QRect& s : Screens()) seen = seen || s.intersects(after);
            if (!seen) Wrong("a dialog moved off every screen", after);
        }
    }
    dlg.show();
    QApplication::processEvents();
    dlg.DestroyWindow();
}

void Viewer(const std::uint8_t* data, std::size_t size)
{
    const char* names[5] = {"cretc_l", "cretc_r", "cretc_t", "cretc_b", "showCmd"};
    VSysDelUserReg("", "", V3DWNDPOS_SECTION);
    for (int i = 0; i < 5 && size > 0; ++i) {
        const std::size_t n = std::min<std::size_t>(4, size);
        VSysSetUserReg(V3DWNDPOS_SECTION, V3DWNDPOS_ENTRY, names[i], data, static_cast<DWORD>(n));
        data += n;
        size -= n;
    }
    const QList<QRect> screens = Screens();
    QRect r;
    bool useRect = false;
    const int show = V3DWndPosRead(screens, &r, &useRect);
    if (show != 0 && show != V3DWNDPOS_SHOW && show != V3DWNDPOS_SHOW_MAXIMIZED) Wrong("an unknown start", QRect());
    if (!useRect) return;
    bool seen = false;
    for (const QRect& s : screens) seen = seen || s.intersects(r);
    if (!seen || r.width() <= 0 || r.height() <= 0) Wrong("the viewer took a rectangle no screen shows", r);
    QWidget frame;
    frame.setGeometry(r);
    frame.show();
    QApplication::processEvents();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitWidgetApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitWidgetApp();
    if (size < 1) return 0;
    if (data[0] & 1)
        Viewer(data + 1, size - 1);
    else
        Dialog(data + 1, size - 1);
    return 0;
}
