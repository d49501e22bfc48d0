#pragma once
// Text drawn from glyphs laid out once per font and character, for the pages of short labels
// (point names, numbers, the characters of a text) a drawing holds by the hundred thousand.
// Internal to the device context.

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPaintDevice;
class QPainter;
struct VGlyphBlend;

// The 32-bit image (Format_RGB32) a painter draws on, for glyphs blended into it directly, and the
// box its clip leaves, in device pixels within the image.
struct VGlyphImage {
    std::uint32_t* bits = nullptr;
    qsizetype stride = 0; // in pixels
    QRect clip;
};

// Glyphs gathered from texts to be drawn together, as each text's drawText would have drawn
// them, in the order added. The shortcut is taken only where the font's shaping of every
// neighbouring pair of a text's characters was found to give each character its own glyph at
// its own advance, and only under plain moves from the painter's coordinates to the device's.
class VGlyphRuns {
public:
    // Turned glyphs: the device cell each lands in (26.6) under the world of its own text, and
    // the point that world takes into it.
    struct TurnedGlyph {
        QRawFont face;
        quint32 index = 0;
        int cx = 0, cy = 0;
        QPointF place;
        QTransform world;
    };
    // Turned glyphs in runs of one face under one world, as drawGlyphRun takes them.
    struct TurnedRuns {
        struct Run {
            QTransform world;
            QRawFont face;
            int from = 0, count = 0;
        };
        std::vector<Run> runs;
        std::vector<quint32> glyphs;
        std::vector<QPointF> places;
    };
    // Adds the glyphs p.drawText(at, text) would draw with the painter's font and pen were its
    // world transform `world`; false, adding nothing, when the text, the font or that transform
    // may shape or place glyphs otherwise, and the caller draws it with drawText.
    bool Add(QPainter& p, const QTransform& world, const QPointF& at, const QString& text);
    // The same for a turned or scaled world, as VDrawGlyphText would draw the text under it; the
    // glyphs of neighbouring texts under one turn and scale are drawn in one go. Texts of either
    // kind are gathered only while none of the other waits. keepMeasure false: what is measured
    // for the text is not kept for it, as the caller keeps the whole of what it gathers.
    bool AddTurned(QPainter& p, const QTransform& world, const QPointF& at, const QString& text,
                   bool keepMeasure = true);
    bool Empty() const { return runs.empty() && turned.empty(); }
    // The turned glyphs gathered now, kept with the painter's font under key (the texts and every
    // state they were gathered in), so that the same texts drawn again need not be gathered.
    void KeepTurned(QPainter& p, const std::string& key);
    // Draws the turned glyphs kept under key as Draw would draw them (the world transform left
    // as the last of them needs it, as with texts drawn alone), having called prepare
    // first; false, drawing nothing, when none are kept or the painter now places them otherwise.
    bool DrawKeptTurned(QPainter& p, const std::string& key, const std::function<void()>& prepare);
    // Draws what was added with the painter's pen, clip and composition, and forgets it; the
    // painter keeps its world transform unless keepWorld is false, when the caller sets the
    // transform it draws with next anyway (turned glyphs always leave the world of the last of
    // them: they come from a context, whose callers do). Given the image the painter draws on, with a clip of no
    // more than that box, a solid opaque pen's glyphs are blended into it here, as the painter's
    // raster engine would blend them, wherever it was found to blend them that way.
    void Draw(QPainter& p, bool keepWorld = true, const VGlyphImage* image = nullptr);

private:
    bool DrawInto(QPainter& p, const VGlyphImage& image);
    static void SplitTurned(const std::vector<TurnedGlyph>& list, TurnedRuns* out);
    static void DrawTurnedRuns(QPainter& p, const TurnedRuns& runs);
    TurnedRuns split;
    // Whether split holds the turned glyphs gathered now, as KeepTurned split them.
    bool splitMade = false;
    // The font table the turned glyphs gathered now came from (opaque here), while the tables
    // have dropped none since (their count of dropped tables then).
    void* turnedTable = nullptr;
    std::uint64_t turnedTableDropped = 0;

    struct Run {
        QRawFont face;
        int from = 0;
        int count = 0;
        // The font table and its face the glyphs came from, while that table is kept.
        const void* table = nullptr;
        std::uint64_t tableDropped = 0;
        int faceNo = -1;
    };
    // The font table the last text was laid out with, under the painter's font and device then.
    void* table = nullptr;
    std::uint64_t tableDropped = 0;
    const QPaintDevice* tableDevice = nullptr;
    QFont tableFont;
    std::vector<Run> runs;
    std::vector<quint32> glyphs;
    std::vector<QPointF> places; // device pixels
    std::vector<TurnedGlyph> turned;
    // DrawInto's faces and glyph pictures, kept to allocate once.
    std::vector<void*> faces;
    // Each picture, with where its box goes.
    struct Found {
        const void* picture;
        int x, y;
    };
    std::vector<Found> found;
    std::shared_ptr<VGlyphBlend> blend;
};

// One text at once, upright or turned with the painter: p.drawText(at, text)'s pixels, or false
// having drawn nothing.
bool VDrawGlyphText(QPainter& p, const QPointF& at, const QString& text);
