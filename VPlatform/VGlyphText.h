#pragma once
// Text drawn from glyphs laid out once per font and character, for the pages of short labels
// (point names, numbers) a drawing holds by the hundred thousand. Internal to the device context.

#include <QPointF>
#include <QString>

class QPainter;

// Draws text exactly as p.drawText(at, text) would with the painter's font, pen and transform,
// without shaping it again; false, having drawn nothing, when the text, the font or the
// painter's state may shape or place glyphs otherwise, and the caller draws it with drawText.
// The shortcut is taken only where the font's shaping of every neighbouring pair of the text's
// characters was found to give each character its own glyph at its own advance.
bool VDrawGlyphText(QPainter& p, const QPointF& at, const QString& text);
