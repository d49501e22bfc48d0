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

// A floating pane that a stored layout gives the whole screen or more (a damaged layout, or one
// of a larger screen) comes back at this share of it, over the drawing, so that it never hides the
// whole frame and the form beside the drawing; one stored smaller than this shows only its title.
constexpr double kOversizeShare = 0.5;
constexpr int kPaneLeast = 120;

// The size a floating pane of that size comes back at in room, and whether it was too large.
QSize PaneSize(const QDockWidget* pane, QSize size, const QSize& room, bool* oversize)
{
    const QSize least = pane->minimumSizeHint().expandedTo(QSize(kPaneLeast, kPaneLeast)).boundedTo(room);
    const QSize share = (QSizeF(room) * kOversizeShare).toSize().expandedTo(least);
    // Qt's reader has already cut a larger pane down to the screen.
    *oversize = size.width() >= room.width() || size.height() >= room.height();
    if (*oversize) size = size.boundedTo(share);
    if (size.width() < least.width() || size.height() < least.height()) {
        const QSize asked = pane->sizeHint().expandedTo(least).boundedTo(share);
        if (size.width() < least.width()) size.setWidth(asked.width());
        if (size.height() < least.height()) size.setHeight(asked.height());
    }
    return size;
}

// over: where a pane brought down from an oversize one goes, centred (null: where it is).
void KeepOnScreen(QWidget* window, const QRect* over)
{
    // The decorations, where the window system has added them, stay on the screen too.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const QRect area = VWorkAreaShowing(outer);
    if (area.isEmpty()) return;
    const int dw = outer.width() - inner.width(), dh = outer.height() - inner.height();
    const QSize room = area.size() - QSize(dw, dh);
    QSize size = inner.size().boundedTo(room);
    QPoint at = outer.topLeft();
    const auto* pane = qobject_cast<const QDockWidget*>(window);
    if (pane && over) {
        bool oversize = false;
        size = PaneSize(pane, inner.size(), room, &oversize);
        if (oversize) at = over->center() - QPoint((size.width() + dw) / 2, (size.height() + dh) / 2);
    }
    if (size == inner.size() && area.contains(QRect(at, outer.size()))) return;
    const int x = std::clamp(at.x(), area.left(), area.left() + area.width() - size.width() - dw);
    const int y = std::clamp(at.y(), area.top(), area.top() + area.height() - size.height() - dh);
    window->setGeometry(QRect(QPoint(x + inner.left() - outer.left(), y + inner.top() - outer.top()), size));
}

} // namespace

void VKeepFloatingOnScreen(QMainWindow& frame)
{
    for (QToolBar* bar : frame.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isFloating()) KeepOnScreen(bar, nullptr);
    // A pane's size is judged against the frame once it shows: until then only the screen holds it.
    const QWidget* drawing = frame.centralWidget();
    const QRect over =
        drawing && frame.isVisible() ? QRect(drawing->mapToGlobal(QPoint(0, 0)), drawing->size()) : QRect();
    for (QDockWidget* pane : frame.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (pane->isFloating()) KeepOnScreen(pane, over.isEmpty() ? nullptr : &over);
}
