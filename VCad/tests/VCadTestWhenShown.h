#pragma once
// Answering a window or menu of the program once the window system has it up, as a user does,
// instead of at the event loop's first turn.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace vcadtest {

// Runs act on the window find gives once it gives one. The window system may take its time to
// show it while the test's own waits turn the event loop, so the answer waits for the window
// itself, not for the loop's first turn; it goes with the program's main window.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act)
{
    QObject* owner = QCoreApplication::instance();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) owner = w;
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, find, act] {
        QWidget* shown = find();
        if (!shown) return;
        poll->stop();
        poll->deleteLater();
        act(shown);
    });
    poll->start(0);
}

// Runs answer on the next modal window once it is up.
inline void WhenModal(std::function<void(QWidget*)> answer)
{
    WhenShown([] { return QApplication::activeModalWidget(); }, std::move(answer));
}

} // namespace vcadtest
