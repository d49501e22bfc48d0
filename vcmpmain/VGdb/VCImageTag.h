#pragma once
// The property tags of an image (TIFF fields, EXIF camera data, GPS data) read and written through
// a bitmap object, with their values as texts and as Japanese display text; and the placement of
// an image record by the GeoTIFF tags of its own bitmap.

#include "CString.h"
#include "CStringArray.h"

#include <vector>

class VCImage;
class VGMatrix;
class VImageBitmap;

class VCImageTag {
public:
    VCImageTag();
    VCImageTag(const VCImageTag&) = delete;
    VCImageTag& operator=(const VCImageTag&) = delete;
    virtual ~VCImageTag();

    // Opens the file as a bitmap of its own; 1 also for a file that does not decode (every query
    // then finds nothing but what its tags hold).
    int Read(const CString& path);
    // Encodes the bitmap with its tags, the encoder chosen by the extension.
    int Write(const CString& path);
    // Borrows a bitmap object (a VImageBitmap).
    void SetBitmap(void* bitmap);
    void Flush();

    unsigned GetWidth() const;
    unsigned GetHeight() const;
    unsigned GetDataCnt() const;
    int GetDataIdAll(unsigned count, unsigned* ids) const;
    // Appends the tag's values as texts and sets its type; 1 when a text was appended.
    int GetData(unsigned id, unsigned* type, CStringArray* values) const;
    // A value text as a number: "n/d" gives the quotient, 0 when either part is zero.
    double GetStrToDobule(const CString& text) const;
    CString GetTitle(unsigned id) const;
    // The tag's value as display text; 1 when the tag has a value.
    int GetDataText(unsigned id, CString* text) const;
    int AddDataText(unsigned id, unsigned type, const CString& text);
    int AddDataPtr(unsigned id, unsigned type, void* data, unsigned long length);
    // Always 0.
    int RemoveData(unsigned id);
    // The numbers of a tag's values, empty when it has none: the floating values of the GeoTIFF
    // tags as stored, every other value through GetStrToDobule.
    std::vector<double> Numbers(unsigned id) const;

private:
    VImageBitmap* m_bmp = nullptr;
    bool m_own = false;
    // An opened file's pixel size and path; its pixels are decoded only when they are written.
    unsigned m_width = 0;
    unsigned m_height = 0;
    CString m_path;
};

// 1 when the file carries georeferencing tags: tie points with four whole groups or with a pixel
// scale of three values, or a transformation matrix of sixteen values.
int VCImageIsGeoTiff(const CString& path);
// The matrix that takes the image's placing rectangle to user coordinates, from the GeoTIFF tags
// of its bitmap; 0 when no rule applies.
int VCImageGetGeoTiffPos(VCImage* image, VGMatrix* out);
