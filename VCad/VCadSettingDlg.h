#pragma once
// The four settings dialogs of the settings menu: display, environment, rounding and geodetic
// system. Each edits structures its launcher hands in. Return moves the focus to the next
// control; the dialog closes with OK only from the OK button.

#include "CString.h"
#include "VCadDlgBase.h"
#include "VCalcKeiBoxes.h"
#include "VCalcKeiPrm.h"

#include <QPushButton>
#include <QWidget>

class QLineEdit;
class QToolButton;
class VCadDraw;
struct VCadJkn;
struct VCadRnd;

// A button showing a colour; a click opens the colour chooser.
class VCadColorButton : public QPushButton {
    Q_OBJECT
public:
    VCadColorButton(const CString& text, COLORREF defaultColour, QWidget* parent);
    COLORREF GetColor() const { return m_colour; }
    void SetColor(COLORREF colour);
    COLORREF GetDefaultColor() const { return m_default; }

private:
    COLORREF m_colour;
    COLORREF m_default;
    void Choose();
};

// A path edit with a browse button that chooses a file.
class VCadBrowseEdit : public QWidget {
    Q_OBJECT
public:
    VCadBrowseEdit(const CString& title, const CString& filter, QWidget* parent);
    CString GetText() const;
    void SetText(const CString& text);
    QLineEdit* GetEdit() const { return m_edit; }
    QToolButton* GetButton() const { return m_button; }

private:
    CString m_title;
    CString m_filter;
    QLineEdit* m_edit;
    QToolButton* m_button;
    void Browse();
};

// The common key rule of the four dialogs.
class VCadSettingDlgBase : public VCadDlgBase {
    Q_OBJECT
public:
    VCadSettingDlgBase(const VDlgTemplate& t, CWnd* parent) : VCadDlgBase(t, parent) {}
    BOOL PreTranslateMessage(MSG* msg) override;
};

class SetDispDlg : public VCadSettingDlgBase {
    Q_OBJECT
public:
    explicit SetDispDlg(CWnd* parent);
    VCadDraw* m_pDraw = nullptr;
    VCadJkn* m_pJkn = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};

class SetProcDlg : public VCadSettingDlgBase {
    Q_OBJECT
public:
    explicit SetProcDlg(CWnd* parent);
    VCadJkn* m_pJkn = nullptr;
    // The splash switch of the application: 1 the start logo is shown.
    int* m_pSplash = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};

class SetRndDlg : public VCadSettingDlgBase {
    Q_OBJECT
public:
    explicit SetRndDlg(CWnd* parent);
    VCadRnd* m_pRnd = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class SetZKeiDlg : public VCadSettingDlgBase {
    Q_OBJECT
public:
    // Reads the three histories; the zone and parameters are the caller's copies, written as the
    // controls change.
    SetZKeiDlg(BYTE* zone, VCalcKeiPrm* prm, CWnd* parent);
    // Writes the histories back.
    ~SetZKeiDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    BYTE* m_pZone;
    VCalcKeiPrm* m_pPrm;
    VCalcKeiBoxes m_Kei;
    void OnSelZone();
    void OnSelDatum();
    void KillFocusAngle(int id, double& angle);
    void OnKillFocusB0();
    void OnKillFocusL0();
    void OnKillFocusScale();
    // Fills the three boxes from their histories, shows the values, enables them for zone 0.
    void ShowValues();
};

// The whole degrees a Shift angle step is shown as.
int VCadShiftAngleDegrees(const double& radians);
