// Image files of the drawing: the pixel size under a maximum, the five formats read back with the
// size and resolution asked (TIFF also by libtiff's own tiffinfo), packed bitmaps and placement.

#include "VCExImageFile.h"
#include "CDC.h"
#include "CGdiObject.h"
#include "VCBuff.h"
#include "VCImage.h"
#include "VCadDocTestUtil.h"
#include "VCadDraw.h"
#include "VGdbAttr.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VTextCodec.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VCExImageFileTest, PixelSizeUnderAMaximum)
{
    struct Case {
        double w, h;
        int max;
        int px, py, dpi;
    } const cases[] = {
        {200, 100, 30000, 755, 377, 96},
        {200, 100, 500, 251, 125, 32},   // 96 and 72 dpi are too wide
        {10, 50000, 30000, 5, 30000, 1}, // only the height rule applies
        {500000, 10, 1000, 1000, 0, 1},  // too wide even at 8 dpi
    };
    for (const Case& c : cases) {
        // The resolution goes in as the wish, 96 dpi, and comes back as the one used.
        CSize out, res(96, 96);
        EXPECT_EQ(VCExGetPRectToScreenDotSize(VRect(0, 0, c.w, c.h), &out, &res, c.max), 1);
        EXPECT_EQ(out.cx, c.px) << c.w << "x" << c.h;
        EXPECT_EQ(out.cy, c.py) << c.w << "x" << c.h;
        EXPECT_EQ(res.cx, c.dpi) << c.w << "x" << c.h;
        EXPECT_EQ(res.cy, c.dpi) << c.w << "x" << c.h;
    }
}

TEST(VCExImageFileTest, FormatByExtension)
{
    // Case does not matter, and an unknown or absent extension means bmp. In the last name the dot
    // belongs to the directory, so it must not count as the start of an extension.
    const std::pair<const char*, const char*> cases[] = {{"a.JPG", "jpeg"},  {"a.jpeg", "jpeg"}, {"a.tif", "tiff"},
                                                         {"a.TIFF", "tiff"}, {"a.gif", "gif"},   {"a.png", "png"},
                                                         {"a", "bmp"},       {"a.xyz", "bmp"},   {"dir.v/a", "bmp"}};
    for (const auto& c : cases) EXPECT_STREQ(VCExImageFormatOf(c.first), c.second) << c.first;
}

TEST(VCExImageFileTest, DrawingInAllFormatsReadsBackWithSizeAndResolution)
{
    TestTree tree;
    VCBuff recs;
    recs.Add(tree.Add(new VLine(VPt{0, 0}, VPt{100, 50})));
    VGdbAttr attr;
    attr.AddPen();
    attr.AddColor();
    attr.AddLine();
    VCadDraw draw;
    draw.SetVGdbAttr(&attr);
    QTemporaryDir dir;
    const CSize size(120, 60), res(200, 200);
    for (const char* ext : {"bmp", "jpg", "tif", "gif", "png"}) {
        const QString path = dir.filePath(QString("out.") + ext);
        ASSERT_EQ(VCExCreateImageFile(VFromQString(path), &draw, &recs, &size, &res), 1) << ext;
        QImageReader reader(path);
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << ext;
        EXPECT_EQ(img.width(), 120) << ext;
        EXPECT_EQ(img.height(), 60) << ext;
        // GIF has no field for the resolution, so only its pixel size is checked. For the others
        // the tolerance allows for rounding in the file: 200 dpi is 7874.02 dots per metre, stored
        // by some formats as a whole number.
        if (std::string(ext) != "gif") {
            EXPECT_NEAR(img.dotsPerMeterX() * 0.0254, 200.0, 0.6) << ext;
        }
        // The line runs corner to corner, so the picture is not blank.
        int dark = 0;
        // Pixels darker than mid-grey are counted instead of exact black, since JPEG is lossy and
        // may shift the colours.
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y) dark += qGray(img.pixel(x, y)) < 128;
        EXPECT_GT(dark, 50) << ext;
    }
    QProcess tiffinfo;
    tiffinfo.start("tiffinfo", {dir.filePath("out.tif")});
    // This also fails when tiffinfo cannot be started, so the program must be on the path.
    ASSERT_TRUE(tiffinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(tiffinfo.readAllStandardOutput());
    EXPECT_TRUE(info.contains("Image Width: 120 Image Length: 60")) << info.toStdString();
    EXPECT_TRUE(info.contains("Resolution: 200, 200 pixels/inch")) << info.toStdString();
    // Records without extent give no file.
    VCBuff none;
    EXPECT_EQ(VCExCreateImageFile(VFromQString(dir.filePath("none.png")), &draw, &none, &size, &res), 0);
}

TEST(VCExImageFileTest, TooLargeBitmapIsRefusedWithAMessage)
{
    TestTree tree;
    VCBuff recs;
    recs.Add(tree.Add(new VLine(VPt{0, 0}, VPt{100, 50})));
    VCadDraw draw;
    CString said;
    // The handler answers in place of a dialog and keeps the text. It captures a local by
    // reference, so the old handler has to be back before this test returns.
    auto old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        said = r.text;
        return IDOK;
    });
    const CSize size(30000, 30000);
    QTemporaryDir dir;
    // An EXPECT, not an ASSERT: a failure here must still reach the line that restores the
    // handler. The size asked for is 900 million pixels.
    EXPECT_EQ(VCExCreateImageFile(VFromQString(dir.filePath("big.png")), &draw, &recs, &size, nullptr), 0);
    VSetMessageBoxHandler(old);
    EXPECT_FALSE(said.IsEmpty());
}

// The 56 bytes are a 40-byte header, two 4-byte colour entries and two rows of bits, each padded
// to 4 bytes. The colour count in the header stays 0.
TEST(VCExImageFileTest, PackedBitmaps)
{
    // A 2 x 2 one-bit bitmap claiming no table entries: two are read whatever the header says.
    std::vector<BYTE> dib(40 + 8 + 8, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&dib[at], &v, 4); };
    put32(0, 40);
    put32(4, 2);
    put32(8, 2);
    dib[12] = 1;
    dib[14] = 1;
    put32(44, 0x00FFFFFF); // entry 1 white, entry 0 black
    // The highest bit is the leftmost pixel, so 0x80 gives indices 1, 0. A positive height stores
    // the bottom row first, which is why these bits are read back at y = 1.
    dib[48] = 0x80;        // bottom row: white, black
    const QImage img = VCExPackedDibToImage(dib.data(), dib.size());
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixelColor(0, 1), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::black));
    // Bits cut short, or a header larger than the data, are refused.
    EXPECT_TRUE(VCExPackedDibToImage(dib.data(), dib.size() - 1).isNull());
    // A header size of 4000 reaches far past the 56 bytes present, so it must be checked before
    // anything behind the header is read.
    put32(0, 4000);
    EXPECT_TRUE(VCExPackedDibToImage(dib.data(), dib.size()).isNull());
}

TEST(VCExImageFileTest, PlacementModes)
{
    QImage bmp(100, 40, QImage::Format_RGB32);
    bmp.fill(Qt::red);
    CDC mem;
    CBitmap target;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(target.CreateBitmap(200, 200));
    mem.SelectObject(&target);
    CRect r(0, 0, 105, 40);
    VCExDrawHBITMAP(&mem, bmp, r, 0);
    // Mode 0 keeps the bitmap's size and centres it: (105 - 100) / 2 = 2 in whole numbers. The
    // rectangle passed in is changed to the place used, and column 1 stays unpainted.
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(target.GetImage()->pixelColor(2, 10), QColor(Qt::red));
    EXPECT_NE(target.GetImage()->pixelColor(1, 10), QColor(Qt::red));
    // Fitted: 100 x 40 into 50 x 50 is 50 x 20 about the centre.
    CRect fit(100, 100, 150, 150);
    VCExDrawHBITMAP(&mem, bmp, fit, 2);
    EXPECT_EQ(target.GetImage()->pixelColor(125, 125), QColor(Qt::red));
    // The 20 rows start at 100 + (50 - 20) / 2 = 115, so row 112 lies inside the rectangle but
    // above the picture.
    EXPECT_NE(target.GetImage()->pixelColor(125, 112), QColor(Qt::red));
}

namespace {

// Records what the composite run reports and asks it to stop once the position reaches stopAt.
// Zero means the run is never stopped.
struct StopAt : VCExImageProgress {
    int stopAt;
    int range = 0, pos = 0;
    CString last;
    explicit StopAt(int at) : stopAt(at) {}
    void SetRange(int r) override { range = r; }
    void SetPos(int p, const CString& m) override
    {
        pos = p;
        last = m;
    }
    bool IsStopped() override { return stopAt > 0 && pos >= stopAt; }
};

} // namespace

TEST(VCExImageFileTest, CompositePassesShrinkTheImagesAndCanBeStopped)
{
    TestTree tree;
    VCImage* img = VCImageClone(new VRectAng(0.0, 0.0, 40.0, 20.0, 0.0), nullptr);
    ASSERT_EQ(img->NewImage(8, 4, 0), 1);
    tree.grp->AddData(img);
    VCBuff recs;
    recs.Add(img);
    recs.Add(tree.Add(new VLine(VPt{0, 0}, VPt{40, 20})));
    VCadDraw draw;
    QTemporaryDir dir;
    const CSize size(80, 40);
    const CString path = VFromQString(dir.filePath("composite.png"));

    StopAt all(0);
    ASSERT_EQ(VCExCreateImageFileGouseiR2(path, VRect(0, 0, 40, 20), &draw, &recs, 3, 0.8, &size, nullptr, &all), 1);
    // The run over two records, with 3 as its count argument, announces 8 steps and ends exactly
    // on the last one.
    EXPECT_EQ(all.range, 2 * 4);
    EXPECT_EQ(all.pos, 8);
    EXPECT_EQ(all.last, CString("合成中 (8 / 8)"));
    EXPECT_EQ(img->GetDrawArea(), nullptr); // the image has its own area back
    EXPECT_FALSE(VCExReadImageFile(path).isNull());

    // Stopped during the first pass: -1 and no file.
    const CString stopped = VFromQString(dir.filePath("stopped.png"));
    // The stop is asked for from the first reported position of 1 on, so work has already begun
    // when the run gives up. The result -1 keeps a stop apart from the 0 of a refused file.
    StopAt early(1);
    EXPECT_EQ(VCExCreateImageFileGouseiR2(stopped, VRect(0, 0, 40, 20), &draw, &recs, 3, 0.8, &size, nullptr, &early),
              -1);
    EXPECT_FALSE(QFile::exists(VToQString(stopped)));
    // The same image record served both runs, so leaving early must also clear the draw area set
    // for a pass; otherwise the record would keep a shrunken area.
    EXPECT_EQ(img->GetDrawArea(), nullptr);
}
