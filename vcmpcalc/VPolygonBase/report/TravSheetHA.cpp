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
    kSheet18, true, true, &VTravSheet::ClosingHA, nullptr, 1, false, &VTravSheet::SummaryHA, 5};
const VTravSheetKind VTravSheet::kLinkHA = {
    kSheet18, true, true, &VTravSheet::ClosingHA, nullptr, 1, false, &VTravSheet::SummaryHA, 5};
const VTravSheetKind VTravSheet::kOpenHA = {kSheet15, false, false, &VTravSheet::SightHA, nullptr};
const VTravSheetKind VTravSheet::kRadialHA = {kSheet15, false, false, &VTravSheet::SightHA, nullptr};
const VTravSheetKind VTravSheet::kRadialFreeHA = {kSheet15, false, false, &VTravSheet::FreeHA, nullptr, 2};

// Record 0 is the start; record k the k-th station row with its leg to the next station (the
// closed loop's last leg returns to row 0; a connecting traverse's end row has no leg).
std::vector<VTravSheetCell> VTravSheet::ClosingHA(int k) const
{
    const CString label = m_desc.rowLabel;
    if (k == 0) return StationRow(label, FromPoint(m_elm.known[0]), nullptr);
    const TravObsRec* r = Row(m_main[k - 1]);
    const TravObsRec* s = m_desc.loop ? Row(m_main[k % m_n]) : k < m_n ? Row(m_main[k]) : nullptr;
    if (!r) return {};
    if (!s) return StationRow(label, {ObsName(*r), VPt{r->x, r->y}, r->height}, nullptr);
    const VPt pk = P(k);
    const VPt pk1 = P(k - 1);
    const double dx = pk.x - pk1.x;
    const double dy = pk.y - pk1.y;
    return Walk({label,
                 ObsName(*r),
                 ObsName(*s),
                 r,
                 s,
                 {{&kCorrection, SecondsOf(VTravReduceHalfTurn(VGetAngle(pk1.x, pk1.y, pk.x, pk.y) - r->hAngle))},
                  {&kCos, std::cos(r->dirAngle)},
                  {&kSin, std::sin(r->dirAngle)},
                  {&kDX, dx},
                  {&kDY, dy},
                  {&kEX, (s->x - r->x - dx) * 1000.0},
                  {&kEY, (s->y - r->y - dy) * 1000.0}}});
}

std::vector<VTravSheetCell> VTravSheet::SummaryHA(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    const VPt start = PosOf(known[0]);
    const VPt target = closed ? start : PosOf(known[1]);
    const VPt end = m_res.end;
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_main[m_n - 1]) : nullptr);
    VCalcSheetCells c;
    switch (r) {
    case 3:
        Item(c, 2, closed ? kAngleMisClosed : kAngleMisLink, {m_res.angleMis});
        Item(c, 10, kDistMis, {std::hypot(end.x - target.x, end.y - target.y)}, 12);
        c.Add(14, VTRAVSHEET_LABEL, kPrecision.title);
        c.Add(16, VTRAVSHEET_NUMBER,
              PrecisionText(m_res.precision, m_res.precision == 0.0 && m_res.status == VTRAV_OK));
        break;
    case 4: return CountsRow(10, "配布数　　　　 :");
    default: PlanSummary(r, 7, start, target, endRow, &c); break;
    }
    return c.v;
}

// The station of a sight is the one in force at its row in the whole list, whichever page the
// rows before it went to.
std::vector<VTravSheetCell> VTravSheet::SightHA(int k) const
{
    const TravPtRec& st = m_elm.known[0];
    if (k == 0) return StationRow(m_desc.rowLabel, FromPoint(st), nullptr);
    return SightOf(k, st);
}

std::vector<VTravSheetCell> VTravSheet::FreeHA(int k) const { return FreeOf(k); }
