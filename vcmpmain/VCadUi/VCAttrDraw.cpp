/*
 * Turns an attribute table index or a fill kind into a picture inside the caller's rectangle. The
 * table samples check the index, open a SampleScope that saves the device context and sets font
 * and colours, then write text or a figure; leaving the scope restores the context. The gradient
 * and hatch samples instead build a temporary element and send it through VCadDraw, the renderer
 * for drawing elements. The gradient table at the top translates between the indexes of a list and
 * the kind numbers kept in a face.
 */
#include "VCAttrDraw.h"

#include "VArc.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCadDraw.h"
#include "VDrawText.h"
#include "VGDist.h"
#include "VGdbAttr.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VShapeDraw.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct GradKind {
    int number;
    const char* title;
};

// The position here is the list index. The numbers have a gap, so the two must not be mixed: index
// 5 is number 6, but index 6 is number 9. A new row also needs the limit 6 in VCAttrDrawGradType
// raised.
constexpr GradKind kGradKinds[] = {
    {1, "横"}, {2, "縦"}, {3, "右上対角線"}, {4, "右下対角線"}, {5, "角から"}, {6, "中央から"}, {9, "縁取り"},
};
constexpr int kGradKindNum = static_cast<int>(sizeof kGradKinds / sizeof kGradKinds[0]);
// VCAttrDrawHatchType tests against its own literal 52, the last pattern, so both must change
// together.
constexpr int kHatchNum = 53;
constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER;

// The sample's frame: the device context saved, copy pen, transparent, the font, black text; the
// temporary font when none was given. Restored when it goes.
class SampleScope {
public:
    SampleScope(CDC* dc, const CRect& rect, CFont* font) : m_dc(dc)
    {
        // Saved before anything is selected or set, so that the destructor can undo all of it in
        // one call.
        m_saved = dc->SaveDC();
        dc->SetROP2(R2_COPYPEN);
        dc->SetBkMode(TRANSPARENT);
        if (!font) {
            VCAttrMakeFont(&m_own, rect.Height() - 2);
            font = &m_own;
        }
        m_font = font;
        dc->SelectObject(font);
        dc->SetTextColor(RGB(0, 0, 0));
    }
    // The body runs before the members are destroyed, so m_own is out of the context by the time
    // the font object goes.
    ~SampleScope() { m_dc->RestoreDC(m_saved); }
    SampleScope(const SampleScope&) = delete;
    SampleScope& operator=(const SampleScope&) = delete;
    // The height rule of the font and arrow samples: the given font's, else the rectangle's less 2.
    int FontHeight(const CRect& rect, bool given) const
    {
        // lfHeight may be negative, which in GDI means character height, hence the absolute value:
        // -12 gives 12. Without a given font, a rectangle 16 high gives 14, the same height the
        // constructor used for m_own.
        return given ? std::abs(static_cast<int>(m_font->Log().lfHeight)) : rect.Height() - 2;
    }

private:
    CDC* m_dc;
    int m_saved = 0;
    CFont m_own;
    CFont* m_font = nullptr;
};

CString NumberText(int index)
{
    CString s;
    // Pads to two places so that the colons line up: index 0 gives "  1:" and index 11 gives "
    // 12:".
    s.Format(" %2d:", index + 1);
    return s;
}

} // namespace

int VCAttrGradTypeNum() { return kGradKindNum; }

// An index outside the table falls back to kind 1 rather than failing.
int VCAttrGradTypeIdxToNo(int index) { return index >= 0 && index < kGradKindNum ? kGradKinds[index].number : 1; }

int VCAttrGradTypeNoToIdx(int number)
{
    for (int i = 0; i < kGradKindNum; ++i)
        if (kGradKinds[i].number == number) return i;
    // An unknown number, such as 7, is treated as the first entry, so the result can be used as an
    // index without a check.
    return 0;
}

CString VCAttrGradTypeIdxToTitle(int index)
{
    return index >= 0 && index < kGradKindNum ? CString(kGradKinds[index].title) : CString();
}

int VCAttrGradTypeVariantNum(int number) { return number == 6 ? 2 : number == 9 ? 1 : 4; }

int VCAttrHatchTypeNum() { return kHatchNum; }

CString VCAttrLineKindTitle(int kind)
{
    switch (kind) {
    case 0: return "実線";
    case 1: return "点線";
    case 2: return "破線";
    case 4: return "１点鎖線";
    case 6: return "２点鎖線";
    case 8: return "３点鎖線";
    case 10: return "４点鎖線";
    default: return CString();
    }
}

int VCAttrIsDarkColor(COLORREF colour)
{
    // A colour is light when at least two channels are 155 or more. Pass i of the loop forces
    // channel i to 255 and asks whether the others reach 255 after adding 100. (200, 100, 200)
    // passes at i = 1 and is light; (255, 0, 0) leaves two channels at 100 and is dark.
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    // Strong green has only one high channel and would count as dark in the loop, so it is
    // accepted as light beforehand.
    if (r <= 100 && g == 255 && b <= 100) return 0;
    for (int i = 0; i < 4; ++i) {
        int c[3] = {std::min(r + 100, 255), std::min(g + 100, 255), std::min(b + 100, 255)};
        if (i < 3) c[i] = 255;
        if (c[0] == 255 && c[1] == 255 && c[2] == 255) return 0;
    }
    return 1;
}

void VCAttrMakeFont(CFont* font, int height) { VCAttrMakeFaceFont(font, "ＭＳ ゴシック", height); }

void VCAttrMakeFaceFont(CFont* font, const CString& face, int height)
{
    LOGFONT log;
    log.lfHeight = height;
    log.lfWeight = FW_NORMAL;
    log.lfCharSet = SHIFTJIS_CHARSET;
    // Copies at most LF_FACESIZE - 1 bytes, so a longer face name is cut and the last byte of the
    // array is not written here.
    std::strncpy(log.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    font->CreateFontIndirect(&log);
}

void VCAttrDrawFaceName(CDC* dc, const CRect& rect, const CString& face, int height)
{
    if (!dc) return;
    const int saved = dc->SaveDC();
    CFont font;
    VCAttrMakeFaceFont(&font, face, height);
    dc->SetROP2(R2_COPYPEN);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SelectObject(&font);
    // DT_NOPREFIX keeps an ampersand in a face name as a character instead of turning it into an
    // underline.
    VDrawText(dc, face, rect, DT_LEFT | kOneLine | DT_NOPREFIX);
    dc->RestoreDC(saved);
}

void VCAttrDrawPen(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font)
{
    if (!dc || !attr || index < 0 || index >= attr->GetPenNum()) return;
    const VCPen* pen = attr->GetPen(index);
    if (!pen) return;
    SampleScope scope(dc, rect, font);
    CString text;
    // A named pen shows its name, an unnamed one its width to two decimals: index 0 with width
    // 0.25 gives "  1:0.25".
    if (!pen->name.IsEmpty())
        text.Format(" %2d:%s", index + 1, pen->name.GetString());
    else
        text.Format(" %2d:%.2lf", index + 1, pen->width);
    VDrawText(dc, text, rect, DT_LEFT | kOneLine);
}

void VCAttrDrawColor(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font)
{
    if (!dc || !attr || index < 0 || index >= attr->GetColorNum()) return;
    const VCColor* colour = attr->GetColor(index);
    if (!colour) return;
    SampleScope scope(dc, rect, font);
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    // Only the three colour bytes go to the brush; the high byte of the stored value is masked
    // off.
    CBrush brush(colour->color & 0xFFFFFF);
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    dc->Rectangle(&rect);
    CString text;
    text.Format("%d", index + 1);
    // Replaces the black set by the scope, since the number is written on top of the fill and must
    // contrast with it.
    dc->SetTextColor(VCAttrIsDarkColor(colour->color) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    VDrawText(dc, text, rect, DT_CENTER | kOneLine);
}

void VCAttrDrawLine(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font)
{
    if (!dc || !attr || index < 0 || index >= attr->GetLineNum()) return;
    const VCLine* line = attr->GetLine(index);
    if (!line) return;
    SampleScope scope(dc, rect, font);
    CString text;
    if (!line->name.IsEmpty()) {
        text.Format(" %2d:%s", index + 1, line->name.GetString());
    } else {
        const CString title = VCAttrLineKindTitle(line->num);
        // A style with neither a name nor a titled kind leaves the text empty, and then not even
        // its number is drawn.
        if (!title.IsEmpty()) text = NumberText(index) + title;
    }
    if (!text.IsEmpty()) VDrawText(dc, text, rect, DT_LEFT | kOneLine);
}

void VCAttrDrawFont(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font)
{
    if (!dc || !attr || index < 0 || index >= attr->GetFontNum()) return;
    const VCFont* entry = attr->GetFont(index);
    if (!entry) return;
    SampleScope scope(dc, rect, font);
    const int h = scope.FontHeight(rect, font != nullptr);
    VDrawText(dc, NumberText(index), rect, DT_LEFT | kOneLine);
    CFont face;
    VCAttrMakeFaceFont(&face, entry->font.face, h);
    dc->SelectObject(&face);
    CRect r = rect;
    // Leaves two font heights for the number, which was drawn in the scope's font before the face
    // was selected. With h = 14 the face name starts 28 to the right.
    r.left += 2 * h;
    VDrawText(dc, entry->font.face, r, DT_LEFT | kOneLine);
}

void VCAttrDrawLayer(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font)
{
    if (!dc || !attr || index < 0 || index >= attr->GetLayerNum()) return;
    const VCLayer* layer = attr->GetLayer(index);
    if (!layer) return;
    SampleScope scope(dc, rect, font);
    CString text = NumberText(index);
    if (!layer->name.IsEmpty()) text += layer->name;
    VDrawText(dc, text, rect, DT_LEFT | kOneLine);
}

void VCAttrDrawDispNo(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, CFont* font)
{
    if (!dc || !attr) return;
    const int n = attr->GetDispNoNum();
    if (index < 0 || index >= n || !attr->GetDispNo(index)) return;
    SampleScope scope(dc, rect, font);
    CString text;
    // Numbers count down towards the last index. With n = 5, index 1 shows 4 and index 3 shows 2,
    // while both ends get words. The last index is tested first, so a table of one entry gets the
    // lowest title.
    if (index == n - 1)
        text = "最下表示";
    else if (index == 0)
        text = "最上表示";
    else
        text.Format("%d表示", n - index);
    VDrawText(dc, text, rect, DT_CENTER | kOneLine);
}

void VCAttrDrawArrow(CDC* dc, const CRect& rect, const VGdbAttr* attr, int index, int side, CFont* font)
{
    if (!dc || !attr || index < 0 || index >= attr->GetArrowNum()) return;
    const VCArrow* arrow = attr->GetArrow(index);
    if (!arrow) return;
    SampleScope scope(dc, rect, font);
    const int h = scope.FontHeight(rect, font != nullptr);
    VDrawText(dc, NumberText(index), rect, DT_LEFT | kOneLine);
    // Centres a band of the font's height. With a rectangle 16 high and h = 14, m is 1, and the
    // figure runs from 28 after the left edge, clear of the number, to 7 before the right edge.
    const int m = (rect.Height() - h) / 2;
    const CRect figure(rect.left + 2 * h, rect.top + m, rect.right - h / 2, rect.bottom - m);
    dc->SelectStockObject(BLACK_PEN);
    VCAttrDrawArrowFigure(dc, figure, arrow->type, side);
}

void VCAttrDrawArrowFigure(CDC* dc, const CRect& rect, int kind, int side)
{
    if (!dc) return;
    // Head sizes follow from the height: H = 20 gives a head length h of 16, a radius s of 8 and a
    // half width a of 8. When h is odd, a2 takes the larger half, so that a + a2 is still h.
    const int H = rect.bottom - rect.top;
    const int h = VGDtoI(0.8 * H);
    const int s = VGDtoI(0.5 * h);
    const int a = h / 2;
    const int a2 = h - a;
    const int x0 = rect.left, x1 = rect.right - 2, cy = (rect.top + rect.bottom) / 2;
    const bool end = side == 0;
    // End figures are the start figures mirrored about the middle of the shaft.
    auto X = [&](int x) { return end ? x0 + x1 - x : x; };
    // These helpers take the coordinates of the start figure and mirror x themselves. With x0 = 10
    // and x1 = 50, a tip at 10 moves to 50 and a base at 26 moves to 34.
    auto line = [&](int xa, int ya, int xb, int yb) {
        dc->MoveTo(X(xa), ya);
        dc->LineTo(X(xb), yb);
    };
    auto polygon = [&](std::initializer_list<POINT> pts) {
        // Room for four points, the most a head here uses; a figure with more needs a larger
        // array.
        POINT p[4];
        int n = 0;
        for (const POINT& q : pts) p[n++] = POINT{X(q.x), q.y};
        dc->Polygon(p, n);
    };
    auto ellipse = [&](int l, int t, int r, int b) {
        // Mirroring swaps left and right, so they are put back in order for the bounding box.
        const int L = X(l), R = X(r);
        dc->Ellipse(std::min(L, R), t, std::max(L, R), b);
    };

    // Chooses the inside of closed heads: white, black or hollow. Kinds made only of strokes need
    // no brush and fall to the default.
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 12:
    case 13: dc->SelectStockObject(WHITE_BRUSH); break;
    case 5:
    case 6:
    case 7:
    case 14:
    case 15: dc->SelectStockObject(BLACK_BRUSH); break;
    case 4:
    case 11: dc->SelectStockObject(HOLLOW_BRUSH); break;
    default: break;
    }
    // The shaft comes first so that a white or black head covers the part beneath it. Kinds 4, 8
    // and 10 draw their own shorter shaft; a kind without a head below is left as a plain shaft.
    if (kind != 4 && kind != 8 && kind != 10) line(x0, cy, x1, cy);

    switch (kind) {
    case 1:
    case 6:
    case 11: polygon({{x0, cy}, {x0 + h, cy - a}, {x0 + h, cy + a}}); break;
    case 2:
    case 5: polygon({{x0, cy - a2}, {x0 + h, cy - a2}, {x0 + h, cy - a2 + h}, {x0, cy - a2 + h}}); break;
    case 3:
    case 7:
    case 4:
        ellipse(x0, cy - s, x0 + 2 * s, cy + s);
        // The hollow circle would not hide a full shaft, so this one starts at the circle's
        // centre.
        if (kind == 4) line(x0 + s, cy, x1, cy);
        break;
    case 8:
    case 10: {
        // Moved, not mirrored, so that the S and the tick keep their slant.
        const int xc = end ? x1 - s : x0 + s;
        if (end) {
            dc->MoveTo(x0, cy);
            dc->LineTo(xc, cy);
        } else {
            dc->MoveTo(xc, cy);
            dc->LineTo(x1, cy);
        }
        if (kind == 8) {
            VShapeDrawPrm prm;
            const double x = xc, y = cy, d = s;
            // The arcs meet at (xc, cy), where the shaft ends, and the lower one is the upper
            // turned by half a turn. With d = 8 the upper goes from the centre through (+2, -4) to
            // (+8, -8).
            const VArc upper(x, y, x + d / 4, y - d / 2, x + d, y - d);
            const VArc lower(x - d, y + d, x - d / 4, y + d / 2, x, y);
            VShapeDraw(&upper, dc, nullptr, &prm);
            VShapeDraw(&lower, dc, nullptr, &prm);
        } else {
            dc->MoveTo(xc + s, cy - s);
            // LineTo leaves out its end point, hence the extra 1. With h = 16 and s = 8 the stroke
            // runs from (+8, -8) towards (-9, +9) and its last pixel is at (-8, +8).
            dc->LineTo(xc + s - h - 1, cy - s + h + 1);
        }
        break;
    }
    case 9:
    case 21:
        line(x0, cy, x0 + h, cy - a);
        line(x0, cy, x0 + h, cy + a);
        break;
    case 12:
    case 14: polygon({{x0, cy}, {x0 + h, cy - a}, {x0 + h, cy}}); break;
    case 13:
    case 15: polygon({{x0, cy}, {x0 + h, cy + a}, {x0 + h, cy}}); break;
    case 16: line(x0, cy, x0 + h, cy - a); break;
    case 17: line(x0, cy, x0 + h, cy + a); break;
    case 18:
        line(x0, cy - a, x0 + h, cy - a);
        line(x0, cy + a, x0 + h, cy + a);
        break;
    case 19: line(x0, cy - a, x0 + h, cy - a); break;
    case 20: line(x0, cy + a, x0 + h, cy + a); break;
    default: break;
    }
}

namespace {

// The fill samples: a rectangle record with the face drawn by a renderer of its own.
void DrawFillSample(CDC* dc, const CRect& rect, const VGdbAttr* attr, const VCElmAttr* elmAttr, const VCElmFace* face,
                    BYTE style, BYTE hatch, bool setStyle)
{
    // Inset by 1 on each side of the cell. release() then gives the shape up to VCElmClone, so
    // nothing here deletes it.
    auto shape = std::make_unique<VRect>(rect.left + 1.0, rect.top + 1.0, rect.right - 1.0, rect.bottom - 1.0);
    std::unique_ptr<VCElm> rec(VCElmClone(shape.release(), elmAttr));
    rec->SetLayerNo(0);
    VCElmAttr* a = rec->GetElmAttr();
    SetVCElmFaceFlag(a, 2);
    // Works on a copy, so that writing the style and hatch of one sample leaves the caller's face
    // unchanged. The record takes the copy over in SetElmFace.
    std::unique_ptr<VCElmFace> f(VCElmFaceClone(face));
    if (setStyle) f->style = style;
    f->hatch = hatch;
    rec->SetElmFace(f.release());
    a->dispNo = 0;
    a->flags |= 0x80;
    VCadDraw draw;
    draw.SetVGdbAttr(attr);
    draw.Begin(dc, VMatrix());
    draw.SetDataNo(0);
    // Drawing has to happen between Begin, which binds the device context, and End, while the
    // record is still alive.
    draw.Draw(rec.get());
    draw.End();
}

} // namespace

void VCAttrDrawGradType(CDC* dc, const CRect& rect, const VGdbAttr* attr, int kindIndex, int variant,
                        const VCElmAttr* elmAttr, const VCElmFace* face, int withTitle, CFont* font)
{
    // The unsigned cast turns a negative index into a huge one, so a single comparison rejects
    // both ends.
    if (!dc || static_cast<unsigned>(kindIndex) > 6u || !face || !elmAttr) return;
    // The list index becomes the stored kind number and the variant is stored from 1: index 6 with
    // variant 0 gives style 9 and hatch 1.
    DrawFillSample(dc, rect, attr, elmAttr, face, static_cast<BYTE>(VCAttrGradTypeIdxToNo(kindIndex)),
                   static_cast<BYTE>(variant + 1), true);
    if (!withTitle) return;
    SampleScope scope(dc, rect, font);
    const VCColor* second = attr ? attr->GetColor(elmAttr->faceColor) : nullptr;
    // The title's contrast is judged against the face colour's table entry. Without a table or
    // entry it counts as black, which makes the title white.
    const COLORREF colour = second ? second->color : RGB(0, 0, 0);
    dc->SetTextColor(VCAttrIsDarkColor(colour) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    VDrawText(dc, VCAttrGradTypeIdxToTitle(kindIndex), rect, DT_CENTER | kOneLine);
}

void VCAttrDrawHatchType(CDC* dc, const CRect& rect, const VGdbAttr* attr, int pattern, const VCElmAttr* elmAttr,
                         const VCElmFace* face, CFont*)
{
    if (!dc || static_cast<unsigned>(pattern) > 52u || !face || !elmAttr) return;
    // The pattern is stored as it is, without the 1 added for gradients. With setStyle false the 0
    // is ignored and the face keeps the style the caller gave it.
    DrawFillSample(dc, rect, attr, elmAttr, face, 0, static_cast<BYTE>(pattern), false);
}
