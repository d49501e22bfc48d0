/*
 * Applies moves, copies, box unions, previews and renumbering to a whole record subtree. The
 * walkers recurse from the given record: one that is not live ends its branch, an element is acted
 * on, and a table passes the work on to its children through TopData and NextData. The exported
 * functions mostly supply the callable that a walker runs at an element. Shape transforms keep one
 * order, user to paper, then within paper, then paper to user. Functions that set a shape
 * transform a clone and hand it over through SetVShape, while the Ptr variants write into the
 * shape the record already holds.
 */
#include "VCEx.h"

#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VGBounds.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VShapeDraw.h"
#include "VString.h"
#include "VUndo.h"

#include <functional>
#include <memory>
#include <optional>

namespace {
// Const is cast away so that the reading and the writing walks share one helper; a walk that only
// reads binds the result to a const VCElm pointer.
VCElm* AsElm(const VGdbRec* rec) { return IsVCElmGrp(rec) ? dynamic_cast<VCElm*>(const_cast<VGdbRec*>(rec)) : nullptr; }

// Null means that the record has no matrix; callers then leave the shape as it is, as if the
// matrix were the identity.
const VGMatrix* OwnMat(const VGdbRec* rec)
{
    const VCMat* m = rec->GetMat();
    return m ? &m->GetVGMat() : nullptr;
}

void ToPaper(VShape* s, const VGdbRec* rec, const VGMatrix* up)
{
    if (!up) up = OwnMat(rec);
    if (up) s->MatrixUP(*up);
}

// A given pu already leads from paper to user and is used as it stands. The record's own matrix
// leads the other way, so it is inverted first.
void ToUser(VShape* s, const VGdbRec* rec, const VGMatrix* pu)
{
    if (pu) {
        s->MatrixPU(*pu);
        return;
    }
    if (const VGMatrix* own = OwnMat(rec)) s->MatrixPU(~*own);
}

// With all three matrices null the shape goes to paper and back through the record's own matrix,
// so it ends where it began apart from rounding. The paper step has to stand between the other
// two, because its matrix is expressed in paper coordinates.
void Steps(VShape* s, const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, const VGMatrix* pu)
{
    ToPaper(s, rec, up);
    if (paper) s->Matrix(*paper);
    ToUser(s, rec, pu);
}

// Visits every live element record of the subtree; 0 when rec itself is not live.
int ForElms(VGdbRec* rec, const std::function<void(VCElm*)>& fn)
{
    if (!rec || !rec->IsOKRec()) return 0;
    if (VCElm* e = AsElm(rec)) {
        fn(e);
        return 1;
    }
    // A live record that is neither element nor table still gives 1 although fn was not called, so
    // the result tells that rec is live, not that an element was found.
    if (!IsVCTblGrp(rec)) return 1;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    // NextData is asked after the visit, so fn must leave c in its table. What the children return
    // is ignored: a deleted child does not change the result.
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) ForElms(c, fn);
    return 1;
}

// Visits every live record of the subtree, containers included.
int ForAll(VGdbRec* rec, const std::function<void(VGdbRec*)>& fn)
{
    if (!rec || !rec->IsOKRec()) return 0;
    // A container is visited before its children, so fn sees the table's old state and may change
    // its numbers before the walk goes down.
    fn(rec);
    if (!IsVCTblGrp(rec)) return 1;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) ForAll(c, fn);
    return 1;
}

// Runs steps on a clone and gives the clone to the record, so the old shape is intact at the
// moment SetVShape makes the change.
int MoveSet(VGdbRec* rec, const std::function<void(VShape*, const VGdbRec*)>& steps)
{
    return ForElms(rec, [&](VCElm* e) {
        const VShape* s = e->GetVShape();
        if (!s) return;
        std::unique_ptr<VShape> copy(s->Clone());
        if (!copy) return;
        steps(copy.get(), e);
        // A nonzero result means that the record now owns the shape. On 0 the unique_ptr keeps it
        // and deletes it, and the record stays as it was.
        if (e->SetVShape(copy.get())) copy.release();
    });
}

// Writes straight into the shape and never calls SetVShape, so a box cached before the call goes
// on describing the old position.
int MoveInPlace(VGdbRec* rec, const std::function<void(VShape*, const VGdbRec*)>& steps)
{
    return ForElms(rec, [&](VCElm* e) {
        if (VShape* s = e->GetVShape()) steps(s, e);
    });
}

// A copy of the subtree; fix, when given, is applied to every copied element and its source.
VGdbRec* CopyTree(const VGdbRec* rec, const std::function<void(VCElm* copy, const VCElm* src)>& fix)
{
    if (!rec || !rec->IsOKRec()) return nullptr;
    if (const VCElm* e = AsElm(rec)) {
        VGdbRec* c = e->Clone();
        // fix receives the source as well, because the transforms look up the matrix on the source
        // record and not on the detached copy.
        if (auto* ce = dynamic_cast<VCElm*>(c); ce && fix) fix(ce, e);
        return c;
    }
    if (!IsVCTblGrp(rec)) return nullptr;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    std::unique_ptr<VGdbRec> copy(t->Clone());
    auto* ct = dynamic_cast<VGdbTbl*>(copy.get());
    if (!ct) return nullptr;
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) {
        std::unique_ptr<VGdbRec> cc(CopyTree(c, fix));
        // The new table owns the child once AddData succeeds; otherwise the child's copy is
        // deleted and the result lacks it. Children for which CopyTree gives null, such as deleted
        // ones, are left out without failing the whole copy.
        if (cc && ct->AddData(cc.get())) cc.release();
    }
    return copy.release();
}

// Starts again from the source's shape and replaces the one Clone gave the copy. On an early
// return or a refused shape the copy keeps what Clone gave it.
void ReplaceShape(VCElm* copy, const VCElm* src, const std::function<void(VShape*)>& steps)
{
    const VShape* s = src->GetVShape();
    if (!s) return;
    std::unique_ptr<VShape> n(s->Clone());
    if (!n) return;
    steps(n.get());
    if (copy->SetVShape(n.get())) n.release();
}

// The first box is assigned and not united, since the contents of a default VRect would otherwise
// count as part of the union.
void Merge(const VRect& r, VRect* out, int* found)
{
    if (!*found) {
        *out = r;
        *found = 1;
    } else {
        *out |= r;
    }
}

void RectWalk(const VGdbRec* rec, int matNo, const VGMatrix* up, const VMatrix* paper, bool stored, VRect* out,
              int* found)
{
    if (!rec || !rec->IsOKRec()) return;
    if (const VCElm* e = AsElm(rec)) {
        // Only -2 is a wildcard. -1 is an ordinary number here, the one VCExCopyUP gives its
        // copies, and selects just the elements that carry it.
        if (matNo != -2 && e->MatNo() != matNo) return;
        // Without up and paper the record's own GetRect answers and no clone is needed. Either
        // matrix makes the result depend on the call, so the shape is then transformed and
        // measured.
        if (stored && !up && !paper) {
            VRect r;
            if (e->GetRect().Get(&r)) Merge(r, out, found);
            return;
        }
        const VShape* s = e->GetVShape();
        if (!s) return;
        std::unique_ptr<VShape> copy(s->Clone());
        if (!copy) return;
        ToPaper(copy.get(), e, up);
        if (paper) copy->Matrix(*paper);
        VRect r;
        if (VShapeToVRect(copy.get(), &r)) Merge(r, out, found);
        return;
    }
    if (!IsVCTblGrp(rec)) return;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) RectWalk(c, matNo, up, paper, stored, out, found);
}

// The caller's rectangle is written only when a box was found; on 0 it keeps its old contents.
int RectOf(const VGdbRec* rec, int matNo, const VGMatrix* up, const VMatrix* paper, bool stored, VRect* out)
{
    if (!out) return 0;
    VRect r;
    int found = 0;
    RectWalk(rec, matNo, up, paper, stored, &r, &found);
    if (found) *out = r;
    return found;
}
} // namespace

int VCExMove(VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, const VGMatrix* pu)
{
    return MoveSet(rec, [&](VShape* s, const VGdbRec* r) { Steps(s, r, up, paper, pu); });
}

int VCExMoveUP(VGdbRec* rec, const VGMatrix* up)
{
    return MoveSet(rec, [&](VShape* s, const VGdbRec* r) { ToPaper(s, r, up); });
}

int VCExMovePU(VGdbRec* rec, const VGMatrix* pu)
{
    return MoveSet(rec, [&](VShape* s, const VGdbRec* r) { ToUser(s, r, pu); });
}

int VCExMovePtr(VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, const VGMatrix* pu)
{
    return MoveInPlace(rec, [&](VShape* s, const VGdbRec* r) { Steps(s, r, up, paper, pu); });
}

int VCExMoveUPPtr(VGdbRec* rec, const VGMatrix* up)
{
    return MoveInPlace(rec, [&](VShape* s, const VGdbRec* r) { ToPaper(s, r, up); });
}

int VCExMovePUPtr(VGdbRec* rec, const VGMatrix* pu)
{
    return MoveInPlace(rec, [&](VShape* s, const VGdbRec* r) { ToUser(s, r, pu); });
}

VGdbRec* VCExCopy(const VGdbRec* rec) { return CopyTree(rec, nullptr); }

VGdbRec* VCExCopy2(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, const VGMatrix* pu)
{
    return CopyTree(rec, [&](VCElm* c, const VCElm* src) {
        ReplaceShape(c, src, [&](VShape* s) { Steps(s, src, up, paper, pu); });
    });
}

VGdbRec* VCExCopyUP(const VGdbRec* rec, const VMatrix* paper)
{
    return CopyTree(rec, [&](VCElm* c, const VCElm* src) {
        ReplaceShape(c, src, [&](VShape* s) {
            ToPaper(s, src, nullptr);
            if (paper) s->Matrix(*paper);
        });
        // The shape now stands in paper coordinates, so keeping the source's matrix number would
        // let that matrix be applied a second time.
        c->SetMatNo(-1);
    });
}

VGdbRec* VCExCopyUPU(const VGdbRec* rec, const VMatrix* paper, const VGMatrix* pu)
{
    return CopyTree(rec, [&](VCElm* c, const VCElm* src) {
        ReplaceShape(c, src, [&](VShape* s) {
            ToPaper(s, src, nullptr);
            if (paper) s->Matrix(*paper);
            // The shape returns to user coordinates, by pu or by the inverse of the source's
            // matrix, which is why the matrix number is kept here.
            ToUser(s, src, pu);
        });
    });
}

int VCExGetRectP(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, VRect* rect)
{
    return RectOf(rec, -2, up, paper, true, rect);
}

int VCExGetRectP(const VGdbRec* rec, int matNo, const VGMatrix* up, const VMatrix* paper, VRect* rect)
{
    return RectOf(rec, matNo, up, paper, true, rect);
}

int VCExGetRectRealP(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, VRect* rect)
{
    return RectOf(rec, -2, up, paper, true, rect);
}

int VCExGetRectRealP(const VGdbRec* rec, int matNo, const VGMatrix* up, const VMatrix* paper, VRect* rect)
{
    // With stored false each box is measured from a transformed clone, even when both matrices are
    // null.
    return RectOf(rec, matNo, up, paper, false, rect);
}

void VCExDrawVGdbRec(CDC* dc, const VGdbRec* rec, const VGMatrix* up, const VMatrix* toDevice, const VGdbAttr* attr)
{
    if (!dc) return;
    ForElms(const_cast<VGdbRec*>(rec), [&](VCElm* e) {
        const VShape* s = e->GetVShape();
        if (!s) return;
        // Strings take a path of their own: a local copy is moved to paper, and the face, bold and
        // italic are worked out before drawing. Other shapes are drawn uncloned, with the matrix
        // handed to VShapeDraw.
        if (s->GetID() == VShapeIDString) {
            VString copy(*static_cast<const VString*>(s));
            ToPaper(&copy, e, up);
            const VCElmAttr* a = e->ElmAttr();
            const int bold = a && (a->flags & VCELMATTR_BOLD) ? 1 : 0;
            const int italic = a && (a->flags & VCELMATTR_ITALIC) ? 1 : 0;
            CString face;
            bool hasFace = false;
            // When a table is given, the face comes from it by the element's font index, or index
            // 0 without attributes. If it has no such font, no face is passed on; the string's own
            // font is tried only when attr is null.
            if (attr) {
                if (const VCFont* font = attr->GetFont(a ? a->font : 0)) {
                    face = font->font.face;
                    hasFace = true;
                }
            } else if (const VStrFont* own = copy.GetFont()) {
                face = own->face;
                hasFace = true;
            }
            VShapeRubberString(&copy, dc, toDevice, hasFace ? &face : nullptr, bold, italic);
            return;
        }
        const VGMatrix* g = up ? up : OwnMat(e);
        if (g)
            VShapeDraw(s, dc, *g, toDevice, nullptr);
        else
            VShapeDraw(s, dc, toDevice, nullptr);
    });
}

void VCExDrawVGdbRec(CDC* dc, const VCBuff* list, const VGMatrix* up, const VMatrix* toDevice, const VGdbAttr* attr)
{
    if (!list) return;
    for (int i = 0; i < list->GetNum(); ++i)
        if (const VGdbRec* r = list->Get(i)) VCExDrawVGdbRec(dc, r, up, toDevice, attr);
}

int VCExSetMatNo(VGdbRec* rec, int matNo)
{
    // Outside an undo job every record's number changes and the boxes of the tree they sit in go
    // once; a job notes what each change redraws, so there they go at each.
    const VUndo* undo = rec ? rec->GetUndo() : nullptr;
    // The optional keeps the batch alive until the walk has returned. Declared inside the if, it
    // would end before ForAll starts.
    std::optional<VGdbMatNoBatch> batch;
    if (!undo || !undo->IsBegin()) batch.emplace();
    return ForAll(rec, [&](VGdbRec* r) { r->SetMatNo(matNo); });
}

int VCExSetLayerNo(VGdbRec* rec, int layerNo)
{
    return ForAll(rec, [&](VGdbRec* r) {
        if (r->LayerNo() != -1) r->SetLayerNo(layerNo);
    });
}

int VCExSetLayerNo(VGdbRec* rec, int from, int to)
{
    return ForAll(rec, [&](VGdbRec* r) {
        // Here -1 is matched like any other number: from -1 gives inheriting records a layer of
        // their own, and to -1 makes records inherit.
        if (r->LayerNo() == from) r->SetLayerNo(to);
    });
}

int VCExChgPaperDataScale(VGdbRec* rec, int matNo, const double& factor)
{
    return ForElms(rec, [&](VCElm* e) {
        const VShape* s = e->GetVShape();
        // The matrix number must match exactly; there is no wildcard here. Shapes other than
        // strings are left alone.
        if (!s || e->MatNo() != matNo || s->GetID() != VShapeIDString) return;
        auto copy = std::make_unique<VString>(*static_cast<const VString*>(s));
        VStringPrm& p = copy->prm;
        // Sizes and gaps are multiplied by the same factor, so the text keeps its proportions:
        // with factor 2 a height of 3.5 becomes 7 and a gap of 1 becomes 2.
        p.height *= factor;
        p.width *= factor;
        p.charSpace *= factor;
        p.lineSpace *= factor;
        p.baseGap *= factor;
        p.souGap *= factor;
        if (e->SetVShape(copy.get())) copy.release();
    });
}

int VCExSetNoLayerAngNoElmAttr(VGdbAttr* attr, VGdbRec* rec, int layerNo, const VCElmAttr* def)
{
    if (!rec || !rec->IsOKRec()) return 0;
    if (attr) {
        const int layer = rec->LayerNo();
        // Valid layers run from 0 to the count less one, and -1 stays as inheritance. layerNo is
        // stored unchecked, so the caller must pass one that fits the table.
        if (layer != -1 && (layer < 0 || layer >= attr->GetLayerNum())) rec->SetLayerNo(layerNo);
    }
    if (VCElm* e = AsElm(rec)) {
        const VCElmAttr fallback;
        const VCElmAttr& d = def ? *def : fallback;
        if (attr && e->ElmAttr()) {
            // The repair is made on a local copy, because the attributes behind ElmAttr may be a
            // set that other records share.
            VCElmAttr a = *e->ElmAttr();
            bool changed = false;
            auto fix = [&](auto& field, auto dflt, int count) {
                // An index equal to the count is already past the end: with 16 pens, 15 stays and
                // 16 is replaced by the default.
                if (static_cast<int>(field) >= count) {
                    field = dflt;
                    changed = true;
                }
            };
            fix(a.pen, d.pen, attr->GetPenNum());
            fix(a.dispNo, d.dispNo, attr->GetDispNoNum());
            fix(a.color, d.color, attr->GetColorNum());
            fix(a.line, d.line, attr->GetLineNum());
            fix(a.faceColor, d.faceColor, attr->GetColorNum());
            fix(a.arrowS, d.arrowS, attr->GetArrowNum());
            fix(a.arrowE, d.arrowE, attr->GetArrowNum());
            fix(a.font, d.font, attr->GetFontNum());
            fix(a.textColor, d.textColor, attr->GetColorNum());
            // An element whose indexes all fit is not set again, so it goes through no change at
            // all.
            if (changed) e->SetElmAttr(VCElmAttrClone(&a));
        }
        if (attr && e->GetElmFace() && e->GetElmFace()->color >= attr->GetColorNum()) {
            VCElmFace face = *e->GetElmFace();
            face.color = d.color;
            e->SetElmFace(VCElmFaceClone(&face));
        }
        return 1;
    }
    if (IsVCTblGrp(rec)) {
        const auto* t = static_cast<const VGdbTbl*>(rec);
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) VCExSetNoLayerAngNoElmAttr(attr, c, layerNo, def);
    }
    return 1;
}
