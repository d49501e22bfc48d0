#pragma once
// A small modeless window for long work on the user-interface thread: a message line, a progress
// bar and "中止". Updates let pending events through, so the window paints and the stop button
// answers; the work polls m_Abort after its updates. While the window is open the parent's frame is
// disabled, so nothing but the stop button reaches the program.

#include "CString.h"
#include "CWnd.h"

#include <memory>

class VCmdProgressDlg {
public:
    VCmdProgressDlg();
    VCmdProgressDlg(const VCmdProgressDlg&) = delete;
    VCmdProgressDlg& operator=(const VCmdProgressDlg&) = delete;
    virtual ~VCmdProgressDlg();

    // 1 when the user confirmed the stop; never reset by the object.
    int m_Abort;

    // Opens the window (closing one already open); 1 on success.
    int Begin(const CString& title, int allowAbort, CWnd* parent);
    void SetMessageText(const CString& text);
    void SetProcessMax(int max);
    // Shows pos and lets events through at most every kUpdateMs; the first position after Begin
    // or SetProcessMax and the last one (max) always.
    void SetProcessPos(int pos);
    static constexpr int kUpdateMs = 40;
    // Between two looks at the clock at most this many positions pass, so that a slow step is
    // shown late by no more than a few of its like.
    static constexpr int kLookEvery = 8;
    // Closes the window and enables the frame again; nothing when no window is open.
    void End();

    // The window while open (null otherwise), for tests and callers that place it.
    QWidget* GetWindow() const;

private:
    struct Private;
    std::unique_ptr<Private> m_p;
    void Dispatch();
};
