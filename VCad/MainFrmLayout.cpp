// Restoring a stored layout of the frame's bars and panes: read first by a copy of the program,
// floating windows shown only over a shown frame, no pane of the frame's own left at its title
// bar, and the first start's layout kept for the layout reset.

#include "MainFrm.h"

#include "VKeepFloatingOnScreen.h"
#include "VLayoutState.h"
#include "VProbe.h"

#include <QCryptographicHash>
#include <QDockWidget>
#include <QLayout>
#include <QPointer>
#include <QToolBar>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A bar or pane of the copy that reads a layout: Qt shows the ones a layout floats, which would
// make windows on the display from the copy; this one stays a widget that is never shown.
template <class W> class VUnshownWidget : public W {
public:
    using W::W;
    void setVisible(bool) override {}
};

// Under this a pane shows little more than its title bar.
constexpr int kPaneLeast = 120;

bool IsSide(Qt::DockWidgetArea area) { return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea; }

// The least a pane keeps along its side's run (its height in a side column).
int PaneLeast(const QDockWidget* pane, bool side)
{
    const QSize asked = pane->minimumSizeHint();
    return std::max(kPaneLeast, side ? asked.height() : asked.width());
}

int Extent(const QWidget* w, bool side) { return side ? w->height() : w->width(); }

// The largest pane in the same column (or row) as pane that can give up need and keep its least.
QDockWidget* PaneToGive(const QMainWindow& frame, QDockWidget* pane, bool side, int need)
{
    QDockWidget* giver = nullptr;
    const QRect at = pane->geometry();
    for (QDockWidget* other : frame.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == pane || other->isHidden() || other->isFloating() || !other->isVisible()) continue;
        if (frame.dockWidgetArea(other) != frame.dockWidgetArea(pane)) continue;
        const QRect g = other->geometry();
        if (!frame.rect().intersects(g)) continue;
        const bool inLine =
            side ? g.left() == at.left() && g.width() == at.width() : g.top() == at.top() && g.height() == at.height();
        if (!inLine || Extent(other, side) - need < PaneLeast(other, side)) continue;
        if (!giver || Extent(other, side) > Extent(giver, side)) giver = other;
    }
    return giver;
}

// The layouts a copy of the program has read, each over the layout it replaced and at the frame's
// size: Qt's reader does with the same bytes what it did before, so the copy (a fork of the whole
// program, made at every calculation's start and end) is made once for each. Only those the copy
// came through are kept; one it did not is tried again.
class ProbedLayouts {
public:
    static QByteArray Key(const QByteArray& now, const QByteArray& state, QSize size)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArray::number(now.size()) + ' ' + QByteArray::number(size.width()) + 'x' +
                     QByteArray::number(size.height()) + '\n');
        hash.addData(now);
        hash.addData(state);
        return hash.result();
    }
    static bool Has(const QByteArray& key) { return Keys().count(key) > 0; }
    static void Add(const QByteArray& key)
    {
        // A session that walks many layouts keeps a bounded few.
        if (Keys().size() >= 512) Keys().clear();
        Keys().insert(key);
    }

private:
    static std::set<QByteArray>& Keys()
    {
        static std::set<QByteArray> keys;
        return keys;
    }
};

// Qt's reader shows at once the bars and panes a layout floats, and over the hidden frame they
// are hidden again right after (HoldFloatingWindows). Put on the display and taken off it so, a
// window races the window manager, which may still be taking it in: it can end up withdrawn
// after the second map, with Qt holding it open and no window on the screen. Over the hidden
// frame they are kept off the display until held, and are put on it once, over the shown frame.
class OffTheDisplay {
public:
    explicit OffTheDisplay(const QMainWindow& frame)
    {
        if (frame.isVisible()) return;
        for (QWidget* w : frame.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QDockWidget*>(w) && !qobject_cast<QToolBar*>(w)) continue;
            if (w->testAttribute(Qt::WA_DontShowOnScreen)) continue;
            w->setAttribute(Qt::WA_DontShowOnScreen);
            m_kept.emplace_back(w);
        }
    }
    ~OffTheDisplay()
    {
        for (const QPointer<QWidget>& w : m_kept) {
            if (!w) continue;
            w->setAttribute(Qt::WA_DontShowOnScreen, false);
            // A window still open was never put on the display: opened again, it is.
            if (w->isWindow() && w->isVisible()) {
                w->hide();
                w->show();
            }
        }
    }
    OffTheDisplay(const OffTheDisplay&) = delete;
    OffTheDisplay& operator=(const OffTheDisplay&) = delete;

private:
    std::vector<QPointer<QWidget>> m_kept;
};

} // namespace

bool CMainFrame::LayoutFits(const QByteArray& state) const
{
    QStringList panes;
    for (const QDockWidget* pane : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        panes << pane->objectName();
    QStringList bars;
    for (const QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        bars << bar->objectName();
    return VLayoutStateFits(state, panes, bars);
}

int CMainFrame::RestoreCheckedState(const QByteArray& state)
{
    if (state.isEmpty()) return 0;
    // A layout of another version's panes, or one cut short or garbled, is never handed to Qt.
    if (!LayoutFits(state)) return 0;
    // A pane the restore shows may ask for a layout of its own; Qt's layout is half rebuilt then.
    if (m_restoring) return 0;
    // Qt's reader crashes on some damaged states: a copy of the program reads the layout first,
    // into a frame of its own that was never shown (so the copy sends nothing to the display),
    // with the same bars and panes, laid out as the frame's are now, since Qt's reader falls back
    // on the layout it replaces; only a layout that copy survived is restored here.
    const QByteArray now = saveState();
    const auto probe = [this, &state, &now] {
        QMainWindow frame;
        frame.resize(size());
        for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* copy = new VUnshownWidget<QToolBar>(&frame);
            copy->setObjectName(bar->objectName());
            frame.addToolBar(toolBarArea(bar), copy);
        }
        for (QDockWidget* pane : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* copy = new VUnshownWidget<QDockWidget>(&frame);
            copy->setObjectName(pane->objectName());
            const Qt::DockWidgetArea area = dockWidgetArea(pane);
            frame.addDockWidget(area == Qt::NoDockWidgetArea ? Qt::RightDockWidgetArea : area, copy);
        }
        frame.restoreState(now);
        return frame.restoreState(state);
    };
    const QByteArray key = ProbedLayouts::Key(now, state, size());
    if (!ProbedLayouts::Has(key)) {
        if (!VProbeInChild(probe)) return 0;
        ProbedLayouts::Add(key);
    }
    m_restoring = true;
    const bool restored = restoreState(state);
    m_restoring = false;
    if (!restored) return 0;
    VKeepFloatingOnScreen(*this);
    // Over a shown frame the restore maps its floating panes at once, while the window manager
    // may still keep the size they map at.
    if (isVisible())
        for (QDockWidget* pane : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (pane->isFloating() && pane->isVisible()) FitWhenShown(pane);
    // A layout stored by an earlier version brings the corners it had.
    GiveCornersToSides();
    KeepPanesOpen();
    return 1;
}

void CMainFrame::SizeFreshPanes()
{
    QList<QDockWidget*> docks;
    QList<int> widths;
    for (const auto& p : m_panes) {
        docks << p.second;
        widths << 200;
    }
    resizeDocks(docks, widths, Qt::Horizontal);
}

int CMainFrame::RestoreHoldingFloating(const QByteArray& state)
{
    const OffTheDisplay off(*this);
    if (!RestoreCheckedState(state)) return 0;
    HoldFloatingWindows();
    return 1;
}

void CMainFrame::HoldFloatingWindows()
{
    if (isVisible()) return;
    // Shown before the frame, a floating window is placed by the window system before the frame
    // it belongs to and ends up under it once the frame shows, maximised above all.
    m_heldFloating.clear();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto* pane = qobject_cast<QDockWidget*>(w);
        const auto* bar = qobject_cast<QToolBar*>(w);
        if (!(pane && pane->isFloating()) && !(bar && bar->isFloating())) continue;
        if (w->isHidden()) continue;
        m_heldFloating.emplace_back(w);
        w->hide();
    }
}

void CMainFrame::ShowFloatingWindows()
{
    const std::vector<QPointer<QWidget>> held = std::move(m_heldFloating);
    m_heldFloating.clear();
    // Sized against the shown frame before they show: a window system may keep the size a window
    // maps at over one asked for while it maps it.
    VKeepFloatingOnScreen(*this);
    for (const QPointer<QWidget>& w : held) {
        if (!w) continue;
        w->show();
        w->raise();
        FitWhenShown(w);
    }
    VKeepFloatingOnScreen(*this);
    KeepPanesOpen();
}

int CMainFrame::ApplyDefaultLayout()
{
    if (!ApplyLayout(m_defaultLayout)) return 0;
    SizeFreshPanes();
    FitWorkPanes();
    KeepPanesOpen();
    return 1;
}

void CMainFrame::KeepPanesOpen()
{
    if (!isVisible()) return;
    layout()->activate();
    for (QDockWidget* pane : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The command panes have their own arrangement.
        if (IsCmdPane(pane->objectName().mid(4).toInt())) continue;
        if (pane->isHidden() || pane->isFloating() || !pane->isVisible()) continue;
        // A pane tabbed behind another lies out of the frame, at no size of its own.
        if (!rect().intersects(pane->geometry())) continue;
        const bool side = IsSide(dockWidgetArea(pane));
        const int least = PaneLeast(pane, side);
        const int need = least - Extent(pane, side);
        if (need <= 0) continue;
        // Asked alone for a size its column has no room for, the pane gets back only part of it:
        // the room comes from the largest pane beside it.
        QList<QDockWidget*> docks{pane};
        QList<int> sizes{least};
        if (QDockWidget* giver = PaneToGive(*this, pane, side, need)) {
            docks << giver;
            sizes << Extent(giver, side) - need;
        }
        resizeDocks(docks, sizes, side ? Qt::Vertical : Qt::Horizontal);
        // The next pane is measured as this one left the column.
        layout()->activate();
    }
}
