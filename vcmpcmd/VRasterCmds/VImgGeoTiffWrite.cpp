/*
 * Adds georeferencing to an existing TIFF by reopening it in place, setting the tie points and
 * scale, then the GeoKeys, and rewriting the directory. A numbered zone is described by its code
 * alone, while any other system has its projection parameters written out. VImgCornersInRange is a
 * separate check that touches no file.
 */
#include "VImgGeoTiffWrite.h"

#include "VImgGeoKeys.h"
#include "VTextCodec.h"

#include <geotiff.h>
#include <geovalues.h>
#include <xtiffio.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

double Dist(const VPt& a, const VPt& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Gives 0 instead of dividing when two pixel corners coincide.
double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

} // namespace

unsigned VImgPcsCode(BYTE zone, const VCalcKeiPrm& prm)
{
    // Zone 9 gives 30169 when datum is 0 and 2451 otherwise.
    if (zone < 1 || zone > 19) return 32767;
    return prm.datum == 0 ? 30160u + zone : 2442u + zone;
}

int VImgCornersInRange(const VImgCorners& c, BYTE zone, const VCalcKeiPrm& prm)
{
    VCalcKeiPrm p = prm;
    // A nonzero zone replaces the caller's parameters; zone 0 uses them as given.
    if (zone) VCalcGetKeiPrm(zone, &p);
    for (const VPt& d : c.drawing) {
        double B = 0, L = 0;
        // Latitude may reach 90 degrees either way and longitude a full turn; the first corner
        // that fails decides the answer.
        if (!VCalcXYtoBL(p, d.x, d.y, &B, &L, nullptr, nullptr) || !std::isfinite(B) || !std::isfinite(L) ||
            std::fabs(B) > kPi / 2 || std::fabs(L) > 2 * kPi)
            return 0;
    }
    return 1;
}

int VImgWriteGeoTiffTags(const CString& path, const VImgCorners& c, int tiePoints, BYTE zone, const VCalcKeiPrm& prm)
{
    TIFF* tif = XTIFFOpen(VPathToNative(path).c_str(), "r+");
    if (!tif) return 0;
    const int n = tiePoints == 4 ? 4 : 1;
    std::vector<double> ties;
    for (int i = 0; i < n; ++i) {
        // Each tie point is six numbers, pixel then model, with east before north. Drawing x is
        // north, so pixel (0, 0) at x 1000, y 2000 is stored as 0, 0, 0, 2000, 1000, 0.
        ties.insert(ties.end(), {c.pixel[i].x, c.pixel[i].y, 0.0, c.drawing[i].y, c.drawing[i].x, 0.0});
    }
    // Units per pixel along the top and left edges: 500 units across 1000 pixels give 0.5.
    const double scale[3] = {Ratio(Dist(c.drawing[0], c.drawing[1]), Dist(c.pixel[0], c.pixel[1])),
                             Ratio(Dist(c.drawing[0], c.drawing[2]), Dist(c.pixel[0], c.pixel[2])), 0.0};
    TIFFSetField(tif, TIFFTAG_GEOTIEPOINTS, static_cast<int>(ties.size()), ties.data());
    // With four tie points a pixel scale would make readers take the first point and the scale
    // and drop the others.
    if (n == 1) TIFFSetField(tif, TIFFTAG_GEOPIXELSCALE, 3, scale);
    GTIF* gt = GTIFNew(tif);
    if (!gt) {
        XTIFFClose(tif);
        return 0;
    }
    GTIFKeySet(gt, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelTypeProjected);
    GTIFKeySet(gt, GTRasterTypeGeoKey, TYPE_SHORT, 1, RasterPixelIsArea);
    GTIFKeySet(gt, GeogEllipsoidGeoKey, TYPE_SHORT, 1, prm.datum == 0 ? 7004 : 7019);
    GTIFKeySet(gt, ProjectedCSTypeGeoKey, TYPE_SHORT, 1, VImgPcsCode(zone, prm));
    if (zone < 1 || zone > 19) {
        VCalcKeiPrm p = prm;
        // The citation goes to the ASCII parameters, which the key points into.
        GTIFKeySet(gt, PCSCitationGeoKey, TYPE_ASCII, 0, prm.datum == 0 ? "Bessel|" : "GRS80|");
        GTIFKeySet(gt, ProjectionGeoKey, TYPE_SHORT, 1, 32767);
        GTIFKeySet(gt, ProjCoordTransGeoKey, TYPE_SHORT, 1, CT_TransverseMercator);
        GTIFKeySet(gt, ProjLinearUnitsGeoKey, TYPE_SHORT, 1, Linear_Meter);
        // The origin is held in radians, while the keys are written in degrees.
        GTIFKeySet(gt, ProjNatOriginLongGeoKey, TYPE_DOUBLE, 1, p.L0 * 180.0 / kPi);
        GTIFKeySet(gt, ProjNatOriginLatGeoKey, TYPE_DOUBLE, 1, p.B0 * 180.0 / kPi);
        GTIFKeySet(gt, ProjFalseEastingGeoKey, TYPE_DOUBLE, 1, VImgFalseEasting(p));
        GTIFKeySet(gt, ProjFalseNorthingGeoKey, TYPE_DOUBLE, 1, VImgFalseNorthing(p));
        GTIFKeySet(gt, ProjScaleAtNatOriginGeoKey, TYPE_DOUBLE, 1, p.m0);
    }
    // The keys must be put into the TIFF before the GTIF is freed and the directory rewritten.
    const int ok = GTIFWriteKeys(gt);
    GTIFFree(gt);
    TIFFRewriteDirectory(tif);
    XTIFFClose(tif);
    return ok ? 1 : 0;
}
