#pragma once
// The result window of the checks: a resizable window with the result as read-only text, in the
// font of the current element attributes, placed beside the cursor, its size and place kept.

#include "CString.h"
#include "VCadResizeDlgBase.h"

class CWnd;
class VDocMgr;

constexpr int STRTEXTDLG_TEXT = 16000;

namespace VInspect {

class StrTextDlg : public VCadResizeDlgBase {
    Q_OBJECT
public:
    StrTextDlg(CString* text, VDocMgr* manager, int autoPos, CWnd* parent);
    ~StrTextDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString* m_text;
    VDocMgr* m_manager;
    int m_autoPos;
};

} // namespace VInspect

// Shows the text modally; 1 when the window was closed with OK.
int ShowStrTextDlg(CString* text, VDocMgr* manager, int autoPos, CWnd* parent);
