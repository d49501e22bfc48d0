#include "VCElm.h"

#include "VBezier.h"
#include "VCMat.h"
#include "VFileIO.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGMatrix.h"
#include "VGMenseki.h"
#include "VLine.h"
#include "VMemSpan.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VShapeDraw.h"
#include "VShapeRecord.h"
#include "VShapeStream.h"
#include "VSpline.h"
#include "VString.h"

#include <memory>

namespace {
template <typename T> void* SwapOwned(std::unique_ptr<T>& field, void* value)
{
    T* old = field.release();
    field.reset(static_cast<T*>(value));
    return old;
}
} // namespace

struct VCElm::Extra : VGdbRecSide {
    std::unique_ptr<VCElmFace> face;
    std::unique_ptr<VGBuff> draw;
};

VCElm::Extra& VCElm::X()
{
    std::unique_ptr<VGdbRecSide>& slot = _SideSlot();
    if (!slot) slot = std::make_unique<Extra>();
    return static_cast<Extra&>(*slot);
}

const VCElm::Extra* VCElm::XGet() const
{
    // Only this class fills the side part of an element.
    return static_cast<const Extra*>(_Side());
}

// A plain element (no face) holds no field of its own beyond the base: a drawing has a million
// of them. Its 64-bit box is the one part of it that a drawing far from the paper needs.
static_assert(sizeof(void*) != 8 || sizeof(VCElm) <= 88, "a plain element is its base and no more");

VCElm::VCElm() = default;

VCElm::~VCElm()
{
    delete SwapShape(nullptr);
    WithAttrNo([](std::uint32_t* no) { VCElmAttrRef::Reset(no); });
}

VShape* VCElm::SwapShape(VShape* shape)
{
    VShape* old = Shape();
    _SetClassWord(reinterpret_cast<std::uintptr_t>(shape));
    return old;
}

VCElm* VCElmClone(VShape* shape, const VCElmAttr* attr)
{
    auto* e = new VCElm;
    // A new element holds no shape, knows no history and has an empty box in no table: the shape
    // goes straight in, nothing comes back to free and no box is there to reset. Imports make
    // every record this way.
    e->SwapShape(shape);
    VGdbBumpChangeNo();
    if (attr) e->WithAttrNo([attr](std::uint32_t* no) { VCElmAttrRef::Share(no, *attr); });
    return e;
}

VCMemo* VCMemoClone(VShape* shape, const VCElmAttr* attr)
{
    auto* m = new VCMemo;
    m->SetVShape(shape);
    if (attr) m->WithAttrNo([attr](std::uint32_t* no) { VCElmAttrRef::Share(no, *attr); });
    return m;
}

int VCElm::SetVShape(VShape* shape)
{
    // Handing back the shape the record already owns changes nothing.
    if (shape && shape == Shape()) return 1;
    return _Chg(VGDBCHG_SHAPE, shape, 1);
}

int VCElm::SetElmAttr(VCElmAttr* attr)
{
    if (attr && attr == ElmAttr()) return 1;
    return _Chg(VGDBCHG_ELMATTR, attr, 1);
}

int VCElm::SetElmFace(VCElmFace* face)
{
    if (face && face == GetElmFace()) return 1;
    return _Chg(VGDBCHG_ELMFACE, face, 1);
}

VShape* VCElm::GetVShape() const { return Shape(); }

VCElmAttr* VCElm::GetElmAttr() const
{
    return WithAttrNo([](std::uint32_t* no) { return VCElmAttrRef::Own(no); });
}

VCElmFace* VCElm::GetElmFace() const
{
    const Extra* x = XGet();
    return x ? x->face.get() : nullptr;
}

void VCElm::CreateDrawBuff()
{
    Extra& x = X();
    if (!x.draw)
        x.draw = std::make_unique<VGBuff>();
    else
        x.draw->Clear(1);
}

void VCElm::DelDrawBuff()
{
    if (auto* x = static_cast<Extra*>(_Side())) x->draw.reset();
}

VGBuff* VCElm::GetDrawBuff() const
{
    const Extra* x = XGet();
    return x ? x->draw.get() : nullptr;
}

void* VCElm::ChgUndoPtr(WORD code, void* value)
{
    value = VGdbRec::ChgUndoPtr(code, value);
    switch (code) {
    case VGDBCHG_SHAPE:
        value = SwapShape(static_cast<VShape*>(value));
        InitRect(1);
        break;
    case VGDBCHG_ELMATTR:
        value = WithAttrNo([value](std::uint32_t* no) {
            VCElmAttr* old = VCElmAttrRef::Release(no);
            VCElmAttrRef::Reset(no, static_cast<VCElmAttr*>(value));
            return old;
        });
        break;
    case VGDBCHG_ELMFACE: value = SwapOwned(X().face, value); break;
    default: break;
    }
    return value;
}

VGdbRect VCElm::GetRect() const
{
    VGdbRect box;
    if (CachedBox(&box) || !Shape()) return box;
    VRect r;
    if (ShapeRect(&r)) box.Add(r);
    CacheBox(box);
    return box;
}

int VCElm::ShapeRect(VRect* out) const
{
    const VShape* shape = Shape();
    if (!shape || !out) return 0;
    const VCMat* mat = GetMat();
    VRect& r = *out;
    if (!mat) return VShapeToVRect(shape, &r) ? 1 : 0;
    const VGMatrix& gm = mat->GetVGMat();
    if (VGMatrixIsSameXYScale(gm)) {
        // Lines and texts, nearly every record of a drawing, are moved in a copy on the stack.
        const int kind = shape->GetID();
        if (kind == VShapeIDLine || kind == VShapeIDString) {
            if (kind == VShapeIDLine) {
                // Its two ends moved as the line's own MatrixUP moves them, without a copy of it.
                const auto* line = static_cast<const VLine*>(shape);
                VPt a = line->start, b = line->end;
                gm.ConvXYUP(&a.x, &a.y);
                gm.ConvXYUP(&b.x, &b.y);
                r = VRect(a, b);
                r.Sort();
                return 1;
            } else {
                // A text moves only its two points; a single plain line is measured at them.
                const auto* text = static_cast<const VString*>(shape);
                VPt p1 = text->p1, p2 = text->p2;
                VMatrixUP(p1, gm);
                VMatrixUP(p2, gm);
                const int got = VStringBoundsAt(*text, p1, p2, &r);
                if (got > 0) return 1;
                if (got < 0) {
                    VString copy(*text);
                    copy.MatrixUP(gm);
                    return VShapeToVRect(&copy, &r) ? 1 : 0;
                }
                return 0;
            }
        }
        // So are points, of which a survey's figure has a million.
        if (kind == VShapeIDPoint) {
            VPoint copy(*static_cast<const VPoint*>(shape));
            copy.MatrixUP(gm);
            return VShapeToVRect(&copy, &r) ? 1 : 0;
        }
        std::unique_ptr<VShape> copy(shape->Clone());
        if (!copy) return 0;
        copy->MatrixUP(gm);
        return VShapeToVRect(copy.get(), &r) ? 1 : 0;
    }
    // Unequal scales do not keep circles circles: the outline is taken by its chords.
    VPoly poly;
    if (!VShapeToVPoly(shape, &poly)) return 0;
    poly.ArcToLine((~gm).GetScaleX());
    poly.MatrixUP(gm);
    return VShapeToVRect(&poly, &r) ? 1 : 0;
}

void VCElm::Draw(CDC* dc, const VMatrix* toDevice) const
{
    const VShape* shape = Shape();
    if (!shape || !dc) return;
    if (const VCMat* mat = GetMat())
        VShapeDraw(shape, dc, mat->GetVGMat(), toDevice, nullptr);
    else
        VShapeDraw(shape, dc, toDevice, nullptr);
}

VGdbRec* VCElm::Clone() const
{
    auto* r = new VCElm;
    InitDefCopy(r);
    return r;
}

void VCElm::InitDefCopy(VGdbRec* target) const
{
    VGdbRec::InitDefCopy(target);
    auto* e = dynamic_cast<VCElm*>(target);
    if (!e || e == this) return;
    const VShape* shape = Shape();
    delete e->SwapShape(shape ? shape->Clone() : nullptr);
    const std::uint32_t attr = AttrNo();
    e->WithAttrNo([attr](std::uint32_t* no) { VCElmAttrRef::ShareFrom(no, attr); });
    const VCElmFace* face = GetElmFace();
    if (face || e->XGet()) e->X().face.reset(face ? VCElmFaceClone(face) : nullptr);
    e->InitRect(0);
}

int VCElm::Read(CFile* f, VGdbRecFunc)
{
    if (!ReadBase(f)) return 0;
    return ReadElm(f);
}

int VCElm::Write(CFile* f, VGdbRecFunc) const
{
    if (!WriteBase(f)) return 0;
    return WriteElm(f);
}

template <class F> int VCElm::WriteElmTo(F* f) const
{
    if (!VRecPut(f, kTag)) return 0;
    const VShape* shape = Shape();
    const BYTE hasShape = shape ? 1 : 0;
    if (!VRecPut(f, hasShape)) return 0;
    if (hasShape && !VShapeFileWrite(shape, f)) return 0;
    const VCElmAttr* attr = ElmAttr();
    const BYTE hasAttr = attr ? 1 : 0;
    if (!VRecPut(f, hasAttr)) return 0;
    if (hasAttr && !VCElmAttrWrite(f, attr)) return 0;
    const VCElmFace* face = GetElmFace();
    const BYTE hasFace = face ? 1 : 0;
    if (!VRecPut(f, hasFace)) return 0;
    if (hasFace && !VCElmFaceWrite(f, face)) return 0;
    return 1;
}

int VCElm::WriteElm(CFile* f) const { return WriteElmTo(f); }

int VCElm::WriteSpan(VMemSpanOut* s) const
{
    if (GetID() != VGDBID_ELM || !WriteBase(s)) return 0;
    return WriteElmTo(s);
}

template <class F> int VCElm::ReadElmFrom(F* f)
{
    std::int32_t tag = 0;
    if (!VRecGet(f, &tag) || (tag != kTag && tag != kTagOld)) return 0;
    const bool old = tag == kTagOld;
    BYTE has = 0;
    if (!VRecGet(f, &has)) return 0;
    if (has) {
        VShape* shape = VShapeFileRead(f);
        if (!shape) return 0;
        delete SwapShape(shape);
        ForgetBox();
    }
    if (!VRecGet(f, &has)) return 0;
    if (has) {
        VCElmAttr attr;
        if (!(old ? VCElmAttrReadVer0(f, &attr) : VCElmAttrRead(f, &attr))) return 0;
        WithAttrNo([&attr](std::uint32_t* no) { VCElmAttrRef::Share(no, attr); });
    }
    if (!VRecGet(f, &has)) return 0;
    if (has) {
        auto face = std::make_unique<VCElmFace>();
        if (!(old ? VCElmFaceReadVer0(f, face.get()) : VCElmFaceRead(f, face.get()))) return 0;
        X().face = std::move(face);
    }
    return 1;
}

int VCElm::ReadElm(CFile* f) { return ReadElmFrom(f); }

int VCElm::ReadSpan(VMemSpan* s)
{
    if (GetID() != VGDBID_ELM || !ReadBase(s)) return 0;
    return ReadElmFrom(s);
}

// ---------------------------------------------------------------- notes

int VCMemo::SetVShape(VShape* shape)
{
    if (shape && shape->GetID() != VShapeIDPoint) return 0;
    return VCElm::SetVShape(shape);
}

void VCMemo::Draw(CDC*, const VMatrix*) const {}

VGdbRec* VCMemo::Clone() const
{
    auto* r = new VCMemo;
    InitDefCopy(r);
    r->m_kind = m_kind;
    r->m_value = m_value;
    r->m_text = m_text;
    return r;
}

VGdbRect VCMemo::GetRect() const
{
    ForgetBox();
    return VGdbRect();
}

int VCMemo::Read(CFile*, VGdbRecFunc) { return 0; }

int VCMemo::Write(CFile*, VGdbRecFunc) const { return 0; }

// ---------------------------------------------------------------- faces

int GetVCElmFaceMode(const VCElm* elm)
{
    if (!elm) return 0;
    int mode = 0;
    if (const VCElmAttr* a = elm->ElmAttr()) {
        if (IsVCElmFaceNot(a->flags))
            mode = 0;
        else if (IsVCElmFacePaper(a->flags))
            mode = 1;
        else
            mode = 2;
    }
    if (const VCElmFace* face = elm->GetElmFace()) {
        switch (face->type) {
        case 1:
        case 2:
        case 3: return 4;
        case 10:
        case 11: return 3;
        default: break;
        }
    }
    return mode;
}

int IsVCElmNotFace(const VCElm* elm)
{
    if (!elm || !elm->GetVShape() || GetVCElmFaceMode(elm) == 0) return 1;
    // The shape's own face rule: closed outlines and framed texts.
    return VGIsVShapeFace(elm->GetVShape()) ? 0 : 1;
}
