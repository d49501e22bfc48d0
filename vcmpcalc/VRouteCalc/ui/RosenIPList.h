#pragma once
// The IP route's grids: the settings row (CmdRosenIPList0), the IP rows (CmdRosenIPList) and the
// computed element rows (CmdRosenIPList2, read-only, in the side panel). None keeps data of its
// own: cells are read from the IP route and entries written straight into it.

#include "CmdCalcBaseList.h"

class CmdRosenIPDlg;
class RosenIPData;
struct RosenIPRec;

class CmdRosenIPList0 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdRosenIPList0(CmdRosenIPDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int row, int column) override { return column >= 0 && column <= 4 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override { return column <= 3 ? 3 : 1; }
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return 1; }

private:
    CmdRosenIPDlg* m_Dlg;
    double* Value(int column) const;
};

class CmdRosenIPList : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdRosenIPList(CmdRosenIPDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int, int column) override { return column >= 1 && column <= 9 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override { return column == 1 || column == 4 || column > 9 ? 1 : 3; }
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    int GetItemSelModeNum(int, int column) override { return column == 4 ? 6 : 0; }
    int GetItemSelModeWidth0(int, int) override { return 0; }
    int GetItemSelModeWidth(int, int) override { return 0; }
    int SetItemSelIdx(int row, int column, int entry) override;
    void GetItemSelIdx(int row, int column, int& entry) override;
    void GetItemSelModeString(int row, int column, int entry, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }
    void GetClipboardItem(int row, int column, CString& text) override { GetItemText(row, column, text); }
    void SetClipboardItem(int row, int column, const CString& text) override;

    // Whether the row's type takes the value of column 5 to 9.
    static bool TypeFits(const RosenIPRec* r, int row, int column);

private:
    CmdRosenIPDlg* m_Dlg;
    RosenIPData& Data() const;
    // An IP row changed: the element's point flag goes and the figure follows.
    void Changed();
    int SetName(int row, const CString& text);
};

class CmdRosenIPList2 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdRosenIPList2(CmdRosenIPDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int, int column) override { return column >= 1 && column <= 10 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override
    {
        return column == 1 || column == 2 || column == 3 || column == 8 ? 1 : 3;
    }
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int, int, const CString&) override { return 1; }
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitRec(int) override {}
    void InitCol(int, int) override {}
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsClipboard() override { return 0; }
    int IsMove() override { return 0; }
    int RClickIsPupupMenu(int, int, int id) override { return id == 103 ? 1 : 0; }

private:
    CmdRosenIPDlg* m_Dlg;
};
