#include "VImgWarp.h"

#include "VImgLimits.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Tiles of the result: their maps stay in the cache, and a quarter of one is tried when the
// window of the source its pixels reach is still too long a side for the library.
constexpr int kTile = 512;

// Where a position outside any window lands: beyond the border on every side.
constexpr float kNowhere = -16.0f;

void RemapTile(const cv::Mat& src, cv::Mat& out, const cv::Rect& tile, const cv::Scalar& border,
               const VImgTileMap& fill)
{
    cv::Mat map(tile.size(), CV_32FC2);
    fill(tile, map);
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (int j = 0; j < map.rows; ++j) {
        cv::Vec2f* m = map.ptr<cv::Vec2f>(j);
        for (int i = 0; i < map.cols; ++i) {
            const double x = tile.x + static_cast<double>(m[i][0]), y = tile.y + static_cast<double>(m[i][1]);
            // Only what falls within a pixel of the source reads it; the rest is border.
            if (!(x > -1 && y > -1 && x < src.cols && y < src.rows)) {
                m[i] = cv::Vec2f(kNowhere - tile.x, kNowhere - tile.y);
                continue;
            }
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    cv::Mat target = out(tile);
    if (!(x0 <= x1)) {
        target.setTo(border);
        return;
    }
    // A bilinear sample at x reads the pixels floor(x) and floor(x) + 1.
    const int wx0 = std::max(0, static_cast<int>(std::floor(x0))), wy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int wx1 = std::min(src.cols, static_cast<int>(std::floor(x1)) + 2);
    const int wy1 = std::min(src.rows, static_cast<int>(std::floor(y1)) + 2);
    if ((wx1 - wx0 >= kVImgWarpSide || wy1 - wy0 >= kVImgWarpSide) && tile.area() > 1) {
        // A strong reduction: smaller tiles reach less of the source.
        const int hw = std::max(1, tile.width / 2), hh = std::max(1, tile.height / 2);
        for (const cv::Rect& part :
             {cv::Rect(tile.x, tile.y, hw, hh), cv::Rect(tile.x + hw, tile.y, tile.width - hw, hh),
              cv::Rect(tile.x, tile.y + hh, hw, tile.height - hh),
              cv::Rect(tile.x + hw, tile.y + hh, tile.width - hw, tile.height - hh)})
            if (part.area() > 0) RemapTile(src, out, part, border, fill);
        return;
    }
    // Positions from the window's corner.
    const float dx = static_cast<float>(tile.x - wx0), dy = static_cast<float>(tile.y - wy0);
    for (int j = 0; j < map.rows; ++j) {
        cv::Vec2f* m = map.ptr<cv::Vec2f>(j);
        for (int i = 0; i < map.cols; ++i) m[i] += cv::Vec2f(dx, dy);
    }
    const cv::Mat window = src(cv::Rect(wx0, wy0, wx1 - wx0, wy1 - wy0));
    cv::remap(window, target, map, cv::Mat(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, border);
}

// The map of a 3 x 3 matrix from result to source pixels, as the library's perspective warp
// computes it: a pixel on the horizon reads the source's corner.
VImgTileMap ProjectiveMap(const cv::Matx33d& back)
{
    return [back](const cv::Rect& tile, cv::Mat& map) {
        for (int j = 0; j < map.rows; ++j) {
            cv::Vec2f* m = map.ptr<cv::Vec2f>(j);
            const double y = tile.y + j;
            for (int i = 0; i < map.cols; ++i) {
                const double x = tile.x + i;
                const double w = back(2, 0) * x + back(2, 1) * y + back(2, 2);
                const double k = w != 0 ? 1.0 / w : 0.0;
                const double sx = (back(0, 0) * x + back(0, 1) * y + back(0, 2)) * k;
                const double sy = (back(1, 0) * x + back(1, 1) * y + back(1, 2)) * k;
                m[i] = std::isfinite(sx) && std::isfinite(sy)
                           ? cv::Vec2f(static_cast<float>(sx - tile.x), static_cast<float>(sy - tile.y))
                           : cv::Vec2f(kNowhere - tile.x, kNowhere - tile.y);
            }
        }
    };
}

} // namespace

bool VImgWarpNeedsTiles(const cv::Size& src, const cv::Size& out)
{
    return std::max({src.width, src.height, out.width, out.height}) >= kVImgWarpSide;
}

void VImgRemapTiles(const cv::Mat& src, cv::Mat& out, const cv::Scalar& border, const VImgTileMap& map)
{
    if (src.empty() || out.empty()) return;
    for (int y = 0; y < out.rows; y += kTile)
        for (int x = 0; x < out.cols; x += kTile)
            RemapTile(src, out, cv::Rect(x, y, std::min(kTile, out.cols - x), std::min(kTile, out.rows - y)), border,
                      map);
}

namespace {

// The library's own warp where it takes the sizes, else the tiles of the inverse map.
void Warp(const cv::Mat& src, const cv::Mat& forward, cv::Mat& out, const cv::Scalar& border, bool affine)
{
    if (src.empty() || out.empty() || forward.empty()) return;
    if (!VImgWarpNeedsTiles(src.size(), out.size())) {
        if (affine)
            cv::warpAffine(src, out, forward, out.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, border);
        else
            cv::warpPerspective(src, out, forward, out.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, border);
        return;
    }
    cv::Matx33d m = cv::Matx33d::eye();
    cv::Mat_<double> f;
    forward.convertTo(f, CV_64F);
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) = f(r, c);
    VImgRemapTiles(src, out, border, ProjectiveMap(m.inv(cv::DECOMP_LU)));
}

} // namespace

void VImgWarpPerspective(const cv::Mat& src, const cv::Mat& forward, cv::Mat& out, const cv::Scalar& border)
{
    Warp(src, forward, out, border, false);
}

void VImgWarpAffine(const cv::Mat& src, const cv::Mat& forward, cv::Mat& out, const cv::Scalar& border)
{
    Warp(src, forward, out, border, true);
}
