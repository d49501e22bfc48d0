// The records of the point calculations off a base line: the points moved square to it and
// along it, the feet, a point by direction and distance, and the equal divisions, each on a
// straight base and on an arc, computed and typed only.

#include "CorpusRecords.h"
#include "ShiftData.h"

namespace corpus {

namespace {

// Two base points (A with a radius for the arc), three rows typed and one left empty; every
// input of a row from its number and column.
void Rows(VShiftData& e, bool arc)
{
    e.Name = "測線";
    if (auto* b = dynamic_cast<VShiftBaseData*>(&e)) {
        b->Base[0] = {0, "A", 0, 0, arc ? 100.0 : 0.0, static_cast<BYTE>(arc ? VMOVE_BASE_RADIUS : 0)};
        b->Base[1] = {0, "B", 0, 100, 0, 0};
    }
    if (auto* d = dynamic_cast<DivPtData*>(&e)) {
        d->DivNum[0] = 4;
        d->DivNum[1] = 3;
        return;
    }
    e.InsertRows(0, 4);
    for (int r = 0; r < 3; ++r) {
        int value = 0;
        for (int c = 0; c < e.RowColNum(); ++c) {
            double* v = e.RowDbl(r, c);
            if (v && e.RowCol(c).input) *v = 10.0 * (r + 1) + 2.5 * value;
            if (v) ++value;
        }
        for (int k = 0; k < e.RowSlots(); ++k) e.RowName(r, k).Format("P%d%c", r + 1, 'a' + k);
        e.RowFlags(r) = VSHIFT_ROW_USED;
    }
}

template <class E> void Kinds(Family& f, bool base)
{
    f.push_back(Make<E>("empty"));
    for (bool arc : {false, true}) {
        if (arc && !base) continue;
        f.push_back(Make<E>(arc ? "arc" : "line", [arc](E& e) {
            Rows(e, arc);
            e.Compute();
        }));
    }
    f.push_back(Make<E>("not-computed", [](E& e) { Rows(e, false); }));
}

} // namespace

Family ShiftFamily()
{
    Family f;
    Kinds<VMoveData>(f, true);
    Kinds<PMoveData>(f, true);
    Kinds<VertData>(f, true);
    Kinds<AtoDData>(f, false);
    Kinds<DivPtData>(f, true);
    return f;
}

} // namespace corpus
