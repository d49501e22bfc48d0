#pragma once
// The display parameters of an image record: two colour replacements, a transparent colour range
// and a flag byte. One raw 28-byte block, stored in the drawing file as it lies in memory.

#include "VTypes.h"

// Flags of VCImagePrm::flags.
constexpr BYTE VCIMAGEPRM_FRAME = 0x01;   // frame drawn (attribute flag 0x80 clear)
constexpr BYTE VCIMAGEPRM_ALPHA = 0x02;   // transparent range applied (attribute flag 0x40 set)
constexpr BYTE VCIMAGEPRM_MONOINV = 0x04; // a 1-bit image shows its two palette colours swapped
constexpr BYTE VCIMAGEPRM_CHGA = 0x08;    // replacement A on
constexpr BYTE VCIMAGEPRM_CHGB = 0x10;    // replacement B on

struct VCImagePrm {
    COLORREF chgAFrom = 0x000000;
    COLORREF chgATo = 0x000000;
    COLORREF chgBFrom = 0xFFFFFF;
    COLORREF chgBTo = 0xFFFFFF;
    COLORREF alphaLow = 0xE6E6E6;
    COLORREF alphaHigh = 0xFFFFFF;
    BYTE flags = VCIMAGEPRM_FRAME;
    BYTE reserved[3] = {0, 0, 0};
};
static_assert(sizeof(VCImagePrm) == 28, "the stored form is the 28-byte block");

// A new block holding a copy of from, or the defaults for null; the caller owns it.
VCImagePrm* VCImagePrmClone(const VCImagePrm* from);
