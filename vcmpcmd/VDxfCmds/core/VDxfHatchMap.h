#pragma once
// The drawing fills a patterned face with one of 53 built-in hatch kinds (0 to 52, the brush's
// hatch style); DXF names a pattern by its definition lines instead. Both directions use the
// same lines, so a kind written and read back is the same kind.

#include "CString.h"

class VDxfHatch;

// The spacings the kinds are built from, paper millimetres: entry i is 0.3 x i.
double VDxfHatchSpacing(int i);

// The kind whose lines the hatch's pattern lines are; 3 when none fits.
int HatchKindFromPattern(const VDxfHatch& hatch);
// Appends the pattern lines of kind to the hatch and gives its pattern name "HATCH<kind + 1>".
CString HatchPatternFromKind(VDxfHatch& hatch, int kind);

// The spacing of the first pattern line, along x (along y for lines at 0 degrees); 0 without lines.
double HatchPatternSpacing(const VDxfHatch& hatch);
// The factor from the spacing of kind's lines to the hatch's own; 1 when there is none.
double HatchPatternScaleOfKind(const VDxfHatch& hatch, int kind);
// Scales the hatch's pattern lines (base points, offsets, dashes) and its pattern scale.
void HatchPatternScale(VDxfHatch& hatch, const double& factor);
