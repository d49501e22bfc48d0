#include "VImageTiff.h"

#include <QFile>
#include <QLibrary>

#include <tiffio.h>
#include <xtiffio.h>

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

int QuietTiff(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

// Dots per metre from the resolution fields; 0 where the file gives none.
int DotsPerMetre(TIFF* t, ttag_t tag)
{
    float res = 0;
    std::uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(t, tag, &res) || !(res > 0) || res > 1e6f) return 0;
    TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_CENTIMETER) return static_cast<int>(res * 100.0 + 0.5);
    if (unit == RESUNIT_INCH) return static_cast<int>(res / 0.0254 + 0.5);
    return 0;
}

// libgeotiff comes in with the first TIFF opened, not at the program's start: it brings PROJ and
// PROJ's network, database and crypto libraries, some thirty files whose loading and binding took a
// tenth of the start. Its one call here makes libtiff know the GeoTIFF fields by their types.
void RegisterGeoTiffFields()
{
    QLibrary geotiff(QStringLiteral(VGDB_GEOTIFF_SONAME));
    using Initialize = decltype(&XTIFFInitialize);
    if (const auto init = reinterpret_cast<Initialize>(geotiff.resolve("XTIFFInitialize"))) init();
}

} // namespace

TIFF* VImageOpenTiff(const QString& path, const char* mode)
{
    static const bool registered = [] {
        RegisterGeoTiffFields();
        return true;
    }();
    (void)registered;
    TIFFOpenOptions* o = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(o, QuietTiff, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(o, QuietTiff, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(o, 256 * 1024 * 1024);
    TIFF* t = TIFFOpenExt(QFile::encodeName(path).constData(), mode, o);
    TIFFOpenOptionsFree(o);
    return t;
}

QImage VImageTiffDecode(const QString& path, qint64 limit)
{
    std::unique_ptr<TIFF, TiffCloser> t(VImageOpenTiff(path, "r"));
    if (!t) return QImage();
    char why[1024];
    if (!TIFFRGBAImageOK(t.get(), why)) return QImage();
    std::uint32_t w = 0, h = 0;
    TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &h);
    // libtiff hands every pixel over as four bytes, whatever the file holds.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu || 4.0 * w * h > static_cast<double>(limit))
        return QImage();
    std::vector<std::uint32_t> raster;
    try {
        raster.resize(static_cast<size_t>(w) * h);
    } catch (const std::bad_alloc&) {
        return QImage();
    }
    if (!TIFFReadRGBAImageOriented(t.get(), w, h, raster.data(), ORIENTATION_TOPLEFT, 1)) return QImage();

    std::uint16_t photometric = PHOTOMETRIC_RGB, samples = 1, bits = 8, extraCount = 0;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    const bool alpha =
        extraCount > 0 && extra && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
    const bool grey =
        (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) && samples - extraCount == 1;
    const QImage::Format format = alpha               ? QImage::Format_ARGB32_Premultiplied
                                  : grey && bits == 1 ? QImage::Format_Mono
                                  : grey              ? QImage::Format_Grayscale8
                                                      : QImage::Format_RGB888;
    QImage img(static_cast<int>(w), static_cast<int>(h), format);
    if (img.isNull()) return QImage();
    if (format == QImage::Format_Mono) {
        img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        img.fill(0);
    }
    // The raster is packed A, B, G, R from the high byte down, with colours already multiplied
    // by alpha.
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint32_t* in = raster.data() + static_cast<size_t>(y) * w;
        uchar* line = img.scanLine(static_cast<int>(y));
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint32_t p = in[x];
            const uchar r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p);
            switch (format) {
            case QImage::Format_Mono:
                if (r >= 128) line[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
                break;
            case QImage::Format_Grayscale8: line[x] = r; break;
            case QImage::Format_RGB888:
                line[3 * x] = r;
                line[3 * x + 1] = g;
                line[3 * x + 2] = b;
                break;
            default: reinterpret_cast<QRgb*>(line)[x] = qRgba(r, g, b, TIFFGetA(p)); break;
            }
        }
    }
    if (const int dx = DotsPerMetre(t.get(), TIFFTAG_XRESOLUTION)) img.setDotsPerMeterX(dx);
    if (const int dy = DotsPerMetre(t.get(), TIFFTAG_YRESOLUTION)) img.setDotsPerMeterY(dy);
    return img;
}
