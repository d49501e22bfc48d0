#pragma once
// Samples of the entries of a drawing's attribute tables (pens, colours, line styles, fonts,
// layers, display numbers, arrows) and of the fill kinds (gradients and hatches), drawn into a
// rectangle of a device context; the tables of the gradient and hatch kinds. Attribute bars,
// pickers, button faces and table editors all draw through these. A sample of an index outside its
// table draws nothing. The font may be null: a sample then makes its own for the call.

#include "CDC.h"
#include "CGdiObject.h"
#include "CRect.h"
#include "CString.h"
#include "VTypes.h"

class VGdbAttr;
struct VCElmAttr;
struct VCElmFace;

// Gradient kinds: the list index 0 to 6 that pickers use, and the kind number a face stores.
int VCAttrGradTypeNum();
int VCAttrGradTypeIdxToNo(int index);
int VCAttrGradTypeNoToIdx(int number);
CString VCAttrGradTypeIdxToTitle(int index);
// The variants of a gradient kind number (6: 2, 9: 1, any other 4).
int VCAttrGradTypeVariantNum(int number);
// Hatch patterns 0 to 52.
int VCAttrHatchTypeNum();

// The title of a line-style kind ("実線" ...); empty for a kind without one.
CString VCAttrLineKindTitle(int kind);

// 1 when text on colour is drawn white.
int VCAttrIsDarkColor(COLORREF colour);

void VCAttrDrawPen(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font);
void VCAttrDrawColor(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font);
void VCAttrDrawLine(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font);
void VCAttrDrawFont(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font);
void VCAttrDrawLayer(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font);
void VCAttrDrawDispNo(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font);
// side: 1 the start arrow, 0 the end arrow.
void VCAttrDrawArrow(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, int side, CFont* font);
// variant from 0; withTitle non-zero draws the kind's title over the fill.
void VCAttrDrawGradType(CDC* dc, const CRect& rect, const VGdbAttr* attr, int kindIndex, int variant,
                        const VCElmAttr* elmAttr, const VCElmFace* face, int withTitle, CFont* font);
void VCAttrDrawHatchType(CDC* dc, const CRect& rect, const VGdbAttr* attr, int pattern, const VCElmAttr* elmAttr,
                         const VCElmFace* face, CFont* font);

// The arrow figure of kind in rect with the current pen; side 1 puts the head at the left (start),
// 0 at the right (end).
void VCAttrDrawArrowFigure(CDC* dc, const CRect& rect, int kind, int side);

// The samples' own font: "ＭＳ ゴシック" of the given height, Shift-JIS.
void VCAttrMakeFont(CFont* font, int height);
// A font of face and height, Shift-JIS, otherwise the defaults.
void VCAttrMakeFaceFont(CFont* font, const CString& face, int height);
// The face name drawn in its own face, left-aligned and vertically centred (the font table's cells).
void VCAttrDrawFaceName(CDC* dc, const CRect& rect, const CString& face, int height);
