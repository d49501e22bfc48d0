#pragma once
// A point name typed into a grid's name column, looked up in the point table: every point the
// text names (a wildcard may name many) fills a row from the edited one on, the grid's rows
// following the bound rows the search made. A numbered range typed as names ("G1~G10") names the
// edited row and those below it, one each.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <functional>

class CmdCalcBaseList;
class VPoint;
class VSurvCompGetPtName;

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

// The same for points a row may refuse (a new point's name another point bears): take answers
// false for a point it leaves out, whose row goes to the next point, and next gives the row after
// a filled one (null: the row below). At most most points are offered (-1: all). 0 when no point
// was taken.
int VCalcGridTakeSomeNames(CmdCalcBaseList& grid, const CString& text, BYTE mode, int row,
                           const std::function<bool(int at, const VCalcGridName& found)>& take, int most = -1,
                           const std::function<int(int at)>& next = nullptr);

// The most names a numbered range typed into a name cell makes: more rows than anybody types.
constexpr int kVCalcGridMaxRangeRows = 100000;

// Whether text is a numbered range of more than kVCalcGridMaxRangeRows names; the user is told the
// limit in a box over grid, and the cell refuses the text.
bool VCalcGridRangeTooLong(CmdCalcBaseList& grid, const CString& text);

// What text names, searched into search (bound to its table) as SrchPtName searches in mode: false,
// with nothing added and the user told why in a box over grid, for a text that names more than
// kVCalcGridMaxRangeRows points by a numbered range or a pattern, and for a pattern or range that
// names no point at all; the cell then refuses it. Every grid searches typed names through it, so
// that no grid or mode takes more, or silently nothing.
bool VCalcGridSearchNames(CmdCalcBaseList& grid, VSurvCompGetPtName& search, const CString& text, BYTE mode);

// Each name of a numbered range typed into a name cell of grid goes to put with the row it names,
// the first to row: the count of names put; 0, and nothing put, when the text is no such range, so
// that the caller takes the text as one name; -1, nothing put, for a range over the limit
// (VCalcGridRangeTooLong), which the cell refuses.
int VCalcGridPutRange(CmdCalcBaseList& grid, const CString& text, int row,
                      const std::function<void(int at, const CString& name)>& put);
