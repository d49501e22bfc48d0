#pragma once
// The grid of the coordinate list: one row per list row (name, X, Y, height, remark). It keeps no
// data of its own: cells are read from the element's rows when drawn and typed entries go straight
// into them. Cells that the check found differing from the point table are marked.

#include "VCalcGrid.h"

class CmdZListDlg;
class VCZWorkData;
struct VCZWorkRec;

enum : int {
    ZLIST_COL_NO = 0,
    ZLIST_COL_NAME = 1,
    ZLIST_COL_X = 2,
    ZLIST_COL_Y = 3,
    ZLIST_COL_H = 4,
    ZLIST_COL_REMARK = 5,
    ZLIST_COLS = 6,
};

// The sort items of the right-click menu: 200 + column key with "▼" (the list's sort modes 0 to 3),
// 250 + key with "▲" (modes 50 to 53); the keys are name, X, Y and height.
constexpr int ZLIST_ID_SORT_DOWN = 200;
constexpr int ZLIST_ID_SORT_UP = 250;

class VCadZahyo;

// Stored point idx of the point table into the row: its position, and its height or none. false,
// with the row as it was, when there is no such point.
bool ZListTakePoint(VCZWorkRec* row, VCadZahyo* table, int idx);

class CmdZListList : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdZListList(CmdZListDlg* dlg, QWidget* parent = nullptr);

    void InitList();
    // The element's row at index row, made (empty) when the element has none there yet.
    VCZWorkRec* RowAt(int row);

    void RClickPupupMenu(int row, int column, CMenu* menu) override;
    void RClickPupupMenuCommand(int row, int column, int id) override;

private:
    CmdZListDlg* m_pDlg = nullptr;

    CString NextName(int row);

    VCZWorkData& Elm() const;
    // A typed name from row on: each point the search gives fills a row, with its stored position.
    int SetName(int row, const CString& text);
};
