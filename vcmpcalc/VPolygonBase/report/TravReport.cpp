#include "TravData.h"

#include "VCalcReport.h"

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
// free station, where the calculation has them; the known points; then the observation rows that
// hold input, with the columns of the observation grid (a result only once computed).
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

    VCalcReportTable& known = report->AddTable();
    for (const VTravKnownField& f : d.knownCols)
        if (VCalcFieldHasColumn(f)) VCalcFieldReportCol(known, f);
    for (int k = 0; k < d.knownNum; ++k) {
        const TravPtRec& p = this->known[k];
        const VTravKnownDesc& kd = d.known[k];
        known.Row().Text(kd.label);
        for (const VTravKnownField& f : d.knownCols)
            if (VCalcFieldHasColumn(f) && f.kind != VCalcFieldKind::Label)
                known.Cell(KnownShows(d, kd, f, p), VCalcFieldText(*this, f, p));
    }

    VCalcReportTable& obs = report->AddTable();
    obs.NumberCol();
    for (const VTravObsField& f : d.obsCols)
        if (VCalcFieldHasColumn(f) && f.kind != VCalcFieldKind::Label) VCalcFieldReportCol(obs, f);
    for (int i = 0; i < GetNum(); ++i) {
        const TravObsRec& r = *Rec(i);
        if (!(r.flags & TRAVOBS_INPUT)) continue;
        obs.NumberedRow(i);
        for (const VTravObsField& f : d.obsCols) {
            if (!VCalcFieldHasColumn(f) || f.kind == VCalcFieldKind::Label) continue;
            // A name shows under the column of its row's kind, a value once given or computed (a
            // 3D row's heights only where that row gave them).
            const bool shown = d.obsCols.Shows(f, r);
            if (shown || f.kind == VCalcFieldKind::Name)
                obs.Text(shown ? VCalcFieldText(*this, f, r) : CString());
            else if (d.threeD)
                // The 3D rows keep every field in the CSV, the missing ones empty and grey in the HTML.
                obs.CsvText(CString(), VCALCREPORT_ABSENT);
            else
                obs.Blank();
        }
    }
    return 1;
}
