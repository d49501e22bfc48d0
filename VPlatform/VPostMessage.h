#pragma once
// A private message posted to a window: the window receives a VMessageEvent in its event() once
// the current operation has returned, in the order the messages were posted. Messages posted to
// a window that is destroyed first are dropped with it.

#include "VWinMsg.h"

#include <QEvent>

class QObject;

class VMessageEvent : public QEvent {
public:
    VMessageEvent(UINT message, WPARAM wParam, LPARAM lParam);
    static QEvent::Type EventType();
    const MSG& Msg() const { return m_msg; }

private:
    MSG m_msg;
};

// Queues the message for window; 0 when window is null.
BOOL VPostMessage(QObject* window, UINT message, WPARAM wParam, LPARAM lParam);
