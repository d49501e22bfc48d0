#pragma once
// The coordinate system a georeferenced TIFF states in its GeoKeys, as the document keeps it: the
// datum, the plane rectangular zone (0 when none applies) and the origin parameters; and the text
// that names a coordinate system in the read and write messages.

#include "CString.h"
#include "VCalcKeiPrm.h"
#include "VTypes.h"

#include <vector>

class VCImage;

// GeoKey ids and the tag the double-valued ones point into.
constexpr unsigned VIMG_GEOKEY_MODEL = 1024;
constexpr unsigned VIMG_GEOKEY_RASTER = 1025;
constexpr unsigned VIMG_GEOKEY_GEOGRAPHIC = 2048;
constexpr unsigned VIMG_GEOKEY_ELLIPSOID = 2056;
constexpr unsigned VIMG_GEOKEY_PCS = 3072;
constexpr unsigned VIMG_GEOTAG_KEYS = 34735;
constexpr unsigned VIMG_GEOTAG_DOUBLES = 34736;
constexpr unsigned VIMG_GEOTAG_ASCII = 34737;

// Datum 2 (WGS 84) occurs only while reading.
constexpr BYTE VIMG_DATUM_WGS84 = 2;

// The origin's false easting and northing ride in the parameters' two spare doubles.
inline double& VImgFalseEasting(VCalcKeiPrm& prm) { return prm.reserved1; }
inline double& VImgFalseNorthing(VCalcKeiPrm& prm) { return prm.reserved2; }

// The key directory (shorts, header first) and the GeoDoubleParams: 1 when a datum or zone key was
// recognised or the five origin parameters were found; zone and prm changed as they state. A
// projected system code that is none of the plane rectangular zones gives 0 with the code in
// *unknownPcs, zone and prm as they were.
int VImgParseGeoKeys(const std::vector<unsigned>& dir, const std::vector<double>& doubles, BYTE* zone, VCalcKeiPrm* prm,
                     unsigned* unknownPcs = nullptr);
// The same from the tags of the record's bitmap.
int VImgReadGeoKeys(VCImage* image, BYTE* zone, VCalcKeiPrm* prm, unsigned* unknownPcs = nullptr);

// What the raster's coordinates are: the model (1 projected, 2 geographic), the raster type (1
// pixel is area, 2 pixel is point) and the geographic system's code; 0 where a key is missing.
struct VImgGeoModel {
    unsigned model = 0;
    unsigned raster = 0;
    unsigned geographic = 0;
    unsigned projected = 0;
    // Coordinates in degrees of latitude and longitude rather than metres on a plane.
    bool IsGeographic() const { return model == 2 || (model == 0 && geographic != 0 && projected == 0); }
    bool PixelIsPoint() const { return raster == 2; }
};
VImgGeoModel VImgParseGeoModel(const std::vector<unsigned>& dir);
VImgGeoModel VImgReadGeoModel(VCImage* image);
// "EPSG:4326 WGS 84" for a geographic system's code; the code alone for one without a name here.
CString VImgGeographicName(unsigned code);

// "測地系 [世界測地系 ( 9系 )] " and for zone 0 the origin and the scale factor.
CString VImgKeiText(BYTE zone, const VCalcKeiPrm& prm);
