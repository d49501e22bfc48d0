/*
 * Saves a tiny grey TIFF with Qt, then reopens it in place to add the scale, tie point and
 * coordinate keys.
 */
#include "VGeoRasterWriter.h"

#include <QFile>
#include <QImage>

#include <geotiff.h>
#include <geovalues.h>
#include <xtiffio.h>

bool VTestWriteGeoRaster(const QString& path, double size, bool degrees, double latitude)
{
    QImage img(2, 2, QImage::Format_Grayscale8);
    img.fill(128);
    if (!img.save(path, "TIFF")) return false;
    // XTIFFOpen registers the GeoTIFF tags, without which TIFFSetField would reject them; "r+"
    // keeps the pixels just saved.
    TIFF* tif = XTIFFOpen(QFile::encodeName(path).constData(), "r+");
    if (!tif) return false;
    const double scale[3] = {size, size, 0};
    // Ties raster corner (0, 0), the top left; rows run south, so size 1 from latitude 90.5 ends
    // at 88.5.
    const double tie[6] = {0, 0, 0, degrees ? 139.0 + 50.0 / 60.0 : -10000.0, degrees ? latitude : 20000.0, 0};
    TIFFSetField(tif, TIFFTAG_GEOPIXELSCALE, 3, scale);
    TIFFSetField(tif, TIFFTAG_GEOTIEPOINTS, 6, tie);
    GTIF* gt = GTIFNew(tif);
    int ok = gt ? 1 : 0;
    if (gt) {
        GTIFKeySet(gt, GTModelTypeGeoKey, TYPE_SHORT, 1, degrees ? ModelTypeGeographic : ModelTypeProjected);
        GTIFKeySet(gt, GTRasterTypeGeoKey, TYPE_SHORT, 1, RasterPixelIsArea);
        if (degrees)
            GTIFKeySet(gt, GeographicTypeGeoKey, TYPE_SHORT, 1, 6668);
        else
            GTIFKeySet(gt, ProjectedCSTypeGeoKey, TYPE_SHORT, 1, 6677);
        // Only sets the keys on the open TIFF, so it must precede the directory rewrite.
        ok = GTIFWriteKeys(gt);
        GTIFFree(gt);
    }
    TIFFRewriteDirectory(tif);
    XTIFFClose(tif);
    return ok != 0;
}
