#pragma once
// Writing a georeferenced TIFF: the pixels as a TIFF file, then the model tags (tie points and
// pixel scale) and the GeoKeys of the document's coordinate system added in one pass.

#include "CString.h"
#include "VCalcKeiPrm.h"
#include "VPt.h"
#include "VTypes.h"

// The corners in the order top-left, top-right, bottom-left, bottom-right: pixel positions and
// drawing positions (x north, y east).
struct VImgCorners {
    VPt pixel[4];
    VPt drawing[4];
};

// The code of a zone's projected coordinate system: JGD2000 2442 + zone, the Tokyo datum
// 30160 + zone; 32767 (user-defined) for zone 0.
unsigned VImgPcsCode(BYTE zone, const VCalcKeiPrm& prm);
// 1 when every corner converts to latitude and longitude in the coordinate system.
int VImgCornersInRange(const VImgCorners& c, BYTE zone, const VCalcKeiPrm& prm);
// Adds the tags to the TIFF file at path with one tie point (pixel (0, 0) at the top-left) or
// four; 1 when they were written.
int VImgWriteGeoTiffTags(const CString& path, const VImgCorners& c, int tiePoints, BYTE zone, const VCalcKeiPrm& prm);
