#pragma once
// What a command says when the drawing it read or opened reaches past the program's coordinate
// range: the drawing's extent, the range, that nothing was left out, and what brings it inside.

#include "CString.h"

struct VCadDocReach;

// fitScale: for a file read onto the sheet, the scale (1/N: N) at which the same file falls
// inside the range (VCadDocFitScale), 0 for none; a drawing opened as it was stored is moved
// instead. Empty when the drawing stays inside the range.
CString VCadOpsFarNotice(const VCadDocReach& reach, bool read, double fitScale);
