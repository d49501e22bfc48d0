#pragma once
// The input grids of the coordinate transforms on the frame's row grid: the common-point grid
// (both sides typed or picked, a weight and residuals where the transform has them) and the grid
// of the points to transform (the source typed or picked, the target computed). Neither keeps
// data of its own: each cell is read from the element's rows when drawn, and every accepted entry
// is written straight into them. The columns are the rows' fields.

#include "VCalcGrid.h"
#include "ZPairDesc.h"
#include "ZPairFields.h"

class CmdZPairDlg;
class ZPairData;
class ZPtPairList;
struct ZPtPairRec;

class CmdZPairList : public VCalcGrid {
    Q_OBJECT
public:
    CmdZPairList(CmdZPairDlg* dlg, const ZPairGridDesc& desc, QWidget* parent = nullptr);
    ~CmdZPairList() override;

    void InitList();
    ZPtPairList& Rows() const;
    // The element's row at index row, made (empty) when the element has none there yet.
    ZPtPairRec* RowAt(int row);

    // The row a second name or a pick goes on to from row: fixed rows take turns.
    int FollowingRow(int row) const { return m_Desc.fixedRows ? (row + 1) % m_Desc.fixedRows : row + 1; }
    // How many rows there may be, and so how many names one typed text may fill.
    int MaxRows() const { return m_Desc.fixedRows ? m_Desc.fixedRows : kVCalcGridMaxRows; }

private:
    CmdZPairDlg* m_pDlg = nullptr;
    const ZPairGridDesc& m_Desc;

    ZPairData& Elm() const;
    // The column of a field of the rows (a weighted row's field where the grid is weighted).
    template <class R> VCalcGridCol Column(const VCalcField<R>& f);
    // A typed point name into one side, from row on: every name the search gives fills a row.
    int SetName(int row, int side, const CString& text);
    // The point name of side that follows the row above's, where the document names rows on.
    CString NextName(int row, int side);
    // A given coordinate of the common points changed: the fit no longer holds.
    void CommonChanged();
    // An entry went into row: its cells, the fit and the figure follow.
    void Entered(int row);
};
