#include "VKeepFloatingOnScreen.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

QRect VWorkAreaShowing(const QRect& box)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    QRect area = primary ? primary->availableGeometry() : QRect();
    long long shown = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry() & box;
        const long long a = common.isValid() ? static_cast<long long>(common.width()) * common.height() : 0;
        if (a > shown) {
            shown = a;
            area = screen->availableGeometry();
        }
    }
    return area;
}

namespace {

void KeepOnScreen(QWidget* window)
{
    // The decorations, where the window system has added them, stay on the screen too.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const QRect area = VWorkAreaShowing(outer);
    if (area.isEmpty() || area.contains(outer)) return;
    const int dw = outer.width() - inner.width(), dh = outer.height() - inner.height();
    const QSize size = inner.size().boundedTo(area.size() - QSize(dw, dh));
    const int x = std::clamp(outer.left(), area.left(), area.left() + area.width() - size.width() - dw);
    const int y = std::clamp(outer.top(), area.top(), area.top() + area.height() - size.height() - dh);
    window->setGeometry(QRect(QPoint(x + inner.left() - outer.left(), y + inner.top() - outer.top()), size));
}

} // namespace

void VKeepFloatingOnScreen(QMainWindow& frame)
{
    for (QToolBar* bar : frame.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isFloating()) KeepOnScreen(bar);
    for (QDockWidget* pane : frame.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (pane->isFloating()) KeepOnScreen(pane);
}
