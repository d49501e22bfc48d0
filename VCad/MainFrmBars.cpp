// Customisation of the frame's command bars: commands put on or taken off the customisable
// toolbars, shortcut keys given to commands, the customisation sheet that does both, and the
// profile "CommandBars" that keeps the changes between runs.

#include "MainFrm.h"

#include "VCadCustomizeDlg.h"
#include "VCadFrameMenu.h"
#include "VSysEnv.h"
#include "VTextCodec.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

const char* const kProfile = "CommandBars";

// Bar contents as text: command ids, "-" for a separator, "m" and its index for a menu of the
// menu bar.
QString BarText(const QToolBar* bar, const std::vector<QMenu*>& menus)
{
    QStringList tokens;
    for (const QAction* a : bar->actions()) {
        const auto menu =
            std::find_if(menus.begin(), menus.end(), [a](const QMenu* m) { return m->menuAction() == a; });
        if (a->isSeparator())
            tokens << QString::fromLatin1("-");
        else if (menu != menus.end())
            tokens << QString::fromLatin1("m%1").arg(menu - menus.begin());
        else
            tokens << QString::number(a->data().toUInt());
    }
    return tokens.join(QLatin1Char(','));
}

bool IsCustomBar(int resource)
{
    const auto& custom = CMainFrame::CustomBarIds();
    return std::find(custom.begin(), custom.end(), resource) != custom.end();
}

// A menu on a toolbar opens at a click, as the group buttons do.
void AddMenuButton(QToolBar* bar, QAction* menu)
{
    bar->addAction(menu);
    if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(menu)))
        tool->setPopupMode(QToolButton::InstantPopup);
}

QString KeysText(const QList<QKeySequence>& keys)
{
    QStringList texts;
    for (const QKeySequence& k : keys) texts << k.toString(QKeySequence::PortableText);
    return texts.join(QLatin1Char('|'));
}

} // namespace

const std::vector<int>& CMainFrame::CustomBarIds()
{
    // The attribute bars ("図形属性", "面属性", "文字属性") keep the controls they were made with.
    static const std::vector<int> ids{VCADBAR_STANDARD,      VCADBAR_VIEW,         VCADBAR_SNAP,     VCADBAR_PROCESS,
                                      VCADBAR_CALC_SETTINGS, VCADBAR_GENERAL_CMDS, VCADBAR_CALC_CMDS};
    return ids;
}

CString CMainFrame::GetCommandTitle(UINT id) const
{
    for (const VCadOpsList& list : m_opsList) {
        const int idx = id ? list.IdToIdx(id) : -1;
        if (idx >= 0 && list.CmdName(idx)) return *list.CmdName(idx);
    }
    return CString();
}

QAction* CMainFrame::EnsureCommandAction(UINT id)
{
    if (QAction* a = GetCommandAction(id)) return a;
    const CString title = GetCommandTitle(id);
    if (title.IsEmpty()) return nullptr;
    // A command of the lists that no menu holds; its keys work wherever the frame has the focus.
    QAction* a = MakeAction(id, title);
    addAction(a);
    return a;
}

int CMainFrame::AddBarMenu(int resource, int menu)
{
    QToolBar* bar = GetToolBar(resource);
    if (!bar || !IsCustomBar(resource) || menu < 0 || menu >= static_cast<int>(m_topMenus.size())) return 0;
    QAction* a = m_topMenus[static_cast<size_t>(menu)]->menuAction();
    if (bar->actions().contains(a)) return 0;
    AddMenuButton(bar, a);
    return 1;
}

int CMainFrame::RemoveBarMenu(int resource, int menu)
{
    QToolBar* bar = GetToolBar(resource);
    if (!bar || !IsCustomBar(resource) || menu < 0 || menu >= static_cast<int>(m_topMenus.size())) return 0;
    QAction* a = m_topMenus[static_cast<size_t>(menu)]->menuAction();
    if (!bar->actions().contains(a)) return 0;
    bar->removeAction(a);
    return 1;
}

int CMainFrame::AddBarCommand(int resource, UINT id)
{
    QToolBar* bar = GetToolBar(resource);
    if (!bar || !IsCustomBar(resource)) return 0;
    QAction* a = EnsureCommandAction(id);
    if (!a || bar->actions().contains(a)) return 0;
    bar->addAction(a);
    return 1;
}

int CMainFrame::RemoveBarCommand(int resource, UINT id)
{
    QToolBar* bar = GetToolBar(resource);
    if (!bar || !IsCustomBar(resource) || id == 0) return 0;
    for (QAction* a : bar->actions()) {
        if (!a->isSeparator() && a->data().toUInt() == id) {
            bar->removeAction(a);
            return 1;
        }
    }
    return 0;
}

int CMainFrame::SetCommandKeys(UINT id, const QList<QKeySequence>& keys)
{
    QAction* a = EnsureCommandAction(id);
    if (!a) return 0;
    a->setShortcuts(keys);
    return 1;
}

UINT CMainFrame::FindKeyOwner(const QKeySequence& key) const
{
    for (const auto& [id, action] : m_actions)
        if (action->shortcuts().contains(key)) return id;
    return 0;
}

void CMainFrame::SaveCommandBars() const
{
    for (int resource : CustomBarIds()) {
        const QToolBar* bar = GetToolBar(resource);
        if (!bar) continue;
        const QString now = BarText(bar, m_topMenus);
        const auto it = m_defaultBars.find(resource);
        // A bar as it was built stores nothing, so the program's own later bars show through.
        const QString stored = it != m_defaultBars.end() && it->second == now ? QString() : now;
        CString name;
        name.Format("Bar%d", resource);
        VSysSetUserReg(kFrameRegApp, kProfile, name, VFromQString(stored));
    }
    QStringList entries;
    for (const auto& [id, action] : m_actions) {
        const auto it = m_defaultKeys.find(id);
        const QList<QKeySequence> built = it != m_defaultKeys.end() ? it->second : QList<QKeySequence>();
        if (action->shortcuts() != built)
            entries << QString::number(id) + QLatin1Char('=') + KeysText(action->shortcuts());
    }
    VSysSetUserReg(kFrameRegApp, kProfile, "Keys", VFromQString(entries.join(QLatin1Char(';'))));
}

void CMainFrame::RestoreCommandBars()
{
    for (const auto& [id, action] : m_actions) m_defaultKeys[id] = action->shortcuts();
    for (int resource : CustomBarIds()) {
        QToolBar* bar = GetToolBar(resource);
        if (!bar) continue;
        m_defaultBars[resource] = BarText(bar, m_topMenus);
        CString name, stored;
        name.Format("Bar%d", resource);
        if (!VSysGetUserReg(kFrameRegApp, kProfile, name, &stored) || stored.IsEmpty()) continue;
        // Ids this program no longer knows are passed over; the rest keep their order.
        bar->clear();
        for (const QString& token : VToQString(stored).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (token == QLatin1String("-")) {
                bar->addSeparator();
                continue;
            }
            if (token.startsWith(QLatin1Char('m'))) {
                bool ok = false;
                const int menu = token.mid(1).toInt(&ok);
                if (ok) AddBarMenu(resource, menu);
                continue;
            }
            bool ok = false;
            const UINT id = token.toUInt(&ok);
            if (!ok) continue;
            QAction* a = nullptr;
            const auto group = m_groupButtons.find(id);
            if (group != m_groupButtons.end())
                a = group->second;
            else
                a = EnsureCommandAction(id);
            if (a && !bar->actions().contains(a)) bar->addAction(a);
        }
    }
    CString keys;
    if (!VSysGetUserReg(kFrameRegApp, kProfile, "Keys", &keys) || keys.IsEmpty()) return;
    for (const QString& entry : VToQString(keys).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = entry.indexOf(QLatin1Char('='));
        bool ok = false;
        const UINT id = eq > 0 ? entry.left(eq).toUInt(&ok) : 0;
        if (!ok) continue;
        QList<QKeySequence> list;
        for (const QString& k : entry.mid(eq + 1).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QKeySequence seq = QKeySequence::fromString(k, QKeySequence::PortableText);
            if (!seq.isEmpty()) list << seq;
        }
        SetCommandKeys(id, list);
    }
}

void CMainFrame::OnCustomize()
{
    if (m_toolBars.empty()) return;
    VCadCustomizeDlg dlg(this);
    const UINT outer = m_helpInProgress;
    m_helpInProgress = 35001;
    dlg.DoModal();
    m_helpInProgress = outer;
}
