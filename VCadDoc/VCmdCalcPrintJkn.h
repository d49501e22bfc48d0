#pragma once
// The figure and report condition blocks that a drawing keeps for its calculations. The document
// stores them in its stream and the calculation framework reads and edits their fields; the
// in-memory image of each block is also its raw registry form, so every offset is fixed.

#include "VCElmAttr.h"
#include "VTypes.h"

#include <cstddef>
#include <cstdint>

class CFile;

// ---- figure conditions

// A line item of the figure (figure lines 1 and 2): 56 bytes.
struct VCmdCalcPrintElmJknLine {
    BYTE sw = 1; // bit 0: drawn
    BYTE reserved[3] = {};
    std::int32_t layer = 0;
    VCElmAttr attr;
};

// A text item (point names, distances, angles, areas, other texts): 72 bytes. The point-name
// group's switch byte carries the four point items (bits 0 to 3: marks, names, coordinates,
// heights); the other group's bit 7 is the master switch.
struct VCmdCalcPrintElmJknText {
    BYTE sw = 1;
    BYTE reserved[7] = {};
    double size = 5.0; // text size, mm
    std::int32_t layer = 0;
    BYTE reserved2[4] = {};
    VCElmAttr attr;
};

// The point-mark group: the same 72 bytes with the mark kind in place of the switch byte.
struct VCmdCalcPrintElmJknPlot {
    BYTE kind = 1; // 0 none, 1 circle, 2 square, 3 cross, 4 triangle, 5 dot, 6 upright cross
    BYTE reserved[7] = {};
    double size = 3.0; // mark size, mm
    std::int32_t layer = 22;
    BYTE reserved2[4] = {};
    VCElmAttr attr;
};

// Coordinate and height labels share one group without a switch byte: 64 bytes.
struct VCmdCalcPrintElmJknLabel {
    double size = 5.0;
    std::int32_t layer = 28;
    BYTE reserved[4] = {};
    VCElmAttr attr;
};

struct VCmdCalcPrintElmJkn {
    static constexpr int kBytes = 680;
    // Raw blocks of this many bytes lack the coordinate-and-height group.
    static constexpr int kOldBytes = 616;
    static constexpr std::int32_t kVersion = 3;
    // The serialised forms: version 3, versions 1 and 2.
    static constexpr int kStreamBytes = 517;
    static constexpr int kOldStreamBytes = 465;

    VCmdCalcPrintElmJknLine line1;
    VCmdCalcPrintElmJknLine line2;
    VCmdCalcPrintElmJknPlot plot;
    VCmdCalcPrintElmJknText pt;
    VCmdCalcPrintElmJknText dist;
    VCmdCalcPrintElmJknText dirAng;
    VCmdCalcPrintElmJknText innAng;
    VCmdCalcPrintElmJknText area;
    VCmdCalcPrintElmJknText other;
    VCmdCalcPrintElmJknLabel coord;
};

static_assert(sizeof(VCmdCalcPrintElmJknLine) == 56, "line group image");
static_assert(sizeof(VCmdCalcPrintElmJknText) == 72, "text group image");
static_assert(sizeof(VCmdCalcPrintElmJknPlot) == 72, "point-mark group image");
static_assert(sizeof(VCmdCalcPrintElmJkn) == VCmdCalcPrintElmJkn::kBytes, "raw block image");
static_assert(offsetof(VCmdCalcPrintElmJkn, plot) == 112 && offsetof(VCmdCalcPrintElmJkn, pt) == 184 &&
                  offsetof(VCmdCalcPrintElmJkn, other) == 544 && offsetof(VCmdCalcPrintElmJkn, coord) == 616,
              "raw block offsets");

// Point switch bits of pt.sw.
constexpr BYTE VCMDCALCPRINT_PT_PLOT = 0x01;
constexpr BYTE VCMDCALCPRINT_PT_NAME = 0x02;
constexpr BYTE VCMDCALCPRINT_PT_COORD = 0x04;
constexpr BYTE VCMDCALCPRINT_PT_HEIGHT = 0x08;
// Bit 7 of other.sw: every item counts as on.
constexpr BYTE VCMDCALCPRINT_MASTER = 0x80;

// ---- report conditions

struct VCmdCalcPrintListJkn {
    static constexpr int kBytes = 408;
    static constexpr std::int32_t kVersion = 101;
    static constexpr int kStreamBytes = 335;
    static constexpr int kOldStreamBytes = 334;

    double rowHeight = 4.0;
    double marginLeft = 10.0;  // from the upper-left corner, horizontal
    double marginRight = 10.0; // from the lower-right corner, horizontal
    double marginTop = 10.0;   // from the upper-left corner, vertical
    double marginBottom = 5.0; // from the lower-right corner, vertical
    BYTE sw = 0x3B;            // VCMDCALCLIST_SW_*
    BYTE titlePos = 1;         // 0 left, 1 centred, 2 right
    BYTE reserved1[6] = {};
    double titleSize = 4.0; // mm
    std::int32_t titleLayer = 0;
    BYTE reserved2[4] = {};
    VCElmAttr titleAttr;
    double itemTitleFactor = 0.8; // text height as a factor of the row height
    std::int32_t itemTitleLayer = 0;
    BYTE reserved3[4] = {};
    VCElmAttr itemTitleAttr;
    double itemDataFactor = 0.8;
    std::int32_t itemDataLayer = 0;
    BYTE reserved4[4] = {};
    VCElmAttr itemDataAttr;
    std::int32_t frameLayer = 0;
    std::int32_t innerLayer = 0;
    std::int32_t otherLayer = 0;
    BYTE reserved5[4] = {};
    VCElmAttr frameAttr;
    VCElmAttr innerAttr;
    VCElmAttr otherAttr;
    BYTE angForm = 1; // angles written with ARndText(angle, 10 + form)
    BYTE reserved6[7] = {};
};

static_assert(sizeof(VCmdCalcPrintListJkn) == VCmdCalcPrintListJkn::kBytes, "raw block image");
static_assert(offsetof(VCmdCalcPrintListJkn, sw) == 40 && offsetof(VCmdCalcPrintListJkn, titleAttr) == 64 &&
                  offsetof(VCmdCalcPrintListJkn, itemDataAttr) == 192 &&
                  offsetof(VCmdCalcPrintListJkn, frameLayer) == 240 &&
                  offsetof(VCmdCalcPrintListJkn, otherAttr) == 352 && offsetof(VCmdCalcPrintListJkn, angForm) == 400,
              "raw block offsets");

constexpr BYTE VCMDCALCLIST_SW_TITLE = 0x01;
constexpr BYTE VCMDCALCLIST_SW_NAME = 0x02;
constexpr BYTE VCMDCALCLIST_SW_LINE = 0x08;
constexpr BYTE VCMDCALCLIST_SW_TITLEALL = 0x10;
constexpr BYTE VCMDCALCLIST_SW_NAMEALL = 0x20;

// Default initialisation; both give back the block.
VCmdCalcPrintElmJkn* VCmdCalcPrintElmJknInit(VCmdCalcPrintElmJkn* jkn);
VCmdCalcPrintListJkn* VCmdCalcPrintListJknInit(VCmdCalcPrintListJkn* jkn);

// The serialised forms. Reading changes the block only when the whole form arrived (a wrong
// version or attribute tag, or a short stream, gives 0 and leaves the block as it was).
int VCmdCalcPrintElmJknWrite(const VCmdCalcPrintElmJkn* jkn, CFile* f);
int VCmdCalcPrintElmJknRead(VCmdCalcPrintElmJkn* jkn, CFile* f);
int VCmdCalcPrintListJknWrite(const VCmdCalcPrintListJkn* jkn, CFile* f);
int VCmdCalcPrintListJknRead(VCmdCalcPrintListJkn* jkn, CFile* f);

// The user's last conditions as the settings keep them, raw blocks under "ALVANECAD", "VFRAME":
// the report block "VCmdCalcPrintListJkn4"; the figure block "VCmdCalcPrintElmJkn3", else the
// older, shorter "VCmdCalcPrintElmJkn" (its one point switch then stands for name, coordinates and
// height). A stored block of any other size is not the conditions: the structure is left as it
// was and 0 is given.
int VCmdCalcPrintListJknGetUserReg(VCmdCalcPrintListJkn* jkn);
int VCmdCalcPrintElmJknGetUserReg(VCmdCalcPrintElmJkn* jkn);
