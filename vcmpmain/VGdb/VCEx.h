#pragma once
// Operations on whole record subtrees: element records are acted on, containers pass the
// operation on to their children, packs and matrices are left alone, and records deleted under
// an open undo job are skipped with everything below them.
//
// Matrix arguments may be null: up takes user to paper coordinates (none: the record's own
// matrix), paper transforms in paper space, pu takes paper to user (none: the inverse of the
// record's matrix).

class CDC;
class VCBuff;
class VGMatrix;
class VGdbAttr;
class VGdbRec;
class VMatrix;
class VRect;
struct VCElmAttr;

// The new shapes are set through the record's change protocol (undoable under an open job).
int VCExMove(VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, const VGMatrix* pu);
int VCExMoveUP(VGdbRec* rec, const VGMatrix* up);
int VCExMovePU(VGdbRec* rec, const VGMatrix* pu);
// The same applied to the records' own shapes in place: no undo, no box emptied.
int VCExMovePtr(VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, const VGMatrix* pu);
int VCExMoveUPPtr(VGdbRec* rec, const VGMatrix* up);
int VCExMovePUPtr(VGdbRec* rec, const VGMatrix* pu);

// Detached copies of a subtree; null for packs, matrices and records that are not alive.
VGdbRec* VCExCopy(const VGdbRec* rec);
VGdbRec* VCExCopy2(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, const VGMatrix* pu);
// Shapes taken to paper through the source's matrix; the copied elements get matrix number -1.
VGdbRec* VCExCopyUP(const VGdbRec* rec, const VMatrix* paper);
VGdbRec* VCExCopyUPU(const VGdbRec* rec, const VMatrix* paper, const VGMatrix* pu);

// 1 when a box was found; the rectangle receives the union. matNo -2 takes every element.
int VCExGetRectP(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, VRect* rect);
int VCExGetRectP(const VGdbRec* rec, int matNo, const VGMatrix* up, const VMatrix* paper, VRect* rect);
int VCExGetRectRealP(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, VRect* rect);
int VCExGetRectRealP(const VGdbRec* rec, int matNo, const VGMatrix* up, const VMatrix* paper, VRect* rect);

// A rubber-band preview with the device context's current pen and brush.
void VCExDrawVGdbRec(CDC* dc, const VGdbRec* rec, const VGMatrix* up, const VMatrix* toDevice, const VGdbAttr* attr);
void VCExDrawVGdbRec(CDC* dc, const VCBuff* list, const VGMatrix* up, const VMatrix* toDevice, const VGdbAttr* attr);

int VCExSetMatNo(VGdbRec* rec, int matNo);
// Records that inherit their layer (-1) keep inheriting.
int VCExSetLayerNo(VGdbRec* rec, int layerNo);
int VCExSetLayerNo(VGdbRec* rec, int from, int to);
int VCExChgPaperDataScale(VGdbRec* rec, int matNo, const double& factor);
// Repairs layer numbers and attribute indexes that point past the end of the tables.
int VCExSetNoLayerAngNoElmAttr(VGdbAttr* attr, VGdbRec* rec, int layerNo, const VCElmAttr* def);
