/*
 * Lays out the printed calculation sheet of a traverse and places it on pages. A VTravSheet
 * recomputes closed and connecting traverses on a copy of the rows, lists the computed rows in
 * m_main, and turns a record number into cells that carry their own column. The VTravData
 * operations at the end build a fresh sheet where they need one and draw its cells with PlaceCell.
 * InitListForm has to store the base widths before HeightToListFormColSize scales and widens them,
 * because the drawing calls take column positions from the widths kept in the element.
 */
#include "TravSheet.h"

#include "TravData.h"
#include "VCmdCalcPrintJkn.h"
#include "VDms.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VRound.h"
#include "VString.h"
#include "VCElm.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Titles and widths are matched by index, and the column numbers in Widen, Closed, Link and
// Summary are positions in these arrays. Moving a column means changing them together.
const char* const kTitles16[] = {"観測", "器械点", "視準点", "観測角", "補正", "方向角", "水平距離", "ＣＯＳ",
                                 "ＳＩＮ", "ΔＸ", "ΔＹ", "εＸ", "εＹ", "Ｘ", "Ｙ", "測点"};
const double kWidths16[] = {8, 20, 20, 19, 9, 19, 16, 16, 16, 20, 20, 9, 9, 20, 20, 20};
// The open sheet has no 補正, εＸ or εＹ column, so later columns sit further left: 方向角 is column 4
// here and column 5 in the longer table.
const char* const kTitles13[] = {"観測", "器械点", "視準点", "観測角", "方向角", "水平距離", "ＣＯＳ",
                                 "ＳＩＮ", "ΔＸ", "ΔＹ", "Ｘ", "Ｙ", "測点"};
const double kWidths13[] = {8, 20, 20, 20, 20, 16, 16, 16, 22, 22, 21, 21, 20};

bool HasXY(const TravPtRec& p) { return (p.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y); }

// Into (-pi, pi]: a correction is small, never the explement of an angle.
double Reduce(double a)
{
    // A swept angle of 359°59'58" against an observed 0°00'01" differs by 359°59'57", which comes
    // out as -3". Exactly pi stays, and -pi becomes pi.
    const double pi = VGetPi(1.0);
    while (a > pi) a -= 2.0 * pi;
    while (a <= -pi) a += 2.0 * pi;
    return a;
}

struct Cells {
    std::vector<VTravSheetCell> v;
    void Add(int col, int style, const CString& text)
    {
        // An empty text adds no cell, so a record may hold fewer cells than the table has columns.
        // As a cell names its column, the order of the Add calls does not matter.
        if (!text.IsEmpty()) v.push_back({col, style, text});
    }
};

// Widening for measured texts: a text of b bytes needs (b + 1) half rows; when that exceeds the
// test column, every column of the group takes it. Widths never shrink.
struct Widener {
    std::vector<double>& w;
    double h;
    void operator()(std::initializer_list<int> group, int test, const CString& text) const
    {
        // With h = 4, a name of 12 bytes needs 13 * 4 / 2 = 26. That exceeds a name column of 20,
        // so the whole group grows to 26 and its columns stay equal.
        const double need = (text.GetLength() + 1) * h / 2.0;
        if (test < 0 || test >= static_cast<int>(w.size()) || need <= w[test]) return;
        for (int c : group)
            if (c >= 0 && c < static_cast<int>(w.size())) w[c] = std::max(w[c], need);
    }
};

}  // namespace

// Running sum of the widths: {8, 20, 20} from x = 10 gives 10, 18, 38. The right edge of the last
// column, 58, is not in the result.
std::vector<double> VTravSheetColStarts(const std::vector<double>& widths, const double& x)
{
    std::vector<double> out;
    double at = x;
    for (double w : widths) {
        out.push_back(at);
        at += w;
    }
    return out;
}

// The sheet keeps references to the element and its descriptor, so it must not outlive the
// element. The rows and results are its own and are not altered after construction.
VTravSheet::VTravSheet(VTravData& elm, int angForm) : m_elm(elm), m_desc(elm.Desc()), m_angForm(angForm)
{
    m_rows = elm.CopyRows();
    // An open traverse is shown from its stored rows, so its whole list is searched for computed
    // marks.
    int taken = static_cast<int>(m_rows.size());
    if (m_desc.kind != VTRAV_KIND_OPEN) {
        // The sheet's intermediate values come from running the computation again on a copy. It
        // takes the first rows, so a stale mark on a row past them is not shown as computed.
        taken = VTravCalcCount(m_rows);
        m_res = VTravDescCompute(m_desc, elm.known, elm.flags, m_rows, taken);
        m_rows = m_res.rows;
    }
    for (int i = 0; i < taken; ++i)
        if (m_rows[i].flags & TRAVOBS_CALC) m_main.push_back(i);
    m_n = static_cast<int>(m_main.size());
}

// An open traverse has just the table; the others add the summary block.
int VTravSheet::FormNum() const { return m_desc.kind == VTRAV_KIND_OPEN ? 1 : 2; }

int VTravSheet::ColNum(int form) const
{
    // A form out of range has 0 columns, which BaseWidths and Header turn into an empty result.
    if (form < 0 || form >= FormNum()) return 0;
    // The summary also reports 16 columns, because it is placed on the grid of the table above it.
    return m_desc.kind == VTRAV_KIND_OPEN ? 13 : 16;
}

std::vector<double> VTravSheet::BaseWidths(int form) const
{
    if (ColNum(form) == 16) return std::vector<double>(std::begin(kWidths16), std::end(kWidths16));
    if (ColNum(form) == 13) return std::vector<double>(std::begin(kWidths13), std::end(kWidths13));
    return {};
}

std::vector<std::vector<double>> VTravSheet::Widths(const double& h) const
{
    std::vector<std::vector<double>> w;
    for (int f = 0; f < FormNum(); ++f) w.push_back(BaseWidths(f));
    Widen(h, &w);
    return w;
}

void VTravSheet::Widen(const double& h, std::vector<std::vector<double>>* forms) const
{
    // Scaling has to come first: the measured needs are in drawing units, while the base widths
    // are quarters of a row height. At h = 6 a base width of 20 becomes 30. The factor is applied
    // on each call, so widths already scaled must not be passed in again.
    for (auto& form : *forms)
        for (double& c : form) c *= h / 4.0;
    if (forms->empty()) return;
    std::vector<double>& w = (*forms)[0];
    // The widener writes straight into the first form through w, and the texts measured below go
    // through the same formatters as the printed cells.
    const Widener widen{w, h};
    const TravPtRec* known = m_elm.known;
    if (m_desc.kind == VTRAV_KIND_OPEN) {
        widen({1, 2, 12}, 1, known[1].name);
        if (HasXY(known[0])) widen({1, 2, 12}, 2, known[0].name);
        widen({3, 4}, 4, A(known[0].angle));
        widen({8, 9, 10, 11}, 10, Z(known[1].x));
        widen({8, 9, 10, 11}, 11, Z(known[1].y));
        CString station = known[1].name;
        VPt t{known[1].x, known[1].y};
        for (int idx : m_main) {
            const TravObsRec& r = m_rows[idx];
            widen({1, 2, 12}, 1, station);
            widen({1, 2, 12}, 2, r.name);
            widen({1, 2, 12}, 12, r.name);
            widen({3, 4}, 3, A(r.hAngle));
            widen({3, 4}, 4, A(r.dirAngle));
            widen({5}, 5, D(r.dist));
            widen({6, 7}, 6, Fixed6(std::cos(r.dirAngle)));
            widen({6, 7}, 7, Fixed6(std::sin(r.dirAngle)));
            widen({8, 9}, 8, D(r.x - t.x));
            widen({8, 9}, 9, D(r.y - t.y));
            widen({10, 11}, 10, Z(r.x));
            widen({10, 11}, 11, Z(r.y));
            // A side shot leaves the station where it is, so the next row is still measured from
            // the same point. Open follows the same rule; if the two differed, the measured names
            // and differences would not be those printed.
            if (!(r.flags & TRAVOBS_SIDE)) {
                station = r.name;
                t = VPt{r.x, r.y};
            }
        }
        return;
    }
    const bool closed = m_desc.kind == VTRAV_KIND_CLOSED;
    widen({1, 2, 15}, 1, known[1].name);
    if (HasXY(known[0])) widen({1, 2, 15}, 2, known[0].name);
    if (closed) {
        // The summary block prints the angle sum in column 3 of this grid, so that column must
        // hold the sum as well as the single angles.
        widen({3, 5}, 3, A(known[1].angle));
        widen({3, 5}, 3, A(m_res.angleSum));
    }
    widen({3, 5}, 5, A(RefDir()));
    if (!closed) widen({3, 5}, 5, A(EndRefDir()));
    widen({4}, 4, Seconds(m_res.angleCorr));
    widen({6}, 6, D(m_res.distSum));
    widen({9, 10, 13, 14}, 13, Z(known[1].x));
    widen({9, 10, 13, 14}, 14, Z(known[1].y));
    const int size = static_cast<int>(m_rows.size());
    for (int idx : m_main) {
        const TravObsRec& r = m_rows[idx];
        // The point a row sights is the next row, and the modulo leads from the last row of the
        // list back to the first. The size cannot be 0 here, as m_main holds indexes into m_rows.
        const TravObsRec& next = m_rows[(idx + 1) % size];
        widen({1, 2, 15}, 1, r.name);
        widen({1, 2, 15}, 2, next.name);
        widen({1, 2, 15}, 15, next.name);
        widen({3, 5}, 3, A(r.hAngle));
        widen({3, 5}, 5, A(r.dirAngle));
        widen({6}, 6, D(r.dist));
        widen({7, 8}, 7, Fixed6(std::cos(r.dirAngle)));
        widen({7, 8}, 8, Fixed6(std::sin(r.dirAngle)));
        // Taking the correction off the difference of adjusted coordinates gives back the leg
        // before adjustment, which is what columns 9 and 10 print.
        widen({9, 10}, 9, D(next.x - r.x - m_res.xCorr));
        widen({9, 10}, 10, D(next.y - r.y - m_res.yCorr));
        widen({11, 12}, 11, Whole(m_res.xCorr * 1000.0));
        widen({11, 12}, 12, Whole(m_res.yCorr * 1000.0));
        widen({13, 14}, 13, Z(next.x));
        widen({13, 14}, 14, Z(next.y));
    }
    // The summary block stands on the table's column grid.
    if (forms->size() > 1) (*forms)[1] = w;
}

std::vector<VTravSheetCell> VTravSheet::Header(int form) const
{
    std::vector<VTravSheetCell> out;
    const int cols = ColNum(form);
    if (cols == 0 || (form != VTRAVSHEET_TABLE && m_desc.kind != VTRAV_KIND_OPEN)) return out;
    for (int c = 0; c < cols; ++c) out.push_back({c, VTRAVSHEET_HEAD, cols == 16 ? kTitles16[c] : kTitles13[c]});
    return out;
}

std::vector<int> VTravSheet::MainRecords(int form) const
{
    if (form == VTRAVSHEET_TABLE) {
        // The start row comes first, so record k from 1 on stands for m_main[k - 1]. With rows 0,
        // 1 and 3 computed the list is {-1, 0, 1, 3}, and record 3 shows row 3.
        std::vector<int> out{-1};
        out.insert(out.end(), m_main.begin(), m_main.end());
        return out;
    }
    if (form == VTRAVSHEET_SUMMARY && FormNum() > 1) return std::vector<int>(5, -1);
    return {};
}

std::vector<VTravSheetCell> VTravSheet::Record(int form, int k) const
{
    if (form == VTRAVSHEET_SUMMARY && FormNum() > 1) return Summary(k);
    // Valid records run from 0 to m_n inclusive, one more than there are computed rows. This check
    // also keeps the m_main lookups in the record methods within range.
    if (form != VTRAVSHEET_TABLE || k < 0 || k > m_n) return {};
    switch (m_desc.kind) {
    case VTRAV_KIND_CLOSED: return Closed(k);
    case VTRAV_KIND_LINK: return Link(k);
    default: return Open(k);
    }
}

// ---- values

CString VTravSheet::Z(const double& v) const { return m_elm.ZText(v); }
CString VTravSheet::D(const double& v) const { return m_elm.DText(v); }

CString VTravSheet::A(const double& v) const
{
    // The chosen angle form takes effect through the document manager; an element without one
    // falls back to its own angle text.
    if (VDocMgr* mgr = m_elm.GetDocMgr()) return mgr->ARndText(v, m_angForm + 10);
    return m_elm.AText(v);
}

CString VTravSheet::Fixed6(const double& v) const
{
    CString s;
    VRound(6, 5, 1).ToText(v, &s);
    return s;
}

CString VTravSheet::Whole(const double& v) const
{
    CString s;
    VRound(0, 5, 1).ToText(v, &s);
    return s;
}

CString VTravSheet::Seconds(const double& radians) const
{
    VDms d;
    d.SetRad(radians);
    return Whole(d.GetSec().value);
}

VPt VTravSheet::P(int j) const
{
    // An index outside the computed points yields the start point instead of reading past the
    // vector.
    if (j >= 0 && j < static_cast<int>(m_res.points.size())) return m_res.points[j];
    return VPt{m_elm.known[1].x, m_elm.known[1].y};
}

// A reference direction is the sum of two stored angles, here for the start; EndRefDir does the
// same with the pair at the far end.
double VTravSheet::RefDir() const { return VGetAngle2Pi(m_elm.known[0].angle + m_elm.known[1].angle); }
double VTravSheet::EndRefDir() const { return VGetAngle2Pi(m_elm.known[2].angle + m_elm.known[3].angle); }

const TravObsRec* VTravSheet::Row(int idx) const
{
    // The pointer leads into m_rows and is valid as long as the sheet lives. Callers must test for
    // null, which marks an index out of range.
    return idx >= 0 && idx < static_cast<int>(m_rows.size()) ? &m_rows[idx] : nullptr;
}

// ---- records

std::vector<VTravSheetCell> VTravSheet::Closed(int k) const
{
    const TravPtRec* known = m_elm.known;
    const CString label = m_desc.rowLabel;
    Cells c;
    // Link uses this start row too, which is why the kind is checked below before the angle at the
    // start point is shown.
    if (k == 0) {
        c.Add(0, VTRAVSHEET_ROW, label);
        c.Add(1, VTRAVSHEET_NAME, known[1].name);
        c.Add(13, VTRAVSHEET_NUMBER, Z(known[1].x));
        c.Add(14, VTRAVSHEET_NUMBER, Z(known[1].y));
        if (m_desc.kind == VTRAV_KIND_CLOSED) c.Add(3, VTRAVSHEET_NUMBER, A(known[1].angle));
        c.Add(5, VTRAVSHEET_NUMBER, A(RefDir()));
        c.Add(2, VTRAVSHEET_NAME, known[0].name);
        c.Add(15, VTRAVSHEET_NAME, known[1].name);
        return c.v;
    }
    const TravObsRec* r = Row(m_main[k - 1]);
    // The closing leg returns to the first row: with four rows, record 4 runs from m_main[3] to
    // m_main[0].
    const TravObsRec* s = Row(m_main[k % m_n]);
    // A connecting traverse does not wrap round. Link handles its last record itself, so the null
    // here is a guard.
    if (m_desc.kind == VTRAV_KIND_LINK) s = k < m_n ? Row(m_main[k]) : nullptr;
    if (!r || !s) return {};
    const VPt pk = P(k);
    const VPt pk1 = P(k - 1);
    // The first station has no computed point before it, so a point 10 units out along the
    // reference direction serves as the backsight. Just its direction matters for the angle.
    const VPt a = k == 1 ? VPt{known[1].x + 10.0 * std::cos(RefDir()), known[1].y + 10.0 * std::sin(RefDir())}
                         : P(k - 2);
    const double swept = VGetInAngle(a.x, a.y, pk.x, pk.y, pk1.x, pk1.y, 1);
    c.Add(0, VTRAVSHEET_ROW, label);
    c.Add(1, VTRAVSHEET_NAME, r->name);
    c.Add(2, VTRAVSHEET_NAME, s->name);
    c.Add(3, VTRAVSHEET_NUMBER, A(r->hAngle));
    // The correction is worked back from the computed points: the angle they enclose at this
    // station less the observed one. Reduce keeps it small when the two lie on either side of a
    // full turn.
    c.Add(4, VTRAVSHEET_NUMBER, Seconds(Reduce(swept - r->hAngle)));
    c.Add(5, VTRAVSHEET_NUMBER, A(r->dirAngle));
    c.Add(6, VTRAVSHEET_NUMBER, D(r->dist));
    c.Add(7, VTRAVSHEET_NUMBER, Fixed6(std::cos(r->dirAngle)));
    c.Add(8, VTRAVSHEET_NUMBER, Fixed6(std::sin(r->dirAngle)));
    c.Add(9, VTRAVSHEET_NUMBER, D(pk.x - pk1.x));
    c.Add(10, VTRAVSHEET_NUMBER, D(pk.y - pk1.y));
    // Adjusted leg minus computed leg, in thousandths: 10.012 against 10.000 prints as 12.
    c.Add(11, VTRAVSHEET_NUMBER, Whole((s->x - r->x - (pk.x - pk1.x)) * 1000.0));
    c.Add(12, VTRAVSHEET_NUMBER, Whole((s->y - r->y - (pk.y - pk1.y)) * 1000.0));
    c.Add(13, VTRAVSHEET_NUMBER, Z(s->x));
    c.Add(14, VTRAVSHEET_NUMBER, Z(s->y));
    c.Add(15, VTRAVSHEET_NAME, s->name);
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::Link(int k) const
{
    // The k == 0 test matters when no row is computed: m_n is then 0 and the start row would
    // otherwise be drawn as the end row.
    if (k < m_n || k == 0) return Closed(k);
    // The end row: the angle observed at the 結合点 towards the 視準点.
    const TravPtRec* known = m_elm.known;
    Cells c;
    c.Add(0, VTRAVSHEET_ROW, m_desc.rowLabel);
    c.Add(1, VTRAVSHEET_NAME, known[3].name);
    if (const TravObsRec* r = Row(m_n - 1)) {
        c.Add(3, VTRAVSHEET_NUMBER, A(r->hAngle));
        c.Add(4, VTRAVSHEET_NUMBER, Seconds(m_res.angleCorr));
    }
    c.Add(5, VTRAVSHEET_NUMBER, A(EndRefDir()));
    c.Add(2, VTRAVSHEET_NAME, known[2].name);
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::Open(int k) const
{
    const TravPtRec* known = m_elm.known;
    Cells c;
    if (k == 0) {
        c.Add(0, VTRAVSHEET_ROW, m_desc.rowLabel);
        c.Add(1, VTRAVSHEET_NAME, known[1].name);
        c.Add(10, VTRAVSHEET_NUMBER, Z(known[1].x));
        c.Add(11, VTRAVSHEET_NUMBER, Z(known[1].y));
        c.Add(4, VTRAVSHEET_NUMBER, A(known[0].angle));
        c.Add(2, VTRAVSHEET_NAME, known[0].name);
        c.Add(12, VTRAVSHEET_NAME, known[1].name);
        return c.v;
    }
    // The station a row was observed from follows from every computed row before it, whichever
    // page those went to.
    CString station = known[1].name;
    VPt t{known[1].x, known[1].y};
    // The loop stops before the record's own row. For rows A, S (a side shot) and B, record 3
    // looks at A and S, moves to A and passes over S, so B is shown as observed from A.
    for (int j = 0; j < k - 1; ++j) {
        const TravObsRec& p = m_rows[m_main[j]];
        if (!(p.flags & TRAVOBS_SIDE)) {
            station = p.name;
            t = VPt{p.x, p.y};
        }
    }
    const TravObsRec* r = Row(m_main[k - 1]);
    if (!r) return {};
    // Side shots carry their own row label in place of the descriptor's.
    c.Add(0, VTRAVSHEET_ROW, (r->flags & TRAVOBS_SIDE) ? "放射" : m_desc.rowLabel);
    c.Add(1, VTRAVSHEET_NAME, station);
    c.Add(2, VTRAVSHEET_NAME, r->name);
    c.Add(3, VTRAVSHEET_NUMBER, A(r->hAngle));
    c.Add(4, VTRAVSHEET_NUMBER, A(r->dirAngle));
    c.Add(5, VTRAVSHEET_NUMBER, D(r->dist));
    c.Add(6, VTRAVSHEET_NUMBER, Fixed6(std::cos(r->dirAngle)));
    c.Add(7, VTRAVSHEET_NUMBER, Fixed6(std::sin(r->dirAngle)));
    // The differences are taken from the station found above, not from the previous row, which may
    // be a side shot.
    c.Add(8, VTRAVSHEET_NUMBER, D(r->x - t.x));
    c.Add(9, VTRAVSHEET_NUMBER, D(r->y - t.y));
    c.Add(10, VTRAVSHEET_NUMBER, Z(r->x));
    c.Add(11, VTRAVSHEET_NUMBER, Z(r->y));
    c.Add(12, VTRAVSHEET_NAME, r->name);
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::Summary(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.kind == VTRAV_KIND_CLOSED;
    const double pi = VGetPi(1.0);
    const VPt start{known[1].x, known[1].y};
    const VPt end = m_res.end;
    // Shown as observed minus required, the same on whichever page the block stands.
    double mis = -m_res.angleMis;
    // A closed figure of n angles must add up to (n - 2) * pi with the CCW flag and (n + 2) * pi
    // without it. Four angles with the flag require 360°, so a sum of 360°00'08" gives +8".
    if (closed) mis = m_res.angleSum - ((m_elm.flags & TRAV_FLAG_CCW) ? m_n - 2 : m_n + 2) * pi;
    const double knownDir = closed ? RefDir() : EndRefDir();
    // The computed end is compared with the point it had to reach: the start again for a closed
    // traverse, the far known point for a connecting one.
    const VPt target = closed ? start : VPt{known[3].x, known[3].y};
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_n - 1) : nullptr);
    Cells c;
    switch (r) {
    case 0:
        c.Add(2, VTRAVSHEET_LABEL, "観測方向角 :");
        // Known direction plus misclosure gives the direction as observed, so this line less the
        // 既知方向角 line equals the misclosure in record 3.
        c.Add(3, VTRAVSHEET_NUMBER, A(knownDir + mis));
        c.Add(5, VTRAVSHEET_LABEL, "距離合計 :");
        c.Add(6, VTRAVSHEET_NUMBER, D(m_res.distSum));
        c.Add(8, VTRAVSHEET_LABEL, "ΣΔＸ，ΣΔＹ :");
        c.Add(9, VTRAVSHEET_NUMBER, D(end.x - start.x));
        c.Add(10, VTRAVSHEET_NUMBER, D(end.y - start.y));
        c.Add(12, VTRAVSHEET_LABEL, "始点座標 :");
        c.Add(13, VTRAVSHEET_NUMBER, Z(start.x));
        c.Add(14, VTRAVSHEET_NUMBER, Z(start.y));
        break;
    case 1:
        c.Add(2, VTRAVSHEET_LABEL, "観測角合計 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(m_res.angleSum));
        c.Add(8, VTRAVSHEET_LABEL, "既知ΔＸ，ΔＹ :");
        c.Add(9, VTRAVSHEET_NUMBER, D(target.x - start.x));
        c.Add(10, VTRAVSHEET_NUMBER, D(target.y - start.y));
        c.Add(12, VTRAVSHEET_LABEL, "終点座標 :");
        // Without an end row the label stands with no coordinates beside it.
        if (endRow) {
            c.Add(13, VTRAVSHEET_NUMBER, Z(endRow->x));
            c.Add(14, VTRAVSHEET_NUMBER, Z(endRow->y));
        }
        break;
    case 2:
        c.Add(2, VTRAVSHEET_LABEL, "既知方向角 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(knownDir));
        c.Add(8, VTRAVSHEET_LABEL, "Ｘ，Ｙ閉合差　 :");
        c.Add(9, VTRAVSHEET_NUMBER, D(end.x - target.x));
        c.Add(10, VTRAVSHEET_NUMBER, D(end.y - target.y));
        break;
    case 3: {
        c.Add(2, VTRAVSHEET_LABEL, closed ? "角閉合差　 :" : "角結合差　 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(mis));
        c.Add(8, VTRAVSHEET_LABEL, "距離閉合差　　 :");
        // Length of the closing error: 0.003 in X and 0.004 in Y print as 0.005000.
        c.Add(10, VTRAVSHEET_NUMBER, Fixed6(std::hypot(end.x - target.x, end.y - target.y)));
        c.Add(12, VTRAVSHEET_LABEL, "精度　　 :");
        // Precision is held as the denominator of 1/n. Zero is shown as infinity when the element
        // is computed; otherwise the number itself is printed.
        const bool exact = m_elm.precision == 0.0 && m_elm.IsCalc();
        c.Add(14, VTRAVSHEET_NUMBER, "1/" + (exact ? CString("∞") : Whole(m_elm.precision)));
        break;
    }
    case 4: {
        CString left, right;
        left.Format("%d", m_n);
        // The right-hand count is the number of legs. Five rows make five legs in a closed
        // traverse but four in a connecting one, where the last row adds an angle and no leg.
        right.Format("%d", closed ? m_n : m_n - 1);
        c.Add(2, VTRAVSHEET_LABEL, "配布数　　 :");
        c.Add(3, VTRAVSHEET_NUMBER, left);
        c.Add(8, VTRAVSHEET_LABEL, "配布数　　　　 :");
        c.Add(9, VTRAVSHEET_NUMBER, right);
        break;
    }
    default: break;
    }
    return c.v;
}

// ---- the element's report operations

namespace {

VCmdCalcPrintListJkn* Conditions(VTravData& elm, VCmdCalcPrintListJkn* jkn)
{
    // Conditions passed in win over those of the document manager. The result is null when neither
    // exists, so callers must check it.
    if (jkn) return jkn;
    VDocMgr* mgr = elm.GetDocMgr();
    return mgr ? mgr->GetCalcPrintListJkn() : nullptr;
}

// A cell's text on the row's centre line yc, from the cell's left edge to its right edge.
void PlaceCell(VCParts* page, const VTravSheetCell& cell, const double& left, const double& right,
               const double& yc, const VCmdCalcPrintListJkn& jkn)
{
    if (!page || cell.text.IsEmpty()) return;
    const double h = jkn.rowHeight;
    // This flag picks size, attributes and layer together. Row labels count as data here, although
    // they share their position mode with the header titles.
    const bool title = cell.style == VTRAVSHEET_HEAD || cell.style == VTRAVSHEET_LABEL;
    auto s = std::make_unique<VString>();
    s->text = cell.text;
    s->p1 = VPt{left, yc};
    s->p2 = VPt{right, yc};
    const double size = (title ? jkn.itemTitleFactor : jkn.itemDataFactor) * h;
    s->prm.height = size;
    s->prm.width = size;
    int mode = 3;
    double shift = 0.0;
    switch (cell.style) {
    case VTRAVSHEET_HEAD:
    case VTRAVSHEET_ROW: mode = 8; break;
    case VTRAVSHEET_LABEL: mode = 3; break;
    // The shift is a fifth of a row, positive for names and negative for numbers, so both move
    // inwards from their edge: at h = 5 that is 1.0 and -1.0.
    case VTRAVSHEET_NAME: mode = 7; shift = 0.2 * h; break;
    default: mode = 3; shift = -0.2 * h; break;
    }
    VGSetVStrPosMode(mode, &s->prm);
    s->prm.shift = shift;
    VCElm* elm = VCElmClone(s.release(), title ? &jkn.itemTitleAttr : &jkn.itemDataAttr);
    elm->SetLayerNo(title ? jkn.itemTitleLayer : jkn.itemDataLayer);
    // When the page refuses the element it has no other owner, so it is deleted here.
    if (!page->AddData(elm)) delete elm;
}

}  // namespace

int VTravData::InitListForm(const CString*)
{
    ListFormClear();
    // Base widths depend on the kind of traverse and not on the angle form, so 0 will do.
    VTravSheet sheet(*this, 0);
    for (int f = 0; f < sheet.FormNum(); ++f) {
        AddListForm(sheet.ColNum(f));
        const std::vector<double> w = sheet.BaseWidths(f);
        for (int c = 0; c < static_cast<int>(w.size()); ++c) *ListFormColSize(f, c) = w[c];
    }
    return 1;
}

// Reads the stored widths, lets the sheet widen them and writes them back. As the result replaces
// the input, a second call without InitListForm in between would scale twice: at height 6 a width
// of 20 becomes 30, then 45.
void VTravData::HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& height)
{
    VCmdCalcPrintListJkn* cond = Conditions(*this, jkn);
    // The angle form changes the length of the angle texts, so the widths are measured with the
    // one used for drawing.
    VTravSheet sheet(*this, cond ? cond->angForm : 0);
    std::vector<std::vector<double>> w;
    for (int f = 0; f < GetListFormNum(); ++f) {
        w.emplace_back();
        for (int c = 0; c < GetListFormColNum(f); ++c) w.back().push_back(GetListFormColSize(f, c));
    }
    sheet.Widen(height, &w);
    // Widen may replace the second form's widths with a copy of the first's, so the count is
    // checked against the vector as well.
    for (int f = 0; f < GetListFormNum(); ++f)
        for (int c = 0; c < GetListFormColNum(f) && c < static_cast<int>(w[f].size()); ++c)
            *ListFormColSize(f, c) = w[f][c];
}

int VTravData::SetListFormMainRecCacheData(int form, int** rows)
{
    *rows = nullptr;
    VTravSheet sheet(*this, 0);
    const std::vector<int> main = sheet.MainRecords(form);
    if (main.empty()) return 0;
    // The array has room for at least GetNum() + 2 entries, but just the returned number of them
    // is filled; the rest hold no defined value. Ownership passes to the caller, who must free it
    // with delete[].
    const size_t room = std::max(static_cast<size_t>(GetNum()) + 2, main.size());
    std::unique_ptr<int[]> out(new int[room]);
    std::copy(main.begin(), main.end(), out.get());
    *rows = out.release();
    return static_cast<int>(main.size());
}

int VTravData::GetListFormHeaderRecNum(int form, int)
{
    // The summary block has no title row, in line with the empty result of Header for it.
    return form == VTRAVSHEET_TABLE ? 1 : 0;
}

int VTravData::GetListFormFooterRecNum(int, int) { return 0; }

int VTravData::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                 int form, int, int)
{
    VCmdCalcPrintListJkn* cond = Conditions(*this, jkn);
    if (!cond) return 0;
    VTravSheet sheet(*this, cond->angForm);
    const std::vector<VTravSheetCell> head = sheet.Header(form);
    // For a form without titles y is left unchanged, so no space is taken.
    if (head.empty()) return 0;
    const double h = cond->rowHeight;
    // Lines are drawn while y is still at the top edge of the row, before it moves to the text's
    // centre line.
    if (cond->sw & VCMDCALCLIST_SW_LINE) {
        CreateVGdbRecPrintListFormWLine(page, this, x, y, cond, h, GetListFormWidth(form, -1, -1), 1);
        CreateVGdbRecPrintListFormVLine(page, this, x, y, cond, form, h, 1, 1, 0, nullptr);
    }
    // Half a row down to the centre line and, after the cells, another half to the bottom edge:
    // the caller's y drops by exactly one row.
    y -= h / 2.0;
    for (const VTravSheetCell& cell : head) {
        // The left edge is the total width of columns 0 to col - 1. Column 0 is handled apart
        // because no column precedes it.
        const double left = x + (cell.col > 0 ? GetListFormWidth(form, 0, cell.col - 1) : 0.0);
        PlaceCell(page, cell, left, left + GetListFormColSize(form, cell.col), y, *cond);
    }
    y -= h / 2.0;
    return 1;
}

int VTravData::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                               int form, int from, int to)
{
    VCmdCalcPrintListJkn* cond = Conditions(*this, jkn);
    if (!cond || form < 0 || form >= GetListFormNum()) return 0;
    VTravSheet sheet(*this, cond->angForm);
    const double h = cond->rowHeight;
    // Both ends count, so from = 2 and to = 4 make three rows, and to = from - 1 makes none.
    const int l = to - from + 1;
    if (cond->sw & VCMDCALCLIST_SW_LINE) {
        const double width = GetListFormWidth(form, -1, -1);
        CreateVGdbRecPrintListFormWLine(page, this, x, y, cond, l * h, width, l == 0 ? 1 : 0);
        // The summary block gets no inner lines, since its labels and values do not fill a regular
        // grid.
        if (form == VTRAVSHEET_TABLE) {
            CreateVGdbRecPrintListFormHLine(page, this, x, y, cond, 0, l, h, width, 0, 0, 0, nullptr);
            CreateVGdbRecPrintListFormVLine(page, this, x, y, cond, form, l * h, 0, 0, 0, nullptr);
        }
    }
    y -= h / 2.0;
    for (int k = from; k <= to; ++k) {
        const std::vector<VTravSheetCell> cells = sheet.Record(form, k);
        // An empty record draws nothing and leaves y alone, so the next record takes its place.
        if (cells.empty()) continue;
        for (const VTravSheetCell& cell : cells) {
            const double left = x + (cell.col > 0 ? GetListFormWidth(form, 0, cell.col - 1) : 0.0);
            PlaceCell(page, cell, left, left + GetListFormColSize(form, cell.col), y, *cond);
        }
        y -= h;
    }
    // Takes back the half row too many, leaving y at the bottom edge. From y = 100 with h = 5, two
    // records go 97.5, 92.5, 87.5 and end at 90. With no records y returns to its starting value.
    y += h / 2.0;
    return 1;
}

int VTravData::CreateVGdbRecPrintListFormFooter(VCParts*, double&, double&, VCmdCalcPrintListJkn*, int, int, int)
{
    // Nothing is drawn and y stays put, in line with the footer count of 0.
    return 0;
}
