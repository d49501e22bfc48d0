#include "VCadOpsAttr.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadGrid.h"
#include "VCadOpsCalcData.h"
#include "VCadPage.h"
#include "VDocMgr.h"
#include "VGMenseki.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VItem.h"
#include "VRect.h"
#include "VShape.h"
#include "VString.h"
#include "VStringPrm.h"
#include "VUndoJob.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The kinds a call asked for; 1000 stands for all but italic and bold.
class KindSet {
public:
    KindSet(int n, const UINT* kinds)
    {
        for (int i = 0; kinds && i < n; ++i) m_kinds.push_back(kinds[i]);
        m_all = std::find(m_kinds.begin(), m_kinds.end(), VCADOPS_ATTR_ALL) != m_kinds.end();
    }
    bool Has(UINT kind) const
    {
        if (std::find(m_kinds.begin(), m_kinds.end(), kind) != m_kinds.end()) return true;
        return m_all && kind != VCADOPS_ATTR_ITALIC && kind != VCADOPS_ATTR_BOLD;
    }

private:
    std::vector<UINT> m_kinds;
    bool m_all = false;
};

// 0 no face, 1 clip face, 2 fill from the flags; a face record makes it 4 (hatching) or 3
// (gradation).
int FaceType(BYTE flags, const VCElmFace* face)
{
    int t = 2;
    if (IsVCElmFaceNot(flags))
        t = 0;
    else if (IsVCElmFacePaper(flags))
        t = 1;
    if (face) {
        if (face->type >= 1 && face->type <= 3)
            t = 4;
        else if (face->type == 10 || face->type == 11)
            t = 3;
    }
    return t;
}

VStringPrm* TextPrm(VShape* shape)
{
    if (!shape) return nullptr;
    if (shape->GetID() == VShapeIDString) return &static_cast<VString*>(shape)->prm;
    if (shape->GetID() == VShapeIDItem) return &static_cast<VItem*>(shape)->prm;
    return nullptr;
}

template <typename T> void CopyIf(bool asked, T& field, const T& value, bool* changed)
{
    if (asked && field != value) {
        field = value;
        *changed = true;
    }
}

void CopyIfNotZero(bool asked, double& field, const double& value, bool* changed)
{
    if (asked && !VIsZero(field - value)) {
        field = value;
        *changed = true;
    }
}

void CopyBit(bool asked, BYTE& flags, BYTE from, BYTE bit, bool* changed)
{
    if (asked && (flags & bit) != (from & bit)) {
        flags = static_cast<BYTE>((flags & ~bit) | (from & bit));
        *changed = true;
    }
}

bool SameFace(const VCElmFace& a, const VCElmFace& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CollectElms(VGdbRec* rec, const VGdbRec* skip, std::vector<VCElm*>* out)
{
    if (!rec || rec == skip || !rec->IsOKRec()) return;
    if (IsVCElmGrp(rec)) {
        out->push_back(static_cast<VCElm*>(rec));
        return;
    }
    if (!IsVCTblGrp(rec)) return;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) CollectElms(c, skip, out);
}

// The current attributes a change copies from.
struct Current {
    int layer = -1;
    VCElmAttr attr;
    VCElmFace grad;
    VCElmFace hatch;
    VStringPrm sprm;
    int posMode = 0;
    int faceType = 0;
};

// Applies the asked kinds to one element; true when a change was stored.
bool ChangeElm(VCElm* elm, const KindSet& k, const Current& cur)
{
    bool stored = false;

    const bool layerChange = (k.Has(VCADOPS_ATTR_LAYER)) && elm->GetLayerNo(0) != cur.layer;

    const VCElmAttr* oldAttr = elm->ElmAttr();
    std::unique_ptr<VCElmAttr> attr(VCElmAttrClone(oldAttr));
    bool attrChanged = false;
    const VCElmAttr& c = cur.attr;
    CopyIf(k.Has(VCADOPS_ATTR_PEN), attr->pen, c.pen, &attrChanged);
    CopyIf(k.Has(VCADOPS_ATTR_DISPNO), attr->dispNo, c.dispNo, &attrChanged);
    if (k.Has(VCADOPS_ATTR_COLOR) || k.Has(VCADOPS_ATTR_COLOR2)) {
        CopyIf(true, attr->color, c.color, &attrChanged);
        CopyIf(true, attr->textColor, c.color, &attrChanged);
    }
    CopyIf(k.Has(VCADOPS_ATTR_LINE), attr->line, c.line, &attrChanged);
    CopyIf(k.Has(VCADOPS_ATTR_ARROWS), attr->arrowS, c.arrowS, &attrChanged);
    CopyIf(k.Has(VCADOPS_ATTR_ARROWE), attr->arrowE, c.arrowE, &attrChanged);
    CopyIfNotZero(k.Has(VCADOPS_ATTR_SCALES), attr->arrowScaleS, c.arrowScaleS, &attrChanged);
    CopyIfNotZero(k.Has(VCADOPS_ATTR_SCALEE), attr->arrowScaleE, c.arrowScaleE, &attrChanged);
    CopyIf(k.Has(VCADOPS_ATTR_FONT), attr->font, c.font, &attrChanged);
    if (k.Has(VCADOPS_ATTR_RESERVED) && std::memcmp(attr->reserved, c.reserved, sizeof c.reserved) != 0) {
        std::memcpy(attr->reserved, c.reserved, sizeof c.reserved);
        attrChanged = true;
    }
    CopyBit(k.Has(VCADOPS_ATTR_ITALIC), attr->flags, c.flags, VCELMATTR_ITALIC, &attrChanged);
    CopyBit(k.Has(VCADOPS_ATTR_BOLD), attr->flags, c.flags, VCELMATTR_BOLD, &attrChanged);

    // Face kinds, for shapes that can carry a face.
    const VCElmFace* oldFace = elm->GetElmFace();
    std::unique_ptr<VCElmFace> face(VCElmFaceClone(oldFace));
    const int oldType = FaceType(attr->flags, oldFace);
    int t = oldType;
    bool faceChanged = false;
    if (VGIsVShapeFace(elm->GetVShape())) {
        if (k.Has(VCADOPS_ATTR_FACETYPE) && t != cur.faceType) {
            const int to = cur.faceType;
            if (to >= 0 && to <= 2) {
                const BYTE before = attr->flags;
                SetVCElmFaceFlag(attr.get(), to == 0 ? 0 : to == 1 ? 1 : 2);
                if (attr->flags != before) attrChanged = true;
                t = to;
            } else if (to == 3 || to == 4) {
                if (!oldFace) *face = cur.grad;
                face->type = to == 3 ? cur.grad.type : cur.hatch.type;
                t = to;
            }
        }
        CopyIf(k.Has(VCADOPS_ATTR_FACECOLOR), attr->faceColor, c.faceColor, &attrChanged);
        CopyBit(k.Has(VCADOPS_ATTR_ALPHA), attr->flags, c.flags, VCELMATTR_ALPHA, &attrChanged);
        CopyBit(k.Has(VCADOPS_ATTR_FRAME), attr->flags, c.flags, VCELMATTR_FRAME, &attrChanged);
        bool dummy = false;
        CopyIf(k.Has(VCADOPS_ATTR_HATCH) && t == 4, face->hatch, cur.hatch.hatch, &dummy);
        if (k.Has(VCADOPS_ATTR_GRAD) && t == 3) {
            CopyIf(true, face->style, cur.grad.style, &dummy);
            CopyIf(true, face->hatch, cur.grad.hatch, &dummy);
        }
        if (k.Has(VCADOPS_ATTR_FACEKIND) && (t == 3 || t == 4))
            CopyIf(true, face->type, t == 3 ? cur.grad.type : cur.hatch.type, &dummy);
        CopyIf(k.Has(VCADOPS_ATTR_FACECOLOR2), face->color, cur.grad.color, &dummy);
        CopyIf(k.Has(VCADOPS_ATTR_GRADCAGE) && t == 3, face->scale, cur.grad.scale, &dummy);
        const VCElmFace zero{};
        faceChanged = !SameFace(*face, oldFace ? *oldFace : zero) || t != oldType;
    }

    // Text parameters of strings and items.
    std::unique_ptr<VShape> shape;
    bool shapeChanged = false;
    if (TextPrm(const_cast<VShape*>(elm->GetVShape()))) {
        shape.reset(elm->GetVShape()->Clone());
        VStringPrm* p = TextPrm(shape.get());
        const VStringPrm& s = cur.sprm;
        CopyIfNotZero(k.Has(VCADOPS_ATTR_STRHEIGHT), p->height, s.height, &shapeChanged);
        CopyIfNotZero(k.Has(VCADOPS_ATTR_STRWIDTH), p->width, s.width, &shapeChanged);
        CopyIfNotZero(k.Has(VCADOPS_ATTR_STRSPACE), p->charSpace, s.charSpace, &shapeChanged);
        CopyIfNotZero(k.Has(VCADOPS_ATTR_STRLINESPACE), p->lineSpace, s.lineSpace, &shapeChanged);
        CopyIfNotZero(k.Has(VCADOPS_ATTR_STRGAP), p->baseGap, s.baseGap, &shapeChanged);
        CopyIf(k.Has(VCADOPS_ATTR_STRSTYLE), p->style, s.style, &shapeChanged);
        if (k.Has(VCADOPS_ATTR_STRPOS) && VGGetVStrPosMode(p) != cur.posMode) {
            VGSetVStrPosMode(cur.posMode, p);
            shapeChanged = true;
        }
        CopyIf(k.Has(VCADOPS_ATTR_STRHAITIW), p->haitiw, s.haitiw, &shapeChanged);
        CopyIf(k.Has(VCADOPS_ATTR_STRSOU), p->sou, s.sou, &shapeChanged);
        CopyIfNotZero(k.Has(VCADOPS_ATTR_STRSOUGAP), p->souGap, s.souGap, &shapeChanged);
        CopyIfNotZero(k.Has(VCADOPS_ATTR_STRSHIFT), p->shift, s.shift, &shapeChanged);
    }

    if (layerChange) {
        elm->SetLayerNo(cur.layer);
        stored = true;
    }
    if (attrChanged) {
        elm->SetElmAttr(attr.release());
        stored = true;
    }
    if (faceChanged) {
        if (t >= 3) {
            elm->SetElmFace(face.release());
            stored = true;
        } else if (oldFace) {
            elm->SetElmFace(nullptr);
            stored = true;
        }
    }
    if (shapeChanged) {
        if (elm->SetVShape(shape.get())) shape.release();
        stored = true;
    }
    return stored;
}

} // namespace

void VCadOpsSetElmAttr(VDocMgr* man, VGdbRec* rec)
{
    if (!man || !rec) return;
    if (!IsVCElmGrp(rec)) {
        if (!IsVCTblGrp(rec)) return;
        const auto* t = static_cast<const VGdbTbl*>(rec);
        VGdbRec* first = nullptr;
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) {
            if (c->IsOKRec() && IsVCElmGrp(c)) {
                first = c;
                break;
            }
        }
        if (!first) return;
        rec = first;
    }
    auto* elm = static_cast<VCElm*>(rec);
    VCElmAttr* curAttr = man->GetEAttr(-1);
    if (!curAttr) return;
    man->SetNowLayerNo(elm->GetLayerNo(0));
    const std::unique_ptr<VCElmAttr> copy(VCElmAttrClone(elm->ElmAttr()));
    *curAttr = *copy;
    int t = FaceType(curAttr->flags, nullptr);
    if (const VCElmFace* face = elm->GetElmFace()) {
        if (face->type >= 1 && face->type <= 3) {
            if (VCElmFace* h = man->GetHAttr(-1)) *h = *face;
            t = 4;
        } else if (face->type == 10 || face->type == 11) {
            if (VCElmFace* g = man->GetFAttr(-1)) *g = *face;
            t = 3;
        }
    }
    if (VStringPrm* p = TextPrm(const_cast<VShape*>(elm->GetVShape()))) {
        if (VStringPrm* s = man->GetSPrm(-1)) *s = *p;
    }
    if (t != man->GetNowFaceType()) man->SetNowFaceType(t);
    man->ResetData(1);
}

void VCadOpsChgElmAttr(VDocMgr* man, VGdbRec* skip, UINT kind) { VCadOpsChgElmAttr2(man, skip, 1, &kind); }

void VCadOpsChgElmAttr2(VDocMgr* man, VGdbRec* skip, int n, const UINT* kinds)
{
    if (!man) return;
    VCBuff* sel = man->GetSelBuff();
    if (!sel || sel->GetNum() == 0) return;
    VCadDoc* doc = man->GetCadData();
    const VCElmAttr* eattr = man->GetEAttr(-1);
    if (!doc || !eattr) return;

    std::vector<VCElm*> elms;
    for (int i = 0; i < sel->GetNum(); ++i) CollectElms(sel->Get(i), skip, &elms);

    Current cur;
    cur.layer = man->GetNowLayerNo();
    cur.attr = *eattr;
    if (const VCElmFace* g = man->GetFAttr(-1)) cur.grad = *g;
    if (const VCElmFace* h = man->GetHAttr(-1)) cur.hatch = *h;
    if (const VStringPrm* s = man->GetSPrm(-1)) cur.sprm = *s;
    cur.posMode = VGGetVStrPosMode(&cur.sprm);
    cur.faceType = man->GetNowFaceType();

    const KindSet k(n, kinds);
    bool changed = false;
    {
        VUndoJob job(&doc->undo, "属性変更");
        for (VCElm* elm : elms) {
            if (ChangeElm(elm, k, cur)) changed = true;
        }
    }
    if (changed) doc->modified = 1;

    VCBuff listed;
    for (VCElm* elm : elms) listed.Add(elm, 0);
    VRect box;
    if (listed.GetRect(&box)) man->InvalidateEdit(box);
}

void VCadOpsChgGridPrmUP(VCadPage* page, VCadGridPrm& grid, VCadGridColPrm& colours)
{
    if (!page || !page->cdb) return;
    const VCMat* mat = VCadOpsGetCalcMat(page->cdb.get());
    if (!mat && page->curMatNo >= 0) mat = page->cdb->GetVCMat(page->curMatNo);
    if (!mat) return;
    const VGMatrix& g = mat->GetVGMat();
    double px = grid.orgX;
    double py = grid.orgY;
    double qx = grid.orgX + 10.0 * std::cos(grid.angle);
    double qy = grid.orgY + 10.0 * std::sin(grid.angle);
    g.ConvXYUP(&px, &py);
    g.ConvXYUP(&qx, &qy);
    grid.orgX = px;
    grid.orgY = py;
    const double sx = g.GetScaleX();
    grid.pitchX *= sx;
    grid.pitchY *= g.GetScaleY();
    grid.angle = VGetAngle(px, py, qx, qy);
    for (VCadGridInterval& e : colours.interval) e.interval *= sx;
}

void VCadSetVCElmFaceData(VGdbRec* rec, VDocMgr* man, int)
{
    if (!rec || !man || !IsVCElmGrp(rec)) return;
    auto* elm = static_cast<VCElm*>(rec);
    VCElmAttr* attr = elm->GetElmAttr();
    if (!attr) return;
    const int t = man->GetNowFaceType();
    SetVCElmFaceFlag(attr, t == 0 ? 0 : t == 1 ? 1 : 2);
    if (t == 3 || t == 4) {
        const VCElmFace* src = t == 3 ? man->GetFAttr(-1) : man->GetHAttr(-1);
        if (src) elm->SetElmFace(VCElmFaceClone(src));
    }
}
