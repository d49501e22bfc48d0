#include "VImgGeoPixel.h"

#include "VCImage.h"
#include "VCImageTag.h"

#include <cmath>
#include <vector>

int VImgReadPixelSize(VCImage* image, double* across, double* down)
{
    if (!image || !image->GetBitmap() || !across || !down) return 0;
    VCImageTag tag;
    tag.SetBitmap(image->GetBitmap());
    const std::vector<double> t = tag.Numbers(33922);
    const std::vector<double> scale = tag.Numbers(33550);
    if (t.size() / 6 == 4) {
        // Corners 2 and 3 run along a row, corners 0 and 2 down a column, as the placement takes them.
        const double rowPixels = std::hypot(t[18] - t[12], t[19] - t[13]);
        const double columnPixels = std::hypot(t[12] - t[0], t[13] - t[1]);
        *across = std::hypot(t[21] - t[15], t[22] - t[16]) / rowPixels;
        *down = std::hypot(t[15] - t[3], t[16] - t[4]) / columnPixels;
        return 1;
    }
    if (t.size() >= 6 && scale.size() >= 3) {
        *across = std::fabs(scale[0]);
        *down = std::fabs(scale[1]);
        return 1;
    }
    const std::vector<double> m = tag.Numbers(33920);
    if (m.size() == 16) {
        *across = std::hypot(m[0], m[4]);
        *down = std::hypot(m[1], m[5]);
        return 1;
    }
    return 0;
}

bool VImgPixelSizeFits(double across, double down, bool degrees, double* size, double* limit)
{
    const double least = degrees ? kVImgPixelLeastDegrees : kVImgPixelLeastMetres;
    const double most = degrees ? kVImgPixelMostDegrees : kVImgPixelMostMetres;
    for (double s : {across, down}) {
        // What is no number is left to the placement, which refuses it as it refuses a raster
        // without georeferencing.
        if (!std::isfinite(s)) continue;
        if (s < least || s > most) {
            if (size) *size = s;
            if (limit) *limit = s < least ? least : most;
            return false;
        }
    }
    return true;
}
