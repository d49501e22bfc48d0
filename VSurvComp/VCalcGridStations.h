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

// The stakes of e over rows (values or owned records of Rec): a column a field of the stake table,
// each cell of a stake that shows it on the result colour and red where stale says its row is
// older than the inputs.
template <class Row, class Rec> std::vector<VCalcGridCol> VCalcGridStakeCols(VSurvCompElm& e, std::vector<Row>& rows,
                                                                             const VCalcStakeFields<Rec>& f,
                                                                             std::function<bool(int row)> stale)
{
    const VCalcFields<Rec>& t = f.table;
    std::vector<VCalcGridCol> cols = {VCalcGridRowNo(t[t.Column(0)].width)};
    for (int c = 1; c < t.Columns(); ++c) {
        const VCalcField<Rec>* field = &t[t.Column(c)];
        VCalcGridCol col{field->title, field->width};
        if (VCalcFieldIsText(field->kind)) col.Left();
        col.Shows([&e, &rows, f, c, field](int row) {
               const Rec* r = VCalcStakeRec(VCalcGridRow(rows, row));
               return r && f.Shows(c, *r) ? VCalcFieldText(e, *field, *r) : CString();
           })
            .Back(2)
            .RedIf(stale);
        cols.push_back(std::move(col));
    }
    return cols;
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
    s.Station()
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
