#pragma once
// The outline of a placed text in paper coordinates, as the alignment and the red-ink annotation
// measure it: four corners, 0 to 1 along the base line, 3 above 0, taken in the order 2, 3, 0, 1
// when the text is turned to stay readable.

#include "VPt.h"

#include <array>

class VCMat;
class VString;

using VTextCorners = std::array<VPt, 4>;

// The text is in user coordinates of mat (null: paper coordinates).
VTextCorners VTextOutline(const VString& str, const VCMat* mat);
