#pragma once
// The one frame window of the program: menus and toolbars as its command bars, docking panes kept
// under their pane ids, the status bar's fields, and the host of the drawing view. It owns the
// document data, the calc-work list, the user view and calculation settings and the four command
// lists, and keeps its layout between runs.

#include "CDC.h"
#include "CFrameWnd.h"
#include "CString.h"
#include "CWnd.h"
#include "VCadDesktop.h"
#include "VCadFrameServices.h"
#include "VCadJkn.h"
#include "VCadOpsList.h"
#include "VCanvasWnd.h"
#include "VCmdCalcDoDialog.h"
#include "VCmdCalcPrintElmJknWork.h"
#include "VDocMgr.h"
#include "VSurvCompWork.h"

#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class CMainFrame;
class CMainFrameAttr;
class CMainFramePanes;
class CVCadApp;
class CVCadView;
class QAction;
class QDockWidget;
class QMenu;
class QUrl;
class QLabel;
class QToolBar;
class VCadDoc;
class VCadTaskPanel;
class VGBuff;
class CMainFrameExchange;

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
    // The application object that answers the recent-file and About commands.
    void SetApp(CVCadApp* app) { m_app = app; }
    CVCadApp* GetApp() const { return m_app; }

    // Every command id of the menus, bars and accelerators, carried out by its action's record or
    // family (VCadActions.h), after which the bars are brought up to date. 1 when a handler took
    // the id.
    int OnMenuCommand(UINT id);
    // Whether the command may be chosen now, by the same rules the menus and bars follow; an id
    // without a handler is never enabled.
    int IsCommandEnabled(UINT id);
    // 1 when the common list names the plug-in of a command id.
    int IsPlugInCommand(UINT id) const;
    // 1 when the help file is installed in the program folder.
    int IsHelpInstalled() const;
    // 33034: the editor of the user's command list; the user panel follows an OK.
    void OnUserCmdList();
    // The action of a command id on the menus and bars, null when there is none.
    QAction* GetCommandAction(UINT id) const;
    // Enables and ticks the actions of the frame's own ranges before a menu opens.
    void UpdateCommandUI();
    // Pane commands 300 to 350: a closed pane opens, an open one closes; a locked one stays.
    void OnPaneCommand(UINT id);
    // 1 while the pane table holds the pane locked.
    int IsPaneLocked(int id);
    // Opens the help file at the context of the command or dialog in progress.
    void HtmlHelp(UINT_PTR data, UINT command);
    // The context HtmlHelp opens now, and the one it opened last.
    UINT GetHelpContext() const;
    UINT GetLastHelpContext() const { return m_lastHelpContext; }
    // Set while the frame's own modal dialog or a plug-in factory runs (the id, or id + 10000).
    void SetHelpInProgress(UINT context) { m_helpInProgress = context; }
    UINT GetHelpInProgress() const { return m_helpInProgress; }

    // The frame services 31001 to 31040 (the manager's frame-side operations); TRUE when code is
    // one of them.
    BOOL OnCommand(WPARAM code, LPARAM arg);
    void AddServiceListener(VCadFrameServiceListener* listener);
    void RemoveServiceListener(VCadFrameServiceListener* listener);
    // The idle text of status field 0 ("レディ" while no message is set).
    CString GetMessageString(UINT id) const;
    UINT GetLockMask() const { return m_lockMask; }
    VCmdCalcPrintElmJknWork* GetCalcPrintElmJknWork() { return &m_elmJknWork; }
    // Path of the per-command figure-condition list in the LOCAL folder.
    CString GetCalcPrintElmJknWorkPath() const;
    // Rulers label user coordinates through an unturned matrix when asked, else paper; shown or
    // hidden by the ruler flags.
    void UpdateRuler();
    // Every attribute bar reloads (refresh kind 1).
    void UpdateAttrBars();

    // The recent-file list, newest first (at most 10).
    const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }
    // imageCmd: for a picture, the command it was placed with (20030 as it is, 20099 at its
    // georeferenced place); an entry keeps the one it was first given.
    void AddToRecentFileList(const CString& path, int imageCmd = 0);
    // The command a picture of the list was placed with: 0 when the list does not hold it, 20030
    // for one placed before the lists kept it (only the image import put pictures in them).
    int RecentImageCmd(const CString& path) const;
    // Before a picture is opened by its extension: the way it was first used when the list holds
    // it, else GeoTIFF placement for a GeoTIFF.
    void PrepareImageOpen(const CString& path);
    // The command the next image opened by extension starts (20030, or 20099 for GeoTIFF).
    int GetImageCmdId() const { return m_imageCmdId; }
    // The file an image or DXF command was started for; the command gets its address.
    const CString& GetHandOverPath() const { return m_handOverPath; }
    // SIMA files add their points, parcels and lines to the current page.
    int ImportSimaFile(const CString& path);
    int ReadPointFile(const CString& path);
    // The plain drawing elements of an import, added to the calculation group as one undo job.
    void AddImportShapes(VGBuff* shapes, const char* title);
    // The holder of the two calculator windows (commands 33041 and 33042).
    VCmdCalcDoDialog* GetCalcDoDialog() const { return m_calcDoDialog.get(); }
    // The font the frame made for itself ("Tahoma", height 20).
    const QFont& GetFrameFont() const { return m_frameFont; }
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
    // The window a pane shows: a command's form inside its scroll area, else the pane's widget.
    static QWidget* PaneWindow(const QDockWidget* pane);
    // The task panel of pane 300, 316 or 321; null for another id.
    VCadTaskPanel* GetTaskPanel(int paneId) const;
    QLabel* GetStatusPane(int index) const;
    const std::vector<int>& GetPaneIds() const { return m_paneIds; }

    // The frame's window title follows the document: its file name, or "新規".
    CString GetDocTitle() const { return m_docTitle; }

    // An empty path makes a new drawing; any other file is read as a drawing. asked: the user has
    // already said a changed drawing may go, so a drawing file is read without asking again.
    int OpenByExtension(const CString& path, int asked = 0);
    void CreateNewDocument();
    int ReadDocumentFile(const CString& path);
    void ResetPageView();
    // The calc-work list read again from the current page, after the page's records changed
    // under it (undo and redo), and shown anew.
    void ReloadCalcWorks();
    // Datum, zone, origin and scale of the document, paper, scale and rotation of the page.
    void UpdateStatusInfo();
    // The cursor texts X, Y, Z, snap and job in status fields 13 to 21.
    void SetStatusTexts(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef& info);
    void WindowPlacement(int save);
    // Once shown: a frame whose decorations reach beyond the screen's available area is moved,
    // and shrunk when it must be, to lie wholly on it.
    void KeepOnScreen();
    // The window is brought onto the screen (KeepOnScreen, or the floating panes' rule) once the
    // window system shows it.
    void FitWhenShown(QWidget* window);
    // Once shown: the floating bars and panes held back at start show over the frame, on screen.
    void ShowFloatingWindows();
    // The bars and panes as a first start places them (the layout reset without a layout file).
    int ApplyDefaultLayout();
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
    // View commands 32771 to 32799 and snap switches 32800 to 32819 of the current page, by the
    // view command and the snap bit of their records.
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
    // The imports and saves of external data.
    CMainFrameExchange* GetExchange() const { return m_exchange.get(); }
    // The view calls this whenever its selection changes.
    void OnSelectionChanged();
    // Carries out a command id as the menus do, leaving the bars as they are; 1 when answered.
    int OnFrameCommand(UINT id);

    // The task panels of panes 300, 316 and 321 from the calculation, general and user lists,
    // with the groups' stored expanded states.
    void FillCalcCmdPanel();
    void FillGenCmdPanel();
    void FillUserCmdPanel();
    // 35001: the customisation sheet of the command bars, modal.
    void OnCustomize();
    // The toolbars whose commands the user may change, by resource id.
    static const std::vector<int>& CustomBarIds();
    // The title of a command of the four lists; empty for an id none of them holds.
    CString GetCommandTitle(UINT id) const;
    // Puts the command on a customisable toolbar or takes it off; 0 when nothing changed.
    int AddBarCommand(int resource, UINT id);
    int RemoveBarCommand(int resource, UINT id);
    // The same for a menu of the menu bar (index from 0), shown on the bar as a popup button.
    int AddBarMenu(int resource, int menu);
    int RemoveBarMenu(int resource, int menu);
    // The menus of the menu bar, in order.
    const std::vector<QMenu*>& GetTopMenus() const { return m_topMenus; }
    // Gives a command of the menus or lists its shortcut keys; 0 for an unknown id.
    int SetCommandKeys(UINT id, const QList<QKeySequence>& keys);
    // The command that has key, 0 when none.
    UINT FindKeyOwner(const QKeySequence& key) const;

    // The ruler corner beside the view, painted in the client's paint.
    void PaintViewHost(CDC& dc) { Paint(dc); }

    // Qt's saved state of bars and panes, stored as "NormalLayout"; VCAD.FRM of the program folder
    // holds the same form for a first start.
    static const char* LayoutName() { return "NormalLayout"; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // 1 for a dialog that sits inside one of the frame's panes, docked or floating.
    bool IsPaneDialog(const QObject* o) const;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Brings a window of m_fitWhenShown onto the screen once the window system has shown it.
    void FitShownWindow(QObject* watched, QEvent* event);
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // One slot of the pane table: a window a command attached to the pane, shown in place of
    // the pane's own content; a window that was destroyed counts as none.
    struct PaneSlot {
        int id = 0;
        CWnd* wnd = nullptr;
        QPointer<QWidget> widget;
        int locked = 0;
        CWnd* Window() const { return widget ? wnd : nullptr; }
    };
    static constexpr const char* kLayoutApp = "ALVANECAD";
    static constexpr const char* kLayoutSection = "LAYOUT";

    // The frame services by kind, as OnCommand hands them on.
    void OnDocService(UINT code, LPARAM arg);
    void OnStatusService(UINT code, LPARAM arg);
    void OnPaneService(UINT code, LPARAM arg);
    void OnLayoutService(UINT code, LPARAM arg);
    void OnCalcService(UINT code, LPARAM arg);
    // Fills ui for one id; true when the command is a switch that shows a tick.
    bool UpdateCommand(CCmdUI* ui);
    void CreateStatusBar();
    void CreateMenus();
    QAction* MakeAction(UINT id, const CString& text);
    void FillMenu(QMenu* menu, int first, int end, int depth);
    void FillGroupPopups(QToolBar* bar, VCADFRAME_OPSLIST list, UINT firstId);
    void RefreshRecentMenu();
    void ReadRecentFiles();
    void WriteRecentFiles() const;
    void ShowPane(QDockWidget* pane);
    void FillPaneTable();
    PaneSlot* FindPaneSlot(int id);
    void AttachSlotWindow(PaneSlot& slot);
    void DetachSlotWindow(PaneSlot& slot);
    static bool IsCmdPane(int id);
    // A command pane opens as wide (or, above or below the view, as high) as its window asks, up
    // to a share of the frame, or as wide as the user left it.
    void FitCmdPane(QDockWidget* pane, QWidget* w);
    void GiveCornersToSides();
    // A restored layout may hold a command pane shrunk to its title bar, or a group of tabbed
    // panes to its tabs: they open again.
    void ReopenCollapsedCmdPanes();
    // The pane of pane's tab group (pane alone when it is in none) that shows in the frame; null
    // when none does.
    QDockWidget* FrontOfGroup(QDockWidget* pane) const;
    // The command panes in use share one column beside the drawing: the command's form on top,
    // its other windows and monitor stacked below it, or tabbed there when the column is short.
    void ArrangeCmdPanes();
    // The command panes in use, in pane order, into *panes when given; the one that leads them.
    QDockWidget* CmdPanes(std::vector<QDockWidget*>* panes) const;
    // A stored layout may have left the form behind another tab: it comes to the front.
    void RaiseCmdForm();
    // The keyboard took the focus into a pane tabbed behind another (Tab from the form): that
    // pane comes to the front, so that nothing is typed into a window out of sight.
    void RaisePaneOf(QWidget* focus);
    // 1 when the drawing shows on at least a third of the frame.
    int IsDrawingRoomy();
    // The calc-work pane as wide as its main columns and as high as its rows ask, the calc
    // display above it taking the rest.
    void FitWorkPanes();
    void OfferService(UINT code, LPARAM arg);
    // Every bar that its » unfolded folds up again.
    void FoldBars();
    void SetIdleMessage(const CString& text);
    // The message field takes the room its text needs from the other fields' padding.
    void FitStatusPrompt();
    int SaveLayout(const CString& name);
    int LoadLayout(const CString& name, const CString& file);
    int SaveLayoutFile(const CString& path);
    int LoadLayoutFile(const CString& path);
    int ApplyLayout(const QByteArray& state);
    // Restores a saved state of the bars and panes once a copy of the program has read it safely.
    int RestoreCheckedState(const QByteArray& state);
    // Whether a stored state reads whole and names only bars and panes the frame has, each once.
    bool LayoutFits(const QByteArray& state) const;
    // The panes of a first start at their first sizes.
    void SizeFreshPanes();
    // Floating bars and panes a layout brought back before the frame showed are held back until
    // it shows (ShowFloatingWindows), so that the window system puts them over it.
    void HoldFloatingWindows();
    // RestoreCheckedState and the hold over the hidden frame, the floating windows never put on
    // the display before it shows.
    int RestoreHoldingFloating(const QByteArray& state);
    // Every pane of the frame's own docked in sight is at least as long as its title bar and a
    // usable part of its content ask, across the side it is docked on.
    void KeepPanesOpen();
    void CreateToolBars();
    void CreatePanes();
    void RestoreLayout();
    void EnsurePanes();
    void ReadOpsLists();
    void CreateTaskPanels();
    void ApplyViewConditions();
    void InstallDocument(std::unique_ptr<VCadDoc> doc);
    // Zooms an opened drawing that lies too far from its sheet for the whole view to show.
    void ShowFarDrawing();
    // Figure and report conditions of a new drawing: the files of the user conditions, else the
    // blocks stored by the condition dialogs.
    void ReadNewConditions(VCadDoc* doc) const;
    QDockWidget* AddPane(int id, Qt::DockWidgetArea area);
    // The action of a command of the menus or the lists, made when no menu holds it.
    QAction* EnsureCommandAction(UINT id);
    // The profile "CommandBars": toolbar contents and keys that differ from those built.
    void SaveCommandBars() const;
    void RestoreCommandBars();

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
    std::unique_ptr<CMainFrameExchange> m_exchange;

    CVCadApp* m_app = nullptr;
    std::unique_ptr<VCmdCalcDoDialog> m_calcDoDialog;
    QFont m_frameFont;
    std::map<UINT, QAction*> m_actions;
    std::map<UINT, QAction*> m_groupButtons;
    std::vector<QMenu*> m_topMenus;
    std::map<int, QString> m_defaultBars;
    std::map<UINT, QList<QKeySequence>> m_defaultKeys;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentAnchor = nullptr;
    std::vector<QAction*> m_recentActions;
    std::vector<CString> m_recentFiles;
    // Beside each entry, the command a picture was placed with (0: none kept).
    std::vector<int> m_recentImageCmds;
    std::vector<PaneSlot> m_paneTable;
    std::map<int, QPointer<QWidget>> m_paneContent;
    // The width each command pane was last fitted to, to tell it from a width the user gave it.
    std::map<const QDockWidget*, int> m_cmdPaneFitted;
    // No stored layout was found at start: the calc-work pane opens to the size it asks.
    bool m_freshLayout = false;
    // The bars and panes as a first start places them, for the layout reset.
    QByteArray m_defaultLayout;
    // The application's focus notices, cut as the frame starts to go: its children, destroyed
    // after it, still move the focus.
    QMetaObject::Connection m_focusWatch;
    // Floating bars and panes waiting for the frame to show.
    std::vector<QPointer<QWidget>> m_heldFloating;
    // Windows brought onto the screen again once the window system has shown them, since it may
    // keep the place and size a window maps at over one asked for while it maps it, and only then
    // tells where its decorations go: the frame after it shows or leaves the maximised state, the
    // floating panes shown at start.
    std::vector<QPointer<QWidget>> m_fitWhenShown;
    // The frame's place as the stored placement gave it, for the return from the maximised state.
    QRect m_placed;
    // A layout is being restored: a restore asked for meanwhile (from a pane shown by it) waits.
    bool m_restoring = false;
    std::vector<VCadFrameServiceListener*> m_serviceListeners;
    CString m_idleMessage;
    VDOCMGR_EXEMSGID_GetStatusBarInfoDef m_statusTexts;
    VDOCMGR_EXEMSGID_GetLBDInfoDef m_lbdInfo;
    VCmdCalcPrintElmJknWork m_elmJknWork;
    UINT m_lockMask = 0;
    UINT m_helpInProgress = 0;
    UINT m_lastHelpContext = 0;
    int m_imageCmdId = 20030;
    CString m_handOverPath;
};

// A help context as the help file numbers it: the decimal digits read as hexadecimal.
UINT VCadHelpContextOf(UINT context);

// The settings store's application and section of the frame's own values.
constexpr const char* kFrameRegApp = "ALVANECAD";
constexpr const char* kFrameRegSection = "VFRAME";

// Where the frame opens: a stored placement (an invalid rectangle when none is stored) at least
// the usable minimum and wholly on the screen that shows most of it, else the primary screen; with
// none stored, a share of the primary screen's available area, centred.
constexpr int kFrameLeastWidth = 1024;
constexpr int kFrameLeastHeight = 720;
constexpr double kFrameFirstShare = 0.85;
QRect VCadFramePlacement(const QRect& stored);

// The pane titles by id; empty for an id without a pane.
CString VCadPaneTitle(int id);
