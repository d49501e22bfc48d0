#pragma once
// Upright ellipses in small whole-pixel boxes, as point marks draw them by the million. The
// painter sets the same pixels for such an ellipse wherever it stands, moved by whole pixels, so
// the pixels of each box size, pen and fill are found once, by the painter itself on a scratch
// image, and then written straight into the target. Inside the device context only; callers use
// CDC::Ellipse.

#include <QRect>

#include <cstdint>

class QPen;

struct VSmallEllipseTarget {
    std::uint32_t* bits = nullptr;
    qsizetype stride = 0; // in pixels
    QRect clip;           // the pixels that may be set, inside the image
    std::uint32_t penColor = 0, brushColor = 0;
};

// The largest box side taken.
constexpr int kVSmallEllipseMax = 64;

// The pixels of QPainter::drawEllipse(QRectF(left, top, w, h)) under no transform, with pen (a
// solid one-pixel pen or none, in any colour) and, with fill, a solid brush; nothing for one well
// clear of the clip. False, drawing nothing, for a larger box, another kind of pen, or pixels
// partly inside the clip.
bool VSmallEllipse(const VSmallEllipseTarget& target, int left, int top, int w, int h, const QPen& pen, bool fill);
