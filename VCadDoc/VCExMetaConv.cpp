/*
 * Turns an enhanced metafile into drawing elements in two passes. Play walks the records in file
 * order, and Record either changes the drawing state in m_cur (pen, brush, font, mapping, path) or
 * makes an entry: a shape with a copy of the pen and brush of that moment. Add, or Text for
 * strings, brings the shape to paper coordinates and drops it if it lies too far out. Assemble
 * then maps widths, colours, lines and fonts to the nearest table entries of the drawing and joins
 * path entries into single outlines. It takes the shapes out of the entries, so it has to come
 * after Play and works once per play.
 */
#include "VCExMetaConv.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCExImageFile.h"
#include "VCImage.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGJoin.h"
#include "VGdbAttr.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShape.h"
#include "VString.h"
#include "VTextCodec.h"

#include <QDir>
#include <QString>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A record can be as short as 8 bytes, so a big file could hold a huge number of them. Play stops
// after 1,048,576 and keeps what it has made so far.
constexpr int kMaxRecords = 1 << 20;

// Bounds-checked little-endian reads of one record.
struct Rd {
    const BYTE* p;
    std::size_t n;
    // Offsets come from the file and may be near the top of their range, so off + len is never
    // formed. Testing off first keeps n - off from wrapping: with n = 100, a 4-byte read passes at
    // 96 and fails at 97.
    bool Has(std::size_t off, std::size_t len) const { return off <= n && len <= n - off; }
    std::int32_t I32(std::size_t off) const
    {
        // A field outside the record reads as 0 rather than failing, so a caller that must tell a
        // missing field from a zero one tests the size itself. The copy also works at an unaligned
        // offset.
        std::int32_t v = 0;
        if (Has(off, 4)) std::memcpy(&v, p + off, 4);
        return v;
    }
    std::uint32_t U32(std::size_t off) const { return static_cast<std::uint32_t>(I32(off)); }
    std::int16_t I16(std::size_t off) const
    {
        std::int16_t v = 0;
        if (Has(off, 2)) std::memcpy(&v, p + off, 2);
        return v;
    }
    float F32(std::size_t off) const
    {
        float v = 0;
        if (Has(off, 4)) std::memcpy(&v, p + off, 4);
        // A NaN or an infinity would spread through every point a matrix touches, so it is read as
        // 0.
        return std::isfinite(v) ? v : 0.0f;
    }
    VPt Pt(std::size_t off, int small) const
    {
        // A small point takes 4 bytes and a full one 8. The step a caller uses between points has
        // to agree with this flag.
        return small ? VPt{static_cast<double>(I16(off)), static_cast<double>(I16(off + 2))}
                     : VPt{static_cast<double>(I32(off)), static_cast<double>(I32(off + 4))};
    }
};

struct PtI {
    std::int32_t x = 0, y = 0;
};

VPt ToPt(const PtI& p) { return VPt{static_cast<double>(p.x), static_cast<double>(p.y)}; }

// A converted element must fit on a sheet of paper, give or take: one a hundred metres across is
// from a damaged metafile, and drawing or hatching it would hold the program up.
constexpr double kMaxPaper = 100000.0;

bool FitsPaper(const VShape* shape)
{
    // The limit holds for each coordinate, not for the size: a tiny shape at x = 100001 is refused
    // as well. So is a null shape or one that yields no box.
    VRect box;
    if (!shape || !VShapeToVRect(shape, &box)) return false;
    for (double v : {box.x1, box.y1, box.x2, box.y2})
        if (!std::isfinite(v) || std::fabs(v) > kMaxPaper) return false;
    return true;
}

} // namespace

// One object created by the metafile, held in m_objects under the index the file gave it until
// Delete. The type decides which of the other fields are filled.
struct MtoVUtilMan::ObjLog {
    std::uint32_t index = 0;
    int type = 0; // 1 pen, 2 extended pen, 4 brush, 5 font, 6 palette
    int style = 0, width = 0, brushStyle = 0, hatch = 0;
    COLORREF color = 0;
    // Font: height, width, weight, italic and the face.
    int fHeight = 0, fWidth = 0, fWeight = 0;
    BYTE fItalic = 0;
    CString face;
};

// The whole drawing state, copied and put back as one block by the save and restore records.
// Created objects and finished entries live outside it, so a restore brings back neither a deleted
// object nor an earlier list of entries.
struct MtoVUtilMan::State {
    std::int32_t devPx[2] = {0, 0};
    std::int32_t devMm[2] = {0, 0};
    int mapMode = 1;
    std::int32_t winExt[2] = {0, 0}, winOrg[2] = {0, 0}, vpExt[2] = {0, 0}, vpOrg[2] = {0, 0};
    // Select copies the pen's values into the state; the index is kept just so that Delete can
    // tell whether the deleted pen is the selected one. The brush and font indices serve the same
    // end.
    std::uint32_t penIndex = 0;
    // Style 5 stands for no outline and brush style 1 for no fill; an entry with both is skipped
    // by Assemble.
    int penStyle = 5, penWidth = 1;
    COLORREF penColor = 0;
    std::uint32_t brushIndex = 0;
    int brushStyle = 1;
    COLORREF brushColor = 0;
    int hatch = 0;
    std::uint32_t fontIndex = 0;
    bool hasFont = false;
    ObjLog font;
    UINT prevAlign = 0, align = 0;
    COLORREF textColor = 0;
    bool paletteSelected = false;
    std::uint32_t paletteIndex = 0;
    int clockwise = 0;
    // The world matrix is applied to shapes only while this is not 0.
    int worldApply = 0;
    VMatrix world;
    // Set by a move inside a path and used up by CloseFigure: a figure can be closed only after a
    // move has given it a start.
    int figurePending = 0;
    PtI figureStart, cur;
    // A rectangle held back as left, top, right, bottom. EndPath turns it into an entry unless
    // accEmpty is set.
    std::int32_t acc[4] = {0, 0, 0, 0};
    bool accEmpty = true;
    BYTE inPath = 0;
    // 0 for separate texts, 1 after the marker text, 2 once a label has begun and later texts are
    // appended to it. A move sets it back to 0.
    BYTE textCont = 0;
};

MtoVEntry::MtoVEntry() = default;
MtoVEntry::~MtoVEntry() = default;
MtoVEntry::MtoVEntry(MtoVEntry&&) noexcept = default;
MtoVEntry& MtoVEntry::operator=(MtoVEntry&&) noexcept = default;

// m_cur is never null from here on: a restore replaces it only when a saved state exists. The
// other methods rely on this and do not test it.
MtoVUtilMan::MtoVUtilMan() : m_cur(std::make_unique<State>()) {}
MtoVUtilMan::~MtoVUtilMan() = default;

int MtoVUtilMan::Play(const BYTE* data, std::size_t size)
{
    if (!data || size < 88) return 0;
    Rd head{data, size};
    // The first record must be a header of type 1 with the metafile signature at offset 40.
    // Otherwise 0 is returned, which the caller takes as not a metafile.
    if (head.U32(0) != 1 || head.U32(40) != 0x464D4520) return 0;
    std::size_t at = 0;
    int count = 0;
    while (at + 8 <= size && count < kMaxRecords) {
        Rd r{data + at, size - at};
        const std::uint32_t type = r.U32(0), len = r.U32(4);
        // A size that is not a whole number of words, too small or past the end stops the play:
        // nothing after it can be found.
        if (len < 8 || (len & 3) != 0 || len > size - at) break;
        // The record gets its own length, not the rest of the file, so no field can be read from
        // the record after it.
        Record(static_cast<int>(type), data + at, len);
        ++count;
        at += len;
        // The end record is played and counted too; bytes after it are ignored.
        if (type == 14) break;
    }
    return count;
}

MtoVEntry MtoVUtilMan::WithPen() const
{
    // The values are copied, so selecting another pen later leaves this entry as it is. Only
    // EndPath rewrites them, for entries of a path.
    MtoVEntry e;
    e.penStyle = m_cur->penStyle;
    e.penWidth = m_cur->penWidth;
    e.penColor = m_cur->penColor;
    e.pathFlags = m_cur->inPath ? MTOV_INPATH : 0;
    return e;
}

MtoVEntry MtoVUtilMan::WithPenBrush() const
{
    MtoVEntry e = WithPen();
    e.brushStyle = m_cur->brushStyle;
    e.brushColor = m_cur->brushColor;
    e.hatch = m_cur->hatch;
    return e;
}

VMatrix MtoVUtilMan::MapMatrix() const
{
    const State& s = *m_cur;
    VMatrix m;
    // Millimetres per device pixel are known only if all four sizes are non-zero, which also rules
    // out a division by zero. A device of 1000 pixels and 250 mm gives 0.25.
    const bool dev = s.devPx[0] && s.devPx[1] && s.devMm[0] && s.devMm[1];
    const double sx = dev ? static_cast<double>(s.devMm[0]) / s.devPx[0] : 1.0;
    const double sy = dev ? static_cast<double>(s.devMm[1]) / s.devPx[1] : 1.0;
    switch (s.mapMode) {
    case 1:
        // Device y runs down and paper y runs up, hence the minus sign.
        if (dev) m.Scale(sx, -sy);
        break;
    // Modes 2 to 5 have fixed units: 0.1 mm, 0.01 mm, 0.01 inch and 0.001 inch. They need no
    // device size, and their y already runs up.
    case 2: m.Scale(0.1); break;
    case 3: m.Scale(0.01); break;
    case 4: m.Scale(0.254); break;
    case 5: m.Scale(0.0254); break;
    case 6:
    case 7:
        if (dev) m.Scale(sx, sy);
        break;
    case 8:
        // The order matters: window origin off, scale, viewport origin on, flip y, then pixels to
        // millimetres. With window origin 0, extents 1000 to 500, viewport origin 10 and 0.25 mm a
        // pixel, x = 200 becomes 100, then 110, then 27.5 mm. A zero extent leaves the scale out.
        m.Move(-s.winOrg[0], -s.winOrg[1]);
        if (s.winExt[0] && s.winExt[1] && s.vpExt[0] && s.vpExt[1])
            m.Scale(static_cast<double>(s.vpExt[0]) / s.winExt[0], static_cast<double>(s.vpExt[1]) / s.winExt[1]);
        m.Move(s.vpOrg[0], s.vpOrg[1]);
        m.MirrorY(0.0);
        if (dev) m.Scale(sx, sy);
        break;
    default: break;
    }
    return m;
}

void MtoVUtilMan::Add(MtoVEntry e)
{
    // Takes a shape in logical units. The world matrix goes first and the mapping second;
    // CloseFigure and Text repeat the same order, so a change here has to be made there too.
    if (!e.shape) return;
    if (m_cur->worldApply) e.shape->Matrix(m_cur->world);
    const VMatrix m = MapMatrix();
    // An ellipse with equal radii becomes a true circle, tested before the mapping: corners (0, 0)
    // and (20, 20) give centre (10, 10) and radius 10. One that the world matrix has tilted stays
    // an ellipse.
    if (e.shape->GetID() == VShapeIDEllipse) {
        auto* el = static_cast<VEllipse*>(e.shape.get());
        const double rx = std::fabs(el->corner2.x - el->corner1.x) / 2.0,
                     ry = std::fabs(el->corner2.y - el->corner1.y) / 2.0;
        if (std::fabs(rx - ry) < 1e-4 && std::fabs(el->tilt) < 1e-12)
            e.shape = std::make_unique<VCircle>(
                VPt{(el->corner1.x + el->corner2.x) / 2.0, (el->corner1.y + el->corner2.y) / 2.0}, rx);
    }
    e.shape->Matrix(m);
    const int id = e.shape->GetID();
    if ((id == VShapeIDEllipse || id == VShapeIDEllipseArc) && m_cur->mapMode != 1) {
        // Mapping modes with y up take the ellipse's tilt the other way round.
        VPoly outline;
        if (VShapeToVPoly(e.shape.get(), &outline)) {
            VPt c{0, 0};
            const int n = outline.GetPtNum();
            // The mean of the outline's points serves as the centre of the turn, so the shape is
            // turned in place and not round the origin.
            for (int i = 0; i < n; ++i) c = VPt{c.x + outline.Pt(i)->x / n, c.y + outline.Pt(i)->y / n};
            VMatrix t;
            t.Move(-c.x, -c.y);
            // Twice the angle, because the world matrix has already turned the shape once: for 30
            // degrees the extra turn is -60.
            t.Turn(-2.0 * m_cur->world.GetAngle());
            t.Move(c.x, c.y);
            if (std::fabs(m_cur->world.GetAngle()) > 1e-12) e.shape->Matrix(t);
        }
    }
    if (!FitsPaper(e.shape.get())) return;
    m_entries.push_back(std::move(e));
}

void MtoVUtilMan::Poly(const BYTE* p, std::size_t size, int type)
{
    Rd r{p, size};
    const int small = type >= 85;
    // The 16-bit kinds fold onto the 32-bit ones, so the code below tests one number: 3 is a
    // closed polygon, 4 an open polyline, 2 and 5 are Bezier curves, and 5 and 6 start at the
    // current point.
    const int base = small ? type - 83 : type; // 85..89 -> 2..6
    const int fromCur = base == 5 || base == 6;
    const std::uint32_t count = r.U32(24);
    const std::size_t step = small ? 4 : 8;
    // The count is compared by division, as count * step could overflow. A record of 44 bytes with
    // 8-byte points has room for (44 - 28) / 8 = 2. The test of 28 comes first so that size - 28
    // cannot wrap.
    if (!r.Has(28, 0) || count > (size - 28) / step) return;
    const bool bezier = base == 2 || base == 5;
    std::vector<VPt> pts;
    if (fromCur) pts.push_back(ToPt(m_cur->cur));
    for (std::uint32_t i = 0; i < count; ++i) {
        const VPt q = r.Pt(28 + i * step, small);
        if (!pts.empty() && pts.back().x == q.x && pts.back().y == q.y) continue;
        pts.push_back(q);
    }
    // Only the kinds that start at the current point move it. This is done before Add, so the
    // point moves on even if the shape is then refused as too far out.
    if (fromCur && count > 0) {
        const VPt last = r.Pt(28 + (count - 1) * step, small);
        m_cur->cur = PtI{static_cast<std::int32_t>(last.x), static_cast<std::int32_t>(last.y)};
    }
    if (pts.empty()) return;
    if (bezier) {
        auto bz = std::make_unique<VBezier>();
        bz->mode = 1;
        for (const VPt& q : pts) bz->AddPt(q, 0);
        MtoVEntry e = WithPen();
        e.shape = std::move(bz);
        Add(std::move(e));
        return;
    }
    auto poly = std::make_unique<VPoly>();
    poly->closed = base == 3 ? 1 : 0;
    for (const VPt& q : pts) poly->AddPt(q);
    // A closed polygon joins its last point to its first by itself, so a repeated start point
    // would add a side of zero length. A square given as 5 points is kept as 4.
    if (poly->closed && poly->GetPtNum() >= 2 && *poly->Pt(0) == *poly->Pt(poly->GetPtNum() - 1))
        poly->DelPt(poly->GetPtNum() - 1);
    MtoVEntry e = WithPenBrush();
    e.shape = std::move(poly);
    Add(std::move(e));
}

void MtoVUtilMan::PolyPoly(const BYTE* p, std::size_t size, int type)
{
    Rd r{p, size};
    const int small = type >= 90;
    const int closed = type == 8 || type == 91;
    const std::uint32_t polys = r.U32(24), total = r.U32(28);
    const std::size_t step = small ? 4 : 8;
    // The table of point counts starts at byte 32 and the points follow it, so both numbers are
    // checked against the room left before anything is read.
    if (size < 32 || polys > (size - 32) / 4) return;
    const std::size_t ptsAt = 32 + static_cast<std::size_t>(polys) * 4;
    if (total > (size - ptsAt) / step) return;
    std::size_t k = 0;
    for (std::uint32_t i = 0; i < polys; ++i) {
        const std::uint32_t n = r.U32(32 + i * 4);
        // k never passes total, so the subtraction cannot wrap. A count that asks for more points
        // than remain ends the record; polygons added before it stay.
        if (n > total - k) return;
        auto poly = std::make_unique<VPoly>();
        poly->closed = static_cast<BYTE>(closed);
        for (std::uint32_t j = 0; j < n; ++j, ++k) {
            const VPt q = r.Pt(ptsAt + k * step, small);
            // Skipping a repeated point still advances k through the loop header, so the next
            // polygon starts at the right place.
            if (poly->GetPtNum() > 0 && *poly->Pt(poly->GetPtNum() - 1) == q) continue;
            poly->AddPt(q);
        }
        if (closed && poly->GetPtNum() >= 2 && *poly->Pt(0) == *poly->Pt(poly->GetPtNum() - 1))
            poly->DelPt(poly->GetPtNum() - 1);
        if (poly->GetPtNum() == 0) continue;
        MtoVEntry e = WithPenBrush();
        e.shape = std::move(poly);
        Add(std::move(e));
    }
}

void MtoVUtilMan::Rect(double l, double t, double rr, double b)
{
    // The corners may come in any order and are sorted here. Besides the rectangle records, a held
    // rectangle and a bitmap record without a bitmap arrive this way.
    auto rect = std::make_unique<VRectAng>(std::min(l, rr), std::min(t, b), std::max(l, rr), std::max(t, b), 0.0);
    MtoVEntry e = WithPenBrush();
    e.shape = std::move(rect);
    Add(std::move(e));
}

void MtoVUtilMan::Arc(const BYTE* p, std::size_t size, int type)
{
    Rd r{p, size};
    if (size < 40) return;
    const double l = std::min(r.I32(8), r.I32(16)), rgt = std::max(r.I32(8), r.I32(16));
    const double t = std::min(r.I32(12), r.I32(20)), b = std::max(r.I32(12), r.I32(20));
    const VPt c{(l + rgt) / 2.0, (t + b) / 2.0};
    const double rx = (rgt - l) / 2.0, ry = (b - t) / 2.0;
    const VPt s = r.Pt(24, 0), e = r.Pt(32, 0);
    // The two radial points give directions only and need not lie on the curve; the angles are
    // measured to them from the centre of the box.
    const double a1 = VGGetAngle(c, s), a2 = VGGetAngle(c, e);
    const int ccw = type == 55 ? m_cur->clockwise : !m_cur->clockwise;
    // Text mode wants equal radii, while the other modes let them differ by up to 2 units: radii
    // 100 and 101.5 there make a circular arc of radius 100.
    const bool circular = m_cur->mapMode == 1 ? std::fabs(rx - ry) < 1e-12 : std::fabs(rx - ry) <= 2.0;
    std::unique_ptr<VShape> arc;
    if (circular)
        arc = std::make_unique<VArc>(c, rx, a1, a2, ccw);
    else
        arc = std::make_unique<VEllipseArc>(c, rx, ry, a1, a2, static_cast<unsigned char>(ccw), 0.0);
    // A pie with equal radii becomes one closed polygon of centre, start and end, so it can carry
    // a fill. Its side 1, from start to end, is bent into the arc through a middle point.
    if (type == 47 && std::fabs(rx - ry) < 1e-12) {
        auto poly = std::make_unique<VPoly>();
        poly->AddPt(c);
        poly->AddPt(s);
        poly->AddPt(e);
        poly->closed = 1;
        // The segment from the start to the end radial point is the arc.
        VPt m0 = s;
        {
            // The sweep is brought above 0 before it is halved. From 270 to 90 degrees
            // counter-clockwise it is -180, then 180, which puts the middle at 360, straight right
            // of the centre. Equal angles give a full turn.
            double sweep = ccw ? a2 - a1 : a1 - a2;
            while (sweep <= 0) sweep += 2.0 * M_PI;
            const double am = ccw ? a1 + sweep / 2.0 : a1 - sweep / 2.0;
            m0 = VPt{c.x + rx * std::cos(am), c.y + rx * std::sin(am)};
        }
        poly->SetHalf(1, m0);
        MtoVEntry en = WithPenBrush();
        en.shape = std::move(poly);
        Add(std::move(en));
        return;
    }
    MtoVEntry en = WithPen();
    en.shape = std::move(arc);
    Add(std::move(en));
    // A pie with unequal radii gets this far and is made of an elliptical arc and two straight
    // lines to the centre, each an entry of its own.
    if (type == 47) {
        MtoVEntry l1 = WithPen();
        l1.pathFlags = 0;
        l1.shape = std::make_unique<VLine>(e, c);
        Add(std::move(l1));
        MtoVEntry l2 = WithPen();
        l2.shape = std::make_unique<VLine>(c, s);
        Add(std::move(l2));
    }
    if (type == 55) m_cur->cur = PtI{static_cast<std::int32_t>(e.x), static_cast<std::int32_t>(e.y)};
}

void MtoVUtilMan::Select(std::uint32_t index)
{
    State& s = *m_cur;
    // Created objects are looked up first, and their values are copied into the state. An index
    // that is neither here nor one of the two stock objects below changes nothing.
    for (const auto& o : m_objects) {
        if (o->index != index) continue;
        switch (o->type) {
        case 1: s.penIndex = index, s.penStyle = o->style, s.penWidth = o->width, s.penColor = o->color; break;
        case 2:
            s.penIndex = index, s.penStyle = o->style, s.penWidth = o->width, s.penColor = o->color;
            if (o->brushStyle != 0) s.brushIndex = index, s.brushStyle = o->brushStyle, s.hatch = o->hatch;
            break;
        case 4: s.brushIndex = index, s.brushStyle = o->style, s.brushColor = o->color, s.hatch = o->hatch; break;
        case 5: s.fontIndex = index, s.font = *o, s.hasFont = true; break;
        case 6: s.paletteSelected = true, s.paletteIndex = index; break;
        default: break;
        }
        return;
    }
    // Indices with the top bit set name stock objects that no record creates. These two are the
    // empty pen and the empty brush, stored as the styles 5 and 1 that mean nothing to draw.
    if (index == 0x80000008u) s.penIndex = 0, s.penStyle = 5, s.penWidth = 1, s.penColor = 0;
    if (index == 0x80000005u) s.brushIndex = 0, s.brushStyle = 1, s.brushColor = 0, s.hatch = 0;
}

void MtoVUtilMan::Delete(std::uint32_t index)
{
    State& s = *m_cur;
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if ((*it)->index != index) continue;
        const int type = (*it)->type;
        // Deleting the selected object puts defaults in its place: a plain pen of width 1 in
        // colour 0, or no fill. Entries already made and saved states keep their own copies.
        if ((type == 1 || type == 2) && s.penIndex == index) s.penStyle = 0, s.penWidth = 1, s.penColor = 0;
        if (type == 4 && s.brushIndex == index) s.brushStyle = 1, s.brushColor = 0, s.hatch = 0;
        if (type == 5 && s.fontIndex == index) s.hasFont = false;
        if (type == 6 && s.paletteIndex == index) s.paletteSelected = false;
        // The erase makes the iterator invalid, so the method has to return at once.
        m_objects.erase(it);
        return;
    }
}

void MtoVUtilMan::EndPath(int type)
{
    State& s = *m_cur;
    // The held rectangle must become an entry while inPath is still set, or it would not be marked
    // as part of the path.
    if (!s.accEmpty) {
        s.accEmpty = true;
        Rect(s.acc[0], s.acc[1], s.acc[2], s.acc[3]);
    }
    if (!m_entries.empty() && (m_entries.back().pathFlags & MTOV_INPATH)) m_entries.back().pathFlags |= MTOV_PATHEND;
    s.inPath = 0;
    // Record 60 just ends the path. The painting records 62 (fill), 64 (outline) and 63 (both) go
    // on to give the path its final look.
    if (type == 60 || m_entries.empty() || !(m_entries.back().pathFlags & MTOV_PATHEND)) return;
    const BYTE add = type == 62 ? MTOV_FILLED : type == 64 ? MTOV_STROKED : (MTOV_FILLED | MTOV_STROKED);
    // A path is painted with the pen and brush selected now, not those in force when its parts
    // were drawn, so the earlier copies are overwritten.
    auto apply = [&](MtoVEntry& e) {
        e.pathFlags |= add;
        e.penStyle = s.penStyle, e.penWidth = s.penWidth, e.penColor = s.penColor;
        e.brushStyle = s.brushStyle, e.brushColor = s.brushColor, e.hatch = s.hatch;
    };
    apply(m_entries.back());
    // Walks back from the last entry but one to the end of the path before it. The index is tested
    // before it is lowered: three entries give 1 and 0, and a single entry gives no pass at all.
    for (std::size_t i = m_entries.size() - 1; i-- > 0;) {
        MtoVEntry& e = m_entries[i];
        if (!(e.pathFlags & MTOV_INPATH) || (e.pathFlags & MTOV_PATHEND)) break;
        apply(e);
    }
}

void MtoVUtilMan::CloseFigure()
{
    State& s = *m_cur;
    if (m_entries.empty() || !s.figurePending) {
        s.figurePending = 0;
        return;
    }
    s.figurePending = 0;
    MtoVEntry& last = m_entries.back();
    const int id = last.shape ? last.shape->GetID() : 0;
    if (id == VShapeIDPoly || id == VShapeIDBezier || id == VShapeIDSpline) {
        // The last shape is already on paper while the start point is still in logical units, so
        // the point goes through the same two matrices before it is appended.
        VPt f = ToPt(s.figureStart);
        if (s.worldApply) f *= s.world;
        f *= MapMatrix();
        if (id == VShapeIDPoly) {
            static_cast<VPoly*>(last.shape.get())->AddPt(f);
            // The appended point repeats the start of the figure; Assemble drops it when it sets
            // the outline closed.
            last.pathFlags |= MTOV_CLOSED;
        } else if (id == VShapeIDBezier) {
            static_cast<VBezier*>(last.shape.get())->AddPt(f, 0);
        }
        return;
    }
    // After other shapes the gap is closed by a line of its own. It is built in logical units
    // because Add does the mapping.
    MtoVEntry e = WithPen();
    e.shape = std::make_unique<VLine>(ToPt(s.cur), ToPt(s.figureStart));
    e.pathFlags |= MTOV_CLOSED;
    Add(std::move(e));
    s.cur = s.figureStart;
}

void MtoVUtilMan::Text(const BYTE* p, std::size_t size, std::size_t at, int wide)
{
    Rd r{p, size};
    // The text block lies at the given offset, but the offset of the characters inside it counts
    // from the start of the record.
    if (!r.Has(at, 40)) return;
    const VPt ref = r.Pt(at, 0);
    const std::uint32_t nChars = r.U32(at + 8), off = r.U32(at + 12);
    CString text;
    if (wide) {
        // Wide text that claims more characters than the record holds is left out, whereas narrow
        // text is cut to the bytes that remain. Both end at the first zero character.
        if (nChars > 0 && r.Has(off, 0) && nChars <= (size - off) / 2) {
            std::u16string u(nChars, u'\0');
            std::memcpy(&u[0], p + off, nChars * 2u);
            const std::size_t z = u.find(u'\0');
            if (z != std::u16string::npos) u.resize(z);
            text = VFromQString(QString::fromStdU16String(u));
        }
    } else if (nChars > 0 && r.Has(off, 0)) {
        const std::size_t n = std::min<std::size_t>(nChars, size - off);
        std::size_t len = 0;
        while (len < n && p[off + len] != 0) ++len;
        text = CString(std::string(reinterpret_cast<const char*>(p + off), len).c_str());
    }
    if (text.GetLength() > 259) text = text.Left(259);
    State& s = *m_cur;
    if (text.IsEmpty()) return;
    // A text of the single character 2 draws nothing: it announces that the next text starts a
    // label and those after it continue it.
    if (text.GetLength() == 1 && text.GetString()[0] == 2) {
        s.textCont = 1;
        return;
    }
    if (s.textCont == 2 && !m_entries.empty() && m_entries.back().shape &&
        m_entries.back().shape->GetID() == VShapeIDString) {
        auto* str = static_cast<VString*>(m_entries.back().shape.get());
        // Continued texts are lines of one label, not a document.
        if (str->text.GetLength() + text.GetLength() <= 4096) str->text += text;
        return;
    }
    MtoVEntry e = WithPenBrush();
    // Text is drawn in the text colour whatever the pen, so an empty pen is replaced. With no
    // brush either, Assemble would skip the entry and the text would be lost.
    e.penStyle = s.penStyle == 5 ? 0 : s.penStyle;
    e.penColor = s.textColor;
    const double bh = std::fabs(static_cast<double>(r.I32(20)) - r.I32(12));
    double h = bh, w = bh;
    if (s.hasFont) {
        e.face = s.font.face;
        // The font height may be negative, so its absolute value counts. A font width of 10 gives
        // 20, and a width of 0 takes the height. Without a font both come from the height of the
        // record's box.
        h = std::fabs(static_cast<double>(s.font.fHeight));
        w = s.font.fWidth ? std::fabs(2.0 * s.font.fWidth) : h;
        e.italic = s.font.fItalic ? 1 : 0;
        e.bold = s.font.fWeight > 400 ? 1 : 0;
    }
    const double w0 = std::fabs(static_cast<double>(r.I32(16)) - r.I32(8));
    // The reference point by the alignment, moved to the base line's start; "down" is +y in the
    // modes that run y downwards and -y in the metric ones.
    const double down = (s.mapMode >= 2 && s.mapMode <= 5) ? -1.0 : 1.0;
    VPt p1 = ref;
    const UINT hor = s.align & 6, ver = s.align & 24;
    // The box width w0 shifts the start: with w0 = 80, right alignment moves it left by 80 and
    // centring by 40. Top alignment moves it down by one text height.
    if (hor == 2) p1.x -= w0;
    if (hor == 6) p1.x -= w0 / 2.0;
    if (ver == 0) p1.y += down * h;
    auto str = std::make_unique<VString>();
    str->text = text;
    str->p1 = p1;
    str->p2 = VPt{p1.x + (w0 > 0 ? w0 : w), p1.y};
    str->prm.height = h;
    str->prm.width = w;
    str->prm.charSpace = 0;
    str->prm.hAlign = 0;
    str->prm.vAlign = 1;
    e.shape = std::move(str);
    if (s.worldApply) e.shape->Matrix(s.world);
    e.shape->Matrix(MapMatrix());
    if (!FitsPaper(e.shape.get())) return;
    m_entries.push_back(std::move(e));
    // Only a label that was really stored opens the run; otherwise later texts would be appended
    // to some older string.
    if (s.textCont == 1) s.textCont = 2;
}

void MtoVUtilMan::Bitmap(const BYTE* p, std::size_t size, int type)
{
    Rd r{p, size};
    std::int32_t x, y, cx, cy;
    std::uint32_t offBmi, cbBmi, offBits, cbBits;
    if (type == 81) {
        if (size < 80) return;
        // Record 81 keeps its target size at the end of the fixed part and the bitmap offsets
        // earlier, unlike 76 and 77, so each layout has its own size test and offsets.
        x = r.I32(24), y = r.I32(28), cx = r.I32(72), cy = r.I32(76);
        offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
    } else {
        if (size < 100) return;
        x = r.I32(24), y = r.I32(28), cx = r.I32(32), cy = r.I32(36);
        offBmi = r.U32(84), cbBmi = r.U32(88), offBits = r.U32(92), cbBits = r.U32(96);
        if (type == 76) m_cur->world = VMatrix(r.F32(52), r.F32(60), r.F32(56), r.F32(64), r.F32(68), r.F32(72));
    }
    // The sum is done in double because x + cx can overflow 32 bits. A negative size means a
    // mirrored target: x = 100 and cx = -30 give 70 to 100.
    const double l = std::min<double>(x, static_cast<double>(x) + cx),
                 rr = std::max<double>(x, static_cast<double>(x) + cx);
    const double t = std::min<double>(y, static_cast<double>(y) + cy),
                 b = std::max<double>(y, static_cast<double>(y) + cy);
    // With no bitmap there is nothing to copy, and the record stands for a rectangle painted with
    // the current brush.
    if (offBmi == 0) {
        Rect(l, t, rr, b);
        return;
    }
    // The header and the bits may lie apart in the record, so each range is checked by itself. A
    // bitmap header takes at least 40 bytes.
    if (!r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits) || cbBmi < 40) return;
    // The header and table followed by the bits, as one packed bitmap.
    std::vector<BYTE> packed(p + offBmi, p + offBmi + cbBmi);
    packed.insert(packed.end(), p + offBits, p + offBits + cbBits);
    const QImage img = VCExPackedDibToImage(packed.data(), packed.size());
    if (img.isNull()) return;
    // The image reaches the element through a file. This object deletes that file when it is
    // destroyed, so it has to live until ReadImage is done; it is closed first so that the writer
    // can open it by name.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/alvane-clipimg-XXXXXX.png"));
    if (!file.open()) return;
    file.close();
    if (!VCExCreateImageFile(VFromQString(file.fileName()), img, nullptr)) return;
    VCElmAttr attr;
    std::unique_ptr<VCImage> image(VCImageClone(new VRectAng(), &attr));
    if (!image) return;
    image->ReadImage(VFromQString(file.fileName()));
    MtoVEntry e = WithPen();
    // Keeps an image from being skipped by Assemble when neither pen nor brush is selected.
    e.penStyle = 0;
    e.shape = std::make_unique<VRectAng>(l, t, rr, b, 0.0);
    e.image = std::move(image);
    Add(std::move(e));
}

// The metafile's record kinds one case a line, each beside the one before: kept as written.
// clang-format off
void MtoVUtilMan::Record(int type, const BYTE* p, std::size_t size)
{
    Rd r{p, size};
    State& s = *m_cur;
    switch (type) {
    case 1:
        if (size >= 88) {
            s.devPx[0] = r.I32(72), s.devPx[1] = r.I32(76), s.devMm[0] = r.I32(80), s.devMm[1] = r.I32(84);
        }
        break;
    case 2: case 3: case 4: case 5: case 6:
    case 85: case 86: case 87: case 88: case 89: Poly(p, size, type); break;
    case 7: case 8: case 90: case 91: PolyPoly(p, size, type); break;
    // Both kinds are drawn as open polylines through their points, in 32-bit and 16-bit form.
    case 56: case 92: Poly(p, size, type == 56 ? 4 : 87); break;
    case 9: s.winExt[0] = r.I32(8), s.winExt[1] = r.I32(12); break;
    case 10: s.winOrg[0] = r.I32(8), s.winOrg[1] = r.I32(12); break;
    case 11: s.vpExt[0] = r.I32(8), s.vpExt[1] = r.I32(12); break;
    case 12: s.vpOrg[0] = r.I32(8), s.vpOrg[1] = r.I32(12); break;
    case 15: {
        if (size < 20) break;
        MtoVEntry e = WithPen();
        e.penStyle = s.brushStyle;
        e.penColor = r.U32(16);
        e.shape = std::make_unique<VPoint>(r.Pt(8, 0));
        Add(std::move(e));
        break;
    }
    case 17: s.mapMode = r.I32(8); break;
    case 22: s.prevAlign = s.align, s.align = r.U32(8); break;
    case 24: s.textColor = r.U32(8); break;
    case 27:
        // The flag is raised only inside a path, but the start and current points move in either
        // case.
        if (s.inPath) s.figurePending = 1;
        s.cur = s.figureStart = PtI{r.I32(8), r.I32(12)};
        s.textCont = 0;
        break;
    case 29: case 30: {
        std::int32_t R[4] = {r.I32(8), r.I32(12), r.I32(16), r.I32(20)};
        // A rectangle whose left is not below its right, or its top not below its bottom, counts
        // as empty.
        const bool empty = R[0] >= R[2] || R[1] >= R[3];
        if (type == 29 && empty && !s.accEmpty) {
            R[0] = std::min(R[0], s.acc[0]), R[1] = std::min(R[1], s.acc[1]);
            R[2] = std::max(R[2], s.acc[2]), R[3] = std::max(R[3], s.acc[3]);
        }
        std::memcpy(s.acc, R, sizeof R);
        s.accEmpty = R[0] >= R[2] || R[1] >= R[3];
        // Inside a path this rectangle becomes an entry at once. The hold is cleared first, so
        // EndPath does not add it a second time.
        if (s.inPath && type == 30 && !empty && !s.accEmpty) {
            s.accEmpty = true;
            Rect(s.acc[0], s.acc[1], s.acc[2], s.acc[3]);
        }
        break;
    }
    case 33:
        if (m_saved.size() < 4096) m_saved.push_back(std::make_unique<State>(s));
        break;
    case 34:
        if (!m_saved.empty()) {
            // This destroys the state that s refers to, so nothing after it in this case may use
            // s. Each restore takes back one level, and without a saved state it does nothing.
            m_cur = std::move(m_saved.back());
            m_saved.pop_back();
        }
        break;
    case 35: case 36:
        if (size < 32) break;
        // The file stores the matrix row by row, and the two middle values change places on the
        // way into the constructor.
        s.world = VMatrix(r.F32(8), r.F32(16), r.F32(12), r.F32(20), r.F32(24), r.F32(28));
        if (type == 36) s.worldApply = r.I32(32);
        break;
    case 37: Select(r.U32(8)); break;
    case 48:
        // Cleared first, so an unknown index leaves no palette selected.
        s.paletteSelected = false;
        Select(r.U32(8));
        break;
    case 40: Delete(r.U32(8)); break;
    case 38: case 39: case 82: case 95: case 49: {
        if (size < 12 || m_objects.size() >= 65536) break;
        auto o = std::make_unique<ObjLog>();
        o->index = r.U32(8);
        // Each kind needs its full fixed part. A shorter record leaves the case before the object
        // is stored, so no half-filled object can be selected.
        if (type == 38 && size >= 28) {
            o->type = 1, o->style = r.I32(12), o->width = r.I32(16), o->color = r.U32(24);
        } else if (type == 95 && size >= 48) {
            // The upper bits of an extended pen's style hold other properties; the mask leaves the
            // dash style, so 0x10001 becomes 1.
            o->type = 2, o->style = r.I32(28) & 0xF, o->width = r.I32(32), o->brushStyle = r.I32(36),
            o->color = r.U32(40), o->hatch = r.I32(44);
        } else if (type == 39 && size >= 24) {
            o->type = 4, o->style = r.I32(12), o->color = r.U32(16), o->hatch = r.I32(20);
        } else if (type == 82 && size >= 104) {
            // p[32] and the 64 bytes of the face from offset 40 are read directly, which the test
            // for 104 bytes above allows. A face that fills all 32 characters has no closing zero.
            o->type = 5, o->fHeight = r.I32(12), o->fWidth = r.I32(16), o->fWeight = r.I32(28), o->fItalic = p[32];
            std::u16string face(32, u'\0');
            std::memcpy(&face[0], p + 40, 64);
            const std::size_t z = face.find(u'\0');
            if (z != std::u16string::npos) face.resize(z);
            o->face = VFromQString(QString::fromStdU16String(face));
        } else if (type == 49 && size >= 16) {
            o->type = 6;
        } else {
            break;
        }
        m_objects.push_back(std::move(o));
        break;
    }
    case 41: {
        if (size < 28) break;
        const VPt c = r.Pt(8, 0);
        // The radius is unsigned in the file; a value above the signed range counts as 0.
        const double rad = r.U32(16) > 0x7fffffffu ? 0.0 : r.U32(16);
        // The angles are in degrees, and the second is a sweep, not an end: start 30 and sweep 90
        // run to 120.
        const double a = VDegToRad(r.F32(20)), sw = VDegToRad(r.F32(24));
        MtoVEntry e = WithPen();
        e.shape = std::make_unique<VArc>(c, rad, a, a + sw, m_cur->clockwise);
        Add(std::move(e));
        break;
    }
    case 42: {
        if (size < 24) break;
        const double l = std::min(r.I32(8), r.I32(16)), rr = std::max(r.I32(8), r.I32(16));
        const double t = std::min(r.I32(12), r.I32(20)), b = std::max(r.I32(12), r.I32(20));
        MtoVEntry e = WithPenBrush();
        e.shape = std::make_unique<VEllipse>(VPt{l, t}, VPt{rr, b}, 0.0);
        Add(std::move(e));
        break;
    }
    case 43: case 44:
        // Rounded rectangles are drawn with square corners, as their corner sizes are not read.
        if (size >= 24) Rect(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        break;
    case 45: case 46: case 47: case 55: Arc(p, size, type); break;
    case 54: {
        if (size < 16) break;
        const PtI to{r.I32(8), r.I32(12)};
        MtoVEntry e = WithPen();
        e.shape = std::make_unique<VLine>(ToPt(s.cur), ToPt(to));
        // The line already holds the old point, so the current point can move on, and it does so
        // even if Add refuses the line.
        m_cur->cur = to;
        Add(std::move(e));
        break;
    }
    case 57: s.clockwise = r.I32(8) == 2; break;
    case 59:
        s.inPath = 1;
        // A rectangle held from before the path must not be added to it.
        s.accEmpty = true;
        break;
    case 60: case 62: case 63: case 64: EndPath(type); break;
    case 61: CloseFigure(); break;
    case 76: case 77: case 81: Bitmap(p, size, type); break;
    case 83: case 84: Text(p, size, 36, type == 84); break;
    case 96: case 97: {
        const std::uint32_t n = r.U32(36);
        // The number of texts comes from the file, so the loop also stops at the first 40-byte
        // block that does not fit into the record.
        for (std::uint32_t i = 0; i < n && r.Has(40 + static_cast<std::size_t>(i) * 40, 40); ++i)
            Text(p, size, 40 + static_cast<std::size_t>(i) * 40, type == 97);
        break;
    }
    default: break;
    }
}
// clang-format on

// ---------------------------------------------------------------- entries to records

namespace {

int NearestPen(const VGdbAttr* attr, int width)
{
    int best = 0, bestD = 100000;
    for (int k = 0; attr && k < attr->GetPenNum(); ++k) {
        const VCPen* pen = attr->GetPen(k);
        // Widths are in hundredths, and the difference is cut to whole tenths: 25 against a pen of
        // 0.30 gives -0.5, cut to 0. So the first pen less than 0.1 away ends the search, and
        // table order decides among close ones.
        const int d = std::abs(static_cast<int>((width * 0.01 - (pen ? pen->width : 0.0)) * 10.0));
        if (d < bestD) best = k, bestD = d;
        if (d == 0) break;
    }
    return best;
}

int NearestColor(const VGdbAttr* attr, COLORREF c)
{
    int best = 0;
    // More than the largest possible distance, 3 * 255 * 255 = 195075, so the first colour is
    // taken whatever it is. On equal distances the earlier one stays.
    long long bestD = 10000000;
    for (int k = 0; attr && k < attr->GetColorNum(); ++k) {
        const VCColor* col = attr->GetColor(k);
        const DWORD t = col ? col->color : 0;
        const long long dr = static_cast<int>(c & 0xFF) - static_cast<int>(t & 0xFF);
        const long long dg = static_cast<int>((c >> 8) & 0xFF) - static_cast<int>((t >> 8) & 0xFF);
        const long long db = static_cast<int>((c >> 16) & 0xFF) - static_cast<int>((t >> 16) & 0xFF);
        const long long d = dr * dr + dg * dg + db * db;
        if (d < bestD) best = k, bestD = d;
        if (d == 0) break;
    }
    return best;
}

int LineStyle(const VGdbAttr* attr, int penStyle)
{
    static const int kType[] = {0, 2, 1, 4, 6};
    const int type = penStyle >= 0 && penStyle <= 4 ? kType[penStyle] : 0;
    for (int k = 0; attr && k < attr->GetLineNum(); ++k)
        if (const VCLine* l = attr->GetLine(k))
            if (l->num == type) return k;
    return 0;
}

int FontOf(const VGdbAttr* attr, const CString& face)
{
    if (face.IsEmpty()) return 0;
    for (int k = 0; attr && k < attr->GetFontNum(); ++k)
        if (const VCFont* f = attr->GetFont(k))
            if (VToQString(f->name).compare(VToQString(face), Qt::CaseInsensitive) == 0) return k;
    return 0;
}

// false when the entry is rejected.
bool BuildAttr(const VGdbAttr* attr, const MtoVEntry& e, VCElmAttr* a)
{
    *a = VCElmAttr();
    a->flags = 0;
    a->pen = static_cast<BYTE>(NearestPen(attr, e.penWidth));
    a->dispNo = 3;
    a->color = static_cast<BYTE>(NearestColor(attr, e.penColor));
    a->line = static_cast<BYTE>(LineStyle(attr, e.penStyle));
    a->faceColor = static_cast<BYTE>(NearestColor(attr, e.brushColor));
    a->textColor = a->color;
    a->font = static_cast<std::uint16_t>(FontOf(attr, e.face));
    // Text leaves before the face flags are worked out, as it has neither fill nor outline.
    if (e.shape && e.shape->GetID() == VShapeIDString) {
        a->flags = static_cast<BYTE>((e.italic ? VCELMATTR_ITALIC : 0) | (e.bold ? VCELMATTR_BOLD : 0));
        return true;
    }
    const bool inPath = (e.pathFlags & MTOV_INPATH) != 0;
    // A path counts as filled only if a fill record painted it, and outside a path the brush alone
    // decides. A path painted with record 64 gets no face; one painted with 62 gets a face without
    // an outline.
    if ((inPath && !(e.pathFlags & MTOV_FILLED)) || e.brushStyle == 1) a->flags |= VCELMATTR_FACENOT;
    if (!(a->flags & VCELMATTR_FACENOT) && ((inPath && !(e.pathFlags & MTOV_STROKED)) || e.penStyle == 5))
        a->flags |= VCELMATTR_FRAME;
    return !((a->flags & VCELMATTR_FACENOT) && (a->flags & VCELMATTR_FRAME));
}

VGdbRec* Elm(VShape* shape, const VCElmAttr& a, int layer)
{
    VCElm* rec = VCElmClone(shape, &a);
    if (rec) rec->SetLayerNo(layer);
    return rec;
}

} // namespace

int MtoVUtilMan::Assemble(const VGdbAttr* attr, int layer, VCBuff* out)
{
    if (!out) return 0;
    int result = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        MtoVEntry& e = m_entries[i];
        if (e.penStyle == 5 && e.brushStyle == 1) continue;
        VCElmAttr a;
        if (!BuildAttr(attr, e, &a)) continue;
        VGdbRec* rec = nullptr;
        std::size_t last = i;
        if (!(e.pathFlags & MTOV_INPATH)) {
            if (!e.shape) continue;
            if (e.image) {
                VCImage* img = e.image.release();
                // The entry gives up its shape only when the image has accepted it; otherwise the
                // entry still owns it and frees it.
                if (img->SetVShape(e.shape.get())) e.shape.release();
                img->SetElmAttr(VCElmAttrClone(&a));
                img->SetLayerNo(layer);
                rec = img;
            } else {
                rec = Elm(e.shape.release(), a, layer);
            }
        } else {
            // Gathers the entries of a path from i on into one outline until a figure is closed or
            // the path ends. A path of several closed figures gives one element each, as the outer
            // loop goes on after the last entry used.
            VPoly merged;
            for (std::size_t j = i; j < m_entries.size(); ++j) {
                MtoVEntry& ej = m_entries[j];
                last = j;
                if (ej.shape) {
                    VPoly piece;
                    if (VShapeToVPoly(ej.shape.get(), &piece)) {
                        if (piece.closed && merged.GetPtNum() == 0) {
                            // A piece that is closed already, such as a circle or a rectangle,
                            // stands alone as its own element. One without length is dropped.
                            if (VGGetLength(&piece) != 0.0) rec = Elm(new VPoly(piece), a, layer);
                            break;
                        }
                        if (!piece.closed) VGPolyPlusVShape(&merged, &piece);
                    }
                    ej.shape.reset();
                }
                if (ej.pathFlags & MTOV_CLOSED) {
                    merged.closed = 1;
                    const int n = merged.GetPtNum();
                    if (n >= 2 && *merged.Pt(0) == *merged.Pt(n - 1)) merged.DelPt(n - 1);
                    break;
                }
                if (ej.pathFlags & MTOV_PATHEND) break;
            }
            if (!rec && VGGetLength(&merged) != 0.0) rec = Elm(new VPoly(merged), a, layer);
            // The outer loop resumes behind the joined entries; without this each of them would be
            // handled again.
            i = last;
        }
        if (!rec) continue;
        const MtoVEntry& lastE = m_entries[last];
        // Brush styles 2 and 3 share this bit, for hatches and patterns. The lowest bit tells them
        // apart: a hatch takes the brush colour and a pattern colour 0. A hatch number outside 0
        // to 5 leaves the element without a hatch. The ID test has to precede the cast below.
        if (rec->GetID() == 8 && (lastE.brushStyle & 0x02)) {
            VCElmFace face;
            const bool pattern = (lastE.brushStyle & 1) != 0;
            if (lastE.hatch >= 0 && lastE.hatch <= 5) {
                face.type = pattern ? 2 : 3;
                face.color = pattern ? 0 : static_cast<BYTE>(NearestColor(attr, lastE.brushColor));
                face.hatch = static_cast<BYTE>(lastE.hatch);
                static_cast<VCElm*>(rec)->SetElmFace(VCElmFaceClone(&face));
            }
        }
        out->Add(rec);
        result = 1;
    }
    return result;
}

int VCExMetaToRecords(const BYTE* emf, std::size_t size, const VGdbAttr* attr, int layer, VCBuff* out)
{
    MtoVUtilMan man;
    // 0 means either that the data is no metafile or that nothing in it became an element; the
    // caller cannot tell the two apart.
    if (!man.Play(emf, size)) return 0;
    return man.Assemble(attr, layer, out);
}
