#include "VCElmAttr.h"

#include "VFileIO.h"
#include "VMemSpan.h"
#include "VShapeRecord.h"

#include <cstring>

VCElmAttr* VCElmAttrClone(const VCElmAttr* src) { return src ? new VCElmAttr(*src) : new VCElmAttr; }

VCElmFace* VCElmFaceClone(const VCElmFace* src) { return src ? new VCElmFace(*src) : new VCElmFace; }

namespace {
// Where each field lies in a stored image, so that both images are read and written by one walk.
struct VAttrLayout {
    UINT pen, dispNo, color, line, faceColor, arrowS, arrowE, scaleS, scaleE, textColor, font, reserved, flags, alpha;
};
// The old records' 48-byte memory image.
constexpr VAttrLayout kVer0{0, 1, 2, 3, 4, 5, 6, 8, 16, 24, 26, 32, 40, 41};
// Tag, seven bytes, two scales, text colour, font, the reserved bytes, flags and alpha: one block,
// since a drawing writes and reads it for every one of its records.
constexpr VAttrLayout kTagged{4, 5, 6, 7, 8, 9, 10, 11, 19, 27, 28, 30, 38, 39};
constexpr UINT kTaggedBytes = 40;

template <typename Bytes, typename Attr, typename Copy>
void VAttrFields(Bytes* b, Attr* a, const VAttrLayout& at, Copy copy)
{
    copy(b + at.pen, &a->pen, 1);
    copy(b + at.dispNo, &a->dispNo, 1);
    copy(b + at.color, &a->color, 1);
    copy(b + at.line, &a->line, 1);
    copy(b + at.faceColor, &a->faceColor, 1);
    copy(b + at.arrowS, &a->arrowS, 1);
    copy(b + at.arrowE, &a->arrowE, 1);
    copy(b + at.scaleS, &a->arrowScaleS, 8);
    copy(b + at.scaleE, &a->arrowScaleE, 8);
    copy(b + at.textColor, &a->textColor, 1);
    copy(b + at.font, &a->font, 2);
    copy(b + at.reserved, a->reserved, 8);
    copy(b + at.flags, &a->flags, 1);
    copy(b + at.alpha, &a->alpha, 1);
}

void VAttrToBytes(const VCElmAttr& a, const VAttrLayout& at, BYTE* b)
{
    VAttrFields(b, &a, at, [](BYTE* to, const void* from, size_t n) { std::memcpy(to, from, n); });
}

void VAttrFromBytes(const BYTE* b, const VAttrLayout& at, VCElmAttr* a)
{
    VAttrFields(b, a, at, [](const BYTE* from, void* to, size_t n) { std::memcpy(to, from, n); });
}
} // namespace

namespace {
void AttrToTagged(const VCElmAttr& a, BYTE* b)
{
    const std::int32_t tag = VCELMATTR_TAG;
    std::memcpy(b, &tag, 4);
    VAttrToBytes(a, kTagged, b);
}

int AttrWrite(CFile* f, const VCElmAttr* a)
{
    if (!a) return 0;
    BYTE b[kTaggedBytes];
    AttrToTagged(*a, b);
    return VFileWrite(f, b, sizeof b);
}

// Put together where it is stored, as the span's point records are.
int AttrWrite(VMemSpanOut* s, const VCElmAttr* a)
{
    BYTE* b = a ? s->Claim(kTaggedBytes) : nullptr;
    if (!b) return 0;
    AttrToTagged(*a, b);
    return 1;
}

template <class F> int FaceWrite(F* f, const VCElmFace* face)
{
    if (!face) return 0;
    const BYTE b[6] = {face->type, face->style, face->hatch, face->color, face->scale, face->flags};
    return VRecPut(f, VCELMFACE_TAG) && VFileWrite(f, b, sizeof b) ? 1 : 0;
}
} // namespace

int VCElmAttrWrite(CFile* f, const VCElmAttr* a) { return AttrWrite(f, a); }
int VCElmAttrWrite(VMemSpanOut* s, const VCElmAttr* a) { return AttrWrite(s, a); }
int VCElmFaceWrite(CFile* f, const VCElmFace* face) { return FaceWrite(f, face); }
int VCElmFaceWrite(VMemSpanOut* s, const VCElmFace* face) { return FaceWrite(s, face); }

namespace {
template <class F> int AttrRead(F* f, VCElmAttr* a)
{
    if (!a) return 0;
    BYTE b[kTaggedBytes];
    std::int32_t tag = 0;
    if (!VFileRead(f, b, sizeof b)) return 0;
    std::memcpy(&tag, b, 4);
    if (tag != VCELMATTR_TAG) return 0;
    VAttrFromBytes(b, kTagged, a);
    return 1;
}

template <class F> int AttrReadVer0(F* f, VCElmAttr* a)
{
    if (!a) return 0;
    BYTE b[48];
    if (!VFileRead(f, b, sizeof b)) return 0;
    VAttrFromBytes(b, kVer0, a);
    return 1;
}

template <class F> int FaceReadVer0(F* f, VCElmFace* face)
{
    if (!face) return 0;
    BYTE b[6];
    if (!VFileRead(f, b, sizeof b)) return 0;
    face->type = b[0];
    face->style = b[1];
    face->hatch = b[2];
    face->color = b[3];
    face->scale = b[4];
    face->flags = b[5];
    return 1;
}

template <class F> int FaceRead(F* f, VCElmFace* face)
{
    if (!face) return 0;
    std::int32_t tag = 0;
    if (!VRecGet(f, &tag) || tag != VCELMFACE_TAG) return 0;
    return FaceReadVer0(f, face);
}
} // namespace

int VCElmAttrRead(CFile* f, VCElmAttr* a) { return AttrRead(f, a); }
int VCElmAttrRead(VMemSpan* s, VCElmAttr* a) { return AttrRead(s, a); }
int VCElmAttrReadVer0(CFile* f, VCElmAttr* a) { return AttrReadVer0(f, a); }
int VCElmAttrReadVer0(VMemSpan* s, VCElmAttr* a) { return AttrReadVer0(s, a); }
int VCElmFaceRead(CFile* f, VCElmFace* face) { return FaceRead(f, face); }
int VCElmFaceRead(VMemSpan* s, VCElmFace* face) { return FaceRead(s, face); }
int VCElmFaceReadVer0(CFile* f, VCElmFace* face) { return FaceReadVer0(f, face); }
int VCElmFaceReadVer0(VMemSpan* s, VCElmFace* face) { return FaceReadVer0(s, face); }

int IsVCElmFaceNot(BYTE flags) { return (flags & VCELMATTR_FACENOT) && !(flags & VCELMATTR_FACEPAPER) ? 1 : 0; }

int IsVCElmFacePaper(BYTE flags) { return (flags & VCELMATTR_FACEPAPER) && !(flags & VCELMATTR_FACENOT) ? 1 : 0; }

int SetVCElmFaceFlag(VCElmAttr* attr, int mode)
{
    if (!attr) return 0;
    attr->flags &= static_cast<BYTE>(~(VCELMATTR_FACENOT | VCELMATTR_FACEPAPER));
    if (mode == 0)
        attr->flags |= VCELMATTR_FACENOT;
    else if (mode == 1)
        attr->flags |= VCELMATTR_FACEPAPER;
    return 1;
}
