#pragma once
// Per-kind bounding rectangles, polyline conversions and lengths of elements.

#include "VPoly.h"
#include "VRect.h"

class VShape;
class VString;

// 1 and the rectangle written, or 0 with *rect untouched when the element has no bounds.
int VShapeToVRect(const VShape* elm, VRect* rect);
// VShapeToVRect of s were its points p1 and p2, for a text moved by a matrix without a copy of it;
// -1 when that takes a moved copy (more than one plain line, a box, decorations).
int VStringBoundsAt(const VString& s, const VPt& p1, const VPt& p2, VRect* rect);
// All zero when the element has no bounds.
VRect VShapeToVRect(const VShape* elm);
// 1 when the element gave a polyline; callers pass an empty one.
int VShapeToVPoly(const VShape* elm, VPoly* poly);
// An open polyline without vertices when the conversion fails.
VPoly VShapeToVPoly(const VShape* elm);
// The length of the element's outline; 0 for kinds without one.
double VGGetLength(const VShape* elm);
