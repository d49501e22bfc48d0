#pragma once
// Measure texts: a complete dimension (extension lines, the dimension line or arc with its
// arrowheads, short outer lines, the measure text) built from a few points and a prepared text,
// gathered in one new parts record that the caller adds to the drawing in its own undo job.

#include "VTypes.h"

#include <cstddef>

class VCParts;
class VGMatrix;
class VString;
struct VCElmAttr;
struct VCElmFace;
struct VPt;

// Part bits.
constexpr BYTE VCADSTRMEAS_EXT1 = 0x01;
constexpr BYTE VCADSTRMEAS_EXT2 = 0x02;
constexpr BYTE VCADSTRMEAS_LINE = 0x04;
constexpr BYTE VCADSTRMEAS_OUT_START = 0x08;
constexpr BYTE VCADSTRMEAS_OUT_END = 0x10;
constexpr BYTE VCADSTRMEAS_TEXT = 0x20;
// Flags.
constexpr BYTE VCADSTRMEAS_F_FIXED = 0x01;
constexpr BYTE VCADSTRMEAS_F_SQUARE = 0x02;
constexpr BYTE VCADSTRMEAS_F_SHORT = 0x04;
constexpr BYTE VCADSTRMEAS_F_RADIAL = 0x08;
constexpr BYTE VCADSTRMEAS_F_OPPOSITE = 0x10;

// The 96-byte measure parameters, stored raw by the dimension commands.
struct VCadStrMeasPrm {
    BYTE kind = 0;      // 0 aligned, 1 horizontal, 2 vertical, 3 point to point, 4 arc, 5 radius,
                        // 6 diameter, 7 arc variant
    BYTE shortTest = 0; // 0 none, 1 by length, 2 by text width
    BYTE reserved1[6] = {};
    double shortLen = 0.0;
    BYTE bits = 0x3F;
    BYTE shortBits = 0x3F;
    BYTE reserved2[6] = {};
    double gap1 = 0.0;
    double len1 = 0.0;
    double over1 = 0.0;
    double gap2 = 0.0;
    double len2 = 0.0;
    double over2 = 0.0;
    double outStart = 0.0;
    double outEnd = 0.0;
    BYTE flags = 0;
    BYTE reserved3[7] = {};
};
static_assert(sizeof(VCadStrMeasPrm) == 96, "the stored block is 96 bytes");

// Takes a stored block; 0 and prm untouched when the size is not 96 or a length is not finite.
int VCadStrMeasPrmFromBytes(const void* bytes, std::size_t size, VCadStrMeasPrm* prm);

// The dimension as a new parts record owned by the caller; null for no points, a kind above 7, a
// missing text that the part bits ask for, or a record that could not be made. Points in paper
// coordinates; pu takes paper to user coordinates (null: none).
VCParts* VCadStrCreateMeas(const VString* text, int matNo, int layerNo, const VCElmAttr* attr, const VCElmFace* face,
                           const VCadStrMeasPrm* prm, int n, const VPt* points, const VGMatrix* pu);
