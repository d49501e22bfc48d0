#pragma once
// The size of a georeferenced raster's pixels as its tags state them, and the sizes the program
// places: on the plane from a thousandth of a millimetre, the geometry's zero tolerance, up to the
// coordinate range, 10,000 km; in degrees from about the same thousandth of a millimetre along a
// meridian up to one degree (111 km), past which no raster lies on one plane rectangular zone.

#include "VCoordRange.h"

class VCImage;

constexpr double kVImgPixelLeastMetres = 1e-6;
constexpr double kVImgPixelMostMetres = VCOORD_LIMIT;
constexpr double kVImgPixelLeastDegrees = 1e-11;
constexpr double kVImgPixelMostDegrees = 1;

// The pixel's sizes along its rows and its columns in the units of its model (metres, or degrees
// for a geographic raster), from the tags the placement takes and in its order: four tie points,
// the pixel scale with a tie point, the transformation matrix. 0 when none of them is there.
int VImgReadPixelSize(VCImage* image, double* across, double* down);

// Whether a pixel of those sizes can be placed; when not, *size is the size out of range and
// *limit the limit it passes.
bool VImgPixelSizeFits(double across, double down, bool degrees, double* size, double* limit);
