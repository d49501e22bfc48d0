#pragma once
// The route's grids: the settings row (CmdRosenList0), the element rows (CmdRosenList), the
// computed points (CmdRosenList2, read-only) and the points asked for by station (CmdRosenList3).
// None keeps data of its own: cells are read from the route and entries written straight into it.

#include "CmdCalcBaseList.h"

class CmdRosenDlg;
class RosenData;

// The largest row count of a growing grid: the largest int less 10.
constexpr int ROSEN_LIST_MAXROWS = kVCalcGridMaxRows;

class CmdRosenList0 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdRosenList0(CmdRosenDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return 1; }

private:
    CmdRosenDlg* m_Dlg;
    double* Value(int column) const;
    void Changed(int column);
};

class CmdRosenList : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdRosenList(CmdRosenDlg* dlg, QWidget* parent = nullptr);
    void InitList();
    // The grid's rows follow the route's (the chain may append its end row).
    void FitRows();

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    int GetItemSelModeNum(int row, int column) override;
    int GetItemSelModeWidth0(int, int) override { return 0; }
    int GetItemSelModeWidth(int, int) override { return 0; }
    int SetItemSelIdx(int row, int column, int entry) override;
    void GetItemSelIdx(int row, int column, int& entry) override;
    void GetItemSelModeString(int row, int column, int entry, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int IsInsert() override;
    int IsDelete() override;
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }
    void GetClipboardItem(int row, int column, CString& text) override;
    void SetClipboardItem(int row, int column, const CString& text) override;

private:
    CmdRosenDlg* m_Dlg;
    RosenData& Data() const;
    bool Fixed() const;
    // An input changed: the route is stale and the figure follows.
    void Edited();
    int SetName(int row, const CString& text);
};

class CmdRosenList2 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdRosenList2(CmdRosenDlg* dlg, QWidget* parent = nullptr);
    void InitList();
    // The grid's rows follow the route's computed points.
    void FitRows();

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int, int, const CString&) override { return 1; }
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsClipboard() override { return 0; }
    int IsMove() override { return 0; }
    int RClickIsPupupMenu(int row, int column, int id) override;

private:
    CmdRosenDlg* m_Dlg;
};

class CmdRosenList3 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdRosenList3(CmdRosenDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

private:
    CmdRosenDlg* m_Dlg;
    RosenData& Data() const;
    // A station edit: the laid-out points are stale until 単路線 or 全路線 runs again.
    void Edited();
};
