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

int VCElmAttrWrite(CFile* f, const VCElmAttr* a)
{
    if (!a) return 0;
    return VRecPut(f, VCELMATTR_TAG) && VRecPut(f, a->pen) && VRecPut(f, a->dispNo) && VRecPut(f, a->color) && VRecPut(f, a->line) &&
                   VRecPut(f, a->faceColor) && VRecPut(f, a->arrowS) && VRecPut(f, a->arrowE) && VRecPut(f, a->arrowScaleS) &&
                   VRecPut(f, a->arrowScaleE) && VRecPut(f, a->textColor) && VRecPut(f, a->font) &&
                   VFileWrite(f, a->reserved, sizeof a->reserved) && VRecPut(f, a->flags) && VRecPut(f, a->alpha)
               ? 1
               : 0;
}

int VCElmAttrRead(CFile* f, VCElmAttr* a)
{
    if (!a) return 0;
    std::int32_t tag = 0;
    if (!VRecGet(f, &tag) || tag != VCELMATTR_TAG) return 0;
    return VRecGet(f, &a->pen) && VRecGet(f, &a->dispNo) && VRecGet(f, &a->color) && VRecGet(f, &a->line) &&
                   VRecGet(f, &a->faceColor) && VRecGet(f, &a->arrowS) && VRecGet(f, &a->arrowE) && VRecGet(f, &a->arrowScaleS) &&
                   VRecGet(f, &a->arrowScaleE) && VRecGet(f, &a->textColor) && VRecGet(f, &a->font) &&
                   VFileRead(f, a->reserved, sizeof a->reserved) && VRecGet(f, &a->flags) && VRecGet(f, &a->alpha)
               ? 1
               : 0;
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
