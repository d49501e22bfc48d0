#include "VPostCommand.h"

#include <QCoreApplication>
#include <QObject>

VCommandEvent::VCommandEvent(UINT_PTR commandId, LPARAM lParam)
    : QEvent(EventType()), m_commandId(commandId), m_lParam(lParam)
{}

QEvent::Type VCommandEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void VPostCommand(QObject* window, UINT_PTR commandId, LPARAM lParam)
{
    if (!window) return;
    // The application takes the event and frees it, also when the window goes first.
    QCoreApplication::postEvent(window, new VCommandEvent(commandId, lParam));
}
