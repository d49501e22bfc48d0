#pragma once
// The fixed points of an alignment (IP, start, end) as grid cells, shared by the calculations whose
// base-point grid holds these rows (the perpendicular feet, the stakes): which cells are typed,
// what they show and on which background, what a typed or cleared cell changes, and a typed point
// name (the end takes a name for its new point, asking when another point bears it; the IP and the
// start take stored points, a second match going to the other of the two).

#include "VertRec.h"

#include <functional>
#include <vector>

class CmdCalcBaseList;
class VCalcGrid;
class VCmdCalcPanelDlg;
class VVertAlignDlg;
struct VCalcGridCol;
struct VCmdCalcPick;

// Columns of the base-point grid.
enum : int {
    VERTFIX_COL_NAME = 1,
    VERTFIX_COL_STATION = 2,
    VERTFIX_COL_X = 3,
    VERTFIX_COL_Y = 4,
    VERTFIX_COL_ANGLE = 5,
};

struct VVertFixCells {
    std::vector<VertFixPt>* fix = nullptr;
    bool endShown = true;  // the end's coordinates are shown
    bool endAngle = false; // the end's direction is a result and shown
    std::function<CString(const double&)> coord, angle;
    std::function<double(const CString&)> toCoord, toAngle;

    bool Editable(int row, int column) const;
    // The GetCCBListBrushCol kind of a cell, 0 for the default.
    int BackKind(int row, int column) const;
    void Text(int row, int column, CString& text) const;
    // A typed station, coordinate or direction: 1 when an input changed.
    int Set(int row, int column, const CString& text) const;
    // A cleared cell: 1 when an input changed, 2 when only the name was cleared, 0 for nothing.
    int Clear(int row, int column) const;
};

// The cells over fix, shown in the number texts of dlg's element and typed texts read as dlg's
// document reads them; which end cells are results the caller says.
VVertFixCells VVertFixCellsOf(VCmdCalcPanelDlg* dlg, std::vector<VertFixPt>& fix);

// A pick into grid's current row of the fixed points: the IP or the start (any other row takes
// the IP) takes the point's number, name and position, a picked IP giving up a typed start
// direction; the cursor moves on to the other of the two, in the column it was in.
void VVertPickIntoFix(CmdCalcBaseList* grid, std::vector<VertFixPt>& fix, const VCmdCalcPick& pick);

// 0 when the text names nothing the row can take. moved runs when a stored point's position was
// taken (the results no longer match), figure once at the end.
int VVertNameIntoFix(CmdCalcBaseList* grid, std::vector<VertFixPt>& fix, int row, const CString& text,
                     const std::function<void()>& moved, const std::function<void()>& figure);

// The grid columns of the fixed points over cells (made anew for each use, as they follow the
// element): a typed name goes to name; changed runs when a typed or cleared input changed,
// nameCleared when only a name was cleared.
struct VVertFixHooks {
    std::function<VVertFixCells()> cells;
    std::function<int(int row, const CString& text)> name;
    std::function<void()> changed;
    std::function<void(int row)> nameCleared;
};
std::vector<VCalcGridCol> VVertFixColumns(const VVertFixHooks& hooks);

// The hooks of grid's fixed points over cells on dlg's alignment: a typed name takes a stored
// point (its position taken makes the results stale and repaints the grids), a cleared name
// redraws its row and the panel's figure, and a typed or cleared input is the panel's change.
VVertFixHooks VVertFixHooksOf(VCalcGrid* grid, VVertAlignDlg* dlg, std::function<VVertFixCells()> cells);
