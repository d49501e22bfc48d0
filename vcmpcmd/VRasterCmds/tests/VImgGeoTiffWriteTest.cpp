// Georeferenced TIFF files written from a drawing's corners, read back by GDAL: the origin and
// pixel size of one tie point, four tie points as ground control points, and the keys of a zone,
// of the Tokyo datum and of a user-defined origin.

#include "VImgGeoTiffWrite.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VTestTool.h"
#include "VTextCodec.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An image of 200 x 100 pixels whose top-left corner lies at northing 20000, easting -10000 with
// half a metre a pixel.
VImgCorners Corners()
{
    // Corners run top-left, top-right, bottom-left, bottom-right, in the same order in both
    // arrays. In drawing, x is the northing and y the easting, so going right adds to y and going
    // down takes from x: the top-right corner is (20000, -9900), the bottom-left (19950, -10000).
    VImgCorners c;
    const double w = 200, h = 100, n = 20000, e = -10000, s = 0.5;
    c.pixel[0] = {0, 0};
    c.pixel[1] = {w, 0};
    c.pixel[2] = {0, h};
    c.pixel[3] = {w, h};
    c.drawing[0] = {n, e};
    c.drawing[1] = {n, e + w * s};
    c.drawing[2] = {n - h * s, e};
    c.drawing[3] = {n - h * s, e + w * s};
    return c;
}

bool WriteTiff(const QString& path)
{
    // The size has to agree with w and h in Corners(), which the tags are computed from.
    VImageBitmap bmp(QImage(200, 100, QImage::Format_RGB888));
    bmp.image.fill(Qt::white);
    return VImgSaveBitmap(VFromQString(path), &bmp) == 1;
}

QJsonObject Info(const QString& path)
{
    QByteArray out;
    // A failed run gives an empty object; the tests check for that before reading any field and
    // skip.
    if (!VTestTool("gdalinfo", {"-json", path}, &out)) return {};
    return QJsonDocument::fromJson(out).object();
}

QString Wkt(const QJsonObject& info) { return info["coordinateSystem"].toObject()["wkt"].toString(); }

} // namespace

TEST(VImgGeoTiffWrite, OneTiePointGivesOriginAndPixelSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("z9.tif");
    ASSERT_TRUE(WriteTiff(path));
    VCalcKeiPrm prm;
    prm.datum = 1;
    // The tags go into a TIFF that already exists, so the pixels are written first.
    ASSERT_EQ(1, VImgWriteGeoTiffTags(VFromQString(path), Corners(), 1, 9, prm));
    const QJsonObject info = Info(path);
    if (info.isEmpty()) GTEST_SKIP() << "gdalinfo missing";
    const QJsonArray gt = info["geoTransform"].toArray();
    ASSERT_EQ(6, gt.size());
    // GDAL's order is east origin, pixel width, row rotation, north origin, column rotation, pixel
    // height. The height is negative because northing falls as rows go down.
    EXPECT_DOUBLE_EQ(-10000, gt[0].toDouble());
    EXPECT_DOUBLE_EQ(0.5, gt[1].toDouble());
    EXPECT_DOUBLE_EQ(20000, gt[3].toDouble());
    EXPECT_DOUBLE_EQ(-0.5, gt[5].toDouble());
    EXPECT_TRUE(Wkt(info).contains("2451")) << Wkt(info).toStdString();
    EXPECT_FALSE(info.contains("gcps"));
}

TEST(VImgGeoTiffWrite, FourTiePointsAreGroundControlPoints)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("gcp.tif");
    ASSERT_TRUE(WriteTiff(path));
    VCalcKeiPrm prm;
    prm.datum = 0;
    ASSERT_EQ(1, VImgWriteGeoTiffTags(VFromQString(path), Corners(), 4, 9, prm));
    const QJsonObject info = Info(path);
    if (info.isEmpty()) GTEST_SKIP() << "gdalinfo missing";
    const QJsonArray gcps = info["gcps"].toObject()["gcpList"].toArray();
    // Asserted, since the loop below indexes four entries.
    ASSERT_EQ(4, gcps.size());
    const VImgCorners c = Corners();
    for (int i = 0; i < 4; ++i) {
        const QJsonObject g = gcps[i].toObject();
        EXPECT_DOUBLE_EQ(c.pixel[i].x, g["pixel"].toDouble());
        EXPECT_DOUBLE_EQ(c.pixel[i].y, g["line"].toDouble());
        EXPECT_DOUBLE_EQ(c.drawing[i].y, g["x"].toDouble());
        EXPECT_DOUBLE_EQ(c.drawing[i].x, g["y"].toDouble());
    }
    // The Tokyo datum's own code for the zone.
    EXPECT_TRUE(info["gcps"].toObject()["coordinateSystem"].toObject()["wkt"].toString().contains("30169"));
}

// Zone 0: a user-defined transverse Mercator on the document's origin and scale factor.
TEST(VImgGeoTiffWrite, UserDefinedOrigin)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("z0.tif");
    ASSERT_TRUE(WriteTiff(path));
    VCalcKeiPrm prm;
    prm.datum = 1;
    VCalcGetKeiPrm(9, &prm);
    // Set after the zone's values are loaded, so that 1.0 is the factor written. The origin stays
    // zone 9's, whose meridian of 139 degrees 50 minutes is the 139.8333 looked for below.
    prm.m0 = 1.0;
    ASSERT_EQ(1, VImgWriteGeoTiffTags(VFromQString(path), Corners(), 1, 0, prm));
    const QJsonObject info = Info(path);
    if (info.isEmpty()) GTEST_SKIP() << "gdalinfo missing";
    const QString wkt = Wkt(info);
    EXPECT_TRUE(wkt.contains("Transverse Mercator") || wkt.contains("Transverse_Mercator")) << wkt.toStdString();
    EXPECT_TRUE(wkt.contains("139.8333")) << wkt.toStdString();
    EXPECT_TRUE(wkt.contains("GRS 1980") || wkt.contains("GRS80")) << wkt.toStdString();
    QByteArray listing;
    ASSERT_TRUE(VTestTool("tiffinfo", {path}, &listing));
    // Tag 34736 holds the doubles that GeoKeys point into; a user-defined origin needs them.
    EXPECT_TRUE(listing.contains("34736")) << listing.toStdString();
}

TEST(VImgGeoTiffWrite, ZoneCodesAndRange)
{
    VCalcKeiPrm jgd, tokyo;
    jgd.datum = 1;
    tokyo.datum = 0;
    EXPECT_EQ(2451u, VImgPcsCode(9, jgd));
    EXPECT_EQ(30169u, VImgPcsCode(9, tokyo));
    EXPECT_EQ(32767u, VImgPcsCode(0, jgd));
    // Zone codes are consecutive, so zone 20 would come to 2462, a code of another system; it gets
    // the user-defined code, as zone 0 does.
    EXPECT_EQ(32767u, VImgPcsCode(20, jgd));
    EXPECT_EQ(1, VImgCornersInRange(Corners(), 9, jgd));
    VImgCorners far = Corners();
    // One corner out of range is enough to fail the whole set.
    far.drawing[3] = {1e12, 1e12};
    EXPECT_EQ(0, VImgCornersInRange(far, 9, jgd));
}
