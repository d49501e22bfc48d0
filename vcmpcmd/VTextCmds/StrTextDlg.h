#pragma once
// The dialogs of the text placement: the text dialog (several lines, Ctrl+Enter starts a new one,
// with a history of the recent texts under its button) and the angle dialog.

#include "CString.h"
#include "VCadDlgBase.h"
#include "VCadResizeDlgBase.h"
#include "VCadTextRec.h"

class CWnd;
class QPlainTextEdit;
class QWidget;
class VDocMgr;

constexpr int STRTEXTDLG_EDIT = 16000;
constexpr int STRTEXTDLG_HISTORY = 16002;
constexpr int STRTEXTDLG_LABEL = 16001;

// Typed text in Shift-JIS. A character that code page 932 cannot hold is refused with a message
// naming it, and false.
bool VTextTakeTyped(const QString& typed, CString* out, QWidget* parent);
// The face of the font that the current element attributes name; empty when there is none.
CString VTextCurrentFace(VDocMgr* manager);
// The history popup below the field: the chosen text replaces the field's text.
void VTextHistoryPopup(const VCadTextRec& history, QWidget* below, QPlainTextEdit* field, VDocMgr* manager);
// The narrow button with a downward triangle that opens a history.
QWidget* VTextMakeHistoryButton(QWidget* parent);
// In the dialogs with several fields only the OK button itself confirms: false, with the focus
// moved on to the next control, when the focus is elsewhere (Enter typed in a field).
bool VTextFocusOnOk(QWidget* dialog, QWidget* ok);
// Enter presses OK; Ctrl+Enter starts a new line in the field.
void VTextEnterIsOk(QPlainTextEdit* field, QWidget* dialog);

class StrTextDlg : public VCadResizeDlgBase {
    Q_OBJECT
public:
    StrTextDlg(CString* text, VDocMgr* manager, int nearCursor, CWnd* parent);
    ~StrTextDlg() override;
    // True when the dialog ended with OK; the text changes only then.
    static bool Show(CString* text, VDocMgr* manager, int nearCursor, CWnd* parent);

    const VCadTextRec& History() const { return m_history; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    CString* m_text;
    VDocMgr* m_manager;
    int m_nearCursor;
    VCadTextRec m_history{20};
};

class StrAngDlg : public VCadDlgBase {
    Q_OBJECT
public:
    StrAngDlg(double* angle, CWnd* parent);
    static bool Show(double* angle, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    double* m_angle;
};
