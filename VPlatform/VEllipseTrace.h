#pragma once
// The one-pixel outline of an ellipse under a turning or shearing transform, rasterised straight
// from its equation: in each eighth of the curve between normals 45 degrees apart it runs nearer
// one axis, and each step along that axis takes whichever of the two pixels it can reach lies
// nearer the curve, by the equation's sign halfway between them, carried from step to step by
// additions. No flattened pieces are made and walked. Every pixel lies within half a pixel of the
// curve, and the pixels form one closed 8-connected line without gaps or doubled corners. Pixel
// (x, y) is the unit square from the device point (x, y), as the painter takes it, its centre half
// a pixel on. Inside the device context only; callers use CDC::Ellipse.

#include "VCosmeticEllipse.h"

#include <QPoint>
#include <QRectF>
#include <QTransform>

#include <vector>

struct VPixelRun;

// The ellipse in box (logical units) through m traced into target. With kept, an outline wholly
// inside the clip whose steps fit a run is also put there (valid until the next call), else
// kept->count is 0. False, with nothing drawn, where the ellipse is left to the flattening stroker:
// a perspective or degenerate transform, an outline that turns round at its ends more sharply
// than a circle of a pixel's radius, or one too far out.
bool VEllipseTrace(const VCosmeticTarget& target, const QTransform& m, const QRectF& box, VPixelRun* kept = nullptr);

// The same outline's pixels, in the walk's order, whatever the device; false (out empty) where
// VEllipseTrace would leave the ellipse to the stroker.
bool VEllipseTracePixels(const QTransform& m, const QRectF& box, std::vector<QPoint>* out);
