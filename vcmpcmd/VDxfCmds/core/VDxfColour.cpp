#include "VDxfColour.h"

BYTE VDxfDrawingColour(int index, int trueColor)
{
    long long c = index < 0 ? -static_cast<long long>(index) : index;
    if (c == 7) return trueColor == kVDxfTrueWhite ? 7 : 0;
    return static_cast<BYTE>(c & 0xFF);
}

void VDxfFileColour(int colour, int* index, int* trueColor)
{
    *index = colour == 0 ? 7 : colour;
    *trueColor = colour == 7 ? kVDxfTrueWhite : -1;
}
