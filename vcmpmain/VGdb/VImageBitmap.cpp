#include "VImageBitmap.h"
#include "VImageTiff.h"
#include "VSaveFile.h"
#include "VTextCodec.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <climits>
#include <cmath>

VImageBitmap::~VImageBitmap() { DropFile(); }

void VImageBitmap::DropFile()
{
    if (!file.isEmpty()) QFile::remove(file);
    file.clear();
}

const VImageProp* VImageBitmap::FindProp(unsigned id) const
{
    for (const VImageProp& p : props)
        if (p.id == id) return &p;
    return nullptr;
}

VImageProp* VImageBitmap::FindProp(unsigned id)
{
    for (VImageProp& p : props)
        if (p.id == id) return &p;
    return nullptr;
}

QImage VImageNormalise(const QImage& img)
{
    if (img.isNull()) return img;
    switch (img.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB888:
    case QImage::Format_ARGB32: return img;
    case QImage::Format_MonoLSB: return img.convertToFormat(QImage::Format_Mono);
    case QImage::Format_Grayscale16: return img.convertToFormat(QImage::Format_Grayscale8);
    default: break;
    }
    return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

namespace {

thread_local VImageDecodeBudget* t_budget = nullptr;

} // namespace

VImageDecodeBudget::VImageDecodeBudget(qint64 bytes) : m_left(bytes > 0 ? bytes : 0), m_outer(t_budget)
{
    t_budget = this;
}

VImageDecodeBudget::~VImageDecodeBudget() { t_budget = m_outer; }

VImageDecodeBudget* VImageDecodeBudget::Active() { return t_budget; }

qint64 VImageDecodeBudget::Left() const
{
    const VImageDecodeBudget* root = this;
    while (root->m_outer) root = root->m_outer;
    return root->m_left;
}

QImage VImageDecodeWithin(QImageReader& reader, bool* overBudget, qint64 perImage, bool* overLimit)
{
    if (overBudget) *overBudget = false;
    if (overLimit) *overLimit = false;
    VImageDecodeBudget* budget = t_budget;
    VImageDecodeBudget* root = budget;
    while (root && root->m_outer) root = root->m_outer;
    const auto skip = [&]() {
        for (VImageDecodeBudget* b = budget; b; b = b->m_outer) ++b->m_skipped;
        if (overBudget) *overBudget = true;
    };
    qint64 limit = perImage;
    if (root) limit = std::min(limit, root->m_left);
    // The size and format from the header decide before any pixel is allocated; without a format
    // a pixel counts at four bytes, the most a decoder takes.
    const QSize size = reader.size();
    const QByteArray kind = reader.format();
    qint64 need = 0, pixels = 0;
    if (size.isValid()) {
        const QImage::Format format = reader.imageFormat();
        const int bits = format == QImage::Format_Invalid
                             ? 32
                             : std::max(1, static_cast<int>(QImage::toPixelFormat(format).bitsPerPixel()));
        // Counted in floating point first: a header may state sizes whose product overflows.
        const double bytes = std::ceil(static_cast<double>(size.width()) * bits / 32.0) * 4.0 * size.height();
        if (bytes > static_cast<double>(perImage)) {
            if (overLimit) *overLimit = true;
            // In a drawing it shows as its frame and is counted among the images the opening
            // names, as one beyond the budget is: never decoded, it must not pass unseen.
            if (budget) skip();
            return QImage();
        }
        need = static_cast<qint64>(bytes);
        pixels = static_cast<qint64>(size.width()) * size.height();
        if (need > limit) {
            if (budget) skip();
            return QImage();
        }
    }
    // Qt's own limit is in whole megabytes and counts every image at four bytes a pixel, whatever
    // its format: a grey or 1-bit image would be refused at a quarter of its size or less. It is
    // set from that count, so that only the size the header states is let through; without a size,
    // what remains. An image of unknown size with under one megabyte left is not decoded.
    constexpr qint64 kMB = 1024 * 1024;
    const qint64 qtCount = std::max(need, 4 * pixels);
    const qint64 mb = qtCount > 0 ? (qtCount + kMB - 1) / kMB : limit / kMB;
    if (mb < 1) {
        if (budget) skip();
        return QImage();
    }
    // The limit is the reader class's, not this reader's: it is put back for every later decode.
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(static_cast<int>(std::min<qint64>(mb, INT_MAX)));
    QImage img = VImageNormalise(reader.read());
    QImageReader::setAllocationLimit(before);
    // Qt's reader refuses some files that libtiff reads, such as tiled ones whose tile is larger
    // than the image.
    if (img.isNull() && kind == "tiff" && !reader.fileName().isEmpty())
        img = VImageNormalise(VImageTiffDecode(reader.fileName(), limit));
    // Charged as counted, so what a drawing may hold does not hang on the formats of its images.
    if (root && !img.isNull())
        root->m_left = std::max<qint64>(0, root->m_left - std::max<qint64>(need, img.sizeInBytes()));
    return img;
}

void VImageBitmapDecode(VImageBitmap* bmp, const QString& path)
{
    if (!bmp) return;
    bmp->image = QImage();
    bmp->props.clear();
    bmp->overBudget = false;
    bmp->overLimit = false;
    QImageReader reader(path);
    // Backing files are all named .tif, so the bytes decide.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    bmp->image = VImageDecodeWithin(reader, &bmp->overBudget, kVImagePerImageBytes, &bmp->overLimit);
    VImageReadTags(path, &bmp->props);
}

QByteArray VImageMimeOfPath(const CString& path)
{
    const int dot = path.ReverseFind('.');
    if (dot < 0) return "image/bmp";
    CString ext = path.Mid(dot + 1);
    ext.MakeLower();
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "tif" || ext == "tiff") return "image/tiff";
    if (ext == "gif") return "image/gif";
    if (ext == "png") return "image/png";
    return "image/bmp";
}

int VImageEncode(const QImage& img, const QByteArray& mime, QIODevice* device)
{
    if (img.isNull() || !device) return 0;
    QByteArray format;
    for (const QByteArray& m : QImageWriter::supportedMimeTypes()) {
        if (m.compare(mime, Qt::CaseInsensitive) != 0) continue;
        const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(m);
        if (!formats.isEmpty()) format = formats.first();
        break;
    }
    if (format.isEmpty()) return 0;
    QImageWriter writer(device, format);
    return writer.write(img) ? 1 : 0;
}

int VImageBitmapSave(const VImageBitmap& bmp, const QString& path, int withTags)
{
    if (!bmp.IsImage()) return 0;
    const QByteArray mime = VImageMimeOfPath(VFromQString(path));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !VImageEncode(bmp.image, mime, &buffer)) return 0;
    }
    // The finished file replaces the old one in one step, so a failed save leaves it intact.
    if (!VSaveFileBytes(VPathFromNative(QFile::encodeName(path).toStdString()), bytes.constData(),
                        static_cast<size_t>(bytes.size())))
        return 0;
    if (withTags && !bmp.props.empty()) VImageWriteTags(path, mime, bmp.props);
    return 1;
}
