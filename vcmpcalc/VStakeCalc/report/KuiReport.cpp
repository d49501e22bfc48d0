// The stake reports: the curve direction, the intervals (and the clothoid's parameters), the
// fixed points and every computed stake, as CSV and HTML tables and as the printed list forms.
// The circle and the clothoid differ in their parameters and in which fixed points they have.

#include "KuiData.h"
#include "VCalcReport.h"
#include "VClo.h"

namespace {

CString StationCell(const CString& station)
{
    if (station.IsEmpty()) return CString();
    return VCloCreateQSokuten(CString("№") + station);
}

} // namespace


int VKuiData::CreateCalcReport(VCalcReport* report)
{
    const CString head = title.IsEmpty() ? GetCalcName() : title;
    *report = VCalcReport(head, head);
    const bool circle = GetID() == KUI_ID_CIRCLE;
    VCalcReportTable& side = report->AddItems();
    side.Item("曲線方向", IsLeft() ? "左" : "右", 0, "center").Width("150").TableWidth("150");

    VCalcReportTable& prm = report->AddTable();
    for (const char* t : {"測点間隔", "計算間隔", "左幅杭", "右幅杭"}) prm.Col(t, 0, "right").Width("120");
    if (circle) prm.Col("半径", 0, "right").Width("120");
    prm.TableWidth("600");
    prm.Row().Text(DText(interval)).Text(DText(calc)).Text(DText(leftWidth)).Text(DText(rightWidth));
    if (circle) prm.Text(DText(static_cast<KuiAData*>(this)->radius));
    if (!circle) {
        auto* c = static_cast<KuiCData*>(this);
        VCalcReportTable& clo = report->AddTable();
        clo.Col("交角", 0, "right").Width("120").Col("入口パラメータA", 0, "right").Width("150");
        clo.Col("最小半径", 0, "right").Width("120").Col("出口パラメータA", 0, "right").Width("150");
        clo.TableWidth("660");
        clo.Row().Text(AText(c->angle)).Text(DText(c->a1)).Text(DText(c->rmin)).Text(DText(c->a2));
    }

    VCalcReportTable& pts = report->AddTable();
    pts.Col("", 2, "left").Col("測点名", 0, "left").Col("測点", 0, "left");
    pts.Col("X座標", 3, "right").Col("Y座標", 3, "right").Col("方向角", 5, "right");
    const KuiFixPt& ip = fix[KUI_FIX_IP];
    if (!IsAngle()) pts.Row().Text("IP").Text(ip.name).Absent().Text(ZText(ip.x)).Text(ZText(ip.y)).Absent();
    const KuiFixPt& s = fix[KUI_FIX_START];
    // The CSV labels the first start 始点 on both curves; the clothoid's page numbers it.
    pts.Row().Text(circle ? "始点" : "始点1").Text(s.name).Text(StationCell(s.station)).Text(ZText(s.x)).Text(ZText(s.y));
    pts.Text(AText(s.angle));
    if (!circle) {
        pts.rows.back().htmlOnly = true;
        pts.Row().Text("始点").Text(s.name).Text(StationCell(s.station)).Text(ZText(s.x)).Text(ZText(s.y));
        pts.Text(AText(s.angle));
        pts.rows.back().csvOnly = true;
    }
    const KuiFixPt& e = fix[KUI_FIX_END];
    if (circle) {
        pts.Row().Text("終点").Text(e.name);
        if (e.flags & KUI_FIX_DONE) {
            // The circle's end direction is not a result of the calculation: the field stays empty.
            pts.Text(StationCell(e.station)).Text(ZText(e.x)).Text(ZText(e.y)).CsvText(CString(), VCALCREPORT_ABSENT);
        } else {
            pts.Text(e.station).Absent(3);
        }
    } else {
        const char* labels[] = {"終点1", "始点2", "終点2"};
        for (int k = KUI_FIX_END; k <= KUI_FIX_END2; ++k) {
            const KuiFixPt& p = fix[static_cast<size_t>(k)];
            pts.Row().Text(labels[k - KUI_FIX_END]);
            if (p.flags & KUI_FIX_DONE)
                pts.Text(p.name).Text(StationCell(p.station)).Text(ZText(p.x)).Text(ZText(p.y)).Text(AText(p.angle));
            else
                pts.Absent(5);
        }
    }

    VCalcReportTable& st = report->AddTable();
    st.Col("№", 1, "right", true).Col("測点名", 0, "left").Col("測点", 0, "left").Col("幅", 4, "right");
    st.Col("距離", 4, "right").Col("X座標", 3, "right").Col("Y座標", 3, "right").Col("方向角", 5, "right");
    const CString right = "R" + VKuiLengthText(GetDocMgr(), rightWidth);
    const CString left = "L" + VKuiLengthText(GetDocMgr(), leftWidth);
    for (size_t i = 0; i < rows.size(); ++i) {
        const KuiStakeRow& r = rows[i];
        if (!r.IsDone()) continue;
        CString no;
        no.Format("%d", static_cast<int>(i) + 1);
        const CString suffix = r.kind == KUI_STAKE_RIGHT ? right : r.kind == KUI_STAKE_LEFT ? left : CString();
        st.Row().Text(no).Text(r.name).Text(StationCell(r.station) + suffix);
        const bool centre = r.kind == KUI_STAKE_CENTRE;
        // The CSV fills every field as stored; the page leaves what a kind does not have blank.
        st.CsvText(DText(r.width), centre ? VCALCREPORT_BLANK : -1);
        st.CsvText(DText(r.dist), centre ? -1 : VCALCREPORT_BLANK);
        st.Text(ZText(r.x)).Text(ZText(r.y));
        st.CsvText(AText(r.angle), centre ? -1 : VCALCREPORT_BLANK);
    }
    return 1;
}
