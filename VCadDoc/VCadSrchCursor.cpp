// The snap cursor: a mark at the snapped point by its kind, the aperture's corner ticks around
// the raw cursor and a label, all in inverting modes so that drawing them again erases them.

#include "CDC.h"
#include "CGdiObject.h"
#include "CRect.h"
#include "VCadSrch.h"
#include "VCircle.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VMatrix.h"
#include "VPoly.h"
#include "VRect.h"
#include "VShapeDraw.h"
#include "VString.h"

#include <cmath>

namespace {

// Used for text that is later combined by exclusive or. On a white view the complement gives back
// the colour itself: red (255, 0, 0) becomes (0, 255, 255), and white inverted by that is red
// again.
COLORREF Complement(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

// The label as an inverted bitmap: black leaves the view unchanged, the text pixels invert it.
void DrawLabel(CDC* dc, VString text, const RECT* client)
{
    VRect b;
    if (!VShapeToVRect(&text, &b)) return;
    b.Sort();
    // The label stands to the upper right of the snapped point, so the right and top edges are the
    // ones checked. With a client right edge of 800 and a label ending at 815, mx is -25 and the
    // label ends at 790.
    if (client) {
        double mx = 0.0, my = 0.0;
        if (b.x2 > client->right - 10) mx = (client->right - 10) - b.x2;
        if (b.y1 < client->top + 10) my = (client->top + 10) - b.y1;
        if (mx != 0.0 || my != 0.0) {
            VMatrix m;
            m.Move(mx, my);
            text.Matrix(m);
            // The box is taken again after the move, because it supplies the position of the final
            // blit.
            if (!VShapeToVRect(&text, &b)) return;
            b.Sort();
        }
    }
    const int w = VGDtoI(b.GetDx());
    const int h = VGDtoI(b.GetDy());
    if (w <= 0 || h <= 0) return;

    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return;
    CBitmap bmp;
    if (!bmp.CreateCompatibleBitmap(dc, w, h)) return;
    CBitmap* oldBmp = mem.SelectObject(&bmp);
    const CRect all(0, 0, w, h);
    // Black is the neutral value of the exclusive or, so pixels without text will leave the view
    // as it is.
    mem.FillSolidRect(&all, RGB(0, 0, 0));

    const int fh = VGDtoI(text.prm.height);
    const int fw = VGDtoI(text.prm.width * 0.5);
    if (fh && fw) {
        CFont font;
        font.CreateFont(fh, fw, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        CFont* oldFont = mem.SelectObject(&font);
        LOGPEN pen;
        // The text takes the colour of the pen selected in dc, so the caller has to select that
        // pen before the call. Black is used when no pen can be read.
        const CPen* cur = dc->GetCurrentPen();
        const COLORREF penCol = cur && cur->GetLogPen(&pen) ? pen.lopnColor : RGB(0, 0, 0);
        const COLORREF oldCol = mem.SetTextColor(Complement(penCol));
        const int oldMode = mem.SetBkMode(TRANSPARENT);
        // The text is moved to the origin because the bitmap has its own coordinates. text is a
        // by-value copy, so the caller's label is not touched.
        text.p1 = VPt{0.0, 0.0};
        text.p2 = VPt{0.0, 0.0};
        VPoly outline;
        VShapeToVPoly(&text, &outline);
        const VPt* c0 = outline.Pt(0);
        const VPt* c1 = outline.Pt(1);
        const VPt* c2 = outline.Pt(2);
        const int left = c0 ? VGDtoI(c0->x) : 0;
        const int top = c0 ? VGDtoI(c0->y) : 0;
        const int right = c1 ? VGDtoI(c1->x) : w;
        const int bottom = c2 ? VGDtoI(c2->y) : h;
        const int y0 = std::min(top, bottom);
        const int boxH = std::abs(bottom - top);
        const int lines = text.GetRecCnt();
        (void)right;
        for (int i = 0; i < lines; ++i) {
            CString line;
            text.GetCString(i, &line);
            const CSize ext = mem.GetTextExtent(line);
            // One line is centred vertically; more lines run down from the top.
            const int y = lines == 1 ? y0 + (boxH - ext.cy) / 2 : y0 + i * ext.cy;
            mem.TextOut(std::min(left, right), y, line);
        }
        mem.SetBkMode(oldMode);
        mem.SetTextColor(oldCol);
        // The font must leave the device context before the block ends and destroys it.
        mem.SelectObject(oldFont);
    }
    // SRCINVERT combines by exclusive or, so a second call with the same picture restores the
    // pixels.
    dc->BitBlt(VGDtoI(b.x1), VGDtoI(b.y1), w, h, &mem, 0, 0, SRCINVERT);
    // bmp is destroyed before mem, and GDI does not delete a bitmap that is still selected.
    mem.SelectObject(oldBmp);
}

void Square(CDC* dc, const VPt& s, const double& h)
{
    const VRect r(s.x - h, s.y - h, s.x + h, s.y + h);
    VShapeDraw(&r, dc, nullptr, nullptr);
}

void Circle(CDC* dc, const VPt& s)
{
    const VCircle c(s, 8.0);
    VShapeDraw(&c, dc, nullptr, nullptr);
}

} // namespace

void VCadSrch::DrawSnapCursor(CDC* dc, const VMatrix& m, const VPt& at, const VPt& snapped, int* kind, CString* label,
                              const RECT* client) const
{
    if (!dc) return;
    const int saved = dc->SaveDC();
    // Gives the pen's own colour on a white view, and drawing the same line a second time brings
    // back the former pixels.
    dc->SetROP2(R2_NOTXORPEN);
    // Keeps the marks hollow; a brush would invert their interior as well.
    dc->SelectStockObject(NULL_BRUSH);
    CPen red(PS_SOLID, 1, 0x0000FF);
    CPen blue(PS_SOLID, 1, 0xFF0000);
    CPen green(PS_SOLID, 1, 0x008000);
    CPen pink(PS_SOLID, 1, 0xFF80FF);
    CPen dotted(PS_DOT, 1, 0xFF0000);

    const VPt s = snapped * m;
    if (label && !label->IsEmpty()) {
        // Not needed for lines here: DrawLabel reads this pen to get the text colour.
        dc->SelectObject(&red);
        VString text;
        text.text = *label;
        const int lines = text.GetRecCnt();
        text.p1 = VPt{s.x + 20.0, s.y - 15.0 * (lines + 1)};
        text.p2 = text.p1;
        text.prm.height = 12.0;
        text.prm.width = 12.0;
        DrawLabel(dc, text, client);
    }

    const int aperture = GetPosAreaSize();
    // Smaller apertures leave too little room for ticks of 3 dots. At 5 dots r is 3, and the
    // corners lie 3 dots either side of the cursor.
    if (aperture >= 4) {
        dc->SelectObject(&dotted);
        // The ticks surround the raw cursor, while the mark below stands at the snapped point.
        const VPt c = at * m;
        const double r = aperture - 2;
        const int x1 = VGDtoI(c.x - r), y1 = VGDtoI(c.y - r), x2 = VGDtoI(c.x + r), y2 = VGDtoI(c.y + r);
        const auto stroke = [dc](int xa, int ya, int xb, int yb) {
            dc->MoveTo(xa, ya);
            dc->LineTo(xb, yb);
        };
        stroke(x1, y1, x1, y1 + 3);
        stroke(x1, y1, x1 + 3, y1);
        stroke(x2, y1, x2, y1 + 3);
        stroke(x2, y1, x2 - 3, y1);
        stroke(x1, y2, x1, y2 - 3);
        stroke(x1, y2, x1 + 3, y2);
        stroke(x2, y2, x2, y2 - 3);
        stroke(x2, y2, x2 - 3, y2);
    }

    CPen* pen = nullptr;
    double half = 0.0;
    bool circle = false, cross = true;
    // Without a kind the end point mark is drawn. The cast keeps the low 16 bits, so that a kind
    // of -1 reaches the 0xFFFF case.
    switch (kind ? static_cast<std::uint16_t>(*kind) : VCSNAP_END) {
    case VCSNAP_END:
        pen = &red;
        half = 8;
        break;
    case VCSNAP_CROSS:
        pen = &blue;
        half = 8;
        break;
    case VCSNAP_MID:
        pen = &blue;
        half = 4;
        break;
    case VCSNAP_ON:
        pen = &red;
        half = 4;
        break;
    case VCSNAP_VERT:
        pen = &pink;
        half = 4;
        break;
    case VCSNAP_TANGENT:
        pen = &pink;
        circle = true;
        break;
    case VCSNAP_CENTER:
        pen = &blue;
        circle = true;
        break;
    case VCSNAP_DIV:
        pen = &green;
        half = 4;
        break;
    case VCSNAP_GRID: pen = &blue; break;
    case VCSNAP_SPOINT:
        pen = &red;
        circle = true;
        break;
    case 0xFFFF:
        pen = &green;
        half = 6;
        cross = false;
        break;
    // Kinds without a case, such as the free snap, get no mark, though the label and the ticks
    // above are still drawn.
    default: break;
    }
    if (pen) {
        dc->SelectObject(pen);
        if (circle) Circle(dc, s);
        if (half > 0.0) Square(dc, s, half);
        if (cross) VPtDraw(s, dc, 6, 4);
    }
    // Must run while the pens still exist: it puts the former pen back, so that their destructors
    // can delete them.
    dc->RestoreDC(saved);
}
