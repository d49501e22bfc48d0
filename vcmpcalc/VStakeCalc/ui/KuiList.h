#pragma once
// The grids of the stake dialogs: the parameters (intervals, widths, the circle's radius), the fixed points
// (IP, start, end), the computed stakes (read only) and, in the command's second window, the
// user's extra stations. One grid class serves the four: the cells are the dialog's element's
// fields.

#include "CmdCalcBaseList.h"
#include "KuiData.h"
#include "KuiRec.h"
#include "VertFixNames.h"

class VKuiDlg;

enum VKuiListKind : int {
    KUILIST_PARAM = 0,
    KUILIST_BASE = 1,
    KUILIST_STAKES = 2,
    KUILIST_EXTRA = 3,
    KUILIST_CURVE = 4,  // the clothoid's deflection and parameters
};

class VKuiList : public CmdCalcBaseList {
    Q_OBJECT
public:
    VKuiList(VKuiDlg* dlg, int kind, QWidget* parent = nullptr);
    ~VKuiList() override;

    int Kind() const { return m_Kind; }
    void InitList();

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitCol(int row, int column) override;
    int AddRec(int count) override;
    int InsRec(int row, int count) override;
    int DelRec(int row, int count) override;
    int IsInsert() override { return m_Kind == KUILIST_EXTRA ? 1 : 0; }
    int IsDelete() override { return m_Kind == KUILIST_EXTRA ? 1 : 0; }
    int IsClipboard() override { return m_Kind == KUILIST_STAKES ? 0 : 1; }
    int IsMove() override { return 0; }

private:
    VKuiDlg* m_pDlg;
    int m_Kind;

    VKuiData& Elm() const;
    // The parameter cells: the intervals and widths, and the circle's radius.
    std::vector<double*> Params() const;
    // The fixed points' cells over the element: the same rows as the perpendicular feet's.
    VVertFixCells Cells() const;
    bool Editable(int row, int column) const;
    int BaseKind(int row, int column) const;
    int SetParam(int column, const CString& text);
    int SetBase(int row, int column, const CString& text);
    int SetExtra(int row, int column, const CString& text);
    int NameIntoBase(int row, const CString& text);
    // Rows the calculation fills (the clothoid's key points), shown but not typed.
    bool Computed(int row) const { return m_Kind == KUILIST_BASE && row > KUI_FIX_END - 1 && Elm().fix.size() > 3; }
    void ComputedText(int row, int column, CString& text) const;
    int SetCurve(int column, const CString& text);
};
