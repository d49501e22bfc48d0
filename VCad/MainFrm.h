#pragma once
// The one frame window of the program: menus and toolbars as its command bars, docking panes kept
// under their pane ids, the status bar's fields, and the host of the drawing view. It owns the
// document data, the calc-work list, the user view and calculation settings and the four command
// lists, and keeps its layout between runs.

#include "CDC.h"
#include "CFrameWnd.h"
#include "CString.h"
#include "CWnd.h"
#include "VCadJkn.h"
#include "VCadOpsList.h"
#include "VCanvasWnd.h"
#include "VDocMgr.h"
#include "VSurvCompWork.h"

#include <QMainWindow>
#include <map>
#include <memory>
#include <vector>

class CMainFrame;
class CMainFrameAttr;
class CMainFramePanes;
class CVCadView;
class QDockWidget;
class QLabel;
class QToolBar;
class VCadDoc;
class VCadTaskPanel;

// The frame's client area: it lays the view out and paints the rulers beside it.
class CMainFrameClient : public CFrameWnd {
public:
    explicit CMainFrameClient(CMainFrame* frame);

protected:
    void OnPaint(CDC& dc) override;

private:
    CMainFrame* m_frame;
};

// Which of the four command lists.
enum VCADFRAME_OPSLIST { VCADFRAME_OPS = 0, VCADFRAME_CALC = 1, VCADFRAME_CMN = 2, VCADFRAME_USER = 3 };

class CMainFrame : public QMainWindow, public CWnd, public VCanvasWnd {
public:
    static constexpr int kStatusPanes = 22;

    CMainFrame();
    ~CMainFrame() override;

    // Builds bars, panes and the view, reads the command lists and restores the layout; -1 when
    // a bar cannot be made.
    int OnCreate();
    // The show state the restored placement chose: 1 plain, 3 maximised.
    int GetShowCmd() const { return m_showCmd; }

    VCadDoc* GetCadData() const { return m_doc.get(); }
    VCadJkn* GetCadJkn() { return &m_jkn; }
    VCmdCalcJkn* GetCalcJkn() { return &m_calcJkn; }
    VSurvCompWork* GetCalcWork() { return &m_calcWork; }
    CVCadView* GetActiveView() const { return m_view; }
    const VCadOpsList& GetOpsList(VCADFRAME_OPSLIST which) const { return m_opsList[which]; }
    QToolBar* GetToolBar(int resourceId) const;
    QDockWidget* GetPane(int id) const;
    // The task panel of pane 300, 316 or 321; null for another id.
    VCadTaskPanel* GetTaskPanel(int paneId) const;
    QLabel* GetStatusPane(int index) const;
    const std::vector<int>& GetPaneIds() const { return m_paneIds; }

    // The frame's window title follows the document: its file name, or "新規".
    CString GetDocTitle() const { return m_docTitle; }

    // An empty path makes a new drawing; any other file is read as a drawing.
    int OpenByExtension(const CString& path);
    void CreateNewDocument();
    int ReadDocumentFile(const CString& path);
    void ResetPageView();
    // Datum, zone, origin and scale of the document, paper, scale and rotation of the page.
    void UpdateStatusInfo();
    // The cursor texts X, Y, Z, snap and job in status fields 13 to 21.
    void SetStatusTexts(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef& info);
    void WindowPlacement(int save);
    // The file commands: new (57600), open (57601), save (33000) and save as (33001).
    void OnFileNew();
    void OnFileOpen();
    int OnFileSave();
    int OnFileSaveAs();
    // 1 while Save may run: a document with a path, no undo job open, the lock bit clear.
    int CanSave(int needPath) const;
    // Opens the first of dropped files, unless a command runs.
    void OpenDropped(const CString& path);
    // Runs a plug-in command by the common list's stacking rules (ids 20001 to 22000 and the
    // task panels' links).
    void OnRunCommand(UINT id);
    // View commands 32771 to 32799 and snap switches 32800 to 32819 of the current page.
    void OnViewCommand(UINT id);
    void OnSnapCommand(UINT id);
    // Ticks the snap switches by the current page's search object.
    void UpdateSnapButtons();
    // Undo (0) or redo (1) of the document's last step; 0 when there was none to run.
    int OnEditUndo(int redo);
    // Stores the window placement, the bars and the docking layout (what closing does).
    void SaveFrameState();
    // Pane contents and the calc-work pane; the attribute bars, their panes and the settings.
    CMainFramePanes* GetPaneParts() const { return m_paneParts.get(); }
    CMainFrameAttr* GetAttrParts() const { return m_attrParts.get(); }
    // The view calls this whenever its selection changes.
    void OnSelectionChanged();
    // A command id of the menus, bars or panes that is not a plug-in command; 1 when answered.
    int OnFrameCommand(UINT id);

    // The ruler corner beside the view, painted in the client's paint.
    void PaintViewHost(CDC& dc) { Paint(dc); }

    // Qt's saved state of bars and panes, stored as "NormalLayout"; VCAD.FRM of the program folder
    // holds the same form for a first start.
    static const char* LayoutName() { return "NormalLayout"; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateStatusBar();
    void CreateMenus();
    void CreateToolBars();
    void CreatePanes();
    void RestoreLayout();
    void EnsurePanes();
    void ReadOpsLists();
    void CreateTaskPanels();
    void ApplyViewConditions();
    void InstallDocument(std::unique_ptr<VCadDoc> doc);
    QDockWidget* AddPane(int id, Qt::DockWidgetArea area);

    VCadJkn m_jkn;
    VCmdCalcJkn m_calcJkn;
    std::unique_ptr<VCadDoc> m_doc;
    VSurvCompWork m_calcWork;
    VCadOpsList m_opsList[4];
    CString m_docTitle;
    int m_showCmd = 1;

    CMainFrameClient* m_client = nullptr;
    CVCadView* m_view = nullptr;
    std::vector<QLabel*> m_statusPanes;
    std::map<int, QToolBar*> m_toolBars;
    std::map<int, QDockWidget*> m_panes;
    std::vector<int> m_paneIds;
    std::map<int, VCadTaskPanel*> m_taskPanels;
    std::unique_ptr<CMainFramePanes> m_paneParts;
    std::unique_ptr<CMainFrameAttr> m_attrParts;
};

// The pane titles by id; empty for an id without a pane.
CString VCadPaneTitle(int id);
