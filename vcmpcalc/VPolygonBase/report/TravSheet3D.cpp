/*
 * Describes the four 3D traverse report sheets and supplies the rows that differ from the plane
 * ones. Each sheet kind ties a column array to the member functions that fill it: one for the rows
 * and, on the closing sheets, one for measuring lines and one for the summary block. The loop and
 * connecting sheets share their columns, measuring and summary, and tell the two cases apart by
 * m_desc.loop. All figures come from the stored results in m_res, the known points and the
 * observation rows, so the computation has to be done first.
 */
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

// The 6 beside Summary3D matches its cases 0 to 5, so a row added there needs this count raised as
// well.
const VTravSheetKind VTravSheet::kClosed3D = {
    kSheet17, true, true, &VTravSheet::Closed, &VTravSheet::MeasureClosing3D, 1, true, &VTravSheet::Summary3D, 6};
// Differs from kClosed3D only in the row function. Summary3D and MeasureClosing3D look at
// m_desc.loop and not at the kind, so this kind belongs with a description whose loop is false.
const VTravSheetKind VTravSheet::kLink3D = {
    kSheet17, true, true, &VTravSheet::Link, &VTravSheet::MeasureClosing3D, 1, true, &VTravSheet::Summary3D, 6};

// The height of computed point j. An index outside m_res.heights gives the start point's height,
// so with no heights stored every difference of two calls is 0.
double VTravSheet::Zj(int j) const
{
    if (j >= 0 && j < static_cast<int>(m_res.heights.size())) return m_res.heights[j];
    return m_elm.known[1].height;
}

// Builds summary row r; a number outside 0 to 5 gives an empty line. Rows 1 to 3 stack the same
// three columns, row 3 being row 1 less row 2. For a connecting traverse from height 10.000 to a
// known 12.000 that arrives at 12.006, the height column shows 2.006, 2.000 and 0.006.
VTravLine VTravSheet::Summary3D(int r) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    const double pi = VGetPi(1.0);
    const TravPtRec& first = known[1];
    // A loop must return to its start, so its known differences in row 2 are 0 and its misclosure
    // equals the sum in row 1.
    const TravPtRec& last = closed ? known[1] : known[3];
    const VPt end = m_res.end;
    const double endZ = m_res.endZ;
    // In both cases mis is observed less known. Row 1 relies on that sign when it adds mis to the
    // known direction to show the observed one.
    double mis = -m_res.angleMis;
    // The angles of a loop should sum to (n - 2) or (n + 2) half turns, depending on the direction
    // flag. With four points that is 360 or 1080 degrees, so a sum of 360°00′08″ under the flag
    // leaves 8 seconds.
    if (closed) mis = m_res.angleSum - ((m_elm.flags & TRAV_FLAG_CCW) ? m_n - 2 : m_n + 2) * pi;
    const double knownDir = closed ? RefDir() : EndRefDir();
    // A connecting traverse without points has no end row, and row 2 then shows the label with no
    // coordinates.
    const TravObsRec* endRow = closed ? Row(0) : (m_n > 0 ? Row(m_n - 1) : nullptr);
    const VTravCol angle = &TravObsRec::hAngle, dist = &TravObsRec::dist;
    const VTravCol x = &TravObsRec::x, y = &TravObsRec::y, z = &TravObsRec::height;
    VTravLine l;
    switch (r) {
    case 0: Item(l, &TravObsRec::dirAngle, kDistSum, {dist}, {m_res.distSum}); break;
    case 1:
        Item(l, kTarget, kObservedDir, {angle}, {knownDir + mis});
        Item(l, dist, kDeltaSum3D, {kDX, kDY, kDZ}, {end.x - first.x, end.y - first.y, endZ - first.height});
        Item(l, kEZ, kStart, {x, y, z}, {first.x, first.y, first.height});
        break;
    case 2:
        Item(l, kTarget, kAngleSum, {angle}, {m_res.angleSum});
        Item(l, dist, kKnownDelta3D, {kDX, kDY, kDZ}, {last.x - first.x, last.y - first.y, last.height - first.height});
        l.Label(kEZ, kEndHead);
        if (endRow)
            l.Text(x, Obs(*endRow, &TravObsRec::x))
                .Text(y, Obs(*endRow, &TravObsRec::y))
                .Text(z, Obs(*endRow, &TravObsRec::height));
        break;
    case 3:
        Item(l, kTarget, kKnownDir, {angle}, {knownDir});
        Item(l, dist, closed ? kMisclosure3D : kMisclosureLink3D, {kDX, kDY, kDZ},
             {end.x - last.x, end.y - last.y, endZ - last.height});
        break;
    // The distance misclosure is horizontal only: 0.003 in X and 0.004 in Y give 0.005 whatever
    // the height is off by. The height misclosure appears in row 3 alone.
    case 4: return MisclosureRow(mis, std::hypot(end.x - last.x, end.y - last.y), dist, kDY, kDistMis3D, kEZ, y);
    case 5: return CountsRow(dist, kDX, "配布数　　　　　　　　 :");
    default: break;
    }
    return l;
}

// As the plane closing sheets, from the computation: the heights with the coordinates, every leg
// up to the n-th point; a loop's leg to the next computed row by its differences before the
// correction, a connecting traverse's to the row after it by the differences less the corrections.
void VTravSheet::MeasureClosing3D(std::vector<VTravLine>* out) const
{
    const TravPtRec* known = m_elm.known;
    const bool closed = m_desc.loop;
    VTravLine start;
    // Lines with listed false only take part in measuring the columns and are not printed as rows.
    start.listed = false;
    start.Text(kStation, KnownName(known[1]));
    if (VTravHasXY(known[0])) start.Text(kTarget, KnownName(known[0]));
    // The coordinate shares are scaled by 1000 for their narrow columns, so 0.0025 is measured as
    // 2.5.
    start.Text(&TravObsRec::x, Known(known[1], &TravPtRec::x))
        .Text(&TravObsRec::y, Known(known[1], &TravPtRec::y))
        .Text(&TravObsRec::height, Known(known[1], &TravPtRec::height))
        .Text(&TravObsRec::hAngle, Known(known[1], &TravPtRec::angle))
        .Text(DirCol(), Text(kKnownDirection, RefDir()))
        .Value(kCorrection, SecondsOf(m_res.angleCorr))
        .Value(kEX, m_res.xCorr * 1000.0)
        .Value(kEY, m_res.yCorr * 1000.0)
        .Value(kEZ, m_res.zCorr * 1000.0)
        .Text(&TravObsRec::dist, Text(kDistSum, m_res.distSum));
    out->push_back(start);
    // The angle sum needs a line of its own, as the start line already uses the hAngle column for
    // the known angle.
    VTravLine sums;
    sums.listed = false;
    sums.Text(&TravObsRec::hAngle, Text(kAngleSum, m_res.angleSum));
    out->push_back(sums);
    const int size = static_cast<int>(m_rows.size());
    for (int k = 1; k <= m_n; ++k) {
        const TravObsRec& r = m_rows[m_main[k - 1]];
        // m_main holds indexes into m_rows. With m_main 0, 2, 3 the first leg of a loop goes to
        // row 2, that of a connecting traverse to row 1. The modulo brings a loop's last leg back
        // to its first point and keeps the other index within m_rows.
        const TravObsRec& next = closed ? m_rows[m_main[k % m_n]] : m_rows[(m_main[k - 1] + 1) % size];
        VTravLine leg;
        leg.listed = false;
        // The line keeps pointers to the rows and no copies, so the rows must stay in place as
        // long as the lines are used.
        leg.at = &r;
        leg.to = &next;
        leg.Text(kStation, ObsName(r)).Text(kTarget, ObsName(next));
        // Leg k runs from point k - 1 to point k, so P and Zj are asked for 0 to m_n, one index
        // more than there are legs.
        if (closed)
            leg.Value(kDX, P(k).x - P(k - 1).x).Value(kDY, P(k).y - P(k - 1).y).Value(kDZ, Zj(k) - Zj(k - 1));
        else
            leg.Value(kDX, next.x - r.x - m_res.xCorr)
                .Value(kDY, next.y - r.y - m_res.yCorr)
                .Value(kDZ, next.height - r.height - m_res.zCorr);
        out->push_back(std::move(leg));
    }
}

// ---- the 3D sight sheets

namespace {

// The closing columns without the correction and the shares. Z is the computed kSightZ here, where
// kSheet17 reads the row's height field.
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

// The backsight's name widens the names only once the backsight has a position.
const VTravSheetKind VTravSheet::kOpen3D = {
    kSheetSight3D, false, false, &VTravSheet::Sight3D, nullptr, 1, true, nullptr, 0, false, true};
const VTravSheetKind VTravSheet::kRadialFree3D = {kSheetSight3D, false, false, &VTravSheet::Free3D, nullptr, 2, true};

// The station a sight was observed from follows from every computed row before it, whichever
// page those went to.
VTravLine VTravSheet::Sight3D(int k) const
{
    const TravPtRec& st = m_elm.known[1];
    // Row 0 is the known station itself with known[0] as its backsight, so the sights count from
    // 1.
    if (k == 0) return StationRow(m_desc.rowLabel, FromPoint(st), &m_elm.known[0]);
    return SightOf(k, st);
}

// There is no opening station row as in Sight3D: row 0 goes to FreeOf like the others.
VTravLine VTravSheet::Free3D(int k) const { return FreeOf(k); }
