// The main-point sheet: one block per IP row with the IP, its deflection, the quantities of its
// curve and the table of the main points from the start of the curve to the start of the next
// tangent, so that each block describes its own curve.

#include "RosenGeom.h"
#include "RosenRecIO.h"
#include "RosenSheetCell.h"

#include "VCalcField.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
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
// A compound curve's arcs: the radius, then (after the tangent to the IP) the length under the
// head LC, the secant length and the centre.
const ArcF kCompoundRadius[] = {kCircleCols[0]};
const ArcF kArcLength[] = {ArcF::Value("LC", GeomK::Dist, &RosenArc::CL, kNotStored)};
const ArcF kCompoundArc[] = {
    kArcLength[0], kCircleCols[3], kCentreCols[0], kCentreCols[1], kCentreCols[2],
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

// What the blocks work out from more than one row, each under its head with its rounding: the
// IP's distance from the one before and its deflection, a compound curve's length, the tangent
// from an arc's end to the IP, the clothoid block's distances to the IP, shifts and their arc.
using Computed = VCalcComputedCol;
constexpr Computed kIPDist = Computed::As("IP間距離 =", GeomK::Dist);
constexpr Computed kDeflection = Computed::As("IA =", GeomK::Angle);
constexpr Computed kCurveLength = Computed::As("CL =", GeomK::Dist);
constexpr Computed kTangentToIP = Computed::As("TL", GeomK::Dist);
const Computed kCloShifts[] = {Computed::As("D1", GeomK::Dist), Computed::As("D2", GeomK::Dist),
                               Computed::As("Z1", GeomK::Dist), Computed::As("Z2", GeomK::Dist),
                               Computed::As("W", GeomK::Dist)};
// The main-point table from its second column: a point's own fields, and its distance from the
// start.
using ElmCol = VCalcColumn<RosenElmRec>;
constexpr Computed kAddedDist = Computed::As("追加距離", GeomK::Dist);
const ElmCol kPointCols[] = {
    ElmCol::Of(&RosenElmRec::m_Name, 0, "点名"),  ElmCol::Of(&RosenElmRec::m_X, 0), ElmCol::Of(&RosenElmRec::m_Y, 0),
    ElmCol::Of(&RosenElmRec::m_Sta, 0, "ｽﾃｰｼｮﾝ"), ElmCol::Of(kAddedDist, 0),        ElmCol::Of(&RosenElmRec::m_Dir, 0)};

// The styles of the blocks' texts: labels centred or right (0.2 rows in), values left, right
// (0.2 rows in) or centred.
constexpr int kLabel = VCALCSHEET_HEAD;
constexpr int kLabelRight = VCALCSHEET_UNIT;
constexpr int kLeft = VCALCSHEET_NAME;
constexpr int kRight = VCALCSHEET_NUMBER;
constexpr int kCentred = VCALCSHEET_ROW;

// The cells of one main-point block, written through the calculation's number texts.
struct MainCells {
    RosenData& d;
    const RosenData::MainBlock& b;
    int angForm;
    std::vector<RosenData::Cell>* cells;
    int f;
    int K;
    static constexpr int T = ROSENCELL_TEXT;

    void at(int row, int c, int style, const CString& t, int m = ROSENCELL_NOMEASURE)
    {
        cells->push_back(At(row, c, c, style, t, m));
    }
    // A computed value's text, an angle in the list's form.
    CString text(const VCalcComputedCol& c, const double& v) { return c.Text(d, v, 10 + angForm); }
    // A field's text of an IP or an element row.
    CString ip(double RosenIPRec::*m, const RosenIPRec& r)
    {
        const VCalcFields<RosenIPRec> t = RosenIPFields();
        return VCalcFieldText(d, t[t.Find(m)], r, 10 + angForm);
    }
    CString elm(double RosenElmRec::*m, const RosenElmRec& r)
    {
        const VCalcFields<RosenElmRec> t = RosenElmFields();
        return VCalcFieldText(d, t[t.Find(m)], r, 10 + angForm);
    }
    // The heads of fields on row r from column first, and a record's values under them on row v.
    template <class R, size_t N> void heads(int r, const VCalcField<R> (&fields)[N], int first = 0)
    {
        for (size_t c = 0; c < N; ++c) at(r, first + static_cast<int>(c), kLabel, fields[c].title);
    }
    template <class R, size_t N> void values(int v, const VCalcField<R> (&fields)[N], const R& rec, int first = 0)
    {
        for (size_t c = 0; c < N; ++c)
            at(v, first + static_cast<int>(c), kRight, VCalcFieldText(d, fields[c], rec, 10 + angForm), T);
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
    void centre(int r, const RosenArc& a)
    {
        heads(r, kCentreCols);
        values(r + 1, kCentreCols, a);
    }

    // Rows 1 to 3: the IP; false for the first block, which has no more. *IA is the deflection.
    bool Head(double* IA)
    {
        const char* head = f == 0 ? "BP" : b.ep ? "EP" : "IP";
        cells->push_back(InLead(1, kLabel, head));
        if (f > 0 && !b.ep) cells->push_back(AfterLead(1, 0, 0, kLeft, Num(f)));
        at(1, 1, kLabelRight, "点名");
        at(1, 2, kLeft, b.cur->m_Name, T);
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
            at(1, 5, kCentred, kindText);
            // The turn is the curve's own: its first row.
            if (K >= 1 && K <= 4 && row(0)) at(1, 6, kCentred, (row(0)->m_Flag & ROSENELM_LEFT) ? "左回り" : "右回り");
        }
        at(2, 1, kLabelRight, "x =");
        at(2, 2, kRight, ip(&RosenIPRec::m_X, *b.cur), T);
        at(2, 3, kLabelRight, "y =");
        at(2, 4, kRight, ip(&RosenIPRec::m_Y, *b.cur), T);
        if (f == 0) return false;

        if (b.prev) {
            at(3, 1, kLabelRight, kIPDist.title);
            at(3, 2, kRight, text(kIPDist, VGetDist(b.prev->m_X, b.prev->m_Y, b.cur->m_X, b.cur->m_Y)), T);
        }
        if (b.prev && b.next) {
            const double a1 =
                VGetInAngle(b.prev->m_X, b.prev->m_Y, b.next->m_X, b.next->m_Y, b.cur->m_X, b.cur->m_Y, 1);
            const double a2 =
                VGetInAngle(b.next->m_X, b.next->m_Y, b.prev->m_X, b.prev->m_Y, b.cur->m_X, b.cur->m_Y, 1);
            *IA = VGetPi() - std::min(a1, a2);
            at(3, 3, kLabelRight, kDeflection.title);
            at(3, 4, kRight, text(kDeflection, *IA), T);
        }
        if ((K == 0 || K == 5) && row(0)) {
            at(3, 5, kLabelRight, "L =");
            at(3, 6, kRight, elm(&RosenElmRec::m_Len, *row(0)));
        } else if (K >= 2 && K <= 4 && !b.rows.empty()) {
            double cl = 0.0;
            for (size_t k = 0; k + 1 < b.rows.size(); ++k)
                if (row(k)) cl += row(k)->m_Len;
            at(3, 5, kLabelRight, kCurveLength.title);
            at(3, 6, kRight, text(kCurveLength, cl));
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
        heads(4, kCompoundRadius);
        at(4, 1, kLabel, kTangentToIP.title);
        heads(4, kCompoundArc, 2);
        for (size_t k = 0; k < 2; ++k) {
            RosenArc a;
            if (!arc(k, &a)) continue;
            const RosenElmRec* end = row(k == 0 ? 0 : 2);
            const int r = 5 + static_cast<int>(k);
            values(r, kCompoundRadius, a);
            if (end) at(r, 1, kRight, text(kTangentToIP, VGetDist(end->m_X, end->m_Y, b.cur->m_X, b.cur->m_Y)), T);
            values(r, kCompoundArc, a, 2);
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
            const int r1 = 5 + k, r2 = 8 + k;
            // The radius between the two clothoids is shown once, on the first one's row, though
            // both widen the columns; so do X and Y, as distances.
            for (int c = 0; c < static_cast<int>(std::size(kCloRow1)); ++c) {
                const CloF& fd = kCloRow1[c];
                const CString t = VCalcFieldText(d, fd, o, 10 + angForm);
                const bool xy = fd.dbl == &RosenClo::X || fd.dbl == &RosenClo::Y;
                if (xy) cells->push_back(Measured(d.DText(o.*fd.dbl)));
                if (k == 0 || fd.dbl != &RosenClo::R)
                    at(r1, c, kRight, t, xy ? ROSENCELL_NOMEASURE : T);
                else
                    cells->push_back(Measured(t));
            }
            values(r2, kCloRow2, o);
        }
        int c = 0;
        for (const Computed& col : kCloShifts) at(10, c++, kLabel, col.title);
        heads(10, kArcLength, c);
        const double d1 = c1 ? VGetDist(b.cur->m_X, b.cur->m_Y, c1->m_X, c1->m_Y) : 0.0;
        const double d2 = after ? VGetDist(b.cur->m_X, b.cur->m_Y, after->m_X, after->m_Y) : 0.0;
        const double dd = q[0].dR - q[1].dR;
        const double z1 = VIsZero(dd) ? 0.0 : dd / std::tan(IA);
        const double z2 = VIsZero(dd) ? 0.0 : dd / std::sin(IA);
        const double w = (q[1].dR + (c2 ? c2->m_R : 0.0)) * std::tan(IA / 2.0);
        RosenArc a;
        if (K == 3) arc(1, &a);
        c = 0;
        for (double v : {d1, d2, z1, z2, w}) {
            at(11, c, kRight, text(kCloShifts[c], v), T);
            ++c;
        }
        values(11, kArcLength, a, c);
        centre(12, a);
    }

    // The main points of the block from table row tableHead.
    void Points(int tableHead)
    {
        if (b.rows.empty()) return;
        const VCalcFields<RosenElmRec> fields = RosenElmFields();
        int c = 1;
        for (const ElmCol& col : kPointCols) at(tableHead, c++, kLabel, col.Title(fields));
        int r = tableHead + 1;
        // The distance is measured apart: it is no text the columns widen for.
        auto point = [&](const RosenElmRec& e, const double& dist, int m) {
            c = 1;
            for (const ElmCol& col : kPointCols) {
                if (col.computed)
                    at(r, c, kRight, text(*col.computed, dist));
                else
                    at(r, c, col.str ? kLeft : kRight, col.Text(d, fields, e, 10 + angForm), m);
                ++c;
            }
            ++r;
        };
        for (size_t k = 0; k < b.rows.size(); ++k) {
            const RosenElmRec* e = row(k);
            if (!e) {
                ++r;
                continue;
            }
            point(*e, d.RowDist(b.rows[k]), T);
            cells->push_back(Measured(elm(&RosenElmRec::m_Len, *e)));
            if (K == 1 && k == 0 && !(d.m_OutFlag & ROSEN_OUT_NOSPPT)) {
                const double d0 = d.RowDist(b.rows[0]);
                // The curve's middle, as a point of its own; its station is the curve's start's
                // and half the curve, as the stations of the rows around it run, which need not
                // start at BP's 0+0.
                RosenElmRec sp;
                RosenElmPos(*e, e->m_Len / 2.0, &sp.m_X, &sp.m_Y, &sp.m_Dir);
                sp.m_Name.Format("SP%d", f);
                sp.m_Sta = d.StaText(d.RowStaDist(b.rows[0]) + e->m_Len / 2.0);
                point(sp, d0 + e->m_Len / 2.0, ROSENCELL_NOMEASURE);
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

// The column of each block that keeps its base width whatever its texts: the curve's turn.
constexpr int kTurnCol = 6;

// One block per IP row; the clothoid blocks have a column more. Every column but the turn's, of
// every block, keeps one width: the widest measured text of all the blocks.
void RosenData::MainSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(m_IPList.size(), VCalcSheetForm());
    std::vector<VCalcSheetCol> shared;
    for (size_t k = 0; k < m_IPList.size(); ++k) {
        const RosenIPRec* ip = m_IPList[k].get();
        VCalcSheetForm& f = sheet->forms[k];
        f.baseWidths.assign(k > 0 && ip && (ip->m_Type == 3 || ip->m_Type == 4) ? 8 : 7, 40.0);
        f.block = true;
        MainBlock b;
        f.headerRows = FindMainBlock(static_cast<int>(k), &b) ? MainBlockRows(b, m_OutFlag & ROSEN_OUT_NOSPPT) : 0;
        for (int c = 0; c < static_cast<int>(f.baseWidths.size()); ++c)
            if (c != kTurnCol) shared.push_back({static_cast<int>(k), c});
    }
    // The lead's base width, which the widening scales.
    if (shapeOnly) {
        m_ListHeadW = 20.0;
        return;
    }
    std::vector<Cell> cells;
    for (int f = 0; f < sheet->FormNum(); ++f) {
        MainBlock b;
        if (!FindMainBlock(f, &b)) break;
        cells.clear();
        MainBlockCells(b, angForm, &cells);
        HeadCells(&sheet->forms[static_cast<size_t>(f)], cells);
        for (const Cell& c : cells)
            if (c.measure != ROSENCELL_NOMEASURE) sheet->Need(shared, {0, 0}, c.text);
    }
    sheet->widen = [this](const double& h, std::vector<std::vector<double>>*) { m_ListHeadW = 2.5 * h; };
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
            // The columns are parted under the IP's rows, between every two of them.
            for (int c = 0; c + 1 < GetListFormColNum(form); ++c) {
                const double cx = x + GetListFormWidth(form, 0, c);
                Line(page, *jkn, false, cx, y - 3 * h, cx, y - rows * h);
            }
        }
    }
    std::vector<Cell> cells;
    MainBlockCells(b, jkn->angForm, &cells);
    PutCells(this, page, *jkn, form, x, y, cells, m_ListHeadW);
    y -= rows * h;
    return 1;
}
