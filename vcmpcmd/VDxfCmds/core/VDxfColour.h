#pragma once
// The drawing's colour numbers and DXF's colour index meet at every number but two. The drawing's
// 0 is black, which DXF has no index for: 0 there means "by block", and 7 is the colour peers
// show black on white paper and white on black. So black goes out as 7, a peer's 7 comes in as
// black, and the drawing's own white 7 travels as 7 with a white true colour beside it.

#include "VTypes.h"

constexpr int kVDxfTrueWhite = 0xFFFFFF;

// The drawing's colour of a DXF colour index and true colour (-1 when absent). A negative index
// is a layer that is off, in the colour it has when turned on.
BYTE VDxfDrawingColour(int index, int trueColor);

// The drawing's colour nearest to a true colour (group 420, 0xRRGGBB) that comes without an
// index: any of the 256 but the paper colour 255.
BYTE VDxfNearestColour(int trueColor);

// The DXF colour index and true colour (-1 for none) of a drawing's colour.
void VDxfFileColour(int colour, int* index, int* trueColor);
