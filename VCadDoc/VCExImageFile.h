#pragma once
// Raster image files of the drawing: records drawn into a bitmap and saved in the format the
// file's extension names (BMP, JPEG, TIFF, GIF, PNG) with the resolution asked, bitmaps saved and
// read, and the pixel size that fits a paper area under a maximum. Bitmaps are QImage values; a
// packed device-independent bitmap is its bytes (header, colour table, bits).

#include "CRect.h"
#include "CSize.h"
#include "CString.h"
#include "VTypes.h"

#include <QImage>

#include <cstddef>

class CDC;
class VCBuff;
class VCadDraw;
class VMatrix;
class VRect;

// The largest side the raster image commands ask for.
constexpr int VCEX_IMAGE_MAX_DOT = 30000;

// "jpeg", "tiff", "gif", "png" or "bmp" by the text after the path's last dot.
const char* VCExImageFormatOf(const CString& path);

// Always 1. res in/out (null: the screen's); out receives the pixel size.
int VCExGetPRectToScreenDotSize(const VRect& area, CSize* out, CSize* res, int maximum);

// The records drawn fitted into the area; pixel size null: the area at the screen's resolution.
int VCExCreateImageFile(const CString& path, const VRect& area, VCadDraw* draw, const VCBuff* recs, const CSize* size,
                        const CSize* res);
int VCExCreateImageFile(const CString& path, VCadDraw* draw, const VCBuff* recs, const CSize* size, const CSize* res);
// One paper unit a pixel, the area's centre at the bitmap's centre.
int VCExCreateImageFileCenter(const CString& path, const VRect& area, VCadDraw* draw, const VCBuff* recs,
                              const CSize* size, const CSize* res);
int VCExCreateImageFileCenter(const CString& path, VCadDraw* draw, const VCBuff* recs, const CSize* size,
                              const CSize* res);
// What the composite image export reports to and asks of its progress window.
class VCExImageProgress {
public:
    virtual ~VCExImageProgress() = default;
    virtual void SetRange(int range) = 0;
    virtual void SetPos(int pos, const CString& message) = 0;
    virtual bool IsStopped() = 0;
};

// As VCExCreateImageFile, then the list drawn again once per pass with the images' drawing areas
// scaled by factor about their centres (compounding); the images get their areas back after.
int VCExCreateImageFileGouseiR(const CString& path, const VRect& area, VCadDraw* draw, const VCBuff* recs, int passes,
                               const double& factor, const CSize* size, const CSize* res);
// The same with a progress window (may be null); -1, and no file, when the user stopped it.
int VCExCreateImageFileGouseiR2(const CString& path, const VRect& area, VCadDraw* draw, const VCBuff* recs, int passes,
                                const double& factor, const CSize* size, const CSize* res, VCExImageProgress* progress);
// Saves a bitmap; the caller keeps it.
int VCExCreateImageFile(const CString& path, const QImage& bitmap, const CSize* res);
// Saves a packed bitmap of size bytes; a header, table or bits that do not fit are refused.
int VCExCreateImageFile(const CString& path, const BYTE* packed, std::size_t size, const CSize* res);
// A packed bitmap decoded; null when it is damaged or does not fit its bytes.
QImage VCExPackedDibToImage(const BYTE* packed, std::size_t size);
// Null when the file does not decode.
QImage VCExReadImageFile(const CString& path);
// mode 0 centred unscaled (rect's left/top moved in), 1 stretched, 2 fitted keeping the aspect.
void VCExDrawHBITMAP(CDC* dc, const QImage& bitmap, CRect& rect, int mode);

// The records drawn through paperToPixel onto a white bitmap of the size (renderer flags set and
// restored); null when the bitmap cannot be allocated.
QImage VCExDrawRecordsImage(VCadDraw* draw, const VCBuff* recs, const VMatrix& paperToPixel, const CSize& size,
                            WORD flags);
