#pragma once
// Leader texts: a plain text of the drawing turned into an annotation with a leader, a polyline
// from the annotated place to a copy of the text set beside its last segment. The source text
// stays, hidden, in an annotation parts record with the leader and the copy, so that the leader
// can be taken off again and the source shown.

#include "VTypes.h"

#include <cstddef>
#include <cstdint>

class VCBuff;
class VCElm;
class VCParts;
class VGMatrix;
struct VCElmAttr;
struct VPt;

// Type numbers of the parts of an annotation.
constexpr int VCADSTR_TYPE_PARTS = 301;
constexpr int VCADSTR_TYPE_TEXT = 302;
constexpr int VCADSTR_TYPE_LEADER = 303;

// Flag bit of the leader parameters: keep the text horizontal.
constexpr BYTE VCADSTRHIKI_FLAG_HORZ = 0x01;

// The 24-byte leader parameters, stored raw.
struct VCadStrHikiPrm {
    BYTE place = 1; // placement 0 to 9
    BYTE reserved1[7] = {};
    double gap = 1.0; // between the leader and the text, paper units
    BYTE flags = 0;
    BYTE reserved2[7] = {};
};
static_assert(sizeof(VCadStrHikiPrm) == 24, "the stored block is 24 bytes");

// Takes a stored block; 0 and prm untouched when the size is not 24 or a field is out of range
// (placement above 9, a gap that is negative or not finite).
int VCadStrHikiPrmFromBytes(const void* bytes, std::size_t size, VCadStrHikiPrm* prm);

// Appends the leader line (type 303, when n >= 2) and the placed copy (type 302) to out. The
// points are in paper coordinates from the annotated place to the text; pu takes paper to user
// coordinates (null: none). 0 when nothing was built.
int VCadStrCreateHiki(const VCElm* text, int matNo, int layerNo, const VCElmAttr* attr, const VCadStrHikiPrm* prm,
                      int n, const VPt* points, const VGMatrix* pu, VCBuff* out);
// The annotation parts record holding the text, made when needed; null when it cannot be made.
VCParts* VCadStrCreateParts(VCElm* text);
// Replaces the annotation's leader by the listed records; the result of adding them.
int VCadStrSetHiki(VCParts* parts, VCBuff* leader);
// Removes the leader and shows the source text again; 1 when anything changed.
int VCadStrDeleteHiki(VCParts* parts);
