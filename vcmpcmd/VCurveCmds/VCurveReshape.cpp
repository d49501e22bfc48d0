#include "VCurveReshape.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOpsPickElm.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VPoly.h"
#include "VRect.h"
#include "VUndoJob.h"

int VCurvePickSegment(VDocMgr* manager, const VPt& p, int inner, VCurveSegment* out)
{
    VCExSrchElmPtPrm prm;
    VGdbRec* rec = VCadOpsPickElm(manager, p, {2, 3, 4, 5, 6, 7, 8, 9}, &prm);
    if (!rec || !out) return 0;
    const VShape* shape = static_cast<const VCElm*>(rec)->GetVShape();
    if (!shape) return 0;
    VCurveSegment seg;
    seg.rec = rec;
    seg.shapeId = shape->GetID();
    seg.kind = VCEXSRCH_KIND_SEGMENT;
    switch (seg.shapeId) {
    case VShapeIDLine: {
        const auto* l = static_cast<const VLine*>(shape);
        seg.chord = *l;
        seg.mid = VPt{(l->start.x + l->end.x) / 2, (l->start.y + l->end.y) / 2};
        break;
    }
    case VShapeIDCircle:
    case VShapeIDCir3Pt: {
        const VCircle c = seg.shapeId == VShapeIDCircle ? *static_cast<const VCircle*>(shape)
                                                        : VCircle(*static_cast<const VCir3Pt*>(shape));
        seg.chord = VLine(c.center, VPt{c.center.x + c.radius, c.center.y});
        seg.mid = seg.chord.end;
        break;
    }
    case VShapeIDArc:
    case VShapeIDArcAng: {
        const VArc a =
            seg.shapeId == VShapeIDArc ? *static_cast<const VArc*>(shape) : VArc(*static_cast<const VArcAng*>(shape));
        seg.chord = VLine(a.start, a.end);
        seg.mid = a.mid;
        seg.arc = 1;
        break;
    }
    default: {
        VPoly poly;
        if (!VShapeToVPoly(shape, &poly)) return 0;
        const int n = poly.GetPtNum();
        if (n < 2) return 0;
        int i = prm.m_Idx;
        seg.kind = prm.m_Kind;
        if (prm.m_Kind == VCEXSRCH_KIND_POINT) {
            if (poly.closed && n < 3) return 0;
            if (!poly.closed && (i == n - 1 || (inner && i == 0))) {
                if (inner) return 0;
                i = n - 2;
            }
        }
        if (i < 0 || i >= n) return 0;
        seg.idx = i;
        seg.chord = VLine(*poly.Pt(i), *poly.Pt((i + 1) % n));
        VArc arc;
        if (poly.IsArc(i) && poly.GetArc(i, &arc)) {
            seg.mid = arc.mid;
            seg.arc = 1;
        }
        if (!seg.arc)
            seg.mid = VPt{(seg.chord.start.x + seg.chord.end.x) / 2, (seg.chord.start.y + seg.chord.end.y) / 2};
        break;
    }
    }
    if (const VCMat* mat = rec->GetMat()) {
        seg.chord.MatrixUP(mat->GetVGMat());
        VMatrixUP(seg.mid, mat->GetVGMat());
    }
    *out = seg;
    return 1;
}

std::unique_ptr<VShape> VCurveReshape(const VShape* shape, int idx, const VPt& q)
{
    if (!shape) return nullptr;
    switch (shape->GetID()) {
    case VShapeIDCircle: {
        auto c = std::make_unique<VCircle>(*static_cast<const VCircle*>(shape));
        c->radius = VGGetDist(c->center, q);
        return c;
    }
    case VShapeIDCir3Pt: {
        const VCircle from(*static_cast<const VCir3Pt*>(shape));
        return std::make_unique<VCircle>(from.center, VGGetDist(from.center, q));
    }
    case VShapeIDArc: {
        auto a = std::make_unique<VArc>(*static_cast<const VArc*>(shape));
        a->mid = q;
        return a;
    }
    case VShapeIDArcAng: {
        auto a = std::make_unique<VArc>(*static_cast<const VArcAng*>(shape));
        a->mid = q;
        return a;
    }
    case VShapeIDPoly: {
        auto p = std::make_unique<VPoly>(*static_cast<const VPoly*>(shape));
        if (!p->SetHalf(idx, q)) return nullptr;
        return p;
    }
    case VShapeIDLine:
    case VShapeIDRect:
    case VShapeIDRectAng: {
        auto p = std::make_unique<VPoly>();
        if (!VShapeToVPoly(shape, p.get()) || !p->SetHalf(idx, q)) return nullptr;
        return p;
    }
    default: return nullptr;
    }
}

std::unique_ptr<VShape> VCurveDropVertex(const VShape* shape, int i)
{
    if (!shape) return nullptr;
    const int id = shape->GetID();
    if (id != VShapeIDPoly && id != VShapeIDRect && id != VShapeIDRectAng) return nullptr;
    auto p = std::make_unique<VPoly>();
    if (!VShapeToVPoly(shape, p.get())) return nullptr;
    const int n = p->GetPtNum();
    if (i < 0 || i >= n || n < 3) return nullptr;
    const VPt v = *p->Pt(i);
    const int j = i == 0 ? n - 2 : i - 1;
    if (!p->DelPt(i) || !p->SetHalf(j, v)) return nullptr;
    return p;
}

int VCurveStoreShape(VDocMgr* manager, VGdbRec* rec, std::unique_ptr<VShape> shape, const CString& undoTitle)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    if (!doc || !rec || !shape || !IsVCElmGrp(rec)) return 0;
    VCanvas* view = manager->GetView();
    const VGdbAttr* attr = manager->GetAttr(-1);
    const VMatrix* pc = view ? &view->CPMat() : nullptr;
    VRect before;
    const bool hadBox = VCadDocGetRect(rec, &before, attr, pc) != 0;
    {
        VUndoJob job(&doc->undo, undoTitle);
        if (!static_cast<VCElm*>(rec)->SetVShape(shape.get())) return 0;
        shape.release();
    }
    doc->modified = 1;
    VRect after;
    if (VCadDocGetRect(rec, &after, attr, pc))
        manager->InvalidateEdit(hadBox ? (before | after) : after);
    else if (hadBox)
        manager->InvalidateEdit(before);
    if (view) VCadDocSetDispArea(view, manager->GetCadPage(-1));
    return 1;
}
