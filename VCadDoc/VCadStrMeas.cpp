/*
 * Turns a few points and a parameter block into the records of one dimension. VCadStrCreateMeas
 * works out the two ends of the dimension line or arc for the requested kind and passes them to
 * Linear or ArcLayout, which choose between the normal and the short part bits and emit the parts.
 * The parts go through one Builder, which makes records of the shapes, stamps them and gathers
 * them in a single parts record. The Builder remembers a failure, so the layout code runs on
 * without checks and the final Release answers null.
 */
#include "VCadStrMeas.h"

#include "VArc.h"
#include "VCElm.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGMove.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VString.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Straight up (pi/2) counts as right and straight down (3 pi/2) as left, so exactly one of two
// opposite vertical directions is left. Nothing is wrapped here: the angle has to lie within 0 to
// 2 pi.
bool PointsLeft(double a)
{
    const double pi = VGetPi();
    return a > pi / 2.0 && a <= pi * 1.5;
}

bool Same(const VPt& a, const VPt& b) { return VIsZero(VGGetDist(a, b)); }

VPt Moved(const VPt& p, double dist, double angle)
{
    VPt out;
    VGMove(p, dist, angle, &out);
    return out;
}

// The arrow modes: 0 both heads, 1 none, 2 no start head, 3 no end head.
int ArrowMode(BYTE bits)
{
    // A side with an outer line carries its arrowhead on that outer line, so the main line gives
    // it up there: the start bit alone yields 2, both bits yield 1.
    const bool s = (bits & VCADSTRMEAS_OUT_START) != 0;
    const bool e = (bits & VCADSTRMEAS_OUT_END) != 0;
    return s && e ? 1 : (s ? 2 : (e ? 3 : 0));
}

// Collects the records of one dimension. The attribute, face and matrix pointers are borrowed and
// must outlive the builder; the parameters are copied. After the first failure Ok stays false, the
// adding methods do nothing more, and the half-built parts record is freed with the builder.
class Builder {
public:
    Builder(int matNo, int layerNo, const VCElmAttr* attr, const VCElmFace* face, const VCadStrMeasPrm& prm,
            const VGMatrix* pu)
        : m_matNo(matNo), m_layerNo(layerNo), m_attr(attr), m_face(face), m_prm(prm), m_pu(pu),
          m_parts(VCPartsClone())
    {}

    bool Ok() const { return m_parts && m_ok; }
    VCParts* Release() { return Ok() ? m_parts.release() : nullptr; }

    void Element(std::unique_ptr<VShape> shape, double length, int mode, bool swap)
    {
        // A part without length is left out and is not a failure.
        if (!Ok() || VIsZero(length)) return;
        std::unique_ptr<VCElm> rec(VCElmClone(shape.get(), m_attr));
        if (!rec) return Fail();
        // From here the record owns the shape; had the clone failed, the unique_ptr would still
        // free it.
        shape.release();
        if (VCElmAttr* a = rec->GetElmAttr()) {
            // The swap comes before the mode, so the mode speaks of the ends of the line as drawn.
            // With arrowS 3 and arrowE 5, the outer start line (mode 2, swapped) first gets 5 and
            // 3, then loses its start head: the head 3 remains at its end, on the dimension's
            // start point.
            if (swap) {
                std::swap(a->arrowS, a->arrowE);
                std::swap(a->arrowScaleS, a->arrowScaleE);
            }
            if (mode == 1 || mode == 2) a->arrowS = 0;
            if (mode == 1 || mode == 3) a->arrowE = 0;
        }
        Add(std::move(rec));
    }

    void Line(const VPt& a, const VPt& b, int mode, bool swap)
    {
        Element(std::make_unique<VLine>(a, b), VGGetDist(a, b), mode, swap);
    }

    void Text(VString tpl, VPt p1, VPt p2)
    {
        if (!Ok()) return;
        const bool left = PointsLeft(VGGetAngle(p1, p2));
        // The order of p1 and p2 gives the direction of the baseline. Normally it is made to point
        // right; with the opposite flag it is made to point left. Turning a baseline round
        // exchanges its upper and lower side, hence the trade of vAlign 0 and 1; other alignments
        // stay.
        if (m_prm.flags & VCADSTRMEAS_F_OPPOSITE) {
            if (!left) std::swap(p1, p2);
            tpl.prm.flag &= static_cast<BYTE>(~VSTRF_READABLE);
            if (tpl.prm.vAlign == 0)
                tpl.prm.vAlign = 1;
            else if (tpl.prm.vAlign == 1)
                tpl.prm.vAlign = 0;
        } else {
            if (left) std::swap(p1, p2);
            tpl.prm.flag |= VSTRF_READABLE;
        }
        tpl.p1 = p1;
        tpl.p2 = p2;
        auto shape = std::make_unique<VString>(tpl);
        std::unique_ptr<VCElm> rec(VCElmClone(shape.get(), m_attr));
        if (!rec) return Fail();
        shape.release();
        if (VCElmAttr* a = rec->GetElmAttr()) a->arrowS = a->arrowE = 0;
        if (m_face) rec->SetElmFace(VCElmFaceClone(m_face));
        Add(std::move(rec));
    }

    const VCadStrMeasPrm& Prm() const { return m_prm; }

private:
    // The matrix is applied here, as the last step on each shape, so all layout before this is
    // done in paper coordinates.
    void Add(std::unique_ptr<VCElm> rec)
    {
        rec->SetLayerNo(m_layerNo);
        rec->SetMatNo(m_matNo);
        if (m_pu)
            if (VShape* s = rec->GetVShape()) s->MatrixPU(*m_pu);
        // The parts record owns the element only once AddData has accepted it; until then a
        // failure frees it here.
        if (!m_parts->AddData(rec.get())) return Fail();
        rec.release();
    }
    void Fail() { m_ok = false; }

    int m_matNo;
    int m_layerNo;
    const VCElmAttr* m_attr;
    const VCElmFace* m_face;
    VCadStrMeasPrm m_prm;
    const VGMatrix* m_pu;
    std::unique_ptr<VCParts> m_parts;
    bool m_ok = true;
};

// From a measured point toward the dimension line's end, starting the gap away from the point
// (or at the end when that is nearer) and running the overshoot past the end.
void Extension(Builder& b, const VPt& from, const VPt& to, double gap, double over)
{
    // Coinciding points give no direction to draw in. Otherwise, from (0,0) to (0,10) with gap 2
    // and overshoot 3 the line runs from (0,2) to (0,13); with gap 12 it starts at (0,10), so it
    // never starts beyond the end and runs backwards.
    if (Same(from, to)) return;
    const double a = VGGetAngle(from, to);
    const VPt start = VGGetDist(from, to) < gap ? to : Moved(from, gap, a);
    b.Line(start, Moved(to, over, a), 1, false);
}

bool IsShortLinear(const VCadStrMeasPrm& prm, double length, const VString* text)
{
    // The flag forces the short form whatever the test says. A length equal to the limit is still
    // long, and without a text the width test answers false.
    if (prm.flags & VCADSTRMEAS_F_SHORT) return true;
    if (prm.shortTest == 1) return length < prm.shortLen;
    if (prm.shortTest == 2) return text && length < text->GetDx(-1);
    return false;
}

void LinePart(Builder& b, BYTE bits, const VPt& a, const VPt& bb, const VString* text)
{
    const VCadStrMeasPrm& prm = b.Prm();
    // The outer lines need a direction, which coinciding ends cannot give; the text below is
    // placed all the same.
    if (!Same(a, bb)) {
        const double dir = VGGetAngle(a, bb);
        if (bits & VCADSTRMEAS_LINE) b.Line(a, bb, ArrowMode(bits), false);
        // Drawn from outside inwards, so that its end head lands on a: with a at (0,0), bb at
        // (10,0) and outStart 5 it runs from (-5,0) to (0,0).
        if (bits & VCADSTRMEAS_OUT_START) b.Line(Moved(a, prm.outStart, dir + VGetPi()), a, 2, true);
        if (bits & VCADSTRMEAS_OUT_END) b.Line(bb, Moved(bb, prm.outEnd, dir), 3, true);
    }
    if ((bits & VCADSTRMEAS_TEXT) && text) b.Text(*text, a, bb);
}

// p0 and p1 are the measured points, a and bb the ends of the dimension line. The short test uses
// the length of the dimension line, which can differ from the distance between the measured
// points.
void Linear(Builder& b, const VPt& p0, const VPt& p1, const VPt& a, const VPt& bb, const VString* text)
{
    const VCadStrMeasPrm& prm = b.Prm();
    const BYTE bits = IsShortLinear(prm, VGGetDist(a, bb), text) ? prm.shortBits : prm.bits;
    if (bits & VCADSTRMEAS_EXT1) Extension(b, p0, a, prm.gap1, prm.over1);
    if (bits & VCADSTRMEAS_EXT2) Extension(b, p1, bb, prm.gap2, prm.over2);
    LinePart(b, bits, a, bb, text);
}

void ArcLayout(Builder& b, const VPt& c, const VPt& e1, const VPt& e2, const VPt& a1, const VPt& a2,
               const VString* text)
{
    const VCadStrMeasPrm& prm = b.Prm();
    // The radius comes from a1 alone; a2 contributes just its direction.
    const double r = VGGetDist(c, a1);
    const double sa = VGGetAngle(c, a1);
    const double ea = VGGetAngle(c, a2);
    // The arc runs clockwise from a1 to a2: a1 at pi/2 and a2 at 0 sweep pi/2, the other way round
    // 3 pi/2.
    const double sweep = VGetAngle2Pi(sa - ea);
    const double length = r * sweep;
    bool isShort = (prm.flags & VCADSTRMEAS_F_SHORT) != 0;
    if (!isShort && prm.shortTest == 1) isShort = length < prm.shortLen;
    // By text width an arc is short only below 45 degrees, and only when the text exceeds the
    // chord by more than its own height: chord 8 and height 3 need a width above 11.
    if (!isShort && prm.shortTest == 2 && text)
        isShort = sweep < VGetPi() / 4.0 && text->GetDx(-1) > VGGetDist(a1, a2) + text->prm.height;
    const BYTE bits = isShort ? prm.shortBits : prm.bits;

    if (bits & VCADSTRMEAS_EXT1) Extension(b, e1, a1, prm.gap1, prm.over1);
    if (bits & VCADSTRMEAS_EXT2) Extension(b, e2, a2, prm.gap2, prm.over2);
    const VArc arc(c, r, sa, ea, 0);
    if (bits & VCADSTRMEAS_LINE) b.Element(std::make_unique<VArc>(arc), length, ArrowMode(bits), false);
    // Element skips an empty arc by itself, but the outer lines have lengths of their own and need
    // this test. They follow the tangents away from the arc: a start at the top of the circle,
    // with the arc leaving to the right, gets its outer line on the left.
    if (!VIsZero(length)) {
        if (bits & VCADSTRMEAS_OUT_START)
            b.Line(Moved(arc.start, prm.outStart, sa + VGetPi() / 2.0), arc.start, 2, true);
        if (bits & VCADSTRMEAS_OUT_END) b.Line(arc.end, Moved(arc.end, prm.outEnd, ea - VGetPi() / 2.0), 3, true);
    }
    if ((bits & VCADSTRMEAS_TEXT) && text) {
        VString tpl(*text);
        const VPt m = arc.mid;
        const double out = VGGetAngle(c, m);
        VPt p1;
        VPt p2;
        // Radial text runs outwards from the middle of the arc: baseGap 2 and width 10 put its
        // baseline from 2 to 12 beyond the arc.
        if (prm.flags & VCADSTRMEAS_F_RADIAL) {
            p1 = Moved(m, tpl.prm.baseGap, out);
            p2 = Moved(m, tpl.prm.baseGap + tpl.GetDx(-1), out);
            tpl.prm.shift = 0.0;
            VGSetVStrPosMode(7, &tpl.prm);
        } else {
            // Otherwise the baseline is the tangent at the middle, one radius to each side. On the
            // lower half it points left and Text would turn it round; trading vAlign beforehand
            // keeps the text on the same side of the arc as on the upper half.
            p1 = Moved(m, r, out + VGetPi() / 2.0);
            p2 = Moved(m, r, out + VGetPi() * 1.5);
            if (PointsLeft(VGGetAngle(p1, p2))) {
                if (tpl.prm.vAlign == 0)
                    tpl.prm.vAlign = 1;
                else if (tpl.prm.vAlign == 1)
                    tpl.prm.vAlign = 0;
            }
        }
        b.Text(tpl, p1, p2);
    }
}

// The foot of the perpendicular from p onto the line through q in direction a.
VPt Foot(const VPt& p, const VPt& q, double a)
{
    const double ux = std::cos(a);
    const double uy = std::sin(a);
    // (ux, uy) has length 1, so the dot product is the signed distance along the line and needs no
    // division.
    const double t = (p.x - q.x) * ux + (p.y - q.y) * uy;
    return VPt{q.x + ux * t, q.y + uy * t};
}

} // namespace

int VCadStrMeasPrmFromBytes(const void* bytes, std::size_t size, VCadStrMeasPrm* prm)
{
    if (!bytes || !prm || size != sizeof(VCadStrMeasPrm)) return 0;
    VCadStrMeasPrm v;
    // Copied instead of cast, since the stored bytes need not be aligned for doubles, and checked
    // in the local copy before prm is written.
    std::memcpy(&v, bytes, sizeof v);
    for (double d : {v.shortLen, v.gap1, v.len1, v.over1, v.gap2, v.len2, v.over2, v.outStart, v.outEnd})
        if (!std::isfinite(d)) return 0;
    *prm = v;
    return 1;
}

VCParts* VCadStrCreateMeas(const VString* text, int matNo, int layerNo, const VCElmAttr* attr, const VCElmFace* face,
                           const VCadStrMeasPrm* prm, int n, const VPt* points, const VGMatrix* pu)
{
    if (n <= 0 || !points || !prm || prm->kind > 7) return nullptr;
    Builder b(matNo, layerNo, attr, face, *prm, pu);
    if (!b.Ok()) return nullptr;
    // A single point makes a lone text with both baseline ends on that point; the part bits are
    // not asked.
    if (n == 1) {
        if (!text) return nullptr;
        b.Text(*text, points[0], points[0]);
        return b.Release();
    }
    // Which set of bits applies is known only once the layout has a length, so a text wanted by
    // either set is demanded up front.
    const BYTE wants = static_cast<BYTE>(prm->bits | prm->shortBits);
    if ((wants & VCADSTRMEAS_TEXT) && !text) return nullptr;

    const VPt p0 = points[0];
    const VPt p1 = points[1];
    switch (prm->kind) {
    case 0:
    case 1:
    case 2: {
        VPt a = p0;
        VPt bb = p1;
        if (prm->kind == 0) {
            if (n == 3) {
                const VPt t = points[2];
                // With p0 (0,0), p1 (10,0) and the third point (4,3), the square form gives the
                // line (0,3) to (10,3), the other form (4,3) to (14,3).
                if (prm->flags & VCADSTRMEAS_F_SQUARE) {
                    const double dir = VGGetAngle(p0, p1);
                    const VPt foot = Foot(t, p0, dir);
                    const double dist = VGGetDist(t, foot);
                    // A third point on the measured line has no side, so one perpendicular is
                    // simply picked; the distance is zero anyway.
                    const double side = VIsZero(dist) ? dir + VGetPi() / 2.0 : VGGetAngle(foot, t);
                    a = Moved(p0, dist, side);
                    bb = Moved(p1, dist, side);
                } else {
                    a = t;
                    bb = VPt{p1.x + t.x - p0.x, p1.y + t.y - p0.y};
                }
            } else if (n >= 4) {
                a = points[2];
                bb = points[3];
            }
        } else if (n >= 4) {
            a = points[2];
            bb = points[3];
        } else {
            VPt u0 = p0;
            VPt u1 = p1;
            VPt t = n == 3 ? points[2] : p0;
            // Horizontal and vertical are settled in user coordinates, so the points are converted
            // first; with two points the line passes through p0.
            if (pu) {
                VMatrixPU(u0, *pu);
                VMatrixPU(u1, *pu);
                VMatrixPU(t, *pu);
            }
            bool alongX = prm->kind == 1;
            if (pu && pu->swapXY) alongX = !alongX;
            if (alongX) {
                // With u0 (0,0), u1 (10,4) and t (3,7), the square form gives (0,7) to (10,7), the
                // other (3,7) to (13,7): both measure the x difference of 10.
                a = (prm->flags & VCADSTRMEAS_F_SQUARE) ? VPt{u0.x, t.y} : t;
                bb = (prm->flags & VCADSTRMEAS_F_SQUARE) ? VPt{u1.x, t.y} : VPt{t.x + u1.x - u0.x, t.y};
            } else {
                a = (prm->flags & VCADSTRMEAS_F_SQUARE) ? VPt{t.x, u0.y} : t;
                bb = (prm->flags & VCADSTRMEAS_F_SQUARE) ? VPt{t.x, u1.y} : VPt{t.x, t.y + u1.y - u0.y};
            }
            // Back to paper coordinates, because Builder applies the matrix to each shape again.
            if (pu) {
                const VGMatrix up = ~*pu;
                VMatrixUP(a, up);
                VMatrixUP(bb, up);
            }
        }
        // Fixed lengths keep the direction from p0 and replace the distance. For a horizontal
        // dimension with p1 (10,4), a moved to (0,5) and the direction upwards, Foot gives bb
        // (10,5), so the line stays square to its extensions.
        if (prm->flags & VCADSTRMEAS_F_FIXED) {
            const double dir = VGGetAngle(p0, a);
            a = Moved(p0, prm->gap1 + prm->len1, dir);
            if (prm->kind == 0)
                bb = Moved(p1, prm->gap2 + prm->len2, VGGetAngle(p1, bb));
            else
                bb = Foot(a, p1, dir);
        }
        Linear(b, p0, p1, a, bb, text);
        break;
    }
    case 3:
    case 5: Linear(b, p0, p1, p0, p1, text); break;
    // p0 is the centre and the far end is p1 mirrored through it: centre (5,5) and p1 (8,5) give
    // (2,5).
    case 6: Linear(b, p0, p1, VPt{2.0 * p0.x - p1.x, 2.0 * p0.y - p1.y}, p1, text); break;
    default: {
        const VPt c = p0;
        VPt e1 = prm->kind == 4 ? p1 : p0;
        VPt e2 = e1;
        VPt a1 = p1;
        VPt a2 = p1;
        // The third point gives only a direction; the second measured point is put at the radius
        // of the first.
        if (prm->kind == 4 && n >= 3) e2 = a2 = Moved(c, VGGetDist(c, e1), VGGetAngle(c, points[2]));
        // The variant measures from the centre itself, which gives no direction: its arc ends
        // keep the direction of the second point instead of turning to angle 0.
        const auto outward = [&](const VPt& e) { return VGGetAngle(c, Same(c, e) ? p1 : e); };
        // The fourth point sets the radius of the arc and nothing else: centre (0,0), e1 (10,0)
        // and a fourth point (0,15) put a1 at (15,0). Fixed lengths below replace this result, so
        // their order matters.
        if (n >= 4) {
            const double r = VGGetDist(c, points[3]);
            a1 = Moved(c, r, outward(e1));
            a2 = Moved(c, r, outward(e2));
        }
        if (prm->flags & VCADSTRMEAS_F_FIXED) {
            a1 = Moved(e1, prm->gap1 + prm->len1, outward(e1));
            a2 = Moved(e2, prm->gap2 + prm->len2, outward(e2));
        }
        ArcLayout(b, c, e1, e2, a1, a2, text);
        break;
    }
    }
    return b.Release();
}
