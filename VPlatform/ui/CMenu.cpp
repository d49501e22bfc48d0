/*
 * Builds a pop-up menu on a QMenu and keeps each command id as a property of its QAction.
 * CreatePopupMenu has to come first, since without a menu AppendMenu fails and the count is 0.
 * Positions run from 0 in the order of appending and separators take one too.
 */
#include "CMenu.h"

#include "CWnd.h"
#include "VTextCodec.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {
const char* const kIdProperty = "VMenuId";
}

CMenu::CMenu() = default;

CMenu::~CMenu() = default;

BOOL CMenu::CreatePopupMenu()
{
    // A second call destroys the former menu with its items, so a pointer taken earlier from
    // GetQMenu dangles.
    m_menu = std::make_unique<QMenu>();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text)
{
    if (!m_menu) return FALSE;
    if (flags & MF_SEPARATOR) {
        m_menu->addSeparator();
        return TRUE;
    }
    QAction* action = m_menu->addAction(VToQString(CString(text ? text : "")));
    action->setProperty(kIdProperty, QVariant::fromValue<qulonglong>(id));
    action->setEnabled((flags & MF_GRAYED) == 0);
    return TRUE;
}

int CMenu::GetMenuItemCount() const { return m_menu ? static_cast<int>(m_menu->actions().size()) : 0; }

UINT CMenu::GetMenuItemID(int pos) const
{
    if (pos < 0 || pos >= GetMenuItemCount()) return static_cast<UINT>(-1);
    const QAction* action = m_menu->actions().at(pos);
    return action->isSeparator() ? 0 : static_cast<UINT>(action->property(kIdProperty).toULongLong());
}

CString CMenu::GetMenuString(int pos) const
{
    if (pos < 0 || pos >= GetMenuItemCount()) return CString();
    const QAction* action = m_menu->actions().at(pos);
    return action->isSeparator() ? CString() : VFromQString(action->text());
}

int CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner)
{
    if (!m_menu || m_menu->actions().isEmpty()) return 0;
    // Not parented to the owner: a pop-up stays on top by itself, and a window that goes while the
    // menu is open cannot take the menu with it.
    (void)owner;
    QAction* chosen = m_menu->exec(QPoint(x, y));
    if (!chosen) return 0;
    // An item whose id is 0 gives the same result here as a dismissed menu.
    if (flags & TPM_RETURNCMD) return static_cast<int>(chosen->property(kIdProperty).toULongLong());
    return 1;
}

QMenu* CMenu::GetQMenu() const { return m_menu.get(); }
