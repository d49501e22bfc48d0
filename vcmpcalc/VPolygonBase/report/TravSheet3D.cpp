#include "TravSheet.h"
#include "TravSheetCells.h"

#include "TravData.h"
#include "VDocMgr.h"
#include "VGeom.h"

#include <cmath>

namespace {

using Col = VTravSheetCol;
using namespace VTravSheetValue;

// The 3D closing sheets: the height difference, its share of the misclosure and the height take
// the place of the cosine and the sine.
const Col kSheet17[] = {Col::Of(kLabel, 8),
                        Col::Of(kStation, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(kTarget, 20).Group(VTRAVSHEET_NAMES),
                        Col::Of(&TravObsRec::hAngle, 19, "観測角").Group(VTRAVSHEET_ANGLES),
                        Col::Of(kCorrection, 9).Group(VTRAVSHEET_CORRECTION),
                        Col::Of(&TravObsRec::dirAngle, 19).Group(VTRAVSHEET_ANGLES),
                        Col::Of(&TravObsRec::dist, 16, "水平距離").Group(VTRAVSHEET_DISTANCES),
                        Col::Of(kDX, 20).Group(VTRAVSHEET_PLACES),
                        Col::Of(kDY, 20).Group(VTRAVSHEET_PLACES),
                        Col::Of(kDZ, 20).Group(VTRAVSHEET_PLACES),
                        Col::Of(kEX, 9).Group(VTRAVSHEET_SHARES),
                        Col::Of(kEY, 9).Group(VTRAVSHEET_SHARES),
                        Col::Of(kEZ, 9).Group(VTRAVSHEET_SHARES),
                        Col::Of(&TravObsRec::x, 20, "Ｘ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::y, 20, "Ｙ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::height, 20, "Ｚ").Group(VTRAVSHEET_PLACES),
                        Col::Of(&TravObsRec::name, 20, "測点").Group(VTRAVSHEET_NAMES)};

} // namespace

const VTravSheetKind VTravSheet::kClosed3D = {kSheet17, true, true, &VTravSheet::Closed, &VTravSheet::WidenClosing3D,
                                              1,        true};
const VTravSheetKind VTravSheet::kLink3D = {kSheet17, true, true, &VTravSheet::Link, &VTravSheet::WidenClosing3D,
                                            1,        true};

double VTravSheet::Zj(int j) const
{
    if (j >= 0 && j < static_cast<int>(m_res.heights.size())) return m_res.heights[j];
    return m_elm.known[1].height;
}

std::vector<VTravSheetCell> VTravSheet::Summary3D(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    const double pi = VGetPi(1.0);
    const TravPtRec& first = known[1];
    const TravPtRec& last = closed ? known[1] : known[3];
    const VPt end = m_res.end;
    const double endZ = m_res.endZ;
    double mis = -m_res.angleMis;
    if (closed) mis = m_res.angleSum - ((m_elm.flags & TRAV_FLAG_CCW) ? m_n - 2 : m_n + 2) * pi;
    const double knownDir = closed ? RefDir() : EndRefDir();
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_n - 1) : nullptr);
    Cells c;
    switch (r) {
    case 0: Item(c, 5, kDistSum, {m_res.distSum}); break;
    case 1:
        Item(c, 2, kObservedDir, {knownDir + mis});
        Item(c, 6, kDeltaSum3D, {end.x - first.x, end.y - first.y, endZ - first.height});
        Item(c, 12, kStart, {first.x, first.y, first.height});
        break;
    case 2:
        Item(c, 2, kAngleSum, {m_res.angleSum});
        Item(c, 6, kKnownDelta3D, {last.x - first.x, last.y - first.y, last.height - first.height});
        c.Add(12, VTRAVSHEET_LABEL, kEndHead);
        if (endRow) {
            Put(c, &TravObsRec::x, *endRow);
            Put(c, &TravObsRec::y, *endRow);
            Put(c, &TravObsRec::height, *endRow);
        }
        break;
    case 3:
        Item(c, 2, kKnownDir, {knownDir});
        Item(c, 6, closed ? kMisclosure3D : kMisclosureLink3D, {end.x - last.x, end.y - last.y, endZ - last.height});
        break;
    case 4: return MisclosureRow(mis, std::hypot(end.x - last.x, end.y - last.y), 6, 8, kDistMis3D);
    case 5: return CountsRow(6, "配布数　　　　　　　　 :");
    default: break;
    }
    return c.v;
}

// As the plane closing sheets, from the computation: the heights with the coordinates, every leg
// up to the n-th point, to the following row of the list.
void VTravSheet::WidenClosing3D(std::vector<double>& w, const double& h) const
{
    const auto fit = [this, &w, &h](int col, const CString& text) { Fit(w, h, col, text); };
    const int from = Col(kStation), to = Col(kTarget), angle = Col(&TravObsRec::hAngle), dir = DirCol();
    const int x = Col(&TravObsRec::x), y = Col(&TravObsRec::y), z = Col(&TravObsRec::height);
    const int dist = Col(&TravObsRec::dist);
    const TravPtRec* known = m_elm.known;
    fit(from, KnownName(known[1]));
    if (VTravHasXY(known[0])) fit(to, KnownName(known[0]));
    fit(x, Known(known[1], &TravPtRec::x));
    fit(y, Known(known[1], &TravPtRec::y));
    fit(z, Known(known[1], &TravPtRec::height));
    fit(angle, Known(known[1], &TravPtRec::angle));
    fit(angle, Text(kAngleSum, m_res.angleSum));
    fit(dir, Text(kKnownDirection, RefDir()));
    fit(Col(kCorrection), Text(kCorrection, SecondsOf(m_res.angleCorr)));
    fit(Col(kEX), Text(kEX, m_res.xCorr * 1000.0));
    fit(Col(kEY), Text(kEY, m_res.yCorr * 1000.0));
    fit(Col(kEZ), Text(kEZ, m_res.zCorr * 1000.0));
    fit(dist, Text(kDistSum, m_res.distSum));
    const int size = static_cast<int>(m_rows.size());
    for (int k = 1; k <= m_n; ++k) {
        const TravObsRec& r = m_rows[m_main[k - 1]];
        const TravObsRec& next = m_rows[(m_main[k - 1] + 1) % size];
        fit(from, ObsName(r));
        fit(to, ObsName(next));
        fit(angle, Obs(r, &TravObsRec::hAngle));
        fit(dir, Obs(r, &TravObsRec::dirAngle));
        fit(dist, Obs(r, &TravObsRec::dist));
        fit(Col(kDX), Text(kDX, P(k).x - P(k - 1).x));
        fit(Col(kDY), Text(kDY, P(k).y - P(k - 1).y));
        fit(Col(kDZ), Text(kDZ, Zj(k) - Zj(k - 1)));
        fit(x, Obs(next, &TravObsRec::x));
        fit(y, Obs(next, &TravObsRec::y));
        fit(z, Obs(next, &TravObsRec::height));
    }
}

// ---- the 3D sight sheets

namespace {

const Col kSheetSight3D[] = {Col::Of(kLabel, 8),
                             Col::Of(kStation, 20).Group(VTRAVSHEET_NAMES),
                             Col::Of(kTarget, 20).Group(VTRAVSHEET_NAMES),
                             Col::Of(&TravObsRec::hAngle, 20, "観測角").Group(VTRAVSHEET_ANGLES),
                             Col::Of(&TravObsRec::dirAngle, 20).Group(VTRAVSHEET_ANGLES),
                             Col::Of(&TravObsRec::dist, 16, "水平距離").Group(VTRAVSHEET_DISTANCES),
                             Col::Of(kDX, 21).Group(VTRAVSHEET_PLACES),
                             Col::Of(kDY, 21).Group(VTRAVSHEET_PLACES),
                             Col::Of(kDZ, 21).Group(VTRAVSHEET_PLACES),
                             Col::Of(&TravObsRec::x, 21, "Ｘ").Group(VTRAVSHEET_PLACES),
                             Col::Of(&TravObsRec::y, 21, "Ｙ").Group(VTRAVSHEET_PLACES),
                             Col::Of(kSightZ, 21).Group(VTRAVSHEET_PLACES),
                             Col::Of(&TravObsRec::name, 20, "測点").Group(VTRAVSHEET_NAMES)};

} // namespace

const VTravSheetKind VTravSheet::kOpen3D = {kSheetSight3D, false, false, &VTravSheet::Sight3D, nullptr, 1, true};
const VTravSheetKind VTravSheet::kRadialFree3D = {kSheetSight3D, false, false, &VTravSheet::Free3D, nullptr, 2, true};

// The station a sight was observed from follows from every computed row before it, whichever
// page those went to.
std::vector<VTravSheetCell> VTravSheet::Sight3D(int k) const
{
    const TravPtRec& st = m_elm.known[1];
    if (k == 0) return StationRow(m_desc.rowLabel, FromPoint(st), &m_elm.known[0]);
    return SightOf(k, st);
}

std::vector<VTravSheetCell> VTravSheet::Free3D(int k) const { return FreeOf(k); }
