// The seeds of the image commands' files: GeoTIFFs as the image output writes them, photographs
// with GPS tags, and camera calibration files. Photographs come from cameras and other programs:
// the program only rewrites their tags, so their seeds are written through its tag writer and, for
// the TIFF form whose GPS directory that writer does not make, through libtiff as other programs
// write it.

#include "VFuzzSeeds.h"

#include "VCImageTag.h"
#include "VCalcKeiPrm.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgCalib.h"
#include "VImgGeoTiffWrite.h"
#include "VTextCodec.h"

#include <QFile>
#include <QImage>

#include <opencv2/core.hpp>
#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vseed {

namespace {

// Pixels of a few colours in the format, as image records keep them.
QImage Pixels(int w, int h, QImage::Format format)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgba(x * 30, y * 40, (x + y) * 20, 255 - x * 10));
    return VImageNormalise(img.convertToFormat(format));
}

// An image whose top-left corner lies at northing 20000, easting -10000, half a metre a pixel.
VImgCorners Corners(int w, int h)
{
    VImgCorners c;
    const double n = 20000, e = -10000, s = 0.5;
    c.pixel[0] = {0, 0};
    c.pixel[1] = {double(w), 0};
    c.pixel[2] = {0, double(h)};
    c.pixel[3] = {double(w), double(h)};
    c.drawing[0] = {n, e};
    c.drawing[1] = {n, e + w * s};
    c.drawing[2] = {n - h * s, e};
    c.drawing[3] = {n - h * s, e + w * s};
    return c;
}

void AddRationals(VCImageTag* tag, unsigned id, std::vector<std::uint32_t> v)
{
    tag->AddDataPtr(id, 5, v.data(), static_cast<unsigned long>(v.size() * 4));
}

template <class T> void AddNumbers(VCImageTag* tag, unsigned id, unsigned type, std::vector<T> v)
{
    tag->AddDataPtr(id, type, v.data(), static_cast<unsigned long>(v.size() * sizeof(T)));
}

// A photograph's GPS tags in one of the forms the tracking read takes.
enum class Gps { Rational, Tenths, SouthWestNoAltitude };

void AddGps(VCImageTag* tag, Gps form)
{
    const bool south = form == Gps::SouthWestNoAltitude;
    AddNumbers<BYTE>(tag, 0, 1, {2, 3, 0, 0});
    tag->AddDataText(1, 2, south ? "S" : "N");
    tag->AddDataText(3, 2, south ? "W" : "E");
    if (form == Gps::Tenths) {
        // Seconds in tenths, as whole numbers; the altitude as three values over its divisor.
        AddNumbers<std::uint16_t>(tag, 2, 3, {35, 40, 523});
        AddNumbers<std::uint32_t>(tag, 4, 4, {139, 46, 16});
        AddNumbers<std::uint16_t>(tag, 6, 3, {1200, 0, 10});
        return;
    }
    AddRationals(tag, 2, {35, 1, 40, 1, 5232, 100});
    AddRationals(tag, 4, {139, 1, 46, 1, 156, 100});
    if (south) {
        AddNumbers<BYTE>(tag, 5, 1, {1});
        return;
    }
    AddNumbers<BYTE>(tag, 5, 1, {0});
    AddRationals(tag, 6, {1200, 10});
}

// A TIFF whose GPS tags are in a GPS directory of their own, as cameras and other programs
// write them; false when libtiff would not write it.
bool WriteGpsDirectoryTiff(const CString& path)
{
    TIFF* tif = TIFFOpen(VPathToNative(path).c_str(), "w");
    if (!tif) return false;
    const int w = 4, h = 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
    // Room for the directory's place, filled in once it is written.
    TIFFSetField(tif, TIFFTAG_GPSIFD, std::uint64_t(0));
    bool ok = true;
    std::vector<BYTE> row(w * 3);
    for (int y = 0; y < h && ok; ++y) {
        for (int i = 0; i < w * 3; ++i) row[static_cast<size_t>(i)] = static_cast<BYTE>(y * 60 + i * 20);
        ok = TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) == 1;
    }
    ok = ok && TIFFWriteDirectory(tif) && TIFFCreateGPSDirectory(tif) == 0;
    if (ok) {
        const BYTE version[4] = {2, 3, 0, 0};
        const double lat[3] = {35, 40, 52.32}, lon[3] = {139, 46, 1.56};
        TIFFSetField(tif, GPSTAG_VERSIONID, version);
        TIFFSetField(tif, GPSTAG_LATITUDEREF, "N");
        TIFFSetField(tif, GPSTAG_LATITUDE, lat);
        TIFFSetField(tif, GPSTAG_LONGITUDEREF, "E");
        TIFFSetField(tif, GPSTAG_LONGITUDE, lon);
        TIFFSetField(tif, GPSTAG_ALTITUDEREF, 0);
        TIFFSetField(tif, GPSTAG_ALTITUDE, 120.0);
        std::uint64_t gps = 0;
        ok = TIFFWriteCustomDirectory(tif, &gps) && TIFFSetDirectory(tif, 0) &&
             TIFFSetField(tif, TIFFTAG_GPSIFD, gps) && TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    return ok;
}

} // namespace

// The image output's GeoTIFFs: the pixels saved as TIFF and the model tags and GeoKeys added as
// it adds them, with one tie point and the pixel scale or four tie points, a zone of JGD2000 or
// of the Tokyo datum or a user-defined origin, over every pixel format image records keep.
void GeoTiffs()
{
    const struct {
        const char* name;
        QImage::Format format;
        int ties;
        BYTE zone;
        int datum;
    } runs[] = {
        {"zone9-rgb.tif", QImage::Format_RGB888, 1, 9, 1},
        {"zone9-tokyo-grey-4ties.tif", QImage::Format_Grayscale8, 4, 9, 0},
        {"user-palette.tif", QImage::Format_Indexed8, 1, 0, 1},
        {"zone19-mono.tif", QImage::Format_Mono, 1, 19, 1},
        {"zone1-alpha-4ties.tif", QImage::Format_ARGB32, 4, 1, 1},
    };
    const int w = 8, h = 6;
    for (const auto& r : runs) {
        VImageBitmap bmp(Pixels(w, h, r.format));
        VCalcKeiPrm prm;
        VCalcGetKeiPrm(r.zone ? r.zone : 9, &prm);
        prm.datum = static_cast<BYTE>(r.datum);
        // A user-defined origin: the zone's own, at another scale.
        if (!r.zone) prm.m0 = 1.0;
        const CString path = Scratch(r.name);
        if (VImgSaveBitmap(path, &bmp) && VImgWriteGeoTiffTags(path, Corners(w, h), r.ties, r.zone, prm))
            PutFile("geokeys", r.name, path);
        else
            Missing("geokeys", r.name, "the GeoTIFF output failed");
    }
}

// Photographs with GPS tags: JPEG files (the tags in the EXIF block's GPS directory) in each
// form the tracking read takes, a TIFF with the tags where the tag writer puts them, and a TIFF
// with its GPS directory.
void GpsPhotos()
{
    const struct {
        const char* name;
        Gps form;
    } runs[] = {
        {"rational.jpg", Gps::Rational},
        {"tenths.jpg", Gps::Tenths},
        {"south-west.jpg", Gps::SouthWestNoAltitude},
        {"rational.tif", Gps::Rational},
    };
    for (const auto& r : runs) {
        VImageBitmap bmp(Pixels(6, 4, QImage::Format_RGB888));
        VCImageTag tag;
        tag.SetBitmap(&bmp);
        tag.AddDataText(271, 2, "Camera");
        AddGps(&tag, r.form);
        const CString path = Scratch(r.name);
        if (tag.Write(path))
            PutFile("gpspos", r.name, path);
        else
            Missing("gpspos", r.name, "the tag writer failed");
    }
    const CString path = Scratch("gps-directory.tif");
    if (WriteGpsDirectoryTiff(path))
        PutFile("gpspos", "gps-directory.tif", path);
    else
        Missing("gpspos", "gps-directory.tif", "libtiff wrote no GPS directory");
}

// Camera calibrations: the file the calibration writes (single precision, four distortion
// coefficients), and the models of OpenCV's files the reader takes besides: 5, 8, 12 and 14
// coefficients in double precision, the coefficients as a column, camera and distortion alone.
void Calibrations()
{
    VImgCalib c;
    c.camera = (cv::Mat_<float>(3, 3) << 812.5f, 0, 321.25f, 0, 808, 244.5f, 0, 0, 1);
    c.rotation = (cv::Mat_<float>(1, 3) << 0.1f, -0.2f, 0.3f);
    c.translation = (cv::Mat_<float>(1, 3) << -70, -100, 560);
    c.distortion = (cv::Mat_<float>(1, 4) << -0.125f, 0.03f, 0.001f, -0.0008f);
    const CString path = Scratch("camera.xml");
    if (VImgWriteCalibFile(path, c))
        PutFile("calibfile", "camera.xml", path);
    else
        Missing("calibfile", "camera.xml", "the calibration writer failed");
    VImgCalib wide = c;
    c.camera.convertTo(wide.camera, CV_64F);
    for (int n : {5, 8, 12, 14}) {
        wide.distortion = cv::Mat::zeros(1, n, CV_64F);
        for (int i = 0; i < n; ++i) wide.distortion.at<double>(0, i) = (i % 2 ? 0.01 : -0.02) / (i + 1);
        const std::string name = "distortion" + std::to_string(n) + ".xml";
        Put("calibfile", name.c_str(), QByteArray::fromStdString(VImgCalibText(wide)));
    }
    wide.distortion = wide.distortion.colRange(0, 5).t();
    Put("calibfile", "column.xml", QByteArray::fromStdString(VImgCalibText(wide)));
    cv::FileStorage fs(".xml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_XML);
    fs << "camera" << wide.camera << "distortion" << c.distortion;
    Put("calibfile", "camera-distortion.xml", QByteArray::fromStdString(fs.releaseAndGetString()));
}

} // namespace vseed
