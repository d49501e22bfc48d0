#include "VImageBitmap.h"

#include "VTextCodec.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

VImageBitmap::~VImageBitmap()
{
    DropFile();
}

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

void VImageBitmapDecode(VImageBitmap* bmp, const QString& path)
{
    if (!bmp) return;
    bmp->image = QImage();
    bmp->props.clear();
    QImageReader reader(path);
    // Backing files are all named .tif, so the bytes decide.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    // Orthophotos of a whole sheet run to several hundred megabytes.
    reader.setAllocationLimit(1024);
    bmp->image = VImageNormalise(reader.read());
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
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) return 0;
    if (withTags && !bmp.props.empty()) VImageWriteTags(path, mime, bmp.props);
    return 1;
}
