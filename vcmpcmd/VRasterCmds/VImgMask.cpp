/*
 * Cuts a region out of an image and pastes a processed cut-out back. Bounds fixes the cut-out's
 * origin and size for both directions, so pasting lands on the same pixels as long as the image
 * size and the polygon are unchanged in between. Polygon membership is decided at whole pixel
 * coordinates.
 */
#include "VImgMask.h"

#include "VGBounds.h"
#include "VPoly.h"
#include "VPt.h"
#include "VRect.h"

#include <cstring>

namespace {

struct Box {
    int x0 = 0, y0 = 0, w = 0, h = 0;
};

// The region's bounding rectangle on the image, rounded to whole pixels; false when none.
bool Bounds(const cv::Mat& src, const VShape* region, Box* out)
{
    if (src.empty() || !region) return false;
    VRect r;
    if (!VShapeToVRect(region, &r)) return false;
    const double l = std::max(std::min(r.x1, r.x2), 0.0), rt = std::min(std::max(r.x1, r.x2), double(src.cols));
    const double b = std::max(std::min(r.y1, r.y2), 0.0), t = std::min(std::max(r.y1, r.y2), double(src.rows));
    if (!(rt > l) || !(t > b)) return false;
    // Size and origin are rounded separately and can overshoot by a pixel: on an image 20 wide, a
    // region from 10.5 to 20 gives width 10 and origin 11, so its last column would be 20. Cut and
    // VImagePastePoly skip such pixels. A width of 0.4 rounds to 0 and counts as no region.
    out->w = static_cast<int>(rt - l + 0.5);
    out->h = static_cast<int>(t - b + 0.5);
    out->x0 = static_cast<int>(l + 0.5);
    out->y0 = static_cast<int>(b + 0.5);
    return out->w > 0 && out->h > 0;
}

cv::Mat Cut(const cv::Mat& src, const VShape* region, const VPoly* inside)
{
    Box b;
    if (!Bounds(src, region, &b)) return {};
    cv::Mat out(b.h, b.w, src.type(), cv::Scalar::all(255));
    const size_t px = src.elemSize();
    for (int r = 0; r < b.h; ++r)
        for (int c = 0; c < b.w; ++c) {
            const int x = b.x0 + c, y = b.y0 + r;
            // Skipped pixels keep the white fill.
            if (x >= src.cols || y >= src.rows) continue;
            if (inside) {
                const VPt p{double(x), double(y)};
                if (!VImageIsInsidePoly(&p, inside)) continue;
            }
            std::memcpy(out.ptr(r) + c * px, src.ptr(y) + x * px, px);
        }
    return out;
}

} // namespace

int VImageIsInsidePoly(const VPt* p, const VPoly* poly)
{
    if (!p || !poly) return 0;
    const int n = poly->GetPtNum();
    int inside = 0;
    for (int i = 0; i < n; ++i) {
        const VPt& vi = *poly->Pt(i);
        const VPt& vj = *poly->Pt(i == 0 ? n - 1 : i - 1);
        const VPt& a = vi.x > vj.x ? vj : vi;
        const VPt& b = vi.x > vj.x ? vi : vj;
        // Counts the edges at larger y over p. The half-open x range counts a shared vertex once
        // and ignores vertical edges. In a square from (0, 0) to (10, 10), point (5, 5) passes the
        // test for the edge at y 10 alone, so it is inside; (0, 5) is outside.
        if (a.x < p->x && p->x <= b.x && (p->x - a.x) * (b.y - a.y) > (p->y - a.y) * (b.x - a.x)) inside ^= 1;
    }
    return inside;
}

int VImageCutOrigin(const cv::Mat& src, const VShape* pixelRegion, int* x0, int* y0)
{
    Box b;
    if (!Bounds(src, pixelRegion, &b)) return 0;
    if (x0) *x0 = b.x0;
    if (y0) *y0 = b.y0;
    return 1;
}

cv::Mat VImageCutRect(const cv::Mat& src, const VShape* pixelRegion) { return Cut(src, pixelRegion, nullptr); }

cv::Mat VImageCutPoly(const cv::Mat& src, const VPoly* pixelPolygon) { return Cut(src, pixelPolygon, pixelPolygon); }

cv::Mat VImagePastePoly(const cv::Mat& full, const cv::Mat& processedSub, const VPoly* pixelPolygon)
{
    if (full.empty()) return {};
    cv::Mat out = full.clone();
    Box b;
    // An unusable cut-out or region gives back an unchanged copy; an empty result is kept for an
    // empty full image.
    if (!pixelPolygon || processedSub.empty() || processedSub.type() != full.type() || !Bounds(full, pixelPolygon, &b))
        return out;
    const size_t px = full.elemSize();
    for (int i = 0; i < processedSub.rows; ++i)
        for (int j = 0; j < processedSub.cols; ++j) {
            const int x = b.x0 + j, y = b.y0 + i;
            if (x >= full.cols || y >= full.rows) continue;
            const VPt p{double(x), double(y)};
            if (VImageIsInsidePoly(&p, pixelPolygon))
                std::memcpy(out.ptr(y) + x * px, processedSub.ptr(i) + j * px, px);
        }
    return out;
}
