#pragma once
// Small georeferenced rasters for the tests, their tags written by libgeotiff as other programs
// write them, so that a pixel has exactly the size asked. Apart from the tests that use it: the
// TIFF headers clash with OpenCV's in one batch.

#include <QString>

// 2 by 2 pixels of the size given: in metres on zone IX (JGD2011) from easting -10,000 m and
// northing 20,000 m, or in degrees of JGD2011 from zone IX's origin, or from the latitude given.
bool VTestWriteGeoRaster(const QString& path, double size, bool degrees, double latitude = 36.0);
