#pragma once
// Extents of records for zooming, invalidation and the normal display area of a page.

class VCBuff;
class VCanvas;
class VCadSw;
class VGMatrix;
class VGdbAttr;
class VGdbRec;
class VMatrix;
class VRect;
struct VCadPage;

// 1 and the extent when something contributed; out stays as it was otherwise. With a matrix the
// box of a survey point's element grows for the point's name label.
int VCadDocGetRect(const VGdbRec* rec, VRect* out, const VGdbAttr* attr, const VMatrix* m);
int VCadDocGetRect(const VCBuff* list, VRect* out, const VGdbAttr* attr, const VMatrix* m);
// The same without texts.
int VCadDocGetRectNOStr(const VGdbRec* rec, VRect* out, const VGdbAttr* attr, const VMatrix* m);
int VCadDocGetRectNOStr(const VCBuff* list, VRect* out, const VGdbAttr* attr, const VMatrix* m);
// 1 for the calculation record types that have no drawing.
int VCadDocIsCalcDrawNoData(int type);
// What is drawn: without those types, records flagged 1 and records deleted under undo.
int VCadDocGetCalcDrawDataRect(const VGdbRec* rec, VRect* out, const VGdbAttr* attr);
// The device-side extent of what passes the draw switches.
int VCadDocGetRectPDraw(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, VRect* out,
                        const VGdbAttr* attr, VCadSw* sw, int mode);
// The view's normal display area for the page: the paper, or the paper and the drawing united
// when the drawing reaches beyond it.
void VCadDocSetDispArea(VCanvas* view, VCadPage* page);
