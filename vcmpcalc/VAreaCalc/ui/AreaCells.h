#pragma once
// What the area grids' cells share: the stored points a name or pattern typed into a point cell
// stands for, as a list for the cells that fill other places than a row each (three points to a
// row, the two base points, apexes the user may refuse), the name a new row proposes, a typed
// number, and the two-entry menu of a mark column over the rows chosen.

#include "CMenu.h"
#include "CRect.h"
#include "CString.h"
#include "CmdCalcBaseList.h"
#include "VCadZahyo.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompElm.h"
#include "VSurvCompGetPtName.h"

#include <QCursor>

#include <algorithm>
#include <cstdint>
#include <vector>

struct VAreaFoundPt {
    std::int32_t no = 0; // 0 for a name no stored point bears
    CString name;
    int idx = -1;
    const VPoint* pt = nullptr;
};

// Mode 1 matches a pattern against the stored names, mode 0 expands a numbered range; none, with
// the user told the limit over grid, for a text that names more points than a grid takes.
inline std::vector<VAreaFoundPt> VAreaFindPts(CmdCalcBaseList& grid, VCadZahyo* table, const CString& text,
                                              BYTE mode = 1)
{
    VSurvCompGetPtName search;
    search.Init(table);
    if (!VCalcGridSearchNames(grid, search, text, mode)) return {};
    std::vector<VAreaFoundPt> found(static_cast<size_t>(std::max(search.GetNum(), 0)));
    for (size_t i = 0; i < found.size(); ++i) {
        VAreaFoundPt& f = found[i];
        f.no = static_cast<std::int32_t>(search.GetPtNo(static_cast<int>(i)));
        f.name = search.GetName(static_cast<int>(i));
        f.idx = f.no != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(f.no)) : -1;
        f.pt = f.idx >= 0 ? table->GetPt(f.idx) : nullptr;
    }
    return found;
}

// The name after prev when the document steps point names; empty when it does not.
inline CString VAreaNextName(VSurvCompElm& e, VDocMgr* m, const CString& prev)
{
    return VCmdCalcPtNameStep(m) ? e.NextPtName(prev, 0) : CString();
}

// The menu of a mark column.
enum : int {
    AREACELL_MENU_FIRST = 101,
    AREACELL_MENU_SECOND = 102,
};

// A two-entry pop-up under the cell, or under the cursor when the cell is scrolled away: the
// entry chosen (AREACELL_MENU_*), 0 when dismissed.
inline int VAreaTwoChoiceMenu(CmdCalcBaseList* grid, int row, int column, const char* first, const char* second)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, AREACELL_MENU_FIRST, first);
    menu.AppendMenu(MF_STRING, AREACELL_MENU_SECOND, second);
    CRect cell;
    const QPoint at = grid->GetRect(row, column, cell) ? QPoint(cell.left, cell.bottom) : QCursor::pos();
    const int id =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, at.x(), at.y(), grid);
    return id == AREACELL_MENU_FIRST || id == AREACELL_MENU_SECOND ? id : 0;
}

// The selected rows; the clicked row alone when none is selected.
inline std::vector<int> VAreaChosenRows(CmdCalcBaseList* grid, int clicked)
{
    const int n = grid->GetSelectCnt();
    std::vector<int> rows(static_cast<size_t>(std::max(n, 0)));
    if (n > 0) grid->GetSelect(n, rows.data());
    if (rows.empty() && clicked >= 0) rows.push_back(clicked);
    return rows;
}
