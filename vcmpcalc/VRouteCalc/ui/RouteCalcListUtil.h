#pragma once
// What the route's grids share: the element kinds as the grids name them, the settings row's
// intervals and width stakes, the name and coordinate cells, the element calculations' value and
// result cells, the row a click picks and what a pick puts in a row.

#include "RosenRec.h"
#include "VCalcGrid.h"
#include "VCalcGridField.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VCmdCalcPanelDlg.h"
#include "VSurvCompElm.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// The element kinds ROSEN_KIND_LINE to ROSEN_KIND_CLOOUT as the grids show them.
inline const char* const kRouteCalcKinds[] = {"直線", "円", "Clo(in)", "Clo(out)"};
inline bool RouteCalcIsClo(BYTE kind) { return kind == ROSEN_KIND_CLOIN || kind == ROSEN_KIND_CLOOUT; }
inline bool RouteCalcIsCurve(BYTE kind) { return kind >= ROSEN_KIND_ARC && kind <= ROSEN_KIND_CLOOUT; }

// Of rows (owned records of m_X, m_Y and m_Flag), the one of those with flag set whose point lies
// nearest to at.
template <class Rows> int RouteCalcNearest(const Rows& rows, BYTE flag, const VPt& at)
{
    return VCmdCalcNearestRow(static_cast<int>(rows.size()), [&](int i) {
        const auto& r = *rows[static_cast<size_t>(i)];
        return (r.m_Flag & flag) ? VGetDistSQ(r.m_X, r.m_Y, at.x, at.y) : kVCmdCalcNoPoint;
    });
}

// A pick into a row's record (of m_PtNo, m_Name, m_X and m_Y): the point's number and name and the
// picked position.
template <class Rec> void RouteCalcTakePick(Rec& r, const VCmdCalcPick& pick)
{
    r.m_PtNo = pick.ptNo;
    r.m_Name = pick.name;
    r.m_X = pick.pos.x;
    r.m_Y = pick.pos.y;
}

// A text cell over field of the row's record: shows, takes and clears it as typed; rec answers
// null for a row with no record.
template <class RecAt, class Rec> VCalcGridCol& RouteCalcTextCells(VCalcGridCol& col, RecAt rec, CString Rec::*field)
{
    return col.Left()
        .Shows([rec, field](int row) {
            const Rec* r = rec(row);
            return r ? r->*field : CString();
        })
        .Takes([rec, field](int row, const CString& t) {
            Rec* r = rec(row);
            if (!r) return 0;
            r->*field = t;
            return 1;
        })
        .Clears([rec, field](int row) {
            Rec* r = rec(row);
            if (!r) return 0;
            (r->*field).Empty();
            return 1;
        });
}

// A point-name cell over the row's record (the name typed and the point it found): shows the
// name and clears both; rec answers null for a row with no record.
template <class RecAt> VCalcGridCol& RouteCalcNameCells(VCalcGridCol& col, RecAt rec)
{
    return col.Left()
        .Shows([rec](int row) {
            const auto* r = rec(row);
            return r ? r->m_Name : CString();
        })
        .Clears([rec](int row) {
            auto* r = rec(row);
            if (!r) return 0;
            r->m_PtNo = 0;
            r->m_Name.Empty();
            return 1;
        });
}

// The X and Y cells of a row's record, titled by the fields of table t over m_X and m_Y: shown
// gives the record whose position the row shows (null: none), typed the one a typed coordinate
// goes into (made where the rows end; null refuses it), cleared the one a cleared cell zeroes;
// note(record, row, typed) then says what the calculation notes of it.
template <class Rec, class Shown, class Typed, class Cleared, class Note> std::vector<VCalcGridCol>
RouteCalcXYCols(const VCalcFields<Rec>& t, VCmdCalcPanelDlg* dlg, Shown shown, Typed typed, Cleared cleared, Note note)
{
    std::vector<VCalcGridCol> cols;
    for (double Rec::*field : {&Rec::m_X, &Rec::m_Y}) {
        const VCalcFieldDesc& f = t[t.Find(field)];
        VCalcGridCol col{f.title, f.width, VCalcGridNumFlags(VCmdCalcNum::Coord)};
        col.Shows([dlg, shown, field](int row) {
               const Rec* r = shown(row);
               return r ? dlg->CalcElm().ZText(r->*field) : CString();
           })
            .Takes([dlg, typed, note, field](int row, const CString& t) {
                Rec* r = typed(row);
                if (!r) return 0;
                r->*field = dlg->ReadNum(t, VCmdCalcNum::Coord);
                note(*r, row, true);
                return 1;
            })
            .Clears([cleared, note, field](int row) {
                Rec* r = cleared(row);
                if (!r) return 0;
                r->*field = 0.0;
                note(*r, row, false);
                return 1;
            });
        cols.push_back(std::move(col));
    }
    return cols;
}

// The cells of a one-row table of single values of rec, one per field with a column: results on
// the result colour, red while stale (when given) answers true.
template <class R> std::vector<VCalcGridCol> RouteCalcFieldCols(const VCalcFields<R>& t, R* rec, VCmdCalcPanelDlg* dlg,
                                                                std::function<bool()> stale = {})
{
    VCalcGridFieldRows<R> rows;
    rows.find = [rec](int) { return rec; };
    rows.stale = std::move(stale);
    std::vector<VCalcGridCol> cols;
    for (int c = 0; c < t.Columns(); ++c) cols.push_back(VCalcGridField(t, t.Column(c), rows, dlg));
    return cols;
}

// A result cell of the element calculations: on the result colour, red while stale answers true.
inline VCalcGridCol RouteCalcResultCol(const char* title, std::function<CString()> text, std::function<bool()> stale)
{
    VCalcGridCol c{title, 100};
    c.Shows([text = std::move(text)](int) { return text(); }).RedIf([stale = std::move(stale)](int) {
        return stale();
    });
    return c.Back(2);
}

// col, with mark(row, typed) run after each value typed (true) or cleared (false) into it: what
// the calculation notes of a value the user gave.
inline VCalcGridCol RouteCalcMarked(VCalcGridCol col, std::function<void(int row, bool typed)> mark)
{
    const auto set = col.set;
    const auto clear = col.clear;
    col.Takes([set, mark](int row, const CString& t) {
           const int taken = set(row, t);
           mark(row, true);
           return taken;
       })
        .Clears([clear, mark](int row) {
            const int cleared = clear(row);
            mark(row, false);
            return cleared;
        });
    return col;
}
