#pragma once
// Joins an open element to whichever end of a polyline it touches, reversing it when needed.

class VPoly;
class VShape;

// 1 when elm was joined (a point: when it touches an end); an empty polyline takes elm's
// polyline. 0 and poly unchanged for closed elements and elements that touch neither end.
int VGPolyGouseiVShape(VPoly* poly, const VShape* elm);
