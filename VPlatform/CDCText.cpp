// The text back end of CDC: texts drawn one at a time or gathered and drawn together, their pen,
// and where their glyphs may be blended straight into the image.
#include "CDCImpl.h"

#include "VTextCodec.h"

#include <QFontMetrics>
#include <cmath>
#include <cstring>
#include <string>

// Glyphs take only the pen's colour: a solid pen of that colour, as the marks beside point
// names leave it, is not set again (the raster engine sets up each new pen anew).
void CDC::Impl::TextPen()
{
    const QColor c = ToQColor(s.textColor);
    const QPen& now = painter->pen();
    if (now.style() != Qt::SolidLine || now.brush().style() != Qt::SolidPattern || now.color() != c) painter->setPen(c);
}

// The painter's font as the selected one, set only when it differs: comparing fonts costs more
// than a page's label does, so the selection the painter was last given is kept and asked first.
void CDC::Impl::PainterFont(const VFontData& font)
{
    if (painterFont.get() == &font) return;
    if (!(painter->font() == font.font)) painter->setFont(font.font);
    painterFont = s.fontData;
}

// The gathered texts, with the clip, colour and composition every text is drawn with.
void CDC::Impl::DrawGathered()
{
    if (gathered.Empty() || !PrepareOther()) return;
    SetComposition(QPainter::CompositionMode_SourceOver);
    TextPen();
    painter->setBackgroundMode(Qt::TransparentMode);
    VGlyphImage target;
    gathered.Draw(*painter, true, TextImage(&target) ? &target : nullptr);
}

// text's UTF-16 units in a string kept from one text to the next: an ASCII text's bytes are its
// units, and a page of point names allocates none.
const QString& CDC::Impl::TextUnits(const char* text, int count)
{
    for (int i = 0; i < count; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            textUnits = VToQString(CString(text, count));
            return textUnits;
        }
    textUnits.resize(count);
    char16_t* units = reinterpret_cast<char16_t*>(textUnits.data());
    for (int i = 0; i < count; ++i) units[i] = static_cast<unsigned char>(text[i]);
    return textUnits;
}

// The texts GatherTexts gathered, in the colour they were given, whatever the context's is now.
void CDC::Impl::DrawGatheredTexts()
{
    if (gathered.Empty()) return;
    const COLORREF now = s.textColor;
    s.textColor = gatheredColor;
    DrawGathered();
    s.textColor = now;
}

// The image and clip box glyphs may be blended into directly: a 32-bit image under no
// mapping mode, clipped by nothing or by a box of whole pixels.
bool CDC::Impl::TextImage(VGlyphImage* t) const
{
    if (!textBits || inPath || !s.map.isIdentity()) return false;
    QRect box = textRect;
    if (s.hasClip) {
        if (!s.clipIsRect) return false;
        const QRectF c = s.clip.boundingRect();
        if (c.left() != std::floor(c.left()) || c.top() != std::floor(c.top()) || c.right() != std::floor(c.right()) ||
            c.bottom() != std::floor(c.bottom()) ||
            !(std::fabs(c.left()) < 1e9 && std::fabs(c.top()) < 1e9 && std::fabs(c.right()) < 1e9 &&
              std::fabs(c.bottom()) < 1e9))
            return false;
        box &= QRect(QPoint(static_cast<int>(c.left()), static_cast<int>(c.top())),
                     QPoint(static_cast<int>(c.right()) - 1, static_cast<int>(c.bottom()) - 1))
                   .translated(textOffset);
    }
    t->bits = textBits;
    t->stride = textStride;
    t->clip = box;
    return true;
}

// A turned piece gathered as TextOut would gather it with the piece's mode and world set: false,
// changing nothing, where TextOut would take another way (an upright or unturned piece, a world
// the context refuses, glyphs left to the painter), and the caller draws it the plain way. The
// caller has checked what TextOut checks of the context: a painter, no path, log or opaque
// background, and an alignment that needs no advance.
bool CDC::Impl::GatherTurned(const CDC::VTextPiece& piece)
{
    if (piece.mode != GM_ADVANCED || !piece.text || piece.count <= 0 || gatheringTexts) return false;
    const XFORM& x = piece.xform;
    const bool unturned = x.eM11 == 1 && x.eM12 == 0 && x.eM21 == 0 && x.eM22 == 1;
    if (unturned && x.eDx == 0 && x.eDy == 0) return false;
    const VFontData& font = Font();
    // A piece only moved, in a font and a view that turn nothing, is TextOut's to gather: known
    // before any transform is made (a page of upright names is nearly all such pieces).
    if (unturned && font.escapementDegrees == 0 && s.map.type() <= QTransform::TxTranslate) return false;
    QTransform t(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
    if (!t.isInvertible()) return false;
    double dy = font.ascent;
    if ((s.textAlign & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (s.textAlign & TA_BOTTOM)
        dy = -font.descent;
    t.translate(piece.x, piece.y);
    t.rotate(-font.escapementDegrees);
    PainterFont(font);
    const QTransform world = t * s.map;
    if (world.type() <= QTransform::TxTranslate) return false;
    const QString& qs = TextUnits(piece.text, piece.count);
    if (!gathered.AddTurned(*painter, world, QPointF(0, dy), qs, !gatheringKept)) return false;
    ++turnedAdded;
    return true;
}

// ---- text

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!text || count < 0) return FALSE;
    d->LogText("TextOut", {double(x), double(y)}, text, count);
    if (count == 0) return TRUE;
    const VFontData& font = d->Font();
    const QString& qs = d->TextUnits(text, count);
    const UINT align = d->s.textAlign;
    // Measuring lays the text out once more than drawing does: only an alignment, a moving
    // current position or an opaque background needs the advance.
    const bool measured = (align & (TA_CENTER | TA_RIGHT | TA_UPDATECP)) || d->s.bkMode == OPAQUE;
    const double advance = measured ? QFontMetricsF(font.font).horizontalAdvance(qs) : 0.0;
    QPointF ref = (align & TA_UPDATECP) ? QPointF(d->s.cp.x, d->s.cp.y) : QPointF(x, y);
    double dx = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -advance / 2;
    else if (align & TA_RIGHT)
        dx = -advance;
    double dy = font.ascent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (align & TA_BOTTOM)
        dy = -font.descent;
    if (align & TA_UPDATECP) {
        const int step = static_cast<int>(std::lround(advance));
        if ((align & TA_CENTER) == TA_CENTER) {
        } else if (align & TA_RIGHT) {
            d->s.cp.x -= step;
        } else {
            d->s.cp.x += step;
        }
    }
    // Upright glyphs: only the reference point goes through the world transform.
    const bool upright = d->s.graphicsMode == GM_COMPATIBLE;
    if (d->inPath) {
        QPainterPath p;
        QTransform t;
        t.translate(ref.x(), ref.y());
        t.rotate(-font.escapementDegrees);
        p.addText(QPointF(dx, dy), font.font, qs);
        d->path.addPath(d->s.xf.map(t.map(p)));
        d->figureOpen = false;
        return TRUE;
    }
    if (!d->painter) return TRUE;
    QTransform t = upright ? QTransform() : d->s.xf;
    if (upright) ref = d->s.xf.map(ref);
    t.translate(ref.x(), ref.y());
    t.rotate(-font.escapementDegrees);
    QPainter& p = *d->painter;
    // Setting the painter's font, even an equal one, makes it look up its font engine again: a
    // page of point names is drawn in one font.
    d->PainterFont(font);
    const QTransform world = t * d->s.map;
    // Glyph runs take only texts moved to the device; a turned or scaled one is not offered them.
    const bool moved = world.type() <= QTransform::TxTranslate;
    // The glyphs waiting take one colour when they are drawn.
    if (d->gatheringTexts && d->s.textColor != d->gatheredColor) d->DrawGatheredTexts();
    // A gathered text waits for the others: only the transform differs between them.
    if (moved && d->gathering && d->s.bkMode != OPAQUE && d->gathered.Add(p, world, QPointF(dx, dy), qs)) {
        d->gatheredColor = d->s.textColor;
        return TRUE;
    }
    // The characters of a turned text share its turn: they reach the painter as one run.
    if (!moved && d->gathering && !d->gatheringTexts && d->s.bkMode != OPAQUE &&
        d->gathered.AddTurned(p, world, QPointF(dx, dy), qs, !d->gatheringKept)) {
        ++d->turnedAdded;
        return TRUE;
    }
    d->DrawGathered();
    if (!d->PrepareOther()) return TRUE;
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    d->TextPen();
    // Upright plain glyphs are placed by the world given here, so the painter need not take it.
    if (moved && d->s.bkMode != OPAQUE && d->single.Add(p, world, QPointF(dx, dy), qs)) {
        p.setBackgroundMode(Qt::TransparentMode);
        VGlyphImage target;
        d->single.Draw(p, false, d->TextImage(&target) ? &target : nullptr);
        return TRUE;
    }
    d->SetWorld(world);
    if (d->s.bkMode == OPAQUE) {
        p.fillRect(QRectF(dx, dy - font.ascent, advance, font.ascent + font.descent), Impl::ToQColor(d->s.bkColor));
    }
    p.setBackgroundMode(Qt::TransparentMode);
    if (!VDrawGlyphText(p, QPointF(dx, dy), qs)) p.drawText(QPointF(dx, dy), qs);
    return TRUE;
}

BOOL CDC::TextOutPieces(const VTextPiece* pieces, int n, bool keep)
{
    if (!pieces || n < 0) return FALSE;
    // Texts gathered before go first, in their own colour.
    GatherTexts(false);
    // Texts drawn again as before, under the same font, transforms and mapping, take the glyphs
    // they were gathered into then; only turned texts of plain calls are kept so. Texts that keep
    // nothing (the first frame of a view) would only miss: what was kept came from other views.
    thread_local std::string key;
    bool keyed = keep && n > 0 && !d->log && !d->inPath && d->painter && d->s.bkMode != OPAQUE &&
                 !(d->s.textAlign & (TA_CENTER | TA_RIGHT | TA_UPDATECP));
    if (keyed) {
        const VFontData& font = d->Font();
        const QTransform& m = d->s.map;
        const double map[9] = {m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), m.m31(), m.m32(), m.m33()};
        constexpr std::size_t kPiece = sizeof(XFORM) + 3 * sizeof(int);
        std::size_t size = sizeof n + sizeof d->s.xform + sizeof d->s.graphicsMode + sizeof d->s.textAlign +
                           sizeof map + sizeof font.ascent + sizeof font.descent + sizeof font.escapementDegrees;
        for (int i = 0; i < n && keyed; ++i) {
            const VTextPiece& piece = pieces[i];
            keyed = piece.mode == GM_ADVANCED && piece.text && piece.count > 0;
            size += kPiece + static_cast<std::size_t>(keyed ? piece.count : 0);
        }
        // Written in place: a page of texts builds its keys without growing a string piece by piece.
        key.resize(size);
        char* at = key.data();
        const auto put = [&at](const void* v, std::size_t bytes) {
            std::memcpy(at, v, bytes);
            at += bytes;
        };
        put(&n, sizeof n);
        for (int i = 0; i < n && keyed; ++i) {
            const VTextPiece& piece = pieces[i];
            put(&piece.xform, sizeof piece.xform);
            put(&piece.x, sizeof piece.x);
            put(&piece.y, sizeof piece.y);
            put(&piece.count, sizeof piece.count);
            put(piece.text, static_cast<std::size_t>(piece.count));
        }
        put(&d->s.xform, sizeof d->s.xform);
        put(&d->s.graphicsMode, sizeof d->s.graphicsMode);
        put(&d->s.textAlign, sizeof d->s.textAlign);
        put(map, sizeof map);
        put(&font.ascent, sizeof font.ascent);
        put(&font.descent, sizeof font.descent);
        put(&font.escapementDegrees, sizeof font.escapementDegrees);
        if (keyed) {
            QPainter& p = *d->painter;
            // As the first of the texts would set it.
            d->PainterFont(font);
            const auto prepare = [this] {
                d->PrepareOther();
                d->SetComposition(QPainter::CompositionMode_SourceOver);
                d->TextPen();
                d->painter->setBackgroundMode(Qt::TransparentMode);
            };
            if (d->gathered.DrawKeptTurned(p, key, prepare)) {
                d->Changed();
                return TRUE;
            }
        }
    }
    XFORM w;
    GetWorldTransform(&w);
    const int oldMode = GetGraphicsMode();
    d->gathering = true;
    d->gatheringKept = keyed || !keep;
    d->turnedAdded = 0;
    // What TextOut would do with each turned piece, without setting the context's mode and world
    // for it and putting them back: a new view gathers every character of its texts this way.
    const bool direct = !d->log && !d->inPath && d->painter && d->s.bkMode != OPAQUE &&
                        !(d->s.textAlign & (TA_CENTER | TA_RIGHT | TA_UPDATECP));
    for (int i = 0; i < n; ++i) {
        const VTextPiece& piece = pieces[i];
        if (direct && d->GatherTurned(piece)) continue;
        SetGraphicsMode(piece.mode);
        SetWorldTransform(&piece.xform);
        TextOut(piece.x, piece.y, piece.text, piece.count);
        SetWorldTransform(&w);
        SetGraphicsMode(oldMode);
    }
    d->gathering = false;
    d->gatheringKept = false;
    // As putting the world back after each piece would have left it.
    if (direct && n > 0) d->dirty = true;
    if (keyed && keep && d->turnedAdded == n) d->gathered.KeepTurned(*d->painter, key);
    d->DrawGathered();
    return TRUE;
}

void CDC::GatherTexts(bool on)
{
    if (on == d->gatheringTexts || (on && d->gathering)) return;
    d->gathering = d->gatheringTexts = on;
    if (!on) d->DrawGatheredTexts();
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    const VFontData& font = d->Font();
    if (!text || count <= 0) return CSize(0, font.ascent + font.descent);
    const QFontMetricsF metrics(font.font);
    const double advance = metrics.horizontalAdvance(VToQString(CString(text, count)));
    return CSize(static_cast<int>(std::lround(advance)), font.ascent + font.descent);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* m) const
{
    if (!m) return FALSE;
    const VFontData& f = d->Font();
    m->tmAscent = f.ascent;
    m->tmDescent = f.descent;
    m->tmHeight = f.ascent + f.descent;
    m->tmInternalLeading = f.internalLeading;
    m->tmExternalLeading = f.externalLeading;
    m->tmAveCharWidth = f.aveCharWidth;
    m->tmMaxCharWidth = f.maxCharWidth;
    m->tmWeight = f.log.lfWeight;
    m->tmItalic = f.log.lfItalic;
    m->tmCharSet = f.log.lfCharSet;
    return TRUE;
}
