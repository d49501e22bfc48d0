#pragma once
// Cutting elements: by a rectangle, a circle or a polyline, keeping the pieces inside, outside or
// all of them, with filled faces clipped as regions; and splitting an element at a point.

#include "VTypes.h"

struct VPt;
class VShape;
class VRect;
class VCircle;
class VPoly;
class VPtBuff;
class VGBuff;

// What the caller keeps.
enum VSHAPECUTMODE : int {
    VSHAPECUT_KEEPOUT = 0,
    VSHAPECUT_KEEPIN = 1,
    VSHAPECUT_SPLIT = 2,
};

// The outcome. With IN and OUT nothing was appended and the caller decides from the mode.
enum VSHAPECUTRES : int {
    VSHAPECUTRES_IN = 0,
    VSHAPECUTRES_OUT = 1,
    VSHAPECUTRES_CUT = 2,
};

// Cut flags.
constexpr BYTE VSHAPECUT_POLYLINE = 0x01; // splines and ellipses cut through their polylines
constexpr BYTE VSHAPECUT_ENCLOSED = 0x02; // a face around the area, uncrossed, gives the area's outline
constexpr BYTE VSHAPECUT_FACE = 0x04;     // closed elements are clipped as regions

VSHAPECUTRES VGCut(const VShape* elm, const VRect& area, VSHAPECUTMODE mode, BYTE flags, VGBuff* out);
VSHAPECUTRES VGCut(const VShape* elm, const VCircle& area, VSHAPECUTMODE mode, BYTE flags, VGBuff* out);
// An open polyline only splits: the mode becomes VSHAPECUT_SPLIT and an uncut element is IN.
VSHAPECUTRES VGCut(const VShape* elm, const VPoly& area, VSHAPECUTMODE mode, BYTE flags, VGBuff* out);
// The polyline through pts (borrowed), closed when the low byte of closed is set.
VSHAPECUTRES VGCut(const VShape* elm, const VPtBuff* pts, int closed, VSHAPECUTMODE mode, BYTE flags, VGBuff* out);

// Splits elm at pt: the parts before and after it, or a closed element opened there. 1 when
// pieces were appended to out. Lines and arcs take pt as given; polylines and splines split where
// their path passes through it.
int VGCut(const VShape* elm, const VPt& pt, BYTE flags, VGBuff* out);
