#pragma once
// Per-kind bounding rectangles, polyline conversions and lengths of elements.

#include "VPoly.h"
#include "VRect.h"

class VShape;

// 1 and the rectangle written, or 0 with *rect untouched when the element has no bounds.
int VShapeToVRect(const VShape* elm, VRect* rect);
// All zero when the element has no bounds.
VRect VShapeToVRect(const VShape* elm);
// 1 when the element gave a polyline; callers pass an empty one.
int VShapeToVPoly(const VShape* elm, VPoly* poly);
// An open polyline without vertices when the conversion fails.
VPoly VShapeToVPoly(const VShape* elm);
// The length of the element's outline; 0 for kinds without one.
double VGGetLength(const VShape* elm);
