#pragma once
// The small plain records an element record carries besides its shape: its attributes (indexes
// into the page's attribute tables plus a few switches) and its optional face.

#include "VTypes.h"

#include <cstddef>
#include <cstdint>

class CFile;
class VMemSpan;
class VMemSpanOut;

// Face bits of VCElmAttr::flags.
constexpr BYTE VCELMATTR_ITALIC = 0x01;
constexpr BYTE VCELMATTR_BOLD = 0x02;
constexpr BYTE VCELMATTR_FACENOT = 0x10;
constexpr BYTE VCELMATTR_FACEPAPER = 0x20;
constexpr BYTE VCELMATTR_ALPHA = 0x40;
constexpr BYTE VCELMATTR_FRAME = 0x80;

// The in-memory form is 48 bytes; old records stored exactly this image, and the settings still
// keep it so. The gaps between the fields are fields of their own, zero from the start, so that
// no byte of the image is left to whatever the memory held.
struct VCElmAttr {
    BYTE pen = 0;
    BYTE dispNo = 0;
    BYTE color = 0;
    BYTE line = 0;
    BYTE faceColor = 0;
    BYTE arrowS = 0;
    BYTE arrowE = 0;
    BYTE gap0 = 0;
    double arrowScaleS = 1.0;
    double arrowScaleE = 1.0;
    BYTE textColor = 0;
    BYTE gap1 = 0;
    std::uint16_t font = 0;
    BYTE gap2[4] = {};
    BYTE reserved[8] = {};
    BYTE flags = VCELMATTR_FACENOT;
    BYTE alpha = 128;
    BYTE gap3[6] = {};
};
static_assert(sizeof(VCElmAttr) == 48, "the old stored form is the 48-byte image");
static_assert(offsetof(VCElmAttr, arrowScaleS) == 8 && offsetof(VCElmAttr, font) == 26 &&
                  offsetof(VCElmAttr, reserved) == 32 && offsetof(VCElmAttr, alpha) == 41,
              "the fields lie where the old image has them");

struct VCElmFace {
    BYTE type = 0;
    BYTE style = 0;
    BYTE hatch = 0;
    BYTE color = 0;
    BYTE scale = 0;
    BYTE flags = 0;
};
static_assert(sizeof(VCElmFace) == 6, "the old stored form is the 6-byte image");

constexpr std::int32_t VCELMATTR_TAG = 37001;
constexpr std::int32_t VCELMFACE_TAG = 38001;

// New heap records with the defaults, or copies of src.
VCElmAttr* VCElmAttrClone(const VCElmAttr* src);
VCElmFace* VCElmFaceClone(const VCElmFace* src);

int VCElmAttrWrite(CFile* f, const VCElmAttr* attr);
int VCElmAttrRead(CFile* f, VCElmAttr* attr);
int VCElmAttrReadVer0(CFile* f, VCElmAttr* attr);
int VCElmFaceWrite(CFile* f, const VCElmFace* face);
int VCElmFaceRead(CFile* f, VCElmFace* face);
int VCElmFaceReadVer0(CFile* f, VCElmFace* face);
// The same into room in memory and from bytes in memory (0 also where the record does not fit or
// they do not hold it whole).
int VCElmAttrWrite(VMemSpanOut* s, const VCElmAttr* attr);
int VCElmFaceWrite(VMemSpanOut* s, const VCElmFace* face);
int VCElmAttrRead(VMemSpan* s, VCElmAttr* attr);
int VCElmAttrReadVer0(VMemSpan* s, VCElmAttr* attr);
int VCElmFaceRead(VMemSpan* s, VCElmFace* face);
int VCElmFaceReadVer0(VMemSpan* s, VCElmFace* face);

int IsVCElmFaceNot(BYTE flags);
int IsVCElmFacePaper(BYTE flags);
// mode 0 no face, 1 paper-colour face, anything else a normal face.
int SetVCElmFaceFlag(VCElmAttr* attr, int mode);
