/*
 * Builds arrow heads and sets them on either end of a line, arc, polyline or curve. The element is
 * first turned into a polyline; its end point becomes the tip, and the direction runs from the tip
 * back along the element. The head is then drawn in a local frame with the tip at the origin and
 * the body towards +x, and scaled, turned and moved into place. For arcs and curves the same
 * builder first runs at the origin into a scratch buffer, because the direction depends on how
 * long the head is.
 */
#include "VCArrowData.h"

#include "VArc.h"
#include "VCircle.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGDist.h"
#include "VGMove.h"
#include "VGdbAttr.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPoly.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
// "Straight" includes arcs and polylines: for these the end segment itself gives the direction,
// while the curve kinds need a distance measured along them.
bool IsStraightKind(int id)
{
    return id == VShapeIDLine || id == VShapeIDArc || id == VShapeIDArcAng || id == VShapeIDPoly;
}

bool IsCurveKind(int id) { return id == VShapeIDSpline || id == VShapeIDBezier || id == VShapeIDEllipseArc; }

std::unique_ptr<VPoly> Poly(const std::initializer_list<VPt>& pts, bool closed)
{
    auto p = std::make_unique<VPoly>();
    for (const VPt& q : pts) p->AddPt(q);
    p->closed = closed ? 1 : 0;
    return p;
}

// The bounding rectangle of a head built at the origin pointing along +x.
bool ScratchBounds(const VCArrow* arrow, const double& s, int atStart, VRect* r)
{
    // A local buffer keeps the measuring copy out of the caller's output. With the angle at 0, the
    // right edge is the head's reach from the tip.
    VGBuff scratch;
    CreateVCArrowHead(arrow, VPt{0.0, 0.0}, s, 0.0, atStart, &scratch);
    return scratch.GetRect(r) != 0;
}
} // namespace

int CreateVCArrowHead(const VCArrow* arrow, const VPt& tip, const double& scale, const double& angle, int atStart,
                      VGBuff* out)
{
    if (!arrow || !out || arrow->type < 1 || arrow->type > 21) return 0;
    // Sizes are in hundredths: a size1 of 300 gives L = 3 and H1 = 1.5. The floor of 0.01 keeps a
    // zero or negative size from collapsing the head.
    const double L = std::max(0.01, arrow->size1 / 100.0);
    const double H1 = std::max(0.01, arrow->size1 / 200.0);
    const double W = std::max(0.01, arrow->size2 / 100.0);
    const double H2 = std::max(0.01, arrow->size2 / 200.0);
    // For types 8, 10, 16, 17 and 21 size2 is an angle in degrees, not a width.
    const double th = VDegToRad(arrow->size2);
    const double c = std::cos(th);
    const double sn = std::sin(th);
    const int type = arrow->type;

    VMatrix m;
    // The order counts: the head's own tilt, then the scale, then the element's direction, and the
    // move last so that the tip is neither scaled nor turned away from its point.
    if (type == 8 || type == 10) m.Turn(th);
    m.Scale(scale);
    m.Turn(angle);
    m.Move(tip.x, tip.y);

    std::vector<std::unique_ptr<VShape>> shapes;
    switch (type) {
    case 1:
    case 6:
    case 11: shapes.push_back(Poly({{0, 0}, {L, H2}, {L, -H2}}, true)); break;
    case 2:
    case 5: shapes.push_back(Poly({{-H1, H2}, {H1, H2}, {H1, -H2}, {-H1, -H2}}, true)); break;
    case 3:
    case 4:
    case 7:
        // A circle on the tip needs no turning.
        out->Add(new VCircle(tip, H1 * scale));
        // Leaves before the loop below, since the circle already has its final place and radius.
        return 1;
    case 8: {
        // Two arcs bulging to opposite sides form an S through the tip; with d = 4 it runs (-4,0),
        // (-2,-1), (0,0), (2,1), (4,0).
        const double d = L;
        shapes.push_back(std::make_unique<VArc>(VPt{-d, 0}, VPt{-d / 2, -d / 4}, VPt{0, 0}));
        shapes.push_back(std::make_unique<VArc>(VPt{0, 0}, VPt{d / 2, d / 4}, VPt{d, 0}));
        break;
    }
    case 9: shapes.push_back(Poly({{L, H2}, {0, 0}, {L, -H2}}, false)); break;
    case 10: shapes.push_back(std::make_unique<VLine>(VPt{L, 0}, VPt{-L, 0})); break;
    case 12:
    // The direction reverses between the two ends, so y is mirrored to keep the barb on one side.
    // On a line along +x, +W at the start and -W turned by 180 degrees at the end both lie above
    // it.
    case 14: shapes.push_back(Poly({{L, atStart ? W : -W}, {0, 0}, {L, 0}}, true)); break;
    case 13:
    case 15: shapes.push_back(Poly({{L, atStart ? -W : W}, {0, 0}, {L, 0}}, true)); break;
    case 16: shapes.push_back(Poly({{0, 0}, {L * c, atStart ? L * sn : -L * sn}}, true)); break;
    case 17: shapes.push_back(Poly({{0, 0}, {L * c, atStart ? -L * sn : L * sn}}, true)); break;
    case 18:
        shapes.push_back(std::make_unique<VLine>(VPt{0, W}, VPt{L, W}));
        shapes.push_back(std::make_unique<VLine>(VPt{0, -W}, VPt{L, -W}));
        break;
    case 19:
        shapes.push_back(atStart ? std::make_unique<VLine>(VPt{0, W}, VPt{L, W})
                                 : std::make_unique<VLine>(VPt{0, -W}, VPt{L, -W}));
        break;
    case 20:
        shapes.push_back(atStart ? std::make_unique<VLine>(VPt{0, -W}, VPt{L, -W})
                                 : std::make_unique<VLine>(VPt{0, W}, VPt{L, W}));
        break;
    case 21: shapes.push_back(Poly({{L * c, -L * sn}, {0, 0}, {L * c, L * sn}}, true)); break;
    default: return 0;
    }
    // Ownership passes to the buffer with release; until then the unique_ptrs hold the shapes.
    for (auto& s : shapes) {
        s->Matrix(m);
        out->Add(s.release());
    }
    return 1;
}

int CreateVCArrowData(const VCArrow* arrow, const double* scale, int atStart, const VShape* elm, VGBuff* out)
{
    if (!arrow || !elm || !out || arrow->type == 0) return 0;
    const int id = elm->GetID();
    const bool straight = IsStraightKind(id);
    if (!straight && !IsCurveKind(id)) return 0;
    VPoly poly;
    if (!VShapeToVPoly(elm, &poly) || poly.GetPtNum() < 2) return 0;
    // A missing scale, or one under 0.01, counts as 1.0.
    const double s = scale && *scale >= 0.01 ? *scale : 1.0;
    const int n = poly.GetPtNum();
    const VPt tip = atStart ? *poly.Pt(0) : *poly.Pt(n - 1);
    // With 4 points the last segment is number 2, from point 2 to point 3.
    const int seg = atStart ? 0 : n - 2;

    double dir = 0.0;
    VArc arc;
    if (poly.GetArc(seg, &arc)) {
        VRect r;
        double h = ScratchBounds(arrow, s, atStart, &r) ? r.GetRight() : 0.0;
        h = std::max(h, 0.01);
        const double R = arc.GetR();
        const double A = VGGetLength(&arc);
        const double pi = VGetPi();
        bool done = false;
        // Also keeps the asin argument below 1.
        if (h < 2 * R) {
            // Turns the head's length, taken as a chord, into arc length, so that the head's back
            // end lands on the arc. With R = 5 and h = 5, t = 10 * asin(0.5) = 5.24, under the
            // limit of about 6.0 tested next.
            const double t = 2 * R * std::asin(h / (2 * R));
            if (t < pi * R - pi * R / 1.618) {
                VPt p;
                VGMove(arc, t, atStart ? 1 : 0, &p);
                dir = VGGetAngle(tip, p);
                done = true;
            }
        }
        // The head is too long for the arc's curvature, so a point 0.005 along gives nearly the
        // tangent. An arc shorter than 0.01 has no room for that step and uses its chord.
        if (!done) {
            if (A < 0.01) {
                dir = atStart ? VGGetAngle(arc.start, arc.end) : VGGetAngle(arc.end, arc.start);
            } else {
                VPt p;
                VGMove(arc, 0.005, atStart ? 1 : 0, &p);
                dir = VGGetAngle(tip, p);
            }
        }
    } else if (!straight) {
        VRect r;
        const double dx = ScratchBounds(arrow, s, atStart, &r) ? r.GetDx() : 0.0;
        VPt p;
        if (atStart) {
            VGMove(poly, dx, 1, &p);
        } else {
            // Measured from the start: a length of 10 and a head of 3 give the point at 7. A curve
            // shorter than the head uses its first point.
            const double le = VGGetLength(elm);
            if (le - dx < 0)
                p = *poly.Pt(0);
            else
                VGMove(poly, le - dx, 1, &p);
        }
        dir = VGGetAngle(tip, p);
    } else {
        dir = VGGetAngle(tip, atStart ? *poly.Pt(1) : *poly.Pt(n - 2));
    }
    return CreateVCArrowHead(arrow, tip, s, dir, atStart, out);
}

int GetVCArrowDataPt(const VShape* elm, VPt* first, VPt* last)
{
    if (!elm) return 0;
    const int id = elm->GetID();
    if (!IsStraightKind(id) && !IsCurveKind(id)) return 0;
    VPoly poly;
    if (!VShapeToVPoly(elm, &poly) || poly.GetPtNum() < 2) return 0;
    if (first) *first = *poly.Pt(0);
    // A closed polyline ends where it starts, so both results are the same point.
    if (last) *last = poly.closed ? *poly.Pt(0) : *poly.Pt(poly.GetPtNum() - 1);
    return 1;
}
