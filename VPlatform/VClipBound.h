#pragma once
// A clip region cut down to a rectangle before Qt's path clipper sees it. The clipper reads past
// its own buffers on coordinates far beyond any device (a mask reaching 1e300 out ended the
// process), while a region matters only where it meets the device: what lies outside a bound
// around the device is cut off first.

#include <QPainterPath>
#include <QRectF>

// The part of region inside bound, with region's fill rule: region itself when it already lies
// inside; else its figures flattened and each cut to the rectangle, which keeps every point of the
// rectangle inside or outside as it was under either fill rule. Figures holding a coordinate that
// is no number are dropped.
QPainterPath VClipBound(const QPainterPath& region, const QRectF& bound);
