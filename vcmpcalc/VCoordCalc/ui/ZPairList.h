#pragma once
// The input grids of the coordinate transforms: the common-point grid (both sides typed or
// picked, a weight and residuals where the transform has them) and the grid of the points to
// transform (the source typed or picked, the target computed). Neither keeps data of its own:
// each cell is read from the element's rows when drawn, and every accepted entry is written
// straight into them. The columns come from the transform's description.

#include "CmdCalcBaseList.h"
#include "ZPairDesc.h"

class CmdZPairDlg;
class ZPairData;
class ZPtPairList;
struct ZPtPairRec;

// The maximum row count of a pair grid: the largest int less 10.
constexpr int ZPAIR_MAXROWS = 2147483637;

class CmdZPairList : public CmdCalcBaseList {
    Q_OBJECT
public:
    CmdZPairList(CmdZPairDlg* dlg, const ZPairGridDesc& desc, QWidget* parent = nullptr);
    ~CmdZPairList() override;

    void InitList();
    ZPtPairList& Rows() const;
    int Field(int column) const;
    // The column of a field, -1 when the grid has none.
    int FieldColumn(int field) const;
    // The element's row at index row, made (empty) when the element has none there yet.
    ZPtPairRec* RowAt(int row);

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void ChgSelect(int row, int selected) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int AddRec(int count) override;
    int InsRec(int row, int count) override;
    int DelRec(int row, int count) override;
    int IsInsert() override { return m_Desc.fixedRows ? 0 : 1; }
    int IsDelete() override { return m_Desc.fixedRows ? 0 : 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

    // The row a second name or a pick goes on to from row: fixed rows take turns.
    int FollowingRow(int row) const { return m_Desc.fixedRows ? (row + 1) % m_Desc.fixedRows : row + 1; }
    // How many rows there may be, and so how many names one typed text may fill.
    int MaxRows() const { return m_Desc.fixedRows ? m_Desc.fixedRows : ZPAIR_MAXROWS; }

private:
    CmdZPairDlg* m_pDlg = nullptr;
    const ZPairGridDesc& m_Desc;

    ZPairData& Elm() const;
    bool IsResult(int column) const;
    // A typed point name into one side, from row on: every name the search gives fills a row.
    int SetName(int row, int side, const CString& text);
    // The next point name from the row above into the empty name cell (row, column).
    void AutoName(int row, int column);
    // A given coordinate of the common points changed: the fit no longer holds.
    void CommonChanged();
};
