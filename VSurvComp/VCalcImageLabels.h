#pragma once
// The labels of a report image's figure kept clear of what the figure draws: the image keeps its
// texts and station marks at their pixel sizes while the figure shrinks around them, so a label
// placed clear of its station can come to lie on a mark or across a leg.

#include "VRect.h"

class VGdbRec;

// Moves every text of fig (in pixel units, y up) that comes within a visible gap of a station's
// mark or of a line of the figure (the leg it is written along too), to the nearest place within
// reach clear of every mark and line, and of the other texts where such a place is, without
// leaving frame. A text that finds no such place stays where it was.
void VCalcClearImageLabels(VGdbRec* fig, const VRect& frame);

// How far p lies from the quadrilateral q (0 inside it), and the segment a-b from q (0 where it
// enters q).
double VCalcQuadDistance(const VPt& p, const VPt (&q)[4]);
double VCalcQuadDistance(const VPt& a, const VPt& b, const VPt (&q)[4]);
