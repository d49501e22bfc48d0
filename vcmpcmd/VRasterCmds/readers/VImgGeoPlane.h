#pragma once
// A raster in degrees of latitude and longitude laid on the drawing's plane: the plane rectangular
// system turns its grid, so no rectangle through its corners holds every pixel. The pixels are
// resampled into an upright grid of the plane that covers the converted footprint, each taken
// from where the drawing's own conversion puts it, and the image record keeps a rectangle.

#include "VCalcKeiPrm.h"
#include "VImageBitmap.h"

class VCImage;
class VGMatrix;

enum class VImgGeoPlaneResult {
    Placed,
    // The raster's system is not on the drawing's datum.
    NoConversion,
    // Where it lies does not convert onto the drawing's plane (latitudes past the pole, a
    // footprint the projection cannot take).
    OffThePlane,
    // The resampled image would take more than the limit.
    TooLarge,
};

// image: a record holding the raster's bitmap on its natural-size rectangle; g: the placement
// from that rectangle to latitude (x) and longitude (y) in degrees of the geographic system code.
// When placed, the record holds the resampled bitmap (white outside the footprint, transparent
// for an image with alpha; a 1-bit or palette image keeps its colours, taken from the nearest
// pixel) on a rectangle of its natural size, and g places it in user coordinates. Otherwise the
// record is left as it was.
VImgGeoPlaneResult VImgGeographicToPlane(VCImage* image, const VCalcKeiPrm& prm, unsigned code, VGMatrix* g,
                                         qint64 limit = kVImagePerImageBytes);
