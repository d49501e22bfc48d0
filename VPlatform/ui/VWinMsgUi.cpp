/*
 * Looks up the widget at a point given in Qt's global screen coordinates.
 */
#include "VWinMsgUi.h"

#include <QApplication>
#include <QWidget>

HWND WindowFromPoint(const POINT& point) { return QApplication::widgetAt(QPoint(point.x, point.y)); }
