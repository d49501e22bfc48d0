// The route's printed report: which of its five sheets print and in which order, the routing of
// the frame's list-form questions to the sheet being laid out, the scale of each sheet, the cell
// texts they all share, and the calculation list sheet.

#include "RosenSheetCell.h"

#include "VCElm.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VString.h"

#include <algorithm>
#include <cmath>

namespace rosensheet {

double ColLeft(const VSurvCompElm& e, int form, int k) { return k > 0 ? e.GetListFormWidth(form, 0, k - 1) : 0.0; }
double ColRight(const VSurvCompElm& e, int form, int k) { return e.GetListFormWidth(form, 0, k); }

RosenData::Cell Span(double row, double l, double r, bool label, char align, const CString& text, int measure)
{
    RosenData::Cell c;
    c.row = row;
    c.l = l;
    c.r = r;
    c.label = label;
    c.text = text;
    c.measure = measure;
    switch (align) {
    case 'l':
        c.mode = VSURVCOMP_ANCHOR_LM;
        c.shift = 0.2;
        break;
    case 'r':
        c.mode = VSURVCOMP_ANCHOR_RM;
        c.shift = -0.2;
        break;
    default:
        c.mode = VSURVCOMP_ANCHOR_CM;
        c.shift = 0.0;
        break;
    }
    return c;
}

RosenData::Cell At(const VSurvCompElm& e, int form, double row, int c0, int c1, bool label, char align,
                   const CString& text, int measure)
{
    RosenData::Cell c = Span(row, ColLeft(e, form, c0), ColRight(e, form, c1), label, align, text, measure);
    c.col = c0;
    return c;
}

void PutCells(VCParts* page, const VCmdCalcPrintListJkn& jkn, const double& x, const double& y,
              const std::vector<RosenData::Cell>& cells)
{
    if (!page) return;
    const double h = jkn.rowHeight;
    for (const RosenData::Cell& c : cells) {
        if (c.text.IsEmpty() || c.row <= 0.0) continue;
        VSurvCompElmAddPlacedText(page, c.text, x + c.l, x + c.r, y - (c.row - 0.5) * h,
                                  (c.label ? jkn.itemTitleFactor : jkn.itemDataFactor) * h, c.mode, c.shift * h,
                                  c.label ? jkn.itemTitleLayer : jkn.itemDataLayer,
                                  c.label ? jkn.itemTitleAttr : jkn.itemDataAttr);
    }
}

void Line(VCParts* page, const VCmdCalcPrintListJkn& jkn, bool frame, const double& x1, const double& y1,
          const double& x2, const double& y2)
{
    VSurvCompElmAddLine(page, x1, y1, x2, y2, frame ? jkn.frameLayer : jkn.innerLayer,
                        frame ? jkn.frameAttr : jkn.innerAttr);
}

void ScaleWidths(VSurvCompElm* e, const double& f)
{
    for (int k = 0; k < e->GetListFormNum(); ++k)
        for (int c = 0; c < e->GetListFormColNum(k); ++c)
            if (double* w = e->ListFormColSize(k, c)) *w *= f;
}

void WidenTo(VSurvCompElm* e, int form, std::initializer_list<int> cols, const double& w)
{
    if (cols.size() == 0 || e->GetListFormColSize(form, *cols.begin()) >= w) return;
    for (int c : cols)
        if (double* p = e->ListFormColSize(form, c)) *p = std::max(*p, w);
}

} // namespace rosensheet

using namespace rosensheet;

namespace {

const char* const kSheetTitles[] = {
    "", "主要点計算書", "諸元計算書", "中間点計算書", "中間点計算書(要素別)", "路線座標計算"};
const BYTE kSheetBits[] = {
    0, ROSEN_OUT_MAINSHEET, ROSEN_OUT_SPECSHEET, ROSEN_OUT_MIDSHEET, ROSEN_OUT_MIDELMSHEET, ROSEN_OUT_CALCLIST};

} // namespace

CString RosenData::ListAText(const double& v, const VCmdCalcPrintListJkn* jkn)
{
    return AText(v, 10 + (jkn ? jkn->angForm : 0));
}

double RosenData::RowDist(int i) const
{
    double d = 0.0;
    for (int k = 1; k < i; ++k)
        if (const RosenElmRec* r = Elm(k)) d += r->m_Len;
    return d;
}

void RosenData::ForIPGroups(const std::function<bool(const IPGroup&)>& visit) const
{
    const int n = static_cast<int>(m_IPList.size());
    int cursor = 1;
    for (int j = 1; j < n; ++j) {
        const RosenIPRec* ip = m_IPList[static_cast<size_t>(j)].get();
        if (!ip) return;
        IPGroup g;
        g.ip = j;
        g.last = j == n - 1;
        g.kind = g.last ? 5 : ip->m_Type;
        g.prev = m_IPList[static_cast<size_t>(j - 1)].get();
        g.cur = ip;
        g.next = g.last ? nullptr : m_IPList[static_cast<size_t>(j + 1)].get();
        g.first = cursor;
        switch (g.kind) {
        case 0:
        case 5: g.count = 1; break;
        case 1: g.count = 2; break;
        case 2: g.count = 3; break;
        case 3: g.count = 4; break;
        case 4: g.count = 3; break;
        default: g.count = 0; break;
        }
        if (!visit(g)) return;
        cursor += g.count;
    }
}

// ---- the five sheets through the frame's page layout

int RosenData::CreateVGdbRecPrintList(const VRect& paper, VCBuff* pages, VCmdCalcPrintListJkn* jkn)
{
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    VCmdCalcPrintListJkn defaults;
    if (!jkn) jkn = &defaults;
    for (int i = 0; i <= 4; ++i) {
        const int sheet = i == 0 ? 5 : i;
        if (m_OutFlag & kSheetBits[sheet]) continue;
        if (sheet != 5 && !(m_Flag & ROSEN_FLAG_FROMIP)) continue;
        m_SheetKind = sheet;
        InitListForm(nullptr);
        HeightToListFormColSize(jkn, m_ListTextH);
        const double rowHeight = jkn->rowHeight, titleSize = jkn->titleSize;
        if (m_ScaleMode == 51 || m_ScaleMode == 52) {
            double fx = m_ScaleX, fy = m_ScaleY;
            if (m_ScaleMode == 52) {
                const double widest = GetListFormMaxWidth();
                fx = fy = widest > 0.0 ? m_ScaleX / widest : 1.0;
            }
            if (!(fx > 0.0) || !std::isfinite(fx)) fx = 1.0;
            if (!(fy > 0.0) || !std::isfinite(fy)) fy = 1.0;
            ScaleWidths(this, fx);
            m_ListHeadW *= fx;
            jkn->rowHeight *= fy;
            jkn->titleSize *= fy;
        }
        VSurvCompElm::CreateVGdbRecPrintList(paper, pages, jkn);
        jkn->rowHeight = rowHeight;
        jkn->titleSize = titleSize;
        m_ListRows.clear();
    }
    m_SheetKind = 0;
    m_ScaleMode = 0;
    m_ScaleX = m_ScaleY = 1.0;
    return 1;
}

CString RosenData::GetPrintListTitle()
{
    return m_SheetKind >= 1 && m_SheetKind <= 5 ? CString(kSheetTitles[m_SheetKind]) : CString();
}

int RosenData::InitListForm(const CString*)
{
    ListFormClear();
    switch (m_SheetKind) {
    case 1: InitListForm1(); break;
    case 2: InitListForm2(); break;
    case 3: InitListForm3(); break;
    case 4: InitListForm4(); break;
    case 5: InitListForm5(); break;
    default: break;
    }
    return 1;
}

void RosenData::HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& h)
{
    switch (m_SheetKind) {
    case 1: HeightToListFormColSize1(jkn, h); break;
    case 2: HeightToListFormColSize2(jkn, h); break;
    case 3: HeightToListFormColSize3(jkn, h); break;
    case 4: HeightToListFormColSize4(jkn, h); break;
    case 5: HeightToListFormColSize5(jkn, h); break;
    default: m_ListTextH = h; break;
    }
}

#define ROSEN_SHEET_SWITCH(call)                                                                                       \
    switch (m_SheetKind) {                                                                                             \
    case 1: return call(1);                                                                                            \
    case 2: return call(2);                                                                                            \
    case 3: return call(3);                                                                                            \
    case 4: return call(4);                                                                                            \
    case 5: return call(5);                                                                                            \
    default: return 0;                                                                                                 \
    }

int RosenData::SetListFormMainRecCacheData(int form, int** rows)
{
    *rows = nullptr;
#define C(N) SetListFormMainRecCacheData##N(form, rows)
    ROSEN_SHEET_SWITCH(C)
#undef C
}

int RosenData::GetListFormHeaderRecNum(int form, int from)
{
#define C(N) GetListFormHeaderRecNum##N(form, from)
    ROSEN_SHEET_SWITCH(C)
#undef C
}

int RosenData::GetListFormFooterRecNum(int form, int to)
{
#define C(N) GetListFormFooterRecNum##N(form, to)
    ROSEN_SHEET_SWITCH(C)
#undef C
}

int RosenData::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                int form, int from, int to)
{
#define C(N) CreateVGdbRecPrintListFormHeader##N(page, x, y, jkn, form, from, to)
    ROSEN_SHEET_SWITCH(C)
#undef C
}

int RosenData::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                              int from, int to)
{
#define C(N) CreateVGdbRecPrintListFormMain##N(page, x, y, jkn, form, from, to)
    ROSEN_SHEET_SWITCH(C)
#undef C
}

int RosenData::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                int form, int from, int to)
{
#define C(N) CreateVGdbRecPrintListFormFooter##N(page, x, y, jkn, form, from, to)
    ROSEN_SHEET_SWITCH(C)
#undef C
}

// The print view gives its scale here just before the layout; the route applies it itself,
// sheet by sheet, since it has no forms until a sheet is laid out.
int RosenData::GetVGdbRecPrintListFormMode(int mode, VCmdCalcPrintListJkn* jkn, int form, int from, int to,
                                           std::uint64_t u, std::int64_t s)
{
    const auto* px = reinterpret_cast<const double*>(u);
    const auto* py = reinterpret_cast<const double*>(s);
    if (mode == 51) {
        m_ScaleMode = 51;
        m_ScaleX = px ? *px : 1.0;
        m_ScaleY = py ? *py : 1.0;
    } else if (mode == 52) {
        m_ScaleMode = 52;
        m_ScaleX = px ? *px : 1.0;
        m_ScaleY = 1.0;
    }
#define C(N) GetVGdbRecPrintListFormMode##N(mode, jkn, form, from, to, u, s)
    ROSEN_SHEET_SWITCH(C)
#undef C
}
#undef ROSEN_SHEET_SWITCH

// ---- sheet 5: the calculation list

int RosenData::InitListForm5()
{
    ListFormClear();
    AddListForm(7);
    const double w[] = {40, 40, 30, 30, 30, 30, 30};
    for (int c = 0; c < 7; ++c) *ListFormColSize(0, c) = w[c];
    return 1;
}

void RosenData::HeightToListFormColSize5(VCmdCalcPrintListJkn* jkn, const double& h)
{
    ScaleWidths(this, h * 0.125);
    for (const auto& p : m_PtList) {
        if (!p || !(p->m_Flag & ROSENPT_VALID)) continue;
        auto need = [&](const CString& t) { return VCalcSheetTextWidth(t, h); };
        WidenTo(this, 0, {0}, need(p->m_Name));
        WidenTo(this, 0, {1}, need(PtStaText(*p)));
        WidenTo(this, 0, {2, 3}, need(DText(p->m_Width)));
        WidenTo(this, 0, {2, 3}, need(DText(p->m_Dist)));
        WidenTo(this, 0, {4, 5}, need(ZText(p->m_X)));
        WidenTo(this, 0, {4, 5}, need(ZText(p->m_Y)));
        WidenTo(this, 0, {6}, need(ListAText(p->m_Dir, jkn)));
    }
}

int RosenData::SetListFormMainRecCacheData5(int form, int** rows)
{
    *rows = nullptr;
    return form == 0 ? IndexTable(m_PtList, rows) : 0;
}

int RosenData::GetListFormHeaderRecNum5(int, int) { return 1; }

namespace rosensheet {

// The caption row of a table: frame at the top and both edges, inner lines between the columns.
void CaptionRow(RosenData* d, VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                const std::vector<const char*>& captions)
{
    const double h = jkn->rowHeight;
    if (Lines(jkn)) {
        CreateVGdbRecPrintListFormWLine(page, d, x, y, jkn, h, d->GetListFormWidth(form, -1, -1), 1);
        CreateVGdbRecPrintListFormVLine(page, d, x, y, jkn, form, h, 1, 1, 0, nullptr);
    }
    std::vector<RosenData::Cell> cells;
    int c = 0;
    for (const char* t : captions) {
        cells.push_back(At(*d, form, 1, c, c, true, 'c', t));
        ++c;
    }
    PutCells(page, *jkn, x, y, cells);
    y -= h;
}

// The lines of a run of n table rows: the frame, the lines between rows and between columns.
void TableLines(RosenData* d, VCParts* page, const double& x, const double& y, VCmdCalcPrintListJkn* jkn, int form,
                int n)
{
    if (!Lines(jkn)) return;
    const double h = jkn->rowHeight;
    const double width = d->GetListFormWidth(form, -1, -1);
    CreateVGdbRecPrintListFormWLine(page, d, x, y, jkn, n * h, width, n == 0 ? 1 : 0);
    if (n <= 0) return;
    CreateVGdbRecPrintListFormHLine(page, d, x, y, jkn, 0, n, h, width, 0, 0, 0, nullptr);
    CreateVGdbRecPrintListFormVLine(page, d, x, y, jkn, form, n * h, 0, 0, 0, nullptr);
}

} // namespace rosensheet

int RosenData::CreateVGdbRecPrintListFormHeader5(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                 int form, int, int)
{
    if (!jkn || form != 0) return 0;
    CaptionRow(this, page, x, y, jkn, form, {"測点名", "測点", "幅", "距離", "X座標", "Y座標", "方向角"});
    return 1;
}

void RosenData::CalcListCells(const RosenPtRec& r, int row, const VCmdCalcPrintListJkn* jkn, std::vector<Cell>* cells)
{
    if (!(r.m_Flag & ROSENPT_VALID)) return;
    const bool centre = r.m_Kind == ROSENPT_CENTRE;
    const FormCells at{*this, 0, cells};
    at(row, 0, false, 'l', r.m_Name);
    at(row, 1, false, 'l', PtStaText(r));
    if (centre)
        at(row, 3, false, 'r', DText(r.m_Dist));
    else
        at(row, 2, false, 'r', DText(r.m_Width));
    at(row, 4, false, 'r', ZText(r.m_X));
    at(row, 5, false, 'r', ZText(r.m_Y));
    if (centre) at(row, 6, false, 'r', ListAText(r.m_Dir, jkn));
}

int RosenData::CreateVGdbRecPrintListFormMain5(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                               int from, int to)
{
    if (!jkn || form != 0) return 0;
    const int n = std::max(to - from + 1, 0);
    TableLines(this, page, x, y, jkn, form, n);
    std::vector<Cell> cells;
    for (int i = from; i <= to; ++i) {
        const int k = GetListFormMainRecToDataIdx(i);
        if (k >= 0 && k < static_cast<int>(m_PtList.size()) && m_PtList[static_cast<size_t>(k)])
            CalcListCells(*m_PtList[static_cast<size_t>(k)], i - from + 1, jkn, &cells);
    }
    PutCells(page, *jkn, x, y, cells);
    y -= n * jkn->rowHeight;
    return 1;
}

int RosenData::GetVGdbRecPrintListFormMode5(int, VCmdCalcPrintListJkn*, int, int, int, std::uint64_t, std::int64_t)
{
    return 0;
}
