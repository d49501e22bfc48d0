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

VTravSheetKind Placed(VTravSheetKind kind)
{
    kind.backsightPlaced = true;
    return kind;
}

} // namespace

const VTravSheetKind VTravSheet::kClosed = {
    kSheet16, true, true, &VTravSheet::Closed, &VTravSheet::MeasureClosing, 1, false, &VTravSheet::Summary, 5};
const VTravSheetKind VTravSheet::kLink = {
    kSheet16, true, true, &VTravSheet::Link, &VTravSheet::MeasureClosing, 1, false, &VTravSheet::Summary, 5};
const VTravSheetKind VTravSheet::kOpen = Sights({kSheet13, false, false, &VTravSheet::Open, nullptr}, true);
const VTravSheetKind VTravSheet::kRadialFree = Sights({kSheet13, false, false, &VTravSheet::FreeOf, nullptr, 2}, false);
// The inverse sheets measure the backsight's name once it has a position.
const VTravSheetKind VTravSheet::kInverse = Placed({kSheet12, false, false, &VTravSheet::Inverse, nullptr});
const VTravSheetKind VTravSheet::kChain = Placed({kSheet12, false, false, &VTravSheet::Chain, nullptr});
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

    m_sheet.forms.assign(m_kind.summary ? 2 : 1, VCalcSheetForm());
    std::vector<VTravLine> lines;
    for (int k = 0; k < m_n + m_kind.fixedRows; ++k) {
        VTravLine l = (this->*m_kind.record)(k);
        const bool fixed = k < m_kind.fixedRows;
        l.data = fixed ? -1 - k : m_main[k - m_kind.fixedRows];
        // A station's own row: its position widens the differences on the 2D sights, and a
        // backsight known by direction only prints its name without widening the names.
        if (fixed) {
            l.station = m_kind.stationWidensDeltas;
            if (m_kind.backsightPlaced && !VTravHasXY(m_elm.known[0])) l.unmeasured.emplace_back(kTarget);
        }
        lines.push_back(std::move(l));
    }
    if (m_kind.measures) (this->*m_kind.measures)(&lines);
    Lay(lines, VTRAVSHEET_TABLE, !m_kind.measures);
    if (m_kind.summary) {
        std::vector<VTravLine> summary;
        for (int r = 0; r < m_kind.summaryLines; ++r) summary.push_back((this->*m_kind.summaryRecord)(r));
        Lay(summary, VTRAVSHEET_SUMMARY, false);
        // The summary block stands on the table's column grid, inside its frame only.
        m_sheet.forms[VTRAVSHEET_SUMMARY].innerLines = false;
        m_sheet.forms[VTRAVSHEET_SUMMARY].widthsFrom = VTRAVSHEET_TABLE;
    }
}

void VTravSheet::Lay(const std::vector<VTravLine>& lines, int f, bool measured)
{
    const bool summary = f == VTRAVSHEET_SUMMARY;
    const VTravSheetCols& kind = m_kind.cols;
    VCalcTable<VTravLine> t;
    // The differences and the positions, which a station's position widens together.
    std::vector<int> stationGroup;
    for (int c = 0; c < kind.num; ++c) {
        const VTravSheetCol& k = kind.cols[c];
        VCalcTableCol<VTravLine> col;
        col.width = k.width;
        col.group = k.group;
        // A field's column shows the field's kind; a computed one its own.
        const int field = k.dbl ? m_desc.obsCols.Find(k.dbl) : k.str ? m_desc.obsCols.Nth(VCalcFieldKind::Name, 0) : -1;
        if (field >= 0) col.desc = &m_desc.obsCols[field];
        col.computed = k.computed;
        col.head = k.Title(m_desc.obsCols);
        // The summary block has no header of its own.
        if (summary) col.sheetHead = "";
        col.text = [this, &k](const VTravLine& l, int) { return CellText(l, k); };
        t.cols.push_back(col);
        if (k.group == VTRAVSHEET_PLACES || k.group == VTRAVSHEET_DELTAS) stationGroup.push_back(c);
    }
    t.labelStyle = summary ? VTRAVSHEET_LABEL : VTRAVSHEET_ROW;
    t.lists = [](const VTravLine& l) { return l.listed; };
    t.measures = [](const VTravLine& l) { return !l.listed; };
    t.dataIndex = [](const VTravLine& l) { return l.data; };
    // The summary's values are not measured: a long one may run past its cell.
    const bool listedMeasure = measured && !summary;
    t.cell = [&kind, &stationGroup, listedMeasure](const VTravLine& l, int c, bool) {
        const VTravSheetCol& k = kind.cols[c];
        for (const auto& [at, text] : l.labels)
            if (at.Is(k)) return VCalcTableCell::Label(text);
        if (k.computed == &kLabel) return l.label ? VCalcTableCell::Label(l.label) : VCalcTableCell(VCalcShow::Blank);
        VCalcTableCell cell;
        if (l.listed && !listedMeasure) cell.measure = 0;
        for (const VTravCol& u : l.unmeasured)
            if (u.Is(k)) cell.measure = 0;
        if (l.station && k.group == VTRAVSHEET_PLACES) cell.group = &stationGroup;
        return cell;
    };
    VCalcTableSheet(m_elm, t, lines, &m_sheet, f, m_angForm + 10);
    // A value for a column the kind lacks is a builder's fault: kept outside the form, where it
    // fails the sheet rather than being dropped.
    VCalcSheetForm& form = m_sheet.forms[static_cast<size_t>(f)];
    const auto lacks = [&kind](const VTravCol& key) {
        for (int c = 0; c < kind.num; ++c)
            if (key.Is(kind.cols[c])) return false;
        return true;
    };
    int k = 0;
    for (const VTravLine& l : lines) {
        if (!l.listed) continue;
        for (const auto& [key, text] : l.texts)
            if (lacks(key)) form.records[static_cast<size_t>(k)].push_back({-1, VTRAVSHEET_NUMBER, text});
        for (const auto& [key, v] : l.values)
            if (lacks(key)) form.records[static_cast<size_t>(k)].push_back({-1, VTRAVSHEET_NUMBER, "?"});
        ++k;
    }
}

CString VTravSheet::CellText(const VTravLine& l, const VTravSheetCol& c) const
{
    for (const auto& [key, text] : l.texts)
        if (key.Is(c)) return text;
    for (const auto& [key, v] : l.values)
        if (key.Is(c)) return key.computed ? Text(*key.computed, v) : As(key.dbl, v);
    if (c.str == &TravObsRec::name) return l.to ? ObsName(*l.to) : CString();
    if (!c.dbl) return CString();
    // A row's position and height are where the line ends, its observations where it starts.
    const bool place = c.dbl == &TravObsRec::x || c.dbl == &TravObsRec::y || c.dbl == &TravObsRec::height;
    const TravObsRec* from = place ? l.to : l.at;
    return from ? Obs(*from, c.dbl) : CString();
}

int VTravSheet::FormNum() const { return m_sheet.FormNum(); }
int VTravSheet::ColNum(int form) const { return m_sheet.ColNum(form); }

std::vector<double> VTravSheet::BaseWidths(int form) const
{
    if (form < 0 || form >= FormNum()) return {};
    return m_sheet.forms[form].baseWidths;
}

std::vector<std::vector<double>> VTravSheet::Widths(const double& h) const { return m_sheet.Widths(h); }

void VTravSheet::Widen(const double& h, std::vector<std::vector<double>>* forms) const { m_sheet.Widen(h, forms); }

// The closing sheets measure what their computation gives rather than what their cells print:
// the start's texts and the sums, and every leg to the following row of the list with the
// correction spread evenly.
void VTravSheet::MeasureClosing(std::vector<VTravLine>* out) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    VTravLine start;
    start.listed = false;
    start.station = true;
    start.Text(kStation, KnownName(known[1]));
    if (VTravHasXY(known[0])) start.Text(kTarget, KnownName(known[0]));
    if (closed) start.Text(&TravObsRec::hAngle, Known(known[1], &TravPtRec::angle));
    start.Text(DirCol(), Text(kKnownDirection, RefDir()))
        .Text(kCorrection, Text(kCorrection, SecondsOf(m_res.angleCorr)))
        .Text(&TravObsRec::dist, Text(kDistSum, m_res.distSum))
        .Text(&TravObsRec::x, Known(known[1], &TravPtRec::x))
        .Text(&TravObsRec::y, Known(known[1], &TravPtRec::y));
    out->push_back(start);
    VTravLine sums;
    sums.listed = false;
    if (closed) sums.Text(&TravObsRec::hAngle, Text(kAngleSum, m_res.angleSum));
    if (!closed) sums.Text(DirCol(), Text(kKnownDirection, EndRefDir()));
    out->push_back(sums);
    const int size = static_cast<int>(m_rows.size());
    for (int idx : m_main) {
        const TravObsRec& r = m_rows[idx];
        const TravObsRec& next = m_rows[(idx + 1) % size];
        VTravLine leg;
        leg.listed = false;
        leg.at = &r;
        leg.to = &next;
        leg.Text(kStation, ObsName(r))
            .Text(kTarget, ObsName(next))
            .Value(kCos, std::cos(r.dirAngle))
            .Value(kSin, std::sin(r.dirAngle))
            .Value(kDX, next.x - r.x - m_res.xCorr)
            .Value(kDY, next.y - r.y - m_res.yCorr)
            .Value(kEX, m_res.xCorr * 1000.0)
            .Value(kEY, m_res.yCorr * 1000.0);
        out->push_back(std::move(leg));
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

bool VTravSheet::Has(const VCalcComputedCol& col) const
{
    for (int c = 0; c < m_kind.cols.num; ++c)
        if (m_kind.cols.cols[c].computed == &col) return true;
    return false;
}

VTravCol VTravSheet::DirCol() const
{
    return Has(kAzimuthDir) ? VTravCol(kAzimuthDir) : VTravCol(&TravObsRec::dirAngle);
}

CString VTravSheet::Text(const VCalcComputedCol& c, const double& v) const { return c.Text(m_elm, v, m_angForm + 10); }

CString VTravSheet::As(double TravObsRec::*m, const double& v) const
{
    const VTravObsFields& t = m_desc.obsCols;
    const int i = t.Find(m);
    return i >= 0 ? VCalcFieldNumText(m_elm, t[i].kind, v, m_angForm + 10) : CString();
}

void VTravSheet::Item(VTravLine& l, const VTravCol& at, const VCalcComputedCol& item,
                      std::initializer_list<VTravCol> cols, std::initializer_list<double> values) const
{
    l.Label(at, item.title);
    auto v = values.begin();
    for (const VTravCol& c : cols) {
        if (v == values.end()) break;
        l.Text(c, Text(item, *v++));
    }
}

CString VTravSheet::PrecisionText(const double& precision, bool exact) const
{
    return "1/" + (exact ? CString("∞") : Text(kPrecision, precision));
}

// ---- records

VTravLine VTravSheet::StartRow(const CString& direction) const
{
    const TravPtRec* known = m_elm.known;
    VTravLine l;
    l.label = m_desc.rowLabel;
    l.Text(kStation, KnownName(known[1]))
        .Text(&TravObsRec::x, Known(known[1], &TravPtRec::x))
        .Text(&TravObsRec::y, Known(known[1], &TravPtRec::y));
    if (m_kind.threeD) l.Text(&TravObsRec::height, Known(known[1], &TravPtRec::height));
    if (m_desc.loop) l.Text(&TravObsRec::hAngle, Known(known[1], &TravPtRec::angle));
    l.Text(DirCol(), direction).Text(kTarget, KnownName(known[0])).Text(&TravObsRec::name, KnownName(known[1]));
    return l;
}

VTravLine VTravSheet::Closed(int k) const
{
    const TravPtRec* known = m_elm.known;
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
    VTravLine leg;
    leg.label = m_desc.rowLabel;
    leg.at = r;
    leg.to = s;
    leg.Text(kStation, ObsName(*r))
        .Text(kTarget, ObsName(*s))
        .Value(kCorrection, SecondsOf(Reduce(swept - r->hAngle)))
        .Value(kDX, pk.x - pk1.x)
        .Value(kDY, pk.y - pk1.y)
        .Value(kEX, (s->x - r->x - (pk.x - pk1.x)) * 1000.0)
        .Value(kEY, (s->y - r->y - (pk.y - pk1.y)) * 1000.0);
    if (m_kind.threeD) {
        const double dz = Zj(k) - Zj(k - 1);
        leg.Value(kDZ, dz).Value(kEZ, (s->height - r->height - dz) * 1000.0);
    } else {
        leg.Value(kCos, std::cos(r->dirAngle)).Value(kSin, std::sin(r->dirAngle));
    }
    return leg;
}

VTravLine VTravSheet::Link(int k) const
{
    if (k < m_n || k == 0) return Closed(k);
    // The end row: the angle observed at the 結合点 towards the 視準点.
    const TravPtRec* known = m_elm.known;
    VTravLine l;
    l.label = m_desc.rowLabel;
    l.Text(kStation, KnownName(known[3]));
    if (const TravObsRec* r = Row(m_n - 1))
        l.Text(&TravObsRec::hAngle, Obs(*r, &TravObsRec::hAngle)).Value(kCorrection, SecondsOf(m_res.angleCorr));
    l.Text(DirCol(), Text(kKnownDirection, EndRefDir())).Text(kTarget, KnownName(known[2]));
    return l;
}

// The open sheet's station row orients it on the backsight's stored direction.
VTravLine VTravSheet::Open(int k) const
{
    return k == 0 ? StartRow(Known(m_elm.known[0], &TravPtRec::angle)) : SightOf(k, m_elm.known[1]);
}

// ---- the summary block, its items named by the columns they stand in

VTravLine VTravSheet::Summary(int r) const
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
    const VTravCol angle = &TravObsRec::hAngle;
    VTravLine l;
    switch (r) {
    case 0: Item(l, kTarget, kObservedDir, {angle}, {knownDir + mis}); break;
    case 1: Item(l, kTarget, kAngleSum, {angle}, {m_res.angleSum}); break;
    case 2: Item(l, kTarget, kKnownDir, {angle}, {knownDir}); break;
    case 3:
        return MisclosureRow(mis, std::hypot(end.x - target.x, end.y - target.y), kSin, kDY, kDistMis, kEY,
                             &TravObsRec::y);
    case 4: return CountsRow(kSin, kDX, "配布数　　　　 :");
    default: break;
    }
    PlanSummary(r, &TravObsRec::dirAngle, kSin, kEY, start, target, endRow, &l);
    return l;
}

void VTravSheet::PlanSummary(int r, const VTravCol& dist, const VTravCol& delta, const VTravCol& pos, const VPt& start,
                             const VPt& target, const TravObsRec* endRow, VTravLine* l) const
{
    const VPt end = m_res.end;
    const VTravCol x = &TravObsRec::x, y = &TravObsRec::y;
    switch (r) {
    case 0:
        Item(*l, dist, kDistSum, {&TravObsRec::dist}, {m_res.distSum});
        Item(*l, delta, kDeltaSum, {kDX, kDY}, {end.x - start.x, end.y - start.y});
        Item(*l, pos, kStart, {x, y}, {start.x, start.y});
        break;
    case 1:
        Item(*l, delta, kKnownDelta, {kDX, kDY}, {target.x - start.x, target.y - start.y});
        l->Label(pos, kEndHead);
        if (endRow) l->Text(x, Obs(*endRow, &TravObsRec::x)).Text(y, Obs(*endRow, &TravObsRec::y));
        break;
    case 2: Item(*l, delta, kMisclosure, {kDX, kDY}, {end.x - target.x, end.y - target.y}); break;
    default: break;
    }
}

VTravLine VTravSheet::MisclosureRow(const double& mis, const double& dist, const VTravCol& label, const VTravCol& value,
                                    const VCalcComputedCol& item, const VTravCol& precision,
                                    const VTravCol& precisionAt) const
{
    VTravLine l;
    Item(l, kTarget, m_desc.loop ? kAngleMisClosed : kAngleMisLink, {&TravObsRec::hAngle}, {mis});
    Item(l, label, item, {value}, {dist});
    l.Label(precision, kPrecision.title);
    l.Text(precisionAt, PrecisionText(m_elm.precision, m_elm.precision == 0.0 && m_elm.IsCalc()));
    return l;
}

VTravLine VTravSheet::CountsRow(const VTravCol& label, const VTravCol& value, const char* text) const
{
    CString left, right;
    left.Format("%d", m_n);
    right.Format("%d", m_desc.loop ? m_n : m_n - 1);
    VTravLine l;
    l.Label(kTarget, "配布数　　 :").Text(&TravObsRec::hAngle, left);
    l.Label(label, text).Text(value, right);
    return l;
}

// ---- the element's sheet

int VTravData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (shapeOnly) {
        VTravSheet::Shape(*Desc().sheet, sheet);
        return 1;
    }
    *sheet = VTravSheet(*this, angForm).Sheet();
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
