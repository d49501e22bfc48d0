// Drawing one element record: the device matrix (normal or fixed-size upright), line style, face
// fills, the outline with a solid or dashed pen, images, arrow heads, vertex marks, and the special
// forms of points, survey point names, tiny circles and item frames.

#include "CDC.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCArrowData.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadCoverMask.h"
#include "VCadDrawInternal.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VFontData.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCCPointBuff.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VItem.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VShapeDraw.h"
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VString.h"
#include "VTextCodec.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace {

constexpr WORD kPrintLike = VCDRAW_FLAG_PRINT | VCDRAW_FLAG_0002 | VCDRAW_FLAG_0004;

int Row(const VCadDraw& draw)
{
    const int m = draw.GetAttrMode();
    return m >= 0 && m < 3 ? m : 0;
}

VPt ToDevice(VPt p, const VGMatrix* user, const VMatrix& d)
{
    if (user) VMatrixUP(p, *user);
    return p * d;
}

void DrawShape(const VShape* s, CDC* dc, const VGMatrix* user, const VMatrix& d)
{
    if (user)
        VShapeDraw(s, dc, *user, &d, nullptr);
    else
        VShapeDraw(s, dc, &d, nullptr);
}

void Dot(CDC* dc, const VPt& p)
{
    const int x = VGDtoI(p.x), y = VGDtoI(p.y);
    dc->MoveTo(x, y);
    dc->LineTo(x + 1, y);
}

bool TinyCentre(const VShape* s, const VGMatrix* user, const VMatrix& d, VPt* centre);

// The dash lengths of a line style in device units (at least 2), or none.
int DashLengths(const VCLine& line, const VCadDraw& draw, CDC* dc, const VMatrix& d, DWORD* out)
{
    const int n = VCadDrawDashCount(line);
    if (n == 0) return 0;
    double len[10] = {};
    if (line.num == 1)
        len[0] = len[1] = line.size[0];
    else
        for (int i = 0; i < n; ++i) len[i] = line.size[i];
    const double perMm = draw.IsFlag(VCDRAW_FLAG_PENWIDTH) ? d.GetScaleX() : dc->GetDeviceCaps(LOGPIXELSX) / 25.4;
    for (int i = 0; i < n; ++i) {
        const double v = len[i] * perMm;
        int u = std::isfinite(v) ? VGDtoI(v) : 2;
        if (u < 2) u = 2;
        out[i] = static_cast<DWORD>(u);
    }
    return n;
}

BYTE ImageMode(const VCadDraw& draw, const VCElmAttr* a)
{
    BYTE mode = 0;
    if (!draw.IsFlag(VCDRAW_FLAG_PRINT | VCDRAW_FLAG_0002 | VCDRAW_FLAG_0004 | VCDRAW_FLAG_IMAGE) &&
        draw.IsColorPaperReverseMode() && draw.GetColor(VCD_COLID_PAPER) == RGB(0, 0, 0))
        mode |= 0x01;
    if (draw.IsFlag(VCDRAW_FLAG_0200) || (a->flags & VCELMATTR_FRAME)) mode |= 0x04;
    if (draw.IsFlag(VCDRAW_FLAG_0400)) mode |= 0x02;
    if (a->flags & VCELMATTR_ALPHA) mode |= 0x08;
    if (draw.IsFlag(VCDRAW_FLAG_0800)) mode |= 0x10;
    if (draw.IsFlag(VCDRAW_FLAG_0004)) mode |= 0x20;
    return mode;
}

void DrawArrows(DWORD flags, const VCElm* rec, const VShape* s, VCadDraw* draw, const VGMatrix* user, const VMatrix& d)
{
    const VCElmAttr* a = rec->ElmAttr();
    const VGdbAttr* attr = draw->GetVGdbAttr();
    if (!a->arrowS && !a->arrowE) return;
    const VCArrow* as = attr->GetArrow(a->arrowS);
    const VCArrow* ae = attr->GetArrow(a->arrowE);
    if (!(as && as->type) && !(ae && ae->type)) return;
    CDC* dc = draw->GetDC();
    std::unique_ptr<VShape> paper(s->Clone());
    if (user) paper->MatrixUP(*user);
    CBrush paperBrush(draw->GetColor(VCD_COLID_PAPER));
    COLORREF c = VCadDrawTableColor(*draw, a->faceColor);
    if (!(flags & VCDRAW_REC_HILITES) && draw->IsFacePaperReverseMode() && !IsVCElmFacePaper(a->flags) &&
        c == draw->GetColor(VCD_COLID_PAPER))
        c = VCadDrawComplement(c);
    c = VCadDrawAdjustColorPercent(*draw, c);
    CBrush colorBrush(c);
    const auto head = [&](const VCArrow* style, const double* scale, int atStart) {
        if (!style) return;
        VGBuff heads;
        if (!CreateVCArrowData(style, scale, atStart, paper.get(), &heads)) return;
        CBrush* old = nullptr;
        bool selected = true;
        switch (style->type) {
        case 1:
        case 2:
        case 3:
        case 12:
        case 13: old = dc->SelectObject(&paperBrush); break;
        case 5:
        case 6:
        case 7:
        case 14:
        case 15: old = dc->SelectObject(&colorBrush); break;
        case 4:
        case 8:
        case 9:
        case 10:
        case 11:
        case 16:
        case 17: old = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH)); break;
        default: selected = false; break;
        }
        for (int i = 0; i < heads.GetNum(); ++i)
            if (const VShape* h = heads.Get(i)) VShapeDraw(h, dc, &d, nullptr);
        if (selected && old) dc->SelectObject(old);
    };
    head(as, &a->arrowScaleS, 1);
    head(ae, &a->arrowScaleE, 0);
    // The brushes made here die now; the next selection must select again.
    draw->ClearStockBrush();
}

// p through the user matrix as VMatrixUP takes it, inline for the plain user matrix: a run of
// survey points takes a million points through it, and the call with the point left on the stack
// stalled the conversion after it.
inline void UserToPaper(VPt& p, const VGMatrix& user)
{
    if (typeid(user) != typeid(VGMatrix)) {
        VMatrixUP(p, user);
        return;
    }
    double x = p.x, y = p.y;
    if (user.swapXY) std::swap(x, y);
    VMatrixPlainConvXY(user, &x, &y);
    p.x = x, p.y = y;
}

// A survey point name's height in pixels on the screen: the figure conditions' name height on
// paper, as the labels beside it scale, and never below the 10 pixels a name needs to be read.
int ScreenNameHeight(const VCadDraw& draw, const VMatrix& d)
{
    int h = 10;
    const double onPaper = draw.GetSurveyNameSize() * std::fabs(d.GetScaleX());
    if (onPaper > h) h = onPaper < 2000.0 ? static_cast<int>(onPaper) : 2000;
    return h;
}

bool SameLogFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// floor and ceil of a finite value well inside the int range, without a call to the library.
int FloorInt(double v)
{
    const int i = static_cast<int>(v);
    return i > v ? i - 1 : i;
}
int CeilInt(double v)
{
    const int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
}

// The farthest pixels a name of g's measured characters may reach, from inkFar.
void FarPixels(VCadDrawNameGlyphs& g)
{
    const std::array<double, 4>& far = g.inkFar;
    g.farInk = far[0] < std::numeric_limits<double>::infinity();
    constexpr double kRange = 1e8;
    g.farOk = g.farInk && far[0] > -kRange && far[1] > -kRange && far[1] < kRange && far[3] > -kRange &&
              far[3] < kRange && far[2] > -kRange && far[2] < kRange;
    if (!g.farOk) return;
    g.farLeft = FloorInt(far[0]) - 2;
    g.farTop = FloorInt(far[1]) - 1;
    g.farBottom = CeilInt(far[3]) + 1;
}

// The measures of the font selected on dc, found by its description or made empty; null without a
// font or under a turned one.
VCadDrawNameGlyphs* NameGlyphsOf(CDC* dc, VCadDrawData& data)
{
    const CFont* selected = dc->GetCurrentFont();
    std::shared_ptr<const VFontData> font = selected ? selected->Data() : nullptr;
    if (!font || font->escapementDegrees != 0.0) return nullptr;
    for (size_t i = 0; i < data.nameGlyphs.size(); ++i) {
        if (SameLogFont(data.nameGlyphs[i].log, font->log)) {
            data.nameGlyphsNow = static_cast<int>(i);
            return &data.nameGlyphs[i];
        }
    }
    // The fonts of a few names' sizes and styles are kept; another takes the oldest one's place.
    if (data.nameGlyphs.size() < VCadDrawNameGlyphs::kFonts) {
        data.nameGlyphs.emplace_back();
        data.nameGlyphsNow = static_cast<int>(data.nameGlyphs.size() - 1);
    } else {
        data.nameGlyphsNow = data.nameGlyphsNext;
        data.nameGlyphsNext = (data.nameGlyphsNext + 1) % static_cast<int>(VCadDrawNameGlyphs::kFonts);
    }
    VCadDrawNameGlyphs& g = data.nameGlyphs[static_cast<size_t>(data.nameGlyphsNow)];
    g.log = font->log;
    g.font = std::move(font);
    g.advances.fill(-1.0);
    constexpr double inf = std::numeric_limits<double>::infinity();
    g.widest = 0.0;
    g.inkFar = {inf, inf, -inf, -inf};
    g.backward = false;
    FarPixels(g);
    return &g;
}

// Measures the characters of text not measured before in g's font; false, with the advance of the
// whole text, where it holds other characters than ASCII, which are measured with their
// neighbours.
bool MeasureNewGlyphs(VCadDrawNameGlyphs& g, std::string_view name, double* whole)
{
    const char* text = name.data();
    const int n = static_cast<int>(name.size());
    const QFontMetricsF metrics(g.font->font);
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 128) {
            *whole = metrics.horizontalAdvance(VToQString(CString(text, n)));
            return false;
        }
        if (g.advances[c] >= 0) continue;
        const double advance = metrics.horizontalAdvance(QChar(c));
        g.advances[c] = advance;
        // Not a number counts as widest: no bound is taken from it.
        g.widest = advance <= g.widest ? g.widest : advance;
        g.backward = g.backward || advance < 0;
        const QRectF box = metrics.boundingRect(QChar(c));
        const double a = g.font->ascent, top = box.top() + a, bottom = box.bottom() + a;
        constexpr double inf = std::numeric_limits<double>::infinity();
        if (box.left() < box.right() && top < bottom) {
            g.inks[c] = {box.left(), top, box.right(), bottom};
            g.inkFar = {std::min(g.inkFar[0], box.left()), std::min(g.inkFar[1], top),
                        std::max(g.inkFar[2], box.right()), std::max(g.inkFar[3], bottom)};
            FarPixels(g);
        } else {
            g.inks[c] = {inf, inf, -inf, -inf};
        }
    }
    return true;
}

// Whether every pixel the glyphs of an ASCII name of n characters measured in g may reach from
// (x, y), as NameCell finds them, is covered or outside cover's box: from g's widest advance and
// farthest ink alone, without the name's own. The sums of advances before a character lie
// between 0 and (n - 1) times the widest, up to their rounding, which the pixel added to the
// right side takes.
bool NameCovered(const VCadDrawNameGlyphs& g, int x, int y, int n, const VCadCoverMask& cover)
{
    // A name NameCell gives no cell for, or one that needs its own measures.
    if (n <= 0 || g.backward || !(n * g.widest < 5e5)) return false;
    // No character measured has ink: neither has the name.
    if (!g.farInk) return true;
    if (!g.farOk) return false;
    const CRect reach = cover.Within(CRect(x + g.farLeft, y + g.farTop,
                                           x + CeilInt(g.inkFar[2] + (n - 1) * g.widest) + 3, y + g.farBottom));
    return reach.right <= reach.left || reach.bottom <= reach.top || cover.Covered(reach);
}

// The cell a screen name's text takes from its top-left corner (x, y) in the selected font, as an
// opaque background would fill it, from its characters' own advances (kerning may move the text's
// by a part of a pixel), and the pixels its glyphs may reach: their ink boxes with a pixel above
// and below for the blend of their edges and two to either side for the kerning, or for a name of
// other characters than ASCII two pixels around its cell. False without a font or under a turned
// one. sameFont: the font is the one the name before was measured in, nothing selected since.
bool NameCell(CDC* dc, VCadDrawData& data, int x, int y, std::string_view name, CRect* cell, CRect* reach,
              bool sameFont = false, const VCadCoverMask* cover = nullptr, bool* covered = nullptr)
{
    VCadDrawNameGlyphs* g = sameFont && data.nameGlyphsNow >= 0
                                ? &data.nameGlyphs[static_cast<size_t>(data.nameGlyphsNow)]
                                : NameGlyphsOf(dc, data);
    if (!g) {
        data.nameGlyphsNow = -1;
        return false;
    }
    const char* text = name.data();
    const int n = static_cast<int>(name.size());
    const double* advances = g->advances.data();
    bool known = true;
    for (int i = 0; i < n && known; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        known = c < 128 && advances[c] >= 0;
    }
    if (known && cover && NameCovered(*g, x, y, n, *cover)) {
        *covered = true;
        return true;
    }
    double advance = 0.0;
    const bool ascii = known || MeasureNewGlyphs(*g, name, &advance);
    // The glyphs' ink from the text's top-left corner, as the union of the characters' boxes.
    constexpr double inf = std::numeric_limits<double>::infinity();
    double inkL = inf, inkT = inf, inkR = -inf, inkB = -inf;
    const std::array<double, 4>* inks = g->inks.data();
    for (int i = 0; i < n && ascii; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::array<double, 4>& ink = inks[c];
        inkL = std::min(inkL, advance + ink[0]);
        inkT = std::min(inkT, ink[1]);
        inkR = std::max(inkR, advance + ink[2]);
        inkB = std::max(inkB, ink[3]);
        advance += advances[c];
    }
    if (!(advance < 1e6)) return false;
    const VFontData& font = *g->font;
    *cell = CRect(x, y, x + static_cast<int>(std::lround(advance)), y + font.ascent + font.descent);
    if (!ascii) {
        *reach = CRect(cell->left - 2, cell->top - 2, cell->right + 2, cell->bottom + 2);
    } else if (!(inkL < inf)) {
        *reach = CRect();
    } else {
        *reach = CRect(x + static_cast<int>(std::floor(inkL)) - 2, y + static_cast<int>(std::floor(inkT)) - 1,
                       x + static_cast<int>(std::ceil(inkR)) + 2, y + static_cast<int>(std::ceil(inkB)) + 1);
    }
    return true;
}

// The state SetElmAttr reads for a survey point's mark in its paper-faced attribute set; false
// where it reads more of the record or the switches (the pass's pens are not plain).
bool MarkStateOf(const VCadDrawData& d, const VCElm* rec, const VCElmAttr& paperFace, DWORD flags,
                 VCadDrawMarkState* out)
{
    if (!VCadDrawPlainPens(d)) return false;
    VCadDrawMarkState st;
    st.flags = flags;
    st.id = rec->GetID();
    st.pen = paperFace.pen;
    st.color = paperFace.color;
    st.faceColor = paperFace.faceColor;
    st.attrFlags = paperFace.flags;
    if (!IsVCElmFaceNot(paperFace.flags) && st.id == VGDBID_ELM && IsClosedShape(rec->GetVShape()))
        if (const VCElmFace* face = rec->GetElmFace())
            if (face->type == 1) st.hatch = face->style;
    *out = st;
    return true;
}

VCElmAttr PaperFaced(const VCElmAttr& a)
{
    VCElmAttr paperFace = a;
    SetVCElmFaceFlag(&paperFace, 1);
    return paperFace;
}

// MarkStateOf for a survey point's mark in a run of points, in its paper-faced attribute set a:
// while the run is drawn nothing changes the records, their attribute sets or the pass's modes,
// and a point's state follows from these and its record kind alone (a point is no closed shape).
bool SurveyMarkStateOf(VCadDrawData& d, const VCElm* rec, const VCElmAttr& a, DWORD flags, VCadDrawMarkState* out)
{
    VCadDrawData::MarkMemo& m = d.markMemo;
    const int id = rec->GetID();
    if (m.attr != &a || m.flags != flags || m.id != id) {
        m.attr = &a;
        m.flags = flags;
        m.id = id;
        m.known = MarkStateOf(d, rec, PaperFaced(a), flags, &m.state);
    }
    if (m.known) *out = m.state;
    return m.known;
}

// A named survey point on the screen: its mark in the paper-faced pen of its attribute set and its
// name above it, or in name-measuring mode only the name's cell. In a run of them the mark may be
// left out or its pen and brush found selected already (VCadDrawData::markRun).
void ScreenSurveyPoint(VCadDraw& draw, const VCElm* rec, const VPoint* s, const VCElmAttr* a, DWORD flags,
                       const VCCdb* root, const VGMatrix* user, const VMatrix& d, const VPt* device = nullptr)
{
    VCadDrawData& data = VCadDrawPriv(draw);
    CDC* dc = data.dc;
    const bool measure = data.nameMode == VCadDrawData::kNameMeasure;
    const bool mark = measure || !data.markRun || !data.markLeaveOut;
    if (mark) {
        VCadDrawMarkState state;
        const bool known = data.markRun && !measure && SurveyMarkStateOf(data, rec, *a, flags, &state);
        if (!known || !data.markHeld || state != data.markState) {
            data.markHeld = false;
            const VCElmAttr paperFace = PaperFaced(*a);
            if (!draw.SetElmAttr(&paperFace, flags, rec, root)) return;
            data.markHeld = known;
            data.markState = state;
        }
    }
    VPt dp = device ? *device : s->pt;
    if (!device) {
        if (user) UserToPaper(dp, *user);
        dp = dp * d;
    }
    if (!measure && mark) VPtDraw(dp, dc, draw.GetPosElmMode(VCD_POSELM_SURVEY), 6);
    // A name left out needs neither its font nor its colour.
    if (data.nameMode == VCadDrawData::kNameLeaveOut) return;
    const int h = ScreenNameHeight(draw, d);
    if (!draw.SetStrAttr(a, h, h, flags, rec, root)) return;
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    const int x = static_cast<int>(dp.x), y = static_cast<int>(dp.y - h - 7);
    // The name's own bytes: a run draws a hundred thousand of them.
    const std::string_view name = rec->GetParent(-1)->NameView();
    if (measure)
        data.nameMeasured = NameCell(dc, data, x, y, name, &data.nameCell, &data.nameReach);
    else
        dc->TextOut(x, y, name.empty() ? "" : name.data(), static_cast<int>(name.size()));
}

void DrawPoint(DWORD flags, const VCElm* rec, const VPoint* s, VCadDraw* draw, const VGMatrix* user, const VMatrix& d)
{
    CDC* dc = draw->GetDC();
    const VCElmAttr* a = rec->ElmAttr();
    const VCCdb* root = VCadDrawOverlapRoot(*draw, rec);
    if (VCadDrawIsNamedSurveyPoint(rec)) {
        if (!draw->IsFlag(VCDRAW_FLAG_PRINT)) {
            ScreenSurveyPoint(*draw, rec, s, a, flags, root, user, d);
            return;
        }
        VCElmAttr paperFace = *a;
        SetVCElmFaceFlag(&paperFace, 1);
        if (!draw->SetElmAttr(&paperFace, flags, rec, root)) return;
        VPt p = s->pt;
        if (user) VMatrixUP(p, *user);
        const VPt dp = p * d;
        const int mode = draw->GetPosElmMode(VCD_POSELM_SURVEY);
        const int size = draw->GetPosElmModeSize(VCD_POSELM_SURVEY);
        VPtDraw(dp, dc, mode, static_cast<int>(d.GetScaleX() * size));
        VString name;
        name.text = rec->GetParent(-1)->GetName();
        name.p1 = name.p2 = p;
        if (const VCFont* f = draw->GetVGdbAttr()->GetFont(a->font)) name.SetFont(const_cast<VStrFont*>(&f->font), 1);
        // Names at the figure conditions' height, as on screen and in the DXF export; the
        // mark's size only where no conditions reached this renderer.
        const double nameSize = draw->GetSurveyNameSize() > 0 ? draw->GetSurveyNameSize() : size;
        name.prm.height = name.prm.width = nameSize;
        name.prm.baseGap = 0.7 * size;
        int h = static_cast<int>(d.GetScaleX() * nameSize), w = static_cast<int>(d.GetScaleY() * nameSize);
        if (h < 1) h = 1;
        if (w < 1) w = 1;
        if (draw->SetStrAttr(a, h, w, flags, rec, root)) VShapeDraw(&name, dc, &d, nullptr);
        return;
    }
    if (!draw->SetElmAttr(a, flags, rec, root)) return;
    if (draw->IsFlag(kPrintLike)) {
        const VCircle c(s->pt.x, s->pt.y, 0.1);
        VCircle dev(c);
        if (user) dev.MatrixUP(*user);
        dev.Matrix(d);
        if (VGDtoI(dev.radius) == 0) {
            Dot(dc, dev.center);
            return;
        }
        DrawShape(&c, dc, user, d);
        return;
    }
    VCadDrawScreenPointMark(ToDevice(s->pt, user, d), dc);
}

// ---- what drawing a record does by the kind of its shape

// The vertex marks of one shape: the first point, the points between and the last point each
// with their own pen, brush and mark.
struct Marker {
    CDC* dc;
    const VGMatrix* user;
    const VMatrix& d;
    CPen* const* pens;
    CBrush* const* brushes;
    const VCadDraw& draw;

    void Mark(int which, const VPt& p) const
    {
        dc->SelectObject(pens[which]);
        dc->SelectObject(brushes[which]);
        const auto id = static_cast<VCD_POSELMID>(VCD_POSELM_START + which);
        VPtDraw(ToDevice(p, user, d), dc, draw.GetPosElmMode(id), draw.GetPosElmModeSize(id));
    }

    void Points(const VPtBuff* b) const
    {
        if (!b) return;
        const int n = b->GetNum();
        for (int i = 0; i < n; ++i) {
            const VPt* p = b->Get(i);
            if (!p) continue;
            if (i == 0)
                Mark(0, *p);
            else if (i == n - 1)
                Mark(2, *p);
            else
                Mark(1, *p);
        }
    }
};

void PointMarks(const VShape& s, const Marker& m) { m.Mark(0, static_cast<const VPoint&>(s).pt); }

void LineMarks(const VShape& s, const Marker& m)
{
    const auto& l = static_cast<const VLine&>(s);
    m.Mark(0, l.start);
    m.Mark(2, l.end);
}

void ArcMarks(const VShape& s, const Marker& m)
{
    const auto& a = static_cast<const VArc&>(s);
    m.Mark(0, a.start);
    m.Mark(1, a.mid);
    m.Mark(2, a.end);
}

void ArcAngMarks(const VShape& s, const Marker& m)
{
    const VArc a(static_cast<const VArcAng&>(s));
    m.Mark(0, a.start);
    m.Mark(2, a.end);
}

void CornerMarks(const VShape& s, const Marker& m)
{
    VPoly p;
    if (VShapeToVPoly(&s, &p)) m.Points(p.PtBuff());
}

template <class T> void VertexMarks(const VShape& s, const Marker& m) { m.Points(static_cast<const T&>(s).PtBuff()); }

// An elliptic arc marks its end with the pen of the points between.
void EllipseArcMarks(const VShape& s, const Marker& m)
{
    const auto& e = static_cast<const VEllipseArc&>(s);
    m.Mark(0, e.GetStart());
    m.Mark(1, e.GetEnd());
}

bool Fillable(const VShape&) { return true; }
bool FillableClosed(const VShape& s) { return IsClosedShape(&s) != 0; }

// Circles and ellipses whose device radius rounds to a pixel or less, as a device centre; s is
// already on the device.
bool TinyCircle(const VShape& s, VPt* centre)
{
    const auto& k = static_cast<const VCircle&>(s);
    *centre = k.center;
    return VGDtoI(k.radius) <= 1;
}

bool TinyCir3Pt(const VShape& s, VPt* centre)
{
    const auto& k = static_cast<const VCir3Pt&>(s);
    *centre = k.GetCenter();
    return VGDtoI(k.GetR()) <= 1;
}

template <class T> bool TinyEllipse(const VShape& s, VPt* centre)
{
    const auto& k = static_cast<const T&>(s);
    *centre = k.GetCenter();
    return VGDtoI(std::fabs(k.GetR1())) <= 1 && VGDtoI(std::fabs(k.GetR2())) <= 1;
}

struct KindDraw {
    // Whether an element record of the kind takes arrow heads.
    bool arrows = false;
    // Whether its face can be filled; null for none.
    bool (*fill)(const VShape&) = nullptr;
    // Whether it is drawn as a dot at its centre when tiny on a print; null for never.
    bool (*tiny)(const VShape& device, VPt* centre) = nullptr;
    // Its vertex marks; null for none.
    void (*marks)(const VShape&, const Marker&) = nullptr;
};

// A kind number no shape has: an old or damaged record's, drawn with its arrow heads.
constexpr KindDraw kUnknownKind{true, nullptr, nullptr, nullptr};

// Indexed by VShapeID.
constexpr KindDraw kKindDraw[] = {
    kUnknownKind,
    {false, nullptr, nullptr, PointMarks},
    {true, nullptr, nullptr, LineMarks},
    {false, Fillable, TinyCircle, nullptr},
    {false, Fillable, TinyCir3Pt, nullptr},
    {true, nullptr, nullptr, ArcMarks},
    {true, nullptr, nullptr, ArcAngMarks},
    {false, Fillable, nullptr, CornerMarks},
    {false, Fillable, nullptr, CornerMarks},
    {true, FillableClosed, nullptr, VertexMarks<VPoly>},
    {true, FillableClosed, nullptr, VertexMarks<VSpline>},
    {true, FillableClosed, nullptr, VertexMarks<VBezier>},
    {false, Fillable, TinyEllipse<VEllipse>, nullptr},
    {true, nullptr, TinyEllipse<VEllipseArc>, EllipseArcMarks},
    {},
    {},
    {},
    {true, Fillable, nullptr, nullptr},
    {},
};

bool TinyCentre(const VShape* s, const VGMatrix* user, const VMatrix& d, VPt* centre)
{
    const auto tiny = VShapeKindRow(kKindDraw, s, kUnknownKind).tiny;
    if (!tiny) return false;
    std::unique_ptr<VShape> c(s->Clone());
    if (user) c->MatrixUP(*user);
    c->Matrix(d);
    return tiny(*c, centre);
}

} // namespace

bool VCadDrawIsNamedSurveyPoint(const VGdbRec* rec)
{
    const VGdbTbl* parent = rec->GetParent(-1);
    return parent && parent->TypeNo() == 100 && !parent->NameView().empty();
}

void VCadDrawScreenPointMark(const VPt& device, CDC* dc) { VPtDraw(device, dc, 6, 4); }

bool VCadDrawSurveyPointOnScreen(VCadDraw& draw, const VCElm* rec, const VGMatrix* user,
                                 const VCadDrawSurveyPoint* point)
{
    const VCadDrawData& data = VCadDrawPriv(draw);
    const VShape* s = rec ? rec->GetVShape() : nullptr;
    const VCElmAttr* a = rec ? rec->ElmAttr() : nullptr;
    // What DrawRec would draw nothing of.
    if (!s || !a || draw.IsCanDraw() || !data.attr || !data.dc) return true;
    const DWORD flags = point && point->hasFlags ? point->flags : rec->GetFlag(1);
    if (s->GetID() != VShapeIDPoint || (flags & VCDRAW_REC_FIXSIZE) || draw.IsFlag(VCDRAW_FLAG_PRINT) ||
        data.drawMode != VCD_DRAW_NORMAL)
        return false;
    const VPt device{point ? point->dx : 0.0, point ? point->dy : 0.0};
    ScreenSurveyPoint(draw, rec, static_cast<const VPoint*>(s), a, flags, nullptr, user, draw.GetPCMat(),
                      point && point->hasDevice ? &device : nullptr);
    return true;
}

int VCadDrawMeasureSurveyName(VCadDraw& draw, const VCElm* rec, const VGMatrix* user, CRect* cell, CRect* reach,
                              VCadDrawSurveyPoint* point, const VCadCoverMask* cover)
{
    VCadDrawData& data = VCadDrawPriv(draw);
    VCadDrawSurveyMark* mark = point ? &point->mark : nullptr;
    if (mark) mark->known = false;
    const VShape* s = rec ? rec->GetVShape() : nullptr;
    const VCElmAttr* a = rec ? rec->ElmAttr() : nullptr;
    // What DrawRec would draw nothing of. Asked of the drawing's own state: a pass measures a
    // million names in turn.
    if (!s || !a || data.cancelled || !data.attr || !data.dc) return 0;
    const DWORD flags = point && point->hasFlags ? point->flags : rec->GetFlag(1);
    // An upright record, an overlap check or names too small for a font of their own take the
    // way of the drawing itself.
    if (s->GetID() != VShapeIDPoint || (flags & VCDRAW_REC_FIXSIZE) || (data.flags & VCDRAW_FLAG_PRINT) ||
        data.drawMode != VCD_DRAW_NORMAL)
        return -1;
    const VMatrix& d = data.pc;
    VPt dp = static_cast<const VPoint*>(s)->pt;
    if (user) UserToPaper(dp, *user);
    VMatrixPlainConvXY(d, &dp.x, &dp.y);
    if (point) point->hasDevice = true, point->dx = dp.x, point->dy = dp.y;
    // The mark's pixels replace what lies under them only in the plain mix mode.
    if (mark && data.rop2 == R2_COPYPEN && SurveyMarkStateOf(data, rec, *a, flags, &mark->state)) {
        mark->known = true;
        mark->x = VGCCRound(dp.x);
        mark->y = VGCCRound(dp.y);
    }
    // The matrix stays through a batch of names: the height of the font known is theirs.
    const int h = data.nameFontKey >= 0 ? static_cast<int>(data.nameFontKey >> 32) : ScreenNameHeight(draw, d);
    if (h <= data.strBoxSize) return -1;
    // Only the font counts for a cell: it is selected again only when the font, its style or the
    // height changes from the name measured before.
    const std::int64_t key = (static_cast<std::int64_t>(h) << 32) | (static_cast<std::int64_t>(a->font) << 8) |
                             (a->flags & (VCELMATTR_ITALIC | VCELMATTR_BOLD));
    const bool sameFont = key == data.nameFontKey;
    if (!sameFont) {
        if (!draw.SetStrAttr(a, h, h, flags, rec, nullptr)) return 0;
        data.nameFontKey = key;
    }
    const int x = static_cast<int>(dp.x), y = static_cast<int>(dp.y - h - 7);
    bool covered = false;
    const VGdbTbl* named = point && point->named ? point->named : rec->GetParent(-1);
    if (!NameCell(data.dc, data, x, y, named->NameView(), cell, reach, sameFont, cover, &covered)) return 0;
    return covered ? 2 : 1;
}

bool VCadDrawIsFillableShape(int kind, const VShape* s)
{
    const auto fill = VShapeKindRow(kKindDraw, kind, kUnknownKind).fill;
    return fill && fill(*s);
}

int VCadDrawDashCount(const VCLine& line)
{
    const int k = line.num;
    if (k == 1) return 2;
    return k == 2 || k == 4 || k == 6 || k == 8 || k == 10 ? k : 0;
}

VMatrix GetUprightMat(const VGdbRec* rec, const VMatrix& pc)
{
    const VGdbRec* ref = rec;
    if (!(rec->GetFlag(0) & VCDRAW_REC_FIXSIZE)) {
        for (const VGdbRec* up = rec->GetParent(-1); up && IsVCPartsGrp(up); up = up->GetParent(-1)) {
            if (up->GetFlag(0) & VCDRAW_REC_FIXSIZE) {
                ref = up;
                break;
            }
        }
    }
    VRect box;
    VPt c;
    if (ref->GetRect().Get(&box)) c = VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
    const VPt dc = c * pc;
    const VPt dx = VPt{c.x + 10, c.y} * pc;
    VMatrix m;
    m.Move(-c.x, -c.y);
    // Paper y points up and device y down in ordinary views: the record keeps its orientation.
    if (pc.m11 * pc.m22 - pc.m12 * pc.m21 < 0) m.Scale(1.0, -1.0);
    m.Turn(VGGetAngle(dc, dx));
    m.Move(dc.x, dc.y);
    return m;
}

void DrawVertexMarks(CDC* dc, const VGMatrix* user, const VMatrix& d, const VShape* s, CPen* const pens[3],
                     CBrush* const brushes[3], const VCadDraw& draw)
{
    const auto marks = VShapeKindRow(kKindDraw, s, kUnknownKind).marks;
    if (marks) marks(*s, Marker{dc, user, d, pens, brushes, draw});
}

void DrawRec(const VCElm* rec, const VShape* shape, VCadDraw* draw, const VGMatrix* user)
{
    if (!rec || !shape || !draw || draw->IsCanDraw() || !rec->ElmAttr()) return;
    const DWORD flags = rec->GetFlag(1);
    const int kind = shape->GetID();
    if (kind == VShapeIDString) {
        DrawRecStr(rec, shape, draw, user);
        return;
    }
    if (kind == VShapeIDItem) {
        const auto* item = static_cast<const VItem*>(shape);
        VString text;
        text.text = item->text;
        text.p1 = item->p1;
        text.p2 = item->p2;
        text.prm = item->prm;
        if (const VStrFont* f = item->GetFont()) text.SetFont(const_cast<VStrFont*>(f), 1);
        if (user) text.MatrixUP(*user);
        DrawStr(text, flags, rec, draw);
    }
    const bool arrows = rec->GetID() == VGDBID_ELM && VShapeKindRow(kKindDraw, kind, kUnknownKind).arrows;
    DrawElm(flags, rec, shape, draw, user, arrows ? 1 : 0);
}

void DrawElm(DWORD flags, const VCElm* rec, const VShape* s, VCadDraw* draw, const VGMatrix* user, int arrows)
{
    CDC* dc = draw->GetDC();
    const VCElmAttr* a = rec->ElmAttr();
    const VGdbAttr* attr = draw->GetVGdbAttr();
    if (!dc || !a || !attr) return;
    const bool print = draw->IsFlag(VCDRAW_FLAG_PRINT) != 0;
    const VMatrix d =
        (!print && (flags & VCDRAW_REC_FIXSIZE)) ? GetUprightMat(rec, draw->GetPCMat()) : draw->GetPCMat();
    const int kind = s->GetID();
    if (kind == VShapeIDPoint) {
        DrawPoint(flags, rec, static_cast<const VPoint*>(s), draw, user, d);
        return;
    }
    if (!draw->SetElmAttr(a, flags, rec, VCadDrawOverlapRoot(*draw, rec))) return;

    VPt centre;
    if (draw->IsFlag(kPrintLike) && TinyCentre(s, user, d, &centre)) {
        Dot(dc, centre);
        return;
    }
    if (kind == VShapeIDItem) {
        VRect box;
        std::unique_ptr<VShape> paper(s->Clone());
        if (user) paper->MatrixUP(*user);
        if (VShapeToVRect(paper.get(), &box)) VShapeDraw(&box, dc, &d, nullptr);
        return;
    }

    // Line style: the layer's when the attribute mode says so.
    int lineNo = a->line;
    if (draw->GetAttrModeIsLineMode(Row(*draw)) == 1 && rec->IsLayerNoOk()) {
        const int layer = rec->GetLayerNo(draw->GetLayerIsTopMode());
        if (layer >= 0 && layer < attr->GetLayerNum()) lineNo = attr->GetLayer(layer)->line;
    }
    const int id = rec->GetID();
    if (lineNo != 0 && (a->flags & VCELMATTR_FRAME) &&
        (id == VGDBID_IMAGE || id == VGDBID_OLE || !IsVCElmFaceNot(a->flags)) && IsClosedShape(s))
        lineNo = 0;
    const VCLine* line = attr->GetLine(lineNo);

    bool filled = false;
    if (id != VGDBID_IMAGE && VCadDrawIsFillableShape(kind, s)) {
        const VCElmFace* face = rec->GetElmFace();
        if (face && (face->type == 10 || face->type == 11)) {
            if (face->style == 9)
                DrawFaceBorderGrad(rec, s, draw, d, user);
            else
                DrawFaceGrad(rec, s, draw, d, user);
            filled = true;
        } else if (face && (face->type == 2 || face->type == 3)) {
            DrawFaceHatch(rec, s, draw, d, user);
            filled = true;
        } else if (a->flags & VCELMATTR_ALPHA) {
            FillFaceAlpha(rec, s, draw, d, user);
            filled = true;
        }
        if (filled && (a->flags & VCELMATTR_FRAME)) {
            if (draw->IsFlag(VCDRAW_FLAG_PRINT | VCDRAW_FLAG_NOHILITE) || !(flags & VCDRAW_REC_HILITES)) return;
        }
    }

    // A dashed pen made from the line style, in the colour and width just selected.
    const VCadDrawData& pd = VCadDrawPriv(*draw);
    std::unique_ptr<CPen> dashed;
    CPen* oldPen = nullptr;
    DWORD dashes[10];
    const int n = line ? DashLengths(*line, *draw, dc, d, dashes) : 0;
    if (n > 0 && !pd.penStale && pd.pen) {
        dashed = std::make_unique<CPen>();
        LOGBRUSH lb;
        lb.lbStyle = BS_SOLID;
        lb.lbColor = pd.penColor;
        if (dashed->CreateExtPen(PS_GEOMETRIC | PS_USERSTYLE | (pd.penCap & PS_ENDCAP_MASK), pd.penWidth, &lb, n,
                                 dashes))
            oldPen = dc->SelectObject(dashed.get());
        else
            dashed.reset();
    }

    if (id == VGDBID_IMAGE) {
        if (const auto* image = dynamic_cast<const VCImage*>(rec)) image->DrawImage(dc, d, ImageMode(*draw, a));
    } else {
        CBrush* oldBrush = filled ? static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH)) : nullptr;
        DrawShape(s, dc, user, d);
        if (oldBrush) dc->SelectObject(oldBrush);
    }
    if (oldPen) dc->SelectObject(oldPen);

    if (arrows && (a->arrowS || a->arrowE)) DrawArrows(flags, rec, s, draw, user, d);

    if (draw->IsFlag(VCDRAW_FLAG_VERTEX) && draw->GetRop2Mode() != R2_XORPEN && draw->GetRop2Mode() != R2_NOTXORPEN) {
        const int saved = dc->SaveDC();
        dc->SetROP2(R2_COPYPEN);
        std::unique_ptr<CPen> pens[3];
        std::unique_ptr<CBrush> brushes[3];
        CPen* p[3];
        CBrush* b[3];
        for (int i = 0; i < 3; ++i) {
            const auto e = static_cast<VCD_POSELMID>(VCD_POSELM_START + i);
            pens[i] = std::make_unique<CPen>(PS_SOLID, 2, draw->GetPosElmModeCol(e));
            brushes[i] = std::make_unique<CBrush>(draw->GetPosElmModeBrush(e));
            p[i] = pens[i].get();
            b[i] = brushes[i].get();
        }
        const VCMat* m = rec->GetMat();
        DrawVertexMarks(dc, m ? &m->GetVGMat() : nullptr, draw->GetPCMat(), rec->GetVShape(), p, b, *draw);
        dc->RestoreDC(saved);
    }
}
