/*
 * Keeps one capture holder for the whole process and notifies the window that loses it before
 * SetCapture or ReleaseCapture returns.
 */
#include "VCapture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget>& Holder()
{
    // QPointer becomes null when the widget is destroyed.
    static QPointer<QWidget> holder;
    return holder;
}

void Notify(QWidget* loser, HWND newHolder)
{
    if (!loser) return;
    VCaptureChangedEvent e(newHolder);
    QCoreApplication::sendEvent(loser, &e);
}
} // namespace

VCaptureChangedEvent::VCaptureChangedEvent(HWND newHolder) : QEvent(EventType()), m_newHolder(newHolder) {}

QEvent::Type VCaptureChangedEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

HWND SetCapture(HWND window)
{
    QWidget* old = Holder().data();
    // Stored before the event goes out, so a handler calling GetCapture already sees the new
    // holder.
    Holder() = window;
    if (old && old != window) Notify(old, window);
    return old;
}

BOOL ReleaseCapture()
{
    QWidget* old = Holder().data();
    Holder() = nullptr;
    if (old) Notify(old, nullptr);
    return TRUE;
}

HWND GetCapture() { return Holder().data(); }
