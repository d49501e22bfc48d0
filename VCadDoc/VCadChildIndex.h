#pragma once
// A grid over the direct children of a large group, so that a search or a zoomed-in redraw visits
// only the children whose cached box may meet its box, in their list order. The group holds it
// and its own changes keep it up to date (a child appended or moved is handed to every query
// until the next build; any other change of the group's list starts it afresh), so an edit
// elsewhere or a change of flags leaves it as it is. It is never used when in doubt: the callers
// still test every child they are handed exactly as before, and the grid only leaves out
// children whose box cannot meet the query box.

#include "VGdbRect.h"
#include "VGdbTbl.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VGdbRec;

// Groups with at least this many children get a grid.
constexpr int kVCadChildIndexMin = 1000;

// Turns the grids on or off for the whole process (on at start); returns the previous state.
int VCadChildIndexEnable(int on);

// The children of tbl that may meet box, in list order, into out (emptied first). 0: no grid
// for this table and query (small or not a group, box empty, most of the group asked for, or
// the first query since the group's list changed): the caller walks the list itself.
int VCadChildIndexQuery(const VGdbTbl* tbl, const VGdbRect& box, std::vector<const VGdbRec*>* out);

// Visits the children of tbl that may meet box in list order; f returns false to stop.
template <typename F> void VCadForChildren(const VGdbTbl* tbl, const VGdbRect& box, F&& f)
{
    std::vector<const VGdbRec*> cand;
    if (VCadChildIndexQuery(tbl, box, &cand)) {
        for (const VGdbRec* c : cand)
            if (!f(c)) return;
        return;
    }
    // The next child is fetched while this one is visited: a large group's children lie far
    // apart in memory, each a miss of its own.
    for (const VGdbRec* c = tbl->TopData(); c;) {
        const VGdbRec* next = tbl->NextData(c);
        if (next) __builtin_prefetch(next);
        if (!f(c)) return;
        c = next;
    }
}
