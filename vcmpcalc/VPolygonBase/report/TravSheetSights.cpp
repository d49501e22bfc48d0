// The lines of the traverse sheets that list sights from a station: the open and radial traverses,
// the free station's, and the inverse calculations'.

#include "TravSheet.h"
#include "TravSheetCells.h"

#include "TravData.h"
#include "VGeom.h"

#include <cmath>

using namespace VTravSheetValue;

bool VTravSheet::Walks(const TravObsRec& r) const { return m_desc.sideShots && !(r.flags & TRAVOBS_SIDE); }

VTravLine VTravSheet::SightRow(const TravObsRec& r, const char* label, const VTravSightFrom& from) const
{
    // The azimuth sheets take the observed azimuth as the sight's direction; the 3D sheets print
    // the heights in place of the cosine and the sine.
    const bool azimuth = Has(kAzimuthDir);
    const double dir = azimuth ? r.hAngle : r.dirAngle;
    VTravLine sight;
    sight.label = label;
    sight.at = &r;
    sight.to = &r;
    sight.Text(kStation, from.name).Text(kTarget, ObsName(r));
    sight.Value(kDX, r.x - from.at.x).Value(kDY, r.y - from.at.y);
    if (azimuth) sight.Value(kAzimuthDir, dir);
    if (m_kind.threeD)
        sight.Value(kDZ, r.height - from.z).Value(kSightZ, r.height);
    else
        sight.Value(kCos, std::cos(dir)).Value(kSin, std::sin(dir));
    return sight;
}

// The station a row was observed from follows from every computed row before it, whichever page
// those went to.
VTravLine VTravSheet::SightOf(int k, const TravPtRec& st) const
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

VTravLine VTravSheet::StationRow(const char* label, const VTravSightFrom& st, const TravPtRec* back) const
{
    VTravLine l;
    l.label = label;
    l.Text(kStation, st.name);
    if (back) l.Text(kTarget, KnownName(*back)).Text(DirCol(), Known(*back, &TravPtRec::angle));
    l.Value(&TravObsRec::x, st.at.x).Value(&TravObsRec::y, st.at.y);
    if (m_kind.threeD) l.Value(kSightZ, st.z);
    l.Text(&TravObsRec::name, st.name);
    return l;
}

// A free station's references are printed whatever is given, and show only what is: a station
// not yet located has no position and no direction to a reference, a reference not given no
// distance either. Shown from the origin they would read as values nobody gave.
VTravLine VTravSheet::FreeOf(int k) const
{
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    if (k >= 2) {
        const TravObsRec* r = Row(m_main[k - 2]);
        if (!r) return {};
        return SightRow(*r, "放射", FromPoint(st));
    }
    const TravPtRec& ref = known[k];
    const bool located = (st.flags & TRAVPT_GIVEN) != 0;
    const bool given = (ref.flags & TRAVPT_GIVEN) != 0;
    VTravLine l;
    l.label = "放射";
    l.Text(kStation, KnownName(st)).Text(kTarget, KnownName(ref));
    if (located && given) l.Text(DirCol(), Text(kKnownDirection, VGetAngle(st.x, st.y, ref.x, ref.y)));
    if (given) l.Text(&TravObsRec::dist, Known(ref, &TravPtRec::angle));
    if (located) {
        l.Text(&TravObsRec::x, Known(st, &TravPtRec::x)).Text(&TravObsRec::y, Known(st, &TravPtRec::y));
        if (m_kind.threeD) l.Value(kSightZ, st.height);
    }
    l.Text(&TravObsRec::name, KnownName(st));
    return l;
}

// A target row of an inverse sheet, its differences taken from `from` (none without it).
VTravLine VTravSheet::InverseRow(int k, const VPt* from) const
{
    const TravObsRec* r = Row(m_main[k - m_kind.fixedRows]);
    if (!r) return {};
    VTravLine l;
    l.label = m_desc.rowLabel;
    l.at = r;
    l.to = r;
    l.Text(kTarget, ObsName(*r));
    if (from) l.Value(kDX, r->x - from->x).Value(kDY, r->y - from->y);
    return l;
}

VTravLine VTravSheet::Inverse(int k) const
{
    const TravPtRec& back = m_elm.known[0];
    const TravPtRec& st = m_elm.known[1];
    const VPt at = PosOf(st);
    if (k > 0) return InverseRow(k, &at);
    VTravLine l;
    l.Text(kStation, KnownName(st))
        .Text(kStationX, Known(st, &TravPtRec::x))
        .Text(kStationY, Known(st, &TravPtRec::y))
        .Text(kTarget, KnownName(back));
    if (VTravHasXY(back)) {
        l.Text(&TravObsRec::x, Known(back, &TravPtRec::x))
            .Text(&TravObsRec::y, Known(back, &TravPtRec::y))
            .Value(kDX, back.x - st.x)
            .Value(kDY, back.y - st.y)
            .Value(&TravObsRec::dist, std::hypot(back.x - st.x, back.y - st.y));
    }
    l.Text(&TravObsRec::dirAngle, Known(back, &TravPtRec::angle)).Value(&TravObsRec::hAngle, 0.0);
    return l;
}

VPt VTravSheet::ChainFrom(int k) const
{
    const int j = k - m_kind.fixedRows;
    if (j <= 0 || j > m_n) return PosOf(m_elm.known[1]);
    const TravObsRec& prev = m_rows[m_main[j - 1]];
    return VPt{prev.x, prev.y};
}

// A chain row's differences run from the computed row before it, whichever page that went to.
VTravLine VTravSheet::Chain(int k) const
{
    if (k == 0) return Inverse(0);
    const VPt from = ChainFrom(k);
    return InverseRow(k, &from);
}

// The station and its references as a free station's sheet shows them (FreeOf): what is given,
// and what is worked out from it only once that is given too. A first stored form kept no
// station, so its targets' results stand without differences from one.
VTravLine VTravSheet::InverseFree(int k) const
{
    const TravPtRec* known = m_elm.known;
    const TravPtRec& st = known[2];
    const bool located = (st.flags & TRAVPT_GIVEN) != 0;
    const VPt at = PosOf(st);
    if (k >= 2) return InverseRow(k, located ? &at : nullptr);
    const TravPtRec& ref = known[k];
    const bool given = (ref.flags & TRAVPT_GIVEN) != 0;
    VTravLine l;
    if (k == 0) {
        l.Text(kStation, KnownName(st));
        if (located) l.Text(kStationX, Known(st, &TravPtRec::x)).Text(kStationY, Known(st, &TravPtRec::y));
        // The angle at Ａ点 the targets' angles are turned from.
        if (given) l.Value(&TravObsRec::hAngle, 0.0);
    }
    l.Text(kTarget, KnownName(ref));
    if (given) {
        // A reference's measured distance, kept in its direction's place.
        l.Text(&TravObsRec::x, Known(ref, &TravPtRec::x))
            .Text(&TravObsRec::y, Known(ref, &TravPtRec::y))
            .Text(&TravObsRec::dist, Known(ref, &TravPtRec::angle));
    }
    if (located && given) {
        l.Value(kDX, ref.x - st.x)
            .Value(kDY, ref.y - st.y)
            .Text(&TravObsRec::dirAngle, Text(kKnownDirection, VGetAngle(st.x, st.y, ref.x, ref.y)));
    }
    return l;
}
