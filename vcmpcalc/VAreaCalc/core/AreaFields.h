#pragma once
// The fields of the list-shaped area calculations' rows (VCalcField.h): one table per calculation,
// in grid column order, each field with its title, kind, stored position and the row flags typing
// marks. Typing a number clears the row's results; typing a name keeps them. The section areas
// and the earthwork volumes store the same row; their tables differ in titles and kinds only.

#include "AreaRows.h"
#include "VCalcField.h"

VCalcFields<DanRow> VAreaDanFields();
VCalcFields<DanRow> VAreaDoryoFields();
VCalcFields<MenHRow> VAreaMenHFields();
VCalcFields<RokuRow> VAreaRokuFields();

// Whether the field holds its group's subtotal on a subtotal row; the column before such a field
// says "計" there.
template <class Row> constexpr bool VAreaHoldsSubtotal(const VCalcField<Row>& f)
{
    return f.dbl && Row::HoldsSubtotal(f.dbl);
}
