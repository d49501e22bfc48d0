#include "VGlyphText.h"

#include "VGlyphBlend.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

// Qt lays text out in 26.6 fixed point and truncates a real position to it; the glyphs drawn here
// are placed by the same rule, so that each lands on the very subpixel it would under drawText.

namespace {

// Sizes above this are drawn as outlines rather than from the glyph cache: left to drawText.
constexpr int kMaxCachedPixels = 64;
// Coordinates within this range add to 26.6 offsets without rounding.
constexpr double kMaxCoord = 1 << 20;
constexpr std::size_t kMaxPairs = 1 << 16;
constexpr std::size_t kMaxFonts = 16;
// Turned texts are measured glyph against glyph: the characters of a text drawn one by one, or a
// short label.
constexpr int kMaxTurned = 64;

struct Glyph {
    bool known = false;
    bool plain = false; // one glyph, on the baseline, at the character's own advance
    int face = 0;
    quint32 index = 0;
    int advance = 0; // 26.6
};

struct Piece {
    int face;
    quint32 index;
    int x; // 26.6
};

// A turned text's glyphs as measured at one place under one matrix (ok false: left to drawText),
// in runs of one face.
struct Turned {
    bool ok = false;
    std::vector<quint32> index;
    std::vector<QPointF> place;
    std::vector<QPoint> cell;              // device, 26.6
    std::vector<std::pair<int, int>> runs; // face, glyphs
};

// The turned texts kept by all font tables together (some 300 bytes each) before they are all
// measured again: the characters of a page of ten thousand texts.
constexpr std::size_t kMaxTurnedKept = 1 << 16;

struct FontTable {
    QFont font;
    int dpiX = 0, dpiY = 0;
    // The face the font resolves to, which characters of no script of their own must come from.
    QString primary;
    std::vector<QRawFont> faces;
    // Each face's pixel size, which a face asked for it looks up in its engine every time.
    std::vector<double> facePixels;
    std::array<Glyph, 128> ascii{};
    std::unordered_map<char16_t, Glyph> other;
    std::unordered_map<quint32, bool> pairs;
    // Pairs of ASCII characters, which point names and numbers are made of, without a hash:
    // 0 not yet known, 1 plain, 2 not.
    std::array<std::uint8_t, 128 * 128> asciiPairs{};

    struct TurnedEntry {
        double key[8];
        QString text;
        Turned turned;
    };
    std::unordered_multimap<std::uint64_t, TurnedEntry> turned;
    // Whole texts' turned glyphs by the key their drawing gave them.
    std::unordered_map<std::string, VGlyphRuns::TurnedRuns> keptTexts;

    // The matrix and place are compared by their bits: the same bits measure the same.
    static std::uint64_t TurnedHash(const double* key, const QString& text)
    {
        std::uint64_t h = 0;
        for (int i = 0; i < 8; ++i) {
            std::uint64_t b;
            std::memcpy(&b, &key[i], sizeof b);
            h ^= b + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        }
        for (const QChar c : text) h ^= c.unicode() + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
    const Turned* FindTurned(const double* key, const QString& text) const
    {
        const auto range = turned.equal_range(TurnedHash(key, text));
        for (auto it = range.first; it != range.second; ++it)
            if (std::memcmp(it->second.key, key, sizeof it->second.key) == 0 && it->second.text == text)
                return &it->second.turned;
        return nullptr;
    }
    const Turned& KeepTurned(const double* key, const QString& text, Turned&& t)
    {
        auto it = turned.emplace(TurnedHash(key, text), TurnedEntry());
        std::memcpy(it->second.key, key, sizeof it->second.key);
        it->second.text = text;
        it->second.turned = std::move(t);
        return it->second.turned;
    }

    int FaceOf(const QRawFont& raw)
    {
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (faces[i] == raw) return static_cast<int>(i);
        faces.push_back(raw);
        facePixels.push_back(raw.pixelSize());
        return static_cast<int>(faces.size() - 1);
    }
};

bool Fixed(double v, int* out)
{
    const double f = v * 64;
    if (!(std::fabs(f) < 1e9) || f != std::floor(f)) return false;
    *out = static_cast<int>(f);
    return true;
}

// The glyphs the font's full shaping gives the text, in drawing order, and its advance.
bool Shape(FontTable& t, QPaintDevice* device, const QString& s, std::vector<Piece>* out, int* width)
{
    QTextLayout layout(s, t.font, device);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid() || line.textLength() != s.size()) return false;
    if (!Fixed(line.horizontalAdvance(), width)) return false;
    const double baseline = line.ascent();
    out->clear();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        if (!raw.isValid() || raw.pixelSize() > kMaxCachedPixels || run.overline() || run.underline() ||
            run.strikeOut() || run.isRightToLeft())
            return false;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        if (glyphs.size() != at.size()) return false;
        const int face = t.FaceOf(raw);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            int x = 0;
            if (at[i].y() != baseline || !Fixed(at[i].x(), &x)) return false;
            out->push_back({face, glyphs[i], x});
        }
    }
    return true;
}

// Characters whose shaping can be one glyph per character: no marks, controls, joiners, bidi
// or surrogates, which shape with their neighbours or not at all.
bool Simple(char16_t c)
{
    if (c < 0x20) return false;
    if (c < 0x7f) return true;
    if (c < 0xa0 || c == 0xad) return false;
    if (c < 0x250) return true;
    if (c >= 0x2010 && c <= 0x2027) return true;
    if (c >= 0x2030 && c <= 0x205e) return true;
    if (c >= 0x2070 && c <= 0x2bff) return true;
    if (c >= 0x3000 && c <= 0x30ff && c != 0x3099 && c != 0x309a && !(c >= 0x302a && c <= 0x302f)) return true;
    if (c >= 0x3190 && c <= 0x9fff) return true;
    if (c >= 0xf900 && c <= 0xfaff) return true;
    if (c >= 0xff01 && c <= 0xffef) return true;
    return false;
}

const Glyph& GlyphOf(FontTable& t, QPaintDevice* device, char16_t c)
{
    Glyph& g = c < 128 ? t.ascii[c] : t.other[c];
    if (g.known) return g;
    g.known = true;
    if (!Simple(c)) return g;
    std::vector<Piece> pieces;
    int width = 0;
    if (!Shape(t, device, QString(QChar(c)), &pieces, &width) || pieces.size() != 1 || pieces[0].x != 0) return g;
    // A character of no script of its own takes the script of the text around it, and a face
    // the font falls back to may be chosen by that script.
    const QChar::Script script = QChar(c).script();
    if ((script == QChar::Script_Common || script == QChar::Script_Inherited) &&
        t.faces[static_cast<std::size_t>(pieces[0].face)].familyName() != t.primary)
        return g;
    g.plain = true;
    g.face = pieces[0].face;
    g.index = pieces[0].index;
    g.advance = width;
    return g;
}

// Whether the pair shapes as its two characters alone do: no ligature, kerning or
// contextual form between them.
bool PairPlain(FontTable& t, QPaintDevice* device, char16_t a, const Glyph& ga, char16_t b, const Glyph& gb)
{
    std::uint8_t* known = a < 128 && b < 128 ? &t.asciiPairs[a * 128u + b] : nullptr;
    if (known && *known) return *known == 1;
    const quint32 key = (quint32(a) << 16) | b;
    if (!known) {
        if (auto it = t.pairs.find(key); it != t.pairs.end()) return it->second;
        if (t.pairs.size() >= kMaxPairs) t.pairs.clear();
    }
    std::vector<Piece> pieces;
    int width = 0;
    const QChar both[2] = {QChar(a), QChar(b)};
    bool plain =
        Shape(t, device, QString(both, 2), &pieces, &width) && pieces.size() == 2 && width == ga.advance + gb.advance;
    if (plain) {
        // The runs come per face; the order within the text is by position.
        const Piece* first = &pieces[0];
        const Piece* second = &pieces[1];
        if (first->x > second->x) std::swap(first, second);
        plain = first->x == 0 && first->face == ga.face && first->index == ga.index && second->x == ga.advance &&
                second->face == gb.face && second->index == gb.index;
    }
    if (known)
        *known = plain ? 1 : 2;
    else
        t.pairs.emplace(key, plain);
    return plain;
}

// Whether every character of the text and every neighbouring pair is plain in the font.
bool Plain(FontTable& t, QPaintDevice* device, const QString& text)
{
    const Glyph* previous = nullptr;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const Glyph& g = GlyphOf(t, device, c);
        if (!g.plain) return false;
        if (previous && !PairPlain(t, device, text.at(i - 1).unicode(), *previous, c, g)) return false;
        previous = &g;
    }
    return true;
}

// A glyph as the raster engine blends it at one 1/64-pixel offset from a whole pixel: its coverage
// of each pixel of a box placed from that whole pixel. Not usable (ok false) where the engine was
// not seen to blend it as Blend does.
struct Picture {
    bool ok = false;
    bool empty = true; // covers no pixel
    int left = 0, top = 0, width = 0, height = 0;
    // Rows of the box's coverage, each padded with nothing covered to a whole number of the
    // pixels blended at once: a glyph with room to its right in the clip is blended by whole
    // rows, and the padding leaves the pixels under it as they were.
    int pitch = 0;
    std::vector<std::uint8_t> alpha;
};

// The pictures of one face's glyphs drawn with one set of painter hints, by glyph and offset.
struct FacePictures {
    QRawFont face;
    int hints = 0;
    std::unordered_map<quint64, Picture> glyphs;
    // The pictures of the first glyphs (a font's digits and Latin letters, which point names are
    // made of) by their 64 x 64 offsets, found without hashing: a page of names looks up millions.
    // At most kDenseTables glyphs (32 KB each) of a face are noted so.
    static constexpr quint32 kDenseGlyphs = 1024;
    static constexpr int kDenseTables = 32;
    using Offsets = std::array<Picture*, 64 * 64>;
    std::vector<std::unique_ptr<Offsets>> dense;
    int denseMade = 0;

    // Where the picture of a glyph at an offset is noted; null for a glyph beyond the first ones.
    Picture** Slot(quint32 index, int fx, int fy)
    {
        if (index >= kDenseGlyphs) return nullptr;
        if (dense.size() <= index) dense.resize(index + 1);
        std::unique_ptr<Offsets>& d = dense[index];
        if (!d) {
            if (denseMade >= kDenseTables) return nullptr;
            ++denseMade;
            d = std::make_unique<Offsets>();
            d->fill(nullptr);
        }
        return &(*d)[static_cast<std::size_t>(fx * 64 + fy)];
    }
    void Clear()
    {
        glyphs.clear();
        dense.clear();
        denseMade = 0;
    }
};

constexpr std::size_t kMaxPictureFaces = 16;
constexpr std::size_t kMaxPictures = 1 << 14;
// The pictures of all faces together, in bytes, before they are drawn again as needed.
constexpr std::size_t kMaxPictureBytes = std::size_t(32) << 20;

struct Tables {
    std::mutex lock;
    std::vector<std::unique_ptr<FontTable>> fonts;       // the latest used first
    std::vector<std::unique_ptr<FacePictures>> pictures; // the latest used first
    std::size_t pictureBytes = 0;
    std::size_t turnedKept = 0;
    // Glyphs looked up and pictures made: a picture costs many blends, so a drawing that keeps
    // meeting new glyphs and places (texts of many sizes at every sub-pixel place) is left to the
    // painter rather than made picture by picture.
    std::uint64_t looked = 0, made = 0;
    // Counts the font tables let go, so that a table kept by a caller is known to be still here.
    std::uint64_t fontsDropped = 0;
};

// Pictures made beyond the first ones stay within this share of the glyphs looked up.
constexpr std::uint64_t kLookupsPerPicture = 128;
constexpr std::uint64_t kFreePictures = 1024;

Tables* TheTables()
{
    // Font engines are let go before the application is, never in static destruction after it.
    static Tables* tables = [] {
        qAddPostRoutine([] {
            const std::lock_guard<std::mutex> hold(TheTables()->lock);
            TheTables()->fonts.clear();
            ++TheTables()->fontsDropped;
            TheTables()->pictures.clear();
        });
        return new Tables;
    }();
    return tables;
}

FontTable& TableFor(Tables& all, const QFont& font, const QPaintDevice* device)
{
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    const auto same = [&](const FontTable& t) { return t.dpiX == dpiX && t.dpiY == dpiY && t.font == font; };
    auto& fonts = all.fonts;
    if (!fonts.empty() && same(*fonts.front())) return *fonts.front();
    for (std::size_t i = 1; i < fonts.size(); ++i)
        if (same(*fonts[i])) {
            std::rotate(fonts.begin(), fonts.begin() + static_cast<std::ptrdiff_t>(i),
                        fonts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *fonts.front();
        }
    if (fonts.size() >= kMaxFonts) {
        all.turnedKept -= std::min(all.turnedKept, fonts.back()->turned.size());
        fonts.pop_back();
        ++all.fontsDropped;
    }
    auto t = std::make_unique<FontTable>();
    t->font = font;
    t->dpiX = dpiX;
    t->dpiY = dpiY;
    t->primary = QFontInfo(font).family();
    fonts.insert(fonts.begin(), std::move(t));
    return *fonts.front();
}

// The whole-pixel move from the painter's world to the device, when that is all there is.
bool DeviceOffset(const QPainter& p, QPointF* offset)
{
    if (p.viewTransformEnabled()) return false;
    const QTransform& w = p.worldTransform();
    const QTransform d = p.deviceTransform();
    if (w.type() > QTransform::TxTranslate || d.type() > QTransform::TxTranslate) return false;
    const double ox = d.dx() - w.dx(), oy = d.dy() - w.dy();
    if (ox != std::floor(ox) || oy != std::floor(oy) || !(std::fabs(ox) < kMaxCoord && std::fabs(oy) < kMaxCoord))
        return false;
    *offset = QPointF(ox, oy);
    return true;
}

bool Eligible(const QPainter& p)
{
    static const bool cacheResized = qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE");
    if (cacheResized) return false;
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QFont& f = p.font();
    return !f.underline() && !f.overline() && !f.strikeOut() && f.letterSpacing() == 0 && f.wordSpacing() == 0 &&
           f.capitalization() == QFont::MixedCase && p.layoutDirection() != Qt::RightToLeft;
}

// drawText's 26.6 truncation of a device coordinate.
int Truncated(double v) { return static_cast<int>(v * 64); }

QPointF MapBy(const QTransform& m, const QPointF& p) { return m.map(p); }
// The painter's matrix of a turn (its type TxRotate) as its own map and translate work it out,
// the very expressions in their order: every point comes out bit for bit as the matrix gives it,
// without a copy of the matrix and two calls for each.
struct TurnMap {
    double m11, m12, m21, m22, dx, dy;
    explicit TurnMap(const QTransform& m) : m11(m.m11()), m12(m.m12()), m21(m.m21()), m22(m.m22()), dx(m.dx()), dy(m.dy())
    {}
    QPointF Map(const QPointF& p) const
    {
        const double x = p.x(), y = p.y();
        return QPointF(m11 * x + m21 * y + dx, m12 * x + m22 * y + dy);
    }
    TurnMap Translated(double tx, double ty) const
    {
        TurnMap t = *this;
        if (tx == 0 && ty == 0) return t;
        t.dx += tx * m11 + ty * m21;
        t.dy += ty * m22 + tx * m12;
        return t;
    }
};

// A point the painter's matrix takes into the given 26.6 cell, as drawGlyphRun maps and truncates
// it; false where the mapping can't be undone that closely.
QPointF MapBy(const TurnMap& m, const QPointF& p) { return m.Map(p); }

template <class Matrix> bool PlaceFor(const Matrix& m, const Matrix& back, int fx, int fy, QPointF* at)
{
    const auto centre = [](int f) { return f == 0 ? 0.0 : (f + (f > 0 ? 0.5 : -0.5)) / 64; };
    *at = MapBy(back, QPointF(centre(fx), centre(fy)));
    const QPointF there = MapBy(m, *at);
    return Truncated(there.x()) == fx && Truncated(there.y()) == fy;
}

// Turned text: drawText maps each glyph's pen position through the painter's matrix moved to the
// start of its run of one face and script, and truncates it. Where those runs split is Qt's own
// business, so a glyph is taken only when every start it could be measured from lands it in the
// same cell; drawGlyphRun is then handed a point the matrix takes into that very cell.
bool MeasureTurned(FontTable& t, QPaintDevice* device, const QTransform& m, double det, const QPointF& at,
                   const QString& text, Turned* out)
{
    const int n = static_cast<int>(text.size());
    bool invertible = false;
    const QTransform back = m.inverted(&invertible);
    if (!invertible) return false;
    if (!Plain(t, device, text)) return false;
    // Only the text's first n entries are written and read: the first frame of a view measures
    // each of its characters here, a text of one character, and clearing the whole room of the
    // longest text cost more than the measure.
    std::array<const Glyph*, kMaxTurned> glyph;
    std::array<int, kMaxTurned> x; // pen positions along the text, 26.6
    x[0] = Truncated(at.x());
    for (int i = 0; i < n; ++i) {
        glyph[i] = &GlyphOf(t, device, text.at(i).unicode());
        const double px = t.facePixels[static_cast<std::size_t>(glyph[i]->face)];
        // Larger glyphs are drawn as outlines, the same way by neither call.
        if (!(px * px * det < kMaxCachedPixels * kMaxCachedPixels * (1 - 1e-6))) return false;
        if (i + 1 < n) x[i + 1] = x[i] + glyph[i]->advance;
    }
    out->index.resize(static_cast<std::size_t>(n));
    out->place.resize(static_cast<std::size_t>(n));
    out->cell.resize(static_cast<std::size_t>(n));
    // A turn, the common case, is worked out here as the matrix works it out; any other type
    // goes through the matrix itself.
    const bool turn = m.type() == QTransform::TxRotate && back.type() == QTransform::TxRotate;
    const TurnMap tm(m), tback(back);
    for (int i = 0; i < n; ++i) {
        int fx = 0, fy = 0;
        for (int j = 0; j <= i; ++j) {
            const QPointF by((x[i] - x[j]) / 64.0, 0.0);
            QPointF d;
            if (turn) {
                d = tm.Translated(x[j] / 64.0, at.y()).Map(by);
            } else {
                QTransform from = m;
                from.translate(x[j] / 64.0, at.y());
                d = from.map(by);
            }
            if (!(std::fabs(d.x()) < kMaxCoord && std::fabs(d.y()) < kMaxCoord)) return false;
            if (j == 0)
                fx = Truncated(d.x()), fy = Truncated(d.y());
            else if (Truncated(d.x()) != fx || Truncated(d.y()) != fy)
                return false;
        }
        QPointF* const place = &out->place[static_cast<std::size_t>(i)];
        if (!(turn ? PlaceFor(tm, tback, fx, fy, place) : PlaceFor(m, back, fx, fy, place))) return false;
        out->cell[static_cast<std::size_t>(i)] = QPoint(fx, fy);
        out->index[static_cast<std::size_t>(i)] = glyph[i]->index;
    }
    for (int from = 0; from < n;) {
        int to = from + 1;
        while (to < n && glyph[to]->face == glyph[from]->face) ++to;
        out->runs.push_back({glyph[from]->face, to - from});
        from = to;
    }
    return true;
}

// The turned text's glyphs under the device matrix m, measured now or kept from before; null where
// the text is left to drawText. Given scratch, what is measured now is put there and not kept.
// known: the table TurnedFor found for the painter as it is now, which was then eligible.
const Turned* TurnedFor(QPainter& p, const QTransform& m, const QPointF& at, const QString& text, FontTable** table,
                        Turned* scratch = nullptr, FontTable* known = nullptr)
{
    const int n = static_cast<int>(text.size());
    if (n == 0 || n > kMaxTurned || (!known && (!Eligible(p) || p.viewTransformEnabled()))) return nullptr;
    // Qt's raster engine caches glyphs drawn under rotations and scales, not under shears or
    // perspective; a matrix with no turn or scale is the upright case.
    if (m.type() > QTransform::TxRotate || (m.m11() == 1 && m.m12() == 0 && m.m21() == 0 && m.m22() == 1))
        return nullptr;
    const double det = std::fabs(m.m11() * m.m22() - m.m12() * m.m21());
    if (!(std::fabs(at.x()) < kMaxCoord && std::fabs(at.y()) < kMaxCoord)) return nullptr;

    Tables& all = *TheTables();
    FontTable& t = known ? *known : TableFor(all, p.font(), p.device());
    *table = &t;
    const double key[8] = {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy(), at.x(), at.y()};
    // What is measured into scratch is not kept, so it is not looked for either: those texts are
    // the first frame of a view, and what frames before it kept was measured under other ones.
    const Turned* found = scratch ? nullptr : t.FindTurned(key, text);
    if (!found && scratch) {
        // Emptied, not made afresh: the first frame of a view measures every character of its
        // texts here, and four arrays made and freed each cost more than the measure.
        scratch->ok = false;
        scratch->index.clear();
        scratch->place.clear();
        scratch->cell.clear();
        scratch->runs.clear();
        scratch->ok = MeasureTurned(t, p.device(), m, det, at, text, scratch);
        found = scratch;
    } else if (!found) {
        if (all.turnedKept >= kMaxTurnedKept) {
            for (auto& f : all.fonts) {
                f->turned.clear();
                f->keptTexts.clear();
            }
            all.turnedKept = 0;
        }
        ++all.turnedKept;
        Turned made;
        made.ok = MeasureTurned(t, p.device(), m, det, at, text, &made);
        found = &t.KeepTurned(key, text, std::move(made));
    }
    return found->ok ? found : nullptr;
}

// Turned text: drawText maps each glyph's pen position through the painter's matrix moved to the
// start of its run of one face and script, and truncates it. Where those runs split is Qt's own
// business, so a glyph is taken only when every start it could be measured from lands it in the
// same cell; drawGlyphRun is then handed a point the matrix takes into that very cell. What is
// found is kept with the font: a page's texts are drawn at the same places paint after paint.
bool DrawTurned(QPainter& p, const QPointF& at, const QString& text)
{
    Tables& all = *TheTables();
    const std::lock_guard<std::mutex> hold(all.lock);
    FontTable* t = nullptr;
    const Turned* found = TurnedFor(p, p.deviceTransform(), at, text, &t);
    if (!found) return false;
    // drawText draws nothing without a pen.
    if (p.pen().style() == Qt::NoPen) return true;
    QGlyphRun run;
    int from = 0;
    for (const auto& [face, count] : found->runs) {
        run.setRawFont(t->faces[static_cast<std::size_t>(face)]);
        run.setRawData(found->index.data() + from, found->place.data() + from, count);
        p.drawGlyphRun(QPointF(0, 0), run);
        from += count;
    }
    return true;
}

bool SameTurn(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22();
}

// An opaque colour over an opaque pixel at a coverage: the source scaled by it, over the pixel.
inline std::uint32_t Blend(std::uint32_t under, std::uint32_t color, std::uint32_t coverage)
{
    if (coverage == 255) return color;
    return VGlyphByteMul(color, coverage) + VGlyphByteMul(under, 255 - coverage);
}

// The glyph drawn by the painter itself, white on clear for its coverage and in a probe colour on
// a probe ground to see that Blend gives what the engine gives with that coverage. Any other
// blending (gamma corrected, per colour channel) leaves the picture unusable.
Picture MakePicture(const QRawFont& face, int hints, quint32 index, int fx, int fy)
{
    Picture pic;
    const QRectF box = face.boundingRect(index);
    const int ox = 3 + static_cast<int>(std::ceil(std::max(0.0, -box.left())));
    const int oy = 3 + static_cast<int>(std::ceil(std::max(0.0, -box.top())));
    const int w = ox + static_cast<int>(std::ceil(std::max(0.0, box.right()))) + 4;
    const int h = oy + static_cast<int>(std::ceil(std::max(0.0, box.bottom()))) + 4;
    if (!(w > 0 && h > 0 && w <= 4 * kMaxCachedPixels && h <= 4 * kMaxCachedPixels)) return pic;
    constexpr std::uint32_t kProbeInk = 0xff2dc95au, kProbeGround = 0xfff40c85u;
    QImage clear(w, h, QImage::Format_ARGB32_Premultiplied), probe(w, h, QImage::Format_RGB32);
    clear.fill(Qt::transparent);
    probe.fill(kProbeGround);
    const QPointF at(ox + fx / 64.0, oy + fy / 64.0);
    QGlyphRun run;
    run.setRawFont(face);
    run.setRawData(&index, &at, 1);
    for (QImage* image : {&clear, &probe}) {
        QPainter p(image);
        // The drawing painter's hints exactly: a new painter starts with some of its own on.
        p.setRenderHints(p.renderHints(), false);
        p.setRenderHints(QPainter::RenderHints(hints));
        p.setPen(QColor::fromRgb(image == &clear ? 0xffffffffu : kProbeInk));
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* c = reinterpret_cast<const std::uint32_t*>(clear.constScanLine(y));
        const auto* q = reinterpret_cast<const std::uint32_t*>(probe.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = qAlpha(c[x]);
            // Grey coverage only, and nothing on the border: the box held the whole glyph.
            if (c[x] != (a * 0x01010101u)) return pic;
            if ((q[x] | 0xff000000u) != (a ? Blend(kProbeGround, kProbeInk, a) : kProbeGround)) return pic;
            if (!a) continue;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return pic;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    pic.ok = true;
    if (x1 < 0) return pic;
    pic.left = x0 - ox;
    pic.top = y0 - oy;
    pic.width = x1 - x0 + 1;
    pic.height = y1 - y0 + 1;
    pic.pitch = (pic.width + 7) & ~7;
    pic.alpha.assign(static_cast<std::size_t>(pic.pitch) * static_cast<std::size_t>(pic.height), 0);
    for (int y = 0; y < pic.height; ++y) {
        const auto* c = reinterpret_cast<const std::uint32_t*>(clear.constScanLine(y0 + y)) + x0;
        for (int x = 0; x < pic.width; ++x) {
            const auto a = static_cast<std::uint8_t>(qAlpha(c[x]));
            pic.alpha[static_cast<std::size_t>(y * pic.pitch + x)] = a;
            if (a) pic.empty = false;
        }
    }
    return pic;
}

FacePictures& PicturesFor(Tables& all, const QRawFont& face, int hints)
{
    auto& list = all.pictures;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->hints == hints && list[i]->face == face) {
            if (i)
                std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i),
                            list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *list.front();
        }
    if (list.size() >= kMaxPictureFaces) list.pop_back();
    auto made = std::make_unique<FacePictures>();
    made->face = face;
    made->hints = hints;
    list.insert(list.begin(), std::move(made));
    return *list.front();
}

// Floor division of a 26.6 coordinate into its whole pixel and its 64ths.
void SplitFixed(int v, int* whole, int* part)
{
    *whole = v >= 0 ? v / 64 : -((-v + 63) / 64);
    *part = v - *whole * 64;
}

void BlitPicture(const Picture& pic, int x, int y, const VGlyphBlend& blend, const VGlyphImage& image)
{
    const int l = std::max(x, image.clip.left()), r = std::min(x + pic.width - 1, image.clip.right());
    const int t = std::max(y, image.clip.top()), b = std::min(y + pic.height - 1, image.clip.bottom());
    if (l > r || t > b) return;
    // Whole padded rows where the clip leaves room for them, else the clipped part of each row.
    const int n = l == x && x + pic.pitch - 1 <= image.clip.right() ? pic.pitch : r - l + 1;
    const std::uint8_t* a = pic.alpha.data() + static_cast<std::size_t>((t - y) * pic.pitch + (l - x));
    std::uint32_t* d = image.bits + static_cast<qsizetype>(t) * image.stride + l;
    blend.Rows(d, image.stride, a, pic.pitch, n, b - t + 1);
}

} // namespace

bool VGlyphRuns::DrawInto(QPainter& p, const VGlyphImage& image)
{
    const QPen& pen = p.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0 || !image.bits ||
        image.stride <= 0)
        return false;
    if (!blend) blend = std::make_shared<VGlyphBlend>();
    VGlyphBlend& table = *blend;
    // The pen's colour as a pixel, worked out again only when it changed.
    if (!table.known || !(table.pen == pen.color())) {
        table.pen = pen.color();
        table.Make(table.pen.rgba());
    }
    const int hints = static_cast<int>(p.renderHints());
    Tables& all = *TheTables();
    const std::lock_guard<std::mutex> hold(all.lock);
    if (found.size() < glyphs.size()) found.resize(glyphs.size());
    std::size_t shown = 0;
    faces.clear();
    for (const Run& r : runs) {
        FacePictures& face = PicturesFor(all, r.face, hints);
        // Emptied between drawings only, never while this one holds pictures of it.
        if (face.glyphs.size() > kMaxPictures || all.pictureBytes > kMaxPictureBytes) {
            for (auto& f : all.pictures) f->Clear();
            all.pictureBytes = 0;
        }
        faces.push_back(&face);
    }
    // More faces than are kept: one taken above may have been let go again.
    for (const void* f : faces)
        if (std::none_of(all.pictures.begin(), all.pictures.end(), [f](const auto& q) { return q.get() == f; }))
            return false;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const Run& r = runs[k];
        FacePictures& face = *static_cast<FacePictures*>(faces[k]);
        for (int i = r.from; i < r.from + r.count; ++i) {
            const auto index = glyphs[static_cast<std::size_t>(i)];
            const QPointF& at = places[static_cast<std::size_t>(i)];
            int wx = 0, fx = 0, wy = 0, fy = 0;
            // Places are whole 64ths of a pixel: exact in a double.
            SplitFixed(static_cast<int>(at.x() * 64), &wx, &fx);
            SplitFixed(static_cast<int>(at.y() * 64), &wy, &fy);
            const quint64 key = (quint64(index) << 12) | (quint64(fx) << 6) | quint64(fy);
            ++all.looked;
            Picture** slot = face.Slot(index, fx, fy);
            Picture* pic = slot ? *slot : nullptr;
            if (!pic) {
                auto it = face.glyphs.find(key);
                if (it == face.glyphs.end()) {
                    if (all.made >= kFreePictures && all.made * kLookupsPerPicture > all.looked) return false;
                    ++all.made;
                    it = face.glyphs.emplace(key, MakePicture(face.face, hints, index, fx, fy)).first;
                    all.pictureBytes += sizeof(Picture) + it->second.alpha.size();
                }
                pic = &it->second;
                if (slot) *slot = pic;
            }
            if (!pic->ok) return false;
            if (!pic->empty) {
                // Written field by field: a whole entry built aside and copied in stalls on its
                // halves.
                Found& f = found[shown++];
                f.picture = pic;
                f.x = wx + pic->left;
                f.y = wy + pic->top;
            }
        }
    }
    for (std::size_t i = 0; i < shown; ++i)
        BlitPicture(*static_cast<const Picture*>(found[i].picture), found[i].x, found[i].y, table, image);
    return true;
}

bool VGlyphRuns::Add(QPainter& p, const QTransform& world, const QPointF& at, const QString& text)
{
    const int n = static_cast<int>(text.size());
    if (n == 0 || n > 4096 || !turned.empty() || !Eligible(p)) return false;
    // Only plain moves to the device: scaled or turned text and view transforms are left to
    // drawText. A widget's painter adds its offset in its window, a whole number of pixels.
    QPointF offset;
    if (world.type() > QTransform::TxTranslate || !DeviceOffset(p, &offset)) return false;
    // The start as drawText takes it, and the device offsets it adds, must sum without rounding.
    const double x0 = std::trunc(at.x() * 64) / 64;
    const double mx = world.dx() + offset.x(), my = world.dy() + offset.y();
    const double dx = mx + x0, dy = my + at.y();
    if (!(std::fabs(at.x()) < kMaxCoord && std::fabs(world.dx()) < kMaxCoord && std::fabs(dy) < kMaxCoord) || dx < 0 ||
        world.dx() * 0x1p30 != std::floor(world.dx() * 0x1p30))
        return false;
    const int startX = static_cast<int>(dx * 64), baseY = static_cast<int>(dy * 64);

    Tables& all = *TheTables();
    const std::lock_guard<std::mutex> hold(all.lock);
    QPaintDevice* device = p.device();
    // A page of labels is drawn in one font on one device: the painter's font, unchanged since the
    // last text, finds the table without comparing fonts or asking a widget its resolution.
    const QFont& font = p.font();
    if (!table || tableDropped != all.fontsDropped || tableDevice != device || !font.isCopyOf(tableFont)) {
        table = &TableFor(all, font, device);
        tableDropped = all.fontsDropped;
        tableDevice = device;
        tableFont = font;
    }
    FontTable& t = *static_cast<FontTable*>(table);
    // Each character and each neighbouring pair is checked as its glyph is laid out: a text
    // found not plain takes back what it added, the run it may have lengthened included.
    const std::size_t runsWere = runs.size(), glyphsWere = glyphs.size();
    const int lastCountWas = runs.empty() ? 0 : runs.back().count;
    const Glyph* previous = nullptr;
    int x = startX;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        const Glyph& g = c < 128 && t.ascii[c].known ? t.ascii[c] : GlyphOf(t, device, c);
        if (!g.plain || (previous && !PairPlain(t, device, text.at(i - 1).unicode(), *previous, c, g))) {
            runs.resize(runsWere);
            if (runsWere) runs.back().count = lastCountWas;
            glyphs.resize(glyphsWere);
            places.resize(glyphsWere);
            return false;
        }
        previous = &g;
        // The same face of the same table is the same font; any other is compared as a font.
        Run* last = runs.empty() ? nullptr : &runs.back();
        if (!last || !((last->table == table && last->tableDropped == tableDropped && last->faceNo == g.face) ||
                       last->face == t.faces[static_cast<std::size_t>(g.face)])) {
            runs.push_back({t.faces[static_cast<std::size_t>(g.face)], static_cast<int>(glyphs.size()), 0, table,
                            tableDropped, g.face});
            last = &runs.back();
        }
        ++last->count;
        glyphs.push_back(g.index);
        places.emplace_back(x / 64.0, baseY / 64.0);
        x += g.advance;
    }
    return true;
}

void VGlyphRuns::Draw(QPainter& p, bool keepWorld, const VGlyphImage* image)
{
    if (!turned.empty()) {
        // drawText draws nothing without a pen.
        // Turned glyphs are drawn only from a context's texts, after which every caller sets the
        // world it draws with: the world of the last run stays, as a text drawn alone leaves it.
        if (p.pen().style() != Qt::NoPen) {
            // Texts kept as they were gathered were split into runs already.
            if (!splitMade) SplitTurned(turned, &split);
            DrawTurnedRuns(p, split);
        }
        turned.clear();
        splitMade = false;
        return;
    }
    // drawText draws nothing without a pen.
    if (!runs.empty() && p.pen().style() != Qt::NoPen && !(image && DrawInto(p, *image))) {
        const QTransform world = p.worldTransform();
        const auto drawRuns = [&] {
            QGlyphRun run;
            for (const Run& r : runs) {
                run.setRawFont(r.face);
                run.setRawData(glyphs.data() + r.from, places.data() + r.from, r.count);
                p.drawGlyphRun(QPointF(0, 0), run);
            }
        };
        QPointF offset;
        const bool plainMove = DeviceOffset(p, &offset);
        if (plainMove && world.dx() == std::floor(world.dx()) && world.dy() == std::floor(world.dy()) &&
            std::fabs(world.dx()) < kMaxCoord && std::fabs(world.dy()) < kMaxCoord) {
            // A move by whole pixels takes the places back into the painter's coordinates without
            // rounding, and the painter maps them onto the very same device points: its world
            // stays, and the engine sets nothing up again for the marks drawn between labels.
            const QPointF back(offset.x() + world.dx(), offset.y() + world.dy());
            for (QPointF& q : places) q -= back;
            drawRuns();
        } else {
            // Placed in device pixels: the world undoes the widget's offset in its window.
            if (!plainMove) {
                p.setWorldTransform(QTransform());
                const QTransform device = p.deviceTransform();
                offset = QPointF(device.dx(), device.dy());
            }
            p.setWorldTransform(QTransform::fromTranslate(-offset.x(), -offset.y()));
            drawRuns();
            if (keepWorld) p.setWorldTransform(world);
        }
    }
    runs.clear();
    glyphs.clear();
    places.clear();
}

namespace {

// The world is the device matrix only where the painter adds no offset of its own to it.
bool WorldIsDevice(const QPainter& p)
{
    if (p.viewTransformEnabled()) return false;
    const QTransform w = p.worldTransform(), d = p.deviceTransform();
    // A painter yet to be given a world maps by its offset alone.
    if (!p.worldMatrixEnabled()) return d.type() == QTransform::TxNone;
    return w.m11() == d.m11() && w.m12() == d.m12() && w.m21() == d.m21() && w.m22() == d.m22() && w.dx() == d.dx() &&
           w.dy() == d.dy() && d.type() <= QTransform::TxRotate;
}

// Texts kept whole hold this many glyphs' room against the turned texts' bound.
constexpr std::size_t kKeptTextWeight = 2;

} // namespace

void VGlyphRuns::KeepTurned(QPainter& p, const std::string& key)
{
    if (turned.empty() || !runs.empty()) return;
    Tables& all = *TheTables();
    const std::lock_guard<std::mutex> hold(all.lock);
    FontTable& t = TableFor(all, p.font(), p.device());
    if (all.turnedKept >= kMaxTurnedKept) {
        for (auto& f : all.fonts) {
            f->turned.clear();
            f->keptTexts.clear();
        }
        all.turnedKept = 0;
    }
    all.turnedKept += kKeptTextWeight;
    SplitTurned(turned, &split);
    splitMade = true;
    t.keptTexts[key] = split;
}

bool VGlyphRuns::DrawKeptTurned(QPainter& p, const std::string& key, const std::function<void()>& prepare)
{
    if (!runs.empty() || !turned.empty() || !Eligible(p) || !WorldIsDevice(p)) return false;
    Tables& all = *TheTables();
    const std::lock_guard<std::mutex> hold(all.lock);
    FontTable& t = TableFor(all, p.font(), p.device());
    const auto it = t.keptTexts.find(key);
    if (it == t.keptTexts.end()) return false;
    prepare();
    // drawText draws nothing without a pen.
    if (p.pen().style() != Qt::NoPen) DrawTurnedRuns(p, it->second);
    return true;
}

bool VGlyphRuns::AddTurned(QPainter& p, const QTransform& world, const QPointF& at, const QString& text,
                           bool keepMeasure)
{
    if (!runs.empty()) return false;
    Tables& all = *TheTables();
    const std::lock_guard<std::mutex> hold(all.lock);
    // Glyphs gathered already came through this painter as it still is (a gathering ends before
    // the painter is set up for anything else): its world, font and table are those found then,
    // which a text of many characters would otherwise look up again for each of them.
    FontTable* const known =
        !turned.empty() && turnedTable && turnedTableDropped == all.fontsDropped ? static_cast<FontTable*>(turnedTable)
                                                                                  : nullptr;
    if (!known && !WorldIsDevice(p)) return false;
    FontTable* t = nullptr;
    thread_local Turned scratch;
    const Turned* found = TurnedFor(p, world, at, text, &t, keepMeasure ? nullptr : &scratch, known);
    if (!found) return false;
    turnedTable = t;
    turnedTableDropped = all.fontsDropped;
    splitMade = false;
    std::size_t i = 0;
    for (const auto& [face, count] : found->runs)
        for (int k = 0; k < count; ++k, ++i) {
            // Made with its face: an empty face made first and then replaced is an allocation and
            // a release for every character a new view gathers.
            turned.push_back(TurnedGlyph{t->faces[static_cast<std::size_t>(face)], found->index[i], found->cell[i].x(),
                                         found->cell[i].y(), found->place[i], world});
        }
    return true;
}

// Neighbouring glyphs of one face under one turn and scale go in one run, placed under the world
// of the first: each lands in the cell its own world gave it, and is drawn from the same picture.
void VGlyphRuns::SplitTurned(const std::vector<TurnedGlyph>& turned, TurnedRuns* out)
{
    out->runs.clear();
    out->glyphs.clear();
    out->places.clear();
    for (std::size_t i = 0; i < turned.size();) {
        const TurnedGlyph& first = turned[i];
        // The run's world without its move, where its first glyph can be placed into its cell under
        // it: the texts of a page under one turn then share one world, and the painter is not set
        // up again for each of them.
        QTransform w0 = first.world;
        QPointF firstPlace = first.place;
        bool invertible = false;
        QTransform back;
        {
            const QTransform still(w0.m11(), w0.m12(), w0.m21(), w0.m22(), 0, 0);
            back = still.inverted(&invertible);
            QPointF at;
            const bool rotate = still.type() == QTransform::TxRotate && back.type() == QTransform::TxRotate;
            if (invertible && (rotate ? PlaceFor(TurnMap(still), TurnMap(back), first.cx, first.cy, &at)
                                      : PlaceFor(still, back, first.cx, first.cy, &at))) {
                w0 = still;
                firstPlace = at;
            } else {
                back = w0.inverted(&invertible);
            }
        }
        TurnedRuns::Run r{w0, first.face, static_cast<int>(out->glyphs.size()), 0};
        out->glyphs.push_back(first.index);
        out->places.push_back(firstPlace);
        std::size_t j = i + 1;
        // A turn is worked out as the matrix works it out, as the measure does.
        const bool turn = w0.type() == QTransform::TxRotate && back.type() == QTransform::TxRotate;
        const TurnMap tw(w0), tback(back);
        for (QPointF at; j < turned.size(); ++j) {
            const TurnedGlyph& g = turned[j];
            if (!(g.face == first.face && SameTurn(g.world, w0)) || !invertible ||
                !(turn ? PlaceFor(tw, tback, g.cx, g.cy, &at) : PlaceFor(w0, back, g.cx, g.cy, &at)))
                break;
            out->glyphs.push_back(g.index);
            out->places.push_back(at);
        }
        r.count = static_cast<int>(j - i);
        out->runs.push_back(std::move(r));
        i = j;
    }
}

void VGlyphRuns::DrawTurnedRuns(QPainter& p, const TurnedRuns& runs)
{
    QGlyphRun run;
    for (const TurnedRuns::Run& r : runs.runs) {
        if (!p.worldMatrixEnabled() || !(p.worldTransform() == r.world)) p.setWorldTransform(r.world);
        run.setRawFont(r.face);
        run.setRawData(runs.glyphs.data() + r.from, runs.places.data() + r.from, r.count);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
}

bool VDrawGlyphText(QPainter& p, const QPointF& at, const QString& text)
{
    if (p.worldTransform().type() > QTransform::TxTranslate) return DrawTurned(p, at, text);
    // Reused so that a page of labels allocates nothing per label; it holds no face between calls.
    thread_local VGlyphRuns one;
    if (!one.Add(p, p.worldTransform(), at, text)) return false;
    one.Draw(p);
    return true;
}
