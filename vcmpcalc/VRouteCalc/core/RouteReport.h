#pragma once
// What the route's reports state alike: the element kinds, the
// table of intervals and widths, and the columns of the element rows.

#include "CString.h"
#include "RosenRec.h"
#include "VCalcField.h"
#include "VCalcReport.h"
#include "VTypes.h"

#include <cstddef>
#include <functional>

class VSurvCompElm;

const char* RouteKindText(BYTE kind);
// The table of the station and calculation intervals and the two widths, to which the caller
// may add columns before its one row.
VCalcReportTable& RoutePitchTable(VCalcReport* report);
// The settings row's intervals and widths into the table's row, by e's texts.
VCalcReportTable& RoutePitchRow(VCalcReportTable& t, VSurvCompElm& e, const RosenPrmRec& prm);
// The element rows' columns; input: the column of the typed clothoid values, HTML only.
void RouteElmCols(VCalcReportTable& t, bool input);

// The columns of an element row: its fields, and the kind, the clothoid's input mode and the side,
// which no field holds as shown.
enum class RouteElmPart { Field, Kind, Mode, Side };
using RouteElmField = VCalcField<RosenElmRec>;
// Each column of RouteElmCols (input as there) after the row number: its index from 0, its part
// and its field (null for the other parts).
void RouteElmEach(bool input, const std::function<void(int, RouteElmPart, const RouteElmField*)>& fn);
// The text of part (field f) of element r: the field's by its kind (an angle in the sheet form
// angleMode), the kind's, the input mode's or the side's; sta stands for the station where given.
CString RouteElmText(VSurvCompElm& e, const RosenElmRec& r, RouteElmPart part, const RouteElmField* f,
                     const CString* sta = nullptr, int angleMode = 0);
// Element r's report row after its number, in the columns of RouteElmCols: show says how each
// column shows its text (RouteElmText's).
void RouteElmRow(VCalcReportTable& t, VSurvCompElm& e, const RosenElmRec& r, bool input, const CString* sta,
                 const std::function<VCalcShow(RouteElmPart, const RouteElmField*)>& show);
