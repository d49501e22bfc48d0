#pragma once
// The fields (VCalcField.h) of the rows both routes keep in their "計算DATA" blocks: an IP row, an
// element row (the route by IP points and the route's blocks before version 3 keep no input mode),
// a laid-out point and a point asked for by station (before version 4 without its station text).
// The IP and element tables are in their grids' column order; the drop-downs (線種, 入力, 向き)
// are the grids' own over the bytes stored here. The points' and stations' columns are the stakes'
// (VCalcStakes.h, VCalcGridStations.h): their tables state the stored rows only.

#include "RosenRec.h"
#include "VCalcField.h"

#include <type_traits>

// The titles of the grids' drop-downs over stored bytes, which the reports show as texts.
constexpr const char* ROSEN_TITLE_KIND = "線種";
constexpr const char* ROSEN_TITLE_MODE = "入力";
constexpr const char* ROSEN_TITLE_SIDE = "向き";

// The intervals and widths of a route's settings row, stored one after the other.
VCalcFields<RosenPrmRec> RosenPrmFields();
VCalcFields<RosenIPRec> RosenIPFields();
VCalcFields<RosenElmRec> RosenElmFields(bool inMode = true);
VCalcFields<RosenPtRec> RosenPtFields();
VCalcFields<RosenStaRec> RosenStaFields(bool withSta = true);

// The settings of a route's block (s, a route's stored part, const for writing).
template <class S, class Op> int RosenPrmWalk(S& s, Op& op)
{
    using P = std::conditional_t<std::is_const<S>::value, const RosenPrmRec, RosenPrmRec>;
    return VCalcFieldsWalk(static_cast<P&>(s), op, RosenPrmFields());
}

// A counted list of rows of table t in a block, by a walker of VFileFields.h.
template <class List, class R, class Op> int RosenRows(List& list, Op& op, const VCalcFields<R>& t)
{
    return op.Rows(list, VCalcFieldsMinBytes(t), [t](auto& r, Op& w) { return VCalcFieldsWalk(r, w, t); });
}
