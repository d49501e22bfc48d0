/*
 * Fills a VCalcReport with the data of a traverse, as tables whose columns are declared first and
 * whose rows are then filled from left to right. Text, Absent and Blank take up columns in order,
 * so the calls for one row must add up to the declared columns. Whatever the report held before is
 * overwritten. A table is finished before the next is added, so no reference to an earlier table
 * is used once the report grows.
 */
#include "TravData.h"

#include "VCalcReport.h"

namespace {

bool HasXY(const TravPtRec& p) { return (p.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y); }

} // namespace

// The CSV and HTML report of every traverse: the precision and turn direction where the traverse
// has them, the known points, then the observation rows that hold input.
int VTravData::CreateCalcReport(VCalcReport* report)
{
    const VTravDesc& d = Desc();
    const CString title = name.IsEmpty() ? CString(d.calcName) : name;
    *report = VCalcReport(title, title);

    if (d.hasPrecision) {
        VCalcReportTable& items = report->AddItems();
        items.Item("観測精度", "1/" + VTravPrecisionText(GetDocMgr(), precision, IsCalc()), 6, "right");
        if (d.hasTurn) items.Item("観測方向", (flags & TRAV_FLAG_CCW) ? "左回り" : "右回り", 6, "center");
    }

    VCalcReportTable& known = report->AddTable();
    known.Col(CString(), 2, "left").Col("測点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    known.Col("方向角", 5, "right");
    for (int k = 0; k < d.knownNum; ++k) {
        // this-> is needed because the local table named known hides the member array.
        const TravPtRec& p = this->known[k];
        const VTravKnownDesc& kd = d.known[k];
        known.Row().Text(kd.label).Text(p.name);
        if (kd.role == VTRAV_ROLE_ORIENT && !HasXY(p)) {
            // Absent(2) covers X and Y, so the angle lands in the fifth column and the rest of the
            // loop body must be skipped.
            known.Absent(2).Text(AText(p.angle));
            continue;
        }
        known.Text(ZText(p.x)).Text(ZText(p.y));
        const bool angle = kd.role == VTRAV_ROLE_ORIENT ? d.orientAngleWithXY : kd.hasAngle;
        if (angle)
            known.Text(AText(p.angle));
        else
            known.Absent();
    }

    VCalcReportTable& obs = report->AddTable();
    obs.Col("№", 1, "right", true);
    if (d.sideShots)
        obs.Col("開放点", 0, "left").Col("放射点", 0, "left");
    else
        obs.Col("測点名", 0, "left");
    obs.Col("水平角", 5, "right").Col("距離", 4, "right").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    obs.Col("方向角", 5, "right");
    for (int i = 0; i < GetNum(); ++i) {
        const TravObsRec& r = *Rec(i);
        if (!(r.flags & TRAVOBS_INPUT)) continue;
        CString no;
        // The number comes from i, not from a count of printed rows, so rows left out show as
        // gaps.
        no.Format("%d", i + 1);
        obs.Row().Text(no);
        if (d.sideShots) {
            const bool side = (r.flags & TRAVOBS_SIDE) != 0;
            obs.Text(side ? CString() : r.name).Text(side ? r.name : CString());
        } else {
            obs.Text(r.name);
        }
        obs.Text(AText(r.hAngle)).Text(DText(r.dist));
        if (r.flags & TRAVOBS_CALC)
            obs.Text(ZText(r.x)).Text(ZText(r.y)).Text(AText(r.dirAngle));
        else
            obs.Blank(3);
    }
    return 1;
}
