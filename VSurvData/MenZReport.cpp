// The CSV and HTML tables of the coordinate-method areas: every corner with its two terms, each
// ring's double area and area, and the total when the rings are several.

#include "MenZBase.h"

#include "VArc.h"
#include "VArcSegMenseki.h"
#include "VCalcReport.h"
#include "VDocMgr.h"

#include <array>
#include <cmath>

namespace {

CString Num(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// The corner's columns of the tables: its name and its two coordinates, the same for both records;
// a radius belongs to the side, which its arc line shows.
std::array<const VCalcField<MenZRRec>*, 3> MenZCornerFields(const VCalcFields<MenZRRec>& t)
{
    return {&t[t.Nth(VCalcFieldKind::Name, 0)], &t[t.Nth(VCalcFieldKind::Coord, 0)],
            &t[t.Nth(VCalcFieldKind::Coord, 1)]};
}

} // namespace

void MenZBase::AddReportRing(VCalcReportTable& t, const Ring& ring, bool absolute, int& counter)
{
    VDocMgr* mgr = GetDocMgr();
    const VPoly poly = RingPoly(ring, false, -1.0);
    const int n = poly.GetPtNum();
    if (!mgr || n < 3) return;
    const double D = VPolyBaiMenseki(&poly);
    const auto corner = MenZCornerFields(Fields());
    for (int r = 0; r < n; ++r) {
        const MenZRRec* p = Rec(ring.rows[static_cast<size_t>(r)]);
        const double dX = poly.Pt((r + 1) % n)->x - poly.Pt((r + n - 1) % n)->x;
        t.Row().Text(Num(++counter));
        for (const VCalcField<MenZRRec>* f : corner) t.Text(VCalcFieldText(*this, *f, *p));
        t.Text(kTermCols[0].Text(*this, dX)).Text(kTermCols[1].Text(*this, p->Y * dX + 0.0));
    }
    double sumE = 0.0;
    for (int k = 0; k < n && HasArcs(); ++k) {
        VArc arc;
        if (!poly.IsHalf(k) || !poly.GetArc(k, &arc)) continue;
        const double E = VArcSegMenseki(D, &arc);
        sumE += E;
        const double R = Rec(ring.rows[static_cast<size_t>(k)])->R;
        t.Row().Text(Num(++counter)).Text(SideName(ring, k)).Span(VArcSegMensekiText(R, &arc, mgr), 3);
        t.Text(kTermCols[1].Text(*this, 2.0 * E));
    }
    double V = D + 2.0 * sumE;
    if (absolute) V = std::fabs(V);
    auto total = [&](const char* label, const CString& value) {
        t.Row().Text(Num(++counter));
        if (HasArcs())
            t.Span(CString(), 3);
        else
            t.Text(CString()).Text(CString()).Text(CString());
        t.Text(label).Text(value);
    };
    total("倍面積", kTermCols[1].Text(*this, V));
    total("面積", mgr->MRndText(V / 2.0));
}

int MenZBase::CreateCalcReport(VCalcReport* report)
{
    VDocMgr* mgr = GetDocMgr();
    if (!report || !mgr) return 0;
    report->title = report->heading = GetCalcName();
    report->subtitle = Name;
    report->spaceBeforeTables = true;
    // The rows are each ring's corners with terms drawn from their neighbours, its arc sides and
    // totals, so they are written here, not described; the coordinates take the terms' width.
    VCalcReportTable& t = report->AddTable();
    const auto corner = MenZCornerFields(Fields());
    t.NumberCol()
        .Col(corner[0]->ReportTitle(), 0, "left")
        .Col(corner[1]->title, 6, "right")
        .Col(corner[2]->title, 6, "right");
    for (const VCalcComputedCol& c : kTermCols) t.Col(c.title, c.widthKind, "right");
    int counter = 0;
    int closed = 0;
    for (const Ring& ring : GetRings()) {
        const bool absolute = !ring.closed() && closed == 0;
        if (ring.closed()) ++closed;
        AddReportRing(t, ring, absolute, counter);
    }
    if (closed) {
        t.Row();
        t.rows.back().csvOnly = true;
        t.Row().Text(Num(counter + 1));
        if (HasArcs())
            t.Span(CString(), 3);
        else
            t.Text(CString()).Text(CString()).Text(CString());
        t.Text("合計面積").Text(mgr->MRndText(std::fabs(Menseki)));
    }
    return 1;
}
