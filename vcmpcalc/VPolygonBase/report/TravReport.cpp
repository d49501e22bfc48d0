#include "TravData.h"

#include "VCalcReport.h"
#include "VCalcTable.h"

#include <vector>

namespace {

// How known point p of role kd shows field f: its name always; a free station's references and
// the station itself their position once given, the references their distances and a 3D station
// its height; an orientation given by its direction alone that direction; any other its position,
// a station its height, and its direction where its role has one.
VCalcShow KnownShows(const VTravDesc& d, const VTravKnownDesc& kd, const VTravKnownField& f, const TravPtRec& p)
{
    const auto when = [](bool shown) { return shown ? VCalcShow::Text : VCalcShow::Absent; };
    const bool height = f.kind == VCalcFieldKind::Height, dir = f.dbl == &TravPtRec::angle;
    if (kd.role == VTRAV_ROLE_REF || kd.role == VTRAV_ROLE_FREE) {
        // One not given still has its label and an empty name field in the CSV.
        if (!(p.flags & TRAVPT_GIVEN)) return f.kind == VCalcFieldKind::Name ? VCalcShow::Kept : VCalcShow::Absent;
        if (height) return when(kd.role == VTRAV_ROLE_FREE);
        return dir ? when(kd.role == VTRAV_ROLE_REF) : VCalcShow::Text;
    }
    if (f.kind == VCalcFieldKind::Name) return VCalcShow::Text;
    if (kd.role == VTRAV_ROLE_ORIENT && !VTravHasXY(p)) return when(dir);
    if (height) return when(kd.role == VTRAV_ROLE_STATION);
    if (dir) return when(kd.role == VTRAV_ROLE_ORIENT ? d.orientAngleWithXY : kd.hasAngle);
    return VCalcShow::Text;
}

} // namespace

// The CSV and HTML report of every traverse: the precision and turn direction, or the side of a
// free station, where the calculation has them; the known points, each under its role's label;
// then the observation rows that hold input, with the columns of the observation grid (a result
// only once computed).
int VTravData::CreateCalcReport(VCalcReport* report)
{
    const VTravDesc& d = Desc();
    *report = VCalcReport(ReportTitle());

    if (d.hasPrecision) {
        VCalcReportTable& items = report->AddItems();
        items.Item("観測精度", "1/" + VTravPrecisionText(GetDocMgr(), precision, IsCalc()), 6, "right");
        if (d.hasTurn) items.Item("観測方向", (flags & TRAV_FLAG_CCW) ? "左回り" : "右回り", 6, "center");
    }
    if (d.freeStation) report->AddItems().Item("A点⇒B点", (flags & TRAV_FLAG_LEFT) ? "左" : "右", 6, "center");

    const std::vector<TravPtRec> pts(known, known + d.knownNum);
    VCalcTable<TravPtRec> points = VCalcFieldsTable(d.knownCols, true);
    points.cell = [&d, of = points.ColFields(), first = pts.data()](const TravPtRec& p, int c, bool) -> VCalcTableCell {
        const VTravKnownDesc& kd = d.known[&p - first];
        if (of[c]->kind == VCalcFieldKind::Label) return VCalcTableCell::Label(kd.label);
        return KnownShows(d, kd, *of[c], p);
    };
    VCalcTableReport(*this, points, pts, &report->AddTable());

    VCalcTable<TravObsRec> obs = VCalcFieldsTable(d.obsCols);
    obs.numbered = true;
    obs.lists = [](const TravObsRec& r) { return (r.flags & TRAVOBS_INPUT) != 0; };
    obs.cell = [&d, of = obs.ColFields()](const TravObsRec& r, int c, bool) -> VCalcTableCell {
        if (d.obsCols.Shows(*of[c], r)) return VCalcShow::Text;
        // A name shows under the column of its row's kind, the other column empty; the 3D rows
        // keep every field in the CSV, the missing ones grey in the HTML.
        if (of[c]->kind == VCalcFieldKind::Name) return VCalcTableCell::Unset();
        return d.threeD ? VCalcShow::Kept : VCalcShow::Blank;
    };
    return VCalcTableReport(*this, obs, m_rows, &report->AddTable());
}
