// GeoTIFF files as GDAL makes them, read through the program: lat/long rasters of several aspects
// and extents with marker pixels found in the placed image where PROJ's cs2cs puts them; grey,
// 16-bit, palette, 1-bit, RGBA, band-interleaved and tiled rasters placed with every pixel as
// written; a raster over the image limit and a file that is no image named with their cause.

#include "VRasterEndToEnd.h"

#include "VCMat.h"
#include "VCalcKeiPrm.h"
#include "VGMatrix.h"
#include "VImageBitmap.h"
#include "VImageGeoTiffRead.h"
#include "VRectAng.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

using namespace vrastertest;

namespace {

class GeoTiffRead : public RasterEndToEnd {
protected:
    // The record's pixels to user coordinates (x north, y east) and back, through its placing
    // rectangle on paper.
    struct Frame {
        VGMatrix toPaper;
        VMatrix toPixel, fromPixel;
        VPt Pixel(double north, double east) const
        {
            toPaper.ConvXYUP(&north, &east);
            toPixel.ConvXY(&north, &east);
            return {north, east};
        }
        VPt User(double px, double py) const
        {
            fromPixel.ConvXY(&px, &py);
            toPaper.ConvXYPU(&px, &py);
            return {px, py};
        }
    };
    static Frame FrameOf(const VCImage* image)
    {
        Frame f;
        f.toPaper.Init();
        f.toPaper.swapXY = 1;
        if (const VCMat* mat = image->GetMat()) f.toPaper = mat->GetVGMat();
        EXPECT_TRUE(image->GetPToImageMat(&f.toPaper, &f.toPixel));
        f.fromPixel = ~f.toPixel;
        return f;
    }
    static QImage Pixels(VCImage* image) { return static_cast<VImageBitmap*>(image->GetBitmap())->image; }
    VCImage* ReadOne(const QString& path)
    {
        const size_t before = Images().size();
        boxes.clear();
        if (VImageGeoTiffReadFiles(&Man(), {vcadtest::Cp(path)}) != 1 || Images().size() != before + 1) return nullptr;
        return Images().back();
    }
};

bool GdalCreate(const QStringList& args) { return VTestTool("gdal_create", QStringList{"-q"} + args, nullptr); }

} // namespace

// Lat/long rasters of several aspects and extents on drawings of zone IX and VIII, one astride
// the meridian between them: each marker pixel, the four corners and the centre among them, lies
// in the placed image within half a pixel of where cs2cs puts its centre, no marker is lost or
// doubled, and the placed rectangle is the extent cs2cs gives the raster's edges (its far sides
// rounded up to whole pixels). Pixel sizes whose decimals run on (0.2 / 3000 degrees) are taken
// whole: cut to six decimals they put the far corners 15 pixels off.
TEST_F(GeoTiffRead, LatLongRastersOfEveryAspectLandEveryPixelWhereProjPutsThem)
{
    const struct Row {
        int w, h;
        double west, north, east, south;
        int zone;
        const char* epsg;
    } rows[] = {
        {2000, 2000, 139.9, 36.1, 140.1, 35.9, 9, "EPSG:6677"}, {3000, 2000, 139.9, 36.1, 140.1, 35.9, 9, "EPSG:6677"},
        {2000, 3000, 139.9, 36.1, 140.1, 35.9, 9, "EPSG:6677"}, {5000, 3000, 139.9, 36.1, 140.1, 35.9, 9, "EPSG:6677"},
        {2100, 2000, 139.9, 36.1, 140.1, 35.9, 9, "EPSG:6677"}, {3000, 2000, 139.5, 36.5, 140.5, 35.5, 9, "EPSG:6677"},
        {2100, 2900, 138.9, 35.7, 139.4, 35.4, 9, "EPSG:6677"}, {2100, 2900, 138.9, 35.7, 139.4, 35.4, 8, "EPSG:6676"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::setprecision(6) << r.w << "x" << r.h << " " << r.west << ".." << r.east
                                        << " zone " << r.zone);
        const double stepX = (r.east - r.west) / r.w, stepY = (r.north - r.south) / r.h;
        const QPoint marks[] = {{0, 0},
                                {r.w - 1, 0},
                                {0, r.h - 1},
                                {r.w - 1, r.h - 1},
                                {r.w / 2, r.h / 2},
                                {r.w / 7, r.h * 6 / 7},
                                {r.w * 9 / 10, r.h / 13}};
        QImage src(r.w, r.h, QImage::Format_Grayscale8);
        src.fill(255);
        for (const QPoint& m : marks) src.scanLine(m.y())[m.x()] = 0;
        const QString name = QString("marks%1x%2z%3w%4").arg(r.w).arg(r.h).arg(r.zone).arg(r.west);
        const QString png = dir.filePath(name + ".png"), tif = dir.filePath(name + ".tif");
        ASSERT_TRUE(src.save(png, "PNG"));
        if (!Gdal(
                png, tif, "EPSG:4326",
                {QString::number(r.west), QString::number(r.north), QString::number(r.east), QString::number(r.south)}))
            GTEST_SKIP() << "gdal_translate missing";

        // The markers' centres, then the raster's outline in steps of a sixteenth of each side.
        QFile in(dir.filePath(name + ".txt"));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        const auto put = [&in](double lat, double lon) {
            in.write(QString("%1 %2\n").arg(lat, 0, 'f', 12).arg(lon, 0, 'f', 12).toUtf8());
        };
        for (const QPoint& m : marks) put(r.north - (m.y() + 0.5) * stepY, r.west + (m.x() + 0.5) * stepX);
        constexpr int kSteps = 16;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = static_cast<double>(i) / kSteps;
            put(r.north, r.west + t * (r.east - r.west));
            put(r.south, r.west + t * (r.east - r.west));
            put(r.south + t * (r.north - r.south), r.west);
            put(r.south + t * (r.north - r.south), r.east);
        }
        in.close();
        QByteArray out;
        if (!VTestTool("cs2cs", {"-f", "%.6f", "EPSG:4326", r.epsg, in.fileName()}, &out))
            GTEST_SKIP() << "cs2cs (proj-bin) missing";
        std::istringstream lines(out.toStdString());
        std::vector<VPt> proj;
        double pn = 0, pe = 0, z = 0;
        while (lines >> pn >> pe >> z) proj.push_back(VPt{pn, pe});
        ASSERT_EQ(std::size(marks) + 4 * (kSteps + 1), proj.size()) << out.toStdString();

        Doc()->keiNo = static_cast<BYTE>(r.zone);
        VCalcGetKeiPrm(r.zone, &Doc()->keiPrm);
        Doc()->keiPrm.datum = 1;
        VCImage* placed = ReadOne(tif);
        ASSERT_TRUE(placed);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
        EXPECT_EQ(r.zone, Doc()->keiNo);
        const QImage img = Pixels(placed).convertToFormat(QImage::Format_Grayscale8);
        const Frame f = FrameOf(placed);
        const VPt o = f.User(0, 0), right = f.User(1, 0), down = f.User(0, 1);
        // Upright: a row runs east, a column south.
        EXPECT_NEAR(o.x, right.x, 1e-6);
        EXPECT_NEAR(o.y, down.y, 1e-6);
        const double sx = right.y - o.y, sy = o.x - down.x;
        ASSERT_GT(sx, 0);
        ASSERT_GT(sy, 0);

        double worst = 0;
        for (size_t k = 0; k < std::size(marks); ++k) {
            SCOPED_TRACE(testing::Message() << marks[k].x() << "," << marks[k].y());
            const VPt at = f.Pixel(proj[k].x, proj[k].y);
            double cx = 0, cy = 0, mass = 0;
            for (int y = static_cast<int>(at.y) - 8; y <= static_cast<int>(at.y) + 8; ++y)
                for (int x = static_cast<int>(at.x) - 8; x <= static_cast<int>(at.x) + 8; ++x) {
                    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
                    const double dark = 255 - img.constScanLine(y)[x];
                    cx += dark * (x + 0.5);
                    cy += dark * (y + 0.5);
                    mass += dark;
                }
            // The marker's darkness is all there, spread over the pixels it fell between.
            EXPECT_NEAR(255, mass, 20);
            if (!(mass > 0)) {
                ADD_FAILURE() << "no marker within 8 pixels of where cs2cs puts it";
                worst = 8;
                continue;
            }
            const VPt found = f.User(cx / mass, cy / mass);
            EXPECT_NEAR(proj[k].x, found.x, sy / 2);
            EXPECT_NEAR(proj[k].y, found.y, sx / 2);
            worst = std::max({worst, std::fabs(proj[k].x - found.x) / sy, std::fabs(proj[k].y - found.y) / sx});
        }
        std::cout << r.w << "x" << r.h << " zone " << r.zone << ": largest marker offset from cs2cs " << worst
                  << " pixel\n";
        double total = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) total += 255 - img.constScanLine(y)[x];
        EXPECT_NEAR(255.0 * std::size(marks), total, 100);

        double north = -1e300, south = 1e300, west = 1e300, east = -1e300;
        for (size_t k = std::size(marks); k < proj.size(); ++k) {
            north = std::max(north, proj[k].x), south = std::min(south, proj[k].x);
            west = std::min(west, proj[k].y), east = std::max(east, proj[k].y);
        }
        const VPt se = f.User(img.width(), img.height());
        EXPECT_NEAR(north, o.x, sy * 0.05);
        EXPECT_NEAR(west, o.y, sx * 0.05);
        EXPECT_LT(south - se.x, sy) << "placed " << se.x << ", extent " << south;
        EXPECT_GT(south - se.x, -sy * 0.05);
        EXPECT_LT(se.y - east, sx) << "placed " << se.y << ", extent " << east;
        EXPECT_GT(se.y - east, -sx * 0.05);
    }
}

// Every kind of raster GDAL writes that libtiff reads is placed with its pixels as they were
// written: grey at 1000 and 2000 pixels, striped and tiled, a tile larger than the image, 16-bit
// grey, a palette, 1-bit, RGB by pixel and by band, and RGB with alpha.
TEST_F(GeoTiffRead, GdalRastersOfEveryKindArePlacedWithTheirPixels)
{
    enum Kind { Grey, Grey16, Palette, Mono, Rgb, Rgba };
    const struct Row {
        const char* name;
        int w, h;
        Kind kind;
        QStringList options;
    } rows[] = {
        {"grey1000", 1000, 1000, Grey, {}},
        {"grey1000tiled", 1000, 1000, Grey, {"-co", "TILED=YES"}},
        {"grey2000", 2000, 2000, Grey, {}},
        {"grey2000tiled", 2000, 2000, Grey, {"-co", "TILED=YES"}},
        {"grey200tiled", 200, 120, Grey, {"-co", "TILED=YES"}},
        {"grey16", 300, 200, Grey16, {"-ot", "UInt16", "-scale", "0", "255", "0", "65535"}},
        {"palette", 300, 200, Palette, {"-co", "COMPRESS=LZW"}},
        {"mono", 300, 200, Mono, {"-co", "NBITS=1"}},
        {"rgbband", 300, 200, Rgb, {"-co", "INTERLEAVE=BAND"}},
        {"rgbtiled", 200, 150, Rgb, {"-co", "TILED=YES", "-co", "COMPRESS=DEFLATE"}},
        {"rgba", 300, 200, Rgba, {"-co", "ALPHA=YES"}},
    };
    const QList<QRgb> table = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(250, 250, 0)};
    const auto expected = [&](Kind kind, int x, int y) -> QRgb {
        const int v = (x * 7 + y * 13) & 255;
        switch (kind) {
        case Grey:
        case Grey16: return qRgb(v, v, v);
        case Palette: return table[(x / 3 + y) % table.size()];
        case Mono: return ((x / 2 + y / 3) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        case Rgb: return qRgb(x & 255, y & 255, v);
        case Rgba: return qRgba(x & 255, y & 255, v, (x / 8) % 2 ? 255 : 0);
        }
        return 0;
    };
    Doc()->keiNo = 9;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QImage src(r.w, r.h,
                   r.kind == Rgb       ? QImage::Format_RGB888
                   : r.kind == Rgba    ? QImage::Format_ARGB32
                   : r.kind == Palette ? QImage::Format_Indexed8
                                       : QImage::Format_Grayscale8);
        if (r.kind == Palette) src.setColorTable(table);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const QRgb c = expected(r.kind, x, y);
                if (r.kind == Palette)
                    src.setPixel(x, y, static_cast<uint>(table.indexOf(c)));
                else if (r.kind == Mono) // 1 is white in a 1-bit grey file
                    src.scanLine(y)[x] = c == qRgb(255, 255, 255) ? 1 : 0;
                else if (r.kind == Grey || r.kind == Grey16)
                    src.scanLine(y)[x] = static_cast<uchar>(qRed(c));
                else
                    src.setPixel(x, y, c);
            }
        const QString png = dir.filePath(QString(r.name) + ".png"), tif = dir.filePath(QString(r.name) + ".tif");
        ASSERT_TRUE(src.save(png, "PNG"));
        const QString lr = QString::number(-10000 + r.w), bottom = QString::number(20000 - r.h);
        if (!Gdal(png, tif, "EPSG:6677", {"-10000", "20000", lr, bottom}, r.options))
            GTEST_SKIP() << "gdal_translate missing";

        VCImage* placed = ReadOne(tif);
        ASSERT_TRUE(placed);
        EXPECT_TRUE(boxes.size() == 1 && boxes[0].Find("9系") >= 0) << (boxes.empty() ? "" : boxes[0].GetString());
        const QImage img = Pixels(placed);
        ASSERT_EQ(QSize(r.w, r.h), img.size());
        int wrong = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const QRgb want = expected(r.kind, x, y), got = img.pixel(x, y);
                // A transparent pixel has no colour to compare.
                if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want) ++wrong;
            }
        EXPECT_EQ(0, wrong);
        // One metre a pixel from the north-west corner (x north, y east).
        const Frame f = FrameOf(placed);
        const VPt nw = f.User(0, 0), se = f.User(r.w, r.h);
        EXPECT_NEAR(20000, nw.x, 1e-6);
        EXPECT_NEAR(-10000, nw.y, 1e-6);
        EXPECT_NEAR(20000 - r.h, se.x, 1e-6);
        EXPECT_NEAR(-10000 + r.w, se.y, 1e-6);
    }
}

// The GDAL-made fixtures (the fuzz target's seeds too) are read without GDAL at hand: each placed
// with the pixels it was written from, the lat/long ones resampled upright on zone IX.
TEST_F(GeoTiffRead, FixturesOfEveryKindArePlaced)
{
    const auto grey = [](int x, int y) { return (x * 11 + y * 17) & 255; };
    const QList<QRgb> table = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)};
    const struct {
        const char* file;
        std::function<QRgb(int, int)> pixel; // null for the lat/long ones
    } rows[] = {
        {"tiled.tif", [&](int x, int y) { return qRgb(grey(x, y), grey(x, y), grey(x, y)); }},
        {"grey16.tif", [&](int x, int y) { return qRgb(grey(x, y), grey(x, y), grey(x, y)); }},
        {"mono.tif", [](int x, int y) { return (x / 2 + y / 3) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }},
        {"palette.tif", [&](int x, int y) { return table[(x / 3 + y) % 4]; }},
        {"rgba.tif", [](int x, int y) { return (x / 4) % 2 ? qRgb(x * 10, y * 15, 100) : qRgba(0, 0, 0, 0); }},
        {"latlong.tif", nullptr},
        {"latlong-mono.tif", nullptr},
    };
    Doc()->keiNo = 9;
    VCalcGetKeiPrm(9, &Doc()->keiPrm);
    Doc()->keiPrm.datum = 1;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        VCImage* placed = ReadOne(QString(ALVANE_TEST_DATA) + "/geotiff/" + r.file);
        ASSERT_TRUE(placed);
        const QImage img = Pixels(placed);
        const Frame f = FrameOf(placed);
        const VPt nw = f.User(0, 0), se = f.User(img.width(), img.height());
        if (!r.pixel) {
            // Pixels of 0.001 degrees, some 90 by 111 m, upright; the turned footprint takes at
            // most a row and a column more.
            EXPECT_LE(img.width() - 24u, 1u);
            EXPECT_LE(img.height() - 16u, 1u);
            EXPECT_NEAR(90.1, (se.y - nw.y) / img.width(), 0.5);
            EXPECT_NEAR(110.9, (nw.x - se.x) / img.height(), 0.5);
            EXPECT_NEAR(nw.x, f.User(img.width(), 0).x, 1e-6);
            continue;
        }
        ASSERT_EQ(QSize(24, 16), img.size());
        EXPECT_NEAR(20000, nw.x, 1e-6);
        EXPECT_NEAR(-9976, se.y, 1e-6);
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) {
                const QRgb want = r.pixel(x, y), got = img.pixel(x, y);
                if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want) ++wrong;
            }
        EXPECT_EQ(0, wrong);
    }
}

// A raster whose pixels would take more than the image limit is not placed, and the message gives
// the limit; a file that is no image at all is named with its cause, and the others are placed.
TEST_F(GeoTiffRead, RastersNotPlacedAreNamedWithTheirCause)
{
    const QString huge = dir.filePath("huge.tif");
    if (!GdalCreate({"-of", "GTiff", "-outsize", "33000", "33000", "-bands", "1", "-ot", "Byte", "-co",
                     "SPARSE_OK=TRUE", "-a_srs", "EPSG:6677", "-a_ullr", "-10000", "20000", "23000", "-13000", huge}))
        GTEST_SKIP() << "gdal_create missing";
    const QString junk = dir.filePath("junk.tif");
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write("II* this is no image");
    j.close();
    const QString png = dir.filePath("small.png"), small = dir.filePath("small.tif");
    ASSERT_TRUE(Bar(40, 20).save(png, "PNG"));
    ASSERT_TRUE(Gdal(png, small, "EPSG:6677", {"-10000", "20000", "-9960", "19980"}));
    boxes.clear();
    EXPECT_EQ(1, VImageGeoTiffReadFiles(&Man(), {vcadtest::Cp(huge), vcadtest::Cp(junk), vcadtest::Cp(small)}));
    ASSERT_GE(boxes.size(), 1u);
    const CString& text = boxes[0];
    EXPECT_EQ(0, text.Find("次のファイルは読み込めませんでした。")) << text.GetString();
    EXPECT_TRUE(text.Find("1024 MB") >= 0) << text.GetString();
    EXPECT_TRUE(text.Find(vcadtest::Cp(huge)) >= 0) << text.GetString();
    EXPECT_TRUE(text.Find("壊れているか") >= 0) << text.GetString();
    EXPECT_TRUE(text.Find(vcadtest::Cp(junk)) >= 0) << text.GetString();
}
