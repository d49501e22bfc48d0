// The route's printed report: which of its five sheets print and in which order, the sheet forms
// of the one being laid out, the scale of each sheet, the cell texts they all share, and the
// calculation list sheet.

#include "RosenSheetCell.h"

#include "VCElm.h"
#include "VCalcField.h"
#include "VCalcListScale.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VString.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

} // namespace rosensheet

using namespace rosensheet;

namespace {

const char* const kSheetTitles[] = {
    "", "主要点計算書", "諸元計算書", "中間点計算書", "中間点計算書(要素別)", "路線座標計算"};
const BYTE kSheetBits[] = {
    0, ROSEN_OUT_MAINSHEET, ROSEN_OUT_SPECSHEET, ROSEN_OUT_MIDSHEET, ROSEN_OUT_MIDELMSHEET, ROSEN_OUT_CALCLIST};

} // namespace

const RosenIPKind& RosenIPKindOf(int kind)
{
    static const RosenIPKind kinds[] = {{1, 6, {3, 4}, 4, 4},
                                        {2, 11, {3, 4, 5, 6, 7, 8}, 8, 5},
                                        {3, 10, {3, 4, 5, 6, 7}, 7, 6},
                                        {4, 18, {3, 4, 6, 7, 9, 10, 11, 12, 13, 14}, 14, 10},
                                        {3, 17, {3, 4, 6, 7, 9, 10, 11, 12, 13, 14}, 14, 10},
                                        {1, 6, {3, 4}, 4, 4}};
    static const RosenIPKind none;
    return kind >= 0 && kind <= 5 ? kinds[kind] : none;
}

CString RosenData::ListAText(const double& v, int angForm) { return AText(v, 10 + angForm); }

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
        g.count = RosenIPKindOf(g.kind).elms;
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
        double fx = 1.0, fy = 1.0;
        if (m_ScaleMode == 51) {
            fx = m_ScaleX;
            fy = m_ScaleY;
        } else if (m_ScaleMode == 52) {
            fx = fy = VCalcListScale::Fit(*this, m_ScaleX);
        }
        const VCalcListScale scale(this, jkn, fx, fy);
        m_ListHeadW *= scale.Across();
        VSurvCompElm::CreateVGdbRecPrintList(paper, pages, jkn);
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

int RosenData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    switch (m_SheetKind) {
    case 1: MainSheet(sheet, angForm, shapeOnly); break;
    case 2: SpecSheet(sheet, angForm, shapeOnly); break;
    case 3: PtSheet(sheet, angForm, shapeOnly); break;
    case 4: ElmPtSheet(sheet, angForm, shapeOnly); break;
    case 5: CalcListSheet(sheet, angForm, shapeOnly); break;
    default: break;
    }
    return 1;
}

// Between sheets the height is only kept for the next one.
void RosenData::HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& h)
{
    if (m_SheetKind == 0)
        m_ListTextH = h;
    else
        VSurvCompElm::HeightToListFormColSize(jkn, h);
}

int RosenData::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                int form, int from, int to)
{
    switch (m_SheetKind) {
    case 1: return MainBlockHeader(page, x, y, jkn, form);
    case 2: return SpecBlockHeader(page, x, y, jkn, form);
    case 4: return ElmPtHeader(page, x, y, jkn, form);
    default: return VSurvCompElm::CreateVGdbRecPrintListFormHeader(page, x, y, jkn, form, from, to);
    }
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
    return VSurvCompElm::GetVGdbRecPrintListFormMode(mode, jkn, form, from, to, u, s);
}

// ---- sheet 5: the calculation list

// A record a point, with its cells once computed. The width and the distance share their room, as
// X and Y do, and every text of a computed point is measured whether the stake shows it or not.
void RosenData::CalcListSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    VCalcTable<RosenPtRec> t = PtTable();
    t.ColOf(&RosenPtRec::m_Width).group = t.ColOf(&RosenPtRec::m_Dist).group = 1;
    t.cell = [valid = t.lists, shows = t.cell](const RosenPtRec& r, int c, bool sheet) {
        if (!valid(r)) return VCalcTableCell(VCalcShow::Blank);
        VCalcTableCell cell = shows(r, c, sheet);
        cell.measure = 1;
        return cell;
    };
    t.lists = nullptr;
    VCalcTableSheet(*this, t, m_PtList, sheet, 0, 10 + angForm, shapeOnly != 0);
}
