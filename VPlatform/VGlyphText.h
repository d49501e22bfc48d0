#pragma once
// Text drawn from glyphs laid out once per font and character, for the pages of short labels
// (point names, numbers, the characters of a text) a drawing holds by the hundred thousand.
// Internal to the device context.

#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QTransform>

#include <vector>

class QPainter;

// Glyphs gathered from texts to be drawn together, as each text's drawText would have drawn
// them, in the order added. The shortcut is taken only where the font's shaping of every
// neighbouring pair of a text's characters was found to give each character its own glyph at
// its own advance, and only under plain moves from the painter's coordinates to the device's.
class VGlyphRuns {
public:
    // Adds the glyphs p.drawText(at, text) would draw with the painter's font and pen were its
    // world transform `world`; false, adding nothing, when the text, the font or that transform
    // may shape or place glyphs otherwise, and the caller draws it with drawText.
    bool Add(QPainter& p, const QTransform& world, const QPointF& at, const QString& text);
    bool Empty() const { return runs.empty(); }
    // Draws what was added with the painter's pen, clip and composition, and forgets it; the
    // painter keeps its world transform unless keepWorld is false, when the caller sets the
    // transform it draws with next anyway.
    void Draw(QPainter& p, bool keepWorld = true);

private:
    struct Run {
        QRawFont face;
        int from = 0;
        int count = 0;
    };
    std::vector<Run> runs;
    std::vector<quint32> glyphs;
    std::vector<QPointF> places;  // device pixels
};

// One text at once, upright or turned with the painter: p.drawText(at, text)'s pixels, or false
// having drawn nothing.
bool VDrawGlyphText(QPainter& p, const QPointF& at, const QString& text);
