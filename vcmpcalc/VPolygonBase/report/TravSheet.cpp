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

using Col = VTravSheetCol;
using namespace VTravSheetValue;

// The closing traverses' sheet: each leg from its station to the next, its correction and its
// share of the misclosure.
const Col kSheet16[] = {Col::Of(kLabel, 8),
                        Col::Of(kStation, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(kTarget, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(&TravObsRec::hAngle, 19, "観測角").Group(VTRAVSHEET_ANGLES),
                        Col::Of(kCorrection, 9).Group(VTRAVSHEET_CORRECTION),
                        Col::Of(&TravObsRec::dirAngle, 19).Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::dist, 16, "水平距離").Group(VTRAVSHEET_DISTANCES),
                        Col::Of(kCos, 16).Group(VTRAVSHEET_TRIG),
                        Col::Of(kSin, 16).Group(VTRAVSHEET_TRIG),
                        Col::Of(kDX, 20).Group(VTRAVSHEET_DELTAS),
                        Col::Of(kDY, 20).Group(VTRAVSHEET_DELTAS),
                        Col::Of(kEX, 9).Group(VTRAVSHEET_SHARES),
                        Col::Of(kEY, 9).Group(VTRAVSHEET_SHARES),
                        Col::Of(&TravObsRec::x, 20, "Ｘ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::y, 20, "Ｙ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::name, 20, "測点").Group(VTRAVSHEET_NAMES)};
// The sight sheets of the open traverse, the radial survey and the free station.
const Col kSheet13[] = {Col::Of(kLabel, 8),
                        Col::Of(kStation, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(kTarget, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(&TravObsRec::hAngle, 20, "観測角").Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::dirAngle, 20).Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::dist, 16, "水平距離").Group(VTRAVSHEET_DISTANCES),
                        Col::Of(kCos, 16).Group(VTRAVSHEET_TRIG),
                        Col::Of(kSin, 16).Group(VTRAVSHEET_TRIG),
                        Col::Of(kDX, 22).Group(VTRAVSHEET_DELTAS),
                        Col::Of(kDY, 22).Group(VTRAVSHEET_DELTAS),
                        Col::Of(&TravObsRec::x, 21, "Ｘ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::y, 21, "Ｙ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::name, 20, "測点").Group(VTRAVSHEET_NAMES)};
// The inverse sheets: the station and its position, then the target's and what was found; the
// differences widen with the distance, the direction with the angle.
const Col kSheet12[] = {Col::Of(kStation, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(kStationX, 21).Group(VTRAVSHEET_PLACES),
                        Col::Of(kStationY, 21).Group(VTRAVSHEET_PLACES),
                        Col::Of(kLabel, 8),
                        Col::Of(kTarget, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(&TravObsRec::x, 21, "Ｘ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::y, 21, "Ｙ").Group(VTRAVSHEET_PLACES),
                        Col::Of(kDX, 16, "ＤＸ").Group(VTRAVSHEET_DELTAS),
                        Col::Of(kDY, 16, "ＤＹ").Group(VTRAVSHEET_DELTAS),
                        Col::Of(&TravObsRec::dist, 16).Group(VTRAVSHEET_DELTAS),
                        Col::Of(&TravObsRec::dirAngle, 20).Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::hAngle, 20, "内角").Group(VTRAVSHEET_ANGLES)};

// A 2D sight sheet: its station rows' positions widen the differences with the positions, and
// with placed set the backsight's name widens the names only once the backsight has a position.
VTravSheetKind Sights(VTravSheetKind kind, bool placed)
{
    kind.stationWidensDeltas = true;
    kind.backsightPlaced = placed;
    return kind;
}

} // namespace

const VTravSheetKind VTravSheet::kClosed = {kSheet16, true, true, &VTravSheet::Closed, &VTravSheet::WidenClosing};
const VTravSheetKind VTravSheet::kLink = {kSheet16, true, true, &VTravSheet::Link, &VTravSheet::WidenClosing};
const VTravSheetKind VTravSheet::kOpen = Sights({kSheet13, false, false, &VTravSheet::Open, nullptr}, true);
const VTravSheetKind VTravSheet::kRadialFree =
    Sights({kSheet13, false, false, &VTravSheet::RadialFree, nullptr, 2}, false);
const VTravSheetKind VTravSheet::kInverse = {kSheet12, false, false, &VTravSheet::Inverse, nullptr};
const VTravSheetKind VTravSheet::kChain = {kSheet12, false, false, &VTravSheet::Chain, nullptr};
const VTravSheetKind VTravSheet::kInverseFree = {kSheet12, false, false, &VTravSheet::InverseFree, nullptr, 2};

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
    for (int c = 0; c < m_kind.cols.num; ++c)
        table.header.push_back({c, VTRAVSHEET_HEAD, m_kind.cols.cols[c].Title(m_desc.obsCols)});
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
    if (m_kind.widen)
        (this->*m_kind.widen)(w, h);
    else
        WidenCells(w, h);
    // The summary block stands on the table's column grid.
    if (forms->size() > 1) (*forms)[1] = w;
}

void VTravSheet::Fit(std::vector<double>& w, const double& h, int col, const CString& text, bool station) const
{
    const auto in = [this](int c, int g) { return m_kind.cols.cols[c].group == g; };
    const int group = col >= 0 && col < m_kind.cols.num ? m_kind.cols.cols[col].group : -1;
    std::vector<int> cols;
    for (int c = 0; c < m_kind.cols.num; ++c)
        if (c == col || (group >= 0 && in(c, group)) || (station && in(c, VTRAVSHEET_DELTAS))) cols.push_back(c);
    VCalcSheetWidenGroup(&w, cols, col, text, h);
}

// Every text of every form, labels aside, widens its column's group on the table's grid; the row
// label's column, in none, widens nothing.
void VTravSheet::WidenCells(std::vector<double>& w, const double& h) const
{
    for (const VCalcSheetForm& form : m_sheet.forms)
        for (size_t k = 0; k < form.records.size(); ++k)
            for (const VCalcSheetCell& c : form.records[k]) {
                if (c.style == VTRAVSHEET_LABEL || c.col < 0 || c.col >= m_kind.cols.num) continue;
                const int group = m_kind.cols.cols[c.col].group;
                if (group < 0) continue;
                const bool station = &form == &m_sheet.forms[0] && static_cast<int>(k) < m_kind.fixedRows;
                if (station && m_kind.backsightPlaced && c.col == Col(kTarget) && !VTravHasXY(m_elm.known[0])) continue;
                Fit(w, h, c.col, c.text, station && m_kind.stationWidensDeltas && group == VTRAVSHEET_PLACES);
            }
}

// The closing sheets measure what their computation gives rather than what their cells print:
// the start's texts and the sums, and every leg to the following row of the list with the
// correction spread evenly.
void VTravSheet::WidenClosing(std::vector<double>& w, const double& h) const
{
    const auto fit = [this, &w, &h](int col, const CString& text, bool station = false) {
        Fit(w, h, col, text, station);
    };
    const int from = Col(kStation), to = Col(kTarget), angle = Col(&TravObsRec::hAngle), dir = DirCol();
    const int dist = Col(&TravObsRec::dist), x = Col(&TravObsRec::x), y = Col(&TravObsRec::y);
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    fit(from, KnownName(known[1]));
    if (VTravHasXY(known[0])) fit(to, KnownName(known[0]));
    if (closed) {
        fit(angle, Known(known[1], &TravPtRec::angle));
        fit(angle, Text(kAngleSum, m_res.angleSum));
    }
    fit(dir, Text(kKnownDirection, RefDir()));
    if (!closed) fit(dir, Text(kKnownDirection, EndRefDir()));
    fit(Col(kCorrection), Text(kCorrection, SecondsOf(m_res.angleCorr)));
    fit(dist, Text(kDistSum, m_res.distSum));
    fit(x, Known(known[1], &TravPtRec::x), true);
    fit(y, Known(known[1], &TravPtRec::y), true);
    const int size = static_cast<int>(m_rows.size());
    for (int idx : m_main) {
        const TravObsRec& r = m_rows[idx];
        const TravObsRec& next = m_rows[(idx + 1) % size];
        fit(from, ObsName(r));
        fit(to, ObsName(next));
        fit(NameCol(), ObsName(next));
        fit(angle, Obs(r, &TravObsRec::hAngle));
        fit(dir, Obs(r, &TravObsRec::dirAngle));
        fit(dist, Obs(r, &TravObsRec::dist));
        fit(Col(kCos), Text(kCos, std::cos(r.dirAngle)));
        fit(Col(kSin), Text(kSin, std::sin(r.dirAngle)));
        fit(Col(kDX), Text(kDX, next.x - r.x - m_res.xCorr));
        fit(Col(kDY), Text(kDY, next.y - r.y - m_res.yCorr));
        fit(Col(kEX), Text(kEX, m_res.xCorr * 1000.0));
        fit(Col(kEY), Text(kEY, m_res.yCorr * 1000.0));
        fit(x, Obs(next, &TravObsRec::x));
        fit(y, Obs(next, &TravObsRec::y));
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

double VTravSheet::SecondsOf(const double& radians) const
{
    VDms d;
    d.SetRad(radians);
    return d.GetSec().value;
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

// ---- the columns

int VTravSheet::Col(double TravObsRec::*m) const
{
    for (int c = 0; c < m_kind.cols.num; ++c)
        if (m_kind.cols.cols[c].dbl == m) return c;
    return -1;
}

int VTravSheet::Col(const VCalcComputedCol& col) const
{
    for (int c = 0; c < m_kind.cols.num; ++c)
        if (m_kind.cols.cols[c].computed == &col) return c;
    return -1;
}

int VTravSheet::DirCol() const
{
    const int azimuth = Col(kAzimuthDir);
    return azimuth >= 0 ? azimuth : Col(&TravObsRec::dirAngle);
}

CString VTravSheet::Text(const VCalcComputedCol& c, const double& v) const { return c.Text(m_elm, v, m_angForm + 10); }

CString VTravSheet::As(double TravObsRec::*m, const double& v) const
{
    const VTravObsFields& t = m_desc.obsCols;
    const int i = t.Find(m);
    return i >= 0 ? VCalcFieldNumText(m_elm, t[i].kind, v, m_angForm + 10) : CString();
}

void VTravSheet::Put(VCalcSheetCells& c, const VCalcComputedCol& col, const double& v) const
{
    c.Add(Col(col), VTRAVSHEET_NUMBER, Text(col, v));
}

void VTravSheet::Put(VCalcSheetCells& c, double TravObsRec::*m, const TravObsRec& r) const
{
    c.Add(Col(m), VTRAVSHEET_NUMBER, Obs(r, m));
}

void VTravSheet::PutAs(VCalcSheetCells& c, double TravObsRec::*m, const double& v) const
{
    c.Add(Col(m), VTRAVSHEET_NUMBER, As(m, v));
}

void VTravSheet::PutName(VCalcSheetCells& c, const VCalcComputedCol& col, const CString& name) const
{
    c.Add(Col(col), VTRAVSHEET_NAME, name);
}

int VTravSheet::NameCol() const
{
    for (int c = 0; c < m_kind.cols.num; ++c)
        if (m_kind.cols.cols[c].str == &TravObsRec::name) return c;
    return -1;
}

void VTravSheet::PutName(VCalcSheetCells& c, const CString& name) const { c.Add(NameCol(), VTRAVSHEET_NAME, name); }

std::vector<VTravSheetCell> VTravSheet::Walk(const VTravRow& row) const
{
    Cells c;
    std::vector<bool> placed(row.values.size(), false);
    for (int col = 0; col < m_kind.cols.num; ++col) {
        const VTravSheetCol& k = m_kind.cols.cols[col];
        if (k.computed == &kLabel) {
            c.Add(col, VTRAVSHEET_ROW, row.label);
        } else if (k.computed == &kStation || k.computed == &kTarget) {
            c.Add(col, VTRAVSHEET_NAME, k.computed == &kStation ? row.station : row.target);
        } else if (k.str == &TravObsRec::name) {
            if (row.to) c.Add(col, VTRAVSHEET_NAME, ObsName(*row.to));
        } else if (k.dbl) {
            // A row's position and height are where the row ends, its observations where it starts.
            const bool place = k.dbl == &TravObsRec::x || k.dbl == &TravObsRec::y || k.dbl == &TravObsRec::height;
            if (const TravObsRec* from = place ? row.to : row.at) c.Add(col, VTRAVSHEET_NUMBER, Obs(*from, k.dbl));
        } else {
            for (size_t v = 0; v < row.values.size(); ++v)
                if (row.values[v].first == k.computed) {
                    c.Add(col, VTRAVSHEET_NUMBER, Text(*k.computed, row.values[v].second));
                    placed[v] = true;
                }
        }
    }
    for (size_t v = 0; v < row.values.size(); ++v)
        if (!placed[v]) c.Add(-1, VTRAVSHEET_NUMBER, Text(*row.values[v].first, row.values[v].second));
    return c.v;
}

void VTravSheet::Item(VCalcSheetCells& c, int col, const VCalcComputedCol& item, std::initializer_list<double> values,
                      int first) const
{
    c.Add(col, VTRAVSHEET_LABEL, item.title);
    int at = first >= 0 ? first : col + 1;
    for (const double& v : values) c.Add(at++, VTRAVSHEET_NUMBER, Text(item, v));
}

CString VTravSheet::PrecisionText(const double& precision, bool exact) const
{
    return "1/" + (exact ? CString("∞") : Text(kPrecision, precision));
}

// ---- records

std::vector<VTravSheetCell> VTravSheet::StartRow(const CString& direction) const
{
    const TravPtRec* known = m_elm.known;
    Cells c;
    c.Add(Col(kLabel), VTRAVSHEET_ROW, m_desc.rowLabel);
    PutName(c, kStation, KnownName(known[1]));
    c.Add(Col(&TravObsRec::x), VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::x));
    c.Add(Col(&TravObsRec::y), VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::y));
    if (m_kind.threeD) c.Add(Col(&TravObsRec::height), VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::height));
    if (m_desc.loop) c.Add(Col(&TravObsRec::hAngle), VTRAVSHEET_NUMBER, Known(known[1], &TravPtRec::angle));
    c.Add(DirCol(), VTRAVSHEET_NUMBER, direction);
    PutName(c, kTarget, KnownName(known[0]));
    PutName(c, KnownName(known[1]));
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::Closed(int k) const
{
    const TravPtRec* known = m_elm.known;
    const CString label = m_desc.rowLabel;
    if (k == 0) return StartRow(Text(kKnownDirection, RefDir()));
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
    // The leg from r to s: its correction, its differences and their shares of the misclosure; the
    // 3D sheets the heights' in place of the cosine and the sine.
    VTravRow leg{label,
                 ObsName(*r),
                 ObsName(*s),
                 r,
                 s,
                 {{&kCorrection, SecondsOf(Reduce(swept - r->hAngle))},
                  {&kDX, pk.x - pk1.x},
                  {&kDY, pk.y - pk1.y},
                  {&kEX, (s->x - r->x - (pk.x - pk1.x)) * 1000.0},
                  {&kEY, (s->y - r->y - (pk.y - pk1.y)) * 1000.0}}};
    if (m_kind.threeD) {
        const double dz = Zj(k) - Zj(k - 1);
        leg.values.insert(leg.values.end(), {{&kDZ, dz}, {&kEZ, (s->height - r->height - dz) * 1000.0}});
    } else {
        leg.values.insert(leg.values.end(), {{&kCos, std::cos(r->dirAngle)}, {&kSin, std::sin(r->dirAngle)}});
    }
    return Walk(leg);
}

std::vector<VTravSheetCell> VTravSheet::Link(int k) const
{
    if (k < m_n || k == 0) return Closed(k);
    // The end row: the angle observed at the 結合点 towards the 視準点.
    const TravPtRec* known = m_elm.known;
    Cells c;
    c.Add(Col(kLabel), VTRAVSHEET_ROW, m_desc.rowLabel);
    PutName(c, kStation, KnownName(known[3]));
    if (const TravObsRec* r = Row(m_n - 1)) {
        Put(c, &TravObsRec::hAngle, *r);
        Put(c, kCorrection, SecondsOf(m_res.angleCorr));
    }
    c.Add(DirCol(), VTRAVSHEET_NUMBER, Text(kKnownDirection, EndRefDir()));
    PutName(c, kTarget, KnownName(known[2]));
    return c.v;
}

// The open sheet's station row orients it on the backsight's stored direction.
std::vector<VTravSheetCell> VTravSheet::Open(int k) const
{
    return k == 0 ? StartRow(Known(m_elm.known[0], &TravPtRec::angle)) : SightOf(k, m_elm.known[1]);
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
    case 0: Item(c, 2, kObservedDir, {knownDir + mis}); break;
    case 1: Item(c, 2, kAngleSum, {m_res.angleSum}); break;
    case 2: Item(c, 2, kKnownDir, {knownDir}); break;
    case 3: return MisclosureRow(mis, std::hypot(end.x - target.x, end.y - target.y), 8, 10, kDistMis);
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
        Item(*c, distCol, kDistSum, {m_res.distSum});
        Item(*c, delta, kDeltaSum, {end.x - start.x, end.y - start.y});
        Item(*c, pos, kStart, {start.x, start.y});
        break;
    case 1:
        Item(*c, delta, kKnownDelta, {target.x - start.x, target.y - start.y});
        c->Add(pos, VTRAVSHEET_LABEL, kEndHead);
        if (endRow) {
            Put(*c, &TravObsRec::x, *endRow);
            Put(*c, &TravObsRec::y, *endRow);
        }
        break;
    case 2: Item(*c, delta, kMisclosure, {end.x - target.x, end.y - target.y}); break;
    default: break;
    }
}

std::vector<VTravSheetCell> VTravSheet::MisclosureRow(const double& mis, const double& dist, int labelCol, int valueCol,
                                                      const VCalcComputedCol& item) const
{
    Cells c;
    Item(c, 2, m_desc.loop ? kAngleMisClosed : kAngleMisLink, {mis});
    Item(c, labelCol, item, {dist}, valueCol);
    c.Add(12, VTRAVSHEET_LABEL, kPrecision.title);
    c.Add(14, VTRAVSHEET_NUMBER, PrecisionText(m_elm.precision, m_elm.precision == 0.0 && m_elm.IsCalc()));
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

std::vector<VTravSheetCell> VTravSheet::SightRow(const TravObsRec& r, const char* label,
                                                 const VTravSightFrom& from) const
{
    // The azimuth sheets take the observed azimuth as the sight's direction; the 3D sheets print
    // the heights in place of the cosine and the sine.
    const bool azimuth = Col(kAzimuthDir) >= 0;
    const double dir = azimuth ? r.hAngle : r.dirAngle;
    VTravRow sight{label, from.name, ObsName(r), &r, &r, {{&kDX, r.x - from.at.x}, {&kDY, r.y - from.at.y}}};
    if (azimuth) sight.values.push_back({&kAzimuthDir, dir});
    if (m_kind.threeD)
        sight.values.insert(sight.values.end(), {{&kDZ, r.height - from.z}, {&kSightZ, r.height}});
    else
        sight.values.insert(sight.values.end(), {{&kCos, std::cos(dir)}, {&kSin, std::sin(dir)}});
    return Walk(sight);
}

// The station a row was observed from follows from every computed row before it, whichever page
// those went to.
std::vector<VTravSheetCell> VTravSheet::SightOf(int k, const TravPtRec& st) const
{
    VTravSightFrom from = FromPoint(st);
    for (int j = 0; j < k - 1; ++j) {
        const TravObsRec& p = m_rows[m_main[j]];
        if (Walks(p)) from = {ObsName(p), VPt{p.x, p.y}, p.height};
    }
    const TravObsRec* r = Row(m_main[k - 1]);
    if (!r) return {};
    return SightRow(*r, Walks(*r) ? m_desc.rowLabel : "放射", from);
}

std::vector<VTravSheetCell> VTravSheet::StationRow(const CString& label, const VTravSightFrom& st,
                                                   const TravPtRec* back) const
{
    Cells c;
    c.Add(Col(kLabel), VTRAVSHEET_ROW, label);
    PutName(c, kStation, st.name);
    if (back) {
        PutName(c, kTarget, KnownName(*back));
        c.Add(DirCol(), VTRAVSHEET_NUMBER, Known(*back, &TravPtRec::angle));
    }
    PutAs(c, &TravObsRec::x, st.at.x);
    PutAs(c, &TravObsRec::y, st.at.y);
    if (m_kind.threeD) Put(c, kSightZ, st.z);
    PutName(c, st.name);
    return c.v;
}

std::vector<VTravSheetCell> VTravSheet::FreeOf(int k) const
{
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    if (k >= 2) {
        const TravObsRec* r = Row(m_main[k - 2]);
        if (!r) return {};
        return SightRow(*r, "放射", FromPoint(st));
    }
    const TravPtRec& ref = known[k];
    Cells c;
    c.Add(Col(kLabel), VTRAVSHEET_ROW, "放射");
    PutName(c, kStation, KnownName(st));
    PutName(c, kTarget, KnownName(ref));
    // A station never located has no direction to its references and no position to print.
    if (st.flags & TRAVPT_GIVEN) {
        c.Add(DirCol(), VTRAVSHEET_NUMBER, Text(kKnownDirection, VGetAngle(st.x, st.y, ref.x, ref.y)));
        c.Add(Col(&TravObsRec::x), VTRAVSHEET_NUMBER, Known(st, &TravPtRec::x));
        c.Add(Col(&TravObsRec::y), VTRAVSHEET_NUMBER, Known(st, &TravPtRec::y));
        if (m_kind.threeD) Put(c, kSightZ, st.height);
    }
    c.Add(Col(&TravObsRec::dist), VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::angle));
    PutName(c, KnownName(st));
    return c.v;
}

// A free station's two orientation rows, then its side shots.
std::vector<VTravSheetCell> VTravSheet::RadialFree(int k) const
{
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    if (k >= 2) return FreeOf(k);
    const TravPtRec& ref = known[k];
    Cells c;
    c.Add(Col(kLabel), VTRAVSHEET_ROW, "放射");
    PutName(c, kStation, KnownName(st));
    PutName(c, kTarget, KnownName(ref));
    c.Add(DirCol(), VTRAVSHEET_NUMBER, Text(kKnownDirection, VGetAngle(st.x, st.y, ref.x, ref.y)));
    c.Add(Col(&TravObsRec::dist), VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::angle));
    c.Add(Col(&TravObsRec::x), VTRAVSHEET_NUMBER, Known(st, &TravPtRec::x));
    c.Add(Col(&TravObsRec::y), VTRAVSHEET_NUMBER, Known(st, &TravPtRec::y));
    PutName(c, KnownName(st));
    return c.v;
}

// A target row of an inverse sheet, its differences taken from `from`.
std::vector<VTravSheetCell> VTravSheet::InverseRow(int k, const VPt& from) const
{
    const TravObsRec* r = Row(m_main[k - m_kind.fixedRows]);
    if (!r) return {};
    return Walk({m_desc.rowLabel, CString(), ObsName(*r), r, r, {{&kDX, r->x - from.x}, {&kDY, r->y - from.y}}});
}

std::vector<VTravSheetCell> VTravSheet::Inverse(int k) const
{
    const TravPtRec& back = m_elm.known[0];
    const TravPtRec& st = m_elm.known[1];
    if (k > 0) return InverseRow(k, PosOf(st));
    Cells c;
    PutName(c, kStation, KnownName(st));
    c.Add(Col(kStationX), VTRAVSHEET_NUMBER, Known(st, &TravPtRec::x));
    c.Add(Col(kStationY), VTRAVSHEET_NUMBER, Known(st, &TravPtRec::y));
    PutName(c, kTarget, KnownName(back));
    if (VTravHasXY(back)) {
        c.Add(Col(&TravObsRec::x), VTRAVSHEET_NUMBER, Known(back, &TravPtRec::x));
        c.Add(Col(&TravObsRec::y), VTRAVSHEET_NUMBER, Known(back, &TravPtRec::y));
        Put(c, kDX, back.x - st.x);
        Put(c, kDY, back.y - st.y);
        PutAs(c, &TravObsRec::dist, std::hypot(back.x - st.x, back.y - st.y));
    }
    c.Add(Col(&TravObsRec::dirAngle), VTRAVSHEET_NUMBER, Known(back, &TravPtRec::angle));
    PutAs(c, &TravObsRec::hAngle, 0.0);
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
        PutName(c, kStation, KnownName(st));
        c.Add(Col(kStationX), VTRAVSHEET_NUMBER, Known(st, &TravPtRec::x));
        c.Add(Col(kStationY), VTRAVSHEET_NUMBER, Known(st, &TravPtRec::y));
        PutAs(c, &TravObsRec::hAngle, 0.0);
    }
    PutName(c, kTarget, KnownName(ref));
    c.Add(Col(&TravObsRec::x), VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::x));
    c.Add(Col(&TravObsRec::y), VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::y));
    Put(c, kDX, ref.x - st.x);
    Put(c, kDY, ref.y - st.y);
    // A reference's measured distance, kept in its direction's place.
    c.Add(Col(&TravObsRec::dist), VTRAVSHEET_NUMBER, Known(ref, &TravPtRec::angle));
    c.Add(Col(&TravObsRec::dirAngle), VTRAVSHEET_NUMBER, Text(kKnownDirection, VGetAngle(st.x, st.y, ref.x, ref.y)));
    return c.v;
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
