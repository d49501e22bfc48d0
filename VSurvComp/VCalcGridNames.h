#pragma once
// A point name typed into a grid's name column, looked up in the point table: every point the
// text names (a wildcard may name many) fills a row from the edited one on, the grid's rows
// following the bound rows the search made.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <functional>

class CmdCalcBaseList;
struct VPoint;

// One point the search found.
struct VCalcGridName {
    // 0 for a name no stored point bears.
    std::int32_t number = 0;
    CString name;
    // The stored point; null when the table holds none of that number.
    const VPoint* point = nullptr;
};

// Each point text names (mode as VSurvCompGetPtName::SrchPtName) goes to take with the row it
// fills, from row on; take makes the row where the bound rows end. Points beyond limit rows (-1:
// no limit) are left out. The grid's rows then follow the bound rows, without naming the new ones
// anew, and the filled rows are drawn again. 0 when the text names nothing.
int VCalcGridTakeNames(CmdCalcBaseList& grid, const CString& text, BYTE mode, int row,
                       const std::function<void(int at, const VCalcGridName& found)>& take, int limit = -1);
