#pragma once
// What the cross-section result input (横断成果入力) does with its element besides the element's
// own derivations: the drawing conditions carried from one run to the next, the scale boxes and
// the centre elevation.

#include "SDanData.h"

// The thirteen conditions kept between runs, under "AlvaneCAD" / "CmdSDan". A value that is
// missing (or of another size) leaves its field as it is.
void VSDanLoadConds(SDanData* d);
void VSDanSaveConds(const SDanData& d);

// A scale box shows n of 1/n: factor = 1000 / paper scale / n. A box value of zero or less, or a
// paper scale of zero, gives no factor (0 returned, the factor stays).
int VSDanFactorFromScale(const double& paperScale, const double& n, double* factor);
double VSDanScaleFromFactor(const double& paperScale, const double& factor);

// The elevation at the centre of the straight line between the entered first rows of the two
// sides; 0 when a side has no entered first row or both lie at the centre (GH stays).
int VSDanCenterHeight(const SDanData& d, double* gh);
