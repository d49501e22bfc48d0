// Texts of element records: the full text drawing, a plain one-line output for small simple texts
// on the screen, the outline box of texts too small to read, fixed-size texts, and their
// decorations (frame, circle, lines) around or over them.

#include "CDC.h"
#include "VCElm.h"
#include "VCadDrawInternal.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VShapeDraw.h"
#include "VString.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <typeinfo>

namespace {

// The largest font size in device units a text is drawn at: larger sizes cover any device many
// times over, and a stored height beyond the int range must not reach the font as a wrapped value.
constexpr double kMaxFontUnits = 32767.0;

int FontUnits(double v)
{
    if (!std::isfinite(v)) return 0;
    if (v > kMaxFontUnits) return static_cast<int>(kMaxFontUnits);
    if (v < -kMaxFontUnits) return -static_cast<int>(kMaxFontUnits);
    return static_cast<int>(v);
}

// The scale of a plain paper-to-device matrix's ConvDist (which is this times the distance, to
// the bit): a paint sizes every text through one matrix, so the last one met on this thread is
// remembered.
double DistScale(const VMatrix& pc)
{
    const double key[6] = {pc.m11, pc.m12, pc.m21, pc.m22, pc.dx, pc.dy};
    thread_local double lastKey[6];
    thread_local double lastScale = 0;
    thread_local bool known = false;
    if (!known || std::memcmp(key, lastKey, sizeof key) != 0) {
        std::memcpy(lastKey, key, sizeof key);
        lastScale = pc.GetScaleX();
        known = true;
    }
    return lastScale;
}

// The font size handed to the selection: device units, or paper units for fixed-size texts.
void FontSize(const VString& t, DWORD flags, const VCadDraw& draw, int* h, int* w, double* hd, double* wd)
{
    // Read from the drawing's state directly: every text of a paint passes here.
    const VCadDrawData& d = VCadDrawPriv(draw);
    const VMatrix& pc = d.pc;
    if (typeid(pc) == typeid(VMatrix)) {
        const double scale = DistScale(pc);
        *hd = std::fabs(scale * t.prm.height);
        *wd = std::fabs(scale * t.prm.width);
    } else {
        *hd = std::fabs(pc.ConvDist(t.prm.height));
        *wd = std::fabs(pc.ConvDist(t.prm.width));
    }
    if (!std::isfinite(*hd)) *hd = 0;
    if (!std::isfinite(*wd)) *wd = 0;
    if (*hd > kMaxFontUnits) *hd = kMaxFontUnits;
    if (*wd > kMaxFontUnits) *wd = kMaxFontUnits;
    if (!(d.flags & VCDRAW_FLAG_PRINT) && (flags & VCDRAW_REC_FIXSIZE)) {
        *h = FontUnits(t.prm.height);
        *w = FontUnits(t.prm.width);
    } else {
        *h = FontUnits(*hd);
        *w = FontUnits(*wd);
    }
    if (*h == 0) *h = 1;
    if (*w == 0) *w = 1;
}

// The start of the second line, or null when the text ends before a break or nothing follows it.
const char* NextLine(const CString& text)
{
    const char* s = text.GetString();
    for (const char* p = s; *p;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\r' || c == '\n') {
            const char* q = p + 1;
            if ((*q == '\r' || *q == '\n') && *q != *p) ++q;
            return *q ? q : nullptr;
        }
        if (VIsLeadByte(c)) {
            if (!p[1]) return nullptr;
            // A line end after a lead byte still ends the line.
            if (p[1] == '\r' || p[1] == '\n') {
                ++p;
                continue;
            }
            p += 2;
            continue;
        }
        ++p;
    }
    return nullptr;
}

} // namespace

// VIsZero(VGGetAngle(p1, p2)) without the angle wherever the direction settles it: the angle lies
// within the tolerance of no turn only for a direction plainly along +x, and a direction plainly
// off it lies off by more (atan u <= u, and atan 2u > u below a turn's sixth). Nearer cases take
// the angle.
bool VCadDrawIsUnturned(const VPt& p1, const VPt& p2)
{
    const double dx = p2.x - p1.x, dy = std::fabs(p2.y - p1.y), g = VGetZero();
    if (g > 0 && g < 0.5 && std::isfinite(dx) && std::isfinite(dy)) {
        if (dx > 0 && dy <= dx * g * (1 - 1e-9)) return true;
        if (dx < 0 || (dx == 0 && dy > 0) || dy > 2 * g * dx) return false;
    }
    return VIsZero(VGGetAngle(p1, p2)) != 0;
}

namespace {

// FontSize's results for one text.
struct Sizes {
    int h = 0, w = 0;
    double hd = 0, wd = 0;
};

Sizes SizesOf(const VString& t, DWORD flags, const VCadDraw& draw)
{
    Sizes z;
    FontSize(t, flags, draw, &z.h, &z.w, &z.hd, &z.wd);
    return z;
}

void DrawStrSized(const VString& stored, DWORD flags, const VCElm* rec, VCadDraw* draw, bool attrSet, const Sizes& z,
                  const VPt* at);

} // namespace

void DrawStr(const VString& t, DWORD flags, const VCElm* rec, VCadDraw* draw, bool attrSet)
{
    if (!draw->GetDC() || !rec->ElmAttr()) return;
    DrawStrSized(t, flags, rec, draw, attrSet, SizesOf(t, flags, *draw), nullptr);
}

namespace {

// DrawStr with the text's font sizes already known: a page's texts are each sized once a paint.
// at: where the points of t are drawn when a matrix moves them (moving changes nothing else of a
// text), so that the outline of a small one is measured there without a moved copy.
void DrawStrSized(const VString& stored, DWORD flags, const VCElm* rec, VCadDraw* draw, bool attrSet, const Sizes& z,
                  const VPt* at)
{
    VCadDrawData& d = VCadDrawPriv(*draw);
    CDC* dc = d.dc;
    const VCElmAttr* a = rec->ElmAttr();
    if (!dc || !a) return;
    int h = z.h, w = z.w;
    const double hd = z.hd, wd = z.wd;
    if (d.flags & VCDRAW_FLAG_FIXTEXT) {
        h = w = 12;
        attrSet = false;
    }
    if (!attrSet && !draw->SetStrAttr(a, h, w, flags, rec, VCadDrawOverlapRoot(*draw, rec))) return;
    const bool fixed = (d.flags & VCDRAW_FLAG_FIXTEXT) || (flags & VCDRAW_REC_FIXSIZE);
    const VMatrix& pc = d.pc;

    if (!(d.flags & VCDRAW_FLAG_PRINT) && (d.strBoxSize >= static_cast<int>(VGDClampDevice(hd)) ||
                                           d.strBoxSize >= static_cast<int>(VGDClampDevice(wd)))) {
        if (fixed) return;
        VPt outline[4];
        const int got = at ? VStringGet4PtAt(stored, at[0], at[1], outline) : -1;
        if (got == 0) return;
        if (got < 0) {
            if (!at && !stored.Get4Pt(outline)) return;
            if (at) {
                VString moved(stored);
                moved.p1 = at[0];
                moved.p2 = at[1];
                if (!moved.Get4Pt(outline)) return;
            }
        }
        VCElmAttr plain = *a;
        plain.pen = 0;
        plain.line = 0;
        plain.color = a->textColor;
        SetVCElmFaceFlag(&plain, 0);
        // Without a face the box is an open shape to the selection, which a run of boxes in one
        // pen passes through quickly; the overlap modes need the record's root.
        const VCCdb* root = VCadDrawOverlapRoot(*draw, rec);
        const bool set =
            root ? draw->SetElmAttr(&plain, flags, rec, root) != 0 : VCadDrawLinePen(*draw, &plain, flags, rec) != 0;
        if (set) VShapeDrawOutline(outline, 4, dc, &pc);
        return;
    }

    std::optional<VString> moved;
    if (at) {
        moved.emplace(stored);
        moved->p1 = at[0];
        moved->p2 = at[1];
    }
    const VString& t = moved ? *moved : stored;

    if (fixed) {
        VString dev(t);
        dev.p1 = dev.p1 * pc;
        dev.p2 = dev.p2 * pc;
        if (dev.text.IsEmpty()) return;
        VPoly outline;
        if (!VShapeToVPoly(&dev, &outline) || outline.GetPtNum() < 4) return;
        const VPt* p4 = outline.Pt(3);
        const double up = (d.flags & VCDRAW_FLAG_FIXTEXT) ? 12.0 : dev.GetDy(-1);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(static_cast<int>(VGDClampDevice(p4->x)), static_cast<int>(VGDClampDevice(p4->y - up)), dev.text);
        return;
    }

    if (!(d.flags & (VCDRAW_FLAG_PRINT | VCDRAW_FLAG_0002 | VCDRAW_FLAG_0004)) &&
        static_cast<int>(VGDClampDevice(hd)) <= 10 && static_cast<int>(VGDClampDevice(wd)) <= 10 &&
        t.prm.style == VSTRSTYLE_HORZ && VCadDrawIsUnturned(t.p1, t.p2)) {
        const bool oneLine = (t.prm.flag & VSTRF_BOX) ? t.GetRecCnt() == 1 : NextLine(t.text) == nullptr;
        if (oneLine) {
            VShapeDrawTextOut(&t, dc, &pc);
            return;
        }
    }

    VShapeDrawPrm prm;
    prm.flags = (d.flags & VCDRAW_FLAG_0004) ? VSHAPEDRAW_COMPATIBLE : 0;
    // Within a pass the render pass knows whether this view was drawn just before.
    if (d.passDepth > 0 && !d.keepRuns) prm.flags |= VSHAPEDRAW_NEWVIEW;
    const VGStrDrawPrm* style =
        draw->GetGStrDrawPrm((d.flags & VCDRAW_FLAG_PRINT) ? VCD_GSTRDPRM_PRINT : VCD_GSTRDPRM_SCREEN);
    if (style->fullX != 1.0 || style->fullY != 1.0 || style->halfX != 1.0 || style->halfY != 1.0) {
        prm.flags |= VSHAPEDRAW_CHARSCALE;
        prm.charScale = &style->fullX;
    }
    VShapeDraw(&t, dc, &pc, &prm);
}

} // namespace

void DrawRecStr(const VCElm* rec, const VShape* shape, VCadDraw* draw, const VGMatrix* user)
{
    const auto* s = static_cast<const VString*>(shape);
    const VCElmAttr* a = rec->ElmAttr();
    const DWORD flags = rec->GetFlag(1);
    const Sizes stored = SizesOf(*s, flags, *draw);
    if (!draw->SetStrAttr(a, stored.h, stored.w, flags, rec, VCadDrawOverlapRoot(*draw, rec))) return;

    // The stored text carries the font it was last drawn with; written past the undo history, so
    // drawing opens no job and marks nothing modified.
    if (const VCFont* entry = draw->GetVGdbAttr()->GetFont(a->font)) {
        const VStrFont* now = s->GetFont();
        // An owned font is copied from the one passed, which is only read.
        if (!now || now->face != entry->font.face || now->flags != entry->font.flags)
            const_cast<VString*>(s)->SetFont(const_cast<VStrFont*>(&entry->font), 0);
    }

    // Where the user matrix moves the text's points: the text itself is drawn there, and copied
    // only for the kinds of drawing that need it whole.
    VPt at[2];
    if (user) {
        at[0] = s->p1;
        at[1] = s->p2;
        VMatrixUP(at[0], *user);
        VMatrixUP(at[1], *user);
    }
    const int sou = s->prm.sou;
    if (sou == VSTRSOU_NONE) {
        // Moving keeps the heights, so the sizes and attributes set above serve the drawing.
        DrawStrSized(*s, flags, rec, draw, true, stored, user ? at : nullptr);
        return;
    }
    std::optional<VString> moved;
    if (user) {
        moved.emplace(*s);
        moved->MatrixUP(*user);
    }
    const VString& t = moved ? *moved : *s;
    const bool sameHeights = !moved || (t.prm.height == s->prm.height && t.prm.width == s->prm.width);
    const Sizes sized = sameHeights ? stored : SizesOf(t, flags, *draw);
    // The attributes set above serve the drawing when the moved text keeps the same font size.
    const bool attrSet = sized.h == stored.h && sized.w == stored.w;
    VGBuff decorations;
    t.GetSou(&decorations);
    const auto drawDecorations = [&] {
        for (int i = 0; i < decorations.GetNum(); ++i)
            if (const VShape* d = decorations.Get(i)) DrawElm(flags, rec, d, draw, nullptr, 0);
    };
    if (sou == VSTRSOU_UNDER || sou == VSTRSOU_MIDDLE || sou == VSTRSOU_OVER) {
        DrawStr(t, flags, rec, draw, attrSet);
        drawDecorations();
    } else {
        drawDecorations();
        DrawStr(t, flags, rec, draw);
    }
}
