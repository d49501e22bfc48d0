#pragma once
// The input grids of the coordinate transforms: the common-point grid (both sides typed or
// picked, a weight and residuals where the transform has them) and the grid of the points to
// transform (the source typed or picked, the target computed). Neither keeps data of its own:
// each cell is read from the element's rows when drawn, and every accepted entry is written
// straight into them. The columns come from a description, so the named grid classes are thin.

#include "CmdCalcBaseList.h"

class CmdZPairDlg;
class ZPairData;
class ZPtPairList;
struct ZPtPairRec;

// What a column of a pair grid shows.
enum ZPairField : int {
    ZPF_ROWNO,
    ZPF_SRC_NAME,
    ZPF_SRC_X,
    ZPF_SRC_Y,
    ZPF_DST_NAME,
    ZPF_DST_X,
    ZPF_DST_Y,
    ZPF_WEIGHT,
    ZPF_EX,
    ZPF_EY,
    ZPF_EL,
};

struct ZPairColDesc {
    const char* title;
    int width;
    BYTE flags;  // CCBLIST_COL_* bits
    int field;
    bool edit;
};

struct ZPairGridDesc {
    const ZPairColDesc* cols;
    int colNum;
    // The common-point grid (both sides given) or the grid of the points to transform.
    bool common;
};

// The grid of the points to transform as every transform has it.
const ZPairGridDesc& ZPairPointGrid();

// The maximum row count of a pair grid: the largest int less 10.
constexpr int ZPAIR_MAXROWS = 2147483637;

class CmdZPairList : public CmdCalcBaseList {
    Q_OBJECT
public:
    CmdZPairList(CmdZPairDlg* dlg, const ZPairGridDesc& desc, const char* section, QWidget* parent = nullptr);
    ~CmdZPairList() override;

    void InitList(CmdZPairDlg* dlg);
    bool IsCommon() const { return m_Desc.common; }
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
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

    // The row a second name or a pick goes on to from row.
    virtual int FollowingRow(int row) const { return row + 1; }
    // How many names one typed text may fill.
    virtual int MaxNames() const { return ZPAIR_MAXROWS; }
    virtual int MaxRows() const { return ZPAIR_MAXROWS; }

protected:
    CmdZPairDlg* m_pDlg = nullptr;
    ZPairGridDesc m_Desc;
    CString m_Section;

    ZPairData& Elm() const;
    bool IsResult(int column) const;
    // A typed point name into one side, from row on: every name the search gives fills a row.
    int SetName(int row, int side, const CString& text);
    // The next point name from the row above into the empty name cell (row, column).
    void AutoName(int row, int column);
    // A given coordinate of the common points changed: the fit no longer holds.
    void CommonChanged();
};

// ---- the named grid classes
class CmdZAffineList1 : public CmdZPairList {
public:
    using CmdZPairList::CmdZPairList;
};
class CmdZAffineList : public CmdZPairList {
public:
    using CmdZPairList::CmdZPairList;
};
class CmdZHelmertList1 : public CmdZPairList {
public:
    using CmdZPairList::CmdZPairList;
};
class CmdZHelmertList : public CmdZPairList {
public:
    using CmdZPairList::CmdZPairList;
};
