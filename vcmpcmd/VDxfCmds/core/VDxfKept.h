#pragma once
// What an imported DXF entity keeps on its record because the drawing has no place for it, so
// that the export writes it back and other programs draw the entity as they did before.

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

// The width a polyline had in the file, in drawing units (its pen has that width too); the export
// writes it back as the polyline's width. 0 when the record carries none.
void VDxfSetPolyWidth(VGdbRec* rec, const double& width);
double VDxfGetPolyWidth(const VGdbRec* rec);
