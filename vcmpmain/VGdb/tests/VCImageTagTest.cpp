// Image tags: value texts, display texts, tags written to and read from JPEG and TIFF files, and
// the placement of georeferenced images, checked against files written by GDAL.

#include "VCImageTestUtil.h"

#include "VCImageTag.h"
#include "VDms.h"
#include "VGMatrix.h"
#include "VImageBitmap.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstring>
#include <memory>
#include <vector>

namespace {

template <typename T> std::vector<BYTE> LE(std::initializer_list<T> values)
{
    std::vector<BYTE> out;
    for (T v : values) {
        BYTE b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.insert(out.end(), b, b + sizeof(T));
    }
    return out;
}

struct Tagged {
    VImageBitmap bmp{GradientImage(16, 8)};
    VCImageTag tag;
    Tagged() { tag.SetBitmap(&bmp); }
    void Add(unsigned id, unsigned type, const std::vector<BYTE>& bytes)
    {
        tag.AddDataPtr(id, type, const_cast<BYTE*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    }
};

CString Text(const VCImageTag& tag, unsigned id, const char* start = "")
{
    CString t(start);
    EXPECT_EQ(1, tag.GetDataText(id, &t)) << id;
    return t;
}

CString DmsText(double packed, BYTE digits, BYTE style)
{
    return VRoundDmsToText(VDms(VDouble(packed), 0), digits, 5, 1, style);
}

// The corners of a placing rectangle in user coordinates through a placement matrix.
void ExpectCorners(const VRectAng& place, const VGMatrix& g, double x1, double y1, double x2, double y2)
{
    VRectAng r(place);
    r.MatrixPU(g);
    EXPECT_NEAR(x1, r.corner1.x, 1e-6);
    EXPECT_NEAR(y1, r.corner1.y, 1e-6);
    EXPECT_NEAR(x2, r.corner2.x, 1e-6);
    EXPECT_NEAR(y2, r.corner2.y, 1e-6);
}

} // namespace

// Rationals read as their quotient; a zero part reads 0.
TEST(VCImageTag, ValueTextsAsNumbers)
{
    VCImageTag tag;
    struct Row {
        const char* text;
        double value;
    } rows[] = {{"28/10", 2.8}, {"0/5", 0.0}, {"5/0", 0.0}, {"3.25", 3.25}, {"-7/2", -3.5}, {"", 0.0}};
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(r.value, tag.GetStrToDobule(r.text)) << r.text;
}

// Values as texts by type, and the Japanese display texts of the tags.
TEST(VCImageTag, DisplayTexts)
{
    Tagged t;
    t.Add(2, 5, LE<std::uint32_t>({35, 1, 30, 1, 1234, 100}));
    t.Add(4, 5, LE<std::uint32_t>({35, 1, 30, 1, 1234}));
    t.Add(1, 2, {'S', 0});
    t.Add(6, 5, LE<std::uint32_t>({1234, 10}));
    t.Add(0, 1, {2, 2, 0, 0});
    t.Add(270, 2, {'S', 'i', 't', 'e', ' ', 'A', 0});
    t.Add(33434, 5, LE<std::uint32_t>({1, 125}));
    t.Add(33550, 7, LE<double>({0.5, 0.5, 0.0}));
    t.Add(37385, 3, LE<std::uint16_t>({24}));
    t.Add(41986, 3, LE<std::uint16_t>({2}));
    t.Add(41996, 3, LE<std::uint16_t>({1}));
    t.Add(50000, 3, LE<std::uint16_t>({1, 2}));
    t.Add(50001, 11, {1, 2, 3, 4});

    EXPECT_EQ(DmsText(35.301234, 6, 1), Text(t.tag, 2));
    EXPECT_EQ(0, Text(t.tag, 2).Find("35"));
    EXPECT_NE(-1, Text(t.tag, 2).Find("30'12\"34"));
    EXPECT_EQ(DmsText(35.31234, 6, 1), Text(t.tag, 4));
    EXPECT_EQ(CString("南緯"), Text(t.tag, 1));
    EXPECT_EQ(CString("123.4m"), Text(t.tag, 6));
    EXPECT_EQ(CString("2200"), Text(t.tag, 0));
    EXPECT_EQ(CString("Site A"), Text(t.tag, 270));
    EXPECT_EQ(CString("0.008秒"), Text(t.tag, 33434));
    EXPECT_EQ(CString("発光せず(AT)"), Text(t.tag, 37385));
    EXPECT_EQ(CString("オートブラケット"), Text(t.tag, 41986));
    EXPECT_EQ(CString("マクロ"), Text(t.tag, 41996));
    EXPECT_EQ(CString("1 2"), Text(t.tag, 50000));

    CStringArray values;
    unsigned type = 0;
    ASSERT_EQ(1, t.tag.GetData(33550, &type, &values));
    EXPECT_EQ(7u, type);
    ASSERT_EQ(3, values.GetSize());
    EXPECT_EQ(CString("0.500000"), values[0]);
    EXPECT_EQ(CString("0.000000"), values[2]);
    // A type outside 1 to 10 and an absent tag give nothing.
    CString keep("keep");
    EXPECT_EQ(0, t.tag.GetDataText(50001, &keep));
    EXPECT_EQ(0, t.tag.GetDataText(12345, &keep));
    EXPECT_EQ(CString("keep"), keep);
    // A named tag whose value has no name leaves the caller's text, and still gives 1.
    t.Add(37385, 3, LE<std::uint16_t>({3}));
    EXPECT_EQ(CString("keep"), Text(t.tag, 37385, "keep"));

    EXPECT_EQ(CString("フラッシュ"), t.tag.GetTitle(37385));
    EXPECT_EQ(CString(""), t.tag.GetTitle(999));
    EXPECT_EQ(0, t.tag.RemoveData(270));
    EXPECT_EQ(0, t.tag.GetDataText(270, &keep));
    std::vector<unsigned> ids(t.tag.GetDataCnt());
    EXPECT_EQ(1, t.tag.GetDataIdAll(t.tag.GetDataCnt(), ids.data()));
    EXPECT_EQ(0, t.tag.GetDataIdAll(t.tag.GetDataCnt() + 1, ids.data()));
    // Without a bitmap every query finds nothing.
    VCImageTag none;
    EXPECT_EQ(0u, none.GetDataCnt());
    EXPECT_EQ(0, none.AddDataText(270, 2, "x"));
    EXPECT_EQ(0, none.GetData(270, &type, &values));
}

// EXIF and GPS tags go into a JPEG file and come back from it.
TEST(VCImageTag, JpegTagsRoundTrip)
{
    ImageFolder dir;
    Tagged t;
    t.tag.AddDataText(271, 2, "Alvane");
    t.Add(2, 5, LE<std::uint32_t>({35, 1, 30, 1, 1234, 100}));
    t.Add(1, 2, {'N', 0});
    t.Add(37385, 3, LE<std::uint16_t>({24}));
    t.Add(33434, 5, LE<std::uint32_t>({1, 125}));
    ASSERT_EQ(1, t.tag.Write(dir.CPath("photo.jpg")));

    VCImageTag back;
    ASSERT_EQ(1, back.Read(dir.CPath("photo.jpg")));
    EXPECT_EQ(16u, back.GetWidth());
    EXPECT_EQ(8u, back.GetHeight());
    EXPECT_EQ(CString("Alvane"), Text(back, 271));
    EXPECT_EQ(DmsText(35.301234, 6, 1), Text(back, 2));
    EXPECT_EQ(CString("北緯"), Text(back, 1));
    EXPECT_EQ(CString("発光せず(AT)"), Text(back, 37385));
    EXPECT_EQ(CString("0.008秒"), Text(back, 33434));

    // An image record loaded from the photo keeps its tags with its bitmap.
    std::unique_ptr<VCImage> rec(PlacedImage(16, 8));
    ASSERT_EQ(1, rec->ReadImage(dir.CPath("photo.jpg")));
    VCImageTag own;
    own.SetBitmap(rec->GetBitmap());
    EXPECT_EQ(CString("Alvane"), Text(own, 271));
}

// GeoTIFF tags written into a TIFF file read back; which files count as georeferenced.
TEST(VCImageTag, TiffTagsAndGeoTiffTest)
{
    ImageFolder dir;
    {
        Tagged t;
        t.tag.AddDataText(270, 2, "sheet 1");
        t.Add(33550, 7, LE<double>({0.5, 0.25, 0.0}));
        t.Add(33922, 7, LE<double>({0, 0, 0, -10000, 20000, 0}));
        ASSERT_EQ(1, t.tag.Write(dir.CPath("geo.tif")));
        t.Add(33550, 7, LE<double>({0.5, 0.25}));
        ASSERT_EQ(1, t.tag.Write(dir.CPath("flat.tif")));
    }
    VCImageTag back;
    ASSERT_EQ(1, back.Read(dir.CPath("geo.tif")));
    EXPECT_EQ(CString("sheet 1"), Text(back, 270));
    CStringArray values;
    unsigned type = 0;
    ASSERT_EQ(1, back.GetData(33922, &type, &values));
    EXPECT_EQ(7u, type);
    ASSERT_EQ(6, values.GetSize());
    EXPECT_DOUBLE_EQ(-10000.0, back.GetStrToDobule(values[3]));
    EXPECT_EQ(1, VCImageIsGeoTiff(dir.CPath("geo.tif")));
    EXPECT_EQ(0, VCImageIsGeoTiff(dir.CPath("flat.tif")));
    EXPECT_EQ(0, VCImageIsGeoTiff(dir.CPath("missing.tif")));
}

// A photograph's tags saved into a TIFF file (the files that back image records are TIFF files),
// GPS and EXIF texts among them, which libtiff does not know in the file's first directory: the
// file stays whole, and the pixels and every tag read back. A text tag once left a directory of
// no entries that no reader opens.
TEST(VCImageTag, PhotoTagsInATiffKeepTheFileWhole)
{
    ImageFolder dir;
    Tagged t;
    t.tag.AddDataText(271, 2, "Camera");
    t.Add(0, 1, {2, 3, 0, 0});
    t.Add(1, 2, {'N', 0});
    t.Add(2, 5, LE<std::uint32_t>({35, 1, 40, 1, 5232, 100}));
    t.Add(3, 2, {'E', 0});
    t.Add(4, 3, LE<std::uint16_t>({139, 46, 16}));
    t.Add(5, 1, {0});
    t.Add(6, 5, LE<std::uint32_t>({1200, 10}));
    t.Add(37385, 3, LE<std::uint16_t>({24}));
    t.tag.AddDataText(36867, 2, "2024:05:01 10:20:30");
    ASSERT_EQ(1, t.tag.Write(dir.CPath("photo.tif")));

    VImageBitmap pixels;
    VImageBitmapDecode(&pixels, dir.Path("photo.tif"));
    ASSERT_EQ(1, pixels.IsImage());
    EXPECT_EQ(t.bmp.image.convertToFormat(QImage::Format_RGB888), pixels.image.convertToFormat(QImage::Format_RGB888));
    VCImageTag back;
    ASSERT_EQ(1, back.Read(dir.CPath("photo.tif")));
    EXPECT_EQ(CString("Camera"), Text(back, 271));
    EXPECT_EQ(CString("北緯"), Text(back, 1));
    EXPECT_EQ(DmsText(35.405232, 6, 1), Text(back, 2));
    EXPECT_EQ(CString("120m"), Text(back, 6));
    CStringArray lon;
    unsigned type = 0;
    ASSERT_EQ(1, back.GetData(4, &type, &lon));
    ASSERT_EQ(3, lon.GetSize());
    EXPECT_EQ(CString("16"), lon[2]);
    CStringArray date;
    ASSERT_EQ(1, back.GetData(36867, &type, &date));
    EXPECT_EQ(CString("2024:05:01 10:20:30"), date[0]);
}

// A geotagged photograph placed as an image record keeps its pixels once its backing file is
// written again (after an edit), as it is when the drawing is saved.
TEST(VCImageTag, AGeotaggedPhotoKeepsItsPixelsInItsBackingFile)
{
    ImageFolder dir;
    Tagged t;
    t.Add(1, 2, {'N', 0});
    t.Add(2, 5, LE<std::uint32_t>({35, 1, 40, 1, 5232, 100}));
    t.Add(6, 5, LE<std::uint32_t>({1200, 10}));
    ASSERT_EQ(1, t.tag.Write(dir.CPath("photo.jpg")));
    std::unique_ptr<VCImage> rec(PlacedImage(16, 8));
    ASSERT_EQ(1, rec->ReadImage(dir.CPath("photo.jpg")));
    ASSERT_EQ(1, rec->ResetImageData());
    // Out of memory and back: the pixels come from the backing file alone.
    rec->SetNoRec(1);
    rec->SetNoRec(0);
    const auto* bmp = static_cast<const VImageBitmap*>(rec->GetBitmap());
    ASSERT_TRUE(bmp);
    ASSERT_EQ(1, bmp->IsImage());
    EXPECT_EQ(16, bmp->image.width());
    VCImageTag own;
    own.SetBitmap(rec->GetBitmap());
    EXPECT_EQ(CString("120m"), Text(own, 6));
}

// Four tie points place the image by its corners, even with a pixel scale present.
TEST(VCImageTag, FourTiePointsPlaceByCorners)
{
    ImageFolder dir;
    {
        VImageBitmap bmp{GradientImage(200, 100)};
        VCImageTag tag;
        tag.SetBitmap(&bmp);
        const std::vector<BYTE> ties = LE<double>(
            {0, 0, 0, 1000, 5000, 0, 200, 0, 0, 1100, 5000, 0, 0, 100, 0, 1000, 4950, 0, 200, 100, 0, 1100, 4950, 0});
        tag.AddDataPtr(33922, 7, const_cast<BYTE*>(ties.data()), static_cast<unsigned long>(ties.size()));
        const std::vector<BYTE> scale = LE<double>({9, 9, 0});
        tag.AddDataPtr(33550, 7, const_cast<BYTE*>(scale.data()), static_cast<unsigned long>(scale.size()));
        ASSERT_EQ(1, tag.Write(dir.CPath("corners.tif")));
    }
    EXPECT_EQ(1, VCImageIsGeoTiff(dir.CPath("corners.tif")));
    std::unique_ptr<VCImage> rec(PlacedImage(200, 100));
    ASSERT_EQ(1, rec->ReadImage(dir.CPath("corners.tif")));
    VGMatrix g;
    ASSERT_EQ(1, VCImageGetGeoTiffPos(rec.get(), &g));
    EXPECT_EQ(1, g.swapXY);
    ExpectCorners(*static_cast<const VRectAng*>(rec->GetVShape()), g, 4950, 1000, 5000, 1100);
}

// A GeoTIFF that GDAL writes with a known geotransform is placed at its plane coordinates by its
// tie point and pixel scale, whatever the size of the placing rectangle.
TEST(VCImageTag, GdalGeoTiffIsPlacedByItsTags)
{
    const QString gdal = QStandardPaths::findExecutable("gdal_translate");
    if (gdal.isEmpty()) GTEST_SKIP() << "gdal_translate is not installed";
    ImageFolder dir;
    ASSERT_TRUE(GradientImage(200, 100).save(dir.Path("plain.png"), "PNG"));
    QProcess p;
    p.start(gdal, {"-q", "-of", "GTiff", "-a_ullr", "-10000", "20000", "-9900", "19950", dir.Path("plain.png"),
                   dir.Path("geo.tif")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(0, p.exitCode()) << p.readAllStandardError().toStdString();

    EXPECT_EQ(1, VCImageIsGeoTiff(dir.CPath("geo.tif")));
    for (const VRectAng& place : {VRectAng(0, 0, 200, 100, 0), VRectAng(10, 10, 60, 35, 0)}) {
        std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(place), nullptr));
        ASSERT_EQ(1, rec->ReadImage(dir.CPath("geo.tif")));
        EXPECT_EQ(200u, rec->GetWidth());
        VGMatrix g;
        ASSERT_EQ(1, VCImageGetGeoTiffPos(rec.get(), &g));
        // Lower-left corner: northing 19950, easting -10000; upper-right: 20000, -9900.
        ExpectCorners(place, g, 19950, -10000, 20000, -9900);
    }
    // An image without georeferencing gets no placement.
    std::unique_ptr<VCImage> plain(PlacedImage(200, 100));
    ASSERT_EQ(1, plain->ReadImage(dir.CPath("plain.png")));
    VGMatrix g;
    EXPECT_EQ(0, VCImageGetGeoTiffPos(plain.get(), &g));
    EXPECT_EQ(0, VCImageIsGeoTiff(dir.CPath("plain.png")));
}
