#pragma once
// Areas of the closed element kinds and of polylines with arcs, the conversion between the element
// rectangle and the platform's integer rectangle, and whether an element can carry a fill.

#include "CRect.h"

class VShape;
class VRect;
class VRectAng;
class VCircle;
class VCir3Pt;
class VArc;
class VArcAng;
class VPoly;
class VPtBuff;

double VGMenseki(const VRect& r);
double VGMenseki(const VRectAng& r);
double VGMenseki(const VCircle& c);
double VGMenseki(const VCir3Pt& c);
// The segment between an arc and its chord; never negative.
double VGMenseki(const VArc& a);
double VGMenseki(const VArcAng& a);
// Signed: negative for a counter-clockwise run. The polygon is always taken as closed; unless
// chordsOnly is set, arc segments add or take away their segments.
double VGMenseki(const VPoly& p, int chordsOnly);
double VGMenseki(const VPtBuff* pts);

// y grows upward in both: x1 = left, y1 = bottom, x2 = right, y2 = top.
void RECTToVRect(const RECT& r, VRect* out);
VRect RECTToVRect(const RECT& r);
// Rounded half away from zero, ordered so that top >= bottom.
void VRectToRECT(const VRect& r, RECT* out);
RECT VRectToRECT(const VRect& r);

int VGIsVShapeFace(const VShape* elm);
