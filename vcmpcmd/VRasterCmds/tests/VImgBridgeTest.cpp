// The pixels between records and the filters: encoders by extension, the 1-bit and 8-bit
// converters' thresholds and palettes, the binary load, and resolution carried to a replacement.

#include "VImgBridge.h"
#include "VCImage.h"
#include "VImageBitmap.h"
#include "VRectAng.h"
#include "VTextCodec.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace {

QByteArray Head(const QString& path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

VCImage* Record(const QImage& img)
{
    VCElmAttr attr;
    VCImage* rec = VCImageClone(new VRectAng(0, 0, 10, 10, 0), &attr);
    delete static_cast<VImageBitmap*>(rec->AttachBitmap(new VImageBitmap(img)));
    return rec;
}

} // namespace

TEST(VImgBridge, EncoderFollowsTheLastExtension)
{
    QTemporaryDir dir;
    VImageBitmap bmp(QImage(8, 4, QImage::Format_RGB888));
    bmp.image.fill(Qt::gray);
    struct Row {
        const char* name;
        QByteArray magic;
    } rows[] = {
        {"a.JPEG", QByteArray("\xFF\xD8\xFF", 3)},
        {"b.TIF", QByteArray("II*\0", 4)},
        {"c.x.png", QByteArray("\x89PNG", 4)},
        {"noext", QByteArray("BM")},
        {"e.xyz", QByteArray("BM")},
    };
    for (const Row& r : rows) {
        const QString path = dir.filePath(r.name);
        ASSERT_EQ(1, VImgSaveBitmap(VFromQString(path), &bmp)) << r.name;
        EXPECT_EQ(r.magic, Head(path, r.magic.size())) << r.name;
    }
}

// 128 is dark, 129 bright, in both 1-bit converters; colour needs all three channels bright.
TEST(VImgBridge, OneBitThresholdIsAbove128)
{
    cv::Mat grey(1, 4, CV_8UC1);
    grey.at<uchar>(0, 0) = 128;
    grey.at<uchar>(0, 1) = 129;
    grey.at<uchar>(0, 2) = 0;
    grey.at<uchar>(0, 3) = 255;
    auto g = VImgIplGrayToBitmap1(grey);
    ASSERT_TRUE(g);
    EXPECT_EQ(QImage::Format_Mono, g->image.format());
    EXPECT_EQ(0, g->image.pixelIndex(0, 0));
    EXPECT_EQ(1, g->image.pixelIndex(1, 0));
    EXPECT_EQ(0, g->image.pixelIndex(2, 0));
    EXPECT_EQ(1, g->image.pixelIndex(3, 0));
    EXPECT_EQ(qRgb(255, 255, 255), g->image.color(1));

    cv::Mat colour(1, 3, CV_8UC3);
    colour.at<cv::Vec3b>(0, 0) = {128, 255, 255};
    colour.at<cv::Vec3b>(0, 1) = {129, 129, 129};
    colour.at<cv::Vec3b>(0, 2) = {255, 255, 128};
    auto c = VImgIplToBitmap1(colour);
    ASSERT_TRUE(c);
    EXPECT_EQ(0, c->image.pixelIndex(0, 0));
    EXPECT_EQ(1, c->image.pixelIndex(1, 0));
    EXPECT_EQ(0, c->image.pixelIndex(2, 0));
}

TEST(VImgBridge, EightBitHasAGreyPaletteAndColourKeepsItsOrder)
{
    cv::Mat grey(2, 3, CV_8UC1, cv::Scalar(77));
    auto g = VImgIplGrayToBitmap8(grey);
    ASSERT_TRUE(g);
    EXPECT_EQ(8, g->image.depth());
    EXPECT_EQ(qRgb(0, 0, 0), g->image.color(0));
    EXPECT_EQ(qRgb(255, 255, 255), g->image.color(255));
    EXPECT_EQ(77, g->image.pixelIndex(2, 1));

    cv::Mat colour(1, 1, CV_8UC3, cv::Scalar(10, 20, 30)); // blue, green, red
    auto c = VImgIplToBitmap24(colour);
    ASSERT_TRUE(c);
    EXPECT_EQ(qRgb(30, 20, 10), c->image.pixel(0, 0));
    EXPECT_EQ(nullptr, VImgIplToBitmap24(grey));
    EXPECT_EQ(24, VImgIplToBitmap(grey, 24)->image.depth());
}

// Grey 64 loads as 0, 65 as 255; a grey file is taken as it is, not refused.
TEST(VImgBridge, BinaryLoadThresholdsAt64)
{
    QTemporaryDir dir;
    for (QImage::Format f : {QImage::Format_Grayscale8, QImage::Format_RGB888}) {
        QImage img(2, 1, QImage::Format_Grayscale8);
        img.setPixel(0, 0, qRgb(64, 64, 64));
        img.setPixelColor(0, 0, QColor(64, 64, 64));
        img.setPixelColor(1, 0, QColor(65, 65, 65));
        const QString path = dir.filePath(QString("b%1.png").arg(int(f)));
        ASSERT_TRUE(img.convertToFormat(f).save(path, "PNG"));
        const cv::Mat m = VImgLoadBinary(VFromQString(path));
        ASSERT_FALSE(m.empty());
        ASSERT_EQ(1, m.channels());
        EXPECT_EQ(0, m.at<uchar>(0, 0));
        EXPECT_EQ(255, m.at<uchar>(0, 1));
    }
    EXPECT_TRUE(VImgLoadBinary(VFromQString(dir.filePath("missing.png"))).empty());
}

// A file whose header declares more pixels than the reader takes makes OpenCV throw: it loads as
// nothing, as any file that cannot be read does, instead of ending the program.
TEST(VImgBridge, AFileDeclaringTooManyPixelsLoadsAsNothing)
{
    QTemporaryDir dir;
    // A bitmap header of 40000 x 40000 pixels at 24 bits and no pixel data.
    QByteArray bmp(54, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int k = 0; k < 4; ++k) bmp[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 40000);
    put32(22, 40000);
    bmp[26] = 1;
    bmp[28] = 24;
    const QString path = dir.filePath("huge.bmp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bmp);
    f.close();
    EXPECT_TRUE(VImgReadFile(VFromQString(path), cv::IMREAD_COLOR).empty());
    EXPECT_TRUE(VImgLoadBinary(VFromQString(path)).empty());
}

TEST(VImgBridge, ResolutionAndPaletteGoToTheReplacement)
{
    QImage a(4, 4, QImage::Format_Mono);
    a.setColorTable({qRgb(0, 0, 255), qRgb(255, 255, 0)});
    a.setDotsPerMeterX(11811); // 300 dpi
    a.setDotsPerMeterY(11811);
    QImage b(4, 4, QImage::Format_Mono);
    b.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    b.setDotsPerMeterX(11811);
    b.setDotsPerMeterY(3937); // only vertical differs
    std::unique_ptr<VCImage> src(Record(a)), dst(Record(b));
    EXPECT_EQ(1, VImgCopyDpiPalette(src.get(), dst.get()));
    EXPECT_EQ(300, dst->GetDpiX());
    EXPECT_EQ(300, dst->GetDpiY());
    EXPECT_EQ(qRgb(0, 0, 255), static_cast<VImageBitmap*>(dst->GetBitmap())->image.color(0));

    std::unique_ptr<VCImage> colour(Record(QImage(4, 4, QImage::Format_RGB888)));
    EXPECT_EQ(0, VImgCopyDpiPalette(src.get(), colour.get()));
    EXPECT_EQ(300, colour->GetDpiY());
}

// The filters' view of a record keeps the channel order and passes a JPEG encoding on request.
TEST(VImgBridge, RecordToMatrix)
{
    QImage img(16, 16, QImage::Format_RGB888);
    img.fill(QColor(200, 100, 50));
    std::unique_ptr<VCImage> rec(Record(img));
    const cv::Mat m = VImgToMat(rec.get(), 0, 0);
    ASSERT_EQ(CV_8UC3, m.type());
    EXPECT_EQ(cv::Vec3b(50, 100, 200), m.at<cv::Vec3b>(3, 3));
    const cv::Mat j = VImgToMat(rec.get(), 0, 1);
    ASSERT_EQ(CV_8UC3, j.type());
    EXPECT_NEAR(200, j.at<cv::Vec3b>(3, 3)[2], 6);
    const cv::Mat bin = VImgToBinary(rec.get(), 0);
    EXPECT_EQ(255, bin.at<uchar>(0, 0));
}
