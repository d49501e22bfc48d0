#pragma once
// The grids of the point calculations: the two base points (測点1, 測点2) with the radius of the
// base arc, and for the division points their count; and the row grid, whose cells are those the
// element's row model states (given points found by name, typed values, new point names, and the
// results).

#include "CmdCalcBaseList.h"
#include "ShiftData.h"

class VShiftDlg;

class VShiftBaseList : public CmdCalcBaseList {
    Q_OBJECT
public:
    VShiftBaseList(VShiftDlg* dlg, QWidget* parent);
    void InitList();

    int GetItemDrawMode(int row, int column) override { return column > 0 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override { return column == 1 ? 1 : 3; }
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

private:
    VShiftDlg* m_pDlg;
    VShiftBaseData& Elm() const;
    // The division count's column (等分割点 only).
    bool HasCount() const;
    int NameInto(int row, const CString& text);
};

class VShiftRowList : public CmdCalcBaseList {
    Q_OBJECT
public:
    VShiftRowList(VShiftDlg* dlg, QWidget* parent);
    void InitList();

    int GetItemDrawMode(int row, int column) override { return column > 0 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return Elm().RowsGrow() ? 1 : 0; }
    int IsDelete() override { return Elm().RowsGrow() ? 1 : 0; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

    // Grid rows for rows the element has beyond them.
    void FollowRows();

private:
    VShiftDlg* m_pDlg;
    std::vector<VShiftCol> m_Cols;
    VShiftData& Elm() const;
    const VShiftCol* Col(int column) const;
    bool IsResult(int column) const;
    int StationInto(int row, int slot, const CString& text);
    int NewNamesInto(int row, int slot, const CString& text);
    // The next name after that of slot in row - 1 (mode 0 stepped once, 1 stepped until free).
    CString NextName(int row, int slot, int mode) const;
};
