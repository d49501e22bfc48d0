/*
 * Wraps a message and its two parameters in a Qt event, whose type is registered once on first
 * use, and queues it.
 */
#include "VPostMessage.h"

#include <QCoreApplication>
#include <QObject>

VMessageEvent::VMessageEvent(UINT message, WPARAM wParam, LPARAM lParam) : QEvent(EventType())
{
    m_msg.message = message;
    m_msg.wParam = wParam;
    m_msg.lParam = lParam;
}

QEvent::Type VMessageEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

BOOL VPostMessage(QObject* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window) return FALSE;
    // The queue deletes the event, so it must come from new.
    QCoreApplication::postEvent(window, new VMessageEvent(message, wParam, lParam));
    return TRUE;
}
