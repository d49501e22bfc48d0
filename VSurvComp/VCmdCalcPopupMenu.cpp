/*
 * Builds a popup menu from the caller's items, waits for the choice and answers its id; the button
 * variant only works out the position and passes everything else on.
 */
#include "VCmdCalcPopupMenu.h"

#include "CMenu.h"
#include "VCmdCalcPanelDlg.h"

#include <QPoint>
#include <QWidget>

UINT VCmdCalcPopupMenu(CWnd* owner, const QPoint& at, std::initializer_list<VCmdCalcMenuItem> items)
{
    CMenu menu;
    menu.CreatePopupMenu();
    for (const VCmdCalcMenuItem& item : items) menu.AppendMenu(MF_STRING, item.id, item.text);
    const int id =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, at.x(), at.y(), owner);
    // Only an id from the list is passed back, so closing the menu without a choice ends in the 0
    // below.
    for (const VCmdCalcMenuItem& item : items)
        if (id == static_cast<int>(item.id)) return item.id;
    return 0;
}

UINT VCmdCalcButtonMenu(VCmdCalcPanelDlg* dlg, UINT button, std::initializer_list<VCmdCalcMenuItem> items)
{
    QWidget* at = dlg->GetDlgItem(static_cast<int>(button));
    // Without the control the menu opens at QPoint(), the global origin.
    return VCmdCalcPopupMenu(dlg, at ? at->mapToGlobal(QPoint(0, at->height())) : QPoint(), items);
}
