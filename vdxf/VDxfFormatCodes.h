#pragma once
// The formatting codes of TEXT and MTEXT values: the text as it shows without them, and the one
// colour they give the whole text, when they give one.

#include "CString.h"

#include <string>
#include <vector>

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
// text that the read changed (changes, or a control character given as the substitute) is noted
// once, by its bytes, for the notice to quote as it was and as it shows. colour, when given,
// receives the colour the codes give the text.
void VDxfStripFormatCodes(CString& text, bool columns = false, const VDxfTextChanges* changes = nullptr,
                          VDxfCodeColour* colour = nullptr);

// A value of a text the read changed, as the notice gives it back: where it went in the text read
// and its length there, and the value as the file wrote it (VDxfShownValue).
struct VDxfWrittenPiece {
    size_t at = 0;
    size_t nowLen = 0;
    std::string shown;
};

// The notice's line of a text the read changed, text as the read made it before its codes went:
// "as the file wrote it → as it shows", both without their codes, each quoted on one line by a
// window of the same bound around the first change. Empty when the two show alike.
CString VDxfChangedTextLine(const std::string& text, bool columns, const std::vector<VDxfWrittenPiece>& pieces);
