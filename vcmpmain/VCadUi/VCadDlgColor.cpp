#include "VCadDlgColor.h"

#include "VWidgetColor.h"

#include <QPalette>
#include <QWidget>

namespace {

// A light blue-grey: 0xFADCC8 lightened, set when the library loads.
COLORREF g_background = VWidgetChgColorLighte(80, 0xFADCC8);

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

COLORREF VCadGetDlgBkColor() { return g_background; }

COLORREF VCadSetDlgBkColor(COLORREF colour)
{
    const COLORREF old = g_background;
    g_background = colour;
    return old;
}

COLORREF VCadDlgButtonFace(COLORREF background) { return VWidgetChgColorDarke(40, background); }

void VCadDlgSetTheme(QWidget* dialog, COLORREF background)
{
    if (!dialog) return;
    // Set on the dialog, so that controls made later take it up too.
    QPalette pal = dialog->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, ToQColor(background));
        pal.setColor(group, QPalette::Button, ToQColor(VCadDlgButtonFace(background)));
    }
    pal.setColor(QPalette::Disabled, QPalette::Window, ToQColor(background));
    pal.setColor(QPalette::Disabled, QPalette::Button, ToQColor(VCadDlgButtonFace(background)));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
}
