#pragma once
// The three input grids of every perpendicular-foot dialog: the parameters (the station interval
// and the curve's radius or parameter A), the fixed points (IP, start and the curves' end) and the
// points to project with their feet. One grid class serves the three calculations: the cells are
// the dialog's element's fields, which differ only in whether the alignment is a curve and
// whether its end direction is a result.

#include "VCalcGrid.h"
#include "VertFixNames.h"

class VVertDlg;
class VVertData;

enum VVertListKind : int {
    VERTLIST_PARAM = 0,
    VERTLIST_BASE = 1,
    VERTLIST_POINTS = 2,
};

class VVertList : public VCalcGrid {
    Q_OBJECT
public:
    VVertList(VVertDlg* dlg, int kind, QWidget* parent = nullptr);
    ~VVertList() override;

    int Kind() const { return m_Kind; }
    // The columns (registry section named after the calculation) and the rows of the element.
    void InitList();

private:
    VVertDlg* m_pDlg;
    int m_Kind;

    VVertData& Elm() const;
    // The fixed points' cells over the element.
    VVertFixCells Cells() const;
    std::vector<VCalcGridCol> ParamColumns();
    std::vector<VCalcGridCol> BaseColumns();
    std::vector<VCalcGridCol> PointColumns();
    int NameIntoPoints(int row, const CString& text);
};
