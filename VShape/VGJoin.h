#pragma once
// Joining geometry end to end: a point or any element appended to the end of a polyline, the
// common way of turning an element, or a chain of elements, into one polyline.

class VPoly;
class VShape;
struct VPt;

// Appends pt unless it coincides with the last vertex.
void VGPolyPlusVPt(VPoly* poly, const VPt* pt);
// Appends elm's geometry to the end of poly; a first point equal to the last vertex is not
// repeated. Nothing happens when poly and elm are the same object.
void VGPolyPlusVShape(VPoly* poly, const VShape* elm);
