#pragma once
// What the window tests share: where a test keeps the picture of a window it opened, so that a
// person can look at it, and a way to act on a modal window once its own event loop runs.

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// How long a test waits on the window system (a window shown, maximised, placed, under the
// pointer) before it fails: long, since on a loaded machine the X server and the window manager
// answer late; every wait ends as soon as its state holds.
constexpr int kVTestWindowSystemWait = 60000;

// Qt calls a window maximised as soon as it asks the window manager to make it so; the manager
// has done it once the window fills the screen's work area. A request sent before the manager took
// the window in is dropped, so a test maximises a window only once it is exposed.
inline bool VTestMaximisedOnScreen(const QWidget* w)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    if (!screen || !w->isMaximized()) return false;
    const QRect area = screen->availableGeometry();
    const QRect outer = w->frameGeometry();
    return outer.width() >= area.width() && outer.height() >= area.height();
}

inline QString VTestShotPath(const char* name)
{
    const QString dir = QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots");
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
}

// The window as the screen shows it, with the frame and title bar of the window manager when one
// runs (only a real X server has them; elsewhere the window's own picture).
inline void VTestFramedShot(QWidget* window, const char* name)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) return;
    const QRect frame = window->frameGeometry();
    const QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                             : window->grab();
    shot.save(VTestShotPath(name));
}

// Runs f on the first visible top-level window of type Dlg as soon as events are handled, that is
// inside the modal loop of a dialog opened next; a window that never opens fails the test.
template <typename Dlg> void VTestWhenShown(std::function<void(Dlg*)> f)
{
    QTimer::singleShot(0, [f] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = dynamic_cast<Dlg*>(w); d && d->isVisible()) {
                f(d);
                return;
            }
        }
        ADD_FAILURE() << "the window did not open";
    });
}
