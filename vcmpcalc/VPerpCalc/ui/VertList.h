#pragma once
// The three input grids of every perpendicular-foot dialog: the parameters (the station interval
// and the curve's radius or parameter A), the fixed points (IP, start and the curves' end) and the
// points to project with their feet. One grid class serves the three calculations: the cells are
// the dialog's element's fields, which differ only in whether the alignment is a curve and
// whether its end direction is a result.

#include "CmdCalcBaseList.h"
#include "VertFixNames.h"

class VVertDlg;
class VVertData;

enum VVertListKind : int {
    VERTLIST_PARAM = 0,
    VERTLIST_BASE = 1,
    VERTLIST_POINTS = 2,
};

class VVertList : public CmdCalcBaseList {
    Q_OBJECT
public:
    VVertList(VVertDlg* dlg, int kind, QWidget* parent = nullptr);
    ~VVertList() override;

    int Kind() const { return m_Kind; }
    // The columns (registry section named after the calculation) and the rows of the element.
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
    void ReturnClick(int row, int column) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int AddRec(int count) override;
    int InsRec(int row, int count) override;
    int DelRec(int row, int count) override;
    int IsInsert() override { return m_Kind == VERTLIST_POINTS ? 1 : 0; }
    int IsDelete() override { return m_Kind == VERTLIST_POINTS ? 1 : 0; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

private:
    VVertDlg* m_pDlg;
    int m_Kind;

    VVertData& Elm() const;
    // The fixed points' cells over the element.
    VVertFixCells Cells() const;
    bool Editable(int row, int column) const;
    // The cell kinds of GetCCBListBrushCol the base-point grid gives, 0 for none.
    int BaseKind(int row, int column) const;
    // The number texts of the document (fixed decimals without one).
    CString Dist(const double& v) const;
    CString Coord(const double& v) const;
    CString Angle(const double& v) const;
    int SetParam(int column, const CString& text);
    int SetBase(int row, int column, const CString& text);
    int SetPoint(int row, int column, const CString& text);
    int NameIntoBase(int row, const CString& text);
    int NameIntoPoints(int row, const CString& text);
    // The next point name after the row above, when the settings step names; empty for none.
    CString ProposedName(const CString& above) const;
};
