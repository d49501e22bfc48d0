#pragma once
// A grid of one row over fields of a calculation: each column reads its text from the field,
// takes typed text into it (or refuses it), clears it, and shows a result that no longer belongs
// to the inputs in red. The element calculations build their input and result rows from it.

#include "CmdCalcBaseList.h"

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

class RouteCalcValueList : public CmdCalcBaseList {
    Q_OBJECT
public:
    // changed runs after every accepted entry or clearing; clipboard 0 leaves only copy.
    RouteCalcValueList(VCmdCalcPanelDlg* dlg, std::function<void()> changed, QWidget* parent = nullptr);
    void InitList(const CString& key, std::vector<RouteCalcValueCol> cols, int clipboard);

    int GetItemDrawMode(int, int column) override { return Col(column) ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override { return Col(column) ? 3 : 1; }
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return m_Clipboard; }
    void GetClipboardItem(int row, int column, CString& text) override { GetItemText(row, column, text); }
    int RClickIsPupupMenu(int row, int column, int id) override;

private:
    VCmdCalcPanelDlg* m_Dlg;
    std::function<void()> m_Changed;
    std::vector<RouteCalcValueCol> m_Cols;
    int m_Clipboard = 1;
    const RouteCalcValueCol* Col(int column) const;
};
