#pragma once
// The row grid of the small calculations: the frame's row grid with what their grids share on top.
// A numbered-name range typed into a name column (a typed column on the left) fills a row each,
// and every accepted edit goes to the dialog, which makes the results out of date where inputs
// changed and redraws its grids and figure.

#include "VCalcGrid.h"

#include <algorithm>
#include <functional>
#include <vector>

class VMiscDlg;

// A grid: its layout key, its columns and its rows (bound rows that grow, or a fixed count).
struct VMiscGridDef {
    CString key;
    std::vector<VCalcGridCol> cols;
    VCalcGridRows rows;
    int fixedRows = 1;
    // A grid that shows the rows another grid enters: as many lines as this counts, none more.
    std::function<int()> mirror;
};

// Rows that grow by what is typed into them: a line the grid adds at the end stays the grid's own
// until something is typed in it, so a blank last line is never stored. make gives the row that
// goes at a place.
template <class Row> VCalcGridRows VMiscGrowingRows(std::vector<Row>& rows, std::function<Row(int at)> make)
{
    VCalcGridRows b;
    b.count = [&rows] { return static_cast<int>(rows.size()); };
    b.insert = [&rows, make](int at, int n) {
        for (int i = 0; i < n && at < static_cast<int>(rows.size()); ++i, ++at)
            rows.insert(rows.begin() + at, make(at));
    };
    b.erase = [&rows](int at, int n) {
        if (at < 0 || at >= static_cast<int>(rows.size())) return;
        n = std::min(n, static_cast<int>(rows.size()) - at);
        rows.erase(rows.begin() + at, rows.begin() + at + n);
    };
    return b;
}

class VMiscList : public VCalcGrid {
    Q_OBJECT
public:
    explicit VMiscList(VMiscDlg* dlg, QWidget* parent = nullptr);

    void InitList(VMiscGridDef def);
    // Lines for every row held (a mirror: no more either).
    void Sync();

private:
    VMiscDlg* m_pDlg;
    std::function<int()> m_Mirror;
    // The rows held when the dialog was last told: a name that made a row changed the inputs.
    int m_Count = 0;
    // A range filled rows: it gave names only.
    bool m_Ranged = false;

    // The dialog told of an accepted edit of row (-1: rows added, inserted or deleted).
    void After(int row, bool inputs);
    // A numbered-name range typed into row: a name each row from row on through set; 0 when the
    // text is not such a range.
    int FillRange(int row, const CString& text, const std::function<int(int, const CString&)>& set);
};
