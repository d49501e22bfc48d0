#include "VImgBridge.h"

#include "VCExImageFile.h"
#include "VCImage.h"
#include "VImageBitmap.h"
#include "VImgLimits.h"
#include "VSaveFile.h"
#include "VTextCodec.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// 3 channels blue-green-red, or 1 channel grey, from any pixel format the records keep. Converted
// a band of rows at a time straight into the matrix: a whole converted copy beside it would take
// as much again as the matrix on the largest pictures.
cv::Mat QImageToMat(const QImage& src, int grey)
{
    if (src.isNull()) return {};
    const QImage::Format format = grey ? QImage::Format_Grayscale8 : QImage::Format_BGR888;
    const int channels = grey ? 1 : 3;
    cv::Mat m(src.height(), src.width(), grey ? CV_8UC1 : CV_8UC3);
    const size_t rowBytes = static_cast<size_t>(src.width()) * channels;
    const int band = std::max(1, static_cast<int>((size_t{16} << 20) / std::max<size_t>(rowBytes, 1)));
    for (int y = 0; y < src.height(); y += band) {
        const int n = std::min(band, src.height() - y);
        const QImage part = src.copy(0, y, src.width(), n).convertToFormat(format);
        if (part.isNull()) throw std::bad_alloc();
        for (int r = 0; r < n; ++r) std::memcpy(m.ptr<uchar>(y + r), part.constScanLine(r), rowBytes);
    }
    return m;
}

// The JPEG step the filters' pixels have always passed; a picture past the codec's side goes on
// without it, as it would come out of a lossless file.
cv::Mat JpegRoundTrip(const cv::Mat& m)
{
    if (m.empty() || m.cols > kVImgJpegSide || m.rows > kVImgJpegSide) return m;
    std::vector<uchar> bytes;
    if (!cv::imencode(".jpg", m, bytes)) return m;
    return cv::imdecode(bytes, m.channels() == 1 ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR);
}

cv::Mat Threshold64(const cv::Mat& grey)
{
    cv::Mat bin;
    if (grey.empty()) return bin;
    cv::threshold(grey, bin, 64, 255, cv::THRESH_BINARY);
    return bin;
}

std::unique_ptr<VImageBitmap> Mono(const cv::Mat& img, int channels)
{
    if (img.empty() || img.channels() != channels || img.depth() != CV_8U) return nullptr;
    QImage out(img.cols, img.rows, QImage::Format_Mono);
    if (out.isNull()) return nullptr;
    out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    out.fill(0);
    for (int y = 0; y < img.rows; ++y) {
        const uchar* s = img.ptr<uchar>(y);
        uchar* d = out.scanLine(y);
        for (int x = 0; x < img.cols; ++x) {
            bool bright = true;
            for (int c = 0; c < channels; ++c) bright = bright && s[x * channels + c] > 128;
            if (bright) d[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
        }
    }
    return std::make_unique<VImageBitmap>(std::move(out));
}

} // namespace

int VImgSaveBitmap(const CString& path, VImageBitmap* bitmap)
{
    if (!bitmap || bitmap->image.isNull() || path.IsEmpty()) return 0;
    // Encoded first and put in place whole: a failed save keeps the old file and names its cause.
    QBuffer encoded;
    if (!encoded.open(QIODevice::WriteOnly) || !VImageEncode(bitmap->image, VImageMimeOfPath(path), &encoded)) return 0;
    const QByteArray& bytes = encoded.data();
    return VSaveFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}

int VImgSaveImage(const CString& path, VCImage* image)
{
    auto* bmp = image ? static_cast<VImageBitmap*>(image->GetBitmap()) : nullptr;
    if (!bmp || bmp->image.isNull()) return 0;
    // Qt has no GIF encoder: a GIF goes through the drawing output's own, or it could never be
    // written.
    if (std::strcmp(VCExImageFormatOf(path), "gif") == 0) return VCExCreateImageFile(path, bmp->image, nullptr);
    if (VImgSaveBitmap(path, bmp)) return 1;
    // Some encoders refuse a pixel format that the TIFF one takes; what TIFF gives back they take.
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    if (!VImageEncode(bmp->image, "image/tiff", &buf)) return 0;
    QImage back;
    if (!back.loadFromData(buf.data(), "TIFF")) return 0;
    VImageBitmap copy(VImageNormalise(back.convertToFormat(QImage::Format_RGB888)));
    return VImgSaveBitmap(path, &copy);
}

cv::Mat VImgReadFile(const CString& path, int flags)
{
    try {
        return cv::imread(VPathToNative(path), flags);
    } catch (const cv::Exception&) {
        return {};
    }
}

cv::Mat VImgLoadBinary(const CString& path)
{
    const cv::Mat loaded = VImgReadFile(path, cv::IMREAD_ANYDEPTH | cv::IMREAD_ANYCOLOR);
    if (loaded.empty()) return {};
    cv::Mat grey;
    // A grey file has one channel already; the conversion is for colour ones only.
    if (loaded.channels() == 3)
        cv::cvtColor(loaded, grey, cv::COLOR_BGR2GRAY);
    else if (loaded.channels() == 4)
        cv::cvtColor(loaded, grey, cv::COLOR_BGRA2GRAY);
    else
        grey = loaded;
    if (grey.depth() != CV_8U) grey.convertTo(grey, CV_8U, grey.depth() == CV_16U ? 1.0 / 257.0 : 1.0);
    return Threshold64(grey);
}

cv::Mat VImgToMat(VCImage* image, int grey, int jpeg)
{
    auto* bmp = image ? static_cast<VImageBitmap*>(image->GetBitmap()) : nullptr;
    if (!bmp) return {};
    cv::Mat m = QImageToMat(bmp->image, grey);
    return jpeg ? JpegRoundTrip(m) : m;
}

cv::Mat VImgToBinary(VCImage* image, int jpeg)
{
    cv::Mat colour = VImgToMat(image, 0, jpeg);
    if (colour.empty()) return {};
    cv::Mat grey;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    // The colours are let go before the threshold, which works in place: at the largest sides
    // memory, not time, decides what can be filtered.
    colour.release();
    cv::threshold(grey, grey, 64, 255, cv::THRESH_BINARY);
    return grey;
}

std::unique_ptr<VImageBitmap> VImgNewBitmap24(int width, int height, cv::Mat* rows)
{
    if (width <= 0 || height <= 0) return nullptr;
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull()) return nullptr;
    auto bmp = std::make_unique<VImageBitmap>(std::move(image));
    *rows = cv::Mat(height, width, CV_8UC3, bmp->image.bits(), static_cast<size_t>(bmp->image.bytesPerLine()));
    return bmp;
}

std::unique_ptr<VImageBitmap> VImgIplToBitmap24(const cv::Mat& img)
{
    if (img.empty() || img.channels() != 3 || img.depth() != CV_8U) return nullptr;
    // Straight into the bitmap's rows: on a photograph of ten million pixels a loop here cost as
    // much as the warp before it.
    cv::Mat rows;
    std::unique_ptr<VImageBitmap> bmp = VImgNewBitmap24(img.cols, img.rows, &rows);
    if (bmp) cv::cvtColor(img, rows, cv::COLOR_BGR2RGB);
    return bmp;
}

std::unique_ptr<VImageBitmap> VImgIplToBitmap1(const cv::Mat& img) { return Mono(img, 3); }

std::unique_ptr<VImageBitmap> VImgIplGrayToBitmap1(const cv::Mat& img) { return Mono(img, 1); }

std::unique_ptr<VImageBitmap> VImgIplGrayToBitmap8(const cv::Mat& img)
{
    if (img.empty() || img.channels() != 1 || img.depth() != CV_8U) return nullptr;
    QImage out(img.cols, img.rows, QImage::Format_Indexed8);
    if (out.isNull()) return nullptr;
    QVector<QRgb> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, i, i);
    out.setColorTable(palette);
    for (int y = 0; y < img.rows; ++y) memcpy(out.scanLine(y), img.ptr<uchar>(y), static_cast<size_t>(img.cols));
    return std::make_unique<VImageBitmap>(std::move(out));
}

std::unique_ptr<VImageBitmap> VImgIplToBitmap(const cv::Mat& img, int bitsPixel)
{
    if (img.empty()) return nullptr;
    cv::Mat grey = img, colour = img;
    if (img.channels() == 3) cv::cvtColor(img, grey, cv::COLOR_BGR2GRAY);
    if (img.channels() == 1) cv::cvtColor(img, colour, cv::COLOR_GRAY2BGR);
    if (bitsPixel == 1) return VImgIplGrayToBitmap1(grey);
    if (bitsPixel == 8) return VImgIplGrayToBitmap8(grey);
    return VImgIplToBitmap24(colour);
}

int VImgCopyDpiPalette(VCImage* source, VCImage* target)
{
    auto* s = source ? static_cast<VImageBitmap*>(source->GetBitmap()) : nullptr;
    auto* t = target ? static_cast<VImageBitmap*>(target->GetBitmap()) : nullptr;
    if (!s || !t) return 0;
    if (s->image.dotsPerMeterX() != t->image.dotsPerMeterX() || s->image.dotsPerMeterY() != t->image.dotsPerMeterY()) {
        t->image.setDotsPerMeterX(s->image.dotsPerMeterX());
        t->image.setDotsPerMeterY(s->image.dotsPerMeterY());
    }
    if (source->GetBitsPixel() != 1 || target->GetBitsPixel() != 1) return 0;
    t->image.setColorTable(s->image.colorTable());
    return 1;
}
