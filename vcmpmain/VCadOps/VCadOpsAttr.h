#pragma once
// The current attributes of the document and the drawing: take an element's attributes as the
// current ones, apply chosen kinds of the current attributes to the selection as one undo step,
// and convert grid parameters given in survey coordinates to paper coordinates.

#include "VTypes.h"

class VDocMgr;
class VGdbRec;
struct VCadGridColPrm;
struct VCadGridPrm;
struct VCadPage;

// Attribute kind codes; 1000 stands for every kind but italic and bold.
enum : UINT {
    VCADOPS_ATTR_ALL = 1000,
    VCADOPS_ATTR_LAYER = 1100,
    VCADOPS_ATTR_PEN = 1101,
    VCADOPS_ATTR_DISPNO = 1102,
    VCADOPS_ATTR_COLOR = 1103,
    VCADOPS_ATTR_LINE = 1104,
    VCADOPS_ATTR_FACECOLOR = 1105,
    VCADOPS_ATTR_ARROWS = 1106,
    VCADOPS_ATTR_ARROWE = 1107,
    VCADOPS_ATTR_SCALES = 1108,
    VCADOPS_ATTR_SCALEE = 1109,
    VCADOPS_ATTR_COLOR2 = 1110,
    VCADOPS_ATTR_FONT = 1111,
    VCADOPS_ATTR_RESERVED = 1112,
    VCADOPS_ATTR_ITALIC = 1113,
    VCADOPS_ATTR_BOLD = 1114,
    VCADOPS_ATTR_STRHEIGHT = 1115,
    VCADOPS_ATTR_STRWIDTH = 1116,
    VCADOPS_ATTR_STRSPACE = 1117,
    VCADOPS_ATTR_STRLINESPACE = 1118,
    VCADOPS_ATTR_STRGAP = 1119,
    VCADOPS_ATTR_STRSTYLE = 1120,
    VCADOPS_ATTR_STRPOS = 1121,
    VCADOPS_ATTR_STRHAITIW = 1122,
    VCADOPS_ATTR_STRSOU = 1123,
    VCADOPS_ATTR_STRSOUGAP = 1124,
    VCADOPS_ATTR_STRSHIFT = 1125,
    VCADOPS_ATTR_FACETYPE = 1126,
    VCADOPS_ATTR_ALPHA = 1127,
    VCADOPS_ATTR_FRAME = 1128,
    VCADOPS_ATTR_HATCH = 1129,
    VCADOPS_ATTR_GRAD = 1130,
    VCADOPS_ATTR_FACEKIND = 1131,
    VCADOPS_ATTR_FACECOLOR2 = 1132,
    VCADOPS_ATTR_GRADCAGE = 1133,
};

// The attributes of rec (or of a container's first element child) become the current ones.
void VCadOpsSetElmAttr(VDocMgr* man, VGdbRec* rec);
// The same as VCadOpsChgElmAttr2 with one kind.
void VCadOpsChgElmAttr(VDocMgr* man, VGdbRec* skip, UINT kind);
// Applies the first n kinds to every selected element (skip excepted) as the undo step "属性変更".
void VCadOpsChgElmAttr2(VDocMgr* man, VGdbRec* skip, int n, const UINT* kinds);
// Grid origin, pitches, turn and interval spacings from user to paper coordinates, in place.
void VCadOpsChgGridPrmUP(VCadPage* page, VCadGridPrm& grid, VCadGridColPrm& colours);

// A new closed element takes the page's current face: none, clip, fill, or the current gradation
// or hatching record. The last argument is kept for callers; it selects nothing yet.
void VCadSetVCElmFaceData(VGdbRec* rec, VDocMgr* man, int mode);
