// The route's printed report: which of its five sheets print and in which order, the sheet forms
// of the one being laid out, the scale of each sheet, the cell texts they all share, and the
// calculation list sheet.

#include "RosenSheetCell.h"

#include "VCElm.h"
#include "VCalcField.h"
#include "VCalcListScale.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VClo.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VString.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rosensheet {

// A single column is stored with last = -1, so At(3, 2, 2, ...) gives row 2, column 2, last -1,
// while At(3, 0, 1, ...) gives row 2, column 0, last 1.
RosenData::Cell At(int row, int c0, int c1, int style, const CString& text, int measure)
{
    RosenData::Cell c;
    c.row = row - 1;
    c.col = c0;
    c.last = c1 > c0 ? c1 : -1;
    c.style = style;
    c.text = text;
    c.measure = measure;
    return c;
}

RosenData::Cell InLead(int row, int style, const CString& text)
{
    RosenData::Cell c = At(row, 0, 0, style, text);
    c.lead = VCALCSHEET_IN_LEAD;
    return c;
}

RosenData::Cell AfterLead(int row, int c0, int c1, int style, const CString& text, int measure)
{
    RosenData::Cell c = At(row, c0, c1, style, text, measure);
    c.lead = VCALCSHEET_AFTER_LEAD;
    return c;
}

RosenData::Cell Chain(int row, int c, int step, int style, const CString& text)
{
    RosenData::Cell cell = At(row, c, c, style, text);
    cell.step = step;
    return cell;
}

// Row 0 becomes -1 in At, which HeadCells and PutCells both skip; the text stays in the cell list,
// where the sheets' measuring loops still find it.
RosenData::Cell Measured(const CString& text, int measure) { return At(0, 0, 0, VCALCSHEET_NUMBER, text, measure); }

void HeadCells(VCalcSheetForm* form, const std::vector<RosenData::Cell>& cells)
{
    for (const RosenData::Cell& c : cells)
        if (c.row >= 0 && !c.text.IsEmpty()) form->header.push_back(c);
}

void PutCells(VSurvCompElm* e, VCParts* page, const VCmdCalcPrintListJkn& jkn, int form, const double& x,
              const double& y, const std::vector<RosenData::Cell>& cells, const double& lead)
{
    // Without a page nothing is placed, but the block headers shown with this call still move y
    // down by the block's height.
    if (!page) return;
    const double h = jkn.rowHeight;
    for (const RosenData::Cell& c : cells)
        if (c.row >= 0 && !c.text.IsEmpty())
            VCalcSheetPlaceCells(e, page, {c}, form, x, y - (c.row + 0.5) * h, jkn, lead);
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

// Indexed by m_SheetKind, in step with kSheetBits; slot 0 stands for no sheet being laid out.
const char* const kSheetTitles[] = {
    "", "主要点計算書", "諸元計算書", "中間点計算書", "中間点計算書(要素別)", "路線座標計算"};
// A bit set in m_OutFlag suppresses its sheet; PrintsSheet reads it that way round.
const BYTE kSheetBits[] = {
    0, ROSEN_OUT_MAINSHEET, ROSEN_OUT_SPECSHEET, ROSEN_OUT_MIDSHEET, ROSEN_OUT_MIDELMSHEET, ROSEN_OUT_CALCLIST};

} // namespace

const RosenIPKind& RosenIPKindOf(int kind)
{
    // For kinds 1 to 4 the block ends with its point table, so mainRows is the head row plus one
    // row per element, and one more for kind 1's SP point: kind 1 is 8 + 2 + 1 = 11, kind 3 is 14
    // + 4 = 18. A change to one number must keep that sum.
    static const RosenIPKind kinds[] = {{1, 6, {3, 4}, 4},
                                        {2, 11, {3, 4, 5, 6, 7, 8}, 8},
                                        {3, 10, {3, 4, 5, 6, 7}, 7},
                                        {4, 18, {3, 4, 6, 7, 9, 10, 11, 12, 13, 14}, 14},
                                        {3, 17, {3, 4, 6, 7, 9, 10, 11, 12, 13, 14}, 14},
                                        {1, 6, {3, 4}, 4}};
    static const RosenIPKind none;
    return kind >= 0 && kind <= 5 ? kinds[kind] : none;
}

CString RosenData::ListAText(const double& v, int angForm) { return AText(v, 10 + angForm); }

// Sums the lengths of rows 1 to i - 1, leaving out row 0 and row i itself: with lengths 100 and 50
// in rows 1 and 2, row 1 lies at 0 and row 3 at 150.
double RosenData::RowDist(int i) const
{
    double d = 0.0;
    for (int k = 1; k < i; ++k)
        if (const RosenElmRec* r = Elm(k)) d += r->m_Len;
    return d;
}

// Takes the distance from the row's own station text and the pitch; a missing row or the NOSTADIST
// flag falls back to the summed lengths.
double RosenData::RowStaDist(int i) const
{
    const RosenElmRec* r = Elm(i);
    if (!r || (m_OutFlag & ROSEN_OUT_NOSTADIST)) return RowDist(i);
    return VCloKyoriL(m_StaPitch, r->m_Sta, nullptr, nullptr);
}

// Hands each IP from the second on to visit with its run of element rows, until visit returns
// false. IPs of type 1 and 0 followed by the end point get first rows 1, 3 and 4. The group's
// pointers are borrowed from m_IPList.
void RosenData::ForIPGroups(const std::function<bool(const IPGroup&)>& visit) const
{
    const int n = static_cast<int>(m_IPList.size());
    int cursor = 1;
    for (int j = 1; j < n; ++j) {
        const RosenIPRec* ip = m_IPList[static_cast<size_t>(j)].get();
        // Each group starts where the one before ended, so past a missing IP no first row can be
        // known and the walk stops.
        if (!ip) return;
        IPGroup g;
        g.ip = j;
        g.last = j == n - 1;
        // The last IP counts as the end point whatever its stored type.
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
        // The calculation list prints first, then sheets 1 to 4.
        const int sheet = i == 0 ? 5 : i;
        if (!PrintsSheet(sheet)) continue;
        // The title, the forms, the block headers and the height handling all switch on
        // m_SheetKind, so it must be set before the calls below.
        m_SheetKind = sheet;
        InitListForm(nullptr);
        HeightToListFormColSize(jkn, m_ListTextH);
        double fx = 1.0, fy = 1.0;
        if (m_ScaleMode == 51) {
            fx = m_ScaleX;
            fy = m_ScaleY;
        } else if (m_ScaleMode == 52) {
            // Mode 52 uses one factor both ways, fitted from m_ScaleX; any mode other than 51 and
            // 52 leaves both at 1.
            fx = fy = VCalcListScale::Fit(*this, m_ScaleX);
        }
        const VCalcListScale scale(this, jkn, fx, fy);
        // The lead's width is kept apart from the form's columns, so it takes the across factor
        // here.
        m_ListHeadW *= scale.Across();
        VSurvCompElm::CreateVGdbRecPrintList(paper, pages, jkn);
        m_ListRows.clear();
    }
    // Back to no sheet, so that HeightToListFormColSize stores a height again; the scale is
    // cleared too and serves one run only.
    m_SheetKind = 0;
    m_ScaleMode = 0;
    m_ScaleX = m_ScaleY = 1.0;
    return 1;
}

CString RosenData::GetPrintListTitle()
{
    return m_SheetKind >= 1 && m_SheetKind <= 5 ? CString(kSheetTitles[m_SheetKind]) : CString();
}

bool RosenData::PrintsSheet(int k) const
{
    if (k < 1 || k > 5 || (m_OutFlag & kSheetBits[k])) return false;
    // Sheets 1 to 4 need a route made from its IPs; the calculation list does not.
    return k == 5 || (m_Flag & ROSEN_FLAG_FROMIP);
}

// A sheet the route does not print states no form.
int RosenData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    if (!PrintsSheet(m_SheetKind)) return 1;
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
    // For modes 51 and 52 the two integers carry addresses of doubles, which are read at once and
    // not kept; a null one means 1.0. Other modes leave them unread here.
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
    // The table's own lists and cell functions are captured before both are replaced, so this must
    // come before lists is cleared. A point that is not valid then becomes a blank record instead
    // of being left out.
    t.cell = [valid = t.lists, shows = t.cell](const RosenPtRec& r, int c, bool sheet) {
        if (!valid(r)) return VCalcTableCell(VCalcShow::Blank);
        VCalcTableCell cell = shows(r, c, sheet);
        cell.measure = 1;
        return cell;
    };
    t.lists = nullptr;
    VCalcTableSheet(*this, t, m_PtList, sheet, 0, 10 + angForm, shapeOnly != 0);
}
