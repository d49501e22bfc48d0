#pragma once
// The route's grids: the settings row (CmdRosenList0), the element rows (CmdRosenList), the
// computed points (CmdRosenList2, read-only) and the points asked for by station (CmdRosenList3).
// None keeps data of its own: cells are read from the route and entries written straight into it.

#include "VCalcGrid.h"

#include <functional>

class CmdRosenDlg;
class RosenData;
struct RosenElmRec;

// The largest row count of a growing grid: the largest int less 10.
constexpr int ROSEN_LIST_MAXROWS = kVCalcGridMaxRows;

class CmdRosenList0 : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdRosenList0(CmdRosenDlg* dlg, QWidget* parent = nullptr);
    void InitList();

private:
    CmdRosenDlg* m_Dlg;
    int Take(int column, double value);
};

class CmdRosenList : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdRosenList(CmdRosenDlg* dlg, QWidget* parent = nullptr);
    void InitList();
    // The grid's rows follow the route's (the chain may append its end row).
    void FitRows();

private:
    CmdRosenDlg* m_Dlg;
    RosenData& Data() const;
    bool Fixed() const;
    // An input changed: the route is stale and the figure follows.
    void Edited();
    int SetName(int row, const CString& text);
    // Puts a typed value into the row's element and makes it given; 0 on a fixed route.
    int Typed(int row, const std::function<void(RosenElmRec&)>& put);
    std::vector<VCalcGridCol> Columns();
    void RowCols(std::vector<VCalcGridCol>& cols);
    void StartCols(std::vector<VCalcGridCol>& cols);
    void ShapeCols(std::vector<VCalcGridCol>& cols);
    void CurveCols(std::vector<VCalcGridCol>& cols);
    void FinishCols(std::vector<VCalcGridCol>& cols);
    // The GetCCBListBrushCol kind behind a cell, 0 for the grid's own.
    int BackKind(int row, int column) const;
};

class CmdRosenList2 : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdRosenList2(CmdRosenDlg* dlg, QWidget* parent = nullptr);
    void InitList();
    // The grid's rows follow the route's computed points.
    void FitRows();

private:
    CmdRosenDlg* m_Dlg;
};

class CmdRosenList3 : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdRosenList3(CmdRosenDlg* dlg, QWidget* parent = nullptr);
    void InitList();

private:
    CmdRosenDlg* m_Dlg;
    RosenData& Data() const;
    // A station edit: the laid-out points are stale until 単路線 or 全路線 runs again.
    void Edited();
};
