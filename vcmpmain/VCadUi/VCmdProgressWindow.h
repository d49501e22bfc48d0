#pragma once
// What every progress object shares: its modeless window shown over the parent's frame, which
// stays disabled until the window closes, and the letting through of pending events that each
// update does first (never nested, so an update from a handler run meanwhile does not re-enter).

#include "CWnd.h"

#include <QPointer>

#include <memory>

class VCadDialog;
class QWidget;

class VCmdProgressWindow {
public:
    VCmdProgressWindow();
    VCmdProgressWindow(const VCmdProgressWindow&) = delete;
    VCmdProgressWindow& operator=(const VCmdProgressWindow&) = delete;
    ~VCmdProgressWindow();

    // Creates dlg modelessly (a tool window), disables the parent's frame and shows dlg; the
    // object owns dlg from then on. The frame takes no input meanwhile but keeps what it shows:
    // only the parts of it painted while it is disabled are painted again when it is enabled.
    void Open(VCadDialog* dlg, CWnd* parent);
    // Enables the frame again and destroys the window, deleted once control has left its handlers
    // (Close may be called from one). Nothing when no window is open.
    void Close();
    VCadDialog* Window() const { return m_window; }
    void Dispatch();

private:
    class FrameLook;
    VCadDialog* m_window = nullptr;
    QPointer<QWidget> m_frame;
    std::unique_ptr<FrameLook> m_look;
    int m_dispatching = 0;
};
