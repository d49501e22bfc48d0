// The intermediate-point sheets: every point along the route in one table, and the same points
// table by table for each IP and each element of its curve.

#include "RosenSheetCell.h"

#include "VCalcSheet.h"
#include "VGeom.h"

#include <algorithm>
#include <iterator>

using namespace rosensheet;

namespace rosensheet {

void WidenPtColumns(VSurvCompElm* e, int form, const std::vector<RosenData::Cell>& cells, const double& h)
{
    for (const RosenData::Cell& c : cells) {
        const double need = VCalcSheetTextWidth(c.text, h);
        switch (c.col) {
        case 0: WidenTo(e, form, {0}, need); break;
        case 1: WidenTo(e, form, {1}, need); break;
        case 2:
        case 3:
        case 7: WidenTo(e, form, {2, 3, 7}, need); break;
        case 4:
        case 5: WidenTo(e, form, {4, 5}, need); break;
        case 6:
        case 8:
        case 9: WidenTo(e, form, {6, 8, 9}, need); break;
        default: break;
        }
    }
}

} // namespace rosensheet

namespace {

const char* const kPtCaptions[] = {"点名", "ｽﾃｰｼｮﾝ",     "単距離", "追加距離", "X",
                                   "Y",    "接線方向角", "弦長",   "弦方向角", "横断角"};

} // namespace

void RosenData::PtRowCells(int form, double row, const RosenListPtRec& p, const RosenListPtRec* q,
                           const double& firstSingle, const VCmdCalcPrintListJkn* jkn, std::vector<Cell>* cells)
{
    auto at = [&](int c, char align, const CString& t) {
        cells->push_back(At(*this, form, row, c, c, false, align, t));
    };
    at(0, 'l', p.m_Name);
    at(1, 'l', p.m_Sta);
    at(2, 'r', DText(q ? p.m_TotalDist - q->m_TotalDist : firstSingle));
    at(3, 'r', DText(p.m_TotalDist));
    at(4, 'r', ZText(p.m_X));
    at(5, 'r', ZText(p.m_Y));
    at(6, 'r', ListAText(p.m_Dir, jkn));
    if (!m_ListRows.empty() && &p == m_ListRows.back().get()) return;
    at(7, 'r', DText(p.m_ChordLen));
    at(8, 'r', ListAText(p.m_ChordDir, jkn));
    at(9, 'r', ListAText(p.m_CrossAng, jkn));
}

void RosenData::PtRowsMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form, int from, int to,
                           const double& firstSingle)
{
    const int n = std::max(to - from + 1, 0);
    TableLines(this, page, x, y, jkn, form, n);
    auto pt = [this](int i) -> const RosenListPtRec* {
        const int k = GetListFormMainRecToDataIdx(i);
        return k >= 0 && k < static_cast<int>(m_ListRows.size()) ? m_ListRows[static_cast<size_t>(k)].get() : nullptr;
    };
    std::vector<Cell> cells;
    for (int i = std::max(from, 0); i <= to; ++i)
        if (const RosenListPtRec* p = pt(i))
            PtRowCells(form, i - from + 1, *p, i > 0 ? pt(i - 1) : nullptr, firstSingle, jkn, &cells);
    PutCells(page, *jkn, x, y, cells);
    y -= n * jkn->rowHeight;
}

void RosenData::MeasurePtRows(int form, const double& h, const VCmdCalcPrintListJkn* jkn, const double& firstSingle)
{
    std::vector<Cell> cells;
    const RosenListPtRec* q = nullptr;
    for (const auto& p : m_ListRows) {
        if (!p) continue;
        PtRowCells(form, 1, *p, q, firstSingle, jkn, &cells);
        q = p.get();
    }
    WidenPtColumns(this, form, cells, h);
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

int RosenData::InitListForm3()
{
    ListFormClear();
    AddListForm(10);
    const double w[] = {25, 20, 16, 16, 25, 25, 20, 16, 20, 20};
    for (int c = 0; c < 10; ++c) *ListFormColSize(0, c) = w[c];
    return 1;
}

void RosenData::HeightToListFormColSize3(VCmdCalcPrintListJkn* jkn, const double& h)
{
    ScaleWidths(this, h * 0.25);
    CollectListPts();
    MeasurePtRows(0, h, jkn, 0.0);
}

int RosenData::SetListFormMainRecCacheData3(int form, int** rows)
{
    *rows = nullptr;
    return form == 0 ? IndexTable(m_ListRows, rows) : 0;
}

int RosenData::GetListFormHeaderRecNum3(int, int) { return 1; }

int RosenData::CreateVGdbRecPrintListFormHeader3(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                 int form, int, int)
{
    if (!jkn || form != 0) return 0;
    CaptionRow(this, page, x, y, jkn, form, {std::begin(kPtCaptions), std::end(kPtCaptions)});
    return 1;
}

int RosenData::CreateVGdbRecPrintListFormMain3(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                               int from, int to)
{
    if (!jkn || form != 0) return 0;
    PtRowsMain(page, x, y, jkn, form, from, to, 0.0);
    return 1;
}

int RosenData::GetVGdbRecPrintListFormMode3(int, VCmdCalcPrintListJkn*, int, int, int, std::uint64_t, std::int64_t)
{
    return 0;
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

namespace {

int IPTableCols(int kind)
{
    switch (kind) {
    case 1: return 5;
    case 2: return 6;
    case 3:
    case 4: return 10;
    default: return 4;
    }
}

} // namespace

int RosenData::InitListForm4()
{
    ListFormClear();
    auto add = [this](int cols, bool elm) {
        const double ip[] = {25, 20, 20, 16, 16, 16, 16, 16, 16, 16};
        const double pts[] = {25, 20, 16, 16, 25, 25, 20, 16, 20, 20};
        AddListForm(cols);
        const int f = GetListFormNum() - 1;
        for (int c = 0; c < cols; ++c) *ListFormColSize(f, c) = elm ? pts[c] : ip[c];
    };
    ForElmForms([&](const ElmForm& f) {
        if (f.elm < 0)
            add(IPTableCols(f.group.kind), false);
        else
            add(10, true);
        return true;
    });
    if (GetListFormNum() == 0) {
        add(4, false);
        add(10, true);
    }
    return 1;
}

void RosenData::IPFormMainCells(const ElmForm& f, std::vector<Cell>* cells)
{
    const IPGroup& g = f.group;
    auto len = [&](size_t k) {
        const RosenElmRec* r = k < f.rows.size() ? Elm(f.rows[k]) : nullptr;
        return r ? r->m_Len : 0.0;
    };
    auto at = [&](int c, char align, const CString& t) {
        cells->push_back(At(*this, f.form, 1, c, c, false, align, t));
    };
    at(0, 'l', g.cur->m_Name);
    at(1, 'r', ZText(g.cur->m_X));
    at(2, 'r', ZText(g.cur->m_Y));
    switch (g.kind) {
    case 1:
        at(3, 'r', DText(g.cur->m_R1));
        at(4, 'r', DText(len(1)));
        break;
    case 2:
        at(3, 'r', DText(g.cur->m_R1));
        at(4, 'r', DText(g.cur->m_R2));
        at(5, 'r', DText(len(1) + len(2)));
        break;
    case 3:
    case 4: {
        const RosenElmRec* lastRow = Elm(f.rows.back());
        double cl = 0.0;
        for (size_t k = 1; k < f.rows.size(); ++k) cl += len(k);
        at(3, 'r', DText(lastRow ? lastRow->m_R : 0.0));
        at(4, 'r', DText(g.cur->m_A1));
        at(5, 'r', DText(g.cur->m_A2));
        at(6, 'r', DText(len(1)));
        at(7, 'r', DText(len(g.kind == 3 ? 3 : 2)));
        at(8, 'r', DText(g.kind == 3 ? len(2) : 0.0));
        at(9, 'r', DText(cl));
        break;
    }
    case 0: at(3, 'r', DText(len(0))); break;
    case 5: at(3, 'r', DText(len(f.rows.size() - 1))); break;
    default: break;
    }
}

void RosenData::IPFormHeaderCells(const ElmForm& f, std::vector<Cell>* cells)
{
    const IPGroup& g = f.group;
    const int form = f.form;
    const FormCells at{*this, form, cells};
    {
        CString head = "EP";
        if (g.kind != 5) head.Format("IP(%d)", g.ip);
        at(1, 0, true, 'c', head);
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
        if (type) at(1, 1, false, 'c', type);
        const RosenElmRec* lastRow = Elm(f.rows.back());
        if (g.kind >= 1 && g.kind <= 4 && lastRow)
            at(1, 2, false, 'c', (lastRow->m_Flag & ROSENELM_LEFT) ? "左回り" : "右回り");
        std::vector<const char*> caps = {"点名", "X", "Y"};
        switch (g.kind) {
        case 1: caps.insert(caps.end(), {"R", "CL"}); break;
        case 2: caps.insert(caps.end(), {"R1", "R2", "CL"}); break;
        case 3:
        case 4: caps.insert(caps.end(), {"R", "A1", "A2", "L1", "L2", "LC", "CL"}); break;
        case 0:
        case 5: caps.push_back("L"); break;
        default: break;
        }
        for (size_t c = 0; c < caps.size() && g.kind <= 5; ++c) at(2, static_cast<int>(c), true, 'c', caps[c]);
    }
}

void RosenData::ElmFormHeaderCells(const ElmForm& f, std::vector<Cell>* cells)
{
    const int form = f.form;
    const FormCells at{*this, form, cells};
    const RosenElmRec* e = Elm(f.row);
    if (!e) return;
    const char* label = nullptr;
    switch (e->m_Kind) {
    case ROSEN_KIND_LINE:
    case ROSEN_KIND_END: label = "[ 直線 ]"; break;
    case ROSEN_KIND_ARC: label = "[ 単曲線 ]"; break;
    case ROSEN_KIND_CLOIN:
    case ROSEN_KIND_CLOOUT: label = "[ ｸﾛｿｲﾄﾞ ]"; break;
    default: break;
    }
    if (label) at(1, 0, false, 'l', label);
    if (m_ListRows.size() > 1 && m_ListRows.front() && m_ListRows.back()) {
        CString range;
        range.Format("( %s ～ %s )", m_ListRows.front()->m_Name.GetString(), m_ListRows.back()->m_Name.GetString());
        cells->push_back(At(*this, form, 1, 1, 2, false, 'r', range));
    }
    const double cw = GetListFormColSize(form, 3);
    double l = ColLeft(*this, form, 3);
    auto pair = [&](const char* name, const double& v) {
        Cell c = Span(1, l, l + cw, true, 'r', name);
        c.shift = 0.0;
        cells->push_back(c);
        l += cw;
        cells->push_back(Span(1, l, l + cw, false, 'l', DText(v)));
        l += cw;
    };
    const RosenElmRec* lastRow = Elm(f.rows.back());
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
    for (int c = 0; c < 10; ++c) at(2, c, true, 'c', kPtCaptions[c]);
}

void RosenData::MeasureIPForm4(const VCmdCalcPrintListJkn*, const double& h, const ElmForm& f)
{
    std::vector<Cell> cells;
    IPFormMainCells(f, &cells);
    for (const Cell& c : cells) {
        const double need = VCalcSheetTextWidth(c.text, h);
        if (c.col == 0)
            WidenTo(this, f.form, {0}, need);
        else if (c.col <= 2)
            WidenTo(this, f.form, {1, 2}, need);
        else // the columns after Y widen together; a table has only those of its kind
            WidenTo(this, f.form, {3, 4, 5, 6, 7, 8, 9}, need);
    }
}

// Every element table measures into the first one, which all of them then copy.
void RosenData::MeasureElmPts4(const VCmdCalcPrintListJkn* jkn, const double& h, int row)
{
    if (GetListFormNum() < 2) return;
    CollectElmListPts(row);
    MeasurePtRows(1, h, jkn, m_DistDiff);
}

void RosenData::HeightToListFormColSize4(VCmdCalcPrintListJkn* jkn, const double& h)
{
    ScaleWidths(this, h * 0.25);
    ForElmForms([&](const ElmForm& f) {
        if (f.elm < 0)
            MeasureIPForm4(jkn, h, f);
        else
            MeasureElmPts4(jkn, h, f.row);
        return true;
    });
    m_ListRows.clear();
    ForElmForms([&](const ElmForm& f) {
        if (f.elm >= 0 && f.form != 1)
            for (int c = 0; c < 10; ++c)
                if (double* p = ListFormColSize(f.form, c)) *p = GetListFormColSize(1, c);
        return true;
    });
}

int RosenData::SetListFormMainRecCacheData4(int form, int** rows)
{
    *rows = nullptr;
    m_ListRows.clear();
    ElmForm f;
    if (!FindElmForm(form, &f)) return 0;
    if (f.elm < 0) {
        // The IP table's one row holds no point.
        *rows = new int[1]{-1};
        return 1;
    }
    CollectElmListPts(f.row);
    return IndexTable(m_ListRows, rows);
}

int RosenData::GetListFormHeaderRecNum4(int, int) { return 2; }

int RosenData::CreateVGdbRecPrintListFormHeader4(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                 int form, int, int)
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
    if (!FindElmForm(form, &f))
        y -= 2 * h;
    else if (f.elm < 0)
        CreateIPFormHeader4(page, x, y, jkn, f);
    else
        CreateElmFormHeader4(page, x, y, jkn, f);
    return 1;
}

void RosenData::CreateIPFormHeader4(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, const ElmForm& f)
{
    std::vector<Cell> cells;
    IPFormHeaderCells(f, &cells);
    PutCells(page, *jkn, x, y, cells);
    y -= 2 * jkn->rowHeight;
}

void RosenData::CreateElmFormHeader4(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, const ElmForm& f)
{
    std::vector<Cell> cells;
    ElmFormHeaderCells(f, &cells);
    PutCells(page, *jkn, x, y, cells);
    y -= 2 * jkn->rowHeight;
}

int RosenData::CreateVGdbRecPrintListFormMain4(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                               int from, int to)
{
    if (!jkn) return 1;
    ElmForm f;
    if (FindElmForm(form, &f) && f.elm < 0)
        CreateIPFormMain4(page, x, y, jkn, f, from, to);
    else
        CreateElmFormMain4(page, x, y, jkn, form, from, to);
    return 1;
}

void RosenData::CreateIPFormMain4(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, const ElmForm& f,
                                  int from, int to)
{
    const int n = std::max(to - from + 1, 0);
    TableLines(this, page, x, y, jkn, f.form, n);
    if (n > 0) {
        std::vector<Cell> cells;
        IPFormMainCells(f, &cells);
        PutCells(page, *jkn, x, y, cells);
    }
    y -= n * jkn->rowHeight;
}

void RosenData::CreateElmFormMain4(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form, int from,
                                   int to)
{
    PtRowsMain(page, x, y, jkn, form, from, to, m_DistDiff);
}

int RosenData::GetVGdbRecPrintListFormMode4(int, VCmdCalcPrintListJkn*, int, int, int, std::uint64_t, std::int64_t)
{
    return 0;
}
