/*
 * Draws the grips of an element and finds the one under the pointer. Both ways in start from a
 * paper copy of the element's shape and take the grips from CollectGrips, so drawing and searching
 * share one list; a group of shapes is walked member by member. When no grip is hit, the search
 * goes on to the gaps between the points of lines and curves, to offer a place for a new point.
 * Its findings go into the parameter block, with the indexes that the edit routines expect.
 */
#include "VCExChgPt.h"
#include "VCExChgPtGrips.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMix.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VShapeDraw.h"
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VString.h"

#include <cmath>
#include <limits>

const VGMatrix* VCExGripMatrix(const VGdbRec* rec)
{
    const VCMat* mat = rec ? rec->GetMat() : nullptr;
    return mat ? &mat->GetVGMat() : nullptr;
}

std::unique_ptr<VShape> VCExGripPaper(const VShape* shape, const VGMatrix* up)
{
    std::unique_ptr<VShape> copy(shape ? shape->Clone() : nullptr);
    if (copy && up) copy->MatrixUP(*up);
    return copy;
}

namespace {

VPt Mid(const VPt& a, const VPt& b) { return VPt{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The vertices and arc mid-points of a polyline as grips.
void PolyGrips(const VPoly& p, std::vector<VCExGrip>* out)
{
    for (int i = 0; i < p.GetPtNum(); ++i) out->push_back({*p.Pt(i), i, VCEXCHGPT_MODE_MOVE, 0, 0, 0});
    if (!p.IsRPoly()) return;
    // A mid-point carries the same index as the vertex that starts its segment; only the half flag
    // tells them apart. Vertices come first in the list, so a tie in distance goes to the vertex.
    for (int i = 0; i < p.GetPtNum(); ++i)
        if (p.IsHalf(i)) out->push_back({*p.Half(i), i, VCEXCHGPT_MODE_MOVE, VCEXCHGPT_FLAG_HALF, 0, 0});
}

// Corners and side midpoints in search order: for each side i its midpoint, then corner i.
bool RectGrips(const VShape* paper, std::vector<VCExGrip>* out)
{
    VPoly c;
    if (!VShapeToVPoly(paper, &c) || c.GetPtNum() < 4) return false;
    for (int i = 0; i < 4; ++i) {
        // Side i runs from corner i to corner i + 1, so side 3 closes from corner 3 to corner 0
        // and has index 7.
        out->push_back({Mid(*c.Pt(i), *c.Pt((i + 1) % 4)), 4 + i, VCEXCHGPT_MODE_MOVE, 0, 1, 0});
        out->push_back({*c.Pt(i), i, VCEXCHGPT_MODE_MOVE, 0, 0, 0});
    }
    return true;
}

bool EllipseGrips(const VShape* paper, std::vector<VCExGrip>* out)
{
    VRectAng box;
    if (paper->GetID() == VShapeIDEllipse)
        box = VRectAng(*static_cast<const VEllipse*>(paper));
    else
        box = VRectAng(*static_cast<const VEllipseArc*>(paper));
    VPoly c;
    const bool ok = VShapeToVPoly(&box, &c) && c.GetPtNum() >= 4;
    if (ok) {
        // EllipseEdit measures against these same box corners: grips 0 and 1 stretch one half-axis
        // each and 4 turns the ellipse. A grip moved here needs the same change in the edit.
        out->push_back({Mid(*c.Pt(2), *c.Pt(3)), 0, VCEXCHGPT_MODE_MOVE, 0, 0, 0});
        out->push_back({Mid(*c.Pt(1), *c.Pt(2)), 1, VCEXCHGPT_MODE_MOVE, 0, 0, 0});
        out->push_back({*c.Pt(3), 4, VCEXCHGPT_MODE_ROTATE, 0, 0, 0});
    }
    if (paper->GetID() == VShapeIDEllipseArc) {
        const auto* a = static_cast<const VEllipseArc*>(paper);
        out->push_back({a->GetStart(), 2, VCEXCHGPT_MODE_MOVE, 0, 1, 0});
        out->push_back({a->GetEnd(), 3, VCEXCHGPT_MODE_MOVE, 0, 1, 0});
    }
    return ok;
}

// The polyline a line or an arc is searched and drawn as.
bool AsPoly(const VShape* paper, VPoly* out)
{
    if (paper->GetID() == VShapeIDLine) {
        const auto* l = static_cast<const VLine*>(paper);
        out->Clear();
        out->closed = 0;
        out->AddPt(l->start);
        out->AddPt(l->end);
        return true;
    }
    if (paper->GetID() == VShapeIDArcAng) {
        const VArc arc(*static_cast<const VArcAng*>(paper));
        return VShapeToVPoly(&arc, out) != 0;
    }
    if (paper->GetID() == VShapeIDPoly) {
        *out = *static_cast<const VPoly*>(paper);
        return true;
    }
    return VShapeToVPoly(paper, out) != 0;
}

// The grips of each kind on paper; the result is what drawing reports for the kind.
int NoGrips(const VShape&, std::vector<VCExGrip>*) { return 0; }

int ChordGrips(const VShape& paper, std::vector<VCExGrip>* out)
{
    VPoly p;
    if (AsPoly(&paper, &p)) PolyGrips(p, out);
    return 1;
}

// The 0 is only what drawing reports for the kind; the grips are collected all the same, and the
// search does not look at this result.
int PolyRowGrips(const VShape& paper, std::vector<VCExGrip>* out)
{
    PolyGrips(static_cast<const VPoly&>(paper), out);
    return 0;
}

// A circle is moved by the grip at its top.
int TopGrip(const VPt& c, double r, std::vector<VCExGrip>* out)
{
    out->push_back({VPt{c.x, c.y + r}, 0, VCEXCHGPT_MODE_MOVE, 0, 0, 0});
    return 1;
}

int CircleGrips(const VShape& paper, std::vector<VCExGrip>* out)
{
    const auto& c = static_cast<const VCircle&>(paper);
    return TopGrip(c.center, c.radius, out);
}

int Cir3PtGrips(const VShape& paper, std::vector<VCExGrip>* out)
{
    const auto& c = static_cast<const VCir3Pt&>(paper);
    return TopGrip(c.GetCenter(), c.GetR(), out);
}

template <class T> int ControlGrips(const VShape& paper, std::vector<VCExGrip>* out)
{
    const auto& s = static_cast<const T&>(paper);
    for (int i = 0; i < s.GetPtNum(); ++i) out->push_back({*s.Pt(i), i, VCEXCHGPT_MODE_MOVE, 0, 0, 0});
    return 0;
}

int BoxGrips(const VShape& paper, std::vector<VCExGrip>* out) { return RectGrips(&paper, out) ? 1 : 0; }
int EllipseRowGrips(const VShape& paper, std::vector<VCExGrip>* out) { return EllipseGrips(&paper, out) ? 1 : 0; }

int EllipseArcGrips(const VShape& paper, std::vector<VCExGrip>* out)
{
    EllipseGrips(&paper, out);
    return 1;
}

int StringGrips(const VShape& paper, std::vector<VCExGrip>* out)
{
    VPt q[4];
    if (!static_cast<const VString&>(paper).Get4Pt(q)) return 0;
    // Grips 0 and 1 are marked as moves, yet TextEdit answers them by turning the text about the
    // other end; grip 2 scales it and is drawn in orange.
    out->push_back({q[0], 0, VCEXCHGPT_MODE_MOVE, 0, 0, 0});
    out->push_back({q[1], 1, VCEXCHGPT_MODE_MOVE, 0, 0, 0});
    out->push_back({q[2], 2, VCEXCHGPT_MODE_SIZE, 0, 0, 1});
    return 1;
}

// Indexed by VShapeID.
constexpr int (*kGrips[])(const VShape&, std::vector<VCExGrip>*) = {
    NoGrips,
    NoGrips,
    ChordGrips,
    CircleGrips,
    Cir3PtGrips,
    ChordGrips,
    ChordGrips,
    BoxGrips,
    BoxGrips,
    PolyRowGrips,
    ControlGrips<VSpline>,
    ControlGrips<VBezier>,
    EllipseRowGrips,
    EllipseArcGrips,
    StringGrips,
    BoxGrips,
    BoxGrips,
    NoGrips,
    NoGrips,
};

int CollectGrips(const VShape* paper, std::vector<VCExGrip>* out)
{
    return VShapeKindRow(kGrips, paper, NoGrips)(*paper, out);
}

void DrawGrip(CDC* dc, const VPt& device, int size, COLORREF col)
{
    // Restoring the saved state takes the local pen out of the device context before the pen is
    // destroyed at the end of the function, as GDI requires. The raster mode is set because the
    // caller may have left another one.
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    CPen pen(PS_SOLID, 1, col);
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    VPtDraw(device, dc, 2, 1);
    VPtDraw(device, dc, 2, size);
    dc->RestoreDC(saved);
}

int DrawShapeGrips(CDC* dc, const VShape* paper, const VGMatrix* up, const VMatrix* toDevice, int size)
{
    if (paper->GetID() == VShapeIDMix) {
        const auto* m = static_cast<const VMix*>(paper);
        int res = 0;
        for (int i = 0; i < m->GetElmNum(); ++i)
            if (m->Elm(i) && DrawShapeGrips(dc, m->Elm(i), up, toDevice, size)) res = 1;
        return res;
    }
    std::vector<VCExGrip> grips;
    const int res = CollectGrips(paper, &grips);
    for (const VCExGrip& g : grips) {
        const VPt d = toDevice ? g.pt * *toDevice : g.pt;
        // COLORREF holds red in its low byte, so 0x4080FF is red FF, green 80, blue 40, an orange;
        // the other value is pure green.
        DrawGrip(dc, d, g.half ? size / 2 : size, g.orange ? COLORREF(0x4080FF) : COLORREF(0x00FF00));
    }
    return res;
}

double SegDist(const VPt& p, const VPt& a, const VPt& b)
{
    const VLine seg(a, b);
    return VGGetDist(&seg, p);
}

void Take(VCExChgPtPrm* prm, int idx, BYTE mode)
{
    prm->m_Idx = idx;
    prm->m_Mode = mode;
    // Only the half bit is cleared; the aspect bit is read by the rectangle edit and must survive
    // the search.
    prm->m_Flag &= static_cast<BYTE>(~VCEXCHGPT_FLAG_HALF);
}

// The nearest gap between neighbouring points of a line of points: insertion index i + 1 when
// the perpendicular foot falls on segment i, before the first or after the last point of an open
// line when the pointer lies beyond its ends.
int SegmentPick(VCExChgPtPrm* prm, const std::vector<VPt>& pts, int closed, const VPt& p)
{
    const int n = static_cast<int>(pts.size());
    if (n < 2) {
        Take(prm, 1, VCEXCHGPT_MODE_INSERT);
        return 1;
    }
    // A closed line has one more segment, from the last point back to the first. Its pick gives
    // index n, which the edit accepts as an append: 4 points, segment 3, index 4.
    const int segs = closed ? n : n - 1;
    double best = std::numeric_limits<double>::infinity();
    int found = 0;
    for (int i = 0; i < segs; ++i) {
        const VPt& a = pts[static_cast<size_t>(i)];
        const VPt& b = pts[static_cast<size_t>((i + 1) % n)];
        const double d = SegDist(p, a, b);
        if (!(d < best)) continue;
        best = d;
        VPt foot;
        // Without a foot the start point stands in; it lies on the segment, so the pick counts as
        // i + 1.
        if (!VGGetVertST(a, b, p, &foot)) foot = a;
        if (VIsZero(SegDist(foot, a, b))) {
            Take(prm, i + 1, VCEXCHGPT_MODE_INSERT);
            found = 1;
        } else if (!closed) {
            // On an open line a foot outside the first or last segment can mean that the pointer
            // is beyond an end. With 3 points the last segment is i = 1 and gives index 3, after
            // the last point.
            if (i == 0 && VGGetDist(p, a) < VGGetDist(p, b)) {
                Take(prm, 0, VCEXCHGPT_MODE_INSERT);
                found = 1;
            } else if (i == segs - 1 && VGGetDist(p, b) < VGGetDist(p, a)) {
                Take(prm, i + 2, VCEXCHGPT_MODE_INSERT);
                found = 1;
            }
        }
    }
    return found;
}

// The search does not reset m_Mode, so a mode set by an earlier member of a group, or left in the
// block before the call, counts as well.
bool Settled(const VCExChgPtPrm* prm)
{
    return prm->m_Mode == VCEXCHGPT_MODE_MOVE || prm->m_Mode == VCEXCHGPT_MODE_SIZE ||
           prm->m_Mode == VCEXCHGPT_MODE_ROTATE;
}

// The line a pick between the grips follows: the vertices of lines, arcs and polylines, the
// control points of splines and Bezier curves; none for other kinds.
bool ChordLine(const VShape& paper, std::vector<VPt>* line, int* closed)
{
    VPoly poly;
    if (!AsPoly(&paper, &poly)) return false;
    for (int i = 0; i < poly.GetPtNum(); ++i) line->push_back(*poly.Pt(i));
    *closed = poly.closed & 1;
    return true;
}

template <class T> bool ControlLine(const VShape& paper, std::vector<VPt>* line, int* closed)
{
    const auto& s = static_cast<const T&>(paper);
    for (int i = 0; i < s.GetPtNum(); ++i) line->push_back(*s.Pt(i));
    *closed = s.closed & 1;
    return true;
}

// Indexed by VShapeID.
constexpr bool (*kPickLine[])(const VShape&, std::vector<VPt>*, int*) = {
    nullptr,
    nullptr,
    ChordLine,
    nullptr,
    nullptr,
    ChordLine,
    ChordLine,
    nullptr,
    nullptr,
    ChordLine,
    ControlLine<VSpline>,
    ControlLine<VBezier>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int SearchShape(VCExChgPtPrm* prm, const VShape* paper, const VGMatrix* up, const VPt& p, double& dist)
{
    const VShapeID id = paper->GetID();
    if (id == VShapeIDMix) {
        const auto* m = static_cast<const VMix*>(paper);
        int found = -1, base = 0, foundBase = 0;
        // dist is shared by the members and narrows with each grip hit inside it, so later members
        // are held to the distance already reached.
        for (int i = 0; i < m->GetElmNum(); ++i) {
            if (m->Elm(i) && SearchShape(prm, m->Elm(i), up, p, dist)) {
                found = i;
                foundBase = base;
            }
            // Added after the search, so base is the number of points before member i. With
            // members of 2 and 5 points, grip 1 of the second becomes index 3, which MixEdit
            // splits up again.
            base += VGGetVShapeToPtNum(m->Elm(i));
        }
        if (found < 0) return 0;
        prm->m_Idx += foundBase;
        return 1;
    }
    // Frames get box grips for drawing, but kEdit has no edit for them, so the search passes them
    // over.
    if (id == VShapeIDFrame || id == VShapeIDPoint || id == VShapeIDClothoid) return 0;
    std::vector<VCExGrip> grips;
    CollectGrips(paper, &grips);
    int res = 0;
    for (const VCExGrip& g : grips) {
        const double d = VGGetDist(g.pt, p);
        if (d < dist) {
            prm->m_Idx = g.idx;
            prm->m_Mode = g.mode;
            if (g.flag & VCEXCHGPT_FLAG_HALF)
                prm->m_Flag = VCEXCHGPT_FLAG_HALF;
            else
                prm->m_Flag &= static_cast<BYTE>(~VCEXCHGPT_FLAG_HALF);
            dist = d;
            res = 1;
        } else if (id == VShapeIDRectAng && g.idx < 4 && d < 1.5 * dist) {
            // A corner of a VRectAng just outside the reach turns it: with dist 10, a corner at 8
            // is a move, at 12 a rotation and at 15 neither. dist is not narrowed, so a later grip
            // within reach still takes over.
            Take(prm, g.idx, VCEXCHGPT_MODE_ROTATE);
            res = 1;
        }
    }
    std::vector<VPt> line;
    int closed = 0;
    const auto pickLine = VShapeKindRow(kPickLine, id);
    if (!pickLine || !pickLine(*paper, &line, &closed)) return res;
    // A grip already hit goes before a gap between points. If the hit came from an earlier member
    // of a group, res is 0 here and that member stays the one found.
    if (Settled(prm)) return res;
    return SegmentPick(prm, line, closed, p) ? 1 : res;
}

} // namespace

int VCExDrawChgPt(CDC* dc, const VGdbRec* rec, const VMatrix* paperToDevice, int size)
{
    if (!dc || !rec || !IsVCElmGrp(rec)) return 0;
    const VShape* shape = static_cast<const VCElm*>(rec)->GetVShape();
    const VGMatrix* up = VCExGripMatrix(rec);
    std::unique_ptr<VShape> paper = VCExGripPaper(shape, up);
    if (!paper) return 0;
    return DrawShapeGrips(dc, paper.get(), up, paperToDevice, size);
}

int VCExSrchChgPt(VCExChgPtPrm* prm, const VPt* pt, double& dist)
{
    if (!prm || !pt || !prm->m_pRec || !IsVCElmGrp(prm->m_pRec)) return 0;
    const VShape* shape = static_cast<const VCElm*>(prm->m_pRec)->GetVShape();
    const VGMatrix* up = VCExGripMatrix(prm->m_pRec);
    std::unique_ptr<VShape> paper = VCExGripPaper(shape, up);
    if (!paper) return 0;
    // The point is on paper here, while VCExChgPt takes the record's own coordinates, so a caller
    // that passes it on has to convert it when the record has a matrix. A grip hit within reach
    // brings its distance back in dist; a segment pick leaves dist alone.
    return SearchShape(prm, paper.get(), up, *pt, dist);
}
