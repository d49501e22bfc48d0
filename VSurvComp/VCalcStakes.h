#pragma once
// The stakes of a stake layout (the stakes, the route's points) as the reports show them: a
// centre stake, or a width stake right or left of it, with its name, station, width, distance,
// position and direction.

#include "VCalcField.h"
#include "VCalcReport.h"
#include "VSurvCompElm.h"

#include <array>
#include <cstdint>
#include <memory>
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

// The titles of a stake table's columns after the row number, as a printed sheet heads them.
template <class Rec> std::vector<const char*> VCalcStakeTitles(const VCalcStakeFields<Rec>& f)
{
    std::vector<const char*> titles;
    for (int c = 1; c < f.table.Columns(); ++c) titles.push_back(f.table[f.table.Column(c)].title);
    return titles;
}

// The record a row stands for: the row itself, or what it owns; null for none.
template <class T> T* VCalcStakeRec(T* r) { return r; }
template <class T> T* VCalcStakeRec(std::unique_ptr<T>* r) { return r ? r->get() : nullptr; }
template <class T> const T* VCalcStakeRec(const std::unique_ptr<T>* r) { return r ? r->get() : nullptr; }

// The report's table of the stakes of e over rows (values or owned records of Rec) that done says
// are computed, one column a field: the stake's station as station gives it. The CSV holds every
// field as stored; the page leaves blank the width of a centre stake and the distance and
// direction of a width stake.
template <class Row, class Rec, class Done, class Station>
void VCalcStakeReportTable(VCalcReport* report, VSurvCompElm& e, const std::vector<Row>& rows,
                           const VCalcStakeFields<Rec>& f, Done done, Station station)
{
    VCalcReportTable& t = report->AddTable();
    const VCalcFields<Rec>& fields = f.table;
    t.NumberCol();
    for (int c = 1; c < fields.Columns(); ++c) VCalcFieldReportCol(t, fields[fields.Column(c)]);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rec* r = VCalcStakeRec(&rows[i]);
        if (!r || !done(*r)) continue;
        t.NumberedRow(i);
        for (int c = 1; c < fields.Columns(); ++c) {
            const VCalcField<Rec>& field = fields[fields.Column(c)];
            if (field.kind == VCalcFieldKind::Text)
                t.Text(station(*r));
            else if (kVCalcStakeShownOn[c] < 0)
                t.Text(VCalcFieldText(e, field, *r));
            else
                t.CsvText(VCalcFieldText(e, field, *r), f.Shows(c, *r) ? -1 : VCALCREPORT_BLANK);
        }
    }
}
