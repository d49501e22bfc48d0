#pragma once
// What the move, copy and image move commands share: the transformations from the entered
// points, the preview of the selection through a transformation, and moving or copying the
// selected records as one undo job.

#include "CString.h"
#include "VMatrix.h"
#include "VPt.h"
#include "VRectAng.h"

class CDC;
class VDocMgr;
class VGdbRec;

// Translate by -p0, scale, rotate, translate to d.
VMatrix VReviseMoveT1(const VPt& p0, double scale, double rotate, const VPt& d);
// Maps p0 -> p1 onto p2 -> d; scaling by the ratio of the distances only when asked and both
// are non-zero.
VMatrix VReviseMoveT2(const VPt& p0, const VPt& p1, const VPt& p2, const VPt& d, int scaleOn);

// The bounding rectangle of the selection, angle 0.
VRectAng VReviseSelOutline(VDocMgr* man);
// More selected records than this draw only their outline while dragged.
constexpr int VREVISE_DRAW_LIMIT = 99;
// The selection through m (paper to client); the rubber pen is selected by the caller.
void VReviseDrawSel(CDC* dc, VDocMgr* man, const VMatrix& m, const VRectAng& outline);
// One record through m with the page's attributes.
void VReviseDrawRec(CDC* dc, VDocMgr* man, const VGdbRec* rec, const VMatrix& m);
// Moves the selected records in place; 1 when the selection was not empty.
int VReviseMoveSel(VDocMgr* man, const VMatrix& t, const CString& undoTitle);
// Adds transformed copies of the selected records to their groups; the number of copies.
int VReviseCopySel(VDocMgr* man, const VMatrix& t, const CString& undoTitle);
// Moves one record in place as one undo job and repaints both places.
int VReviseMoveRec(VDocMgr* man, VGdbRec* rec, const VMatrix& t, const CString& undoTitle);
