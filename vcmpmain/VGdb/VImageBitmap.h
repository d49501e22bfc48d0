#pragma once
// The bitmap object that image records own and that crosses library boundaries as an untyped
// pointer: the decoded pixels, the property tags of the file they came from, and the private file
// that backs them, which goes with the object.

#include "CString.h"
#include "VTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

// One property tag: its id, its TIFF field type (1 to 10) and its values, little-endian.
struct VImageProp {
    unsigned id = 0;
    unsigned type = 0;
    std::vector<BYTE> value;
};

class VImageBitmap {
public:
    VImageBitmap() = default;
    explicit VImageBitmap(QImage img) : image(std::move(img)) {}
    VImageBitmap(const VImageBitmap&) = delete;
    VImageBitmap& operator=(const VImageBitmap&) = delete;
    // Removes the backing file with the object.
    virtual ~VImageBitmap();

    // Null while the pixels are not in memory or did not decode.
    QImage image;
    std::vector<VImageProp> props;
    // The private file that backs the pixels, empty for a bitmap that lives only in memory.
    QString file;

    int IsImage() const { return image.isNull() ? 0 : 1; }
    // Deletes the backing file now and forgets it.
    void DropFile();
    const VImageProp* FindProp(unsigned id) const;
    VImageProp* FindProp(unsigned id);
};

// Decodes the file into bmp, by its content whatever its name says, replacing pixels and tags.
// The pixels stay null when the bytes do not decode; the tags of TIFF and JPEG files are read
// either way.
void VImageBitmapDecode(VImageBitmap* bmp, const QString& path);

// The pixel formats kept in memory: 1-bit indexed, 8-bit indexed or grey, 24-bit RGB, and 32-bit
// ARGB for images with alpha.
QImage VImageNormalise(const QImage& img);

// The MIME type that a file name's extension selects; "image/bmp" for any other or none.
QByteArray VImageMimeOfPath(const CString& path);
// Encodes with the encoder of that MIME type; 0 when there is none or encoding fails.
int VImageEncode(const QImage& img, const QByteArray& mime, QIODevice* device);
// Encodes into a file, chosen by its extension; with tags, they are written where the format
// holds them (TIFF fields, the EXIF block of JPEG files). 1 on success.
int VImageBitmapSave(const VImageBitmap& bmp, const QString& path, int withTags);

// Tags of a TIFF file (its first directory with its EXIF and GPS directories) or a JPEG file.
void VImageReadTags(const QString& path, std::vector<VImageProp>* props);
// Adds the tags to a TIFF or JPEG file written by VImageEncode; 1 when the file took them.
int VImageWriteTags(const QString& path, const QByteArray& mime, const std::vector<VImageProp>& props);
// Bytes per value of a field type, 0 outside 1 to 10.
int VImagePropTypeSize(unsigned type);
