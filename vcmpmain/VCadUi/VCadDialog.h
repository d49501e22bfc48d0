#pragma once
// The dialog the system's dialog bases stand on. It is built from its template table when it is
// created (DoModal or Create), then initialised through OnInitDialog; clicks on the template's
// buttons arrive at OnCommand by control id, Return presses the default button, Escape and the
// close box call OnCancel, and every key and wheel message of its controls passes
// PreTranslateMessage first.

#include "CObject.h"
#include "CString.h"
#include "CWnd.h"
#include "VDialogTemplate.h"
#include "VTypes.h"
#include "VWinMsg.h"

#include <QDialog>
#include <memory>

class QAbstractButton;
class QEvent;

// Which way UpdateData moves the values, and the dialog it moves them for.
class CDataExchange {
public:
    BOOL m_bSaveAndValidate = FALSE;
    QWidget* m_pDlgWnd = nullptr;
    // Set by a transfer that refused a value; UpdateData then gives FALSE.
    BOOL m_bFail = FALSE;
};

class VCadDialog : public QDialog, public CObject, public CWnd {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VCadDialog)
public:
    // The template registered under templateId (VResource.h), looked up when the dialog is created.
    VCadDialog(UINT templateId, CWnd* parent);
    VCadDialog(const VDlgTemplate& t, CWnd* parent);
    // The dialog keeps the table it is given, so a temporary one would be read after it is gone.
    VCadDialog(VDlgTemplate&&, CWnd*) = delete;
    ~VCadDialog() override;

    // Creates the dialog afresh, initialises it and runs it modally; the code given to EndDialog,
    // -1 when there is no template. The dialog is destroyed (OnDestroy) before it returns.
    virtual int DoModal();
    // Creates and initialises the dialog without showing it, for modeless use; FALSE without a
    // template. A dialog created already stays as it is.
    virtual BOOL Create();
    // Runs OnDestroy once and hides the window; the owner of a modeless dialog calls it before
    // deleting it.
    virtual BOOL DestroyWindow();
    BOOL IsCreated() const;
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    QWidget* GetDlgItem(int id) const;
    // The check box, radio or push button with id; null when id is no button of the dialog.
    QAbstractButton* GetDlgButton(int id) const;
    // Whether the button with id is checked; false when there is no such button.
    bool IsButtonChecked(int id) const;
    // Checks or clears the button with id, if there is one.
    void SetButtonChecked(int id, bool on);
    UINT GetTemplateId() const;
    // The OK button holds the dialog's focus: Enter was pressed on it or it was clicked, also in a
    // modeless dialog whose window the click has not made the active one.
    bool IsOkFocused() const;

    // Sees every key and wheel message of the dialog's controls before they do; TRUE takes it.
    virtual BOOL PreTranslateMessage(MSG* msg);

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    // UpdateData(FALSE); TRUE lets the system give the focus to the first control.
    virtual BOOL OnInitDialog();
    virtual void OnDestroy();
    // UpdateData(TRUE), then EndDialog(IDOK) when the values were taken.
    virtual void OnOK();
    virtual void OnCancel();
    // A click on a button of the template; IDOK and IDCANCEL go to OnOK and OnCancel. TRUE when
    // the command was handled.
    virtual BOOL OnCommand(UINT id);
    // Makes the control of a Custom row of the template; null makes a plain widget.
    virtual QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent);

    // The Qt event behind the message PreTranslateMessage is looking at; null at other times.
    QEvent* GetCurrentEvent() const;
    // Sends the wheel message being translated to the window under the cursor instead of the
    // focused one; TRUE when it went there.
    BOOL ForwardMouseWheel(MSG* msg);

    void reject() override;
    void accept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Data;
    std::unique_ptr<Data> m_d;

    void Build();
    void ConnectButtons();
};
