#pragma once
// The mouse capture: at most one window of the application holds it. Taking it from another
// window, or releasing it, sends the window that loses it a VCaptureChangedEvent at once, naming
// the new holder (null when released). While a button is held, Qt already delivers the moves
// outside the window to it; a holder that must see the cursor leave without a button watches its
// Leave event.

#include "CWnd.h"
#include "VTypes.h"

#include <QEvent>

HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

class VCaptureChangedEvent : public QEvent {
public:
    explicit VCaptureChangedEvent(HWND newHolder);
    static QEvent::Type EventType();
    HWND NewHolder() const { return m_newHolder; }

private:
    HWND m_newHolder;
};
