#pragma once
// The viewer's progress window for long reads: two message lines and two bars (the upper pair
// follows the data file, the lower pair the point file being read) and a stop button that asks
// first. While it is open the parent's frame is disabled; every update lets pending events
// through, so the window paints and the button answers between steps.

#include "CString.h"
#include "CWnd.h"
#include "V3DProgress.h"

#include <memory>

class QWidget;

class VCmdProgress2Dlg : public V3DProgress {
public:
    VCmdProgress2Dlg();
    VCmdProgress2Dlg(const VCmdProgress2Dlg&) = delete;
    VCmdProgress2Dlg& operator=(const VCmdProgress2Dlg&) = delete;
    ~VCmdProgress2Dlg() override;

    // 1 once the user confirmed the stop; never reset.
    int m_Abort = 0;

    // Opens the window (closing one still open); 1 when open.
    int Begin(const CString& title, int allowStop, CWnd* parent);
    void End();
    // line or bar 0 is the upper one, 1 the lower; nothing while no window is open.
    void SetMessageText(int line, const CString& text) override;
    void SetProcessMax(int bar, int max) override;
    void SetProcessPos(int bar, int pos) override;
    int IsStopped() const override { return m_Abort; }

    // The window while open, for tests.
    QWidget* GetWindow() const;

private:
    struct Private;
    std::unique_ptr<Private> m_p;
    void Dispatch();
};
