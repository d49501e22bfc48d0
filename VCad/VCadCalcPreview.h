#pragma once
// The calculation preview pane: the calc work at the calc-work list's cursor row, drawn to fit
// the pane on the view's paper colour. It keeps no picture of its own: every paint draws the
// record as the database holds it, hidden calculations too. Clicks in it do nothing.

#include "CWnd.h"
#include "VCadDlgBase.h"

#include <QWidget>

class CalcDispDlg;
class CalcListDlg;
class VDocMgr;
class VGdbRec;

// The drawing area of the pane (the pane's static control 1001). Named apart from the monitor
// window's drawing area of the calculation commands.
class CalcDispStatic : public QWidget, public CWnd {
    Q_OBJECT
public:
    explicit CalcDispStatic(QWidget* parent = nullptr);
    // Both null until the pane's window is initialised.
    CalcListDlg* m_pOwner = nullptr;
    VDocMgr* m_pMan = nullptr;

    // The record the preview shows: the one at the owner grid's cursor row; null without one.
    VGdbRec* GetRecord() const;
    // Paints background, border and the record on dc over the client rectangle.
    void Draw(CDC* dc);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class CalcDispDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit CalcDispDlg(CWnd* parent = nullptr);
    ~CalcDispDlg() override;

    // Set by the frame.
    VDocMgr* m_pMan = nullptr;
    CalcListDlg* m_pListDlg = nullptr;
    CalcDispStatic* GetStatic() const { return m_static; }

protected:
    BOOL OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    CalcDispStatic* m_static = nullptr;
};
