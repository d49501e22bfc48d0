#pragma once
// The formatting codes of TEXT and MTEXT values: the text as it shows without them, and the one
// colour they give the whole text, when they give one.

#include "CString.h"

class VDxfTextChanges;

// The colour an MTEXT's codes give every character it shows, as its entity gives a colour: an
// index (Color) or a true colour (TrueColor, 0xRRGGBB); both -1 when the codes give none, or give
// its characters different colours.
struct VDxfCodeColour {
    int Color = -1;
    int TrueColor = -1;
};

// Removes format codes and braces and replaces the special-character and caret codes, in place:
// paragraph breaks and "^J" become line feeds. With columns (an MTEXT's text) a column break "\N"
// is a line feed too, and one at the end goes; a single-line text keeps "\N" as it stands. A
// value that the read changed (changes, or a control character given as the substitute) is noted
// once, the whole text as it was and as it shows, both without their codes. colour, when given,
// receives the colour the codes give the text.
void VDxfStripFormatCodes(CString& text, bool columns = false, const VDxfTextChanges* changes = nullptr,
                          VDxfCodeColour* colour = nullptr);
