#include "VCadFrameTheme.h"

#include "VCadDlgColor.h"
#include "VWidgetColor.h"

#include <QWidget>

namespace {

QString Css(COLORREF c)
{
    return QString::asprintf("#%02x%02x%02x", static_cast<unsigned>(GetRValue(c)), static_cast<unsigned>(GetGValue(c)),
                             static_cast<unsigned>(GetBValue(c)));
}

QString Gradient(const char* dir, COLORREF from, COLORREF to)
{
    return QString::fromLatin1("qlineargradient(%1, stop:0 %2, stop:1 %3)")
        .arg(QString::fromLatin1(dir), Css(from), Css(to));
}

} // namespace

VCadFrameThemeColors VCadFrameThemeColorsOf(COLORREF back)
{
    VCadFrameThemeColors c;
    c.back = back;
    c.barDark = VWidgetChgColorDarke(30, back);
    c.barLight = VWidgetChgColorLighte(30, back);
    c.capDark = VWidgetChgColorDarke(70, back);
    c.capLight = VWidgetChgColorDarke(40, back);
    c.panel = VWidgetChgColorDarke(10, back);
    c.tab = VWidgetChgColorLighte(10, back);
    return c;
}

QString VCadFrameThemeStyleSheet(COLORREF back)
{
    const VCadFrameThemeColors c = VCadFrameThemeColorsOf(back);
    const char* down = "x1:0, y1:0, x2:0, y2:1";
    const char* across = "x1:0, y1:0, x2:1, y2:0";
    QString css;
    // Command bars: a gradient from dark 30 to light 30 with a light line along the far edge;
    // the dock areas and the status bar run from light 30 to dark 30.
    css += QString::fromLatin1("QToolBar[orientation=\"1\"] { background: %1; border-bottom: 1px solid %2; }\n")
               .arg(Gradient(down, c.barDark, c.barLight), Css(c.barLight));
    css += QString::fromLatin1("QToolBar[orientation=\"2\"] { background: %1; border-right: 1px solid %2; }\n")
               .arg(Gradient(across, c.barDark, c.barLight), Css(c.barLight));
    css += QString::fromLatin1("QToolBar::separator { background: %1; width: 2px; height: 2px; }\n").arg(Css(c.barDark));
    css += QString::fromLatin1("QMainWindow, QStatusBar { background: %1; }\n").arg(Gradient(down, c.barLight, c.barDark));
    css += QString::fromLatin1("QMenuBar { background: %1; }\n").arg(Gradient(down, c.barDark, c.barLight));
    css += QString::fromLatin1("QMenu { background: %1; }\n").arg(Css(c.barLight));
    // Docking panes: captions from dark 70 to dark 40 over the background B.
    css += QString::fromLatin1("QDockWidget::title { background: %1; padding: 3px; }\n")
               .arg(Gradient(down, c.capDark, c.capLight));
    css += QString::fromLatin1("QDockWidget { color: #ffffff; }\n");
    // Tabs of panes docked together: selected dark 30, the others light 10, on B.
    css += QString::fromLatin1("QTabBar { background: %1; } QTabBar::tab { background: %2; padding: 3px 8px; }"
                               " QTabBar::tab:selected { background: %3; }\n")
               .arg(Css(c.back), Css(c.tab), Css(c.barDark));
    // Task panels: a dark 10 background with group captions from dark 70 to dark 40.
    css += QString::fromLatin1("QTreeWidget[taskPanel=\"true\"] { background: %1; color: #000000; }\n").arg(Css(c.panel));
    return css;
}

void VCadFrameInstallTheme(QWidget* frame)
{
    if (frame) frame->setStyleSheet(VCadFrameThemeStyleSheet(VCadGetDlgBkColor()));
}
