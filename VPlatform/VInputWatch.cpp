/*
 * Counts input events across the application in one event filter and notes, for each watched
 * window, the count at its latest one. Begin hands out the current count as a stamp and
 * IsInputSince compares against it; events are noted only for windows already passed to Begin.
 */
#include "VInputWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

#include <vector>

namespace {

class Watcher : public QObject {
public:
    struct Entry {
        QPointer<QObject> window;
        std::uint64_t last = 0;
    };

    std::uint64_t seq = 1;
    std::vector<Entry> windows;

    Entry* Find(QObject* window)
    {
        for (Entry& e : windows)
            if (e.window == window) return &e;
        return nullptr;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress: break;
        default: return false;
        }
        ++seq;
        // The receiver may be a child widget, so its watched ancestors are marked too.
        for (QObject* o = receiver; o; o = o->parent()) {
            if (Entry* e = Find(o)) e->last = seq;
        }
        return false;
    }
};

Watcher* TheWatcher()
{
    // The application owns the watcher; QPointer turns null when it is destroyed, so a later
    // application gets a new one.
    static QPointer<Watcher> watcher;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new Watcher;
        watcher->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    return watcher.data();
}

} // namespace

std::uint64_t VInputWatch::Begin(QObject* window)
{
    Watcher* w = TheWatcher();
    if (!w || !window) return 0;
    auto& list = w->windows;
    for (auto it = list.begin(); it != list.end();) {
        if (!it->window)
            it = list.erase(it);
        else
            ++it;
    }
    // An existing entry keeps its last, so earlier stamps stay valid.
    if (!w->Find(window)) list.push_back({window, 0});
    return w->seq;
}

int VInputWatch::IsInputSince(QObject* window, std::uint64_t stamp)
{
    if (!window) return 0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::mouseButtons() != Qt::NoButton)
        return 1;
    Watcher* w = TheWatcher();
    const Watcher::Entry* e = w ? w->Find(window) : nullptr;
    // With stamp 5, the next key press sets last to 6 and gives 1; a stamp taken afterwards is 6
    // and gives 0.
    return e && e->last > stamp ? 1 : 0;
}
