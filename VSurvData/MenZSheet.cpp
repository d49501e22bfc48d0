// The printed list "座標求積表" as a table description: two header rows, one record per point row
// (a ring of fewer than three corners prints none of its own), then (for arc sides) one footer
// record per arc and the double area, area and cadastral area of the whole. Values of fewer
// decimals are moved left so that their decimal points line up; the widths follow the rings'
// texts in the order of their corners and arcs.

#include "MenZBase.h"

#include "VArc.h"
#include "VArcSegMenseki.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A main record of the list: the corner of a ring with its two terms, or none for the point row
// of a ring too small to have an area.
struct MenZCorner {
    const MenZRRec* rec = nullptr;
    double dX = 0.0;
    double YdX = 0.0;
};

double Need(const CString& text, int extra, const double& cw) { return (text.GetLength() + extra) * cw; }

void Grow(std::vector<double>& w, int c, const double& need)
{
    if (need > w[static_cast<size_t>(c)]) w[static_cast<size_t>(c)] = need;
}

} // namespace

// The texts of one ring widen the columns: its corners, and after the last but one its arcs.
void MenZBase::WidenRing(const Ring& ring, const SheetCols& at, std::vector<double>& w, const double& cw)
{
    VDocMgr* mgr = GetDocMgr();
    const VPoly poly = RingPoly(ring, false, -1.0);
    const int n = poly.GetPtNum();
    if (!mgr || n < 3 || static_cast<int>(w.size()) <= std::max({at.name, at.x, at.y, at.dX, at.YdX})) return;
    const double D = VPolyBaiMenseki(&poly);
    const VCalcFields<MenZRRec> t = Fields();
    auto corner = [&](int r) {
        const MenZRRec* p = Rec(ring.rows[static_cast<size_t>(r)]);
        Grow(w, at.name, Need(VCalcFieldText(*this, t[t.Nth(VCalcFieldKind::Name, 0)], *p), 1, cw));
        // X and Y keep one width.
        for (int j = 0; j < 2; ++j) {
            const double need = Need(VCalcFieldText(*this, t[t.Nth(VCalcFieldKind::Coord, j)], *p), 1, cw);
            if (need > w[static_cast<size_t>(at.x)] || need > w[static_cast<size_t>(at.y)])
                Grow(w, at.x, need), Grow(w, at.y, need);
        }
        const double dX = poly.Pt((r + 1) % n)->x - poly.Pt((r + n - 1) % n)->x;
        Grow(w, at.dX, Need(kTermCols[0].Text(*this, dX), 1, cw));
        Grow(w, at.YdX, Need(kTermCols[1].Text(*this, p->Y * dX + 0.0), 3, cw));
    };
    for (int r = 0; r + 1 < n; ++r) corner(r);
    for (int k = 0; k < n && HasArcs(); ++k) {
        VArc arc;
        if (!poly.IsHalf(k) || !poly.GetArc(k, &arc)) continue;
        Grow(w, at.name, Need(SideName(ring, k), 1, cw));
        // The formula runs over the three middle columns; they share what it lacks.
        const CString F = VArcSegMensekiText(Rec(ring.rows[static_cast<size_t>(k)])->R, &arc, mgr);
        const double need = 0.9 * cw * F.GetLength();
        const int middle[] = {at.x, at.y, at.dX};
        double have = 0.0;
        for (int c : middle) have += w[static_cast<size_t>(c)];
        if (need > have)
            for (int c : middle) w[static_cast<size_t>(c)] += (need - have) / 3.0;
        Grow(w, at.YdX, Need(kTermCols[1].Text(*this, 2.0 * VArcSegMenseki(D / 2.0, &arc)), 3, cw));
    }
    corner(n - 1);
}

// The arc records of one ring: its name, the formula over the three middle columns, the doubled
// term; the sum of the ring's terms.
double MenZBase::ArcRecords(const Ring& ring, const SheetCols& at, int pad,
                            std::vector<std::vector<VCalcSheetCell>>* out)
{
    VDocMgr* mgr = GetDocMgr();
    const VPoly poly = RingPoly(ring, false, -1.0);
    const int n = poly.GetPtNum();
    const double S = VPolyBaiMenseki(&poly) / 2.0;
    double sum = 0.0;
    for (int k = 0; k < n && mgr; ++k) {
        VArc arc;
        if (!poly.IsHalf(k) || !poly.GetArc(k, &arc)) continue;
        const double E = VArcSegMenseki(S, &arc);
        sum += E;
        VCalcSheetCell formula{at.x, VCALCSHEET_NAME,
                               VArcSegMensekiText(Rec(ring.rows[static_cast<size_t>(k)])->R, &arc, mgr)};
        formula.last = at.dX;
        VCalcSheetCell term{at.YdX, VCALCSHEET_NUMBER, kTermCols[1].Text(*this, 2.0 * E)};
        term.pad = pad;
        out->push_back({{at.name, VCALCSHEET_NAME, SideName(ring, k)}, formula, term});
    }
    return sum;
}

int MenZBase::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    if (!sheet) return 0;
    VDocMgr* mgr = GetDocMgr();
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    const std::vector<Ring> rings = GetRings();
    // One record per point row, in the rings' order.
    std::vector<MenZCorner> corners;
    for (const Ring& ring : rings) {
        const VPoly poly = RingPoly(ring, false, -1.0);
        const int n = poly.GetPtNum();
        for (int c = 0; c < static_cast<int>(ring.rows.size()); ++c) {
            MenZCorner corner;
            if (n >= 3) {
                corner.rec = Rec(ring.rows[static_cast<size_t>(c)]);
                corner.dX = poly.Pt((c + 1) % n)->x - poly.Pt((c + n - 1) % n)->x;
                corner.YdX = corner.rec->Y * corner.dX + 0.0;
            }
            corners.push_back(corner);
        }
    }
    const VCalcFields<MenZRRec> f = Fields();
    const auto of = [](const MenZCorner& c) { return c.rec; };
    const VCalcField<MenZRRec>* fields[] = {&f[f.Nth(VCalcFieldKind::Name, 0)], &f[f.Nth(VCalcFieldKind::Coord, 0)],
                                            &f[f.Nth(VCalcFieldKind::Coord, 1)]};
    VCalcTable<MenZCorner> t;
    t.cols = {VCalcColOf<MenZCorner, MenZRRec>(*this, *fields[0], of).Width(20).SheetHead("測点"),
              VCalcColOf<MenZCorner, MenZRRec>(*this, *fields[1], of).Width(30),
              VCalcColOf<MenZCorner, MenZRRec>(*this, *fields[2], of).Width(30),
              VCalcCol<MenZCorner>(kTermCols[0], [](const MenZCorner& c) { return c.dX; }).Width(40),
              VCalcCol<MenZCorner>(kTermCols[1], [](const MenZCorner& c) { return c.YdX; }).Width(40)};
    const auto fieldCol = [&t](const VCalcFieldDesc* d) {
        return t.SheetCol(t.FindWhere([d](const VCalcTableCol<MenZCorner>& c) { return c.desc == d; }));
    };
    const SheetCols at{fieldCol(fields[0]), fieldCol(fields[1]), fieldCol(fields[2]), t.SheetCol(t.Find(kTermCols[0])),
                       t.SheetCol(t.Find(kTermCols[1]))};
    // The rings' texts widen the columns in their own order (below), not the records'.
    t.cell = [](const MenZCorner& c, int, bool) {
        VCalcTableCell cell(c.rec ? VCalcShow::Text : VCalcShow::Absent);
        cell.measure = 0;
        return cell;
    };
    // Every main record stands for the point row it lists.
    std::vector<int> points;
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsPoint()) points.push_back(i);
    if (!VCalcTableSheet(*this, t, corners, sheet, 0, 0, shapeOnly != 0)) return 0;
    if (shapeOnly || !mgr) return 1;
    VCalcSheetForm& form = sheet->forms[0];
    form.main.assign(points.begin(), points.begin() + static_cast<long>(std::min(points.size(), form.main.size())));
    for (VCalcSheetCell& c : form.header) c.row = 1;
    VCalcSheetCell name{at.x, VCALCSHEET_NAME, Name};
    name.last = at.YdX;
    form.header.insert(form.header.begin(), {{at.name, VCALCSHEET_HEAD, "地番"}, name});
    const VSurvDataAreaPads pads = VSurvDataAreaPadsOf(mgr);
    const int terms = at.YdX;
    for (auto& record : form.records)
        for (VCalcSheetCell& c : record)
            if (c.col == terms) c.pad = pads.doubled;
    double sumE = 0.0, Dt = 0.0;
    for (const Ring& ring : rings) {
        if (HasArcs()) sumE += ArcRecords(ring, at, pads.doubled, &form.footer);
        const VPoly poly = RingPoly(ring, false, -1.0);
        if (poly.GetPtNum() >= 3) Dt += VPolyBaiMenseki(&poly);
    }
    const double V = std::fabs(Dt + 2.0 * sumE);
    VSurvDataAreaTotals(&form, terms - 1, terms, kTermCols[1].Text(*this, V), mgr->MRndText(V / 2.0),
                        mgr->TRndText(V / 2.0), pads);
    sheet->widen = [this, rings, at](const double& h, std::vector<std::vector<double>>* widths) {
        if (widths->empty()) return;
        for (const Ring& ring : rings) WidenRing(ring, at, (*widths)[0], h * 0.5);
    };
    return 1;
}

CString MenZBase::GetPrintListName() { return CString(); }
