#pragma once
// The splitter behind every area cut: one element split at its crossings with the outline of a
// circle, rectangle or polyline, each piece handed to the inside or the outside buffer (a null
// buffer drops it). Internal to the library.

#include "VTypes.h"

struct VPt;
class VShape;
class VPoly;
class VSpline;
class VGBuff;

// sort 0: every piece to inside, untested. 1 when a piece was appended to a buffer.
int VGCutPieces(const VShape* elm, const VShape* area, VGBuff* inside, VGBuff* outside, int sort, BYTE flags);
// Edges count as inside; 0 for an area that is not a circle, rectangle or polyline.
int VGCutPtIn(const VPt* pt, const VShape* area);
// The test point of a line, a three-point arc or an elliptic arc; 0 for other kinds.
int VGCutMidPt(const VShape* piece, VPt* out);
int VGCutPieceIn(const VShape* piece, const VShape* area);
int VGCutPolyPieceIn(const VPoly* piece, const VShape* area, int straightOnly);
int VGCutSplinePieceIn(const VSpline* piece, const VShape* area);
