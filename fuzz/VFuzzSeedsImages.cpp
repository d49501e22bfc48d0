// The seeds of image files as image records take them: a georeferenced TIFF and a JPEG with their
// tags through the program's own tag writer, and pictures as other programs put them on the
// clipboard.

#include "VFuzzSeeds.h"

#include "VCImageTag.h"
#include "VImageBitmap.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <vector>

namespace vseed {

void ImageFiles()
{
    VImageBitmap bmp(QImage(16, 8, QImage::Format_RGB888));
    bmp.image.fill(Qt::gray);
    VCImageTag tag;
    tag.SetBitmap(&bmp);
    tag.AddDataText(270, 2, "sheet 1");
    tag.AddDataText(271, 2, "Alvane");
    const std::vector<double> scale = {0.5, 0.25, 0.0}, tie = {0, 0, 0, -10000, 20000, 0};
    tag.AddDataPtr(33550, 12, const_cast<double*>(scale.data()), static_cast<unsigned long>(scale.size() * 8));
    tag.AddDataPtr(33922, 12, const_cast<double*>(tie.data()), static_cast<unsigned long>(tie.size() * 8));
    const std::vector<unsigned short> keys = {1, 1, 0, 3, 1024, 0, 1, 1, 1025, 0, 1, 1, 3072, 0, 1, 2451};
    tag.AddDataPtr(34735, 3, const_cast<unsigned short*>(keys.data()), static_cast<unsigned long>(keys.size() * 2));
    for (const char* name : {"geo.tif", "tags.jpg"}) {
        const CString path = Scratch(name);
        if (tag.Write(path)) PutFile("image_tags", name, path);
    }
    Put("image_tags", "plain.png", Png(5, 4));
}

// Pictures as other programs put them on the clipboard: PNG, BMP and JPEG, one with its
// resolution, one with an alpha channel.
void ClipImages()
{
    QImage img(12, 9, QImage::Format_ARGB32);
    img.fill(qRgba(40, 120, 200, 128));
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(5906);
    for (const char* format : {"png", "bmp", "jpeg"}) {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        QImageWriter(&buf, format).write(img);
        Put("clipimage", (QByteArray("picture.") + format).constData(), out);
    }
    Put("clipimage", "plain.png", Png(5, 4));
}

} // namespace vseed
