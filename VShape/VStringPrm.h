#pragma once
// The text parameter block and the font record that text elements and framed text items share,
// the anchor position modes, and the character classes of Shift-JIS text layout.

#include "CString.h"
#include "VTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CFile;
class VMemSpan;
class VMemSpanOut;

// Writing direction.
enum VSTRSTYLE : int {
    VSTRSTYLE_HORZ = 0,
    VSTRSTYLE_VERT = 1,
    VSTRSTYLE_OBLIQUE = 2,
};

// How the lines of a text line up; 3 spreads each line over the base line.
enum VSTRHAITIW : int {
    VSTRHAITIW_START = 0,
    VSTRHAITIW_END = 1,
    VSTRHAITIW_CENTER = 2,
    VSTRHAITIW_SPREAD = 3,
};

// The decoration drawn with a text.
enum VSTRSOU : int {
    VSTRSOU_NONE = 0,
    VSTRSOU_BOX = 1,
    VSTRSOU_CIRCLE = 2,
    VSTRSOU_UNDER = 3,
    VSTRSOU_MIDDLE = 4,
    VSTRSOU_OVER = 5,
};

// Bits of VStringPrm::flag.
constexpr BYTE VSTRF_BOX = 0x01;      // p1, p2 are the corners of a box; Matrix keeps the size
constexpr BYTE VSTRF_WRAP = 0x02;     // in box mode, lines break at the box's edge
constexpr BYTE VSTRF_FIXSIZE = 0x04;  // Matrix keeps the character height and width
constexpr BYTE VSTRF_ZEN = 0x08;      // measured as if every character were full-width
constexpr BYTE VSTRF_UPRIGHT = 0x10;  // upright half-width characters in vertical writing
constexpr BYTE VSTRF_READABLE = 0x20; // a line that would read upside down is turned

// Horizontal alignment: 0 left, 1 right, 2 centre. Vertical alignment: 0 top, 1 bottom, 2 middle.
struct VStringPrm {
    double height = 10.0;   // character height
    double width = 10.0;    // width of a full-width character; a half-width one takes half
    double charSpace = 0.0; // gap between neighbouring characters
    double lineSpace = 0.0; // gap between neighbouring lines
    double baseGap = 0.0;   // kept between the base line and the text for bottom and top alignment
    std::int32_t style = VSTRSTYLE_HORZ;
    std::int32_t hAlign = 0;
    std::int32_t haitiw = VSTRHAITIW_START;
    std::int32_t vAlign = 1;
    BYTE flag = 0;
    // The gap before the next field, a field of its own so that the raw block the settings keep
    // holds zeros there, not whatever the memory held.
    BYTE gap[3] = {};
    std::int32_t sou = VSTRSOU_NONE;
    double souGap = 0.0; // decoration gap
    double shift = 0.0;  // shift along the base line, in the writing direction
};
static_assert(sizeof(VStringPrm) == 80 && offsetof(VStringPrm, sou) == 60, "the settings keep the 80-byte image");

// The stored block is 80 bytes in the current version; versions 1 and 2 stored 72.
constexpr int kVStringPrmBytes = 80;
constexpr int kVStringPrmOldBytes = 72;

// Writes the 80-byte block field by field (little-endian, reserved bytes zero); 1 written, 0 failed.
int VStringPrmWrite(CFile* f, const VStringPrm& prm);
int VStringPrmWrite(VMemSpanOut* s, const VStringPrm& prm);
// Reads the block of a record of the given version (3: 80 bytes; 2: 72 bytes without the shift;
// 1: 72 bytes of which the first 64 count, no decoration). prm changes only when the whole block
// arrived; 1 read, 0 failed.
int VStringPrmRead(CFile* f, VStringPrm* prm, int version);
int VStringPrmRead(VMemSpan* s, VStringPrm* prm, int version);

// The font record: a face name ("@" first for a vertical face) and its flags.
// Font tables create their records with std::make_shared, so that every text referring to one
// keeps it alive.
constexpr BYTE VSTRFONT_PROP = 0x01;    // proportional face
constexpr BYTE VSTRFONT_VERT = 0x02;    // the face name begins with "@"
constexpr BYTE VSTRFONT_UPRIGHT = 0x04; // upright half-width measuring

class VStrFont : public std::enable_shared_from_this<VStrFont> {
public:
    CString face;
    BYTE flags = 0;

    VStrFont() = default;
    VStrFont(const CString& f, BYTE fl) : face(f), flags(fl) {}
    VStrFont(const VStrFont& o) : std::enable_shared_from_this<VStrFont>(), face(o.face), flags(o.flags) {}
    VStrFont& operator=(const VStrFont& o)
    {
        face = o.face;
        flags = o.flags;
        return *this;
    }
};

// The anchor position modes 0 to 8 as pairs of the two alignment fields.
int VGGetVStrPosMode(const VStringPrm* prm);
void VGSetVStrPosMode(int mode, VStringPrm* prm);

// 1 when c stands alone (is not the lead byte of a double-byte character), else 0.
int VStringIsHan(char c);
// The class of a single-byte character c followed by next in upright vertical writing:
// 1 stands upright, 2 a katakana carrying the voicing mark that follows, 0 laid along the column.
int VStringHanClass(char c, char next);
// The class of a double-byte character (lead, trail) in vertical writing: 1 turned with the
// column, 2 punctuation against the top of its cell, 0 upright.
int VStringZenClass(char lead, char trail);
