#pragma once
// A grid of one row over fields of a calculation: each column reads its text from the field,
// takes typed text into it (or refuses it), clears it, and shows a result that no longer belongs
// to the inputs in red. The element calculations build their input and result rows from it.

#include "VCalcGrid.h"

#include <functional>
#include <vector>

class VCmdCalcPanelDlg;

struct RouteCalcValueCol {
    const char* title;
    std::function<CString()> text;
    // Null: the cell takes no typing and is not cleared by cut.
    std::function<void(const CString&)> set;
    std::function<void()> clear;
    // Red while it answers true; null: never red.
    std::function<bool()> stale;
    // A computed cell: the result colour behind it.
    bool result = false;
};

class RouteCalcValueList : public VCalcGrid {
    Q_OBJECT
public:
    // changed runs after every accepted entry or clearing; clipboard 0 leaves only copy.
    RouteCalcValueList(VCmdCalcPanelDlg* dlg, std::function<void()> changed, QWidget* parent = nullptr);
    void InitList(const CString& key, const std::vector<RouteCalcValueCol>& cols, int clipboard);
};
