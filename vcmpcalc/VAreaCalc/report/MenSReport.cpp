// The CSV and HTML tables and the printed list "三斜求積表" of the base-by-height areas: one row
// per triangle with its base, height and doubled area, then the doubled area, the area and (in
// print) the cadastral area of the whole. Values of fewer decimals are moved left so that their
// decimal points line up.

#include "MenSData.h"

#include "VCadRnd.h"
#include "VCalcReport.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

CString Index(int n, bool brackets)
{
    CString s;
    s.Format(brackets ? "(%d)" : "%d", n);
    return s;
}

void Grow(double* w, const double& need)
{
    if (w && need > *w) *w = need;
}

struct Insets {
    double b = 0.0; // doubled areas
    double m = 0.0; // the area
    double t = 0.0; // the cadastral area
};

Insets InsetsOf(VDocMgr* m, const VCmdCalcPrintListJkn& r)
{
    const double h = r.rowHeight;
    const double d = r.itemDataFactor * h * 0.5;
    Insets in;
    in.b = in.m = 0.2 * h;
    in.t = 0.2 * h;
    const VCadRnd* rnd = m ? m->GetRnd() : nullptr;
    if (!rnd) return in;
    const int M = rnd->disp[VCADRND_AREA].digits;
    const int B = rnd->disp[VCADRND_AREA2].digits;
    const int T = rnd->disp[VCADRND_CHISEKI].digits;
    if (B < M) in.b += (M - B) * d;
    if (M < B) in.m += (B - M) * d;
    const int K = std::max(M, B);
    const int t = T == 0 && K != 0 ? -1 : T;
    in.t += (K - t) * d;
    return in;
}

// The reports' columns after the triangle's mark: the base, the height and the doubled area.
std::vector<const VCalcField<MenSRow>*> MenSReportFields()
{
    const VCalcFields<MenSRow> t = VMenSFields();
    std::vector<const VCalcField<MenSRow>*> out;
    for (const VCalcField<MenSRow>& f : t)
        if (f.kind == VCalcFieldKind::Dist || f.kind == VCalcFieldKind::Area) out.push_back(&f);
    return out;
}

// The doubled area is shown by the doubled area's rounding, which no field kind has.
const VCalcComputedCol& Doubled()
{
    static const VCalcComputedCol c{VMenSFields()[VMenSFields().Nth(VCalcFieldKind::Area, 0)].title,
                                    &VDocMgr::BMRndText, 0};
    return c;
}

// The reports' table of the data rows: the triangle's mark (its number in the CSV, in brackets on
// the page), its base and height, and the doubled area from the base and height as shown. A row
// edited since the calculation is on the page only, without the values it no longer has.
VCalcTable<MenSRow> MenSTable(MenSData& e)
{
    VCalcTable<MenSRow> t;
    t.fields = VMenSFields();
    t.cols = {VCalcHeadCol<MenSRow>("符号").Html(0).Align("right").CsvOnly().Position("%d"),
              VCalcHeadCol<MenSRow>("符号").Html(1).Align("center").HtmlOnly().Position("(%d)")};
    for (const VCalcField<MenSRow>* f : MenSReportFields())
        t.cols.push_back(f->kind != VCalcFieldKind::Area ? VCalcCol(*f)
                                                         : VCalcCol<MenSRow>(Doubled(), [&e](const MenSRow& r) {
                                                               return e.DRound(r.base) * e.DRound(r.height);
                                                           }).Html(0));
    t.lists = [](const MenSRow& r) { return r.IsData(); };
    t.htmlOnlyRows = [](const MenSRow& r) { return !r.IsCalc(); };
    t.shows = [](const MenSRow& r, int c) { return r.IsCalc() || c < 2 ? VCalcShow::Text : VCalcShow::Blank; };
    return t;
}

} // namespace

int MenSData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(GetCalcName());
    report->subtitle = name;
    report->spaceBeforeTables = true;
    VCalcReportTable& t = report->AddTable();
    if (!VCalcTableReport(*this, MenSTable(*this), rows, &t)) return 0;
    // The totals the dialog and the printed list show: the rounded doubled areas summed.
    t.Row().Text("").Text("").Text("").Text("倍面積").Text(Doubled().Text(*this, std::fabs(doubledSum)));
    t.Row().Text("").Text("").Text("").Text("面積").Text(MText(std::fabs(doubledSum * 0.5)));
    return 1;
}

int MenSData::InitListForm(const CString*)
{
    ListFormClear();
    AddListForm(4);
    const int f = GetListFormNum() - 1;
    const double base[4] = {20, 30, 30, 40};
    for (int c = 0; c < 4; ++c) *ListFormColSize(f, c) = base[c];
    return 1;
}

void MenSData::HeightToListFormColSize(VCmdCalcPrintListJkn*, const double& height)
{
    for (int f = 0; f < GetListFormNum(); ++f)
        for (int c = 0; c < GetListFormColNum(f); ++c) *ListFormColSize(f, c) *= height * 0.125;
    VDocMgr* m = GetDocMgr();
    if (!m || GetListFormNum() < 1 || GetListFormColNum(0) < 4) return;
    const double c = height * 0.5;
    auto need = [c](const CString& s) { return (s.GetLength() + 1) * c; };
    for (int i = 0; i < GetRecNum(); ++i) {
        const MenSRow& r = *Rec(i);
        if (!r.IsData()) continue;
        Grow(ListFormColSize(0, 0), need(Index(i + 1, true)));
        // The base and the height keep one width.
        int c = 1;
        for (const VCalcField<MenSRow>* f : MenSReportFields()) {
            if (f->kind == VCalcFieldKind::Area) {
                Grow(ListFormColSize(0, c), need(Doubled().Text(*this, r.doubledArea)));
                continue;
            }
            const double n = need(VCalcFieldText(*this, *f, r));
            if (n > GetListFormColSize(0, 1) || n > GetListFormColSize(0, 2)) {
                Grow(ListFormColSize(0, 1), n);
                Grow(ListFormColSize(0, 2), n);
            }
            ++c;
        }
    }
    Grow(ListFormColSize(0, 3), need(Doubled().Text(*this, doubledSum)));
}

int MenSData::SetListFormMainRecCacheData(int form, int** out)
{
    if (form != 0 || rows.empty() || !out) return 0;
    std::unique_ptr<int[]> idx(new int[rows.size()]);
    int n = 0;
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsData()) idx[n++] = i;
    *out = idx.release();
    return n;
}

int MenSData::GetListFormFooterRecNum(int, int to) { return to == GetListFormMainRecNum() - 1 ? 3 : 0; }

int MenSData::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* r, int form,
                                               int, int)
{
    if (!r) return 1;
    const double h = r->rowHeight;
    const double x0 = x, y0 = y;
    const double W = GetListFormWidth(form, -1, -1);
    auto edge = [&](int k) { return x0 + (k > 0 ? GetListFormWidth(form, 0, k - 1) : 0.0); };
    if (r->sw & VCMDCALCLIST_SW_LINE) {
        VSurvCompElmAddLine(page, x0, y0, x0 + W, y0, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, x0, y0 - h, x0 + W, y0 - h, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, x0, y0, x0, y0 - 2 * h, r->frameLayer, r->frameAttr);
        for (int i = 0; i < 4; ++i) {
            if (GetListFormColSize(form, i) == 0.0) continue;
            const double cx = edge(i + 1);
            const double top = i == 1 || i == 2 ? y0 - h : y0;
            if (i == 3)
                VSurvCompElmAddLine(page, cx, top, cx, y0 - 2 * h, r->frameLayer, r->frameAttr);
            else
                VSurvCompElmAddLine(page, cx, top, cx, y0 - 2 * h, r->innerLayer, r->innerAttr);
        }
    }
    const double ts = r->itemTitleFactor * h;
    const double ds = r->itemDataFactor * h;
    VSurvCompElmAddPlacedText(page, "地番", edge(0), edge(1), y0 - h / 2, ts, 8, 0.0, r->itemTitleLayer,
                              r->itemTitleAttr);
    VSurvCompElmAddPlacedText(page, name, edge(1), edge(2), y0 - h / 2, ds, 7, 0.2 * h, r->itemDataLayer,
                              r->itemDataAttr);
    std::vector<const char*> titles = {"符号"};
    for (const VCalcField<MenSRow>* f : MenSReportFields()) titles.push_back(f->title);
    for (int k = 0; k < 4; ++k)
        VSurvCompElmAddPlacedText(page, titles[k], edge(k), edge(k + 1), y0 - 3 * h / 2, ts, 8, 0.0, r->itemTitleLayer,
                                  r->itemTitleAttr);
    y = y0 - 2 * h;
    return 1;
}

int MenSData::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* r, int form,
                                             int first, int last)
{
    if (!r) return 1;
    VDocMgr* m = GetDocMgr();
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
    if (k > 0 && m) {
        const Insets in = InsetsOf(m, *r);
        const double ds = r->itemDataFactor * h;
        const int L = r->itemDataLayer;
        const VCElmAttr& A = r->itemDataAttr;
        auto edge = [&](int c) { return x + (c > 0 ? GetListFormWidth(form, 0, c - 1) : 0.0); };
        for (int i = first; i <= last; ++i) {
            const MenSRow* row = Rec(GetListFormMainRecToDataIdx(i));
            if (!row || !row->IsData()) continue;
            const double yc = y - h / 2 - (i - first) * h;
            VSurvCompElmAddPlacedText(page, Index(i + 1, true), edge(0), edge(1), yc, ds, 8, 0.0, L, A);
            int c = 1;
            for (const VCalcField<MenSRow>* f : MenSReportFields()) {
                const bool area = f->kind == VCalcFieldKind::Area;
                const CString text = area ? Doubled().Text(*this, row->doubledArea) : VCalcFieldText(*this, *f, *row);
                VSurvCompElmAddPlacedText(page, text, edge(c), edge(c + 1), yc, ds, 3, area ? -in.b : -0.2 * h, L, A);
                ++c;
            }
        }
    }
    y -= k * h;
    return 1;
}

int MenSData::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* r, int form,
                                               int, int)
{
    VDocMgr* m = GetDocMgr();
    if (!r || !m) return 1;
    const double h = r->rowHeight;
    const double x0 = x, y0 = y;
    const double W = GetListFormWidth(form, -1, -1);
    auto edge = [&](int c) { return x0 + (c > 0 ? GetListFormWidth(form, 0, c - 1) : 0.0); };
    if (r->sw & VCMDCALCLIST_SW_LINE) {
        for (int i = 1; i <= 3; ++i)
            VSurvCompElmAddLine(page, x0, y0 - i * h, x0 + W, y0 - i * h, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, x0, y0, x0, y0 - 3 * h, r->frameLayer, r->frameAttr);
        VSurvCompElmAddLine(page, edge(2), y0, edge(2), y0 - 3 * h, r->innerLayer, r->innerAttr);
        VSurvCompElmAddLine(page, edge(3), y0, edge(3), y0 - 3 * h, r->innerLayer, r->innerAttr);
        VSurvCompElmAddLine(page, edge(4), y0, edge(4), y0 - 3 * h, r->frameLayer, r->frameAttr);
    }
    const Insets in = InsetsOf(m, *r);
    const double ts = r->itemTitleFactor * h;
    const double ds = r->itemDataFactor * h;
    const double s = std::fabs(doubledSum);
    const char* labels[3] = {"倍面積", "面　積", "地　積"};
    const CString values[3] = {Doubled().Text(*this, s), m->MRndText(s * 0.5, 0), m->TRndText(s * 0.5, 0)};
    const double insets[3] = {in.b, in.m, in.t};
    for (int i = 0; i < 3; ++i) {
        const double yc = y0 - (2 * i + 1) * h / 2;
        VSurvCompElmAddPlacedText(page, labels[i], edge(2), edge(3), yc, ts, 8, 0.0, r->itemTitleLayer,
                                  r->itemTitleAttr);
        VSurvCompElmAddPlacedText(page, values[i], edge(3), edge(4), yc, ds, 3, -insets[i], r->itemDataLayer,
                                  r->itemDataAttr);
    }
    VSurvCompElmAddPlacedText(page, "㎡", edge(3), edge(4), y0 - 5 * h / 2, ts, 3, -0.2 * h, r->itemTitleLayer,
                              r->itemTitleAttr);
    y = y0 - 3 * h;
    return 1;
}
