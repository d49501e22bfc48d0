/*
 * Builds the CAD program's main frame, starts commands in its view and keeps the layout between
 * runs. OnCreate makes bars, menus and panes first, restores the stored layout over them, then
 * creates the view with its document manager, and last the parts that fill the panes from both.
 * Menus and tool bars share one action per command id, and OnRunCommand settles the commands still
 * running before it starts another. Closing asks about changes and running commands and stores
 * placement and layout; the destructor then releases the parts before the document they refer to.
 */
#include "MainFrm.h"

#include "VCmdIds.h"

#include "MainFrmAttr.h"
#include "MainFrmPanes.h"
#include "VCadExchange.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadActions.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadCommandIcon.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCadEdit.h"
#include "VCadFrameMenu.h"
#include "VCadFrameSplash.h"
#include "VCadFrameTheme.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadStatusPrompt.h"
#include "VCadTaskPanel.h"
#include "VCadView.h"
#include "VDms.h"
#include "VFilePath.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VKeepFloatingOnScreen.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VRound.h"
#include "VSysEnv.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <cstring>
#include <type_traits>

namespace {

struct PaneTitle {
    int id;
    const char* title;
};

constexpr PaneTitle kPaneTitles[] = {
    {300, "計算コマンド"}, {301, "計算ワーク"}, {313, "計算表示"},       {303, "全体図"},     {304, "ルーペ"},
    {305, "図形属性"},     {306, "レイヤ"},     {307, "ペン"},           {308, "色"},         {309, "面色"},
    {310, "表示順"},       {311, "線種"},       {312, "フォント"},       {340, "コマンド１"}, {341, "コマンド２"},
    {342, "コマンド３"},   {343, "コマンド４"}, {316, "汎用コマンド"},   {314, "始点矢印"},   {315, "終点矢印"},
    {317, "文字"},         {318, "ハッチング"}, {319, "グラデーション"}, {320, "面色２"},     {321, "ユーザーコマンド"},
};

// How a pane is placed: against the frame (neighbour 0) or beside a pane made before it.
enum class Place { Left, Right, Top, Bottom, Below, RightOf };

// A neighbour has to stand earlier in the table than the pane that names it. CreatePanes would
// otherwise find no pane for it and put the new one at the right side.
struct PanePlace {
    int id;
    Place place;
    int neighbour;
};

// In the order of creation.
constexpr PanePlace kPanePlaces[] = {
    {300, Place::Left, 0},      {301, Place::Below, 300}, {313, Place::Below, 300}, {316, Place::Right, 0},
    {321, Place::Right, 0},     {305, Place::Below, 300}, {303, Place::Right, 0},   {304, Place::Below, 303},
    {340, Place::Left, 0},      {341, Place::Top, 0},     {342, Place::Right, 0},   {343, Place::Bottom, 0},
    {306, Place::Right, 0},     {307, Place::Below, 306}, {308, Place::Below, 307}, {309, Place::Below, 308},
    {318, Place::Below, 309},   {319, Place::Below, 318}, {320, Place::Below, 319}, {310, Place::Below, 320},
    {311, Place::Below, 310},   {312, Place::Below, 311}, {317, Place::Below, 312}, {314, Place::Below, 317},
    {315, Place::RightOf, 314},
};

// Panes closed after creation, so that a first start shows only the calc-work panes.
constexpr int kClosedAtStart[] = {305, 306, 307, 308, 309, 310, 311, 312, 314, 315,
                                  303, 304, 316, 317, 319, 318, 320, 300, 321};

// The resource number is the key in m_toolBars and part of the bar's object name, so it must be
// unique in the table. newRow puts a break before the bar.
struct ToolBarDef {
    const char* title;
    int resource;
    bool newRow;
    Qt::ToolBarArea area;
};

constexpr ToolBarDef kToolBars[] = {
    {"標準", VCADBAR_STANDARD, false, Qt::TopToolBarArea},
    {"画面", VCADBAR_VIEW, false, Qt::TopToolBarArea},
    {"スナップ", VCADBAR_SNAP, false, Qt::TopToolBarArea},
    {"処理", VCADBAR_PROCESS, false, Qt::TopToolBarArea},
    {"計算設定", VCADBAR_CALC_SETTINGS, false, Qt::TopToolBarArea},
    {"図形属性", VCADBAR_ATTR, true, Qt::TopToolBarArea},
    {"面属性", VCADBAR_FACE, false, Qt::TopToolBarArea},
    {"文字属性", VCADBAR_TEXT, false, Qt::TopToolBarArea},
    {"汎用コマンド", VCADBAR_GENERAL_CMDS, false, Qt::LeftToolBarArea},
    {"計算コマンド", VCADBAR_CALC_CMDS, false, Qt::LeftToolBarArea},
};

// Status fields 1 to 21 keep the widths their blank texts gave; 0 is the message field.
constexpr int kStatusWidths[CMainFrame::kStatusPanes] = {0,  15, 6,  17, 17, 12, 0,  8, 0, 18, 0,
                                                         14, 0,  21, 0,  21, 0,  21, 0, 6, 0,  12};
// From field 6 on a caption is followed by its value field: 6 and 7 paper, 8 and 9 scale, 10 and
// 11 rotation, then X, Y, Z, Snap and Job, whose values are 13 to 21. The code that fills the
// values uses these odd numbers directly.
const char* const kStatusLabels[CMainFrame::kStatusPanes] = {
    "", "", "", "", "", "", "用紙", "", "縮尺", "", "回転角", "", "X", "", "Y", "", "Z", "", "Snap", "", "Job", ""};

// Asks for the size first and reads into a buffer of just that size. A missing entry and a failed
// read both give an empty array, so a caller needs one test.
QByteArray ReadRegBlock(const CString& section, const CString& entry, const CString& name)
{
    const DWORD size = VSysSizeUserReg(section, entry, name);
    if (size == 0) return {};
    QByteArray bytes(static_cast<int>(size), '\0');
    if (!VSysGetUserReg(section, entry, name, bytes.data(), size)) return {};
    return bytes;
}

} // namespace

// An id that is not in the table gives an empty string.
CString VCadPaneTitle(int id)
{
    for (const PaneTitle& p : kPaneTitles)
        if (p.id == id) return p.title;
    return CString();
}

// ---------------------------------------------------------------- client area

CMainFrameClient::CMainFrameClient(CMainFrame* frame) : CFrameWnd(frame), m_frame(frame) {}

void CMainFrameClient::OnPaint(CDC& dc) { m_frame->PaintViewHost(dc); }

// ---------------------------------------------------------------- frame

CMainFrame::CMainFrame() : CWnd(this)
{
    // Loaded here, before OnCreate, because the view and the manager get their conditions from
    // these members. m_calcJkn is read as the raw bytes of its struct, so a change to the struct's
    // layout changes what stored settings mean.
    VCadJknGetUserReg(kFrameRegSection, &m_jkn);
    VSysGetUserReg(kFrameRegApp, kFrameRegSection, "VCmdCalcJkn", &m_calcJkn, static_cast<DWORD>(sizeof(m_calcJkn)));
    setWindowTitle(QString::fromLatin1("AlvaneCAD"));
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame()
{
    // Focus changes and events that arise while the frame comes down must not reach handlers that
    // use panes already released.
    disconnect(m_focusWatch);
    qApp->removeEventFilter(this);
    // Commands still running end while the view's manager and the frame are whole; the view's
    // own end would reach them after the manager is gone.
    if (m_view && m_view->IsCmdBusy()) m_view->CmdQuit(-101);
    // What the view asks from here on is answered by the manager alone.
    if (m_view) m_view->m_docMgr.SetServiceFrame(nullptr);
    // The pane parts hold pointers into the view and the document, so they go first.
    m_exchange.reset();
    m_attrParts.reset();
    m_paneParts.reset();
    m_serviceListeners.clear();
    // Written after the running commands have ended: the manager was given the address of m_jkn,
    // so a change made on the way out is still stored.
    VCadJknSetUserReg(kFrameRegSection, &m_jkn);
    VSysSetUserReg(kFrameRegApp, kFrameRegSection, "VCmdCalcJkn", &m_calcJkn, static_cast<DWORD>(sizeof(m_calcJkn)));
    // The view and the manager let go of the document before it goes.
    if (m_view) {
        m_view->m_docMgr.SetCadData(nullptr);
        m_view->SetVCanvasWnd(nullptr);
    }
    m_doc.reset();
}

// Returns 0 when the frame is complete and -1 when the tool bars are not. The order matters: the
// layout can be restored only onto bars and panes that exist, the manager needs the view, and the
// pane parts need both.
int CMainFrame::OnCreate()
{
    m_client = new CMainFrameClient(this);
    setCentralWidget(m_client);
    setWindowIcon(VCadCommandIcon(0, "A"));
    // The frame's own font; Qt would hand a window font down to every bar and pane, which the
    // frame's font never reached, so it is kept for the frame's own drawing.
    m_frameFont = QFont(QString::fromLatin1("Tahoma"));
    m_frameFont.setPixelSize(20);
    if (m_app && m_app->IsSplash()) VCadSplash::ShowSplashScreen(this);
    // Bars and panes move at once, never animated: after a tool bar unfolded from its » with
    // animation, Qt's restore of a layout with tabbed panes shows their tab bars while it walks its
    // set of them, and a tab bar shown changes that set under the walk (the frame then dies in
    // QMainWindow::restoreState as a calculation opens).
    setAnimated(false);
    CreateStatusBar();
    CreateMenus();
    CreateToolBars();
    // m_toolBars is keyed by resource, so two rows of kToolBars with the same resource would leave
    // it one short and end the creation here.
    if (m_toolBars.size() != std::size(kToolBars)) return -1;
    VCadFrameInstallTheme(this);
    CreatePanes();
    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { RaisePaneOf(now); });
    for (int id : kClosedAtStart) m_panes[id]->close();
    for (int id : {VDOCMGR_PANEL_CMD1, VDOCMGR_PANEL_CMD2, VDOCMGR_PANEL_CMD3, VDOCMGR_PANEL_CMD4})
        m_panes[id]->close();
    // Taken after the closing above and before the stored layout goes in, so the default holds the
    // look of a first start and nothing of the user's.
    m_defaultLayout = saveState();
    RestoreLayout();
    // The stored layout may have had the four command panes open; no command runs yet, so they are
    // closed again.
    for (int id : {VDOCMGR_PANEL_CMD1, VDOCMGR_PANEL_CMD2, VDOCMGR_PANEL_CMD3, VDOCMGR_PANEL_CMD4})
        m_panes[id]->close();

    m_view = new CVCadView;
    m_view->SetFrame(this);
    SetView(m_view);
    SetupView(m_client);
    m_view->SetVCanvasWnd(this);
    m_view->UpdateView();
    m_view->m_docMgr.SetServiceFrame(this);
    VDocMgr& man = m_view->m_docMgr;
    man.Init(m_view);
    man.SetCadJkn(&m_jkn);
    man.SetCalcWork(&m_calcWork);
    man.SetFrameWnd(this);
    ApplyViewConditions();

    // The popups, the bars and the task panels below are filled from these lists, so they are read
    // first.
    ReadOpsLists();
    FillGroupPopups(GetToolBar(VCADBAR_GENERAL_CMDS), VCADFRAME_OPS, VCMD_GROUP_OPS_FIRST);
    FillGroupPopups(GetToolBar(VCADBAR_CALC_CMDS), VCADFRAME_CALC, VCMD_GROUP_CALC_FIRST);
    // The command bars take the user's changes once the lists' group buttons are on them.
    RestoreCommandBars();
    CreateTaskPanels();
    FillPaneTable();
    m_paneParts = std::make_unique<CMainFramePanes>(this);
    m_paneParts->Create();
    m_attrParts = std::make_unique<CMainFrameAttr>(this);
    m_attrParts->Create();
    // A restored layout brings its own sizes; only panes left as they were made are fitted.
    if (m_freshLayout) FitWorkPanes();
    m_exchange = std::make_unique<CMainFrameExchange>(this);
    m_view->ShowRuler(!m_view->IsRuler());
    WindowPlacement(0);
    EnsurePanes();
    m_calcDoDialog = std::make_unique<VCmdCalcDoDialog>();
    m_calcDoDialog->Init(GetAppRegName(), this);
    ReadRecentFiles();
    SetIdleMessage(CString());
    // Installed late, when the view, the panes and their parts exist for the filter to work with.
    qApp->installEventFilter(this);
    // The bars follow the state of the drawing and the running commands as the menus do when
    // they open.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] { UpdateCommandUI(); });
    idle->start(300);
    UpdateCommandUI();
    return 0;
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString::fromLatin1("statusBar59393"));
    // The fields are added in number order, so the index in m_statusPanes is the field number
    // GetStatusPane takes. Field 0 gets the stretch and takes the width the fixed fields leave
    // over.
    for (int i = 0; i < kStatusPanes; ++i) {
        QLabel* field = i == 0 ? static_cast<QLabel*>(new VCadStatusPrompt(bar))
                               : new VCadStatusField(VToQString(kStatusLabels[i]), kStatusWidths[i], bar);
        field->setObjectName(QString::fromLatin1("statusPane%1").arg(i));
        if (i == 0)
            bar->addWidget(field, 1);
        else
            bar->addPermanentWidget(field);
        m_statusPanes.push_back(field);
    }
}

void CMainFrame::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QString::fromLatin1("menu128"));
    bar->setWindowTitle(VToQString("メニュー"));
    int count = 0;
    const VCadMenuRow* rows = VCadMenu128(&count);
    for (int i = 0; i < count; ++i) {
        if (rows[i].depth != 0) continue;
        QMenu* menu = bar->addMenu(VToQString(rows[i].text));
        m_topMenus.push_back(menu);
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
        // The rows form a flat list in which depth marks the nesting, and a menu owns the rows up
        // to the next one of depth 0. With depths 0, 1, 1, 2, 0 the first menu takes rows 1 to 3
        // and end is 4.
        int end = i + 1;
        while (end < count && rows[end].depth > 0) ++end;
        FillMenu(menu, i + 1, end, 1);
        // The first menu of depth 0 is taken as the file menu, so the order of the rows matters.
        if (!m_fileMenu) m_fileMenu = menu;
    }
    // Print and print preview are rarely used; the menus show them all the same.
    RefreshRecentMenu();
}

// Gives the action of a command, making it on the first request. Menus and tool bars thereby hold
// the same object, and enabling or checking it shows in both.
QAction* CMainFrame::MakeAction(UINT id, const CString& text)
{
    if (QAction* a = GetCommandAction(id)) return a;
    // The menu's mnemonic stays with the caption; Qt shows the accelerator on its own.
    CString label = text;
    const int tab = text.Find('\t');
    // The key text between the tab and the mnemonic is cut out: "Open\tCtrl+O(&O)" becomes "Open"
    // plus the four characters "(&O)". Without a tab the text stays whole.
    if (tab >= 0) {
        label = text.Left(tab);
        const int mark = text.Find("(&", tab);
        if (mark >= 0) label += text.Mid(mark, 4);
    }
    auto* a = new QAction(VToQString(label), this);
    a->setData(id);
    a->setToolTip(VToQString(VCadCommandCaption(text)));
    a->setIcon(VCadCommandIcon(id, VCadCommandCaption(text)));
    a->setIconVisibleInMenu(false);
    // A command without a record gets no prompt, no keys and no check mark, but it can still be
    // triggered.
    if (const VCadAction* record = VCadFindAction(id)) {
        if (record->prompt) a->setStatusTip(VToQString(record->prompt));
        if (record->flags & VCADACTION_SWITCH) a->setCheckable(true);
        // The keys, Delete, Ctrl+Insert and the Shift keys among them as the older spellings of the
        // clipboard commands.
        QList<QKeySequence> keys;
        const QString texts = QString::fromLatin1(record->keys ? record->keys : "");
        // One command can have several keys, parted by a bar: "Ctrl+C|Ctrl+Insert" gives two
        // sequences that trigger the same action.
        for (const QString& k : texts.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            keys << QKeySequence::fromString(k, QKeySequence::PortableText);
        a->setShortcuts(keys);
    }
    connect(a, &QAction::triggered, this, [this, id] { OnMenuCommand(id); });
    m_actions[id] = a;
    return a;
}

// Fills a menu from the rows first to end - 1, taking those of exactly the given depth. Deeper
// rows belong to a submenu and are handled by the recursive call for it.
void CMainFrame::FillMenu(QMenu* menu, int first, int end, int depth)
{
    int count = 0;
    const VCadMenuRow* rows = VCadMenu128(&count);
    for (int i = first; i < end; ++i) {
        const VCadMenuRow& r = rows[i];
        if (r.depth != depth) continue;
        if (r.id == VCADMENU_SEP) {
            menu->addSeparator();
        } else if (r.id == 0) {
            QMenu* sub = menu->addMenu(VToQString(r.text));
            connect(sub, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
            // The submenu ends at the first row that is not deeper than its title row, or at the
            // end of the parent's range.
            int subEnd = i + 1;
            while (subEnd < end && rows[subEnd].depth > depth) ++subEnd;
            FillMenu(sub, i + 1, subEnd, depth + 1);
        } else if (r.id == VCADMENU_RECENT) {
            // A hidden separator marks the place of the recent files in the menu. The actions
            // after it get consecutive ids from VCADMENU_RECENT and no text yet; CreateMenus calls
            // RefreshRecentMenu once the menus are filled.
            m_recentAnchor = menu->addSeparator();
            m_recentAnchor->setVisible(false);
            for (int k = 0; k < VCADMENU_RECENT_MAX; ++k) {
                const UINT id = VCADMENU_RECENT + static_cast<UINT>(k);
                auto* a = new QAction(this);
                a->setData(id);
                connect(a, &QAction::triggered, this, [this, id] { OnMenuCommand(id); });
                menu->addAction(a);
                m_recentActions.push_back(a);
            }
        } else {
            menu->addAction(MakeAction(r.id, VCadActionTitle(r.id)));
        }
    }
}

// The recent-file actions are not in m_actions, so they are searched separately. Null means that
// neither holds the id; the commands in the group popups are not looked at.
QAction* CMainFrame::GetCommandAction(UINT id) const
{
    const auto it = m_actions.find(id);
    if (it != m_actions.end()) return it->second;
    for (QAction* a : m_recentActions)
        if (a->data().toUInt() == id) return a;
    return nullptr;
}

// Starts a command, first quitting running ones as its flag in the common list demands. Flags 1
// and 2 can place it above commands that stay; with another flag, or when nothing runs, it is
// started with stack 0 at position 0.
void CMainFrame::OnRunCommand(UINT id)
{
    if (!m_view) return;
    const VCadOpsList& common = m_opsList[VCADFRAME_CMN];
    const int idx = common.IdToIdx(id);
    // A command that is not in the common list counts as flag 0.
    const BYTE flag = idx >= 0 ? common.Flag(idx) : 0;
    const bool busy = m_view->IsCmdBusy() != 0;
    // The question comes up only when the last command started is in the calculation list, is not
    // 20201, and the new one has no flag 2. Answering no leaves everything as it was.
    if (flag != 2 && busy && m_view->m_lastCmdId != 20201) {
        const VCadOpsList& calc = m_opsList[VCADFRAME_CALC];
        const int running = calc.IdToIdx(m_view->m_lastCmdId);
        if (running >= 0) {
            const CString title = *calc.CmdName(running);
            const CString next = idx >= 0 ? *common.CmdName(idx) : CString();
            CString text;
            text.Format("\"%s\"計算が確定されていません。\r\n\"%s\"を起動してよろしいですか。", title.GetString(),
                        next.GetString());
            if (VMessageBox(this, text, title, MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES) return;
        }
    }
    int stack = 0;
    int pos = 0;
    const int count = m_view->GetCmdEventNum();
    if (busy && flag == 1) {
        // With level 0 at the bottom, the commands above it are quit from the top down and the new
        // one takes position 1. With another level there, nothing is quit here and stack stays 0.
        if (m_view->m_cmdLevel[0] == 0) {
            for (int i = count - 1; i >= 1; --i) m_view->CmdQuit(i);
            stack = 1;
            pos = 1;
        }
    } else if (busy && flag == 2) {
        // Quits commands of level 2 at positions 2 and 1, from the top, and stops at the first of
        // another level. With three commands, level 2 at position 2 and level 1 at position 1,
        // just the top one goes and the new command takes position 2. A top at position 3 or
        // higher is left alone, and the new one goes above it.
        int top = count - 1;
        while (top >= 1 && top <= 2 && m_view->m_cmdLevel[top] == 2) m_view->CmdQuit(top--);
        stack = 1;
        pos = top + 1;
    }
    m_view->SetNextCmdPos(pos);
    // F1 in a dialog the factory opens shows the new command's help.
    m_helpInProgress = id + 10000;
    m_view->CmdRun(id, 0, 0, stack);
    m_helpInProgress = 0;
}

int CMainFrame::OnEditUndo(int redo) { return VCadEditUndo(this, redo); }

void CMainFrame::CreateToolBars()
{
    for (const ToolBarDef& def : kToolBars) {
        if (def.newRow) addToolBarBreak(def.area);
        auto* bar = new QToolBar(VToQString(def.title), this);
        // saveState and restoreState know a bar by its object name; a changed name would part it
        // from the layouts already stored.
        bar->setObjectName(QString::fromLatin1("toolbar%1").arg(def.resource));
        bar->setIconSize(QSize(24, 24));
        addToolBar(def.area, bar);
        m_toolBars[def.resource] = bar;
    }
    int count = 0;
    const VCadToolBarRow* rows = VCadToolBarCommands(&count);
    for (int i = 0; i < count; ++i) {
        QToolBar* bar = GetToolBar(rows[i].resource);
        // A row whose resource has no bar is passed over.
        if (!bar) continue;
        if (rows[i].id == VCADMENU_SEP) {
            bar->addSeparator();
            continue;
        }
        bar->addAction(MakeAction(rows[i].id, VCadActionTitle(rows[i].id)));
    }
}

// Turns a command list into tool bar buttons, one for each group. A row with id 0 is a group title
// and the rows after it are its commands. Buttons are numbered in list order from firstId, so the
// third group gets firstId + 2, and a new group in the middle of the list shifts the ids after it.
void CMainFrame::FillGroupPopups(QToolBar* bar, VCADFRAME_OPSLIST which, UINT firstId)
{
    if (!bar) return;
    const VCadOpsList& list = m_opsList[which];
    QMenu* group = nullptr;
    UINT groupId = firstId;
    for (int i = 0; i < list.GetNum(); ++i) {
        const CString* title = list.CmdName(i);
        const CString text = title ? *title : CString();
        if (list.Id(i) == 0) {
            // Each group of the list becomes a button with the popup of its commands.
            group = new QMenu(VToQString(text), this);
            QAction* button = group->menuAction();
            button->setData(groupId);
            button->setIcon(VCadCommandIcon(groupId, text));
            button->setToolTip(VToQString(text));
            bar->addAction(button);
            m_groupButtons[groupId] = button;
            // The button has no command of its own, so a plain click opens the popup.
            if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(button)))
                tool->setPopupMode(QToolButton::InstantPopup);
            ++groupId;
            continue;
        }
        // Commands listed before the first title have no group and are left out.
        if (!group) continue;
        const UINT id = list.Id(i);
        // Made directly and not through MakeAction, so it is not in m_actions.
        QAction* a = group->addAction(VCadCommandIcon(id, text), VToQString(text));
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { OnMenuCommand(id); });
    }
}

void CMainFrame::ApplyViewConditions()
{
    if (!m_view) return;
    // Bit 0x20 wins over bit 0x02: flags 0x22 give mouse type 2, 0x02 gives type 1, and with
    // neither bit it is type 0.
    if (m_jkn.flag & 0x20) {
        m_view->SetMouseType(2);
        m_view->SetCursorType(0);
    } else {
        m_view->SetMouseType((m_jkn.flag & 0x02) ? 1 : 0);
        m_view->SetCursorType(1);
    }
    m_view->SetPosAreaSize(m_jkn.srchPosAreaSize);
}

void CMainFrame::OnViewCommand(UINT id)
{
    const VCadAction* record = id >= VCMD_VIEW_FIRST && id <= VCMD_VIEW_LAST ? VCadFindAction(id) : nullptr;
    if (!m_view || !record) return;
    // The one without a view command of its own switches the pointing mode.
    if (record->arg == 0) {
        // Flips one bit and leaves the rest: 0x02 becomes 0x22 and at the next call 0x02 again.
        // The change lasts beyond this run, as the destructor stores m_jkn.
        m_jkn.flag = static_cast<BYTE>(m_jkn.flag ^ 0x20);
        ApplyViewConditions();
        if (QAction* a = GetCommandAction(id)) a->setChecked((m_jkn.flag & 0x20) != 0);
        return;
    }
    m_view->ViewCommandRun(static_cast<UINT>(record->arg));
}

void CMainFrame::OnSnapCommand(UINT id)
{
    VCadPage* page = m_view ? m_view->GetCurrentPage() : nullptr;
    const VCadAction* record = id >= VCMD_SNAP_FIRST && id <= VCMD_SNAP_LAST ? VCadFindAction(id) : nullptr;
    if (page && page->srch && record) {
        const auto bit = static_cast<unsigned short>(record->arg);
        if (page->srch->IsSnapType(bit))
            page->srch->SetSnapType(bit, 3);
        else
            page->srch->SetSnapTypeOn(bit);
        // The grid shows while it is snapped to.
        if (bit == 512) {
            m_view->UpdataDrawDataBmp(1);
            m_view->Invalidate();
        }
    }
    // Runs even when nothing was switched: a checkable action has already flipped its own mark
    // when it fires, and this sets the mark back to what the page says.
    UpdateSnapButtons();
}

void CMainFrame::UpdateSnapButtons()
{
    VCadPage* page = m_view ? m_view->GetCurrentPage() : nullptr;
    for (UINT id = VCMD_SNAP_FIRST; id <= VCMD_SNAP_LAST; ++id) {
        const VCadAction* record = VCadFindAction(id);
        QAction* a = record ? GetCommandAction(id) : nullptr;
        if (!a) continue;
        // Without a page, or without its search object, the buttons are disabled and unchecked.
        a->setEnabled(page && page->srch);
        a->setChecked(page && page->srch && page->srch->IsSnapType(static_cast<unsigned short>(record->arg)));
    }
}

// Makes a pane with a plain widget of 200 x 120 as its content, which a later part can replace.
// The object name ties the pane to stored layouts, so it must not change. m_paneIds keeps the
// order of creation.
QDockWidget* CMainFrame::AddPane(int id, Qt::DockWidgetArea area)
{
    auto* pane = new QDockWidget(VToQString(VCadPaneTitle(id)), this);
    pane->setObjectName(QString::fromLatin1("pane%1").arg(id));
    auto* content = new QWidget(pane);
    content->resize(200, 120);
    pane->setWidget(content);
    addDockWidget(area, pane);
    m_panes[id] = pane;
    m_paneIds.push_back(id);
    return pane;
}

void CMainFrame::CreatePanes()
{
    for (const PanePlace& p : kPanePlaces) {
        Qt::DockWidgetArea area = Qt::RightDockWidgetArea;
        switch (p.place) {
        case Place::Left: area = Qt::LeftDockWidgetArea; break;
        case Place::Top: area = Qt::TopDockWidgetArea; break;
        case Place::Bottom: area = Qt::BottomDockWidgetArea; break;
        default: break;
        }
        QDockWidget* neighbour = p.neighbour ? m_panes[p.neighbour] : nullptr;
        // A pane beside another goes into that one's area, whatever area the switch gave. 301,
        // below 300, thus lands at the left, and the split then parts the two one above the other;
        // 315 stands to the right of 314.
        if (neighbour) area = dockWidgetArea(neighbour);
        QDockWidget* pane = AddPane(p.id, area);
        if (neighbour) splitDockWidget(neighbour, pane, p.place == Place::RightOf ? Qt::Horizontal : Qt::Vertical);
    }
    GiveCornersToSides();
}

void CMainFrame::GiveCornersToSides()
{
    // The panes at the sides run the whole height, so that a command's form beside the drawing is
    // not cut down by the monitors above and below it, which take the drawing's width instead.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
}

// Tries the user's stored layout first, then the VCAD.FRM file in the program folder. When neither
// restores, the panes keep their places from CreatePanes, and m_freshLayout later makes OnCreate
// fit the work panes.
void CMainFrame::RestoreLayout()
{
    QByteArray state = ReadRegBlock(kFrameRegApp, kFrameRegSection, LayoutName());
    // A stored layout that does not fit the panes and bars made now is passed over as if absent.
    if (!LayoutFits(state)) {
        CString path = VSysGetProgPath(3);
        VFileAddName(path, "VCAD.FRM");
        QFile file(QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))));
        if (file.open(QIODevice::ReadOnly)) state = file.readAll();
    }
    // A layout that does not read leaves the panes as they were made, at their initial size.
    if (RestoreHoldingFloating(state)) return;
    m_freshLayout = true;
    SizeFreshPanes();
}

// Adds, closed and at the right side, those of these panes that do not exist yet; the test of
// m_panes keeps one from being made twice.
void CMainFrame::EnsurePanes()
{
    for (int id : {316, 314, 315, 318, 319, 320, 317, 321}) {
        if (m_panes.count(id)) continue;
        AddPane(id, Qt::RightDockWidgetArea)->close();
    }
}

void CMainFrame::ReadOpsLists()
{
    CString prog = VSysGetProgPath(3);
    // The position in this array is the index into m_opsList, so it has to agree with the
    // VCADFRAME_ values by which the lists are used elsewhere.
    const char* const names[3] = {"VCADOPS.TXT", "VSURVCOMP.TXT", "VCADCMN.TXT"};
    for (int i = 0; i < 3; ++i) {
        CString path = prog;
        VFileAddName(path, names[i]);
        // Cleared first, so that reading again starts from an empty list.
        m_opsList[i].Clear();
        m_opsList[i].Read(path);
    }
    // The user's own list comes from the local folder, the three above from the program folder.
    CString user = VSysGetLocalPath(3);
    VFileAddName(user, "VCADUSER.TXT");
    m_opsList[VCADFRAME_USER].Clear();
    m_opsList[VCADFRAME_USER].Read(user);
}

void CMainFrame::CreateTaskPanels()
{
    struct PanelDef {
        int pane;
        VCADFRAME_OPSLIST list;
        int groupBase;
        const char* section;
        bool loose;
    };
    const PanelDef defs[] = {{300, VCADFRAME_CALC, 30001, "CALCLIST", false},
                             {316, VCADFRAME_OPS, 30101, "CMDLIST", false},
                             {321, VCADFRAME_USER, 30201, "USERLIST", true}};
    for (const PanelDef& def : defs) {
        QDockWidget* pane = GetPane(def.pane);
        // A pane that was not made gets no panel, and the fill methods below test for that.
        if (!pane) continue;
        auto* panel = new VCadTaskPanel(pane, def.groupBase, def.section, def.loose);
        panel->setObjectName(QString::fromLatin1("taskPanel%1").arg(def.pane));
        // A pick in a panel goes straight to OnRunCommand, while menu and tool bar picks go
        // through OnMenuCommand.
        panel->onRun = [this](UINT id) { OnRunCommand(id); };
        // Takes the place of the plain widget AddPane put into the pane.
        pane->setWidget(panel);
        m_taskPanels[def.pane] = panel;
    }
    FillCalcCmdPanel();
    FillGenCmdPanel();
    FillUserCmdPanel();
}

void CMainFrame::FillCalcCmdPanel()
{
    if (VCadTaskPanel* panel = GetTaskPanel(300)) panel->Fill(m_opsList[VCADFRAME_CALC]);
}

void CMainFrame::FillGenCmdPanel()
{
    if (VCadTaskPanel* panel = GetTaskPanel(316)) panel->Fill(m_opsList[VCADFRAME_OPS]);
}

void CMainFrame::FillUserCmdPanel()
{
    if (VCadTaskPanel* panel = GetTaskPanel(321)) panel->Fill(m_opsList[VCADFRAME_USER]);
}

VCadTaskPanel* CMainFrame::GetTaskPanel(int paneId) const
{
    const auto it = m_taskPanels.find(paneId);
    return it == m_taskPanels.end() ? nullptr : it->second;
}

QToolBar* CMainFrame::GetToolBar(int resourceId) const
{
    const auto it = m_toolBars.find(resourceId);
    return it == m_toolBars.end() ? nullptr : it->second;
}

// Looks up with find, because the [] operator would add a null entry for an unknown id, and
// EnsurePanes would then count that pane as present.
QDockWidget* CMainFrame::GetPane(int id) const
{
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second;
}

QLabel* CMainFrame::GetStatusPane(int index) const
{
    // An index outside the fields gives null, which the callers test before setting a text.
    return index >= 0 && index < static_cast<int>(m_statusPanes.size()) ? m_statusPanes[index] : nullptr;
}

// ---------------------------------------------------------------- placement and closing

QRect VCadFramePlacement(const QRect& stored)
{
    // The screen that shows most of the stored frame; the primary one when none shows any of it.
    QRect area = VWorkAreaShowing(stored.isValid() ? stored : QRect());
    if (area.isEmpty()) area = QRect(0, 0, kFrameLeastWidth, kFrameLeastHeight);
    // On a screen smaller than the least frame size the screen's own size is the limit, so the two
    // bounds on the size below cannot contradict each other.
    const QSize least(std::min(kFrameLeastWidth, area.width()), std::min(kFrameLeastHeight, area.height()));
    QSize size = stored.isValid() ? stored.size() : area.size() * kFrameFirstShare;
    size = size.expandedTo(least).boundedTo(area.size());
    QPoint at = stored.isValid() ? stored.topLeft()
                                 : QPoint(area.x() + (area.width() - size.width()) / 2,
                                          area.y() + (area.height() - size.height()) / 2);
    // The size is already no larger than the area, so the upper limit is not below the lower one,
    // as std::clamp demands. On an area from 0 with width 1920, a frame 1000 wide stored at 1500
    // moves to 920.
    at.setX(std::clamp(at.x(), area.left(), area.left() + area.width() - size.width()));
    at.setY(std::clamp(at.y(), area.top(), area.top() + area.height() - size.height()));
    return QRect(at, size);
}

// With save set it writes the frame's rectangle and state; otherwise it reads them, places the
// frame and leaves in m_showCmd how it is to be shown.
void CMainFrame::WindowPlacement(int save)
{
    const char* const sec = "MAINFRM0";
    const char* const ent = "WNDPOS";
    if (save) {
        // A maximised or minimised frame keeps the placement it goes back to.
        const QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
        const DWORD show = isMaximized() ? 3 : isMinimized() ? 2 : 1;
        VSysSetUserReg(sec, ent, "cretc_l", static_cast<DWORD>(g.left()));
        // Stored as left plus width, since QRect::right() is one less. Left 100 and width 800
        // store 900, and the reading side gets 900 - 100 = 800 back.
        VSysSetUserReg(sec, ent, "cretc_r", static_cast<DWORD>(g.left() + g.width()));
        VSysSetUserReg(sec, ent, "cretc_t", static_cast<DWORD>(g.top()));
        VSysSetUserReg(sec, ent, "cretc_b", static_cast<DWORD>(g.top() + g.height()));
        VSysSetUserReg(sec, ent, "showCmd", show);
        return;
    }
    m_showCmd = 1;
    DWORD l = 0, r = 0, t = 0, b = 0, show = 0;
    // The rectangle counts only when all four edges could be read; a partial one is treated as
    // none.
    const bool stored = VSysGetUserReg(sec, ent, "cretc_l", &l) && VSysGetUserReg(sec, ent, "cretc_r", &r) &&
                        VSysGetUserReg(sec, ent, "cretc_t", &t) && VSysGetUserReg(sec, ent, "cretc_b", &b);
    VSysGetUserReg(sec, ent, "showCmd", &show);
    // The values are kept as unsigned numbers; a frame left of or above the first screen stored
    // negative ones.
    const int x = static_cast<int>(l), y = static_cast<int>(t);
    // The cast brings negative edges back: -8 is stored as 4294967288 and becomes -8 again.
    const QRect wanted(x, y, static_cast<int>(r) - x, static_cast<int>(b) - y);
    m_placed = VCadFramePlacement(stored && show <= 9 ? wanted : QRect());
    setGeometry(m_placed);
    // The frame starts normally when no rectangle was stored, for a value above 9 and for 1, 4, 5
    // and 8; other stored values start it maximised.
    if (stored && show <= 9 && !(show == 1 || show == 4 || show == 5 || show == 8)) m_showCmd = 3;
}

void CMainFrame::KeepOnScreen()
{
    // The view was laid out while the frame was hidden, when it could not leave the rulers' strip
    // free; laid out again now, its picture covers the whole client area.
    if (m_client) m_client->RecalcLayout(TRUE);
    if (isMaximized() || isMinimized() || !screen()) return;
    // The decorations are known once the window is shown; the placement then takes them in.
    const QRect area = screen()->availableGeometry();
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (area.contains(outer)) return;
    // What the title bar and borders add: an outer size of 816 x 639 around 800 x 600 gives 16 and
    // 39. The size below is limited by the area less these, so that the whole window fits.
    const int dw = outer.width() - inner.width(), dh = outer.height() - inner.height();
    const QSize size = inner.size().boundedTo(area.size() - QSize(dw, dh));
    const int x = std::clamp(outer.left(), area.left(), area.left() + area.width() - size.width() - dw);
    const int y = std::clamp(outer.top(), area.top(), area.top() + area.height() - size.height() - dh);
    // The clamped point is the outer corner, while setGeometry wants the inner one, so the offset
    // between them is added back. m_placed is set before the move because changeEvent and
    // FitShownWindow compare against it to tell this placement from one the user gave.
    m_placed = QRect(QPoint(x + inner.left() - outer.left(), y + inner.top() - outer.top()), size);
    setGeometry(m_placed);
}

void CMainFrame::FitWhenShown(QWidget* window)
{
    if (!window) return;
    // A window the system already shows is fitted at once, and again when it answers.
    if (window->windowHandle() && window->windowHandle()->isExposed()) {
        if (window == this)
            KeepOnScreen();
        else
            VKeepFloatingOnScreen(*this);
    }
    // A window already waiting is not added twice. The entries are QPointers, which turn null when
    // the window is deleted, and FitShownWindow drops such entries.
    for (const QPointer<QWidget>& w : m_fitWhenShown)
        if (w == window) return;
    m_fitWhenShown.emplace_back(window);
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isVisible() || !screen()) return;
    const Qt::WindowStates large = Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    // Goes on only when the frame leaves the maximised or full-screen state for a normal one;
    // going down to minimised does not count.
    if (!(was & large) || (windowState() & (large | Qt::WindowMinimized))) return;
    // Back from maximised to the place the stored placement gave: one from a larger screen may
    // reach past this one, title bar first. A place the user gave it is the user's.
    if (geometry().size() == m_placed.size() || frameGeometry().size() == screen()->availableGeometry().size())
        FitWhenShown(this);
}

void CMainFrame::FitShownWindow(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_fitWhenShown.empty() || (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize)) return;
    for (auto it = m_fitWhenShown.begin(); it != m_fitWhenShown.end(); ++it) {
        QWidget* w = *it;
        if (!w) {
            // Erasing makes the iterator invalid, so each branch that erases leaves the loop with
            // a return; further windows wait for the next event.
            m_fitWhenShown.erase(it);
            return;
        }
        // The event may come to the widget or to its native window, so both are compared.
        if (watched != w && watched != w->windowHandle()) continue;
        if (w != this) {
            // A floating pane, once its window shows.
            if (type != QEvent::Expose || !w->windowHandle() || !w->windowHandle()->isExposed()) return;
            m_fitWhenShown.erase(it);
            VKeepFloatingOnScreen(*this);
            return;
        }
        // The frame: still maximised, or not yet placed where its decorations are known.
        if (windowState() != Qt::WindowNoState || frameGeometry() == geometry() || !screen()) return;
        // The state already reads normal but the frame still has the size of the whole work area;
        // it stays on the list until a later event brings the final size.
        if (frameGeometry().size() == screen()->availableGeometry().size()) return;
        // Taken off the list before the move, because setGeometry sends new move and resize events
        // that would otherwise find the frame still waiting.
        m_fitWhenShown.erase(it);
        // A place somebody else gave it since is theirs.
        if (geometry().size() == m_placed.size()) KeepOnScreen();
        return;
    }
}

void CMainFrame::SaveFrameState()
{
    WindowPlacement(1);
    for (int pane : {300, 316, 321})
        if (VCadTaskPanel* panel = GetTaskPanel(pane)) panel->SaveExpanded();
    SaveCommandBars();
    // Covers the places of both bars and panes, matched by object name at the next start.
    const QByteArray state = saveState();
    VSysSetUserReg(kFrameRegApp, kFrameRegSection, LayoutName(), state.constData(), static_cast<DWORD>(state.size()));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_view) {
        // A no to either question ignores the event and returns before anything is stored, so the
        // frame goes on as before. Unsaved data is asked about first, running commands after it.
        if (m_doc && m_doc->modified &&
            VMessageBox(this, "データ更新されています。終了してよろしいですか。", "終了",
                        MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES) {
            event->ignore();
            return;
        }
        if (m_view->IsCmdBusy()) {
            if (VMessageBox(this, "コマンド起動中です。終了してよろしいですか。", "終了",
                            MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES) {
                event->ignore();
                return;
            }
            // The commands end before the layout is saved.
            m_view->CmdQuit(-101);
        }
    }
    // From here every window puts its place back: what the settings store cannot take is told
    // once, when the program has put back the last of them.
    VSysRegBeginClose();
    SaveFrameState();
    event->accept();
}

void CMainFrame::SetStatusTexts(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef& info)
{
    const CString* texts[5] = {&info.x, &info.y, &info.z, &info.snap, &info.job};
    // The five values go to fields 13, 15, 17, 19 and 21, the ones after the captions X, Y, Z,
    // Snap and Job.
    for (int i = 0; i < 5; ++i)
        if (QLabel* field = GetStatusPane(13 + 2 * i)) field->setText(VToQString(*texts[i]));
}

// Writes the coordinate system to fields 1 to 5 and the page's paper, scale and rotation to 7, 9
// and 11. Without a document nothing changes; without a current page just the first five are
// renewed.
void CMainFrame::UpdateStatusInfo()
{
    if (!m_doc) return;
    auto set = [this](int pane, const CString& text) {
        if (QLabel* field = GetStatusPane(pane)) field->setText(VToQString(text));
    };
    const VRound r4(4, 5, 1);
    auto angleText = [&r4](const double& radians) {
        VDms a;
        a.SetRad(radians);
        CString text;
        r4.ToText(a, &text, 1);
        return text;
    };
    set(1, m_doc->keiPrm.datum ? "世界測地系" : "日本測地系");
    CString zone;
    if (m_doc->keiNo == 0)
        zone = "原点";
    else
        zone.Format("%d系", static_cast<int>(m_doc->keiNo));
    set(2, zone);
    set(3, angleText(m_doc->keiPrm.B0));
    set(4, angleText(m_doc->keiPrm.L0));
    CString scale;
    r4.ToText(m_doc->keiPrm.m0, &scale);
    set(5, scale);
    VCadPage* page = m_view ? m_view->GetCurrentPage() : nullptr;
    if (!page) return;
    if (page->paper) set(7, page->paper->Name());
    VCMat* mat = m_view->m_docMgr.GetMat(-1, -2);
    // Without a matrix the fields show a scale of 1 and an angle of 0.
    if (!mat) {
        set(9, "1");
        set(11, angleText(0));
        return;
    }
    const double twoPi = 2 * GetPI();
    // Shows the turn opposite to the matrix angle, brought into 0 to 2 pi: a matrix angle of 0.5
    // gives -0.5 and, with 2 pi added, about 5.783.
    double turn = std::fmod(-mat->GetVGMat().GetAngle(), twoPi);
    if (turn < 0) turn += twoPi;
    set(11, angleText(turn));
    const double sx = mat->GetVGMat().GetScaleX();
    CString text("1/");
    // A factor of 2 gives 1000 / 2 = 500 as the number after "1/". The test keeps a factor of 0
    // out of the division and leaves the bare "1/".
    if (sx > 0) {
        CString value;
        VRound(3, 5, 1).ToText(1000.0 / sx, &value);
        text += value;
    }
    set(9, text);
}

// Brings title, calculation work, ruler, view and panes in line with the document's current page.
// The panes come last, when the calculation work and the view they show are already those of the
// new page.
void CMainFrame::ResetPageView()
{
    if (!m_view) return;
    m_docTitle = m_doc && !m_doc->path.IsEmpty() ? VFileGetPathFromFileName(m_doc->path) : CString("新規");
    setWindowTitle(VToQString(m_docTitle) + QString::fromLatin1(" - AlvaneCAD"));
    // A page number outside the document leaves the calculation work untouched, while the view and
    // the panes are still refreshed.
    if (m_doc && m_doc->curPage >= 0 && m_doc->curPage < m_doc->GetPageNum()) {
        VCadPage* page = m_doc->GetPage(m_doc->curPage);
        m_calcWork.Init(page ? page->cdb.get() : nullptr);
        m_view->m_docMgr.ResetData(5);
        m_view->m_docMgr.ResetData(6);
    }
    UpdateRuler();
    m_view->UpdateView();
    m_view->UpdataDrawDataBmp(1);
    m_view->Invalidate();
    // The parts are made late in OnCreate, so they may not exist yet when this runs.
    if (m_paneParts) m_paneParts->OnResetPage();
    if (m_attrParts) m_attrParts->OnResetPage();
}

// Sets up the calculation work again and tells the pane parts, leaving title, view and attribute
// panes alone. Unlike in ResetPageView, a page number out of range starts the work with null.
void CMainFrame::ReloadCalcWorks()
{
    VCadPage* page =
        m_doc && m_doc->curPage >= 0 && m_doc->curPage < m_doc->GetPageNum() ? m_doc->GetPage(m_doc->curPage) : nullptr;
    m_calcWork.Init(page ? page->cdb.get() : nullptr);
    if (m_paneParts) m_paneParts->OnResetPage();
}

void CMainFrame::OnSelectionChanged()
{
    // The state of menus and bars is renewed at once here, without waiting for the timer's next
    // turn.
    UpdateCommandUI();
    if (m_paneParts) m_paneParts->OnSelectionChanged();
    if (m_attrParts) m_attrParts->OnSelectionChanged();
}

int CMainFrame::OnFrameCommand(UINT id) { return VCadRunAction(this, id); }
