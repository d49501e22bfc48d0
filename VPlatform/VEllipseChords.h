#pragma once
// The one-pixel outline of an ellipse under a turning or shearing transform, drawn as the device
// draws a circle: a polygon of chords, each spanning at most the angle a = acos((R - 0.5) / R)
// of the ellipse's parameter, R its larger semi-axis on the device. The chords then lie within
// R (1 - cos(a / 2)), some an eighth of a pixel, of the curve, and an ellipse costs what a
// circle of its larger semi-axis costs. Each vertex is the pixel its point of the curve falls in
// (pixel (x, y) the unit square from the device point (x, y), as the painter takes it), a vertex
// a pixel or less from the one kept before it left out as a circle's is, and the edges between
// them follow the line rule. Inside the device context only; callers use CDC::Ellipse.

#include "CPoint.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <vector>

struct VPixelRun;

// What VEllipseChordPixels made.
enum class VEllipseChords {
    kPolygon, // the vertices are in the run
    kNone,    // no pixel of it can fall in the clip: nothing to draw
    kTooFar,  // a degenerate or perspective transform, or points beyond the device's coordinates
};

// The chords' vertices of the ellipse in box (logical units) through m: the device points of the
// curve they start at, in the order of the parameter.
VEllipseChords VEllipseChordCorners(const QTransform& m, const QRectF& box, std::vector<QPointF>* out);

// The same vertices as the pixels they fall in, each a pixel or less in x and in y from the one
// kept before it left out: the first *count of out, which grows as it needs and never shrinks;
// with clip, kNone where the outline cannot reach it.
VEllipseChords VEllipseChordPixels(const QTransform& m, const QRectF& box, const QRect* clip, std::vector<POINT>* out,
                                   int* count);

// The pixels the closed polygon of the n points pts sets by the line rule, as steps from its
// first vertex in steps; the run in kept (steps valid while steps lives). False, keeping nothing,
// where a pixel lies beyond a byte's step of the first.
bool VEllipseChordSteps(const POINT* pts, int n, std::vector<std::int8_t>* steps, VPixelRun* kept);
