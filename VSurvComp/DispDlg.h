#pragma once
// The monitor window of a calculation command: a framed drawing area in a command pane. Its
// painting and clicks go to the command that owns it.

#include "CWnd.h"
#include "VTypes.h"

#include <QDialog>
#include <QWidget>

class CDC;
class DispDlg;
class VCmdCalcEventBase;

// Template and control ids of the monitor window.
constexpr int VDISPDLG_IDD = 4100;
constexpr int VDISPDLG_IDC_STATIC = 4001;

class DispStatic : public QWidget, public CWnd {
public:
    explicit DispStatic(QWidget* parent);
    DispDlg* dlg = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class DispDlg : public QDialog, public CWnd {
public:
    // parent: the main window; the window is a child of it.
    DispDlg(QWidget* parent, UINT pane, VCmdCalcEventBase* cmd);
    ~DispDlg() override;

    UINT pane = 0;
    VCmdCalcEventBase* cmd = nullptr;
    DispStatic* GetStatic() const { return m_static; }
    // The view's colours; black paper and a red frame when there is no view.
    COLORREF paperCol = 0xFFFFFF;
    COLORREF rulerCol = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    DispStatic* m_static = nullptr;
    int m_left = 0;
    int m_top = 0;
};
