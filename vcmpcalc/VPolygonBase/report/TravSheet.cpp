#include "TravSheet.h"
#include "TravSheetCells.h"

#include "TravData.h"
#include "VCElm.h"
#include "VCmdCalcPrintJkn.h"
#include "VDms.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VRect.h"
#include "VRound.h"
#include "VString.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const VTravSheetCol kSheet16[] = {{"観測", 8},    {"器械点", 20}, {"視準点", 20},   {"観測角", 19},
                                  {"補正", 9},    {"方向角", 19}, {"水平距離", 16}, {"ＣＯＳ", 16},
                                  {"ＳＩＮ", 16}, {"ΔＸ", 20},    {"ΔＹ", 20},      {"εＸ", 9},
                                  {"εＹ", 9},     {"Ｘ", 20},     {"Ｙ", 20},       {"測点", 20}};
const VTravSheetCol kSheet13[] = {{"観測", 8},      {"器械点", 20}, {"視準点", 20}, {"観測角", 20}, {"方向角", 20},
                                  {"水平距離", 16}, {"ＣＯＳ", 16}, {"ＳＩＮ", 16}, {"ΔＸ", 22},    {"ΔＹ", 22},
                                  {"Ｘ", 21},       {"Ｙ", 21},     {"測点", 20}};
const VTravSheetCol kSheet12[] = {{"器械点", 20}, {"Ｘ", 21},   {"Ｙ", 21},     {"観測", 8},
                                  {"視準点", 20}, {"Ｘ", 21},   {"Ｙ", 21},     {"ＤＸ", 16},
                                  {"ＤＹ", 16},   {"距離", 16}, {"方向角", 20}, {"内角", 20}};

// The 13-column sheets of the open traverse, the radial survey and the free station.
constexpr VTravSightCols kSight13 = {3, -1, -1, 4, 5, 6, 7, 8, 9, -1, 10, 11, -1, 12, false};

} // namespace

const VTravSheetKind VTravSheet::kClosed = {kSheet16, true, true, &VTravSheet::Closed, &VTravSheet::WidenClosing};
const VTravSheetKind VTravSheet::kLink = {kSheet16, true, true, &VTravSheet::Link, &VTravSheet::WidenClosing};
const VTravSheetKind VTravSheet::kOpen = {kSheet13, false, false, &VTravSheet::Open, &VTravSheet::WidenOpen};
const VTravSheetKind VTravSheet::kRadialFree = {
    kSheet13, false, false, &VTravSheet::RadialFree, &VTravSheet::WidenRadialFree, 2};
const VTravSheetKind VTravSheet::kInverse = {kSheet12, false, false, &VTravSheet::Inverse, &VTravSheet::WidenInverse};
const VTravSheetKind VTravSheet::kChain = {kSheet12, false, false, &VTravSheet::Chain, &VTravSheet::WidenInverse};
const VTravSheetKind VTravSheet::kInverseFree = {
    kSheet12, false, false, &VTravSheet::InverseFree, &VTravSheet::WidenInverse, 2};

void VTravSheet::Shape(const VTravSheetKind& kind, VCalcSheet* out)
{
    out->forms.assign(kind.summary ? 2 : 1, VCalcSheetForm());
    for (VCalcSheetForm& f : out->forms)
        for (int c = 0; c < kind.cols.num; ++c) f.baseWidths.push_back(kind.cols.cols[c].width);
}

VTravSheet::VTravSheet(VTravData& elm, int angForm)
    : m_elm(elm), m_desc(elm.Desc()), m_kind(*elm.Desc().sheet), m_angForm(angForm)
{
    m_rows = elm.CopyRows();
    int taken = static_cast<int>(m_rows.size());
    if (m_kind.recompute) {
        // The sheet's intermediate values come from running the computation again on a copy. It
        // takes the first rows, so a stale mark on a row past them is not shown as computed.
        taken = VTravCalcCount(m_rows);
        m_res = m_desc.compute(elm.known, elm.flags, m_rows, taken);
        m_rows = m_res.rows;
    }
    for (int i = 0; i < taken; ++i)
        if (m_rows[i].flags & TRAVOBS_CALC) m_main.push_back(i);
    m_n = static_cast<int>(m_main.size());

    Shape(m_kind, &m_sheet);
    VCalcSheetForm& table = m_sheet.forms[VTRAVSHEET_TABLE];
    for (int c = 0; c < m_kind.cols.num; ++c) table.header.push_back({c, VTRAVSHEET_HEAD, m_kind.cols.cols[c].title});
    for (int k = 0; k < m_kind.fixedRows; ++k) table.main.push_back(-1 - k);
    table.main.insert(table.main.end(), m_main.begin(), m_main.end());
    for (int k = 0; k < m_n + m_kind.fixedRows; ++k) table.records.push_back((this->*m_kind.record)(k));
    if (m_kind.summary) {
        VCalcSheetForm& summary = m_sheet.forms[VTRAVSHEET_SUMMARY];
        summary.innerLines = false;
        const int lines = m_kind.summaryRecord ? m_kind.summaryLines : m_kind.threeD ? 6 : 5;
        summary.main.assign(lines, -1);
        for (int r = 0; r < lines; ++r)
            summary.records.push_back(m_kind.summaryRecord ? (this->*m_kind.summaryRecord)(r)
                                      : m_kind.threeD      ? Summary3D(r)
                                                           : Summary(r));
    }
    m_sheet.widen = [this](const double& h, std::vector<std::vector<double>>* w) { WidenScaled(h, w); };
}

int VTravSheet::FormNum() const { return m_sheet.FormNum(); }
int VTravSheet::ColNum(int form) const { return m_sheet.ColNum(form); }

std::vector<double> VTravSheet::BaseWidths(int form) const
{
    if (form < 0 || form >= FormNum()) return {};
    return m_sheet.forms[form].baseWidths;
}

std::vector<std::vector<double>> VTravSheet::Widths(const double& h) const
{
    std::vector<std::vector<double>> w;
    for (int f = 0; f < FormNum(); ++f) w.push_back(BaseWidths(f));
    Widen(h, &w);
    return w;
}

void VTravSheet::Widen(const double& h, std::vector<std::vector<double>>* forms) const { m_sheet.Widen(h, forms); }

void VTravSheet::WidenScaled(const double& h, std::vector<std::vector<double>>* forms) const
{
    if (forms->empty()) return;
    std::vector<double>& w = (*forms)[0];
    (this->*m_kind.widen)(w, h);
    // The summary block stands on the table's column grid.
    if (forms->size() > 1) (*forms)[1] = w;
}

void VTravSheet::WidenOpen(std::vector<double>& w, const double& h) const
{
    const auto widen = [&w, &h](std::initializer_list<int> group, int test, const CString& text) {
        VCalcSheetWidenGroup(&w, group, test, text, h);
    };
    const TravPtRec* known = m_elm.known;
    widen({1, 2, 12}, 1, known[1].name);
    if (VTravHasXY(known[0])) widen({1, 2, 12}, 2, known[0].name);
    widen({3, 4}, 4, Known(known[0], &TravPtRec::angle));
    widen({8, 9, 10, 11}, 10, Known(known[1], &TravPtRec::x));
    widen({8, 9, 10, 11}, 11, Known(known[1], &TravPtRec::y));
    CString station = known[1].name;
    VPt t{known[1].x, known[1].y};
    for (int idx : m_main) {
        const TravObsRec& r = m_rows[idx];
        WidenShot(w, h, r, station, t);
        if (Walks(r)) {
            station = r.name;
            t = VPt{r.x, r.y};
        }
    }
}

void VTravSheet::WidenClosing(std::vector<double>& w, const double& h) const
{
    const auto widen = [&w, &h](std::initializer_list<int> group, int test, const CString& text) {
        VCalcSheetWidenGroup(&w, group, test, text, h);
    };
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    widen({1, 2, 15}, 1, known[1].name);
    if (VTravHasXY(known[0])) widen({1, 2, 15}, 2, known[0].name);
    if (closed) {
        widen({3, 5}, 3, Known(known[1], &TravPtRec::angle));
        widen({3, 5}, 3, A(m_res.angleSum));
    }
    widen({3, 5}, 5, A(RefDir()));
    if (!closed) widen({3, 5}, 5, A(EndRefDir()));
    widen({4}, 4, Seconds(m_res.angleCorr));
    widen({6}, 6, D(m_res.distSum));
    widen({9, 10, 13, 14}, 13, Known(known[1], &TravPtRec::x));
    widen({9, 10, 13, 14}, 14, Known(known[1], &TravPtRec::y));
    const int size = static_cast<int>(m_rows.size());
    for (int idx : m_main) {
        const TravObsRec& r = m_rows[idx];
        const TravObsRec& next = m_rows[(idx + 1) % size];
        widen({1, 2, 15}, 1, r.name);
        widen({1, 2, 15}, 2, next.name);
        widen({1, 2, 15}, 15, next.name);
        widen({3, 5}, 3, Obs(r, &TravObsRec::hAngle));
        widen({3, 5}, 5, Obs(r, &TravObsRec::dirAngle));
        widen({6}, 6, Obs(r, &TravObsRec::dist));
        widen({7, 8}, 7, Fixed6(std::cos(r.dirAngle)));
        widen({7, 8}, 8, Fixed6(std::sin(r.dirAngle)));
        widen({9, 10}, 9, D(next.x - r.x - m_res.xCorr));
        widen({9, 10}, 10, D(next.y - r.y - m_res.yCorr));
        widen({11, 12}, 11, Whole(m_res.xCorr * 1000.0));
        widen({11, 12}, 12, Whole(m_res.yCorr * 1000.0));
        widen({13, 14}, 13, Obs(next, &TravObsRec::x));
        widen({13, 14}, 14, Obs(next, &TravObsRec::y));
    }
}
std::vector<VTravSheetCell> VTravSheet::Header(int form) const
{
    if (form < 0 || form >= FormNum()) return {};
    return m_sheet.forms[form].header;
}

std::vector<int> VTravSheet::MainRecords(int form) const
{
    if (form < 0 || form >= FormNum()) return {};
    return m_sheet.forms[form].main;
}

std::vector<VTravSheetCell> VTravSheet::Record(int form, int k) const
{
    if (form < 0 || form >= FormNum()) return {};
    const auto& records = m_sheet.forms[form].records;
    if (k < 0 || k >= static_cast<int>(records.size())) return {};
    return records[k];
}

// ---- values

CString VTravSheet::Z(const double& v) const { return m_elm.ZText(v); }
CString VTravSheet::D(const double& v) const { return m_elm.DText(v); }

CString VTravSheet::A(const double& v) const
{
    if (VDocMgr* mgr = m_elm.GetDocMgr()) return mgr->ARndText(v, m_angForm + 10);
    return m_elm.AText(v);
}

CString VTravSheet::Obs(const TravObsRec& r, double TravObsRec::*m) const
{
    const VTravObsFields& t = m_desc.obsCols;
    const int i = t.Find(m);
    return i >= 0 ? VCalcFieldText(m_elm, t[i], r, m_angForm + 10) : CString();
}

CString VTravSheet::Known(const TravPtRec& p, double TravPtRec::*m) const
{
    const VTravKnownFields& t = m_desc.knownCols;
    const int i = t.Find(m);
    return i >= 0 ? VCalcFieldText(m_elm, t[i], p, m_angForm + 10) : CString();
}

CString VTravSheet::ObsName(const TravObsRec& r) const
{
    const VTravObsFields& t = m_desc.obsCols;
    const int i = t.Nth(VCalcFieldKind::Name, 0);
    return i >= 0 ? VCalcFieldText(m_elm, t[i], r) : r.name;
}

CString VTravSheet::KnownName(const TravPtRec& p) const
{
    const VTravKnownFields& t = m_desc.knownCols;
    const int i = t.Nth(VCalcFieldKind::Name, 0);
    return i >= 0 ? VCalcFieldText(m_elm, t[i], p) : p.name;
}

CString VTravSheet::Dir(const double& v) const { return A(VTravShownDirection(m_elm.GetDocMgr(), v)); }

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
    if (j >= 0 && j < static_cast<int>(m_res.points.size())) return m_res.points[j];
    return VPt{m_elm.known[1].x, m_elm.known[1].y};
}

double VTravSheet::RefDir() const { return VGetAngle2Pi(m_elm.known[0].angle + m_elm.known[1].angle); }
double VTravSheet::EndRefDir() const { return VGetAngle2Pi(m_elm.known[2].angle + m_elm.known[3].angle); }

const TravObsRec* VTravSheet::Row(int idx) const
{
    return idx >= 0 && idx < static_cast<int>(m_rows.size()) ? &m_rows[idx] : nullptr;
}

// ---- records

// Columns of the closing sheets: the 2D sheet has the leg's cosine and sine, the 3D one the
// height difference, its correction and the height in their place.
struct ClosingCols {
    int cosine, sine, dx, dy, dz, ex, ey, ez, x, y, z, name;
};
constexpr ClosingCols kCols16 = {7, 8, 9, 10, -1, 11, 12, -1, 13, 14, -1, 15};
constexpr ClosingCols kCols17 = {-1, -1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::vector<VTravSheetCell> VTravSheet::Closed(int k) const
{
    const ClosingCols& col = m_kind.threeD ? kCols17 : kCols16;
    const TravPtRec* known = m_elm.known;
    const CString label = m_desc.rowLabel;
    Cells c;
    if (k == 0) {
        c.Add(0, VTRAVSHEET_ROW, label);
        c.Add(1, VTRAVSHEET_NAME, known[1].name);
        c.Add(col.x, VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::x));
        c.Add(col.y, VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::y));
        c.Add(col.z, VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::height));
        if (m_desc.loop) c.Add(3, VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::angle));
        c.Add(5, VTRAVSHEET_NUMBER, A(RefDir()));
        c.Add(2, VTRAVSHEET_NAME, known[0].name);
        c.Add(col.name, VTRAVSHEET_NAME, known[1].name);
        return c.v;
    }
    const TravObsRec* r = Row(m_main[k - 1]);
    const TravObsRec* s = Row(m_main[k % m_n]);
    if (!m_desc.loop) s = k < m_n ? Row(m_main[k]) : nullptr;
    if (!r || !s) return {};
    const VPt pk = P(k);
    const VPt pk1 = P(k - 1);
    const VPt a =
        k == 1 ? VPt{known[1].x + 10.0 * std::cos(RefDir()), known[1].y + 10.0 * std::sin(RefDir())} : P(k - 2);
    // The correction in the increasing sense whichever way the loop was observed.
    const double swept = VGetInAngle(a.x, a.y, pk.x, pk.y, pk1.x, pk1.y, 1);
    const double dz = Zj(k) - Zj(k - 1);
    c.Add(0, VTRAVSHEET_ROW, label);
    c.Add(1, VTRAVSHEET_NAME, r->name);
    c.Add(2, VTRAVSHEET_NAME, s->name);
    c.Add(3, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::hAngle));
    c.Add(4, VTRAVSHEET_NUMBER, Seconds(Reduce(swept - r->hAngle)));
    c.Add(5, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::dirAngle));
    c.Add(6, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::dist));
    c.Add(col.cosine, VTRAVSHEET_NUMBER, Fixed6(std::cos(r->dirAngle)));
    c.Add(col.sine, VTRAVSHEET_NUMBER, Fixed6(std::sin(r->dirAngle)));
    c.Add(col.dx, VTRAVSHEET_NUMBER, D(pk.x - pk1.x));
    c.Add(col.dy, VTRAVSHEET_NUMBER, D(pk.y - pk1.y));
    c.Add(col.dz, VTRAVSHEET_NUMBER, D(dz));
    c.Add(col.ex, VTRAVSHEET_NUMBER, Whole((s->x - r->x - (pk.x - pk1.x)) * 1000.0));
    c.Add(col.ey, VTRAVSHEET_NUMBER, Whole((s->y - r->y - (pk.y - pk1.y)) * 1000.0));
    c.Add(col.ez, VTRAVSHEET_NUMBER, Whole((s->height - r->height - dz) * 1000.0));
    c.Add(col.x, VTRAVSHEET_NUMBER, Obs(*s, &TravObsRec::x));
    c.Add(col.y, VTRAVSHEET_NUMBER, Obs(*s, &TravObsRec::y));
    c.Add(col.z, VTRAVSHEET_NUMBER, Obs(*s, &TravObsRec::height));
    c.Add(col.name, VTRAVSHEET_NAME, s->name);
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::Link(int k) const
{
    if (k < m_n || k == 0) return Closed(k);
    // The end row: the angle observed at the 結合点 towards the 視準点.
    const TravPtRec* known = m_elm.known;
    Cells c;
    c.Add(0, VTRAVSHEET_ROW, m_desc.rowLabel);
    c.Add(1, VTRAVSHEET_NAME, known[3].name);
    if (const TravObsRec* r = Row(m_n - 1)) {
        c.Add(3, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::hAngle));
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
        c.Add(10, VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::x));
        c.Add(11, VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::y));
        c.Add(4, VTRAVSHEET_NUMBER, Known(known[0], &TravPtRec::angle));
        c.Add(2, VTRAVSHEET_NAME, known[0].name);
        c.Add(12, VTRAVSHEET_NAME, known[1].name);
        return c.v;
    }
    return SightOf(k, known[1], kSight13);
}

void VTravSheet::WidenShot(std::vector<double>& w, const double& h, const TravObsRec& r, const CString& station,
                           const VPt& from) const
{
    const auto widen = [&w, &h](std::initializer_list<int> group, int test, const CString& text) {
        VCalcSheetWidenGroup(&w, group, test, text, h);
    };
    widen({1, 2, 12}, 1, station);
    widen({1, 2, 12}, 2, r.name);
    widen({1, 2, 12}, 12, r.name);
    widen({3, 4}, 3, Obs(r, &TravObsRec::hAngle));
    widen({3, 4}, 4, Obs(r, &TravObsRec::dirAngle));
    widen({5}, 5, Obs(r, &TravObsRec::dist));
    widen({6, 7}, 6, Fixed6(std::cos(r.dirAngle)));
    widen({6, 7}, 7, Fixed6(std::sin(r.dirAngle)));
    widen({8, 9}, 8, D(r.x - from.x));
    widen({8, 9}, 9, D(r.y - from.y));
    widen({10, 11}, 10, Obs(r, &TravObsRec::x));
    widen({10, 11}, 11, Obs(r, &TravObsRec::y));
}

std::vector<VTravSheetCell> VTravSheet::Summary(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    const double pi = VGetPi(1.0);
    const VPt start{known[1].x, known[1].y};
    const VPt end = m_res.end;
    // Shown as observed minus required, the same on whichever page the block stands.
    double mis = -m_res.angleMis;
    if (closed) mis = m_res.angleSum - ((m_elm.flags & TRAV_FLAG_CCW) ? m_n - 2 : m_n + 2) * pi;
    const double knownDir = closed ? RefDir() : EndRefDir();
    const VPt target = closed ? start : VPt{known[3].x, known[3].y};
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_n - 1) : nullptr);
    Cells c;
    switch (r) {
    case 0:
        c.Add(2, VTRAVSHEET_LABEL, "観測方向角 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(knownDir + mis));
        break;
    case 1:
        c.Add(2, VTRAVSHEET_LABEL, "観測角合計 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(m_res.angleSum));
        break;
    case 2:
        c.Add(2, VTRAVSHEET_LABEL, "既知方向角 :");
        c.Add(3, VTRAVSHEET_NUMBER, A(knownDir));
        break;
    case 3: return MisclosureRow(mis, std::hypot(end.x - target.x, end.y - target.y), 8, 10, "距離閉合差　　 :");
    case 4: return CountsRow(8, "配布数　　　　 :");
    default: break;
    }
    PlanSummary(r, 5, start, target, endRow, &c);
    return c.v;
}

void VTravSheet::PlanSummary(int r, int distCol, const VPt& start, const VPt& target, const TravObsRec* endRow,
                             VCalcSheetCells* c) const
{
    const int delta = distCol + 3;
    const int pos = distCol + 7;
    const VPt end = m_res.end;
    switch (r) {
    case 0:
        c->Add(distCol, VTRAVSHEET_LABEL, "距離合計 :");
        c->Add(distCol + 1, VTRAVSHEET_NUMBER, D(m_res.distSum));
        c->Add(delta, VTRAVSHEET_LABEL, "ΣΔＸ，ΣΔＹ :");
        c->Add(delta + 1, VTRAVSHEET_NUMBER, D(end.x - start.x));
        c->Add(delta + 2, VTRAVSHEET_NUMBER, D(end.y - start.y));
        c->Add(pos, VTRAVSHEET_LABEL, "始点座標 :");
        c->Add(pos + 1, VTRAVSHEET_NUMBER, Z(start.x));
        c->Add(pos + 2, VTRAVSHEET_NUMBER, Z(start.y));
        break;
    case 1:
        c->Add(delta, VTRAVSHEET_LABEL, "既知ΔＸ，ΔＹ :");
        c->Add(delta + 1, VTRAVSHEET_NUMBER, D(target.x - start.x));
        c->Add(delta + 2, VTRAVSHEET_NUMBER, D(target.y - start.y));
        c->Add(pos, VTRAVSHEET_LABEL, "終点座標 :");
        if (endRow) {
            c->Add(pos + 1, VTRAVSHEET_NUMBER, Z(endRow->x));
            c->Add(pos + 2, VTRAVSHEET_NUMBER, Z(endRow->y));
        }
        break;
    case 2:
        c->Add(delta, VTRAVSHEET_LABEL, "Ｘ，Ｙ閉合差　 :");
        c->Add(delta + 1, VTRAVSHEET_NUMBER, D(end.x - target.x));
        c->Add(delta + 2, VTRAVSHEET_NUMBER, D(end.y - target.y));
        break;
    default: break;
    }
}

std::vector<VTravSheetCell> VTravSheet::MisclosureRow(const double& mis, const double& dist, int labelCol, int valueCol,
                                                      const char* label) const
{
    Cells c;
    c.Add(2, VTRAVSHEET_LABEL, m_desc.loop ? "角閉合差　 :" : "角結合差　 :");
    c.Add(3, VTRAVSHEET_NUMBER, A(mis));
    c.Add(labelCol, VTRAVSHEET_LABEL, label);
    c.Add(valueCol, VTRAVSHEET_NUMBER, Fixed6(dist));
    c.Add(12, VTRAVSHEET_LABEL, "精度　　 :");
    const bool exact = m_elm.precision == 0.0 && m_elm.IsCalc();
    c.Add(14, VTRAVSHEET_NUMBER, "1/" + (exact ? CString("∞") : Whole(m_elm.precision)));
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::CountsRow(int labelCol, const char* label) const
{
    CString left, right;
    left.Format("%d", m_n);
    right.Format("%d", m_desc.loop ? m_n : m_n - 1);
    Cells c;
    c.Add(2, VTRAVSHEET_LABEL, "配布数　　 :");
    c.Add(3, VTRAVSHEET_NUMBER, left);
    c.Add(labelCol, VTRAVSHEET_LABEL, label);
    c.Add(labelCol + 1, VTRAVSHEET_NUMBER, right);
    return c.v;
}

// ---- the radial and inverse calculations

bool VTravSheet::Walks(const TravObsRec& r) const { return m_desc.sideShots && !(r.flags & TRAVOBS_SIDE); }

std::vector<VTravSheetCell> VTravSheet::SightRow(const TravObsRec& r, const char* label, const VTravSightFrom& from,
                                                 const VTravSightCols& at) const
{
    const double dir = at.azimuth ? r.hAngle : r.dirAngle;
    Cells c;
    c.Add(0, VTRAVSHEET_ROW, label);
    c.Add(1, VTRAVSHEET_NAME, from.name);
    c.Add(2, VTRAVSHEET_NAME, ObsName(r));
    c.Add(at.angle, VTRAVSHEET_NUMBER, Obs(r, &TravObsRec::hAngle));
    c.Add(at.slope, VTRAVSHEET_NUMBER, Obs(r, &TravObsRec::slope));
    c.Add(at.zenith, VTRAVSHEET_NUMBER, Obs(r, &TravObsRec::zenith));
    c.Add(at.dir, VTRAVSHEET_NUMBER, at.azimuth ? A(dir) : Dir(dir));
    c.Add(at.dist, VTRAVSHEET_NUMBER, Obs(r, &TravObsRec::dist));
    c.Add(at.cosine, VTRAVSHEET_NUMBER, Fixed6(std::cos(dir)));
    c.Add(at.sine, VTRAVSHEET_NUMBER, Fixed6(std::sin(dir)));
    c.Add(at.dx, VTRAVSHEET_NUMBER, D(r.x - from.at.x));
    c.Add(at.dy, VTRAVSHEET_NUMBER, D(r.y - from.at.y));
    c.Add(at.dz, VTRAVSHEET_NUMBER, D(r.height - from.z));
    c.Add(at.x, VTRAVSHEET_NUMBER, Obs(r, &TravObsRec::x));
    c.Add(at.y, VTRAVSHEET_NUMBER, Obs(r, &TravObsRec::y));
    // The sight sheets print the height by the coordinates' rounding, as they always have.
    c.Add(at.z, VTRAVSHEET_NUMBER, Z(r.height));
    c.Add(at.name, VTRAVSHEET_NAME, ObsName(r));
    return c.v;
}

// The station a row was observed from follows from every computed row before it, whichever page
// those went to.
std::vector<VTravSheetCell> VTravSheet::SightOf(int k, const TravPtRec& st, const VTravSightCols& at) const
{
    VTravSightFrom from = FromPoint(st);
    for (int j = 0; j < k - 1; ++j) {
        const TravObsRec& p = m_rows[m_main[j]];
        if (Walks(p)) from = {p.name, VPt{p.x, p.y}, p.height};
    }
    const TravObsRec* r = Row(m_main[k - 1]);
    if (!r) return {};
    return SightRow(*r, Walks(*r) ? m_desc.rowLabel : "放射", from, at);
}

std::vector<VTravSheetCell> VTravSheet::StationRow(const CString& label, const VTravSightFrom& st,
                                                   const TravPtRec* back, const VTravSightCols& at) const
{
    Cells c;
    c.Add(0, VTRAVSHEET_ROW, label);
    c.Add(1, VTRAVSHEET_NAME, st.name);
    if (back) {
        c.Add(2, VTRAVSHEET_NAME, back->name);
        c.Add(at.dir, VTRAVSHEET_NUMBER, Known(*back, &TravPtRec::angle));
    }
    c.Add(at.x, VTRAVSHEET_NUMBER, Z(st.at.x));
    c.Add(at.y, VTRAVSHEET_NUMBER, Z(st.at.y));
    c.Add(at.z, VTRAVSHEET_NUMBER, Z(st.z));
    c.Add(at.name, VTRAVSHEET_NAME, st.name);
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::FreeOf(int k, const VTravSightCols& at) const
{
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    if (k >= 2) {
        const TravObsRec* r = Row(m_main[k - 2]);
        if (!r) return {};
        return SightRow(*r, "放射", FromPoint(st), at);
    }
    const TravPtRec& ref = known[k];
    Cells c;
    c.Add(0, VTRAVSHEET_ROW, "放射");
    c.Add(1, VTRAVSHEET_NAME, st.name);
    c.Add(2, VTRAVSHEET_NAME, ref.name);
    // A station never located has no direction to its references and no position to print.
    if (st.flags & TRAVPT_GIVEN) {
        c.Add(at.dir, VTRAVSHEET_NUMBER, A(VGetAngle(st.x, st.y, ref.x, ref.y)));
        c.Add(at.x, VTRAVSHEET_NUMBER, Known(st, &TravPtRec::x));
        c.Add(at.y, VTRAVSHEET_NUMBER, Known(st, &TravPtRec::y));
        c.Add(at.z, VTRAVSHEET_NUMBER, Z(st.height));
    }
    c.Add(at.dist, VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::angle));
    c.Add(at.name, VTRAVSHEET_NAME, st.name);
    return c.v;
}

// A free station's two orientation rows, then its side shots.
std::vector<VTravSheetCell> VTravSheet::RadialFree(int k) const
{
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    if (k >= 2) return FreeOf(k, kSight13);
    const TravPtRec& ref = known[k];
    Cells c;
    c.Add(0, VTRAVSHEET_ROW, "放射");
    c.Add(1, VTRAVSHEET_NAME, st.name);
    c.Add(2, VTRAVSHEET_NAME, ref.name);
    c.Add(4, VTRAVSHEET_NUMBER, A(VGetAngle(st.x, st.y, ref.x, ref.y)));
    c.Add(5, VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::angle));
    c.Add(10, VTRAVSHEET_NUMBER, Known(st, &TravPtRec::x));
    c.Add(11, VTRAVSHEET_NUMBER, Known(st, &TravPtRec::y));
    c.Add(12, VTRAVSHEET_NAME, st.name);
    return c.v;
}

void VTravSheet::WidenRadialFree(std::vector<double>& w, const double& h) const
{
    const auto widen = [&w, &h](std::initializer_list<int> group, int test, const CString& text) {
        VCalcSheetWidenGroup(&w, group, test, text, h);
    };
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    widen({1, 2, 12}, 1, st.name);
    widen({8, 9, 10, 11}, 10, Known(st, &TravPtRec::x));
    widen({8, 9, 10, 11}, 11, Known(st, &TravPtRec::y));
    for (int k = 0; k < 2; ++k) {
        widen({5}, 5, Known(known[k], &TravPtRec::angle));
        widen({3, 4}, 4, A(VGetAngle(st.x, st.y, known[k].x, known[k].y)));
        widen({1, 2, 12}, 2, known[k].name);
    }
    for (int idx : m_main) WidenShot(w, h, m_rows[idx], st.name, PosOf(st));
}

// A target row of an inverse sheet, its differences taken from `from`.
std::vector<VTravSheetCell> VTravSheet::InverseRow(int k, const VPt& from) const
{
    const TravObsRec* r = Row(m_main[k - m_kind.fixedRows]);
    if (!r) return {};
    Cells c;
    c.Add(3, VTRAVSHEET_ROW, m_desc.rowLabel);
    c.Add(4, VTRAVSHEET_NAME, ObsName(*r));
    c.Add(5, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::x));
    c.Add(6, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::y));
    c.Add(7, VTRAVSHEET_NUMBER, D(r->x - from.x));
    c.Add(8, VTRAVSHEET_NUMBER, D(r->y - from.y));
    c.Add(9, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::dist));
    c.Add(10, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::dirAngle));
    c.Add(11, VTRAVSHEET_NUMBER, Obs(*r, &TravObsRec::hAngle));
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::Inverse(int k) const
{
    const TravPtRec& back = m_elm.known[0];
    const TravPtRec& st = m_elm.known[1];
    if (k > 0) return InverseRow(k, PosOf(st));
    Cells c;
    c.Add(0, VTRAVSHEET_NAME, KnownName(st));
    c.Add(1, VTRAVSHEET_NUMBER, Known(st, &TravPtRec::x));
    c.Add(2, VTRAVSHEET_NUMBER, Known(st, &TravPtRec::y));
    c.Add(4, VTRAVSHEET_NAME, KnownName(back));
    if (VTravHasXY(back)) {
        c.Add(5, VTRAVSHEET_NUMBER, Known(back, &TravPtRec::x));
        c.Add(6, VTRAVSHEET_NUMBER, Known(back, &TravPtRec::y));
        c.Add(7, VTRAVSHEET_NUMBER, D(back.x - st.x));
        c.Add(8, VTRAVSHEET_NUMBER, D(back.y - st.y));
        c.Add(9, VTRAVSHEET_NUMBER, D(std::hypot(back.x - st.x, back.y - st.y)));
    }
    c.Add(10, VTRAVSHEET_NUMBER, Known(back, &TravPtRec::angle));
    c.Add(11, VTRAVSHEET_NUMBER, A(0.0));
    return c.v;
}

VPt VTravSheet::ChainFrom(int k) const
{
    const int j = k - m_kind.fixedRows;
    if (j <= 0 || j > m_n) return PosOf(m_elm.known[1]);
    const TravObsRec& prev = m_rows[m_main[j - 1]];
    return VPt{prev.x, prev.y};
}

// A chain row's differences run from the computed row before it, whichever page that went to.
std::vector<VTravSheetCell> VTravSheet::Chain(int k) const
{
    if (k == 0) return Inverse(0);
    return InverseRow(k, ChainFrom(k));
}

std::vector<VTravSheetCell> VTravSheet::InverseFree(int k) const
{
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    if (k >= 2) return InverseRow(k, PosOf(st));
    Cells c;
    const TravPtRec& ref = known[k];
    if (k == 0) {
        c.Add(0, VTRAVSHEET_NAME, KnownName(st));
        c.Add(1, VTRAVSHEET_NUMBER, Known(st, &TravPtRec::x));
        c.Add(2, VTRAVSHEET_NUMBER, Known(st, &TravPtRec::y));
        c.Add(11, VTRAVSHEET_NUMBER, A(0.0));
    }
    c.Add(4, VTRAVSHEET_NAME, KnownName(ref));
    c.Add(5, VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::x));
    c.Add(6, VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::y));
    c.Add(7, VTRAVSHEET_NUMBER, D(ref.x - st.x));
    c.Add(8, VTRAVSHEET_NUMBER, D(ref.y - st.y));
    // A reference's measured distance, kept in its direction's place.
    c.Add(9, VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::angle));
    c.Add(10, VTRAVSHEET_NUMBER, A(VGetAngle(st.x, st.y, ref.x, ref.y)));
    return c.v;
}

// The widths of every inverse sheet come from the texts of its own records: the column groups
// widen together (names, coordinates, differences and distance, angles).
void VTravSheet::WidenInverse(std::vector<double>& w, const double& h) const
{
    for (const auto& record : m_sheet.forms[VTRAVSHEET_TABLE].records)
        for (const VTravSheetCell& cell : record) {
            switch (cell.col) {
            case 0:
            case 4: VCalcSheetWidenGroup(&w, {0, 4}, cell.col, cell.text, h); break;
            case 1:
            case 2:
            case 5:
            case 6: VCalcSheetWidenGroup(&w, {1, 2, 5, 6}, cell.col, cell.text, h); break;
            case 7:
            case 8:
            case 9: VCalcSheetWidenGroup(&w, {7, 8, 9}, cell.col, cell.text, h); break;
            case 10:
            case 11: VCalcSheetWidenGroup(&w, {10, 11}, cell.col, cell.text, h); break;
            default: break;
            }
        }
}

// ---- the element's sheet

int VTravData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (shapeOnly) {
        VTravSheet::Shape(*Desc().sheet, sheet);
        return 1;
    }
    // The widening measures the sheet's own texts, so the sheet lives as long as the copy does.
    auto trav = std::make_shared<VTravSheet>(*this, angForm);
    *sheet = trav->Sheet();
    sheet->widen = [trav](const double& h, std::vector<std::vector<double>>* w) { trav->WidenScaled(h, w); };
    return 1;
}

namespace {

// The width of an A4 sheet turned landscape, the paper the azimuth closing sheets are made to fit.
constexpr double kA4LandscapeWidth = 297.0;

} // namespace

int VTravData::InitListForm(const CString* option)
{
    m_listScale = 1.0;
    return VSurvCompElm::InitListForm(option);
}

void VTravData::HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& height)
{
    // Every width is in proportion to the text height, so one step gives the height that fits.
    std::vector<std::vector<double>> base;
    for (int f = 0; f < GetListFormNum(); ++f) {
        base.emplace_back();
        for (int c = 0; c < GetListFormColNum(f); ++c) base.back().push_back(GetListFormColSize(f, c));
    }
    m_listScale = 1.0;
    VSurvCompElm::HeightToListFormColSize(jkn, height);
    // The azimuth closing sheets, two columns wider than the others, are the ones made to fit.
    if (m_desc.sheet != &VTravSheet::kClosedHA && m_desc.sheet != &VTravSheet::kLinkHA) return;
    const double avail = kA4LandscapeWidth - (jkn ? jkn->marginLeft + jkn->marginRight : 0.0);
    const double widest = GetListFormMaxWidth();
    if (!(widest > avail) || !(avail > 0.0)) return;
    for (int f = 0; f < GetListFormNum() && f < static_cast<int>(base.size()); ++f)
        for (int c = 0; c < GetListFormColNum(f) && c < static_cast<int>(base[f].size()); ++c)
            *ListFormColSize(f, c) = base[f][c];
    m_listScale = avail / widest;
    VSurvCompElm::HeightToListFormColSize(jkn, height * m_listScale);
}

int VTravData::CreateVGdbRecPrintList(const VRect& paper, VCBuff* pages, VCmdCalcPrintListJkn* jkn)
{
    VCmdCalcPrintListJkn defaults;
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    if (!jkn) jkn = &defaults;
    // A sheet wider than the paper it is laid out on is laid out smaller as a whole, texts and
    // rows with their columns, rather than losing its right columns and frame past the edge.
    const double avail = std::fabs(paper.x2 - paper.x1) - jkn->marginLeft - jkn->marginRight;
    const double widest = GetListFormMaxWidth();
    double fit = 1.0;
    if (avail > 0.0 && widest > avail) fit = avail / widest;
    std::vector<std::vector<double>> kept;
    if (fit != 1.0)
        for (int f = 0; f < GetListFormNum(); ++f) {
            kept.emplace_back();
            for (int c = 0; c < GetListFormColNum(f); ++c) {
                double* w = ListFormColSize(f, c);
                kept.back().push_back(*w);
                *w *= fit;
            }
        }
    const double rowHeight = jkn->rowHeight;
    jkn->rowHeight *= m_listScale * fit;
    const int ok = VSurvCompElm::CreateVGdbRecPrintList(paper, pages, jkn);
    jkn->rowHeight = rowHeight;
    // The widths stay those set for the row height, so a second layout starts from them.
    for (int f = 0; f < static_cast<int>(kept.size()); ++f)
        for (int c = 0; c < static_cast<int>(kept[f].size()); ++c) *ListFormColSize(f, c) = kept[f][c];
    return ok;
}
