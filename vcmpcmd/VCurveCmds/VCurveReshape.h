#pragma once
// What the radius set and the circumference-point set share: the segment of a picked element
// (an arc, a line, a circle, a polyline segment or a rectangle side) with its chord, the element
// rebuilt so that the segment passes through a point, and the replacement stored as one job.

#include "CString.h"
#include "VCExSrchElmPt.h"
#include "VLine.h"

#include <memory>

class VDocMgr;
class VGdbRec;
class VShape;

// The held segment, in paper coordinates.
struct VCurveSegment {
    VGdbRec* rec = nullptr;
    int shapeId = 0;
    int idx = 0;
    BYTE kind = VCEXSRCH_KIND_NONE;
    VLine chord;
    VPt mid;
    // The held segment is an arc already.
    int arc = 0;
};

// The kinds the reshaping commands pick: lines, circles, arcs, rectangles and polylines.
// inner: a hit on the first or last vertex of an open polyline holds nothing (the circumference-
// point set changes the vertex itself). 0 when nothing suits.
int VCurvePickSegment(VDocMgr* manager, const VPt& paper, int inner, VCurveSegment* out);

// The record's shape with the held segment passing through q (the record's own coordinates):
// a circle's radius reaches q, an arc's mid becomes q, a straight segment becomes an arc through q.
std::unique_ptr<VShape> VCurveReshape(const VShape* shape, int idx, const VPt& q);

// A polyline (or a rectangle's outline) without vertex i, the segment joining its neighbours an
// arc through the removed vertex; null for other shapes.
std::unique_ptr<VShape> VCurveDropVertex(const VShape* shape, int i);

// Replaces the record's shape in one undo job titled as given and redraws the old and new areas.
int VCurveStoreShape(VDocMgr* manager, VGdbRec* rec, std::unique_ptr<VShape> shape, const CString& undoTitle);
