#pragma once
// The fixed explanatory sketches of the small calculations: drawn from a table of segments,
// three-point arcs, shaded ellipses, polylines and labels that does not depend on the rows. The
// sketch is marked so that the drawing leaves it out; the monitor shows it.

#include "VCalcFig.h"
#include "VPt.h"

#include <vector>

struct VMiscSketchText {
    const char* text;
    VPt at;
};

struct VMiscSketch {
    std::vector<std::pair<VPt, VPt>> lines;
    std::vector<std::vector<VPt>> arcs;        // start, a point on the arc, end
    std::vector<std::pair<VPt, VPt>> ellipses; // the corners of the bounding rectangle
    std::vector<std::vector<VPt>> polys;       // open polylines
    std::vector<VMiscSketchText> texts;
    int textMode = 5; // the anchor of the labels (top-centre)
};

VCalcFig VMiscSketchFig(const VMiscSketch& sketch);

// The sketches of the eccentric station, the eccentric target and levelling by EDM.
const VMiscSketch& VHensinKSketch();
const VMiscSketch& VHensinMSketch();
const VMiscSketch& VSuijunSketch();
