#include "TravCalcHA.h"
#include "TravSheet.h"
#include "TravSheetCells.h"

#include "TravData.h"
#include "VGeom.h"

#include <cmath>

namespace {

using Col = VTravSheetCol;
using namespace VTravSheetValue;

// The azimuth closing sheets: each leg's slope sight beside its plane leg.
// The slope distance widens with the horizontal one, the zenith angle with the angles.
const Col kSheet18[] = {Col::Of(kLabel, 8),
                        Col::Of(kStation, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(kTarget, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(&TravObsRec::hAngle, 19).Group(VTRAVSHEET_ANGLES),
                        Col::Of(kCorrection, 9).Group(VTRAVSHEET_CORRECTION),
                        Col::Of(&TravObsRec::slope, 19).Group(VTRAVSHEET_DISTANCES),
                        Col::Of(&TravObsRec::zenith, 19).Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::dirAngle, 19).Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::dist, 16, "水平距離").Group(VTRAVSHEET_DISTANCES),
                        Col::Of(kCos, 16).Group(VTRAVSHEET_TRIG),
                        Col::Of(kSin, 16).Group(VTRAVSHEET_TRIG),
                        Col::Of(kDX, 20).Group(VTRAVSHEET_PLACES),
                        Col::Of(kDY, 20).Group(VTRAVSHEET_PLACES),
                        Col::Of(kEX, 9).Group(VTRAVSHEET_SHARES),
                        Col::Of(kEY, 9).Group(VTRAVSHEET_SHARES),
                        Col::Of(&TravObsRec::x, 20, "Ｘ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::y, 20, "Ｙ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::name, 20, "測点").Group(VTRAVSHEET_NAMES)};
// The azimuth sight sheets.
const Col kSheet15[] = {Col::Of(kLabel, 8),
                        Col::Of(kStation, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(kTarget, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(&TravObsRec::hAngle, 19).Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::slope, 19).Group(VTRAVSHEET_DISTANCES),
                        Col::Of(&TravObsRec::zenith, 19).Group(VTRAVSHEET_ANGLES),
                        Col::Of(kAzimuthDir, 20).Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::dist, 16, "水平距離").Group(VTRAVSHEET_DISTANCES),
                        Col::Of(kCos, 16).Group(VTRAVSHEET_TRIG),
                        Col::Of(kSin, 16).Group(VTRAVSHEET_TRIG),
                        Col::Of(kDX, 22).Group(VTRAVSHEET_PLACES),
                        Col::Of(kDY, 22).Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::x, 21, "Ｘ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::y, 21, "Ｙ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::name, 20, "測点").Group(VTRAVSHEET_NAMES)};

} // namespace

const VTravSheetKind VTravSheet::kClosedHA = {
    kSheet18, true, true, &VTravSheet::ClosingHA, &VTravSheet::MeasureClosingHA, 1, false, &VTravSheet::SummaryHA, 5};
const VTravSheetKind VTravSheet::kLinkHA = {
    kSheet18, true, true, &VTravSheet::ClosingHA, &VTravSheet::MeasureClosingHA, 1, false, &VTravSheet::SummaryHA, 5};
const VTravSheetKind VTravSheet::kOpenHA = {kSheet15, false, false, &VTravSheet::SightHA, nullptr};
const VTravSheetKind VTravSheet::kRadialHA = {kSheet15, false, false, &VTravSheet::SightHA, nullptr};
const VTravSheetKind VTravSheet::kRadialFreeHA = {kSheet15, false, false, &VTravSheet::FreeHA, nullptr, 2};

// Record 0 is the start; record k the k-th station row with its leg to the next station (the
// closed loop's last leg returns to row 0). A connecting traverse's end line has no leg: the end
// point with the sight observed at the last station.
VTravLine VTravSheet::ClosingHA(int k) const
{
    const char* label = m_desc.rowLabel;
    if (k == 0) return StationRow(label, FromPoint(m_elm.known[0]), nullptr);
    const TravObsRec* r = Row(m_main[k - 1]);
    const TravObsRec* s = m_desc.loop ? Row(m_main[k % m_n]) : k < m_n ? Row(m_main[k]) : nullptr;
    if (!r) return {};
    if (!s) {
        VTravLine end;
        end.label = label;
        end.Text(kStation, KnownName(m_elm.known[1]))
            .Text(&TravObsRec::hAngle, Obs(*r, &TravObsRec::hAngle))
            .Value(kCorrection, SecondsOf(m_res.angleCorr))
            .Text(&TravObsRec::slope, Obs(*r, &TravObsRec::slope))
            .Text(&TravObsRec::zenith, Obs(*r, &TravObsRec::zenith));
        return end;
    }
    const VPt pk = P(k);
    const VPt pk1 = P(k - 1);
    const double dx = pk.x - pk1.x;
    const double dy = pk.y - pk1.y;
    VTravLine leg;
    leg.label = label;
    leg.at = r;
    leg.to = s;
    leg.Text(kStation, ObsName(*r))
        .Text(kTarget, ObsName(*s))
        .Value(kCorrection, SecondsOf(VTravReduceHalfTurn(VGetAngle(pk1.x, pk1.y, pk.x, pk.y) - r->hAngle)))
        .Value(kCos, std::cos(r->dirAngle))
        .Value(kSin, std::sin(r->dirAngle))
        .Value(kDX, dx)
        .Value(kDY, dy)
        .Value(kEX, (s->x - r->x - dx) * 1000.0)
        .Value(kEY, (s->y - r->y - dy) * 1000.0);
    return leg;
}

// What the azimuth closing sheets measure: the start's name and position, the shares of the
// misclosures per station, the leg sum (and a loop's zero angle), then every computed row with
// the next computed station, and every leg's differences.
void VTravSheet::MeasureClosingHA(std::vector<VTravLine>* out) const
{
    const TravPtRec& start = m_elm.known[0];
    const bool closed = m_desc.loop;
    VTravLine first;
    first.listed = false;
    first.Text(kStation, KnownName(start))
        .Text(&TravObsRec::x, Known(start, &TravPtRec::x))
        .Text(&TravObsRec::y, Known(start, &TravPtRec::y))
        .Value(kCorrection, SecondsOf(m_res.angleCorr))
        .Value(kEX, m_res.xCorr * 1000.0)
        .Value(kEY, m_res.yCorr * 1000.0)
        .Text(&TravObsRec::dist, Text(kDistSum, m_res.distSum));
    if (closed) first.Value(&TravObsRec::hAngle, 0.0);
    out->push_back(first);
    for (int k = 1; k <= m_n; ++k) {
        const TravObsRec& r = m_rows[m_main[k - 1]];
        const TravObsRec* s = closed ? Row(m_main[k % m_n]) : k < m_n ? Row(m_main[k]) : nullptr;
        VTravLine row;
        row.listed = false;
        row.at = &r;
        row.to = s;
        row.Text(kStation, ObsName(r)).Value(kCos, std::cos(r.dirAngle)).Value(kSin, std::sin(r.dirAngle));
        if (s) {
            row.Text(kTarget, ObsName(*s)).Value(kDX, P(k).x - P(k - 1).x).Value(kDY, P(k).y - P(k - 1).y);
        }
        out->push_back(std::move(row));
    }
}

VTravLine VTravSheet::SummaryHA(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    const VPt start = PosOf(known[0]);
    const VPt target = closed ? start : PosOf(known[1]);
    const VPt end = m_res.end;
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_main[m_n - 1]) : nullptr);
    VTravLine l;
    switch (r) {
    case 3:
        Item(l, kTarget, closed ? kAngleMisClosed : kAngleMisLink, {&TravObsRec::hAngle}, {m_res.angleMis});
        Item(l, kSin, kDistMis, {kDY}, {std::hypot(end.x - target.x, end.y - target.y)});
        // A loop's precision stands under Ｙ, a connecting traverse's under Ｘ.
        l.Label(kEY, kPrecision.title)
            .Text(closed ? VTravCol(&TravObsRec::y) : VTravCol(&TravObsRec::x),
                  PrecisionText(m_res.precision, m_res.precision == 0.0 && m_res.status == VTRAV_OK));
        break;
    case 4: return CountsRow(kSin, kDX, "配布数　　　　 :");
    default: PlanSummary(r, &TravObsRec::dirAngle, kSin, kEY, start, target, endRow, &l); break;
    }
    return l;
}

// The station of a sight is the one in force at its row in the whole list, whichever page the
// rows before it went to.
VTravLine VTravSheet::SightHA(int k) const
{
    const TravPtRec& st = m_elm.known[0];
    if (k == 0) return StationRow(m_desc.rowLabel, FromPoint(st), nullptr);
    return SightOf(k, st);
}

VTravLine VTravSheet::FreeHA(int k) const { return FreeOf(k); }
