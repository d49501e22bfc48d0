/*
 * Builds an annotation by copying a text, laying the copy along or beyond the last segment of a
 * polyline, and collecting both in a buffer. A caller wraps the source text in a parts record,
 * then hands that record and the buffer to the replace step, which swaps out the old leader parts
 * and hides the source. Deleting runs the other way. Type numbers tell generated parts from the
 * source, and flag bit 0 tells a hidden source from a shown one.
 */
#include "VCadStrHiki.h"

#include "VCBuff.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGMove.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VRect.h"
#include "VString.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// A direction that points left, where a text laid along it would read upside down.
bool PointsLeft(double a)
{
    // Straight up still counts as right and straight down as left, so every vertical text reads
    // upwards. Angles are expected within one turn from 0.
    const double pi = VGetPi();
    return a > pi / 2.0 && a <= pi * 1.5;
}

const VString* TextOf(const VCElm* rec)
{
    const VShape* s = rec ? rec->GetVShape() : nullptr;
    return s && s->GetID() == VShapeIDString ? static_cast<const VString*>(s) : nullptr;
}

// Placements 0 to 8 as a 3 x 3 table: column 0 start, 1 middle, 2 end; row 0 above the
// segment, 1 on it, 2 below it.
VPt AnchorOf(int place, const VRect& b)
{
    const double xs[3] = {b.x1, (b.x1 + b.x2) / 2.0, b.x2};
    const double ys[3] = {b.y1, (b.y1 + b.y2) / 2.0, b.y2};
    return VPt{xs[place % 3], ys[place / 3]};
}

VPt RefPointOf(int place, const VPt& p, const VPt& q)
{
    switch (place % 3) {
    case 0: return p;
    case 1: return VPt{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0};
    default: return q;
    }
}

// The mirrored placement of a segment taken the other way round.
int Mirror(int place)
{
    // The row stays and only the column flips: 0 becomes 2, 4 stays 4.
    const int col = place % 3;
    return place - col + (2 - col);
}

} // namespace

int VCadStrHikiPrmFromBytes(const void* bytes, std::size_t size, VCadStrHikiPrm* prm)
{
    if (!bytes || !prm || size != sizeof(VCadStrHikiPrm)) return 0;
    VCadStrHikiPrm v;
    // Read through a local copy, so the caller's block needs no alignment and prm stays untouched
    // when a field is rejected.
    std::memcpy(&v, bytes, sizeof v);
    if (v.place > 9 || !std::isfinite(v.gap) || v.gap < 0.0) return 0;
    *prm = v;
    return 1;
}

int VCadStrCreateHiki(const VCElm* text, int matNo, int layerNo, const VCElmAttr* attr, const VCadStrHikiPrm* prm,
                      int n, const VPt* points, const VGMatrix* pu, VCBuff* out)
{
    if (n <= 0 || !points || !prm || !out || !TextOf(text)) return 0;
    std::unique_ptr<VGdbRec> copyRec(VCExCopy(text));
    auto* copy = dynamic_cast<VCElm*>(copyRec.get());
    VString* str = copy ? const_cast<VString*>(TextOf(copy)) : nullptr;
    if (!str) return 0;
    copy->DelMatNo();

    const double w = str->GetDx(-1);
    // The copy is first laid flat at the origin, so that its box gives unturned edges to anchor
    // by.
    str->p1 = VPt{0.0, 0.0};
    str->p2 = VPt{w, 0.0};
    str->prm.flag |= VSTRF_READABLE;
    const VRect box = VShapeToVRect(str);

    VPt q = points[n - 1];
    VPt p = n >= 2 ? points[n - 2] : q;
    int place = prm->place;
    const bool horz = (prm->flags & VCADSTRHIKI_FLAG_HORZ) != 0;
    // Swapping the ends keeps the text at the end it was asked for. From (10,0) to (0,0) with
    // placement 0, p becomes (0,0) and the placement 2, so the text's end sits at x = 10.
    // Placement 9 is not swapped, because it needs q to remain the last point.
    if (place <= 8 && PointsLeft(VGGetAngle(p, q))) {
        std::swap(p, q);
        place = Mirror(place);
    }
    const double d = VGGetAngle(p, q);
    VMatrix m;
    if (place <= 8) {
        const VPt a = AnchorOf(place, box);
        const double shift = place < 3 ? prm->gap : (place >= 6 ? -prm->gap : 0.0);
        const VPt r = RefPointOf(place, p, q);
        // The gap is applied before the turn, so it stays perpendicular to the segment at any
        // angle.
        m.Move(-a.x, -a.y + shift);
        m.Turn(d);
        m.Move(r.x, r.y);
    } else {
        // Beyond the last point: the text starts the gap after it, on the segment's line. The
        // unturned text of a left-pointing segment ends the gap before it, like the turned one.
        const bool left = PointsLeft(d);
        const bool turned = !horz;
        const bool rightEdge = left;
        // With q at x = 10, a leftward segment, gap 1 and a box as wide as w = 5, turned text puts
        // its right edge at 4 and runs back to 9; unturned text puts it at 9 and runs to 4. Both
        // cover 4 to 9.
        const double along = left && turned ? w + prm->gap : prm->gap;
        VPt r;
        VGMove(q, along, d, &r);
        const VPt a{rightEdge ? box.x2 : box.x1, (box.y1 + box.y2) / 2.0};
        m.Move(-a.x, -a.y);
        if (turned) m.Turn(d);
        m.Move(r.x, r.y);
    }
    str->Matrix(m);

    if (place <= 8 && horz && str->prm.sou == VSTRSOU_CIRCLE) {
        const VPoly outline = VShapeToVPoly(str);
        if (outline.GetPtNum() >= 2) {
            const VPt a0 = *outline.Pt(0);
            const VPt a1 = *outline.Pt(1);
            const double a = VGGetAngle(a0, a1);
            if (!VIsZero(a)) {
                VMatrix t;
                // Turning about the middle of the first outline edge levels that edge without
                // moving its midpoint.
                const VPt mid{(a0.x + a1.x) / 2.0, (a0.y + a1.y) / 2.0};
                t.Move(-mid.x, -mid.y);
                t.Turn(-a);
                t.Move(mid.x, mid.y);
                str->Matrix(t);
            }
        }
    }

    if (n >= 2) {
        auto poly = std::make_unique<VPoly>();
        for (int i = 0; i < n; ++i) poly->AddPt(points[i]);
        if (pu) poly->MatrixPU(*pu);
        // The polyline is released only once an element exists to hold it. If none is made, the
        // text is still added and the result is still 1.
        if (VCElm* line = VCElmClone(poly.get(), attr)) {
            poly.release();
            line->SetMatNo(matNo);
            line->SetLayerNo(layerNo);
            line->SetTypeNo(VCADSTR_TYPE_LEADER);
            out->Add(line);
        }
    }
    // The conversion comes last because the gap and the points are in paper units.
    if (pu) str->MatrixPU(*pu);
    copy->SetTypeNo(VCADSTR_TYPE_TEXT);
    copy->SetMatNo(matNo);
    out->Add(copyRec.release());
    return 1;
}

VCParts* VCadStrCreateParts(VCElm* text)
{
    if (!text) return nullptr;
    VGdbTbl* p = text->GetParent(-1);
    // A text that is already wrapped gets its existing record back, so repeated calls do not nest
    // annotations.
    if (p && p->GetID() == VGDBID_PARTS && p->TypeNo() == VCADSTR_TYPE_PARTS) return static_cast<VCParts*>(p);
    std::unique_ptr<VCParts> parts(VCPartsClone());
    if (!parts) return nullptr;
    parts->SetTypeNo(VCADSTR_TYPE_PARTS);
    if (p) {
        // The wrapper must be in the parent before the text moves into it; until then the smart
        // pointer frees it on failure.
        if (!p->AddData(parts.get())) return nullptr;
        VCParts* made = parts.release();
        // Through the record's own move, so that undoing the caller's job puts the text back
        // where it was before its wrapper goes.
        text->ChgParent(made, nullptr);
        return made;
    }
    if (!parts->AddData(text)) return nullptr;
    return parts.release();
}

namespace {

bool IsPart(const VGdbRec* r) { return r->TypeNo() == VCADSTR_TYPE_TEXT || r->TypeNo() == VCADSTR_TYPE_LEADER; }

bool IsSourceText(const VGdbRec* r, bool hidden)
{
    if (r->GetID() != VGDBID_ELM || !TextOf(static_cast<const VCElm*>(r))) return false;
    return ((r->GetFlag() & 1u) != 0) == hidden;
}

// The leader parts and the source texts (hidden or shown) of an annotation.
void Collect(VCParts* parts, bool hidden, VCBuff* leader, VCBuff* sources)
{
    for (VGdbRec* r = parts->TopData(); r; r = parts->NextData(r)) {
        if (!r->IsOKRec()) continue;
        // Tested first because the placed copy is a text too and would otherwise pass for a
        // source.
        if (IsPart(r))
            leader->Add(r);
        else if (IsSourceText(r, hidden))
            sources->Add(r);
    }
}

} // namespace

int VCadStrSetHiki(VCParts* parts, VCBuff* leader)
{
    if (!parts || !leader) return 0;
    VCBuff old;
    VCBuff shown;
    // Collected before the new records are added, or they would be deleted with the old ones.
    // Sources already hidden are not gathered and keep their state.
    Collect(parts, false, &old, &shown);
    old.DelData(-1);
    shown.SetFlag(1, 1);
    return parts->AddData(leader);
}

int VCadStrDeleteHiki(VCParts* parts)
{
    if (!parts) return 0;
    VCBuff old;
    VCBuff hidden;
    Collect(parts, true, &old, &hidden);
    // With no leader parts and no hidden source there is nothing to undo. The parts record itself
    // stays in either case.
    if (old.GetNum() == 0 && hidden.GetNum() == 0) return 0;
    old.DelData(-1);
    hidden.SetFlag(1, 3);
    return 1;
}
