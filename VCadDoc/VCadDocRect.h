#pragma once
// Extents of records for zooming, invalidation and the normal display area of a page.

#include "VRect.h"

class VCBuff;
class VCadSw;
class VGMatrix;
class VGdbAttr;
class VGdbRec;
class VMatrix;
struct VCadPage;

// 1 and the extent when something contributed; out stays as it was otherwise. With a matrix the
// box of a survey point's element grows for the point's name label.
int VCadDocGetRect(const VGdbRec* rec, VRect* out, const VGdbAttr* attr, const VMatrix* m);
int VCadDocGetRect(const VCBuff* list, VRect* out, const VGdbAttr* attr, const VMatrix* m);
// The same without texts.
int VCadDocGetRectNOStr(const VGdbRec* rec, VRect* out, const VGdbAttr* attr, const VMatrix* m);
int VCadDocGetRectNOStr(const VCBuff* list, VRect* out, const VGdbAttr* attr, const VMatrix* m);
// VCadDocGetRect's extent with m (box) and VCadDocGetCalcDrawDataRect's (drawn) in one walk of rec;
// either may be null. Each found flag says whether its extent was set.
int VCadDocGetRectAndDrawn(const VGdbRec* rec, const VMatrix* m, VRect* box, int* hasBox, VRect* drawn, int* hasDrawn);
// 1 for the calculation record types that have no drawing.
int VCadDocIsCalcDrawNoData(int type);
// What is drawn: without those types, records flagged 1 and records deleted under undo.
int VCadDocGetCalcDrawDataRect(const VGdbRec* rec, VRect* out, const VGdbAttr* attr);
// The device-side extent of what passes the draw switches.
int VCadDocGetRectPDraw(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, VRect* out, const VGdbAttr* attr,
                        VCadSw* sw, int mode);

// What the view shows of a page by default: nothing to set (no page or no paper), the paper, or an
// area holding the paper and the drawing.
enum class VCadDispArea { None, Paper, Area };
// The page's normal display area, kept in its flags and area: the paper, or the paper and the
// drawing united (in *area) when the drawing reaches beyond it.
VCadDispArea VCadDocGetDispArea(VCadPage* page, VRect* area);
// The same for a caller that already has the drawn extent of one record of the page (null: it
// draws nothing), which the walk then takes instead of entering it.
VCadDispArea VCadDocGetDispArea(VCadPage* page, VRect* area, const VGdbRec* known, const VRect* knownDrawn);

// The view's normal display area for the page: the paper, or the paper and the drawing united
// when the drawing reaches beyond it. The view (a VCanvas) is the caller's; the document links none.
template <typename View>
void VCadDocSetDispArea(View* view, VCadPage* page, const VGdbRec* known = nullptr, const VRect* knownDrawn = nullptr)
{
    if (!view) return;
    VRect area;
    switch (VCadDocGetDispArea(page, &area, known, knownDrawn)) {
    case VCadDispArea::Paper: view->SetNormalDispAreaOffset(10); break;
    case VCadDispArea::Area: view->SetNormalDispAreaRect(area); break;
    case VCadDispArea::None: break;
    }
}
