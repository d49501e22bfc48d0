#pragma once
// The stakes of a stake layout (the stakes, the route's points) as the reports show them: a
// centre stake, or a width stake right or left of it, with its name, station, width, distance,
// position and direction.

#include "VCalcReport.h"
#include "VSurvCompElm.h"

#include <memory>
#include <vector>

// Where a stake's record keeps its fields; centre is the kind of a centre stake.
template <class Rec> struct VCalcStakeFields {
    CString Rec::*name;
    CString Rec::*station;
    BYTE Rec::*kind;
    BYTE centre;
    double Rec::*width;
    double Rec::*dist;
    double Rec::*x;
    double Rec::*y;
    double Rec::*angle;
};

// The record a row stands for: the row itself, or what it owns; null for none.
template <class T> T* VCalcStakeRec(T* r) { return r; }
template <class T> T* VCalcStakeRec(std::unique_ptr<T>* r) { return r ? r->get() : nullptr; }
template <class T> const T* VCalcStakeRec(const std::unique_ptr<T>* r) { return r ? r->get() : nullptr; }

// The report's table of the stakes of e over rows (values or owned records of Rec) that done says
// are computed: the row number, 測点名, the stake's station as station gives it, 幅, 距離, X座標,
// Y座標 and 方向角. The CSV holds every field as stored; the page leaves blank the width of a
// centre stake and the distance and direction of a width stake.
template <class Row, class Rec, class Done, class Station>
void VCalcStakeReportTable(VCalcReport* report, VSurvCompElm& e, const std::vector<Row>& rows,
                           const VCalcStakeFields<Rec>& f, Done done, Station station)
{
    VCalcReportTable& t = report->AddTable();
    t.NumberCol().Col("測点名", 0, "left").Col("測点", 0, "left").Col("幅", 4, "right");
    t.Col("距離", 4, "right").Col("X座標", 3, "right").Col("Y座標", 3, "right").Col("方向角", 5, "right");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rec* r = VCalcStakeRec(&rows[i]);
        if (!r || !done(*r)) continue;
        const bool centre = r->*f.kind == f.centre;
        t.NumberedRow(i).Text(r->*f.name).Text(station(*r));
        t.CsvText(e.DText(r->*f.width), centre ? VCALCREPORT_BLANK : -1);
        t.CsvText(e.DText(r->*f.dist), centre ? -1 : VCALCREPORT_BLANK);
        t.Text(e.ZText(r->*f.x)).Text(e.ZText(r->*f.y));
        t.CsvText(e.AText(r->*f.angle), centre ? -1 : VCALCREPORT_BLANK);
    }
}
