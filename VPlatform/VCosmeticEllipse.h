#pragma once
// The one-pixel outline of an ellipse under a turning or shearing transform, stepped straight into
// a 32-bit image. The raster painter strokes such an ellipse as a path of four cubic quarters,
// which costs far more than its pixels; this steps the very pixels it sets (the same quarters, split
// until flat the same way, each piece walked in 26.6 fixed point with the same joints), so a
// drawing looks the same either way. The device draws most such ellipses as chords
// (VEllipseChords) and strokes here those the chords cannot take. Inside the device context
// only; callers use CDC::Ellipse.

#include <QRect>
#include <QRectF>
#include <QTransform>

#include <cstdint>

struct VCosmeticTarget {
    std::uint32_t* bits = nullptr;
    qsizetype stride = 0; // in pixels
    QRect device;         // the whole image: pieces are cut at its edges, whatever the clip
    QRect clip;           // the pixels that may be set
    std::uint32_t color = 0;
};

struct VPixelRun;

// The ellipse in box (logical units) through m, the painter's own matrix. With kept, an outline
// wholly inside the clip whose steps fit a run is also put there (its steps valid until the next
// call), else kept->count is 0.
void VCosmeticEllipse(const VCosmeticTarget& target, const QTransform& m, const QRectF& box, VPixelRun* kept = nullptr);
