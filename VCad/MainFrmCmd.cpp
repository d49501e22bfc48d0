// Command routing of the frame: every id of the menus, bars and accelerators goes to its action
// (VCadActions.h); the pane commands, the recent-file list, the help context and the pane table.

#include "MainFrm.h"

#include "MainFrmPanes.h"
#include "SetUserCmdDlg.h"
#include "VCadActions.h"
#include "VCadApp.h"
#include "VCadFrameMenu.h"
#include "VCadPaneScroll.h"
#include "VCadTaskPanel.h"
#include "VCadView.h"
#include "VCmdCalcPanelDlg.h"

#include "CCmdUI.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadOpsEvent.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VGMatrix.h"
#include "VMessageBox.h"
#include "VSysEnv.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kRecentSection = "Recent File List";

// While the frame brings every action up to date, which asks for thousands of ids, the common
// list is looked up through an index of it made for that pass; the list cannot change meanwhile.
struct PlugInIndex {
    const CMainFrame* frame = nullptr;
    // Each id once, with whether its first entry in the list names a plug-in; sorted by id.
    std::vector<std::pair<UINT, bool>> ids;
};
PlugInIndex* g_plugInPass = nullptr;

class PlugInPass {
public:
    PlugInPass(const CMainFrame* frame, const VCadOpsList& common)
    {
        m_index.frame = frame;
        std::vector<std::pair<UINT, int>> order;
        order.reserve(static_cast<size_t>(common.GetNum()));
        for (int i = 0; i < common.GetNum(); ++i) order.emplace_back(common.Id(i), i);
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && order[i].first == order[i - 1].first) continue;
            const CString* dll = common.CmdDLL(order[i].second);
            m_index.ids.emplace_back(order[i].first, dll && !dll->IsEmpty());
        }
        m_outer = g_plugInPass;
        g_plugInPass = &m_index;
    }
    PlugInPass(const PlugInPass&) = delete;
    PlugInPass& operator=(const PlugInPass&) = delete;
    ~PlugInPass() { g_plugInPass = m_outer; }

private:
    PlugInIndex m_index;
    PlugInIndex* m_outer = nullptr;
};

} // namespace

UINT VCadHelpContextOf(UINT context)
{
    // The decimal digits of the context are read as a hexadecimal number.
    CString text;
    text.Format("%u", context);
    return static_cast<UINT>(std::strtoul(text.GetString(), nullptr, 16));
}

// ---------------------------------------------------------------- routing

void CMainFrame::FoldBars()
{
    // Qt offers no call that folds a bar: its » button, clicked while the bar is unfolded, does.
    for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
        if (more && more->isCheckable() && more->isChecked()) more->click();
    }
}

int CMainFrame::OnMenuCommand(UINT id)
{
    // A bar unfolded by its » folds up with the choice made on it or in one of its flyouts, as
    // the flyout itself closes: left open it lay over what the command opens, taking its clicks.
    FoldBars();
    const int handled = VCadRunAction(this, id);
    UpdateCommandUI();
    return handled;
}

int CMainFrame::IsPlugInCommand(UINT id) const
{
    if (g_plugInPass && g_plugInPass->frame == this) {
        const auto& ids = g_plugInPass->ids;
        const auto at = std::lower_bound(ids.begin(), ids.end(), id,
                                         [](const std::pair<UINT, bool>& e, UINT v) { return e.first < v; });
        return at != ids.end() && at->first == id && at->second ? 1 : 0;
    }
    const VCadOpsList& common = m_opsList[VCADFRAME_CMN];
    const int idx = common.IdToIdx(id);
    const CString* dll = idx >= 0 ? common.CmdDLL(idx) : nullptr;
    return dll && !dll->IsEmpty() ? 1 : 0;
}

int CMainFrame::IsHelpInstalled() const
{
    // Asked on every update of the actions: the help file's name is made again only when the
    // program folder changed, while whether it exists is asked each time.
    static CString lastFolder;
    static QString lastFile;
    const CString folder = VSysGetProgPath(3);
    if (lastFile.isEmpty() || folder != lastFolder) {
        CString path = folder;
        VFileAddName(path, "ALVANECADオンラインヘルプ.chm");
        lastFile = QFile::decodeName(QByteArray::fromStdString(VPathToNative(path)));
        lastFolder = folder;
    }
    return QFile::exists(lastFile) ? 1 : 0;
}

bool CMainFrame::UpdateCommand(CCmdUI* ui) { return VCadUpdateAction(this, ui) != 0; }

int CMainFrame::IsPaneLocked(int id)
{
    const PaneSlot* slot = FindPaneSlot(id);
    return slot && slot->locked ? 1 : 0;
}

int CMainFrame::IsCommandEnabled(UINT id)
{
    CCmdUI ui(id);
    UpdateCommand(&ui);
    return ui.m_bEnabled ? 1 : 0;
}

void CMainFrame::UpdateCommandUI()
{
    const PlugInPass pass(this, m_opsList[VCADFRAME_CMN]);
    for (const auto& [id, action] : m_actions) {
        CCmdUI ui(id);
        const bool checkable = UpdateCommand(&ui);
        action->setEnabled(ui.m_bEnabled != 0);
        if (checkable) action->setCheckable(true);
        if (action->isCheckable()) action->setChecked(ui.m_nCheck != 0);
    }
    // The group popups of the command bars hold commands of the lists.
    for (const auto& [groupId, button] : m_groupButtons) {
        QMenu* group = button->menu();
        if (!group) continue;
        for (QAction* a : group->actions())
            if (!a->isSeparator()) a->setEnabled(IsCommandEnabled(a->data().toUInt()) != 0);
    }
}

void CMainFrame::OnUserCmdList()
{
    struct HelpMark {
        CMainFrame* frame;
        explicit HelpMark(CMainFrame* f) : frame(f) { frame->SetHelpInProgress(33034); }
        ~HelpMark() { frame->SetHelpInProgress(0); }
    } mark(this);
    CString path = VSysGetLocalPath(3);
    VFileAddName(path, "VCADUSER.TXT");
    // The editor changes the list it is given at once, so it gets a fresh copy of the file.
    VCadOpsList fresh;
    fresh.Read(path);
    if (VCadUserCmdListSet("ユーザーコマンドリスト", &m_opsList[VCADFRAME_OPS], &m_opsList[VCADFRAME_CALC], &fresh,
                           this) != 1)
        return;
    if (!fresh.Write(path)) {
        VMessageBox(this, "ユーザーコマンドリストの書き込みに失敗しました。", "ユーザーコマンド設定",
                    MB_OK | MB_ICONERROR);
        return;
    }
    m_opsList[VCADFRAME_USER].Clear();
    m_opsList[VCADFRAME_USER].Read(path);
    FillUserCmdPanel();
}

void CMainFrame::ShowPane(QDockWidget* pane)
{
    if (!pane) return;
    pane->show();
    pane->raise();
    KeepPanesOpen();
}

void CMainFrame::OnPaneCommand(UINT id)
{
    QDockWidget* pane = GetPane(static_cast<int>(id));
    const PaneSlot* slot = FindPaneSlot(static_cast<int>(id));
    if (!pane || (slot && slot->locked)) return;
    if (pane->isHidden())
        ShowPane(pane);
    else
        pane->close();
}

// ---------------------------------------------------------------- help

UINT CMainFrame::GetHelpContext() const
{
    UINT context = m_helpInProgress;
    if (!context && m_view && m_view->IsCmdBusy()) {
        const auto* top = dynamic_cast<const VCadOpsEvent*>(m_view->GetCmdEvent(m_view->GetCmdEventNum() - 1));
        if (top && top->GetHelpId() != 0) context = top->GetHelpId() + 10000;
    }
    // The main window's topic.
    if (!context) return 0x20080;
    return VCadHelpContextOf(context);
}

void CMainFrame::HtmlHelp(UINT_PTR, UINT)
{
    const UINT context = GetHelpContext();
    CString path = VSysGetProgPath(3);
    VFileAddName(path, "ALVANECADオンラインヘルプ.chm");
    m_lastHelpContext = context;
    const QString file = QFile::decodeName(QByteArray::fromStdString(VPathToNative(path)));
    if (VCadFrameOpenUrl(QUrl::fromLocalFile(file))) return;
    CString text;
    text.Format("ヘルプファイルを開くことができません。\n%s", path.GetString());
    VMessageBox(this, text, "ヘルプ", MB_OK | MB_ICONWARNING);
}

bool CMainFrame::IsPaneDialog(const QObject* o) const
{
    const auto* dlg = qobject_cast<const QDialog*>(o);
    if (!dlg || dlg->isWindow()) return false;
    for (const QWidget* w = dlg->parentWidget(); w; w = w->parentWidget()) {
        if (const auto* pane = qobject_cast<const QDockWidget*>(w)) return pane->parentWidget() == this;
        if (w->isWindow()) break;
    }
    return false;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    FitShownWindow(watched, event);
    if (event->type() == QEvent::Resize && watched == static_cast<QObject*>(statusBar())) FitStatusPrompt();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 opens the help of whatever runs, also from a dialog over the frame.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && watched->isWidgetType() &&
            !key->isAutoRepeat()) {
            HtmlHelp(0, 0x000F);
            return true;
        }
        // A dialog that fills a pane would close itself on Escape and leave the pane an empty
        // strip that no drag brings back: inside a pane, Escape is nobody's to close.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && IsPaneDialog(watched)) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- recent files

void CMainFrame::ReadRecentFiles()
{
    m_recentFiles.clear();
    m_recentImageCmds.clear();
    for (int i = 1; i <= VCADMENU_RECENT_MAX; ++i) {
        CString name, use, path;
        name.Format("File%d", i);
        use.Format("ImageCmd%d", i);
        if (!VSysGetUserReg("ALVANECAD", kRecentSection, name, &path) || path.IsEmpty()) break;
        DWORD cmd = 0;
        if (!VSysGetUserReg("ALVANECAD", kRecentSection, use, &cmd)) cmd = 0;
        m_recentFiles.push_back(path);
        m_recentImageCmds.push_back(cmd == 20030 || cmd == 20099 ? static_cast<int>(cmd) : 0);
    }
    RefreshRecentMenu();
}

void CMainFrame::WriteRecentFiles() const
{
    // Each entry moves down a place and takes its picture's way along: the list's twenty values
    // replace the store once, not once a value.
    const VSysRegBatch batch;
    for (int i = 1; i <= VCADMENU_RECENT_MAX; ++i) {
        CString name, use;
        name.Format("File%d", i);
        use.Format("ImageCmd%d", i);
        const size_t k = static_cast<size_t>(i - 1);
        const bool held = k < m_recentFiles.size();
        VSysSetUserReg("ALVANECAD", kRecentSection, name, held ? m_recentFiles[k] : CString());
        VSysSetUserReg("ALVANECAD", kRecentSection, use, static_cast<DWORD>(held ? m_recentImageCmds[k] : 0));
    }
}

void CMainFrame::AddToRecentFileList(const CString& path, int imageCmd)
{
    if (path.IsEmpty()) return;
    for (size_t i = 0; i < m_recentFiles.size(); ++i) {
        if (m_recentFiles[i] == path) {
            // Opened again by any way, a picture does what its first use did.
            if (m_recentImageCmds[i]) imageCmd = m_recentImageCmds[i];
            m_recentFiles.erase(m_recentFiles.begin() + static_cast<long>(i));
            m_recentImageCmds.erase(m_recentImageCmds.begin() + static_cast<long>(i));
            break;
        }
    }
    m_recentFiles.insert(m_recentFiles.begin(), path);
    m_recentImageCmds.insert(m_recentImageCmds.begin(), imageCmd);
    if (m_recentFiles.size() > static_cast<size_t>(VCADMENU_RECENT_MAX)) {
        m_recentFiles.resize(VCADMENU_RECENT_MAX);
        m_recentImageCmds.resize(VCADMENU_RECENT_MAX);
    }
    WriteRecentFiles();
    RefreshRecentMenu();
}

int CMainFrame::RecentImageCmd(const CString& path) const
{
    for (size_t i = 0; i < m_recentFiles.size(); ++i)
        if (m_recentFiles[i] == path) return m_recentImageCmds[i] ? m_recentImageCmds[i] : 20030;
    return 0;
}

void CMainFrame::RefreshRecentMenu()
{
    for (size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* a = m_recentActions[i];
        if (i < m_recentFiles.size()) {
            a->setText(QString::fromLatin1("&%1 ").arg(i + 1) + VToQString(m_recentFiles[i]));
            a->setEnabled(true);
            a->setVisible(true);
        } else if (i == 0) {
            // An empty list shows its place, greyed.
            a->setText(VToQString("最近使ったファイル"));
            a->setEnabled(false);
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

// ---------------------------------------------------------------- pane table, rulers, bars

void CMainFrame::FillPaneTable()
{
    m_paneTable.clear();
    // The table's order; the empty slot (id 0) answers no id.
    const int ids[] = {300, 301, 313, 303, 304, 306, 0,   307, 308, 309, 310, 311, 312,
                       340, 341, 342, 343, 316, 314, 315, 317, 318, 319, 320, 321};
    for (int id : ids) {
        PaneSlot slot;
        slot.id = id;
        slot.locked = IsCmdPane(id);
        if (VCadTaskPanel* panel = GetTaskPanel(id)) {
            slot.wnd = panel;
            slot.widget = panel;
        }
        m_paneTable.push_back(slot);
    }
}

void CMainFrame::AttachSlotWindow(PaneSlot& slot)
{
    QDockWidget* pane = GetPane(slot.id);
    QWidget* w = slot.widget;
    if (!pane || !w || PaneWindow(pane) == w) return;
    // The pane's own content waits, hidden, for the window to go again.
    if (QWidget* own = pane->widget()) m_paneContent[slot.id] = own;
    if (IsCmdPane(slot.id) && w->sizeHint().isValid()) {
        // A command's form keeps its size in a smaller pane and scrolls there; the pane then never
        // has to grow over the drawing to show it.
        auto* scroll = new VCadPaneScroll(pane);
        scroll->setWidget(w);
        pane->setWidget(scroll);
    } else {
        pane->setWidget(w);
    }
    w->show();
    // A command's window comes in while its pane is unlocked: the column opens to its size then.
    if (IsCmdPane(slot.id) && !pane->isFloating()) ArrangeCmdPanes();
}

namespace {

const char* const kCmdPaneSection = "VCADCMDPANE";

// Each kind of window its own width: a traverse's grid wants more room than a small dialog.
CString CmdPaneWidthName(const QWidget* w) { return CString(w->metaObject()->className()); }

// A pane opened to fit its window takes at most this share of the frame, so that the drawing
// keeps the rest; a monitor, which asks for no size, opens at the smaller share.
constexpr double kCmdPaneShare = 0.45;
constexpr double kMonitorShare = 0.25;
// Under this a pane shows little more than its title bar.
constexpr int kCmdPaneLeast = 120;
// A monitor or list stacked under the form keeps a height worth looking at, title bar included.
constexpr int kCmdPaneStackLeast = 160;
// The calc display's share of the column it shares with the calc works at a first start.
constexpr int kPreviewHeight = 200;

bool IsSideArea(Qt::DockWidgetArea area) { return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea; }

} // namespace

QWidget* CMainFrame::PaneWindow(const QDockWidget* pane)
{
    QWidget* w = pane ? pane->widget() : nullptr;
    if (auto* scroll = qobject_cast<VCadPaneScroll*>(w)) return scroll->widget();
    return w;
}

bool CMainFrame::IsCmdPane(int id) { return id >= VDOCMGR_PANEL_CMD1 && id <= VDOCMGR_PANEL_CMD4; }

void CMainFrame::FitCmdPane(QDockWidget* pane, QWidget* w)
{
    const bool side = IsSideArea(dockWidgetArea(pane));
    // Shares of the frame, not of the screen: the same window then gets the same layout on any
    // display, and a wide screen cannot give the pane the whole window.
    const int room = side ? width() : height();
    std::int32_t size = 0;
    const bool stored =
        side && VSysGetUserReg(kCmdPaneSection, "Width", CmdPaneWidthName(w), &size, sizeof size) && size > 0;
    if (stored) {
        size = std::min<std::int32_t>(size, room - kCmdPaneLeast);
    } else {
        const QSize asked = w->sizeHint();
        if (side ? asked.width() > 0 : asked.height() > 0) {
            // The pane's own hint is the window's with the pane's frame and title bar added.
            const QSize whole = pane->sizeHint();
            size = side ? whole.width() : whole.height();
        } else {
            size = static_cast<std::int32_t>(room * kMonitorShare);
        }
        size = std::min<std::int32_t>(size, static_cast<std::int32_t>(room * kCmdPaneShare));
    }
    if (side) {
        // Panes on both sides together leave the drawing a third of the window.
        int others = 0;
        for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (d != pane && d->isVisible() && !d->isFloating() && IsSideArea(dockWidgetArea(d)) &&
                dockWidgetArea(d) != dockWidgetArea(pane))
                others = std::max(others, d->width());
        size = std::min<std::int32_t>(size, room - others - room / 3);
    }
    size = std::max<std::int32_t>(size, kCmdPaneLeast);
    resizeDocks({pane}, {size}, side ? Qt::Horizontal : Qt::Vertical);
    m_cmdPaneFitted[pane] = size;
    // A form taller than the pane scrolls: the vertical bar takes its width from the form, which
    // would then scroll sideways too, so a pane that has the room grows by the bar.
    auto* scroll = qobject_cast<VCadPaneScroll*>(pane->widget());
    // The width the user left the pane at stays, scroll bar or not.
    if (!side || !isVisible() || stored) return;
    layout()->activate();
    m_cmdPaneFitted[pane] = pane->width();
    if (!scroll || !scroll->widget()) return;
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const QSize form = scroll->widget()->minimumSize();
    const QSize shown = scroll->maximumViewportSize();
    if (form.height() <= shown.height() || form.width() + bar <= shown.width()) return;
    const int wider =
        std::min<int>(pane->width() + form.width() + bar - shown.width(), static_cast<int>(room * kCmdPaneShare));
    if (wider <= pane->width()) return;
    resizeDocks({pane}, {wider}, Qt::Horizontal);
    layout()->activate();
    m_cmdPaneFitted[pane] = pane->width();
}

QDockWidget* CMainFrame::FrontOfGroup(QDockWidget* pane) const
{
    QList<QDockWidget*> group = tabifiedDockWidgets(pane);
    group.prepend(pane);
    for (QDockWidget* p : group)
        if (!p->isHidden() && p->isVisible() && !p->geometry().isEmpty() && rect().intersects(p->geometry())) return p;
    return nullptr;
}

void CMainFrame::ReopenCollapsedCmdPanes()
{
    // The panes' places as the restored layout gives them, not as they were before it.
    if (isVisible()) layout()->activate();
    for (const PaneSlot& slot : m_paneTable) {
        QDockWidget* pane = IsCmdPane(slot.id) ? GetPane(slot.id) : nullptr;
        if (!pane || !slot.widget || PaneWindow(pane) != slot.widget || pane->isHidden() || pane->isFloating())
            continue;
        // A pane tabbed behind another lies out of the frame, at no size of its own: its group
        // shows through the one in front. A group with none in front (its place no higher than
        // its tabs) shows nothing of any of them, and clicking a tab changes nothing.
        const QDockWidget* shown = isVisible() ? FrontOfGroup(pane) : pane;
        if (!shown || std::min(shown->width(), shown->height()) < kCmdPaneLeast) {
            ArrangeCmdPanes();
            return;
        }
    }
}

QDockWidget* CMainFrame::CmdPanes(std::vector<QDockWidget*>* panes) const
{
    QDockWidget* lead = nullptr;
    QDockWidget* first = nullptr;
    for (const PaneSlot& slot : m_paneTable) {
        QDockWidget* pane = IsCmdPane(slot.id) ? GetPane(slot.id) : nullptr;
        if (!pane || !slot.widget || PaneWindow(pane) != slot.widget || pane->isHidden() || pane->isFloating())
            continue;
        if (panes) panes->push_back(pane);
        if (!first) first = pane;
        // The form the user types into leads; a command without one is led by its first window
        // that asks for a size (a monitor asks for none).
        if (qobject_cast<VCmdCalcPanelDlg*>(slot.widget) &&
            (!lead || !qobject_cast<VCmdCalcPanelDlg*>(PaneWindow(lead))))
            lead = pane;
        else if (!lead && slot.widget->sizeHint().isValid())
            lead = pane;
    }
    return lead ? lead : first;
}

void CMainFrame::RaiseCmdForm()
{
    QDockWidget* lead = CmdPanes(nullptr);
    if (lead && isVisible() && !rect().intersects(lead->geometry())) {
        lead->raise();
        layout()->activate();
    }
}

void CMainFrame::RaisePaneOf(QWidget* focus)
{
    if (!focus || focus->window() != this || !isVisible()) return;
    for (QWidget* w = focus->parentWidget(); w && w != this; w = w->parentWidget()) {
        auto* pane = qobject_cast<QDockWidget*>(w);
        if (!pane) continue;
        // A pane tabbed behind another lies out of the frame.
        if (pane->parentWidget() == this && !pane->isFloating() && !rect().intersects(pane->geometry())) {
            pane->raise();
            layout()->activate();
        }
        return;
    }
}

void CMainFrame::ArrangeCmdPanes()
{
    std::vector<QDockWidget*> panes;
    QDockWidget* lead = CmdPanes(&panes);
    if (!lead) return;
    std::vector<QDockWidget*> others;
    for (QDockWidget* p : panes)
        if (p != lead) {
            others.push_back(p);
            m_cmdPaneFitted.erase(p);
        }

    addDockWidget(Qt::LeftDockWidgetArea, lead, Qt::Vertical);
    QDockWidget* above = lead;
    for (QDockWidget* p : others) {
        splitDockWidget(above, p, Qt::Vertical);
        above = p;
    }
    FitCmdPane(lead, PaneWindow(lead));
    if (others.empty() || !isVisible()) return;
    // The column runs from under the bars at the top to the bars and status bar at the bottom;
    // the docks' own geometry lags behind a move until the frame lays itself out again.
    int top = menuBar() && menuBar()->isVisible() ? menuBar()->geometry().bottom() + 1 : 0;
    int bottom = statusBar() && statusBar()->isVisible() ? statusBar()->geometry().top() : height();
    for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden() || bar->isFloating()) continue;
        if (toolBarArea(bar) == Qt::TopToolBarArea) top = std::max(top, bar->geometry().bottom() + 1);
        if (toolBarArea(bar) == Qt::BottomToolBarArea) bottom = std::min(bottom, bar->geometry().top());
    }
    const int n = static_cast<int>(others.size());
    // The splitters between the stacked panes take their share of the column: sizes that
    // leave none for them come back a few pixels short each, under the least a pane keeps.
    const int splitter = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const int column = bottom - top - n * splitter;
    const int wanted = lead->sizeHint().height();
    const int spare = column - wanted;
    QList<QDockWidget*> docks{lead};
    QList<int> sizes;
    if (n == 1 || spare >= n * kCmdPaneStackLeast) {
        // A stack: the form as high as it asks, as far as the others keep a usable height.
        const int form = std::max(kCmdPaneLeast, std::min(wanted, column - n * kCmdPaneStackLeast));
        sizes << form;
        for (QDockWidget* p : others) {
            docks << p;
            sizes << (column - form) / n;
        }
        resizeDocks(docks, sizes, Qt::Vertical);
    } else if (n < 3 || spare >= kCmdPaneStackLeast) {
        // The other windows share one place under the form, the last (the monitor) in front.
        for (size_t i = 1; i < others.size(); ++i) tabifyDockWidget(others.front(), others[i]);
        const int form = std::min(wanted, column - kCmdPaneStackLeast);
        docks << others.front();
        sizes << form << column - form;
        resizeDocks(docks, sizes, Qt::Vertical);
        others.back()->raise();
    } else {
        // Three windows beside a form in a column too short for them: every window a tab of
        // one place, the form in front, so that all of the form shows.
        for (QDockWidget* p : others) tabifyDockWidget(lead, p);
        lead->raise();
    }
    layout()->activate();
}

void CMainFrame::FitWorkPanes()
{
    QDockWidget* works = GetPane(301);
    QDockWidget* preview = GetPane(313);
    if (!works || works->isHidden() || !m_paneParts || !m_paneParts->IsCalcListWindow()) return;
    const QSize asked = works->sizeHint();
    resizeDocks({works}, {asked.width()}, Qt::Horizontal);
    if (preview && !preview->isHidden()) resizeDocks({preview, works}, {kPreviewHeight, asked.height()}, Qt::Vertical);
}

int CMainFrame::IsDrawingRoomy()
{
    if (!m_view || !isVisible()) return 1;
    layout()->activate();
    const QWidget* drawing = m_view->viewport();
    return 3 * drawing->width() * drawing->height() >= width() * height() ? 1 : 0;
}

void CMainFrame::DetachSlotWindow(PaneSlot& slot)
{
    QDockWidget* pane = GetPane(slot.id);
    QWidget* w = slot.widget;
    if (!pane || !w || PaneWindow(pane) != w) return;
    // Only a width the user gave the pane is kept: the one it was fitted to is found again.
    // Only the pane that leads its column was fitted; the others take the column's width.
    const auto fitted = m_cmdPaneFitted.find(pane);
    const bool dragged = fitted != m_cmdPaneFitted.end() && std::abs(fitted->second - pane->width()) > 2;
    if (slot.locked && dragged && !pane->isFloating() && pane->isVisible() && IsSideArea(dockWidgetArea(pane))) {
        const std::int32_t width = pane->width();
        VSysSetUserReg(kCmdPaneSection, "Width", CmdPaneWidthName(w), &width, sizeof width);
    }
    QWidget* own = m_paneContent[slot.id];
    if (!own) own = new QWidget(pane);
    auto* scroll = qobject_cast<VCadPaneScroll*>(pane->widget());
    if (scroll) scroll->takeWidget();
    pane->setWidget(own);
    own->show();
    delete scroll;
    w->hide();
    // The window belongs to whoever attached it; the frame's own panels stay with the frame.
    w->setParent(dynamic_cast<VCadTaskPanel*>(w) ? static_cast<QWidget*>(this) : nullptr);
    w->hide();
}

void CMainFrame::UpdateRuler()
{
    if (!m_view) return;
    VCMat* mat = (m_jkn.rulerFlag & 2) ? m_view->m_docMgr.GetMat(-1, -2) : nullptr;
    if (mat && std::fabs(mat->GetVGMat().GetAngle()) == 0.0) {
        const VGMatrix m = mat->GetVGMat();
        m_view->SetRulerMat(&m);
    } else {
        m_view->SetRulerMat(nullptr);
    }
    const int shown = (m_jkn.rulerFlag & 1) ? 1 : 0;
    if ((m_view->IsRuler() ? 1 : 0) != shown) m_view->ShowRuler(shown);
    m_view->InvalidateRuler();
}

void CMainFrame::UpdateAttrBars() { OfferService(VDOCMGR_EXEMSGID_ResetData, 1); }

CString CMainFrame::GetCalcPrintElmJknWorkPath() const
{
    CString path = VSysGetLocalPath(3);
    VFileAddName(path, "CPEJknWork.TXT");
    return path;
}
