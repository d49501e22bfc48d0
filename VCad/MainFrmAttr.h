#pragma once
// The attribute bars, the text, layer and face panes, the settings dialogs, the calculation
// preview pane and the calculation list output. The frame makes one of these after its bars and
// panes exist and tells it when the drawing or the selection changes.

#include "VCadAttrCtrl.h"
#include "VCadFrameServices.h"
#include "VCadGradGauge.h"
#include "VTypes.h"

#include <QMetaObject>
#include <QPointer>
#include <vector>

class CMainFrame;
class CalcDispDlg;
class QDockWidget;
class QWidget;
class VDocMgr;

class CMainFrameAttr : public VCadFrameServiceListener {
public:
    explicit CMainFrameAttr(CMainFrame* frame) : m_frame(frame) {}
    ~CMainFrameAttr() override;

    // Fills the panes and bars the frame has already made.
    void Create();
    // A new or reopened drawing, or a new current page.
    void OnResetPage();
    // The view's selection changed.
    void OnSelectionChanged();
    // The settings dialog of a settings command (rounding, environment, display, geodetic).
    void OnSetting(UINT id);
    // The calc-work list's rows as HTML to the browser, while no command runs; it is offered
    // while the pane holds a row.
    void TransferHtml();
    int CanTransferHtml() const;

    // The links between controls and panes; a pane is made when its dock is first shown.
    VCadAttrBars& GetBars() { return m_bars; }
    // Makes the content of pane id now (when a view exists); the content, or null.
    QWidget* EnsurePane(int id);
    // The full refresh of every bar and control from the current page.
    void UpdateAttrBars();
    // The calculation preview (pane 313) draws the calc work at the calc-work list's cursor again.
    void InvalidateCalcPreview();
    CalcDispDlg* GetCalcDisp() const { return m_calcDisp; }
    // The gradient gauge of the face bar; null when the bar is missing.
    VCadGradGauge* GetGradGauge() const { return m_gauge; }
    // The attribute refreshes and the mail hand-over of the frame's services.
    void OnFrameService(UINT code, LPARAM arg) override;

private:
    CMainFrame* m_frame;
    VCadAttrBars m_bars;
    CalcDispDlg* m_calcDisp = nullptr;
    // Owned by the face bar, which may go first.
    QPointer<VCadGradGauge> m_gauge;
    // The docks' show notices, let go before this part goes (the docks outlive it).
    std::vector<QMetaObject::Connection> m_shown;
    VDocMgr* Man() const;
    void CreateControls();
    // The bars a refresh kind of the frame's services touches.
    void ResetKind(int kind);
};
