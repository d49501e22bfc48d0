#pragma once
// The grids of the point calculations, on the frame's row grid: the two base points (測点1, 測点2)
// with the radius of the base arc and, for the division points, their count; and the rows, whose
// cells are those the element's row model states (given points found by name, typed values, new
// point names, and the results).

#include "ShiftData.h"
#include "VCalcGrid.h"

class VShiftDlg;

class VShiftBaseList : public VCalcGrid {
    Q_OBJECT
public:
    VShiftBaseList(VShiftDlg* dlg, QWidget* parent);
    void InitList();

private:
    VShiftDlg* m_pDlg;
    VShiftBaseData& Elm() const;
    int NameInto(int row, const CString& text);
};

class VShiftRowList : public VCalcGrid {
    Q_OBJECT
public:
    VShiftRowList(VShiftDlg* dlg, QWidget* parent);
    void InitList();
    // Grid rows for rows the element has beyond them.
    void FollowRows();

private:
    VShiftDlg* m_pDlg;
    VShiftData& Elm() const;
    VCalcGridCol Column(int c);
    int StationInto(int row, int slot, const CString& text);
    int NewNamesInto(int row, int slot, const CString& text);
};
