#pragma once
// A point name typed into the fixed points of an alignment (IP, start, end), shared by the
// calculations whose fixed points are these rows: the end takes a name for its new point, asking
// when another point bears it; the IP and the start take stored points, a second match going to
// the other of the two.

#include "VertRec.h"

#include <functional>
#include <vector>

class CmdCalcBaseList;

// 0 when the text names nothing the row can take. moved runs when a stored point's position was
// taken (the results no longer match), figure once at the end.
int VVertNameIntoFix(CmdCalcBaseList* grid, std::vector<VertFixPt>& fix, int row, const CString& text,
                     const std::function<void()>& moved, const std::function<void()>& figure);
