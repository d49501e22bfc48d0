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
class QImageReader;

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
    // The pixels were left undecoded because the drawing's decode budget had run out; the image
    // shows as its frame and its bytes are kept as they came.
    bool overBudget = false;
    // The pixels are more than one image may take (kVImagePerImageBytes): never decoded.
    bool overLimit = false;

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

// The decoded pixels that one drawing (or parts file) may hold at once, counted in the decoder's
// format from each image's header: a damaged or hostile file of several huge images would
// otherwise take the program to several gigabytes while it opens.
constexpr qint64 kVImageDrawingBudget = 512LL * 1024 * 1024;

// While one lives, every decode on this thread draws on its budget; an image that does not fit
// what remains is left undecoded (marked overBudget). A scope opened inside another draws on the
// outermost one's budget (its own amount is then not used), so a caller reading several drawings
// at once can bound them together.
class VImageDecodeBudget {
public:
    explicit VImageDecodeBudget(qint64 bytes = kVImageDrawingBudget);
    VImageDecodeBudget(const VImageDecodeBudget&) = delete;
    VImageDecodeBudget& operator=(const VImageDecodeBudget&) = delete;
    ~VImageDecodeBudget();

    // What remains of the budget this scope draws on.
    qint64 Left() const;
    // Images left undecoded under this scope.
    int Skipped() const { return m_skipped; }

    // The active scope of this thread, or null.
    static VImageDecodeBudget* Active();

private:
    friend QImage VImageDecodeWithin(QImageReader& reader, bool* overBudget, qint64 perImage, bool* overLimit);
    qint64 m_left = 0;
    int m_skipped = 0;
    VImageDecodeBudget* m_outer = nullptr;
};

// The most one image record's pixels may take, whatever the budget: orthophotos of a whole sheet
// run to several hundred megabytes.
constexpr qint64 kVImagePerImageBytes = 1024LL * 1024 * 1024;

// Reads the image of a reader set up by the caller within perImage bytes and the active budget;
// a TIFF file that Qt's reader cannot decode is decoded by libtiff. A null image with *overBudget
// set means the budget, not the bytes, refused it; with *overLimit set, the image is larger than
// perImage, and under a budget it counts as skipped (and *overBudget is set) too.
QImage VImageDecodeWithin(QImageReader& reader, bool* overBudget = nullptr, qint64 perImage = kVImagePerImageBytes,
                          bool* overLimit = nullptr);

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
