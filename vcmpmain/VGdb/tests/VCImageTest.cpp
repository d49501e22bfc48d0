// Image records: loading, backing files, the stored form, copies, undo and the reduced copy.

#include "VCImageTestUtil.h"
#include "VGdbTestUtil.h"

#include "CPoint.h"
#include "VCCdb.h"
#include "VCOle.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VImageTiff.h"
#include "VRect.h"
#include "VShapeStream.h"
#include "VSysPath.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <tiffio.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The part of a record's stored form that follows the element data.
Bytes ImageTail(const VCImage& rec)
{
    VCElm elm;
    rec.VCElm::InitDefCopy(&elm);
    const Bytes all = WriteBytes(rec);
    const Bytes head = WriteBytes(elm);
    EXPECT_GE(all.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), all.begin()));
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(head.size()), all.end());
}

std::unique_ptr<VCImage> ReadBack(const Bytes& bytes, int* result = nullptr)
{
    auto rec = std::make_unique<VCImage>();
    CMemFile f = MemOf(bytes);
    const int r = rec->Read(&f, nullptr);
    if (result) *result = r;
    return rec;
}

bool SamePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB888) == b.convertToFormat(QImage::Format_RGB888);
}

const QImage& PixelsOf(VCImage& rec) { return static_cast<VImageBitmap*>(rec.GetBitmap())->image; }

} // namespace

// The reduced display copy has the sizes of the fitting rule: the limit is a third of the width
// for colour images and a third of the larger side, capped at 4068, for 1-bit images.
TEST(VCImage, ReducedCopySizes)
{
    struct Row {
        unsigned w, h;
        int bits;
        int made;
        unsigned rw, rh;
    } rows[] = {
        {3000, 5000, 24, 1, 600, 1000},  {4000, 3000, 24, 1, 1333, 1000}, {3071, 100, 24, 0, 0, 0},
        {15000, 9000, 1, 1, 4068, 2440}, {3072, 100, 24, 1, 1024, 33},    {3071, 3071, 1, 0, 0, 0},
    };
    for (const Row& r : rows) {
        unsigned w = 0, h = 0;
        EXPECT_EQ(r.made, VCImageReducedSize(r.w, r.h, r.bits, &w, &h)) << r.w << "x" << r.h;
        if (r.made) {
            EXPECT_EQ(r.rw, w) << r.w << "x" << r.h;
            EXPECT_EQ(r.rh, h) << r.w << "x" << r.h;
        }
    }
}

// A 1-bit image gets a 1-bit copy with a black and white palette; the explicit rebuild makes the
// replacement colours follow the palette.
TEST(VCImage, OneBitCopyAndPaletteColours)
{
    std::unique_ptr<VCImage> rec(PlacedImage(150, 90));
    ASSERT_EQ(1, rec->NewImage(15000, 9000, 1));
    auto* bmp = static_cast<VImageBitmap*>(rec->GetBitmap());
    bmp->image.setColorTable({qRgb(0, 0, 255), qRgb(255, 255, 0)});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) bmp->image.setPixel(x, y, 1);
    EXPECT_EQ(0, rec->ResetImagePrm(1));
    const QImage* copy = rec->GetReducedImage();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(QSize(4068, 2440), copy->size());
    EXPECT_EQ(QImage::Format_Mono, copy->format());
    EXPECT_EQ(qRgb(255, 255, 255), copy->pixel(0, 0));
    EXPECT_EQ(qRgb(0, 0, 0), copy->pixel(100, 100));
    const VCImagePrm* prm = rec->GetImagePrm();
    EXPECT_EQ(RGB(0, 0, 255), prm->chgAFrom);
    EXPECT_EQ(RGB(255, 255, 0), prm->chgATo);
    EXPECT_EQ(RGB(255, 255, 0), prm->chgBFrom);
    EXPECT_EQ(RGB(0, 0, 255), prm->chgBTo);
}

// A colour copy is smooth and 24-bit; record flag 0x10000 stops it.
TEST(VCImage, ColourCopyAndNoReduceFlag)
{
    std::unique_ptr<VCImage> rec(PlacedImage(40, 30));
    ASSERT_EQ(1, rec->NewImage(4000, 3000, 0));
    rec->SetFlag(VCIMAGE_FLAG_NOREDUCE, 1);
    rec->ResetImagePrm(1);
    EXPECT_EQ(nullptr, rec->GetReducedImage());
    rec->SetFlag(VCIMAGE_FLAG_NOREDUCE, 3);
    const VCImagePrm before = *rec->GetImagePrm();
    rec->ResetImagePrm(1);
    ASSERT_NE(nullptr, rec->GetReducedImage());
    EXPECT_EQ(QSize(1333, 1000), rec->GetReducedImage()->size());
    EXPECT_EQ(24, rec->GetReducedImage()->depth());
    EXPECT_EQ(0, std::memcmp(&before, rec->GetImagePrm(), sizeof before));
    // Changed pixels drop the copy.
    rec->SetPixel(0, 0, RGB(1, 2, 3));
    rec->ResetImageData();
    EXPECT_EQ(nullptr, rec->GetReducedImage());
}

// A file loads into a private copy; the record never refers to the source again, and the stored
// record embeds the file's bytes, which read back to the same pixels.
TEST(VCImage, LoadSaveAndLoadBackPixelForPixel)
{
    ImageFolder dir;
    const QImage src = GradientImage(37, 21);
    for (const char* fmt : {"PNG", "BMP", "TIFF", "JPEG"}) {
        const QString name = QString("src.") + QString(fmt).toLower();
        const CString path = dir.Save(src, name, fmt);
        std::unique_ptr<VCImage> rec(PlacedImage(37, 21));
        ASSERT_EQ(1, rec->ReadImage(path)) << fmt;
        EXPECT_EQ(37u, rec->GetWidth());
        EXPECT_EQ(21u, rec->GetHeight());
        EXPECT_EQ(24, rec->GetBitsPixel());
        const QString backing = static_cast<VImageBitmap*>(rec->GetBitmap())->file;
        EXPECT_NE(dir.Path(name), backing);
        QFile::remove(dir.Path(name));
        const Bytes bytes = WriteBytes(*rec);
        int ok = 0;
        auto back = ReadBack(bytes, &ok);
        ASSERT_EQ(1, ok) << fmt;
        EXPECT_TRUE(SamePixels(PixelsOf(*rec), PixelsOf(*back))) << fmt;
        EXPECT_EQ(FileBytes(backing), FileBytes(static_cast<VImageBitmap*>(back->GetBitmap())->file)) << fmt;
        if (std::string(fmt) != "JPEG") {
            EXPECT_TRUE(SamePixels(src, PixelsOf(*back))) << fmt;
        }
    }
}

// The stored tail: tag 33003, the area flag, the image length and bytes, then the parameters.
TEST(VCImage, StoredFormBytes)
{
    std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
    ByteBuilder b;
    b.i32(33003).u8(0).i32(0).u8(1);
    b.u32(0x000000).u32(0x000000).u32(0xFFFFFF).u32(0xFFFFFF).u32(0xE6E6E6).u32(0xFFFFFF).u8(1).u8(0).u8(0).u8(0);
    EXPECT_EQ(b.get(), ImageTail(*rec));

    // With a drawing area and an in-memory bitmap: the bitmap is embedded as TIFF.
    rec->SetDrawArea(new VRect(1, 2, 3, 4));
    ASSERT_EQ(1, rec->NewImage(3, 2, 0));
    rec->SetPixel(2, 1, RGB(10, 20, 30));
    const Bytes tail = ImageTail(*rec);
    CMemFile area;
    VShapeFileWrite(rec->GetDrawArea(), &area);
    ASSERT_GT(tail.size(), 5 + area.Bytes().size() + 4);
    EXPECT_EQ(Bytes({0xEB, 0x80, 0, 0, 1}), Bytes(tail.begin(), tail.begin() + 5));
    EXPECT_TRUE(std::equal(area.Bytes().begin(), area.Bytes().end(), tail.begin() + 5));
    std::int32_t len = 0;
    std::memcpy(&len, tail.data() + 5 + area.Bytes().size(), 4);
    const size_t at = 5 + area.Bytes().size() + 4;
    ASSERT_EQ(tail.size(), at + static_cast<size_t>(len) + 1 + 28);
    EXPECT_EQ('I', tail[at]);
    EXPECT_EQ('I', tail[at + 1]);

    // Read back, the record is backed by a file and has its pixels, area and parameters.
    int ok = 0;
    auto back = ReadBack(WriteBytes(*rec), &ok);
    ASSERT_EQ(1, ok);
    EXPECT_FALSE(static_cast<VImageBitmap*>(back->GetBitmap())->file.isEmpty());
    EXPECT_EQ(RGB(10, 20, 30), back->GetPixel(2, 1));
    ASSERT_NE(nullptr, back->GetDrawArea());
    EXPECT_EQ(VShapeIDRect, back->GetDrawArea()->GetID());
    ASSERT_NE(nullptr, back->GetImagePrm());
    EXPECT_EQ(0xE6E6E6u, back->GetImagePrm()->alphaLow);
}

// Versions: 33004 fails; 33001 moves the frame and transparency choice from the parameters to the
// attribute flags.
TEST(VCImage, OldVersionsAndWrongTag)
{
    std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
    const Bytes good = WriteBytes(*rec);
    const size_t tagAt = good.size() - (4 + 1 + 4 + 1 + 28);
    std::int32_t stored = 0;
    std::memcpy(&stored, good.data() + tagAt, 4);
    ASSERT_EQ(33003, stored);
    struct Row {
        std::int32_t tag;
        BYTE prmFlags;
        int ok;
        BYTE attrFlags;
    } rows[] = {
        {33004, 0x01, 0, 0},
        {33001, 0x03, 1, VCELMATTR_FACENOT | VCELMATTR_ALPHA},
        {33001, 0x00, 1, VCELMATTR_FACENOT | VCELMATTR_FRAME},
        {33002, 0x00, 1, VCELMATTR_FACENOT},
    };
    for (const Row& r : rows) {
        Bytes b = good;
        std::memcpy(b.data() + tagAt, &r.tag, 4);
        b[b.size() - 4] = r.prmFlags;
        int ok = -1;
        auto back = ReadBack(b, &ok);
        EXPECT_EQ(r.ok, ok) << r.tag;
        if (r.ok) {
            EXPECT_EQ(r.attrFlags, back->GetElmAttr()->flags) << r.tag << " " << int(r.prmFlags);
        }
    }
}

// Bytes that do not decode read as success, draw nothing, and survive a save unchanged; an image
// length beyond the stream fails the read.
TEST(VCImage, UndecodableBytesSurviveAndShortStreamsFail)
{
    std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
    Bytes good = WriteBytes(*rec);
    const size_t lenAt = good.size() - (4 + 1 + 28);
    const char junk[] = "not an image at all";
    const std::int32_t n = static_cast<std::int32_t>(sizeof junk);
    Bytes damaged(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(lenAt));
    ByteBuilder tail;
    tail.i32(n).raw(junk, sizeof junk).u8(0);
    damaged.insert(damaged.end(), tail.get().begin(), tail.get().end());
    int ok = 0;
    auto back = ReadBack(damaged, &ok);
    ASSERT_EQ(1, ok);
    EXPECT_EQ(0u, back->GetWidth());
    EXPECT_EQ(0u, back->GetHeight());
    EXPECT_EQ(damaged, WriteBytes(*back));
    // In a page, the rest of the drawing loads beside it and its bytes stay for the next save.
    VCCdb cdb;
    VCGrp* grp = VCGrpClone();
    cdb.AddData(grp);
    grp->AddData(back.release());
    grp->AddData(VCElmClone(new VRect(0, 0, 1, 1), nullptr));
    const Bytes page = WriteBytes(cdb);
    VCCdb loaded;
    CMemFile pf = MemOf(page);
    ASSERT_EQ(1, loaded.Read(&pf, nullptr));
    ASSERT_EQ(2, static_cast<VGdbTbl*>(loaded.GetData(0))->GetDataNum());
    EXPECT_EQ(page, WriteBytes(loaded));

    Bytes truncated = damaged;
    truncated.resize(lenAt + 4 + 5);
    auto cut = ReadBack(truncated, &ok);
    EXPECT_EQ(0, ok);
    Bytes negative = damaged;
    const std::int32_t minus = -5;
    std::memcpy(negative.data() + lenAt, &minus, 4);
    ReadBack(negative, &ok);
    EXPECT_EQ(0, ok);
}

// A damaged or unsupported file gives 0 and leaves neither a bitmap nor a backing file.
TEST(VCImage, DamagedFileLeavesNothing)
{
    ImageFolder dir;
    const QByteArray png = [] {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        GradientImage(20, 20).save(&buf, "PNG");
        return b;
    }();
    const QStringList before = BackingFiles();
    for (const QByteArray& bytes : {png.left(40), QByteArray("GIF89a garbage"), QByteArray()}) {
        std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
        const CString bad = dir.Write(bytes, "bad.png");
        EXPECT_EQ(0, rec->ReadImage(bad));
        EXPECT_EQ(CString("画像ファイルが壊れているか、対応していない形式です。\n") + bad, VCImageReadErrorText(bad));
        EXPECT_EQ(nullptr, rec->GetBitmap());
        EXPECT_EQ(0u, rec->GetWidth());
        EXPECT_EQ(72, rec->GetDpiX());
        EXPECT_EQ(before, BackingFiles());
    }
    std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
    EXPECT_EQ(0, rec->ReadImage(dir.CPath("missing.png")));
    EXPECT_EQ(0, VCImageReadErrorText(dir.CPath("missing.png")).Find("画像ファイルが見つかりません。"));
    EXPECT_EQ(before, BackingFiles());
}

// A picture whose header states more than one image may take (here a TIFF header of 40,000 x
// 40,000 grey pixels, the header alone) is never decoded: read, it is named with the limit; in a
// drawing, under its budget, it is counted among the images the opening names and shows as its
// frame.
TEST(VCImage, APictureOverTheLimitIsNamedAndInADrawingCounted)
{
    ImageFolder dir;
    QByteArray tif("II*\0", 4);
    const auto put = [&tif](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) tif.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(8, 4);
    const std::uint32_t entries[][4] = {{256, 4, 1, 40000}, {257, 4, 1, 40000}, {258, 3, 1, 8},
                                        {259, 3, 1, 1},     {262, 3, 1, 1},     {273, 4, 1, 8},
                                        {277, 3, 1, 1},     {278, 4, 1, 40000}, {279, 4, 1, 1600000000u}};
    put(static_cast<std::uint32_t>(std::size(entries)), 2);
    for (const auto& e : entries) put(e[0], 2), put(e[1], 2), put(e[2], 4), put(e[3], 4);
    put(0, 4);
    const CString path = dir.Write(tif, "huge.tif");
    std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
    EXPECT_EQ(0, rec->ReadImage(path));
    CString limit;
    limit.Format("読み込める画像は展開して %lld MB までです。",
                 static_cast<long long>(kVImagePerImageBytes / (1024 * 1024)));
    EXPECT_GE(VCImageReadErrorText(path).Find(limit), 0) << VCImageReadErrorText(path).GetString();

    VImageDecodeBudget budget;
    VImageBitmap decoded;
    VImageBitmapDecode(&decoded, dir.Path("huge.tif"));
    EXPECT_FALSE(decoded.IsImage());
    EXPECT_TRUE(decoded.overLimit);
    EXPECT_TRUE(decoded.overBudget);
    EXPECT_EQ(1, budget.Skipped());
    EXPECT_EQ(kVImageDrawingBudget, budget.Left());
}

// Grey and 1-bit images decode at any size within the limit, though Qt counts every image at
// four bytes a pixel; a tiled TIFF whose tile is larger than the image, which Qt's reader refuses,
// decodes through libtiff with its grey pixels and resolution.
TEST(VCImage, GreyOneBitAndSmallTiledImagesDecodePixelForPixel)
{
    ImageFolder dir;
    QImage grey(2000, 1500, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.scanLine(y)[x] = static_cast<uchar>((x * 7 + y * 13) & 255);
    QImage mono(4000, 3000, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x) mono.setPixel(x, y, static_cast<uint>((x / 3 + y / 5) % 2));
    for (const QImage* img : {&grey, &mono}) {
        std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
        ASSERT_EQ(1, rec->ReadImage(dir.Save(*img, "big.png", "PNG")));
        EXPECT_EQ(img->format(), PixelsOf(*rec).format());
        EXPECT_TRUE(SamePixels(*img, PixelsOf(*rec)));
    }

    const QString tiled = dir.Path("tiled.tif");
    TIFF* t = VImageOpenTiff(tiled, "w");
    ASSERT_TRUE(t);
    const int w = 50, h = 30, tile = 64;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_TILEWIDTH, tile);
    TIFFSetField(t, TIFFTAG_TILELENGTH, tile);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 150.0f);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    std::vector<uchar> block(tile * tile, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) block[y * tile + x] = static_cast<uchar>(x * 5 + y);
    ASSERT_GT(TIFFWriteTile(t, block.data(), 0, 0, 0, 0), 0);
    TIFFClose(t);
    {
        QImageReader qt(tiled);
        EXPECT_TRUE(qt.read().isNull()) << "Qt's reader now reads such files; the libtiff path may go";
    }
    std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
    ASSERT_EQ(1, rec->ReadImage(VFromQString(tiled)));
    const QImage& got = PixelsOf(*rec);
    ASSERT_EQ(QImage::Format_Grayscale8, got.format());
    ASSERT_EQ(QSize(w, h), got.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(block[y * tile + x], got.constScanLine(y)[x]) << x << "," << y;
    EXPECT_EQ(300, rec->GetDpiX());
    EXPECT_EQ(150, rec->GetDpiY());
    // libtiff hands the pixels over at four bytes each: the decoder takes them up to its limit and
    // not one byte past it.
    EXPECT_EQ(QSize(w, h), VImageTiffDecode(tiled, 4 * w * h).size());
    EXPECT_TRUE(VImageTiffDecode(tiled, 4 * w * h - 1).isNull());
}

// libgeotiff is loaded at the first TIFF opened, not linked: the GeoTIFF fields are known then, by
// their own types, so that their doubles are read and written as libgeotiff and GDAL do.
TEST(VCImage, TiffFilesKnowTheGeoTiffFields)
{
    ImageFolder dir;
    TIFF* t = VImageOpenTiff(dir.Path("geo.tif"), "w");
    ASSERT_TRUE(t);
    for (const ttag_t tag : {33550u, 33922u, 34264u}) {
        const TIFFField* f = TIFFFindField(t, tag, TIFF_ANY);
        ASSERT_TRUE(f) << tag;
        EXPECT_EQ(TIFF_DOUBLE, TIFFFieldDataType(f)) << tag;
    }
    const TIFFField* keys = TIFFFindField(t, 34735, TIFF_ANY);
    ASSERT_TRUE(keys);
    EXPECT_EQ(TIFF_SHORT, TIFFFieldDataType(keys));
    TIFFClose(t);
}

// Backing files: unique per record, in a folder of this process, deleted with their bitmap.
TEST(VCImage, BackingFilesAndTheirFolder)
{
    ImageFolder dir;
    const CString path = dir.Save(GradientImage(8, 8), "a.png", "PNG");
    const QString folder = VGdbGetTempImagePath();
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("TEMPIMG"));
    std::unique_ptr<VCImage> a(PlacedImage(8, 8)), b(PlacedImage(8, 8));
    ASSERT_EQ(1, a->ReadImage(path));
    ASSERT_EQ(1, b->ReadImage(path));
    const QString fa = static_cast<VImageBitmap*>(a->GetBitmap())->file;
    const QString fb = static_cast<VImageBitmap*>(b->GetBitmap())->file;
    EXPECT_NE(fa, fb);
    EXPECT_TRUE(fa.startsWith(folder));
    EXPECT_TRUE(fa.endsWith(".tif"));

    // DetachBitmap of a file-backed bitmap deletes it and gives null.
    EXPECT_EQ(nullptr, a->DetachBitmap());
    EXPECT_FALSE(QFile::exists(fa));
    EXPECT_EQ(0u, a->GetWidth());
    // An in-memory bitmap goes to the caller.
    ASSERT_EQ(1, a->NewImage(4, 4, 0));
    std::unique_ptr<VImageBitmap> mine(static_cast<VImageBitmap*>(a->DetachBitmap()));
    ASSERT_NE(nullptr, mine);
    EXPECT_EQ(nullptr, a->AttachBitmap(mine.release()));
    EXPECT_EQ(4u, a->GetWidth());

    // Removing the folder takes everything; the next reset makes the same folder again.
    VGdbRemoveTempImage();
    EXPECT_FALSE(QFileInfo(folder).exists());
    VGdbResetTempImage();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(folder, VGdbGetTempImagePath());
    b.reset();
}

// A program started again in the same process under another temporary folder (a test's own home)
// takes a folder there, and never makes the old one again once it is gone.
TEST(VCImage, TheFolderFollowsTheTemporaryFolder)
{
    const QString old = VGdbGetTempImagePath();
    const CString oldTemp = VSysGetTempPath();
    ImageFolder dir;
    ASSERT_EQ(1, VSysSetTempPath(dir.CPath("TEMP")));
    VGdbRemoveTempImage();
    VGdbResetTempImage();
    const QString moved = VGdbGetTempImagePath();
    EXPECT_EQ(QFileInfo(dir.Path("TEMP")).absoluteFilePath().toStdString(),
              QFileInfo(moved).absolutePath().toStdString());
    EXPECT_TRUE(QFileInfo(moved).isDir());
    EXPECT_FALSE(QFileInfo(old).exists());
    VGdbRemoveTempImage();
    VSysSetTempPath(oldTemp);
    VGdbResetTempImage();
    EXPECT_EQ(QFileInfo(old).absolutePath().toStdString(),
              QFileInfo(VGdbGetTempImagePath()).absolutePath().toStdString());
}

// Only a rotated rectangle places an image.
TEST(VCImage, SetVShapeTakesRotatedRectanglesOnly)
{
    std::unique_ptr<VCImage> rec(PlacedImage(10, 5));
    VRect other(0, 0, 1, 1);
    EXPECT_EQ(0, rec->SetVShape(&other));
    ASSERT_EQ(VShapeIDRectAng, rec->GetVShape()->GetID());
    EXPECT_NEAR(10.0, static_cast<const VRectAng*>(rec->GetVShape())->corner2.x, 1e-12);
    EXPECT_EQ(1, rec->SetVShape(new VRectAng(0, 0, 20, 10, 0)));
}

// The paper-to-pixel matrix takes the upper-left corner of the rectangle in its own frame to (0, 0)
// and the opposite corner to (W, H), through the user-to-paper matrix when one is given.
TEST(VCImage, PaperToPixelMatrix)
{
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(VPt{100, 50}, 40, 20, VGetPi() / 6), nullptr));
    VMatrix m;
    EXPECT_EQ(0, rec->GetPToImageMat(nullptr, &m));
    ASSERT_EQ(1, rec->NewImage(400, 200, 0));
    ASSERT_EQ(1, rec->GetPToImageMat(nullptr, &m));
    const double c = std::cos(VGetPi() / 6), s = std::sin(VGetPi() / 6);
    struct Row {
        double x, y, px, py;
    } rows[] = {
        {100 - 20 * s, 50 + 20 * c, 0, 0},
        {100 + 40 * c, 50 + 40 * s, 400, 200},
        {100, 50, 0, 200},
        {100 + 40 * c - 20 * s, 50 + 40 * s + 20 * c, 400, 0},
    };
    for (const Row& r : rows) {
        double x = r.x, y = r.y;
        m.ConvXY(&x, &y);
        EXPECT_NEAR(r.px, x, 1e-9);
        EXPECT_NEAR(r.py, y, 1e-9);
    }
    VGMatrix u;
    u.Scale(2.0);
    ASSERT_EQ(1, rec->GetPToImageMat(&u, &m));
    double x = 200, y = 100;
    m.ConvXY(&x, &y);
    EXPECT_NEAR(0, x, 1e-9);
    EXPECT_NEAR(200, y, 1e-9);
}

// The box is the drawing area's when there is one.
TEST(VCImage, BoxFromAreaOrPlace)
{
    std::unique_ptr<VCImage> rec(PlacedImage(10, 5));
    VRect r;
    ASSERT_EQ(1, rec->GetRect().Get(&r));
    EXPECT_NEAR(10.0, r.GetDx(), 1e-3);
    rec->SetDrawArea(new VRect(2, 1, 4, 3));
    ASSERT_EQ(1, rec->GetRect().Get(&r));
    EXPECT_NEAR(2.0, r.GetLeft(), 1e-3);
    EXPECT_NEAR(4.0, r.GetRight(), 1e-3);
}

// Copies are independent: their own backing file, area and parameters.
TEST(VCImage, CloneCopiesEverything)
{
    ImageFolder dir;
    std::unique_ptr<VCImage> rec(PlacedImage(8, 8));
    ASSERT_EQ(1, rec->ReadImage(dir.Save(GradientImage(8, 8), "a.png", "PNG")));
    rec->SetDrawArea(new VRect(0, 0, 2, 2));
    std::unique_ptr<VCImage> copy(static_cast<VCImage*>(rec->Clone()));
    ASSERT_NE(nullptr, copy);
    const QString fa = static_cast<VImageBitmap*>(rec->GetBitmap())->file;
    const QString fb = static_cast<VImageBitmap*>(copy->GetBitmap())->file;
    EXPECT_NE(fa, fb);
    EXPECT_EQ(FileBytes(fa), FileBytes(fb));
    EXPECT_TRUE(SamePixels(PixelsOf(*rec), PixelsOf(*copy)));
    EXPECT_NE(rec->GetDrawArea(), copy->GetDrawArea());
    EXPECT_NE(rec->GetImagePrm(), copy->GetImagePrm());
    rec.reset();
    EXPECT_FALSE(QFile::exists(fa));
    EXPECT_TRUE(QFile::exists(fb));
    // An in-memory bitmap is copied in memory.
    ASSERT_EQ(1, copy->NewImage(3, 3, 1));
    std::unique_ptr<VCImage> mono(static_cast<VCImage*>(copy->Clone()));
    EXPECT_EQ(1, mono->GetBitsPixel());
    EXPECT_TRUE(static_cast<VImageBitmap*>(mono->GetBitmap())->file.isEmpty());
}

// Deleted under undo, the record keeps its image in a file and not in memory; undo brings the
// pixels back; the parameters and area changes undo too.
TEST(VCImage, UndoKeepsTheImageInItsFile)
{
    VCCdb cdb;
    VGdbUndo undo;
    cdb.SetUndo(&undo, 1);
    VCGrp* grp = VCGrpClone();
    cdb.AddData(grp);
    VCImage* rec = PlacedImage(6, 4);
    ASSERT_EQ(1, rec->NewImage(6, 4, 0));
    rec->SetPixel(1, 1, RGB(200, 100, 50));
    grp->AddData(rec);

    undo.Begin("削除");
    grp->DelData(rec);
    undo.End();
    auto* bmp = static_cast<VImageBitmap*>(rec->GetBitmap());
    ASSERT_NE(nullptr, bmp);
    EXPECT_TRUE(bmp->image.isNull());
    EXPECT_TRUE(QFile::exists(bmp->file));
    undo.ExecuteUndo(nullptr);
    EXPECT_EQ(RGB(200, 100, 50), rec->GetPixel(1, 1));
    EXPECT_EQ(1, grp->GetDataNum());

    VCImagePrm* prm = VCImagePrmClone(rec->GetImagePrm());
    prm->flags = VCIMAGEPRM_CHGA;
    undo.Begin("表示");
    rec->SetImagePrm(prm);
    rec->SetDrawArea(new VRect(0, 0, 1, 1));
    undo.End();
    EXPECT_EQ(VCIMAGEPRM_CHGA, rec->GetImagePrm()->flags);
    undo.ExecuteUndo(nullptr);
    EXPECT_EQ(VCIMAGEPRM_FRAME, rec->GetImagePrm()->flags);
    EXPECT_EQ(nullptr, rec->GetDrawArea());
    undo.ExecuteRedo(nullptr);
    EXPECT_EQ(VCIMAGEPRM_CHGA, rec->GetImagePrm()->flags);
    ASSERT_NE(nullptr, rec->GetDrawArea());
}

// Lines and points drawn into the pixels, in colour images and in 1-bit images (nearest palette
// colour).
TEST(VCImage, DrawingIntoThePixels)
{
    std::unique_ptr<VCImage> rec(PlacedImage(10, 10));
    EXPECT_EQ(0, VCImageDrawLine(rec.get(), CPoint(0, 0), CPoint(5, 0), 1, RGB(255, 0, 0)));
    ASSERT_EQ(1, rec->NewImage(10, 10, 0));
    EXPECT_EQ(1, VCImageDrawLine(rec.get(), CPoint(1, 2), CPoint(8, 2), 1, RGB(255, 0, 0)));
    EXPECT_EQ(RGB(255, 0, 0), rec->GetPixel(4, 2));
    EXPECT_EQ(RGB(0, 0, 0), rec->GetPixel(4, 3));
    EXPECT_EQ(1, VCImageDrawPt(rec.get(), CPoint(5, 6), 3, RGB(0, 255, 0)));
    EXPECT_EQ(RGB(0, 255, 0), rec->GetPixel(4, 5));
    EXPECT_EQ(RGB(0, 255, 0), rec->GetPixel(6, 7));
    EXPECT_EQ(RGB(0, 0, 0), rec->GetPixel(8, 6));
    const CPoint run[] = {CPoint(0, 9), CPoint(9, 9), CPoint(9, 0)};
    EXPECT_EQ(0, VCImageDrawPolyline(rec.get(), 0, run, 1, RGB(0, 0, 255)));
    EXPECT_EQ(1, VCImageDrawPolyline(rec.get(), 3, run, 1, RGB(0, 0, 255)));
    EXPECT_EQ(RGB(0, 0, 255), rec->GetPixel(9, 4));
    EXPECT_EQ(1, VCImageDrawLine(rec.get(), CPoint(-50, -50), CPoint(-40, -40), 1, RGB(9, 9, 9)));

    ASSERT_EQ(1, rec->NewImage(10, 10, 1));
    EXPECT_EQ(1, VCImageDrawLine(rec.get(), CPoint(0, 5), CPoint(9, 5), 1, RGB(250, 250, 250)));
    EXPECT_EQ(RGB(255, 255, 255), rec->GetPixel(3, 5));
    EXPECT_EQ(1, rec->SetPixel(3, 5, RGB(10, 10, 10)));
    EXPECT_EQ(RGB(0, 0, 0), rec->GetPixel(3, 5));
    EXPECT_EQ(0, rec->SetPixel(10, 5, RGB(10, 10, 10)));
}

// A page holding an image record and an embedded-object record saves and loads through the root.
TEST(VCImage, TreeWithImageAndObjectSavesAndLoads)
{
    ImageFolder dir;
    VCCdb cdb;
    VCGrp* grp = VCGrpClone();
    cdb.AddData(grp);
    VCImage* img = PlacedImage(20, 10);
    ASSERT_EQ(1, img->ReadImage(dir.Save(GradientImage(20, 10), "a.png", "PNG")));
    grp->AddData(img);
    VCOle* ole = VCOleClone(nullptr, nullptr);
    ASSERT_EQ(1, ole->CreateOle(VPt{5, 5}, dir.Write("memo text", "note.txt"), 0, 1));
    grp->AddData(ole);
    VCElm* line = VCElmClone(new VRect(0, 0, 1, 1), nullptr);
    grp->AddData(line);

    const Bytes bytes = WriteBytes(cdb);
    VCCdb back;
    CMemFile f = MemOf(bytes);
    ASSERT_EQ(1, back.Read(&f, nullptr));
    auto* g = static_cast<VCGrp*>(back.GetData(0));
    ASSERT_NE(nullptr, g);
    ASSERT_EQ(3, g->GetDataNum());
    ASSERT_EQ(VGDBID_IMAGE, g->GetData(0)->GetID());
    ASSERT_EQ(VGDBID_OLE, g->GetData(1)->GetID());
    EXPECT_EQ(VGDBID_ELM, g->GetData(2)->GetID());
    auto* img2 = static_cast<VCImage*>(g->GetData(0));
    EXPECT_TRUE(SamePixels(PixelsOf(*img), PixelsOf(*img2)));
    auto* ole2 = static_cast<VCOle*>(g->GetData(1));
    ASSERT_NE(nullptr, ole2->GetItem());
    EXPECT_EQ(QByteArray("memo text"), ole2->GetItem()->GetData());
    EXPECT_EQ(CString("note.txt"), ole2->GetItem()->GetName());
    EXPECT_EQ(bytes, WriteBytes(back));
}
