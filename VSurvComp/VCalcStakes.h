#pragma once
// The stakes of a stake layout (the stakes, the route's points) as the reports show them: a
// centre stake, or a width stake right or left of it, with its name, station, width, distance,
// position and direction.

#include "VCalcField.h"
#include "VCalcTable.h"
#include "VSurvCompElm.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A stake row's fields (VCalcField.h) in the stake tables' column order: the row number, 測点名,
// 測点, 幅, 距離, X座標, Y座標 and 方向角; stored as the stake rows keep them, the kind, the point
// number, the name, a reserved number, the station, the width, the distance, the position, the
// direction and the flags.
constexpr int VCALCSTAKE_FIELDS = 12;
template <class Rec> constexpr std::array<VCalcField<Rec>, VCALCSTAKE_FIELDS>
VCalcStakeTable(BYTE Rec::*kind, std::int32_t Rec::*ptNo, CString Rec::*name, std::int32_t Rec::*reserved,
                CString Rec::*station, double Rec::*width, double Rec::*dist, double Rec::*x, double Rec::*y,
                double Rec::*angle, BYTE Rec::*flags)
{
    using F = VCalcField<Rec>;
    using K = VCalcFieldKind;
    return {F::Label(),
            F::Flags(flags, 10),
            F::Flags(kind, 0).Hidden(),
            F::PtNo(ptNo, 1),
            F::Name("測点名", name, 2),
            F::Int("", reserved, 3).Hidden(),
            F::Text("測点", station, 4),
            F::Value("幅", K::Dist, width, 5),
            F::Value("距離", K::Dist, dist, 6),
            F::Value("X座標", K::Coord, x, 7),
            F::Value("Y座標", K::Coord, y, 8),
            F::Value("方向角", K::Angle, angle, 9)};
}

// Which stakes show a column of the stake table: -1 all, 1 the centre stakes, 0 the width stakes.
constexpr int kVCalcStakeShownOn[] = {-1, -1, -1, 0, 1, -1, -1, 1};

// A stake table, with the kind of its centre stakes.
template <class Rec> struct VCalcStakeFields {
    VCalcFields<Rec> table;
    BYTE Rec::*kind;
    BYTE centre;

    // Whether a stake shows column c.
    bool Shows(int c, const Rec& r) const
    {
        const int on = kVCalcStakeShownOn[c];
        return on < 0 || (r.*kind == centre) == (on == 1);
    }
};

// The record a row stands for: the row itself, or what it owns; null for none.
template <class T> T* VCalcStakeRec(T* r) { return r; }
template <class T> T* VCalcStakeRec(std::unique_ptr<T>* r) { return r ? r->get() : nullptr; }
template <class T> const T* VCalcStakeRec(const std::unique_ptr<T>* r) { return r ? r->get() : nullptr; }

// The stakes' one table, for the report and the printed sheet: a column a field after the row
// number, the stake's station as station gives it, the stakes done says are computed. The CSV
// holds every field as stored; the page and the sheet leave blank the width of a centre stake and
// the distance and direction of a width stake. The sheet's X and Y keep one width.
template <class Rec> VCalcTable<Rec> VCalcStakeRows(const VCalcStakeFields<Rec>& f,
                                                    std::function<bool(const Rec&)> done,
                                                    std::function<CString(const Rec&)> station)
{
    const double widths[] = {40, 40, 30, 30, 30, 30, 30};
    VCalcTable<Rec> t;
    t.fields = f.table;
    t.numbered = true;
    // The field table's column of each of the table's, the first (the kind) being no column here.
    std::vector<int> of;
    for (int c = 1; c < f.table.Columns(); ++c) {
        const VCalcField<Rec>& field = f.table[f.table.Column(c)];
        VCalcColumn<Rec> col =
            VCalcCol(field).Width(widths[t.cols.size()], field.kind == VCalcFieldKind::Coord ? 0 : -1);
        if (field.kind == VCalcFieldKind::Text) col = col.Text([station](const Rec& r, int) { return station(r); });
        t.cols.push_back(col);
        of.push_back(c);
    }
    t.lists = std::move(done);
    t.cell = [f, of](const Rec& r, int c, bool sheet) -> VCalcTableCell {
        if (f.Shows(of[static_cast<size_t>(c)], r)) return VCalcShow::Text;
        return sheet ? VCalcShow::Blank : VCalcShow::CsvBlank;
    };
    return t;
}
