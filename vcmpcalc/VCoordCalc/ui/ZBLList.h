#pragma once
// The grid of either latitude/longitude conversion. It keeps no data of its own: cells are read
// from the element's rows when drawn and typed entries go straight into them. The typed columns
// are the conversion's input; the others are its results, shown on the result colour, in red
// while the settings changed since the conversion. Rows are made and removed with the element's,
// the figure's highlight follows the cursor, and Enter or a new row takes the next point name.

#include "VCalcField.h"
#include "VCalcGrid.h"
#include "ZBLBase.h"

#include <vector>

class CmdZBLDlg;

// BLXY変換's columns.
enum : int {
    ZBLXY_COL_NO = 0,
    ZBLXY_COL_B = 1,
    ZBLXY_COL_L = 2,
    ZBLXY_COL_NAME = 3,
    ZBLXY_COL_X = 4,
    ZBLXY_COL_Y = 5,
    ZBLXY_COL_H = 6,
    ZBLXY_COL_GAMMA = 7,
};
// XYBL変換's columns.
enum : int {
    ZXYBL_COL_NO = 0,
    ZXYBL_COL_NAME = 1,
    ZXYBL_COL_X = 2,
    ZXYBL_COL_Y = 3,
    ZXYBL_COL_B = 4,
    ZXYBL_COL_L = 5,
    ZXYBL_COL_GAMMA = 6,
};

// Row row of the rows, made (with those before it) where there is none yet; null for a row
// below 0.
template <class Rows> auto* ZBLRowAt(Rows& rows, int row)
{
    while (row >= rows.GetRecNum()) rows.AddRec();
    return rows.Rec(row);
}

class CmdZBLList : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdZBLList(CmdZBLDlg* dlg, QWidget* parent = nullptr);

    void InitList();

private:
    CmdZBLDlg* m_pDlg;

    // The columns of the row type's fields, and the column of one field.
    template <class R> std::vector<VCalcGridCol> Columns();
    template <class R> VCalcGridCol Column(const VCalcField<R>* f);
    template <class R> ZBLRows<R>& Rows() const;
    // A typed name from row on: each name the search gives fills a row.
    template <class R> int SetName(int row, const CString& text);
};
