#pragma once
// The pictures of the toolbar commands: small line drawings of what each command does (a line, a
// circle, a magnifier, a move arrow...), painted on a transparent square. A command without a
// drawing of its own gets a tile with its caption's first character.

#include "CString.h"
#include "VTypes.h"

#include <QImage>

// The drawing of command id, size pixels square; a null image when the command has none.
QImage VCadCommandDrawing(UINT id, int size = 24);
// The drawing, or the caption tile when there is none.
QImage VCadCommandPicture(UINT id, const CString& caption, int size = 24);
// How many pictures VCadCommandPicture has made in this process: the icons draw theirs when they
// are first shown, never as the frame is made.
long VCadCommandPicturesMade();
