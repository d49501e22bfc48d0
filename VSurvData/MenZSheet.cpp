// The printed list "座標求積表": two header rows, one row per corner, then (for arc sides) one row
// per arc and the double area, area and cadastral area of the whole record. Values of fewer
// decimals are moved left so that their decimal points line up.

#include "MenZBase.h"

#include "VArc.h"
#include "VArcSegMenseki.h"
#include "VCadRnd.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct Insets {
    double b = 0.0; // double areas
    double m = 0.0; // the area total
    double t = 0.0; // the cadastral total
    double zero = 0.0;
};

Insets InsetsOf(VDocMgr* mgr, const VCmdCalcPrintListJkn& r)
{
    const double h = r.rowHeight;
    const double wd = r.itemDataFactor * h;
    Insets in;
    in.zero = in.b = in.m = 0.2 * h;
    if (!mgr || !mgr->GetRnd()) return in;
    const VCadRnd* rnd = mgr->GetRnd();
    const int M = rnd->disp[VCADRND_AREA].digits;
    const int B = rnd->disp[VCADRND_AREA2].digits;
    const int T = rnd->disp[VCADRND_CHISEKI].digits;
    if (M > B) in.b += (M - B) * wd / 2.0;
    if (B > M) in.m += (B - M) * wd / 2.0;
    const int d = std::max(M, B);
    const int t = T == 0 && d != 0 ? -1 : T;
    in.t = 0.2 * h + (d - t) * wd / 2.0;
    return in;
}

double Need(const CString& text, int extra, const double& cw) { return (text.GetLength() + extra) * cw; }

void Grow(double* w, const double& need)
{
    if (w && need > *w) *w = need;
}

} // namespace

int MenZBase::InitListForm(const CString*)
{
    ListFormClear();
    AddListForm(5);
    const int f = GetListFormNum() - 1;
    const double base[5] = {20, 30, 30, 40, 40};
    for (int c = 0; c < 5; ++c) *ListFormColSize(f, c) = base[c];
    return 1;
}

void MenZBase::WidenRing(const Ring& ring, const double& cw, const double& h)
{
    VDocMgr* mgr = GetDocMgr();
    const VPoly poly = RingPoly(ring, false, -1.0);
    const int n = poly.GetPtNum();
    if (!mgr || n < 3) return;
    const double D = VPolyBaiMenseki(&poly);
    auto corner = [&](int r) {
        const MenZRRec* p = Rec(ring.rows[static_cast<size_t>(r)]);
        const VCalcFields<MenZRRec> t = Fields();
        Grow(ListFormColSize(0, 0), Need(VCalcFieldText(*this, t[t.Nth(VCalcFieldKind::Name, 0)], *p), 1, cw));
        for (int j = 0; j < 2; ++j) {
            const double need = Need(VCalcFieldText(*this, t[t.Nth(VCalcFieldKind::Coord, j)], *p), 1, cw);
            if (need > GetListFormColSize(0, 1) || need > GetListFormColSize(0, 2)) {
                Grow(ListFormColSize(0, 1), need);
                Grow(ListFormColSize(0, 2), need);
            }
        }
        const double dX = poly.Pt((r + 1) % n)->x - poly.Pt((r + n - 1) % n)->x;
        Grow(ListFormColSize(0, 3), Need(kTermCols[0].Text(*this, dX), 1, cw));
        Grow(ListFormColSize(0, 4), Need(kTermCols[1].Text(*this, p->Y * dX + 0.0), 3, cw));
    };
    for (int r = 0; r + 1 < n; ++r) corner(r);
    for (int k = 0; k < n && HasArcs(); ++k) {
        VArc arc;
        if (!poly.IsHalf(k) || !poly.GetArc(k, &arc)) continue;
        Grow(ListFormColSize(0, 0), Need(SideName(ring, k), 1, cw));
        const CString F = VArcSegMensekiText(Rec(ring.rows[static_cast<size_t>(k)])->R, &arc, mgr);
        const double need = 0.9 * cw * F.GetLength();
        const double have = GetListFormWidth(0, 1, 3);
        if (need > have)
            for (int c = 1; c <= 3; ++c) *ListFormColSize(0, c) += (need - have) / 3.0;
        Grow(ListFormColSize(0, 4), Need(kTermCols[1].Text(*this, 2.0 * VArcSegMenseki(D / 2.0, &arc)), 3, cw));
    }
    corner(n - 1);
    (void)h;
}

void MenZBase::HeightToListFormColSize(VCmdCalcPrintListJkn*, const double& height)
{
    for (int f = 0; f < GetListFormNum(); ++f)
        for (int c = 0; c < GetListFormColNum(f); ++c) *ListFormColSize(f, c) *= height * 0.125;
    if (GetListFormNum() < 1 || GetListFormColNum(0) < 5) return;
    const double cw = height * 0.5;
    for (const Ring& ring : GetRings()) WidenRing(ring, cw, height);
}

int MenZBase::SetListFormMainRecCacheData(int form, int** rows)
{
    if (form != 0 || RecBuff.empty()) return 0;
    std::unique_ptr<int[]> out(new int[RecBuff.size()]);
    int n = 0;
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsPoint()) out[n++] = i;
    *rows = out.release();
    return n;
}

int MenZBase::GetListFormHeaderRecNum(int, int) { return 2; }

int MenZBase::GetListFormFooterRecNum(int, int to)
{
    if (to != GetListFormMainRecNum() - 1) return 0;
    int arcs = 0;
    if (HasArcs())
        for (const Ring& ring : GetRings()) {
            const VPoly poly = RingPoly(ring, false, -1.0);
            for (int k = 0; k < poly.GetPtNum(); ++k) arcs += poly.IsHalf(k) ? 1 : 0;
        }
    return 3 + arcs;
}

CString MenZBase::GetPrintListName() { return CString(); }

int MenZBase::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* r, int form,
                                               int, int)
{
    if (!r) return 1;
    const double h = r->rowHeight;
    const double x0 = x;
    const double y0 = y;
    const double W = GetListFormWidth(form, -1, -1);
    if (r->sw & VCMDCALCLIST_SW_LINE) {
        VSurvCompElmAddLine(page, x0, y0, x0 + W, y0, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, x0, y0 - h, x0 + W, y0 - h, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, x0, y0, x0, y0 - 2 * h, r->frameLayer, r->frameAttr);
        double cx = x0;
        for (int i = 0; i < 5; ++i) {
            const double w = GetListFormColSize(form, i);
            if (w == 0.0) continue;
            cx += w;
            if (i == 0)
                VSurvCompElmAddLine(page, cx, y0, cx, y0 - 2 * h, r->innerLayer, r->innerAttr);
            else if (i < 4)
                VSurvCompElmAddLine(page, cx, y0 - h, cx, y0 - 2 * h, r->innerLayer, r->innerAttr);
            else
                VSurvCompElmAddLine(page, cx, y0, cx, y0 - 2 * h, r->frameLayer, r->frameAttr);
        }
    }
    auto edge = [&](int k) { return x0 + (k > 0 ? GetListFormWidth(form, 0, k - 1) : 0.0); };
    const double ts = r->itemTitleFactor * h;
    const double ds = r->itemDataFactor * h;
    VSurvCompElmAddPlacedText(page, "地番", edge(0), edge(1), y0 - h / 2, ts, 8, 0.0, r->itemTitleLayer,
                              r->itemTitleAttr);
    VSurvCompElmAddPlacedText(page, Name, edge(1), edge(2), y0 - h / 2, ds, 7, 0.2 * h, r->itemDataLayer,
                              r->itemDataAttr);
    const VCalcFields<MenZRRec> t = Fields();
    const char* titles[5] = {"測点", t[t.Nth(VCalcFieldKind::Coord, 0)].title, t[t.Nth(VCalcFieldKind::Coord, 1)].title,
                             kTermCols[0].title, kTermCols[1].title};
    for (int k = 0; k < 5; ++k)
        VSurvCompElmAddPlacedText(page, titles[k], edge(k), edge(k + 1), y0 - 3 * h / 2, ts, 8, 0.0, r->itemTitleLayer,
                                  r->itemTitleAttr);
    y = y0 - 2 * h;
    return 1;
}

int MenZBase::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* r, int form,
                                             int first, int last)
{
    if (!r) return 1;
    VDocMgr* mgr = GetDocMgr();
    const double h = r->rowHeight;
    const int k = first > last ? 0 : last - first + 1;
    const double W = GetListFormWidth(form, -1, -1);
    if (r->sw & VCMDCALCLIST_SW_LINE) {
        CreateVGdbRecPrintListFormWLine(page, this, x, y, r, k * h, W, k == 0 ? 1 : 0);
        if (k > 0) {
            CreateVGdbRecPrintListFormHLine(page, this, x, y, r, form, k, h, W, 0, 0, 0, nullptr);
            CreateVGdbRecPrintListFormVLine(page, this, x, y, r, form, k * h, 0, 0, 0, nullptr);
        }
    }
    if (k == 0 || !mgr) return 1;
    const Insets in = InsetsOf(mgr, *r);
    const double ds = r->itemDataFactor * h;
    const VCalcFields<MenZRRec> t = Fields();
    auto edge = [&](int c) { return x + (c > 0 ? GetListFormWidth(form, 0, c - 1) : 0.0); };
    double pos = y - h / 2;
    int count = 0;
    for (const Ring& ring : GetRings()) {
        const VPoly poly = RingPoly(ring, false, -1.0);
        const int n = poly.GetPtNum();
        if (n >= 3) {
            for (int c = 0; c < n; ++c) {
                const int row = count + c;
                if (row < first || row > last) continue;
                const MenZRRec* p = Rec(ring.rows[static_cast<size_t>(c)]);
                const double dX = poly.Pt((c + 1) % n)->x - poly.Pt((c + n - 1) % n)->x;
                const int L = r->itemDataLayer;
                const VCElmAttr& A = r->itemDataAttr;
                VSurvCompElmAddPlacedText(page, VCalcFieldText(*this, t[t.Nth(VCalcFieldKind::Name, 0)], *p), edge(0),
                                          edge(1), pos, ds, 7, 0.2 * h, L, A);
                for (int j = 0; j < 2; ++j)
                    VSurvCompElmAddPlacedText(page, VCalcFieldText(*this, t[t.Nth(VCalcFieldKind::Coord, j)], *p),
                                              edge(1 + j), edge(2 + j), pos, ds, 3, -in.zero, L, A);
                VSurvCompElmAddPlacedText(page, kTermCols[0].Text(*this, dX), edge(3), edge(4), pos, ds, 3, -in.zero, L,
                                          A);
                VSurvCompElmAddPlacedText(page, kTermCols[1].Text(*this, p->Y * dX + 0.0), edge(4), edge(5), pos, ds, 3,
                                          -in.b, L, A);
                pos -= h;
            }
        }
        count += n;
    }
    y = y - k * h;
    return 1;
}

double MenZBase::CreateVGdbRecPrintListArcRec(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* r, int form,
                                              const Ring& ring)
{
    VDocMgr* mgr = GetDocMgr();
    const VPoly poly = RingPoly(ring, false, -1.0);
    const int n = poly.GetPtNum();
    int j = 0;
    for (int k = 0; k < n; ++k) j += poly.IsHalf(k) ? 1 : 0;
    if (j == 0 || !mgr) return 0.0;
    const double h = r->rowHeight;
    const double x0 = x;
    const double y0 = y;
    const double W = GetListFormWidth(form, -1, -1);
    auto edge = [&](int c) { return x0 + (c > 0 ? GetListFormWidth(form, 0, c - 1) : 0.0); };
    if (r->sw & VCMDCALCLIST_SW_LINE) {
        for (int i = 1; i <= j; ++i)
            VSurvCompElmAddLine(page, x0, y0 - i * h, x0 + W, y0 - i * h, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, x0, y0, x0, y0 - j * h, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, edge(1), y0, edge(1), y0 - j * h, r->innerLayer, r->innerAttr);
        VSurvCompElmAddLine(page, edge(4), y0, edge(4), y0 - j * h, r->innerLayer, r->innerAttr);
        VSurvCompElmAddLine(page, edge(5), y0, edge(5), y0 - j * h, r->frameLayer, r->frameAttr);
    }
    const double S = VPolyBaiMenseki(&poly) / 2.0;
    const Insets in = InsetsOf(mgr, *r);
    const double ds = r->itemDataFactor * h;
    double pos = y0 - h / 2;
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        VArc arc;
        if (!poly.IsHalf(k) || !poly.GetArc(k, &arc)) continue;
        const double E = VArcSegMenseki(S, &arc);
        sum += E;
        const CString F = VArcSegMensekiText(Rec(ring.rows[static_cast<size_t>(k)])->R, &arc, mgr);
        VSurvCompElmAddPlacedText(page, SideName(ring, k), edge(0), edge(1), pos, ds, 7, 0.2 * h, r->itemDataLayer,
                                  r->itemDataAttr);
        VSurvCompElmAddPlacedText(page, F, edge(1), edge(4), pos, ds, 7, 0.2 * h, r->itemDataLayer, r->itemDataAttr);
        VSurvCompElmAddPlacedText(page, kTermCols[1].Text(*this, 2.0 * E), edge(4), edge(5), pos, ds, 3, -in.b,
                                  r->itemDataLayer, r->itemDataAttr);
        pos -= h;
    }
    y = y0 - j * h;
    return sum;
}

int MenZBase::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* r, int form,
                                               int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!r || !mgr) return 1;
    const std::vector<Ring> rings = GetRings();
    double sumE = 0.0;
    if (HasArcs())
        for (const Ring& ring : rings) sumE += CreateVGdbRecPrintListArcRec(page, x, y, r, form, ring);
    double Dt = 0.0;
    for (const Ring& ring : rings) {
        const VPoly poly = RingPoly(ring, false, -1.0);
        if (poly.GetPtNum() >= 3) Dt += VPolyBaiMenseki(&poly);
    }
    const double V = std::fabs(Dt + 2.0 * sumE);
    const double h = r->rowHeight;
    const double x0 = x;
    const double y0 = y;
    const double W = GetListFormWidth(form, -1, -1);
    auto edge = [&](int c) { return x0 + (c > 0 ? GetListFormWidth(form, 0, c - 1) : 0.0); };
    if (r->sw & VCMDCALCLIST_SW_LINE) {
        for (int i = 1; i <= 3; ++i)
            VSurvCompElmAddLine(page, x0, y0 - i * h, x0 + W, y0 - i * h, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, x0, y0, x0, y0 - 3 * h, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, edge(3), y0, edge(3), y0 - 3 * h, r->innerLayer, r->innerAttr);
        VSurvCompElmAddLine(page, edge(4), y0, edge(4), y0 - 3 * h, r->innerLayer, r->innerAttr);
        VSurvCompElmAddLine(page, edge(5), y0, edge(5), y0 - 3 * h, r->frameLayer, r->frameAttr);
    }
    const Insets in = InsetsOf(mgr, *r);
    const double ts = r->itemTitleFactor * h;
    const double ds = r->itemDataFactor * h;
    const char* labels[3] = {"倍面積", "面　積", "地　積"};
    const CString values[3] = {kTermCols[1].Text(*this, V), mgr->MRndText(V / 2.0), mgr->TRndText(V / 2.0)};
    const double insets[3] = {in.b, in.m, in.t};
    for (int i = 0; i < 3; ++i) {
        const double yc = y0 - (2 * i + 1) * h / 2;
        VSurvCompElmAddPlacedText(page, labels[i], edge(3), edge(4), yc, ts, 8, 0.0, r->itemTitleLayer,
                                  r->itemTitleAttr);
        VSurvCompElmAddPlacedText(page, values[i], edge(4), edge(5), yc, ds, 3, -insets[i], r->itemDataLayer,
                                  r->itemDataAttr);
    }
    VSurvCompElmAddPlacedText(page, "㎡", edge(4), edge(5), y0 - 5 * h / 2, ts, 3, -0.2 * h, r->itemTitleLayer,
                              r->itemTitleAttr);
    y = y0 - 3 * h;
    return 1;
}
