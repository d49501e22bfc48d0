#pragma once
// The contents of the frame's docking panes and command-bar controls, the calc-work pane and the
// element context menu. The frame makes one of these after its bars and panes exist and tells it
// when the drawing or the selection changes.

#include "VCadFrameServices.h"
#include "VTypes.h"

#include <QMetaObject>
#include <memory>
#include <vector>

class CMainFrame;
class CalcListDlg;
class QWidget;

class CMainFramePanes : public VCadFrameServiceListener {
public:
    explicit CMainFramePanes(CMainFrame* frame);
    ~CMainFramePanes() override;

    // Fills the panes and bars the frame has already made.
    void Create();
    // A new or reopened drawing, or a new current page.
    void OnResetPage();
    // The view's selection changed.
    void OnSelectionChanged();

    // The calc-work pane; its window exists from the first show of pane 301.
    CalcListDlg* GetCalcListDlg() const { return m_calcList.get(); }
    // 1 while the calc-work pane's window exists.
    int IsCalcListWindow() const;
    // The calc-work services reach the pane while its window exists.
    void OnFrameService(UINT code, LPARAM arg) override;

private:
    class RedrawFilter;
    // Gives a pane its content the first time it is shown.
    void OnPaneShown(int id);

    CMainFrame* m_frame;
    std::unique_ptr<CalcListDlg> m_calcList;
    std::vector<QMetaObject::Connection> m_connections;
    std::unique_ptr<RedrawFilter> m_redraw;
};
