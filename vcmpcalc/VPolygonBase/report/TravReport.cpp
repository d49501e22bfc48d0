#include "TravData.h"

#include "VCalcReport.h"

namespace {

// The report's column-width kind of an observation field.
UINT WidthKind(int field)
{
    switch (field) {
    case VTRAV_FIELD_X:
    case VTRAV_FIELD_Y: return 3;
    case VTRAV_FIELD_DIST:
    case VTRAV_FIELD_SLOPE:
    case VTRAV_FIELD_IH:
    case VTRAV_FIELD_TH:
    case VTRAV_FIELD_HEIGHT:
    case VTRAV_FIELD_AZDEG:
    case VTRAV_FIELD_ELEV:
    case VTRAV_FIELD_DH: return 4;
    case VTRAV_FIELD_CHAINX:
    case VTRAV_FIELD_CHAINY: return 3;
    case VTRAV_FIELD_ZENITH:
    case VTRAV_FIELD_AZIMUTH:
    case VTRAV_FIELD_HANGLE:
    case VTRAV_FIELD_ANGLE: return 5;
    default: return 0;
    }
}

// A 3D row shows an instrument or target height only where one was entered (the carried one
// is not this row's), and its results once computed.
bool Shown3D(const TravObsRec& r, const VTravColDesc& col)
{
    if (col.field == VTRAV_FIELD_IH) return (r.flags & TRAVOBS_IH) != 0;
    if (col.field == VTRAV_FIELD_TH) return (r.flags & TRAVOBS_TH) != 0;
    return col.edit || (r.flags & TRAVOBS_CALC) != 0;
}

} // namespace

CString VTravData::FieldText(const TravObsRec& r, int field)
{
    switch (field) {
    case VTRAV_FIELD_NAME: return r.name;
    case VTRAV_FIELD_STATION: return (r.flags & TRAVOBS_SIDE) ? CString() : r.name;
    case VTRAV_FIELD_SIDE: return (r.flags & TRAVOBS_SIDE) ? r.name : CString();
    case VTRAV_FIELD_HANGLE: return AText(r.hAngle);
    case VTRAV_FIELD_DIST: return DText(r.dist);
    case VTRAV_FIELD_X: return ZText(r.x);
    case VTRAV_FIELD_Y: return ZText(r.y);
    case VTRAV_FIELD_ANGLE: return AText(VTravShownDirection(GetDocMgr(), r.dirAngle));
    case VTRAV_FIELD_SLOPE: return DText(r.slope);
    case VTRAV_FIELD_ZENITH: return AText(r.zenith);
    case VTRAV_FIELD_AZIMUTH: return AText(r.hAngle);
    case VTRAV_FIELD_IH: return HText(r.ih);
    case VTRAV_FIELD_TH: return HText(r.th);
    case VTRAV_FIELD_HEIGHT: return HText(r.height);
    case VTRAV_FIELD_AZDEG: return DText(r.hAngle);
    case VTRAV_FIELD_ELEV: return DText(r.elev);
    case VTRAV_FIELD_DH: return DText(r.dh);
    case VTRAV_FIELD_CHAINX: return ZText(r.chainX);
    case VTRAV_FIELD_CHAINY: return ZText(r.chainY);
    default: return CString();
    }
}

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
    known.Col(CString(), 2, "left").Col("測点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    if (d.threeD) known.Col("標高", 4, "right");
    if (d.freeStation)
        known.Col("距離", 4, "right");
    else if (!d.knownPlain)
        known.Col("方向角", 5, "right");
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
        if (d.knownPlain) continue;
        const bool angle = kd.role == VTRAV_ROLE_ORIENT ? d.orientAngleWithXY : kd.hasAngle;
        if (angle)
            known.Text(AText(p.angle));
        else
            known.Absent();
    }

    VCalcReportTable& obs = report->AddTable();
    obs.NumberCol();
    for (int c = 0; c < d.obsColNum; ++c) {
        const VTravColDesc& col = d.obsCols[c];
        if (col.field == VTRAV_FIELD_LABEL) continue;
        obs.Col(col.title, WidthKind(col.field), col.align == 3 ? "right" : "left");
    }
    for (int i = 0; i < GetNum(); ++i) {
        const TravObsRec& r = *Rec(i);
        if (!(r.flags & TRAVOBS_INPUT)) continue;
        obs.NumberedRow(i);
        for (int c = 0; c < d.obsColNum; ++c) {
            const VTravColDesc& col = d.obsCols[c];
            if (col.field == VTRAV_FIELD_LABEL) continue;
            const bool name =
                col.field == VTRAV_FIELD_NAME || col.field == VTRAV_FIELD_STATION || col.field == VTRAV_FIELD_SIDE;
            // The 3D rows keep every field in the CSV, the missing ones empty and grey in the HTML.
            if (d.threeD && !name && !Shown3D(r, col)) {
                obs.CsvText(CString(), VCALCREPORT_ABSENT);
                continue;
            }
            obs.TextIf(name || col.edit || (r.flags & TRAVOBS_CALC), FieldText(r, col.field));
        }
    }
    return 1;
}
