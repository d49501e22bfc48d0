#pragma once
// What the route's reports state alike: the element kinds, the table of intervals and widths, and
// the table of the element rows.

#include "CString.h"
#include "RosenRec.h"
#include "VCalcField.h"
#include "VCalcReport.h"
#include "VCalcTable.h"
#include "VTypes.h"

#include <functional>

const char* RouteKindText(BYTE kind);
// A station as the sheets print it, in the report's "№" form (none for none).
CString RoutePrintedStation(const CString& sta);
// The settings row's table of the station and calculation intervals and the two widths, each
// under its grid title; on a sheet 40 wide, the intervals at one width and the widths at another.
// A caller may add columns after them.
VCalcTable<RosenPrmRec> RoutePitchTable();
// The report's table for it: as wide as five columns of its width kind.
VCalcReportTable& RoutePitchIn(VCalcReport* report);

// The columns of an element row: its fields, and the kind, the clothoid's input mode and the side,
// which no field holds as shown.
enum class RouteElmPart { Field, Kind, Mode, Side };
using RouteElmField = VCalcField<RosenElmRec>;
// What row r has in the column of part (field f), in the report or on the sheet.
using RouteElmShow =
    std::function<VCalcTableCell(const RosenElmRec& r, RouteElmPart part, const RouteElmField* f, bool sheet)>;
// The element rows' table after the row number: the element's fields, with the kind (and, input,
// the clothoid's input mode, on the HTML page alone) after the station and the side after the
// direction, each cell as show says; the parameter keeps the report's own wider column. On a
// sheet X and Y keep one width.
VCalcTable<RosenElmRec> RouteElmTable(bool input, RouteElmShow show);
