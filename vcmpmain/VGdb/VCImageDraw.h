#pragma once
// The choices image drawing makes before it draws: which source (the bitmap or its reduced display
// copy) with which interpolation for a kind of output and a zoom, and the colour map and colour
// key that the display parameters and the mode byte ask for.

#include "VCImagePrm.h"
#include "VTypes.h"

#include <QColor>
#include <QImage>

#include <utility>
#include <vector>

class CDC;

// The kinds of output a device context stands for.
enum VCImageOutput : int {
    VCIMAGEOUT_MAPPED = 0, // a mapping mode other than device pixels
    VCIMAGEOUT_PLAIN = 1,  // device pixels on a printer or another device
    VCIMAGEOUT_SCREEN = 2, // device pixels on a raster display
};

// Interpolation codes: 0 nearest (rotated: the library's default), 1 nearest, 2 high-quality
// bilinear, 3 high-quality bicubic.
struct VCImageSource {
    int copy = 0;
    int code = 0;
};

VCImageOutput VCImageGetOutput(const CDC* dc);

// The zoom below which a screen draws the reduced copy: 0.25 for 1-bit images, else 0.15.
double VCImageReduceZoom(int bitsPixel);

// Source and interpolation; hasCopy tells whether the reduced copy exists (after it was built).
VCImageSource VCImageChooseSource(VCImageOutput output, int bitsPixel, unsigned width, unsigned height, double zoom,
                                  BYTE mode, int hasCopy);

struct VCImageColorAttr {
    int hasKey = 0;
    QRgb keyLow = 0;
    QRgb keyHigh = 0;
    // Colour images: pixels of the first colour matching an entry take its second colour.
    std::vector<std::pair<QRgb, QRgb>> map;
    // 1-bit images: the colour each palette index is shown in.
    int hasMono = 0;
    QRgb mono[2] = {0, 0};
};

// pal0 and pal1 are the bitmap's two palette colours (1-bit images only).
VCImageColorAttr VCImageMakeColorAttr(const VCImagePrm* prm, int bitsPixel, QRgb pal0, QRgb pal1, BYTE mode);

// The image with the map and key applied (alpha 0 for keyed pixels); the image itself when the
// attributes ask for nothing.
QImage VCImageApplyColorAttr(const QImage& img, const VCImageColorAttr& attr);
