/*
 * Maps colour numbers between the drawing and DXF, and matches a bare true colour to the nearest
 * table entry. VDxfDrawingColour must undo VDxfFileColour for 0 and 7, which share index 7 and
 * differ only in the true colour.
 */
#include "VDxfColour.h"

#include "VDxfColorIdx.h"

BYTE VDxfDrawingColour(int index, int trueColor)
{
    // Widened before negation, which would overflow for the smallest int.
    long long c = index < 0 ? -static_cast<long long>(index) : index;
    if (c == 7) return trueColor == kVDxfTrueWhite ? 7 : 0;
    return static_cast<BYTE>(c & 0xFF);
}

BYTE VDxfNearestColour(int trueColor)
{
    static const VDxfColorIdx table;
    const int r = (trueColor >> 16) & 0xFF, g = (trueColor >> 8) & 0xFF, b = trueColor & 0xFF;
    int best = 0;
    long best2 = -1;
    // The drawing's 0 is black, as the table's 0 is; 255 is the paper's colour, not a colour.
    for (int i = 0; i < 255; ++i) {
        const unsigned long c = table.GetColor(i);
        // The table keeps red in the low byte, trueColor in the high one.
        const long dr = static_cast<long>(c & 0xFF) - r, dg = static_cast<long>((c >> 8) & 0xFF) - g,
                   db = static_cast<long>((c >> 16) & 0xFF) - b;
        const long d2 = dr * dr + dg * dg + db * db;
        if (best2 < 0 || d2 < best2) best2 = d2, best = i;
    }
    return static_cast<BYTE>(best);
}

void VDxfFileColour(int colour, int* index, int* trueColor)
{
    *index = colour == 0 ? 7 : colour;
    *trueColor = colour == 7 ? kVDxfTrueWhite : -1;
}
