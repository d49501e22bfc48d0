/*
 * Answers size queries from Qt's primary screen, the application's style and its drag distance,
 * with fixed values for the cursor and the double-click area. Without a screen both the full and
 * the work area are 1920 by 1080, and without an application the style and drag values fall back
 * to constants.
 */
#include "VSysMetrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

int GetSystemMetrics(int index)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect full = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    const QRect work = screen ? screen->availableGeometry() : full;
    QStyle* style = qApp ? QApplication::style() : nullptr;
    switch (index) {
    case SM_CXSCREEN: return full.width();
    case SM_CYSCREEN: return full.height();
    case SM_CXFULLSCREEN: return work.width();
    case SM_CYFULLSCREEN: return work.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
    case SM_CYCAPTION: return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 23;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return qApp ? QApplication::startDragDistance() : 4;
    default: return 0;
    }
}
