/*
 * Draws records straight onto a device context, either as a plain preview or as a rubber band that
 * a second identical call removes. The rubber path sorts each record by kind: images are inverted
 * through a memory bitmap, texts go to a string routine after their frames, other elements are
 * drawn with a NOT-XOR pen, and tables recurse into their children. Removal works only if both
 * calls get the same records, matrices and clip area.
 */
#include "VCExDrawRec.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "CRect.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDraw.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeDraw.h"
#include "VString.h"

#include <cmath>
#include <memory>

namespace {

// A COLORREF keeps blue in its high byte, so this value is pure blue.
constexpr COLORREF kRubberBlue = 0xFF0000;

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, where floor(v + 0.5)
// alone would give -2.
int RoundAway(double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

void RubberString(VCadDraw* draw, CDC* dc, const VGMatrix* userToPaper, const VMatrix* paperToDevice, const VCElm* elm,
                  const VString& text)
{
    const VGdbAttr* attr = draw ? draw->GetVGdbAttr() : nullptr;
    // The matrix is applied to a copy, so the record's own text stays as it is. A given
    // userToPaper takes the place of the element's matrix; the two are never combined.
    VString copy(text);
    if (userToPaper) {
        copy.MatrixUP(*userToPaper);
    } else if (const VCMat* mat = elm->GetMat()) {
        copy.MatrixUP(mat->GetVGMat());
    }
    const VCElmAttr* eattr = elm->ElmAttr();
    // The text's frame (box, circle or rule) travels as plain vector elements.
    VGBuff frames;
    // The frame shapes come from the copy, which is already in paper coordinates, so they are
    // drawn with a null userToPaper. Each is cloned into a temporary element with the text's
    // attributes.
    if (copy.GetSou(&frames)) {
        for (int i = 0; i < frames.GetNum(); ++i) {
            const VShape* s = frames.Get(i);
            if (!s) continue;
            std::unique_ptr<VCElm> rec(VCElmClone(s->Clone(), eattr));
            VCExDrawVCRecRubber(draw, dc, nullptr, paperToDevice, rec.get());
        }
    }
    frames.Clear(1);
    const int saved = dc->SaveDC();
    CPen pen(PS_SOLID, 1, kRubberBlue);
    dc->SelectObject(&pen);
    dc->SetTextColor(kRubberBlue);
    CString face;
    CString* facePtr = nullptr;
    // With a drawing attribute set, the font table alone decides: a font number it cannot resolve
    // leaves facePtr null and the string's own font is not consulted. That font counts only when
    // there is no attribute set.
    if (attr) {
        if (const VCFont* f = attr->GetFont(eattr ? eattr->font : 0)) {
            face = f->name;
            facePtr = &face;
        }
    } else if (const VStrFont* f = copy.GetFont()) {
        face = f->face;
        facePtr = &face;
    }
    const BYTE flags = eattr ? eattr->flags : 0;
    VShapeRubberString(&copy, dc, paperToDevice, facePtr, flags & 2, flags & 1);
    // Puts the former pen back before the local pen is destroyed, as a GDI object must not be
    // deleted while it is selected.
    dc->RestoreDC(saved);
}

} // namespace

// Begin and End are paired even for a null record, which simply draws nothing.
void VCExDrawVCRec(VCadDraw* draw, CDC* dc, const VMatrix* paperToDevice, const VGdbRec* rec)
{
    if (!draw || !dc || !paperToDevice) return;
    draw->Begin(dc, *paperToDevice);
    if (rec) draw->Draw(rec);
    draw->End();
}

void VCExDrawVCRec(VCadDraw* draw, CDC* dc, const VMatrix* paperToDevice, const VCBuff* recs)
{
    if (!draw || !dc || !paperToDevice) return;
    draw->Begin(dc, *paperToDevice);
    if (recs) draw->Draw(recs);
    draw->End();
}

void VCExDrawVCRecRubber(VCadDraw* draw, CDC* dc, const VGMatrix* userToPaper, const VMatrix* paperToDevice,
                         const VGdbRec* rec)
{
    if (!rec || !dc || !rec->IsOKRec()) return;
    // Tested before the element group, so an image never reaches the pen path. Neither this branch
    // nor the text branch requires draw; the pen path below does.
    if (rec->GetID() == VGDBID_IMAGE) {
        VCExDrawVCRecRubberImage(draw, dc, userToPaper, paperToDevice, static_cast<const VCImage*>(rec));
        return;
    }
    if (IsVCElmGrp(rec)) {
        const auto* elm = static_cast<const VCElm*>(rec);
        const VShape* shape = elm->GetVShape();
        if (shape && shape->GetID() == VShapeIDString) {
            if (paperToDevice)
                RubberString(draw, dc, userToPaper, paperToDevice, elm, *static_cast<const VString*>(shape));
            return;
        }
        if (!draw || !paperToDevice) return;
        // The move is done on a copy that lives only for this call, so the drawing's record keeps
        // its coordinates.
        if (userToPaper) {
            std::unique_ptr<VGdbRec> copy(VCExCopy(rec));
            if (!copy) return;
            VCExMoveUPPtr(copy.get(), userToPaper);
            draw->Begin(dc, *paperToDevice);
            // Set between Begin and Draw. NOT-XOR undoes itself: a screen value 0x0F under pen
            // 0x33 becomes 0xC3, and a second pass gives 0x0F again.
            draw->SetRop2Mode(R2_NOTXORPEN);
            draw->Draw(copy.get());
            draw->End();
        } else {
            draw->Begin(dc, *paperToDevice);
            draw->SetRop2Mode(R2_NOTXORPEN);
            draw->Draw(rec);
            draw->End();
        }
        return;
    }
    if (IsVCTblGrp(rec)) {
        const auto* tbl = static_cast<const VGdbTbl*>(rec);
        // Children get the same two matrices, and a table inside a table is handled by the same
        // recursion.
        for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c))
            VCExDrawVCRecRubber(draw, dc, userToPaper, paperToDevice, c);
    }
}

void VCExDrawVCRecRubber(VCadDraw* draw, CDC* dc, const VGMatrix* userToPaper, const VMatrix* paperToDevice,
                         const VCBuff* recs)
{
    if (!recs) return;
    for (int i = 0; i < recs->GetNum(); ++i) VCExDrawVCRecRubber(draw, dc, userToPaper, paperToDevice, recs->Get(i));
}

void VCExDrawVCRecRubberImage(VCadDraw*, CDC* dc, const VGMatrix* userToPaper, const VMatrix* paperToDevice,
                              const VCImage* image)
{
    const VShape* shape = image ? image->GetVShape() : nullptr;
    if (!dc || !shape || shape->GetID() != VShapeIDRectAng) return;
    const VCMat* own = image->GetMat();
    // The image's own matrix is used only when the caller gives none.
    if (!userToPaper && own) userToPaper = &own->GetVGMat();
    VRectAng place(*static_cast<const VRectAng*>(shape));
    if (userToPaper) place.MatrixUP(*userToPaper);
    VRect r;
    // Reduces the frame to its upright bounding rectangle, so a turned image is handled by the
    // area that encloses it. After the device matrix the same is done again.
    if (!VShapeToVRect(&place, &r)) return;
    VMatrix m;
    if (paperToDevice) {
        m = *paperToDevice;
        VRectAng upright(r);
        upright.Matrix(m);
        if (!VShapeToVRect(&upright, &r)) return;
    }
    // The device matrix may flip an axis, so the corners are put in order first; otherwise width
    // or height could be negative and the image would be skipped below.
    CRect d(RoundAway(std::min(r.x1, r.x2)), RoundAway(std::min(r.y1, r.y2)), RoundAway(std::max(r.x1, r.x2)),
            RoundAway(std::max(r.y1, r.y2)));
    // Limits the bitmap on raster displays only. A picture 20000 pixels wide in a window showing 0
    // to 800 is cut to 0 to 805 instead of needing a bitmap of full width.
    if (dc->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY) {
        CRect clip;
        const int kind = dc->GetClipBox(&clip);
        if (kind != ERROR && kind != NULLREGION && !clip.IsRectEmpty()) {
            // The bitmap never exceeds the visible area by more than a few pixels.
            clip.InflateRect(5, 5);
            // A rectangle wholly outside the clip leaves an empty intersection, which the size
            // test below turns into a return.
            if (!clip.PtInRect(d.TopLeft()) || !clip.PtInRect(d.BottomRight())) {
                CRect cut;
                cut.IntersectRect(d, clip);
                d = cut;
            }
        }
    }
    // Shifts the device origin to the bitmap's corner, so it has to follow the cut that may change
    // d.left and d.top.
    m.Move(-d.left, -d.top);
    const int w = d.Width();
    const int h = d.Height();
    if (w <= 0 || h <= 0) return;
    const int saved = dc->SaveDC();
    CDC mem;
    CBitmap bmp;
    if (mem.CreateCompatibleDC(dc) && bmp.CreateCompatibleBitmap(dc, w, h)) {
        mem.SelectObject(&bmp);
        const CRect all(0, 0, w, h);
        // Black is zero, and XOR with zero changes nothing, so pixels the image does not cover
        // leave the screen alone.
        CBrush black(0);
        mem.FillRect(&all, &black);
        image->DrawImage(&mem, m, 20);
        // SRCINVERT XORs the bitmap into the target, so repeating the same call restores the
        // pixels.
        dc->BitBlt(d.left, d.top, w, h, &mem, 0, 0, SRCINVERT);
    }
    dc->RestoreDC(saved);
}
