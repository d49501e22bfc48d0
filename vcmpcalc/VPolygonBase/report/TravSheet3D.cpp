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
                        Col::Of(kStation, 20),
                        Col::Of(kTarget, 20),
                        Col::Of(&TravObsRec::hAngle, 19, "観測角"),
                        Col::Of(kCorrection, 9),
                        Col::Of(&TravObsRec::dirAngle, 19),
                        Col::Of(&TravObsRec::dist, 16, "水平距離"),
                        Col::Of(kDX, 20),
                        Col::Of(kDY, 20),
                        Col::Of(kDZ, 20),
                        Col::Of(kEX, 9),
                        Col::Of(kEY, 9),
                        Col::Of(kEZ, 9),
                        Col::Of(&TravObsRec::x, 20, "Ｘ"),
                        Col::Of(&TravObsRec::y, 20, "Ｙ"),
                        Col::Of(&TravObsRec::height, 20, "Ｚ"),
                        Col::Of(&TravObsRec::name, 20, "測点")};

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

void VTravSheet::WidenClosing3D(std::vector<double>& w, const double& h) const
{
    const auto widen = [&w, &h](const std::vector<int>& group, int test, const CString& text) {
        VCalcSheetWidenGroup(&w, group, test, text, h);
    };
    const int from = Col(kStation), to = Col(kTarget), angle = Col(&TravObsRec::hAngle), dir = DirCol();
    const int x = Col(&TravObsRec::x), y = Col(&TravObsRec::y), z = Col(&TravObsRec::height);
    const int dist = Col(&TravObsRec::dist);
    const std::vector<int> names = {from, to, NameCol()};
    const std::vector<int> coords = {Col(kDX), Col(kDY), Col(kDZ), x, y, z};
    const std::vector<int> angles = {angle, dir};
    const std::vector<int> corr = {Col(kEX), Col(kEY), Col(kEZ)};
    const TravPtRec* known = m_elm.known;
    widen(names, from, KnownName(known[1]));
    if (VTravHasXY(known[0])) widen(names, to, KnownName(known[0]));
    widen(coords, x, Known(known[1], &TravPtRec::x));
    widen(coords, y, Known(known[1], &TravPtRec::y));
    widen(coords, z, Known(known[1], &TravPtRec::height));
    widen(angles, angle, Known(known[1], &TravPtRec::angle));
    widen(angles, angle, Text(kAngleSum, m_res.angleSum));
    widen(angles, dir, Text(kKnownDirection, RefDir()));
    widen({Col(kCorrection)}, Col(kCorrection), Text(kCorrection, SecondsOf(m_res.angleCorr)));
    widen(corr, Col(kEX), Text(kEX, m_res.xCorr * 1000.0));
    widen(corr, Col(kEY), Text(kEY, m_res.yCorr * 1000.0));
    widen(corr, Col(kEZ), Text(kEZ, m_res.zCorr * 1000.0));
    widen({dist}, dist, Text(kDistSum, m_res.distSum));
    const int size = static_cast<int>(m_rows.size());
    for (int k = 1; k <= m_n; ++k) {
        const TravObsRec& r = m_rows[m_main[k - 1]];
        const TravObsRec& next = m_rows[(m_main[k - 1] + 1) % size];
        widen(names, from, ObsName(r));
        widen(names, to, ObsName(next));
        widen(angles, angle, Obs(r, &TravObsRec::hAngle));
        widen(angles, dir, Obs(r, &TravObsRec::dirAngle));
        widen({dist}, dist, Obs(r, &TravObsRec::dist));
        widen(coords, Col(kDX), Text(kDX, P(k).x - P(k - 1).x));
        widen(coords, Col(kDY), Text(kDY, P(k).y - P(k - 1).y));
        widen(coords, Col(kDZ), Text(kDZ, Zj(k) - Zj(k - 1)));
        widen(coords, x, Obs(next, &TravObsRec::x));
        widen(coords, y, Obs(next, &TravObsRec::y));
        widen(coords, z, Obs(next, &TravObsRec::height));
    }
}

// ---- the 3D sight sheets

namespace {

const Col kSheetSight3D[] = {Col::Of(kLabel, 8),
                             Col::Of(kStation, 20),
                             Col::Of(kTarget, 20),
                             Col::Of(&TravObsRec::hAngle, 20, "観測角"),
                             Col::Of(&TravObsRec::dirAngle, 20),
                             Col::Of(&TravObsRec::dist, 16, "水平距離"),
                             Col::Of(kDX, 21),
                             Col::Of(kDY, 21),
                             Col::Of(kDZ, 21),
                             Col::Of(&TravObsRec::x, 21, "Ｘ"),
                             Col::Of(&TravObsRec::y, 21, "Ｙ"),
                             Col::Of(kSightZ, 21),
                             Col::Of(&TravObsRec::name, 20, "測点")};

} // namespace

const VTravSheetKind VTravSheet::kOpen3D = {
    kSheetSight3D, false, false, &VTravSheet::Sight3D, &VTravSheet::WidenSight3D, 1, true};
const VTravSheetKind VTravSheet::kRadialFree3D = {
    kSheetSight3D, false, false, &VTravSheet::Free3D, &VTravSheet::WidenSight3D, 2, true};

// The station a sight was observed from follows from every computed row before it, whichever
// page those went to.
std::vector<VTravSheetCell> VTravSheet::Sight3D(int k) const
{
    const TravPtRec& st = m_elm.known[1];
    if (k == 0) return StationRow(m_desc.rowLabel, FromPoint(st), &m_elm.known[0]);
    return SightOf(k, st);
}

std::vector<VTravSheetCell> VTravSheet::Free3D(int k) const { return FreeOf(k); }

void VTravSheet::WidenSight3D(std::vector<double>& w, const double& h) const
{
    // Names, angles, the distance and the coordinates each widen their group together.
    const std::vector<int> places = {Col(kDX),    Col(kDY), Col(kDZ), Col(&TravObsRec::x), Col(&TravObsRec::y),
                                     Col(kSightZ)};
    WidenByCells(w, h, m_sheet,
                 {{Col(kStation), Col(kTarget), NameCol()},
                  {Col(&TravObsRec::hAngle), DirCol()},
                  {Col(&TravObsRec::dist)},
                  places});
}
