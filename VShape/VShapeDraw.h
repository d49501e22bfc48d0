#pragma once
// Drawing any element onto a device context: through a device matrix (paper to device units), or
// first through a user-to-paper matrix. The caller prepares pen, brush, raster operation, font and
// colours; drawing issues geometry calls only and puts back the arc direction, world transform,
// graphics mode and background mode it changes. Closed shapes fill with the selected brush.

#include "CString.h"
#include "VGdiTypes.h"
#include "VTypes.h"

#include <cstdint>

class CDC;
class VShape;
class VString;
class VMatrix;
class VGMatrix;
struct VPt;

// Flags of VShapeDrawPrm.
constexpr std::uint32_t VSHAPEDRAW_POLYGON = 0x01;    // closed outlines as polygons; with 0x10, filled paths
constexpr std::uint32_t VSHAPEDRAW_CONTINUE = 0x02;   // polylines continue from the current position
constexpr std::uint32_t VSHAPEDRAW_COMPATIBLE = 0x04; // text in the compatible graphics mode
constexpr std::uint32_t VSHAPEDRAW_CHARSCALE = 0x08;  // characters scaled by charScale
constexpr std::uint32_t VSHAPEDRAW_CURVE = 0x10;      // circles and arcs by the device's curve calls
// A view not drawn just before (after a pan or zoom): what the drawing makes is not kept for a
// redraw, which may never come; a redraw of the same view keeps it.
constexpr std::uint32_t VSHAPEDRAW_NEWVIEW = 0x20;

struct VShapeDrawPrm {
    std::uint32_t flags = 0;
    // Handed on to nested draws in user space, never read by drawing.
    void* user = nullptr;
    // Full-width x, full-width y, half-width x, half-width y; null means all 1.
    const double* charScale = nullptr;
};

void VShapeDraw(const VShape* elm, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm);
// VShapeDraw(elm, dc, toDevice, nullptr), or through userToPaper where that is not null, for a
// shape that stays, a record's: a curve drawn with keep keeps the run it hands the device, and is
// drawn again from it through the same matrices while its values stay.
void VShapeDrawKept(const VShape* elm, CDC* dc, const VGMatrix* userToPaper, const VMatrix* toDevice, bool keep = true);
// 0 draws every curve afresh in VShapeDrawKept, for the whole process (1 at start), so that tests
// and benchmarks can compare the two; returns the former setting.
int VShapeDrawKeptEnable(int on);
// 0 takes every text apart afresh on each draw instead of keeping its device pieces between
// draws, for the whole process (1 at start), so that tests can compare the two; returns the
// former setting.
int VShapeDrawPieceMemoEnable(int on);
void VShapeDraw(const VShape* elm, CDC* dc, const VGMatrix& userToPaper, const VMatrix* toDevice, VShapeDrawPrm* prm);

// The world that turns by the angle whose cosine is c and sine s about the origin, then moves it
// to (x, y), in the device's single precision.
XFORM VShapeDrawTurnXform(double c, double s, double x, double y);

// A point marker of the given type (1 circle, 2 square, 3 diagonal cross, 4 triangle, 5 dot,
// 6 upright cross) at a device position.
void VPtDraw(const VPt& pt, CDC* dc, int type, int size);

// A closed outline of n points, drawn as a closed polyline of the same points draws without
// parameters (the outline box of a text too small to read, without building the polyline).
void VShapeDrawOutline(const VPt* pts, int n, CDC* dc, const VMatrix* toDevice);

// A one-line text with a single TextOut.
void VShapeDrawTextOut(const VString* str, CDC* dc, const VMatrix* toDevice);

// The text drawn in the complement of the pen colour and combined with the screen by exclusive-or,
// so that drawing it again at the same place erases it. face may be null; bold selects weight 700.
// The text's font record takes the face used.
void VShapeRubberString(const VString* str, CDC* dc, const VMatrix* toDevice, CString* face, int bold, int italic);
