#pragma once
// What an imported DXF entity keeps on its record because the drawing has no place for it, so
// that the export writes it back and other programs draw the entity as they did before.

#include "CString.h"

#include <cstddef>

class VDxfSpline;
class VGdbRec;

// The backward (2) and upside-down (4) flags of a text. The drawing cannot mirror glyphs: the
// import lays such a text out unmirrored over the same place and keeps the flags here.
void VDxfSetTextGeneration(VGdbRec* rec, int flags);
// 0 when the record carries none.
int VDxfGetTextGeneration(const VGdbRec* rec);

// A hatch pattern drawn at another spacing than the kind it became: the factor from the kind's
// spacing to the file's. The view draws the kind as it is; the export scales the kind's lines.
void VDxfSetHatchScale(VGdbRec* rec, const double& factor);
// 1.0 when the record carries none.
double VDxfGetHatchScale(const VGdbRec* rec);

// The name of a hatch pattern in the file, kept with the kind it became: the export names the
// pattern so again while the face still has that kind (other programs list and find patterns by
// name: ANSI31 stays ANSI31).
void VDxfSetHatchName(VGdbRec* rec, int kind, const CString& name);
// Empty when the record carries none, or carries it for another kind.
CString VDxfGetHatchName(const VGdbRec* rec, int kind);

// The width a polyline had in the file, in drawing units (its pen has that width too); the export
// writes it back as the polyline's width. 0 when the record carries none.
void VDxfSetPolyWidth(VGdbRec* rec, const double& width);
double VDxfGetPolyWidth(const VGdbRec* rec);

// A spline the file gave by control points: its flags, degree, knots and control points with their
// heights and weights. The drawing shows it as cubic pieces near the curve, more of them than the
// file had points and only near a weighted one; the export writes the file's own spline while the
// pieces still follow it.
void VDxfSetKeptSpline(VGdbRec* rec, const VDxfSpline& spline);
// False, out as it was, when the record carries none or what it carries does not read whole.
bool VDxfGetKeptSpline(const VGdbRec* rec, VDxfSpline* out);
// The same from the bytes kept.
bool VDxfReadKeptSpline(const unsigned char* p, size_t n, VDxfSpline* out);
