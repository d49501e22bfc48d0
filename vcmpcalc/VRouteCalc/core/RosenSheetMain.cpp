// The main-point sheet: one block per IP row with the IP, its deflection, the quantities of its
// curve and the table of the main points from the start of the curve to the start of the next
// tangent, so that each block describes its own curve.

#include "RosenGeom.h"
#include "RosenSheetCell.h"

#include "VCalcField.h"
#include "VCalcSheet.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

using namespace rosensheet;

namespace {

CString Num(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

} // namespace

bool RosenData::FindMainBlock(int form, MainBlock* out) const
{
    if (m_IPList.empty() || form < 0 || form >= static_cast<int>(m_IPList.size())) return false;
    if (form == 0) {
        if (!m_IPList[0]) return false;
        *out = MainBlock();
        out->cur = m_IPList[0].get();
        return true;
    }
    bool found = false;
    ForIPGroups([&](const IPGroup& g) {
        if (g.ip != form) return true;
        MainBlock b;
        b.form = form;
        b.kind = g.kind;
        b.ep = g.last;
        b.prev = g.prev;
        b.cur = g.cur;
        b.next = g.next;
        // The group starts at the tangent leading to the IP; the block starts at the curve.
        if (g.last) {
            b.rows = {g.first, g.first + 1};
        } else if (g.kind == 0 || g.kind == 5) {
            b.rows = {g.first + 1, g.first + 2};
        } else if (g.kind >= 1 && g.kind <= 4) {
            for (int k = 1; k <= g.count; ++k) b.rows.push_back(g.first + k);
        }
        *out = b;
        found = true;
        return false;
    });
    return found;
}

namespace {

// The rows of an IP's block by its kind (the end point's is kind 5).
int MainBlockRows(const RosenData::MainBlock& b, bool noSp)
{
    if (b.form == 0) return 2;
    return b.kind == 1 && noSp ? 10 : RosenIPKindOf(b.kind).mainRows;
}

// The quantities of a curve's arc and of a clothoid as the blocks show them, each under its head
// with its kind; none is stored.
using ArcF = VCalcField<RosenArc>;
using CloF = VCalcField<RosenClo>;
using GeomK = VCalcFieldKind;
constexpr int kNotStored = VCALCFIELD_NOTSTORED;
const ArcF kCircleCols[] = {
    ArcF::Value("R", GeomK::Dist, &RosenArc::R, kNotStored),
    ArcF::Value("TL", GeomK::Dist, &RosenArc::TL, kNotStored),
    ArcF::Value("CL", GeomK::Dist, &RosenArc::CL, kNotStored),
    ArcF::Value("SL", GeomK::Dist, &RosenArc::SL, kNotStored),
    ArcF::Value("CD", GeomK::Dist, &RosenArc::chord, kNotStored),
    ArcF::Value("SM", GeomK::Dist, &RosenArc::M, kNotStored),
};
const ArcF kCentreCols[] = {
    ArcF::Value("中心x", GeomK::Coord, &RosenArc::cx, kNotStored),
    ArcF::Value("中心y", GeomK::Coord, &RosenArc::cy, kNotStored),
    ArcF::Value("中心角", GeomK::Angle, &RosenArc::IA, kNotStored),
};
// A clothoid's first row: its parameter, radius, length, tangent angle, shift, end and polar angle;
// its second: the centre's position, the tangent lengths, the chords.
const CloF kCloRow1[] = {
    CloF::Value("A", GeomK::Dist, &RosenClo::A, kNotStored),
    CloF::Value("R", GeomK::Dist, &RosenClo::R, kNotStored),
    CloF::Value("L", GeomK::Dist, &RosenClo::L, kNotStored),
    CloF::Value("τ", GeomK::Angle, &RosenClo::tau, kNotStored),
    CloF::Value("DR", GeomK::Dist, &RosenClo::dR, kNotStored),
    CloF::Value("X", GeomK::Coord, &RosenClo::X, kNotStored),
    CloF::Value("Y", GeomK::Coord, &RosenClo::Y, kNotStored),
    CloF::Value("σ", GeomK::Angle, &RosenClo::sigma, kNotStored),
};
const CloF kCloRow2[] = {
    CloF::Value("XM", GeomK::Coord, &RosenClo::XM, kNotStored),
    CloF::Value("YM", GeomK::Coord, &RosenClo::YM, kNotStored),
    CloF::Value("TK", GeomK::Dist, &RosenClo::TK, kNotStored),
    CloF::Value("TL", GeomK::Dist, &RosenClo::T, kNotStored),
    CloF::Value("S", GeomK::Dist, &RosenClo::S, kNotStored),
    CloF::Value("N", GeomK::Dist, &RosenClo::N, kNotStored),
    CloF::Value("T", GeomK::Dist, &RosenClo::U, kNotStored),
};

// The cells of one main-point block, written through the calculation's number texts.
struct MainCells {
    RosenData& d;
    const RosenData::MainBlock& b;
    int angForm;
    std::vector<RosenData::Cell>* cells;
    int f;
    int K;
    static constexpr int T = ROSENCELL_TEXT;

    void at(double row, int c, bool label, char align, const CString& t, int m = ROSENCELL_NOMEASURE)
    {
        cells->push_back(At(d, f, row, c, c, label, align, t, m));
    }
    CString D(const double& v) { return d.DText(v); }
    CString Z(const double& v) { return d.ZText(v); }
    CString A(const double& v) { return d.ListAText(v, angForm); }
    // The heads of fields on row r from column first, and a record's values under them on row v.
    template <class R, size_t N> void heads(double r, const VCalcField<R> (&fields)[N], int first = 0)
    {
        for (size_t c = 0; c < N; ++c) at(r, first + static_cast<int>(c), true, 'c', fields[c].title);
    }
    template <class R, size_t N> void values(double v, const VCalcField<R> (&fields)[N], const R& rec, int first = 0)
    {
        for (size_t c = 0; c < N; ++c)
            at(v, first + static_cast<int>(c), false, 'r', VCalcFieldText(d, fields[c], rec, 10 + angForm), T);
    }
    const RosenElmRec* row(size_t k) const { return k < b.rows.size() ? d.Elm(b.rows[k]) : nullptr; }
    // The arc of row k ending at row k + 1.
    bool arc(size_t k, RosenArc* a) const
    {
        const RosenElmRec* r = row(k);
        const RosenElmRec* e = row(k + 1);
        if (!r || !e) return false;
        *a = RosenArcOf(*r, *e);
        return true;
    }
    // The arc's centre and central angle: labels on row r, values under them.
    void centre(double r, const RosenArc& a)
    {
        heads(r, kCentreCols);
        values(r + 1, kCentreCols, a);
    }

    // Rows 1 to 3: the IP; false for the first block, which has no more. *IA is the deflection.
    bool Head(double* IA)
    {
        const char* head = f == 0 ? "BP" : b.ep ? "EP" : "IP";
        cells->push_back(Span(1, 0.0, d.m_ListHeadW, true, 'c', head));
        if (f > 0 && !b.ep)
            cells->push_back(Span(1, d.m_ListHeadW, d.m_ListHeadW + d.GetListFormColSize(f, 0), false, 'l', Num(f)));
        at(1, 1, true, 'r', "点名");
        at(1, 2, false, 'l', b.cur->m_Name, T);
        if (f > 0 && !b.ep) {
            const char* kindText = "";
            switch (K) {
            case 0: kindText = "直線"; break;
            case 1: kindText = "単曲線"; break;
            case 2: kindText = "複合円"; break;
            case 3:
            case 4: {
                const RosenElmRec* a1 = row(0);
                const RosenElmRec* a2 = row(K == 3 ? 2 : 1);
                kindText = a1 && a2 && VIsZero(a1->m_A - a2->m_A) ? "ｸﾛｿｲﾄﾞ対称" : "ｸﾛｿｲﾄﾞ非対称";
                break;
            }
            default: break;
            }
            at(1, 5, false, 'c', kindText);
            // The turn is the curve's own: its first row.
            if (K >= 1 && K <= 4 && row(0))
                at(1, 6, false, 'c', (row(0)->m_Flag & ROSENELM_LEFT) ? "左回り" : "右回り");
        }
        at(2, 1, true, 'r', "x =");
        at(2, 2, false, 'r', Z(b.cur->m_X), T);
        at(2, 3, true, 'r', "y =");
        at(2, 4, false, 'r', Z(b.cur->m_Y), T);
        if (f == 0) return false;

        if (b.prev) {
            at(3, 1, true, 'r', "IP間距離 =");
            at(3, 2, false, 'r', D(VGetDist(b.prev->m_X, b.prev->m_Y, b.cur->m_X, b.cur->m_Y)), T);
        }
        if (b.prev && b.next) {
            const double a1 =
                VGetInAngle(b.prev->m_X, b.prev->m_Y, b.next->m_X, b.next->m_Y, b.cur->m_X, b.cur->m_Y, 1);
            const double a2 =
                VGetInAngle(b.next->m_X, b.next->m_Y, b.prev->m_X, b.prev->m_Y, b.cur->m_X, b.cur->m_Y, 1);
            *IA = VGetPi() - std::min(a1, a2);
            at(3, 3, true, 'r', "IA =");
            at(3, 4, false, 'r', A(*IA), T);
        }
        if ((K == 0 || K == 5) && row(0)) {
            at(3, 5, true, 'r', "L =");
            at(3, 6, false, 'r', D(row(0)->m_Len));
        } else if (K >= 2 && K <= 4 && !b.rows.empty()) {
            double cl = 0.0;
            for (size_t k = 0; k + 1 < b.rows.size(); ++k)
                if (row(k)) cl += row(k)->m_Len;
            at(3, 5, true, 'r', "CL =");
            at(3, 6, false, 'r', D(cl));
        }
        return true;
    }

    // A single curve: its quantities and centre.
    void Circle()
    {
        RosenArc a;
        if (arc(0, &a)) {
            heads(4, kCircleCols);
            values(5, kCircleCols, a);
            centre(6, a);
        }
    }

    // A compound curve: both arcs' quantities.
    void Compound()
    {
        int c = 0;
        for (const char* t : {"R", "TL", "LC", "SL", "中心x", "中心y", "中心角"}) at(4, c++, true, 'c', t);
        for (size_t k = 0; k < 2; ++k) {
            RosenArc a;
            if (!arc(k, &a)) continue;
            const RosenElmRec* end = row(k == 0 ? 0 : 2);
            const double r = 5.0 + static_cast<double>(k);
            at(r, 0, false, 'r', D(a.R), T);
            if (end) at(r, 1, false, 'r', D(VGetDist(end->m_X, end->m_Y, b.cur->m_X, b.cur->m_Y)), T);
            at(r, 2, false, 'r', D(a.CL), T);
            at(r, 3, false, 'r', D(a.SL), T);
            at(r, 4, false, 'r', Z(a.cx), T);
            at(r, 5, false, 'r', Z(a.cy), T);
            at(r, 6, false, 'r', A(a.IA), T);
        }
    }

    // A clothoid curve: both clothoids' quantities, the shifts and the arc between them.
    void Clothoid(const double& IA)
    {
        const RosenElmRec* c1 = row(0);
        const RosenElmRec* c2 = row(K == 3 ? 2 : 1);
        const RosenElmRec* after = row(K == 3 ? 3 : 2);
        RosenClo q[2];
        const RosenElmRec* rows[2] = {c1, c2};
        heads(4, kCloRow1);
        heads(7, kCloRow2);
        for (int k = 0; k < 2; ++k) {
            if (!rows[k]) continue;
            const RosenClo& o = q[k] = RosenCloOf(rows[k]->m_A, rows[k]->m_Len);
            const double r1 = 5.0 + k, r2 = 8.0 + k;
            // The radius between the two clothoids is shown once, on the first one's row.
            for (int c = 0; c < static_cast<int>(std::size(kCloRow1)); ++c)
                if (k == 0 || kCloRow1[c].dbl != &RosenClo::R)
                    at(r1, c, false, 'r', VCalcFieldText(d, kCloRow1[c], o, 10 + angForm), T);
            values(r2, kCloRow2, o);
        }
        int c = 0;
        for (const char* t : {"D1", "D2", "Z1", "Z2", "W", "LC"}) at(10, c++, true, 'c', t);
        const double d1 = c1 ? VGetDist(b.cur->m_X, b.cur->m_Y, c1->m_X, c1->m_Y) : 0.0;
        const double d2 = after ? VGetDist(b.cur->m_X, b.cur->m_Y, after->m_X, after->m_Y) : 0.0;
        const double dd = q[0].dR - q[1].dR;
        const double z1 = VIsZero(dd) ? 0.0 : dd / std::tan(IA);
        const double z2 = VIsZero(dd) ? 0.0 : dd / std::sin(IA);
        const double w = (q[1].dR + (c2 ? c2->m_R : 0.0)) * std::tan(IA / 2.0);
        RosenArc a;
        if (K == 3) arc(1, &a);
        c = 0;
        for (double v : {d1, d2, z1, z2, w}) at(11, c++, false, 'r', D(v), T);
        at(11, 5, false, 'r', D(a.CL), T);
        centre(12, a);
    }

    // The main points of the block from table row tableHead.
    void Points(int tableHead)
    {
        if (b.rows.empty()) return;
        int c = 1;
        for (const char* t : {"点名", "X座標", "Y座標", "ｽﾃｰｼｮﾝ", "追加距離", "接線方向角"})
            at(tableHead, c++, true, 'c', t);
        double r = tableHead + 1.0;
        auto point = [&](const CString& name, const double& x, const double& y, const CString& sta, const double& dist,
                         const double& dir, int m) {
            at(r, 1, false, 'l', name, m);
            at(r, 2, false, 'r', Z(x), m);
            at(r, 3, false, 'r', Z(y), m);
            at(r, 4, false, 'l', sta, m);
            at(r, 5, false, 'r', D(dist));
            at(r, 6, false, 'r', A(dir), m);
            r += 1.0;
        };
        for (size_t k = 0; k < b.rows.size(); ++k) {
            const RosenElmRec* e = row(k);
            if (!e) {
                r += 1.0;
                continue;
            }
            point(e->m_Name, e->m_X, e->m_Y, e->m_Sta, d.RowDist(b.rows[k]), e->m_Dir, T);
            cells->push_back(Span(0, 0, 0, false, 'r', D(e->m_Len), T));
            if (K == 1 && k == 0 && !(d.m_OutFlag & ROSEN_OUT_NOSPPT)) {
                const double d0 = d.RowDist(b.rows[0]);
                double x = 0.0, y = 0.0, dir = 0.0;
                RosenElmPos(*e, e->m_Len / 2.0, &x, &y, &dir);
                CString name;
                name.Format("SP%d", f);
                point(name, x, y, d.StaText(d0 + e->m_Len / 2.0), d0 + e->m_Len / 2.0, dir, ROSENCELL_NOMEASURE);
            }
        }
    }
};

} // namespace

void RosenData::MainBlockCells(const MainBlock& b, int angForm, std::vector<Cell>* cells)
{
    MainCells m{*this, b, angForm, cells, b.form, b.kind};
    double IA = 0.0;
    if (!m.Head(&IA)) return;
    if (b.kind == 1)
        m.Circle();
    else if (b.kind == 2)
        m.Compound();
    else if (b.kind == 3 || b.kind == 4)
        m.Clothoid(IA);
    m.Points(RosenIPKindOf(b.kind).pointsHead);
}

// One block per IP row; the clothoid blocks have a column more. Every column but the kind's
// widens to the widest measured text of all the blocks.
void RosenData::MainSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(m_IPList.size(), VCalcSheetForm());
    for (size_t k = 0; k < m_IPList.size(); ++k) {
        const RosenIPRec* ip = m_IPList[k].get();
        VCalcSheetForm& f = sheet->forms[k];
        f.baseWidths.assign(k > 0 && ip && (ip->m_Type == 3 || ip->m_Type == 4) ? 8 : 7, 40.0);
        f.block = true;
        MainBlock b;
        f.headerRows = FindMainBlock(static_cast<int>(k), &b) ? MainBlockRows(b, m_OutFlag & ROSEN_OUT_NOSPPT) : 0;
    }
    // The head column's base width, which the widening scales.
    if (shapeOnly) {
        m_ListHeadW = 20.0;
        return;
    }
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* w) {
        m_ListHeadW = 2.5 * h;
        if (w->empty()) return;
        double W = (*w)[0][0];
        std::vector<Cell> cells;
        for (int f = 0; f < static_cast<int>(w->size()); ++f) {
            MainBlock b;
            if (!FindMainBlock(f, &b)) break;
            cells.clear();
            MainBlockCells(b, angForm, &cells);
            for (const Cell& c : cells)
                if (c.measure != ROSENCELL_NOMEASURE) W = std::max(W, VCalcSheetTextWidth(c.text, h));
        }
        for (std::vector<double>& f : *w)
            for (int c : {0, 1, 2, 3, 4, 5, 7})
                if (c < static_cast<int>(f.size())) f[static_cast<size_t>(c)] = W;
    };
}

int RosenData::MainBlockHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form)
{
    if (!jkn) return 1;
    const double h = jkn->rowHeight;
    MainBlock b;
    if (!FindMainBlock(form, &b)) return 1;
    const int rows = MainBlockRows(b, m_OutFlag & ROSEN_OUT_NOSPPT);
    if (Lines(jkn) && rows > 0) {
        const double width = GetListFormWidth(form, -1, -1);
        CreateVGdbRecPrintListFormWLine(page, this, x, y, jkn, rows * h, width, 0);
        if (form > 0) {
            // Kind 2's row 5 is an inner line.
            for (int r : RosenIPKindOf(b.kind).ruled)
                if (r < rows) Line(page, *jkn, !(b.kind == 2 && r == 5), x, y - r * h, x + width, y - r * h);
            for (int c = 0; c + 1 < GetListFormColNum(form); ++c) {
                const double cx = x + ColRight(*this, form, c);
                Line(page, *jkn, false, cx, y - 3 * h, cx, y - rows * h);
            }
        }
    }
    std::vector<Cell> cells;
    MainBlockCells(b, jkn->angForm, &cells);
    PutCells(page, *jkn, x, y, cells);
    y -= rows * h;
    return 1;
}
