#pragma once
// The overlap checks of the renderer's check modes: a line, arc or polyline lying on another
// drawn element, and a text lying over the drawing. Within one render pass each record is
// checked once and a record found overlapping is no candidate for the others; outside a pass
// every question is answered from the drawing as it is. Records are never changed.

class VCCdb;
class VCadDraw;
class VGdbRec;

// root null: the record's own root.
int IsElmOverlap(const VGdbRec* rec, const VCCdb* root, VCadDraw* draw);
int IsStrOverlap(const VGdbRec* rec, VCadDraw* draw, const VCCdb* root);
