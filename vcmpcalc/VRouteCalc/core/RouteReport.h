#pragma once
// What the route's reports state alike: the element kinds, the
// table of intervals and widths, and the columns of the element rows.

#include "CString.h"
#include "VTypes.h"

#include <cstddef>

class VCalcReport;
class VSurvCompElm;
struct RosenPrmRec;
struct VCalcReportTable;

const char* RouteKindText(BYTE kind);
// The table of the station and calculation intervals and the two widths, to which the caller
// may add columns before its one row.
VCalcReportTable& RoutePitchTable(VCalcReport* report);
// The settings row's intervals and widths into the table's row, by e's texts.
VCalcReportTable& RoutePitchRow(VCalcReportTable& t, VSurvCompElm& e, const RosenPrmRec& prm);
// The element rows' columns; input: the column of the typed clothoid values, HTML only.
void RouteElmCols(VCalcReportTable& t, bool input);
