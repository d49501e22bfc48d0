#pragma once
// A small popup menu of a calculation's panel or grid: a few items, opened at a corner the caller
// gives (below a button, below a cell), answering the item chosen.

#include "VTypes.h"

#include <initializer_list>

class CWnd;
class QPoint;
class VCmdCalcPanelDlg;

struct VCmdCalcMenuItem {
    UINT id;
    const char* text;
};

// The menu at the global position at (the right button may choose too): the id of the item
// chosen, 0 for none.
UINT VCmdCalcPopupMenu(CWnd* owner, const QPoint& at, std::initializer_list<VCmdCalcMenuItem> items);
// The menu at the bottom left corner of the panel's control button.
UINT VCmdCalcButtonMenu(VCmdCalcPanelDlg* dlg, UINT button, std::initializer_list<VCmdCalcMenuItem> items);
