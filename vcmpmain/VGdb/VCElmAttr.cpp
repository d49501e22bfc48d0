#include "VCElmAttr.h"

#include "VFileIO.h"
#include "VShapeRecord.h"

#include <cstring>

VCElmAttr* VCElmAttrClone(const VCElmAttr* src)
{
    return src ? new VCElmAttr(*src) : new VCElmAttr;
}

VCElmFace* VCElmFaceClone(const VCElmFace* src)
{
    return src ? new VCElmFace(*src) : new VCElmFace;
}

namespace {
// Tag, seven bytes, two scales, text colour, font, the reserved bytes, flags and alpha: one block,
// since a drawing writes and reads it for every one of its records.
constexpr UINT kAttrBytes = 4 + 7 + 16 + 1 + 2 + 8 + 2;
} // namespace

int VCElmAttrWrite(CFile* f, const VCElmAttr* a)
{
    if (!a) return 0;
    BYTE b[kAttrBytes];
    const std::int32_t tag = VCELMATTR_TAG;
    std::memcpy(b, &tag, 4);
    const BYTE head[7] = {a->pen, a->dispNo, a->color, a->line, a->faceColor, a->arrowS, a->arrowE};
    std::memcpy(b + 4, head, 7);
    std::memcpy(b + 11, &a->arrowScaleS, 8);
    std::memcpy(b + 19, &a->arrowScaleE, 8);
    b[27] = a->textColor;
    std::memcpy(b + 28, &a->font, 2);
    std::memcpy(b + 30, a->reserved, 8);
    b[38] = a->flags;
    b[39] = a->alpha;
    return VFileWrite(f, b, sizeof b);
}

int VCElmAttrRead(CFile* f, VCElmAttr* a)
{
    if (!a) return 0;
    BYTE b[kAttrBytes];
    std::int32_t tag = 0;
    if (!VFileRead(f, b, sizeof b)) return 0;
    std::memcpy(&tag, b, 4);
    if (tag != VCELMATTR_TAG) return 0;
    a->pen = b[4];
    a->dispNo = b[5];
    a->color = b[6];
    a->line = b[7];
    a->faceColor = b[8];
    a->arrowS = b[9];
    a->arrowE = b[10];
    std::memcpy(&a->arrowScaleS, b + 11, 8);
    std::memcpy(&a->arrowScaleE, b + 19, 8);
    a->textColor = b[27];
    std::memcpy(&a->font, b + 28, 2);
    std::memcpy(a->reserved, b + 30, 8);
    a->flags = b[38];
    a->alpha = b[39];
    return 1;
}

int VCElmAttrReadVer0(CFile* f, VCElmAttr* a)
{
    if (!a) return 0;
    BYTE b[48];
    if (!VFileRead(f, b, sizeof b)) return 0;
    a->pen = b[0];
    a->dispNo = b[1];
    a->color = b[2];
    a->line = b[3];
    a->faceColor = b[4];
    a->arrowS = b[5];
    a->arrowE = b[6];
    std::memcpy(&a->arrowScaleS, b + 8, 8);
    std::memcpy(&a->arrowScaleE, b + 16, 8);
    a->textColor = b[24];
    std::memcpy(&a->font, b + 26, 2);
    std::memcpy(a->reserved, b + 32, 8);
    a->flags = b[40];
    a->alpha = b[41];
    return 1;
}

int VCElmFaceWrite(CFile* f, const VCElmFace* face)
{
    if (!face) return 0;
    const BYTE b[6] = {face->type, face->style, face->hatch, face->color, face->scale, face->flags};
    return VRecPut(f, VCELMFACE_TAG) && VFileWrite(f, b, sizeof b) ? 1 : 0;
}

int VCElmFaceReadVer0(CFile* f, VCElmFace* face)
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

int VCElmFaceRead(CFile* f, VCElmFace* face)
{
    if (!face) return 0;
    std::int32_t tag = 0;
    if (!VRecGet(f, &tag) || tag != VCELMFACE_TAG) return 0;
    return VCElmFaceReadVer0(f, face);
}

int IsVCElmFaceNot(BYTE flags)
{
    return (flags & VCELMATTR_FACENOT) && !(flags & VCELMATTR_FACEPAPER) ? 1 : 0;
}

int IsVCElmFacePaper(BYTE flags)
{
    return (flags & VCELMATTR_FACEPAPER) && !(flags & VCELMATTR_FACENOT) ? 1 : 0;
}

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
