#pragma once
// A command posted to a window, as the system posts WM_COMMAND: the window receives a
// VCommandEvent in its event() after the current operation has returned. Commands posted to a
// window that is destroyed before they are handled are dropped with it.

#include "VTypes.h"

#include <QEvent>

class QObject;

class VCommandEvent : public QEvent {
public:
    VCommandEvent(UINT_PTR commandId, LPARAM lParam);
    // The event type of every posted command.
    static QEvent::Type EventType();
    UINT_PTR CommandId() const { return m_commandId; }
    LPARAM Param() const { return m_lParam; }

private:
    UINT_PTR m_commandId;
    LPARAM m_lParam;
};

// Queues the command for window; nothing when window is null.
void VPostCommand(QObject* window, UINT_PTR commandId, LPARAM lParam = 0);
