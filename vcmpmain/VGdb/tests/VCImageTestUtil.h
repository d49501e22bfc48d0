#pragma once
// Helpers of the image tests: image files made in a private folder, and the files of the
// folder that backs image records.

#include "CString.h"
#include "VCImage.h"
#include "VRectAng.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A small colour image whose pixels all differ: red rises along x, green along y.
inline QImage GradientImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x + y) % 256));
    return img;
}

class ImageFolder {
public:
    ImageFolder() { EXPECT_TRUE(m_dir.isValid()); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    CString CPath(const QString& name) const { return VFromQString(Path(name)); }
    // Saves img under name in the given format.
    CString Save(const QImage& img, const QString& name, const char* format)
    {
        EXPECT_TRUE(img.save(Path(name), format));
        return CPath(name);
    }
    CString Write(const QByteArray& bytes, const QString& name)
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return CPath(name);
    }

private:
    QTemporaryDir m_dir;
};

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The backing files that exist now.
inline QStringList BackingFiles() { return QDir(VGdbGetTempImagePath()).entryList(QDir::Files); }

// An image record placed at (0, 0)-(w, h) paper units, angle 0.
inline VCImage* PlacedImage(double w, double h, double angle = 0.0)
{
    VCElmAttr attr;
    return VCImageClone(new VRectAng(0, 0, w, h, angle), &attr);
}
