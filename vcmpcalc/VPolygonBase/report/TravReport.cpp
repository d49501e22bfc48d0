#include "TravData.h"

#include "VCalcReport.h"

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
    const bool plain = !d.knownCols.Has(&TravPtRec::angle);
    for (int k = 0; k < d.knownNum; ++k) {
        const TravPtRec& p = this->known[k];
        const VTravKnownDesc& kd = d.known[k];
        known.Row().Text(kd.label);
        if (kd.role == VTRAV_ROLE_REF || kd.role == VTRAV_ROLE_FREE) {
            if (!(p.flags & TRAVPT_GIVEN)) {
                known.Absent(d.threeD ? 5 : 4);
                continue;
            }
            known.Text(p.name).Text(ZText(p.x)).Text(ZText(p.y));
            // A 3D free station carries the height; its references only their distances.
            if (kd.role == VTRAV_ROLE_REF) {
                if (d.threeD) known.Absent();
                known.Text(DText(p.angle));
            } else {
                if (d.threeD) known.Text(HText(p.height));
                known.Absent();
            }
            continue;
        }
        known.Text(p.name);
        if (kd.role == VTRAV_ROLE_ORIENT && !VTravHasXY(p)) {
            known.Absent(d.threeD ? 3 : 2).Text(AText(p.angle));
            continue;
        }
        known.Text(ZText(p.x)).Text(ZText(p.y));
        // A sight's height plays no part; a station's starts or closes the heights.
        if (d.threeD) {
            if (kd.role == VTRAV_ROLE_STATION)
                known.Text(HText(p.height));
            else
                known.Absent();
        }
        if (plain) continue;
        const bool angle = kd.role == VTRAV_ROLE_ORIENT ? d.orientAngleWithXY : kd.hasAngle;
        if (angle)
            known.Text(AText(p.angle));
        else
            known.Absent();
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
