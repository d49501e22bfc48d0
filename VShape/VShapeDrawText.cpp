#include "CDC.h"
#include "VFontCache.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCCPointBuff.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeDrawInternal.h"
#include "VString.h"
#include "VTextPieceMemo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The rubber band's face when neither the caller nor the text names one.
const char* const kRubberFace = "ＭＳ ゴシック";

double Ratio(double part, double whole) { return whole != 0 && std::isfinite(part / whole) ? part / whole : 1.0; }

// The six values of a character's transform before they are narrowed to floats, and for each a
// bound on how far a cosine and sine within kVShapeDrawTurnSlack of the given ones could move it.
struct CharValues {
    double v[6];
    double reach[6];
};

// The context's world transform w scaled by (sx, sy), turned by the angle whose cosine is c and
// sine s and moved to p, with extra offsets in device axes.
CharValues CharValuesOf(const XFORM& w, double sx, double sy, double c, double s, const VPt& p, double xo, double yo)
{
    const double a11 = w.eM11 * sx, a12 = w.eM12 * sx, a21 = w.eM21 * sy, a22 = w.eM22 * sy;
    const double ax = w.eDx * sx, ay = w.eDy * sy;
    CharValues r;
    r.v[0] = c * a11 - s * a12;
    r.v[1] = s * a11 + c * a12;
    r.v[2] = c * a21 - s * a22;
    r.v[3] = s * a21 + c * a22;
    r.v[4] = c * ax - s * ay + p.x + xo;
    r.v[5] = s * ax + c * ay + p.y + yo;
    // The slack times the coefficients, and the rounding of each sum, with room to spare.
    const double m1 = std::fabs(a11) + std::fabs(a12), m2 = std::fabs(a21) + std::fabs(a22);
    const double m3 = std::fabs(ax) + std::fabs(ay);
    const double m[6] = {m1, m1, m2, m2, m3 + std::fabs(p.x) + std::fabs(xo), m3 + std::fabs(p.y) + std::fabs(yo)};
    for (int i = 0; i < 6; ++i) r.reach[i] = 2 * kVShapeDrawTurnSlack * m[i];
    return r;
}

XFORM Narrowed(const CharValues& v)
{
    XFORM r;
    r.eM11 = static_cast<float>(v.v[0]);
    r.eM12 = static_cast<float>(v.v[1]);
    r.eM21 = static_cast<float>(v.v[2]);
    r.eM22 = static_cast<float>(v.v[3]);
    r.eDx = static_cast<float>(v.v[4]);
    r.eDy = static_cast<float>(v.v[5]);
    return r;
}

// The character's transform: the context's world transform scaled by (sx, sy), turned by angle and
// moved to p, with extra offsets in device axes.
XFORM CharTransform(const XFORM& w, double sx, double sy, double angle, const VPt& p, double xo = 0, double yo = 0)
{
    return Narrowed(CharValuesOf(w, sx, sy, std::cos(angle), std::sin(angle), p, xo, yo));
}

// CharTransform of the angle VGetAngle gives p1 to p2, from the direction alone: an angle and its
// cosine and sine cost three library calls a character, which a new view of a page of texts
// makes for every character it shows. False where a cosine and sine within the slack of the
// direction's could give other floats, or where the angle would snap to no turn: the caller
// then takes the angle.
bool CharTransformOfDirection(const XFORM& w, double sx, double sy, const VPt& p1, const VPt& p2, XFORM* out)
{
    double c = 0, s = 0;
    if (!VShapeDrawUnitTurn(p2.x - p1.x, p2.y - p1.y, &c, &s)) return false;
    // Off the axes, where the cosine and sine of the angle could have other signs than the
    // direction's (cos(pi / 2) is not zero), and with them the zeros of a degenerate world.
    if (!(std::fabs(c) > 1e-9 && std::fabs(s) > 1e-9)) return false;
    const CharValues v = CharValuesOf(w, sx, sy, c, s, p1, 0, 0);
    for (int i = 0; i < 6; ++i)
        if (!(static_cast<float>(v.v[i] - v.reach[i]) == static_cast<float>(v.v[i] + v.reach[i]))) return false;
    *out = Narrowed(v);
    return true;
}

// Where and how one character is drawn: the transform, mode and cell offset its TextOut takes.
CDC::VTextPiece CharPiece(CDC* dc, const VString* ch, const VShapeDrawCharCtx* ctx, bool scaled)
{
    const double angle = VGetAngle(ch->p1.x, ch->p1.y, ch->p2.x, ch->p2.y);
    double sx = ctx->widthRatio, sy = ctx->heightRatio, xo = 0, yo = 0;
    if (scaled) {
        const bool full = !ch->text.IsEmpty() && VIsLeadByte(static_cast<unsigned char>(ch->text[0]));
        const double fx = full ? ctx->fullScaleX : ctx->halfScaleX;
        const double fy = full ? ctx->fullScaleY : ctx->halfScaleY;
        sx *= fx;
        sy *= fy;
        // Scaled characters stay centred in the cell they had.
        const double wd = ch->GetDx(-1);
        int lines = 0;
        if (!ch->text.IsEmpty())
            for (const char* at = ch->text.GetString(); at && lines < 100000; at = VStringNextRec(at, ch)) ++lines;
        const double size = ch->prm.style == VSTRSTYLE_VERT ? ch->prm.width : ch->prm.height;
        const double hd = lines > 0 ? lines * size + (lines - 1) * ch->prm.lineSpace : 0.0;
        xo = (wd - wd * fx) / 2;
        yo = (hd - hd * fy) / 2;
    }
    XFORM w;
    dc->GetWorldTransform(&w);
    CDC::VTextPiece piece;
    piece.xform = CharTransform(w, sx, sy, angle, ch->p1, xo, yo);
    piece.mode = ctx->compatibleMode ? GM_COMPATIBLE : GM_ADVANCED;
    const double h = Ratio(ch->prm.height, ctx->heightRatio) + yo;
    piece.y = ctx->compatibleMode ? VGCCRound(h) : -VGCCRound(h);
    piece.text = ch->text.GetString();
    piece.count = ch->text.GetLength();
    return piece;
}

} // namespace

namespace {

// The pieces of str as taken apart and placed now; false where the text gives none.
bool MakePieces(const VString* str, CDC* dc, const VMatrix* toDevice, const VShapeDrawPrm* prm,
                std::vector<CDC::VTextPiece>* pieces, VGBuff* chars)
{
    if (!str->DivOneGStr(chars)) return false;
    const std::uint32_t flags = prm ? prm->flags : 0;
    VShapeDrawCharCtx ctx;
    ctx.compatibleMode = (flags & VSHAPEDRAW_COMPATIBLE) ? 1 : 0;
    const bool scaled = (flags & VSHAPEDRAW_CHARSCALE) != 0;
    if (scaled && prm->charScale) {
        ctx.fullScaleX = prm->charScale[0];
        ctx.fullScaleY = prm->charScale[1];
        ctx.halfScaleX = prm->charScale[2];
        ctx.halfScaleY = prm->charScale[3];
    }
    pieces->reserve(static_cast<std::size_t>(chars->GetNum()));
    for (int i = 0; i < chars->GetNum(); ++i) {
        auto* ch = static_cast<VString*>(chars->Get(i));
        if (!ch || ch->GetID() != VShapeIDString) continue;
        ctx.widthRatio = Ratio(ch->prm.width, str->prm.width);
        ctx.heightRatio = Ratio(ch->prm.height, str->prm.height);
        if (toDevice) ch->Matrix(*toDevice);
        pieces->push_back(CharPiece(dc, ch, &ctx, scaled));
    }
    return true;
}

bool g_pieceMemo = true;

// The characters of str on paper, as MakePieces takes them apart before mapping them; false where
// the text gives none.
bool MakeLayout(const VString* str, VTextPieceMemo::Layout* out)
{
    VGBuff chars;
    if (!str->DivOneGStr(&chars)) return false;
    out->chars.reserve(static_cast<std::size_t>(chars.GetNum()));
    for (int i = 0; i < chars.GetNum(); ++i) {
        const auto* ch = static_cast<const VString*>(chars.Get(i));
        if (!ch || ch->GetID() != VShapeIDString) continue;
        VTextPieceMemo::LayoutChar c;
        c.p1 = ch->p1;
        c.p2 = ch->p2;
        c.height = ch->prm.height;
        c.fixedSize = (ch->prm.flag & (VSTRF_BOX | VSTRF_FIXSIZE)) != 0;
        c.widthRatio = Ratio(ch->prm.width, str->prm.width);
        c.heightRatio = Ratio(ch->prm.height, str->prm.height);
        c.from = static_cast<int>(out->texts.size());
        c.count = ch->text.GetLength();
        out->texts.append(ch->text.GetString(), static_cast<std::size_t>(c.count));
        out->chars.push_back(c);
    }
    return true;
}

// The pieces of a kept layout placed through toDevice, as CharPiece places the characters
// MakePieces maps (unscaled); their texts point into the layout.
void LaidPieces(const VTextPieceMemo::Layout& layout, CDC* dc, const VMatrix* toDevice, bool compatible,
                std::vector<CDC::VTextPiece>* pieces)
{
    XFORM w;
    dc->GetWorldTransform(&w);
    pieces->clear();
    // The characters of a text mostly share one height: its distance on the device is taken once.
    bool mapped = false;
    double mappedFrom = 0, mappedTo = 0;
    for (const VTextPieceMemo::LayoutChar& c : layout.chars) {
        VPt p1 = c.p1, p2 = c.p2;
        double height = c.height;
        if (toDevice) {
            p1 *= *toDevice;
            p2 *= *toDevice;
            if (!c.fixedSize) {
                if (!mapped || std::memcmp(&mappedFrom, &height, sizeof height) != 0) {
                    mappedFrom = height;
                    mappedTo = toDevice->ConvDist(height);
                    mapped = true;
                }
                height = mappedTo;
            }
        }
        CDC::VTextPiece piece;
        if (!CharTransformOfDirection(w, c.widthRatio, c.heightRatio, p1, p2, &piece.xform))
            piece.xform = CharTransform(w, c.widthRatio, c.heightRatio, VGetAngle(p1.x, p1.y, p2.x, p2.y), p1);
        piece.mode = compatible ? GM_COMPATIBLE : GM_ADVANCED;
        const double h = Ratio(height, c.heightRatio);
        piece.y = compatible ? VGCCRound(h) : -VGCCRound(h);
        piece.text = layout.texts.data() + c.from;
        piece.count = c.count;
        pieces->push_back(piece);
    }
}

} // namespace

int VShapeDrawPieceMemoEnable(int on)
{
    const int was = g_pieceMemo ? 1 : 0;
    g_pieceMemo = on != 0;
    return was;
}

void VShapeDrawString(const VString* str, CDC* dc, const VMatrix* toDevice, const VShapeDrawPrm* prm)
{
    const std::uint32_t flags = prm ? prm->flags : 0;
    const double* scale = (flags & VSHAPEDRAW_CHARSCALE) && prm->charScale ? prm->charScale : nullptr;
    // The key is built in the thread's own room: a page of texts allocates nothing per text.
    thread_local VTextPieceMemo::Key key;
    VTextPieceMemo* memo = nullptr;
    // The first frame of a view keeps nothing, and what a frame before it kept was made under
    // another view: the lookup would only miss.
    const bool newView = (flags & VSHAPEDRAW_NEWVIEW) != 0;
    if (g_pieceMemo && !newView && VTextPieceMemo::MakeKey(*str, *dc, toDevice, flags, scale, &key)) {
        memo = &VTextPieceMemo::OfThread();
        bool made = false;
        if (const std::vector<CDC::VTextPiece>* kept = memo->Find(key, &made)) {
            if (made) dc->TextOutPieces(kept->data(), static_cast<int>(kept->size()));
            return;
        }
    }
    // Unscaled characters are taken apart once on paper and only placed again for each view.
    if (g_pieceMemo && !(flags & VSHAPEDRAW_CHARSCALE)) {
        thread_local VTextPieceMemo::Key layoutKey;
        thread_local std::vector<CDC::VTextPiece> laid;
        VTextPieceMemo& memos = VTextPieceMemo::OfThread();
        VTextPieceMemo::MakeLayoutKey(*str, &layoutKey);
        const VTextPieceMemo::Layout* layout = memos.FindLayout(layoutKey);
        if (!layout) {
            VTextPieceMemo::Layout made;
            made.made = MakeLayout(str, &made);
            layout = &memos.KeepLayout(layoutKey, std::move(made));
        }
        if (layout->made) LaidPieces(*layout, dc, toDevice, (flags & VSHAPEDRAW_COMPATIBLE) != 0, &laid);
        if (memo) memo->Keep(key, layout->made, laid.data(), layout->made ? static_cast<int>(laid.size()) : 0);
        if (layout->made) dc->TextOutPieces(laid.data(), static_cast<int>(laid.size()), !newView);
        return;
    }
    // The characters hold the texts the pieces point to until they reach the device together.
    VGBuff chars;
    std::vector<CDC::VTextPiece> pieces;
    const bool made = MakePieces(str, dc, toDevice, prm, &pieces, &chars);
    if (memo) memo->Keep(key, made, pieces.data(), static_cast<int>(pieces.size()));
    if (made) dc->TextOutPieces(pieces.data(), static_cast<int>(pieces.size()), !newView);
}

void VShapeDrawTextOut(const VString* str, CDC* dc, const VMatrix* toDevice)
{
    if (!str || !dc) return;
    VPt pt[4];
    if (!str->Get4Pt(pt)) return;
    if (str->prm.flag & VSTRF_READABLE) {
        const double angle = VGetAngle(pt[0].x, pt[0].y, pt[1].x, pt[1].y);
        const bool backwards =
            str->prm.style == VSTRSTYLE_VERT ? (0 < angle && angle <= kPi) : (kPi / 2 < angle && angle <= 3 * kPi / 2);
        if (backwards) {
            std::swap(pt[0], pt[2]);
            std::swap(pt[1], pt[3]);
        }
    }
    if (toDevice)
        for (VPt& p : pt) toDevice->ConvXY(&p.x, &p.y);
    const double d = VGetDist(pt[0].x, pt[0].y, pt[3].x, pt[3].y);
    const double angle = VGetAngle(pt[0].x, pt[0].y, pt[1].x, pt[1].y);
    if (VIsZero(angle)) {
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(VGCCRound(pt[0].x), VGCCRound(pt[0].y - d), str->text.GetString(), str->text.GetLength());
        return;
    }
    XFORM w;
    dc->GetWorldTransform(&w);
    const int oldMode = dc->GetGraphicsMode();
    const XFORM r = CharTransform(w, 1.0, 1.0, angle, pt[0]);
    dc->SetGraphicsMode(GM_ADVANCED);
    dc->SetWorldTransform(&r);
    dc->TextOut(0, VGCCRound(-d), str->text.GetString(), str->text.GetLength());
    dc->SetWorldTransform(&w);
    dc->SetGraphicsMode(oldMode);
}

void VShapeRubberString(const VString* str, CDC* dc, const VMatrix* toDevice, CString* face, int bold, int italic)
{
    if (!str || !dc) return;
    CString faceName(kRubberFace);
    BYTE fontFlags = 0;
    if (face) {
        faceName = *face;
        fontFlags = static_cast<BYTE>((VGGetFontPropFlag(faceName) ? VSTRFONT_PROP : 0) |
                                      (!faceName.IsEmpty() && faceName[0] == '@' ? VSTRFONT_VERT : 0));
    } else if (const VStrFont* own = str->GetFont()) {
        faceName = own->face;
        fontFlags = own->flags;
    }
    VStrFont chosen(faceName, fontFlags);
    // A text that owns its font keeps the face chosen here; a font it refers to is left alone and
    // the band is laid out with a copy of the face instead.
    if (!str->IsFontRefer() || !str->GetFont()) const_cast<VString*>(str)->SetFont(&chosen, 0);
    VString copy(*str);
    copy.SetFont(&chosen, 0);

    VRect box;
    if (!VShapeToVRect(&copy, &box)) return;
    VMatrix m2;
    if (toDevice) {
        m2 = *toDevice;
        VPt c1{box.x1, box.y1}, c2{box.x2, box.y2}, dir{box.x1 + 10, box.y1};
        toDevice->ConvXY(&c1.x, &c1.y);
        toDevice->ConvXY(&c2.x, &c2.y);
        toDevice->ConvXY(&dir.x, &dir.y);
        const VRectAng turned(c1, c2, VGetAngle(c1.x, c1.y, dir.x, dir.y));
        if (!VShapeToVRect(&turned, &box)) return;
    }
    const double left = std::min(box.x1, box.x2), top = std::min(box.y1, box.y2);
    m2.Move(-left, -top);
    const int w = VGCCRound(std::fabs(box.x2 - box.x1)), h = VGCCRound(std::fabs(box.y2 - box.y1));
    if (w <= 0 || h <= 0) return;

    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(dc, w, h)) return;
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    CBrush black(RGB(0, 0, 0));
    const CRect all(0, 0, w, h);
    mem.FillRect(&all, &black);

    const int fontHeight = VGCCRound(m2.GetScaleY() * str->prm.height);
    const int fontWidth = VGCCRound(m2.GetScaleX() * str->prm.width * 0.5);
    CFont font;
    if (fontHeight != 0 && fontWidth != 0 &&
        font.CreateFont(fontHeight, fontWidth, 0, 0, bold ? FW_BOLD : FW_NORMAL, static_cast<BYTE>(italic), 0, 0,
                        SHIFTJIS_CHARSET, 0, 0, 0, 0, faceName)) {
        LOGPEN pen;
        COLORREF penColor = RGB(0, 0, 0);
        if (dc->GetCurrentPen() && dc->GetCurrentPen()->GetLogPen(&pen)) penColor = pen.lopnColor;
        const COLORREF oldText =
            mem.SetTextColor(RGB(255 - GetRValue(penColor), 255 - GetGValue(penColor), 255 - GetBValue(penColor)));
        const int oldBk = mem.SetBkMode(TRANSPARENT);
        CFont* oldFont = mem.SelectObject(&font);
        if (!toDevice) {
            const double a = VGetAngle(copy.p1.x, copy.p1.y, copy.p2.x, copy.p2.y) + kPi / 2;
            const double dx = copy.prm.height * std::cos(a), dy = copy.prm.height * std::sin(a);
            copy.p1.x += dx;
            copy.p1.y += dy;
            copy.p2.x += dx;
            copy.p2.y += dy;
        }
        VShapeDraw(&copy, &mem, &m2, nullptr);
        if (oldFont) mem.SelectObject(oldFont);
        mem.SetBkMode(oldBk);
        mem.SetTextColor(oldText);
    }
    dc->BitBlt(VGCCRound(left), VGCCRound(top), w, h, &mem, 0, 0, SRCINVERT);
    if (oldBitmap) mem.SelectObject(oldBitmap);
    mem.DeleteDC();
}
