#pragma once
// The grids of a stake layout (the stakes, the route's points): the stakes laid out, and the
// user's extra stations, where a typed name fills the rows from the edited one on with every point
// it matches and a station taken as typed marks its row given.

#include "VCalcGrid.h"
#include "VCalcGridNames.h"
#include "VCalcGridRows.h"
#include "VCalcStakes.h"

#include <functional>
#include <vector>

// The stakes of e over rows (values or owned records of Rec): the row number, 測点名, 測点, 幅 of
// the width stakes, 距離 of the centre stakes, X座標, Y座標 and 方向角 of the centre stakes, every
// cell on the result colour and red where stale says its row is older than the inputs.
template <class Row, class Rec> std::vector<VCalcGridCol> VCalcGridStakeCols(VSurvCompElm& e, std::vector<Row>& rows,
                                                                             const VCalcStakeFields<Rec>& f,
                                                                             std::function<bool(int row)> stale)
{
    // centre: the stakes that have the column, 1 the centre stakes, 0 the width stakes, -1 all.
    const auto cell = [&rows, f, stale](const char* title, int centre, std::function<CString(const Rec&)> show) {
        VCalcGridCol c{title, 100};
        c.Shows([&rows, f, centre, show](int row) {
             const Rec* r = VCalcStakeRec(VCalcGridRow(rows, row));
             if (!r || (centre >= 0 && (r->*f.kind == f.centre) != (centre == 1))) return CString();
             return show(*r);
         })
            .Back(2)
            .RedIf(stale);
        return c;
    };
    const auto dist = [&e](double Rec::*v) { return [&e, v](const Rec& r) { return e.DText(r.*v); }; };
    const auto coord = [&e](double Rec::*v) { return [&e, v](const Rec& r) { return e.ZText(r.*v); }; };
    return {VCalcGridRowNo(),
            cell("測点名", -1, [f](const Rec& r) { return r.*f.name; }).Left(),
            cell("測点", -1, [f](const Rec& r) { return r.*f.station; }).Left(),
            cell("幅", 0, dist(f.width)),
            cell("距離", 1, dist(f.dist)),
            cell("X座標", -1, coord(f.x)),
            cell("Y座標", -1, coord(f.y)),
            cell("方向角", 1, [&e, f](const Rec& r) { return e.AText(r.*f.angle); })};
}

// The row number and the two columns over rows (values or owned records) of Rec: its name, its
// station text and its flags, given being the flag of a row whose station was typed.
template <class Row, class Rec>
std::vector<VCalcGridCol> VCalcGridStationCols(CmdCalcBaseList& grid, std::vector<Row>& rows, CString Rec::*name,
                                               CString Rec::*station, BYTE Rec::*flags, BYTE given)
{
    const auto rec = [&rows](int row) { return VCalcStakeRec(VCalcGridRow(rows, row)); };
    VCalcGridCol n{"測点名", 70}, s{"測点", 70};
    n.Left()
        .Shows([rec, name](int row) {
            const Rec* r = rec(row);
            return r ? r->*name : CString();
        })
        .Takes([&grid, &rows, name](int row, const CString& text) {
            return VCalcGridTakeNames(grid, text, 0, row, [&rows, name](int at, const VCalcGridName& p) {
                VCalcStakeRec(&VCalcGridAt(rows, at))->*name = p.name;
            });
        })
        .Clears([rec, name](int row) {
            Rec* r = rec(row);
            if (!r) return 0;
            (r->*name).Empty();
            return 1;
        });
    s.Left()
        .Shows([rec, station, flags, given](int row) {
            const Rec* r = rec(row);
            return r && (r->*flags & given) ? r->*station : CString();
        })
        .Takes([&rows, station, flags, given](int row, const CString& text) {
            Rec* r = VCalcStakeRec(&VCalcGridAt(rows, row));
            r->*station = text;
            r->*flags |= given;
            return 1;
        })
        .Clears([rec, station, flags, given](int row) {
            Rec* r = rec(row);
            if (!r) return 0;
            (r->*station).Empty();
            r->*flags &= static_cast<BYTE>(~given);
            return 1;
        });
    return {VCalcGridRowNo(20), n, s};
}
