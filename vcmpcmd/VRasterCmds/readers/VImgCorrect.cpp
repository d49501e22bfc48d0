#include "VImgCorrect.h"

#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgWarp.h"
#include "VPoint.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

const cv::Scalar kWhite = cv::Scalar::all(255.0);

// Three of the four points on one line, measured against the points' own extent.
bool Degenerate(const VPt p[4])
{
    double extent = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) extent = std::max(extent, std::hypot(p[i].x - p[j].x, p[i].y - p[j].y));
    if (!(extent > 0.0) || !std::isfinite(extent)) return true;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            for (int k = j + 1; k < 4; ++k) {
                const double cross = (p[j].x - p[i].x) * (p[k].y - p[i].y) - (p[j].y - p[i].y) * (p[k].x - p[i].x);
                if (std::abs(cross) <= 1e-9 * extent * extent) return true;
            }
    return false;
}

cv::Mat Transform(const std::vector<cv::Point2f>& s, const std::vector<cv::Point2f>& t)
{
    cv::Mat m = cv::getPerspectiveTransform(s, t);
    if (m.empty() || !cv::checkRange(m)) return {};
    return m;
}

// A 24-bit result is warped straight into the rows of its bitmap, kept in the matrices' blue-green-
// red order: on a photograph of ten million pixels a copy after the warp cost as much as the warp.
std::unique_ptr<VImageBitmap> Warp24(const cv::Mat& src, const cv::Mat& m, int width, int height)
{
    if (src.empty() || src.type() != CV_8UC3 || m.empty() || width <= 0 || height <= 0) return nullptr;
    QImage out(width, height, QImage::Format_BGR888);
    if (out.isNull()) return nullptr;
    cv::Mat rows(height, width, CV_8UC3, out.bits(), static_cast<size_t>(out.bytesPerLine()));
    const uchar* at = rows.data;
    VImgWarpPerspective(src, m, rows, kWhite);
    if (rows.data != at) return nullptr;
    return std::make_unique<VImageBitmap>(std::move(out));
}

} // namespace

cv::Mat VImgPerspective(const VPt src[4], const VPt dst[4])
{
    if (Degenerate(src) || Degenerate(dst)) return {};
    std::vector<cv::Point2f> s(4), t(4);
    for (int i = 0; i < 4; ++i) {
        s[i] = cv::Point2f(static_cast<float>(src[i].x), static_cast<float>(src[i].y));
        t[i] = cv::Point2f(static_cast<float>(dst[i].x), static_cast<float>(dst[i].y));
    }
    return Transform(s, t);
}

int VImgPerspectivePoints(const VPoint src[4], const VPoint dst[4], VPoint* points, int count)
{
    VPt s[4], t[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = src[i].pt;
        t[i] = dst[i].pt;
    }
    const cv::Mat m = VImgPerspective(s, t);
    if (m.empty() || count < 0 || (count > 0 && !points)) return 0;
    std::vector<VPt> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double x = points[i].pt.x, y = points[i].pt.y;
        const double* r = m.ptr<double>(0);
        const double X = r[0] * x + r[1] * y + r[2], Y = r[3] * x + r[4] * y + r[5], Z = r[6] * x + r[7] * y + r[8];
        // A point on the horizon of the transform has no image.
        if (std::abs(Z) < 1e-12) return 0;
        out[static_cast<size_t>(i)] = VPt{X / Z, Y / Z};
    }
    for (int i = 0; i < count; ++i) points[i].pt = out[static_cast<size_t>(i)];
    return 1;
}

cv::Mat VImgWarpPerspectiveMat(const cv::Mat& src, const VPt src4[4], const VPt dst4[4], int width, int height)
{
    if (src.empty() || width <= 0 || height <= 0) return {};
    const cv::Mat m = VImgPerspective(src4, dst4);
    if (m.empty()) return {};
    cv::Mat out(height, width, src.type());
    VImgWarpPerspective(src, m, out, kWhite);
    return out;
}

std::unique_ptr<VImageBitmap> VImgWarpPerspective4(const VPt src4[4], const VPt dst4[4], int width, int height,
                                                   int bitsPixel, const cv::Mat& src)
{
    if (bitsPixel != 1 && bitsPixel != 8 && src.type() == CV_8UC3)
        return Warp24(src, VImgPerspective(src4, dst4), width, height);
    return VImgCorrectToBitmap(VImgWarpPerspectiveMat(src, src4, dst4, width, height), bitsPixel);
}

namespace {

void TrapezoidCorners(const int offsets[8], int width, int height, VPt s[4], VPt t[4])
{
    const double w = width, h = height;
    const VPt ss[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const VPt tt[4] = {{0.0 + offsets[0], 0.0 + offsets[1]},
                       {w + offsets[2], 0.0 + offsets[3]},
                       {w + offsets[6], h + offsets[7]},
                       {0.0 + offsets[4], h + offsets[5]}};
    std::copy(ss, ss + 4, s);
    std::copy(tt, tt + 4, t);
}

} // namespace

cv::Mat VImgWarpTrapezoidMat(const cv::Mat& src, const int offsets[8], int width, int height)
{
    VPt s[4], t[4];
    TrapezoidCorners(offsets, width, height, s, t);
    return VImgWarpPerspectiveMat(src, s, t, width, height);
}

std::unique_ptr<VImageBitmap> VImgWarpTrapezoid(const cv::Mat& src, const int offsets[8], int width, int height,
                                                int bitsPixel)
{
    VPt s[4], t[4];
    TrapezoidCorners(offsets, width, height, s, t);
    return VImgWarpPerspective4(s, t, width, height, bitsPixel, src);
}

namespace {

// The undistortion a band of rows at a time, as the library's own undistort goes: the maps of a band
// stay in the cache, and the whole image's maps (six bytes a pixel) are never held. band(y, rows,
// map1, map2) remaps the rows from y on; false when the camera matrix has no inverse.
template <typename Band>
bool UndistortBands(const cv::Mat& src, const cv::Mat& camera, const cv::Mat& distortion, Band band)
{
    const int rows0 = std::min(std::max(1, (1 << 12) / std::max(src.cols, 1)), src.rows);
    cv::Mat map1(rows0, src.cols, CV_16SC2), map2(rows0, src.cols, CV_16UC1);
    cv::Mat_<double> a;
    camera.convertTo(a, CV_64F);
    cv::Mat_<double> shifted = a.clone();
    const double cy = shifted(1, 2);
    const cv::Mat eye = cv::Mat::eye(3, 3, CV_64F);
    try {
        for (int y = 0; y < src.rows; y += rows0) {
            const int n = std::min(rows0, src.rows - y);
            shifted(1, 2) = cy - y;
            cv::Mat m1 = map1.rowRange(0, n), m2 = map2.rowRange(0, n);
            cv::initUndistortRectifyMap(a, distortion, eye, shifted, cv::Size(src.cols, n), CV_16SC2, m1, m2);
            band(y, n, m1, m2);
        }
    } catch (const cv::Exception& e) {
        // A camera matrix without an inverse maps nothing; memory that runs out is the caller's to tell.
        if (e.code == cv::Error::StsNoMem) throw;
        return false;
    }
    return true;
}

// The undistortion's map of a tile of the result: both camera matrices moved by the tile's corner
// give the source positions from that corner.
VImgTileMap UndistortMap(const cv::Mat& camera, const cv::Mat& distortion)
{
    cv::Mat_<double> a;
    camera.convertTo(a, CV_64F);
    return [a, distortion](const cv::Rect& tile, cv::Mat& map) {
        cv::Mat_<double> moved = a.clone();
        moved(0, 2) -= tile.x;
        moved(1, 2) -= tile.y;
        cv::initUndistortRectifyMap(moved, distortion, cv::Mat::eye(3, 3, CV_64F), moved, tile.size(), CV_32FC2, map,
                                    cv::noArray());
    };
}

// The fixed camera of the lens correction: focal length 1000, centred on the image.
cv::Mat LensCamera(int w, int h)
{
    cv::Mat camera = cv::Mat::zeros(3, 3, CV_64F);
    camera.at<double>(0, 0) = camera.at<double>(1, 1) = 1000.0;
    camera.at<double>(0, 2) = w / 2;
    camera.at<double>(1, 2) = h / 2;
    camera.at<double>(2, 2) = 1.0;
    return camera;
}

cv::Mat LensDistortion(const double& hHosei)
{
    cv::Mat dist = cv::Mat::zeros(1, 4, CV_64F);
    dist.at<double>(0, 0) = (100.0 - hHosei - 100.0) / 100.0;
    return dist;
}

} // namespace

cv::Mat VImgUndistortWhite(const cv::Mat& src, const cv::Mat& camera, const cv::Mat& distortion)
{
    if (src.empty()) return {};
    // The library's own undistortion fills what it brings in from outside black; the maps are the
    // same, so the remap is done here with a white border.
    cv::Mat out(src.size(), src.type());
    if (VImgWarpNeedsTiles(src.size(), src.size())) {
        try {
            VImgRemapTiles(src, out, kWhite, UndistortMap(camera, distortion));
        } catch (const cv::Exception& e) {
            if (e.code == cv::Error::StsNoMem) throw;
            return {};
        }
        return out;
    }
    const bool done = UndistortBands(src, camera, distortion, [&](int y, int n, const cv::Mat& m1, const cv::Mat& m2) {
        cv::Mat rows = out.rowRange(y, y + n);
        cv::remap(src, rows, m1, m2, cv::INTER_LINEAR, cv::BORDER_CONSTANT, kWhite);
    });
    return done ? out : cv::Mat();
}

cv::Mat VImageHoseiLensMat(const cv::Mat& src, const double& hHosei, const double& scale, const double& rotate)
{
    if (src.empty() || !std::isfinite(hHosei) || !std::isfinite(scale) || !std::isfinite(rotate)) return {};
    const int w = src.cols, h = src.rows;
    cv::Mat cur = src;
    if (scale != 0.0) {
        const double d = std::hypot(static_cast<double>(w), static_cast<double>(h));
        const double f = d / (d - d * 0.5 * 0.01 * scale);
        if (!std::isfinite(f) || f <= 0.0) return {};
        const float ox = static_cast<float>((w - f * w) * 0.5), oy = static_cast<float>((h - f * h) * 0.5);
        const cv::Point2f a[3] = {{0.f, 0.f}, {float(w), 0.f}, {0.f, float(h)}};
        const cv::Point2f b[3] = {{ox, oy}, {float(w) - ox, oy}, {ox, float(h) - oy}};
        cv::Mat scaled(cur.size(), cur.type());
        VImgWarpAffine(cur, cv::getAffineTransform(a, b), scaled, kWhite);
        cur = scaled;
    }
    cur = VImgUndistortWhite(cur, LensCamera(w, h), LensDistortion(hHosei));
    if (rotate != 0.0) {
        const cv::Mat r = cv::getRotationMatrix2D(cv::Point2f(w * 0.5f, h * 0.5f), -rotate, 1.0);
        cv::Mat turned(cur.size(), cur.type());
        VImgWarpAffine(cur, r, turned, kWhite);
        cur = turned;
    }
    return cur;
}

std::unique_ptr<VImageBitmap> VImageHoseiLens(const cv::Mat& src, const double& hHosei, const double& scale,
                                              const double& rotate, int bitsPixel)
{
    if (rotate != 0.0 || bitsPixel == 1 || bitsPixel == 8 || src.type() != CV_8UC3 || scale != 0.0 ||
        !std::isfinite(hHosei) || VImgWarpNeedsTiles(src.size(), src.size()))
        return VImgCorrectToBitmap(VImageHoseiLensMat(src, hHosei, scale, rotate), bitsPixel);
    // The plain undistortion of a colour photograph goes band by band straight into the bitmap's
    // rows: a whole undistorted copy beside the bitmap doubled the memory and the time it took.
    cv::Mat rows;
    std::unique_ptr<VImageBitmap> bmp = VImgNewBitmap24(src.cols, src.rows, &rows);
    if (!bmp) return nullptr;
    cv::Mat band;
    const bool done = UndistortBands(src, LensCamera(src.cols, src.rows), LensDistortion(hHosei),
                                     [&](int y, int n, const cv::Mat& m1, const cv::Mat& m2) {
                                         cv::remap(src, band, m1, m2, cv::INTER_LINEAR, cv::BORDER_CONSTANT, kWhite);
                                         cv::Mat target = rows.rowRange(y, y + n);
                                         cv::cvtColor(band, target, cv::COLOR_BGR2RGB);
                                     });
    return done ? std::move(bmp) : nullptr;
}

std::unique_ptr<VImageBitmap> VImgCorrectToBitmap(const cv::Mat& img, int bitsPixel)
{
    if (img.empty()) return nullptr;
    cv::Mat colour = img;
    if (img.channels() == 1) cv::cvtColor(img, colour, cv::COLOR_GRAY2BGR);
    if (colour.channels() != 3) return nullptr;
    if (bitsPixel == 1) return VImgIplToBitmap1(colour);
    if (bitsPixel == 8) {
        cv::Mat grey;
        cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
        return VImgIplGrayToBitmap8(grey);
    }
    return VImgIplToBitmap24(colour);
}
