/*
 * Works out directions, chainages and circle centres along an alignment of fixed points, and turns
 * them into figure shapes and table rows. ArcPart and ClothoidPart hand new shapes to the figure,
 * their turn taken from dir. VVertFixStartRows makes the first rows, and the table from
 * VVertFixPtsTable decides cell by cell how a row shows.
 */
#include "VertAlign.h"

#include "VArc.h"
#include "VCalcFig.h"
#include "VCalcSheet.h"
#include "VClo.h"
#include "VClothoid.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"
#include "VSurvCompElm.h"

#include <cmath>
#include <vector>

void VVertAlign::SetLeft(bool left)
{
    if (left)
        dir |= VERT_DIR_LEFT;
    else
        dir &= static_cast<BYTE>(~VERT_DIR_LEFT);
}

// fix is indexed without a check, so the start and IP entries must exist before this is called.
double VVertAlign::StartDir() const
{
    const VertFixPt& s = fix[VERT_FIX_START];
    if (IsAngle()) return s.angle;
    return VGetAngle(s.x, s.y, fix[VERT_FIX_IP].x, fix[VERT_FIX_IP].y);
}

VPt VVertAlign::Ahead() const
{
    const VertFixPt& s = fix[VERT_FIX_START];
    if (!IsAngle()) return VPt{fix[VERT_FIX_IP].x, fix[VERT_FIX_IP].y};
    return VPt{s.x + 10.0 * std::cos(s.angle), s.y + 10.0 * std::sin(s.angle)};
}

double VVertAlign::Chainage(const CString& station) const { return VCloKyoriL(interval, station, nullptr, nullptr); }

VPt VVertCircleCentre(const VPt& start, double dir, double R, double side)
{
    // The centre lies a quarter turn to the side of dir: from (0, 0) with dir 0 and R 50 it is (0,
    // 50) for side +1 and (0, -50) for side -1.
    const double a = dir + side * VGetPi(0.5);
    return VPt{start.x + R * std::cos(a), start.y + R * std::sin(a)};
}

void VVertAlign::ArcPart(VCalcFig* fig, const VPt& at, const double& dir, const double& R, const VPt& from,
                         const VPt& to) const
{
    const VPt c = VVertCircleCentre(at, dir, R, Side());
    // The drawn radius is measured from the centre to the end point, so the arc meets that point;
    // R only places the centre.
    fig->Shape(VCALCFIG_ARC,
               new VArc(c.x, c.y, VGetDist(c.x, c.y, to.x, to.y), VGetAngle(c.x, c.y, from.x, from.y),
                        VGetAngle(c.x, c.y, to.x, to.y), static_cast<unsigned char>(IsLeft() ? 0 : 1)),
               VCMDCALCPRINT_LINE1);
}

void VVertAlign::ClothoidPart(VCalcFig* fig, const VertFixPt& from, const VertFixPt& to, const double& A,
                              const double& r0) const
{
    const bool out = r0 > 0.0;
    // A radius r0 flips the turn flag: a left curve gives 1 when leaving the tangent and 0 when
    // running out, a right curve 0 and 1.
    auto* c = new VClothoid(from.x, from.y, Chainage(from.station), Chainage(to.station), from.angle, A, r0,
                            IsLeft() != out ? 1 : 0);
    if (out) c->flags = static_cast<BYTE>(c->flags | 0x02);
    fig->Shape(VCALCFIG_CLOTHOID, c, VCMDCALCPRINT_LINE1);
}

VCalcTable<VVertFixRow> VVertFixPtsTable(VSurvCompElm& e)
{
    // The printed list's base widths, in eighths of the row height.
    const double widths[] = {30, 40, 40, 30, 30, 30};
    VCalcTable<VVertFixRow> t;
    std::vector<const VCalcFieldDesc*> of;
    for (const VCalcField<VertFixPt>& f : VVertFixTable()) {
        if (!f.HasColumn()) continue;
        VCalcTableCol<VVertFixRow> c =
            VCalcColOf<VVertFixRow, VertFixPt>(e, f, [](const VVertFixRow& r) { return r.p; });
        if (f.kind == VCalcFieldKind::Text)
            c = c.Text(
                [](const VVertFixRow& r, int) { return r.station ? *r.station : VVertStationLabel(r.p->station); });
        // of.size() is the index of the column being added, so widths pair with the fields that
        // have a column, of which there may be at most six.
        t.cols.push_back(c.Width(widths[of.size()], f.kind == VCalcFieldKind::Coord ? 0 : -1));
        of.push_back(&f);
    }
    // of is copied in because the table outlives this call. The order of the tests matters: a
    // label shows even without a point, and on the sheet a name shows whatever r.show says.
    t.cell = [of](const VVertFixRow& r, int c, bool sheet) -> VCalcTableCell {
        const VCalcFieldDesc& f = *of[static_cast<size_t>(c)];
        if (f.kind == VCalcFieldKind::Label) return VCalcTableCell::Label(r.label);
        if (!r.p) return VCalcShow::Absent;
        if (sheet && f.kind == VCalcFieldKind::Name) return VCalcShow::Text;
        return r.show ? r.show(f) : VCalcShow::Text;
    };
    t.htmlOnlyRows = [](const VVertFixRow& r) { return r.htmlOnly; };
    t.csvOnlyRows = [](const VVertFixRow& r) { return r.csvOnly; };
    t.labelStyle = VCALCSHEET_ROW;
    return t;
}

std::vector<VVertFixRow> VVertFixStartRows(const VVertAlign& a, const char* start, bool sheet)
{
    // The rows point into a.fix, so they hold only while a lives and its fix is not resized.
    std::vector<VVertFixRow> rows;
    // The IP is a position only.
    if (!a.IsAngle() || sheet)
        rows.push_back({"IP", a.IsAngle() ? nullptr : &a.fix[VERT_FIX_IP], [](const VCalcFieldDesc& f) {
                            return f.kind == VCalcFieldKind::Name || f.kind == VCalcFieldKind::Coord
                                       ? VCalcShow::Text
                                       : VCalcShow::Absent;
                        }});
    rows.push_back({start, &a.fix[VERT_FIX_START]});
    return rows;
}
