// The intermediate-point sheets: every point along the route in one table, and the same points
// table by table for each IP and each element of its curve.

#include "RosenSheetCell.h"

#include "VCalcField.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VGeom.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using namespace rosensheet;

namespace {

using ListF = VCalcField<RosenListPtRec>;
using ListK = VCalcFieldKind;
constexpr int kListNotStored = VCALCFIELD_NOTSTORED;

// The columns of the point tables; the chord's three only while a point of the table follows.
const ListF kPtFields[] = {
    ListF::Name("点名", &RosenListPtRec::m_Name, kListNotStored),
    ListF::Station("ｽﾃｰｼｮﾝ", &RosenListPtRec::m_Sta, kListNotStored),
    ListF::Value("単距離", ListK::Dist, &RosenListPtRec::m_Single, kListNotStored),
    ListF::Value("追加距離", ListK::Dist, &RosenListPtRec::m_TotalDist, kListNotStored),
    ListF::Value("X", ListK::Coord, &RosenListPtRec::m_X, kListNotStored),
    ListF::Value("Y", ListK::Coord, &RosenListPtRec::m_Y, kListNotStored),
    ListF::Value("接線方向角", ListK::Angle, &RosenListPtRec::m_Dir, kListNotStored),
    ListF::Value("弦長", ListK::Dist, &RosenListPtRec::m_ChordLen, kListNotStored).ShownIf(ROSENLIST_CHORD),
    ListF::Value("弦方向角", ListK::Angle, &RosenListPtRec::m_ChordDir, kListNotStored).ShownIf(ROSENLIST_CHORD),
    ListF::Value("横断角", ListK::Angle, &RosenListPtRec::m_CrossAng, kListNotStored).ShownIf(ROSENLIST_CHORD),
    ListF::Flags(&RosenListPtRec::m_Flag, kListNotStored),
};

// The point table of m_ListRows: the columns of one kind keep one width. The element tables of
// sheet 4 head themselves (ElmPtHeader) and measure their texts into form 1, whose widths they
// all take.
VCalcTable<RosenListPtRec> ListPtTable(int measure = -1)
{
    const double widths[] = {25, 20, 16, 16, 25, 25, 20, 16, 20, 20};
    VCalcTable<RosenListPtRec> t = VCalcFieldsTable(VCalcFields<RosenListPtRec>(kPtFields));
    for (size_t c = 0; c < t.cols.size(); ++c) {
        const ListK k = t.cols[c].ref->kind;
        t.cols[c] = t.cols[c].Width(widths[c], k == ListK::Dist    ? 0
                                               : k == ListK::Coord ? 1
                                               : k == ListK::Angle ? 2
                                                                   : -1);
        if (measure >= 0) t.cols[c].sheetHead = "";
    }
    if (measure >= 0) t.alike = {measure};
    return t;
}

// The IP table of sheet 4 over its one row (RosenData::IPFormCols, no point), a column for each of
// the row's values: the name, X and Y at one width, the curve's values at one width. It heads
// itself (ElmPtHeader).
VCalcTable<RosenData::IPFormRow> IPTable(const RosenData::IPFormRow& cols)
{
    using Row = RosenData::IPFormRow;
    VCalcTable<Row> t;
    t.noData = true;
    for (const RosenData::IPFormCol& ip : cols) {
        const VCalcComputedCol* col = ip.col;
        const bool coord = col->kind == ListK::Coord;
        VCalcTableCol<Row> c = VCalcHeadCol<Row>("").Width(col->names ? 25
                                                           : coord    ? 20
                                                                      : 16,
                                                           col->names ? -1
                                                           : coord    ? 1
                                                                      : 2);
        c.computed = col;
        t.cols.push_back(c.Text([col](const Row& r, int) {
            for (const RosenData::IPFormCol& v : r)
                if (v.col == col) return v.text;
            return CString();
        }));
    }
    return t;
}

} // namespace

void RosenData::ChainListPts(const double& firstSingle)
{
    RosenListPtRec* q = nullptr;
    for (const std::unique_ptr<RosenListPtRec>& p : m_ListRows) {
        if (!p) continue;
        p->m_Single = q ? p->m_TotalDist - q->m_TotalDist : firstSingle;
        p->m_Flag |= ROSENLIST_CHORD;
        q = p.get();
    }
    if (q) q->m_Flag &= static_cast<BYTE>(~ROSENLIST_CHORD);
}

// ---- gathering the points

void RosenData::CollectListPts()
{
    m_ListRows.clear();
    const std::vector<RosenStaRec*> stations = OrderedStations(true);
    m_TotalDist = 0.0;
    for (int i = 1; IsChainable(i); ++i) {
        const RosenElmRec* next = Elm(i + 1);
        const int last = next->m_Kind == ROSEN_KIND_END || next->m_Kind == ROSEN_KIND_IPEND;
        ListPts(i, last, stations, &m_ListRows);
        if (last) break;
        m_TotalDist += Elm(i)->m_Len;
    }
    ChainListPts(0.0);
}

void RosenData::CollectElmListPts(int k)
{
    m_ListRows.clear();
    const std::vector<RosenStaRec*> stations = OrderedStations(true);
    m_TotalDist = 0.0;
    m_DistDiff = 0.0;
    for (int i = 1; IsChainable(i); ++i) {
        if (i == k) {
            ListPts(i, 1, stations, &m_ListRows);
            ChainListPts(m_DistDiff);
            return;
        }
        if (i + 1 == k) {
            // The points of the element before give the last interval, which the first point
            // of the asked element shows as its single distance.
            ListPts(i, 1, stations, &m_ListRows);
            const size_t n = m_ListRows.size();
            if (n >= 2) m_DistDiff = m_ListRows[n - 1]->m_Dist - m_ListRows[n - 2]->m_Dist;
            m_ListRows.clear();
        }
        m_TotalDist += Elm(i)->m_Len;
    }
}

// ---- sheet 3: every point of the route

void RosenData::PtSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.25;
    sheet->forms.assign(1, VCalcSheetForm());
    if (!shapeOnly) CollectListPts();
    // The first point has no point before it to measure a single distance from.
    VCalcTable<RosenListPtRec> t = ListPtTable();
    const RosenListPtRec* first = nullptr;
    for (const auto& p : m_ListRows)
        if (p && !first) first = p.get();
    t.cell = [fields = t.fields, cols = t.ColFields(), first,
              single = t.Find(&RosenListPtRec::m_Single)](const RosenListPtRec& r, int c, bool) {
        VCalcTableCell cell = !cols[static_cast<size_t>(c)] || fields.Shows(*cols[static_cast<size_t>(c)], r)
                                  ? VCalcShow::Text
                                  : VCalcShow::Blank;
        if (&r == first && c == single) cell.measure = 0;
        return cell;
    };
    VCalcTableSheet(*this, t, m_ListRows, sheet, 0, 10 + angForm, shapeOnly != 0);
}

// ---- sheet 4: the points element by element

void RosenData::ForElmForms(const std::function<bool(const ElmForm&)>& visit) const
{
    int form = 0;
    ForIPGroups([&](const IPGroup& g) {
        if (g.count == 0) return true;
        ElmForm f;
        f.group = g;
        if (g.kind == 5)
            f.rows = {g.first - 1, g.first};
        else if (g.kind == 0)
            f.rows = {g.first, g.first + 1};
        else
            for (int k = 0; k < g.count; ++k) f.rows.push_back(g.first + k);
        f.form = form++;
        if (!visit(f)) return false;
        for (int k = 0; k < g.count; ++k) {
            if (!Elm(g.first + k)) return false;
            ElmForm e = f;
            e.form = form++;
            e.elm = k;
            e.row = g.first + k;
            if (!visit(e)) return false;
        }
        return true;
    });
}

bool RosenData::FindElmForm(int form, ElmForm* out) const
{
    bool found = false;
    ForElmForms([&](const ElmForm& f) {
        if (f.form != form) return true;
        *out = f;
        found = true;
        return false;
    });
    return found;
}

// The IP tables and after each the tables of its elements, whose widths all come from the texts
// of every element table.
void RosenData::ElmPtSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.25;
    sheet->forms.clear();
    // An IP table of the IP's columns over its one row, or an element table, which takes the
    // widths of the first, form 1; each with its two header rows.
    // Without a form of the walk (no IP), an empty IP table and element table.
    auto add = [this, sheet, angForm, shapeOnly](const ElmForm* f, const IPFormRow& ip) {
        sheet->forms.emplace_back();
        const int k = sheet->FormNum() - 1;
        VCalcSheetForm& form = sheet->forms.back();
        form.headerRows = 2;
        std::vector<Cell> cells;
        if (!ip.empty()) {
            const bool row = f && !shapeOnly;
            VCalcTableSheet(*this, IPTable(ip), row ? std::vector<IPFormRow>{ip} : std::vector<IPFormRow>(), sheet, k,
                            0, shapeOnly != 0);
            if (row) IPFormHeaderCells(*f, &cells);
        } else {
            if (k != 1) form.widthsFrom = 1;
            VCalcTableSheet(*this, ListPtTable(1), m_ListRows, sheet, k, 10 + angForm, shapeOnly != 0);
            if (f && !shapeOnly) ElmFormHeaderCells(*f, &cells);
        }
        HeadCells(&sheet->forms[static_cast<size_t>(k)], cells);
    };
    ForElmForms([&](const ElmForm& f) {
        if (f.elm >= 0) {
            if (!shapeOnly) CollectElmListPts(f.row);
            add(&f, {});
        } else {
            add(&f, IPFormCols(f));
        }
        return true;
    });
    m_ListRows.clear();
    if (sheet->forms.empty()) {
        ElmForm none;
        none.group.kind = 5;
        add(nullptr, IPFormCols(none));
        add(nullptr, {});
    }
}

namespace {

// The IP table's columns: the IP's name and coordinates, its radii and parameters, the lengths
// of its elements.
using Computed = VCalcComputedCol;
constexpr Computed kIPName = Computed::Names("点名");
constexpr Computed kIPX = Computed::As("X", ListK::Coord);
constexpr Computed kIPY = Computed::As("Y", ListK::Coord);
constexpr Computed kIPRadius = Computed::As("R", ListK::Dist);
constexpr Computed kIPRadius1 = Computed::As("R1", ListK::Dist);
constexpr Computed kIPRadius2 = Computed::As("R2", ListK::Dist);
constexpr Computed kIPA1 = Computed::As("A1", ListK::Dist);
constexpr Computed kIPA2 = Computed::As("A2", ListK::Dist);
constexpr Computed kIPCloIn = Computed::As("L1", ListK::Dist);
constexpr Computed kIPCloOut = Computed::As("L2", ListK::Dist);
constexpr Computed kIPArc = Computed::As("LC", ListK::Dist);
constexpr Computed kIPCurve = Computed::As("CL", ListK::Dist);
constexpr Computed kIPLength = Computed::As("L", ListK::Dist);

} // namespace

// An IP table's columns by the IP's kind, each with its text: the radii and parameters from the
// IP table's fields, the lengths from the group's element rows.
RosenData::IPFormRow RosenData::IPFormCols(const ElmForm& f)
{
    const IPGroup& g = f.group;
    auto len = [&](size_t k) {
        const RosenElmRec* r = k < f.rows.size() ? Elm(f.rows[k]) : nullptr;
        return r ? r->m_Len : 0.0;
    };
    const VCalcFields<RosenIPRec> t = RosenIPFields();
    IPFormRow cols;
    auto ip = [&](const Computed& c, double RosenIPRec::*m) {
        cols.push_back({&c, g.cur ? VCalcFieldText(*this, t[t.Find(m)], *g.cur) : CString()});
    };
    auto d = [&](const Computed& c, const double& v) { cols.push_back({&c, DText(v)}); };
    cols.push_back({&kIPName, g.cur ? g.cur->m_Name : CString()});
    ip(kIPX, &RosenIPRec::m_X);
    ip(kIPY, &RosenIPRec::m_Y);
    switch (g.kind) {
    case 1:
        ip(kIPRadius, &RosenIPRec::m_R1);
        d(kIPCurve, len(1));
        break;
    case 2:
        ip(kIPRadius1, &RosenIPRec::m_R1);
        ip(kIPRadius2, &RosenIPRec::m_R2);
        d(kIPCurve, len(1) + len(2));
        break;
    case 3:
    case 4: {
        const RosenElmRec* lastRow = f.rows.empty() ? nullptr : Elm(f.rows.back());
        double cl = 0.0;
        for (size_t k = 1; k < f.rows.size(); ++k) cl += len(k);
        d(kIPRadius, lastRow ? lastRow->m_R : 0.0);
        ip(kIPA1, &RosenIPRec::m_A1);
        ip(kIPA2, &RosenIPRec::m_A2);
        d(kIPCloIn, len(1));
        d(kIPCloOut, len(g.kind == 3 ? 3 : 2));
        d(kIPArc, g.kind == 3 ? len(2) : 0.0);
        d(kIPCurve, cl);
        break;
    }
    case 0: d(kIPLength, len(0)); break;
    case 5: d(kIPLength, f.rows.empty() ? 0.0 : len(f.rows.size() - 1)); break;
    default: break;
    }
    return cols;
}

// Row 1 names the IP (or EP), its curve and its turn over the name, X and Y; row 2 heads the
// columns of its one row.
void RosenData::IPFormHeaderCells(const ElmForm& f, std::vector<Cell>* cells)
{
    const IPGroup& g = f.group;
    const IPFormRow cols = IPFormCols(f);
    const VCalcTable<IPFormRow> t = IPTable(cols);
    const FormCells at{cells};
    CString head = "EP";
    if (g.kind != 5) head.Format("IP(%d)", g.ip);
    at(1, t.Find(kIPName), VCALCSHEET_HEAD, head);
    const char* type = nullptr;
    switch (g.kind) {
    case 0:
    case 5: type = "直線"; break;
    case 1: type = "単曲線"; break;
    case 2: type = "複合円"; break;
    case 3:
    case 4: type = "ｸﾛｿｲﾄﾞ基本非対"; break;
    default: break;
    }
    if (type) at(1, t.Find(kIPX), VCALCSHEET_ROW, type);
    const RosenElmRec* lastRow = f.rows.empty() ? nullptr : Elm(f.rows.back());
    if (g.kind >= 1 && g.kind <= 4 && lastRow)
        at(1, t.Find(kIPY), VCALCSHEET_ROW, (lastRow->m_Flag & ROSENELM_LEFT) ? "左回り" : "右回り");
    if (g.kind <= 5)
        for (const IPFormCol& c : cols) at(2, t.Find(*c.col), VCALCSHEET_HEAD, c.col->title);
}

// Row 1 names the element and its first and last points, then its values as a chain of label and
// value cells from the added distance's column on, each as wide as that column; row 2 heads the
// columns.
void RosenData::ElmFormHeaderCells(const ElmForm& f, std::vector<Cell>* cells)
{
    const FormCells at{cells};
    const RosenElmRec* e = Elm(f.row);
    if (!e) return;
    const VCalcTable<RosenListPtRec> t = ListPtTable();
    const char* label = nullptr;
    switch (e->m_Kind) {
    case ROSEN_KIND_LINE:
    case ROSEN_KIND_END: label = "[ 直線 ]"; break;
    case ROSEN_KIND_ARC: label = "[ 単曲線 ]"; break;
    case ROSEN_KIND_CLOIN:
    case ROSEN_KIND_CLOOUT: label = "[ ｸﾛｿｲﾄﾞ ]"; break;
    default: break;
    }
    if (label) at(1, t.Find(&RosenListPtRec::m_Name), VCALCSHEET_NAME, label);
    if (m_ListRows.size() > 1 && m_ListRows.front() && m_ListRows.back()) {
        CString range;
        range.Format("( %s ～ %s )", m_ListRows.front()->m_Name.GetString(), m_ListRows.back()->m_Name.GetString());
        cells->push_back(
            At(1, t.Find(&RosenListPtRec::m_Sta), t.Find(&RosenListPtRec::m_Single), VCALCSHEET_NUMBER, range));
    }
    const int chain = t.Find(&RosenListPtRec::m_TotalDist);
    int step = 0;
    auto pair = [&](const char* name, const double& v) {
        cells->push_back(Chain(1, chain, step++, VCALCSHEET_LABEL, name));
        cells->push_back(Chain(1, chain, step++, VCALCSHEET_NAME, DText(v)));
    };
    const RosenElmRec* lastRow = f.rows.empty() ? nullptr : Elm(f.rows.back());
    switch (e->m_Kind) {
    case ROSEN_KIND_ARC:
        pair("R =", e->m_R);
        pair("CL =", e->m_Len);
        break;
    case ROSEN_KIND_CLOIN:
    case ROSEN_KIND_CLOOUT:
        pair("R =", lastRow ? lastRow->m_R : 0.0);
        pair("A =", e->m_A);
        pair("L =", e->m_Len);
        break;
    case ROSEN_KIND_LINE:
    case ROSEN_KIND_END: pair("L =", e->m_Len); break;
    default: break;
    }
    for (int c = 0; c < static_cast<int>(t.cols.size()); ++c) at(2, c, VCALCSHEET_HEAD, t.Head(c));
}

int RosenData::ElmPtHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form)
{
    if (!jkn) return 1;
    const double h = jkn->rowHeight;
    if (Lines(jkn)) {
        int none = 1000;
        CreateVGdbRecPrintListFormWLine(page, this, x, y, jkn, 2 * h, GetListFormWidth(form, -1, -1), 1);
        CreateVGdbRecPrintListFormVLine(page, this, x, y, jkn, form, h, 1, 1, 1, &none);
        CreateVGdbRecPrintListFormWLine(page, this, x, y - h, jkn, h, GetListFormWidth(form, -1, -1), 1);
        CreateVGdbRecPrintListFormVLine(page, this, x, y - h, jkn, form, h, 1, 1, 0, nullptr);
    }
    ElmForm f;
    std::vector<Cell> cells;
    const bool found = FindElmForm(form, &f);
    if (found && f.elm < 0) {
        IPFormHeaderCells(f, &cells);
    } else if (found) {
        // The head names the element's first and last points.
        CollectElmListPts(f.row);
        ElmFormHeaderCells(f, &cells);
        m_ListRows.clear();
    }
    PutCells(this, page, *jkn, form, x, y, cells);
    y -= 2 * h;
    return 1;
}
