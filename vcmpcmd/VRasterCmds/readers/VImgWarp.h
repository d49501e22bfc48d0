#pragma once
// The warps of the image corrections and cut-outs, bilinear with a constant border, as the image
// library makes them; a source or result with a side the library's warps refuse
// (kVImgWarpSide) is worked a tile of the result at a time, each from the window of the source its
// pixels reach.

#include <opencv2/core.hpp>

#include <functional>

// out (allocated by the caller with the result's size and src's type, or a header over a bitmap's
// rows) := src warped by forward, a 3 x 3 perspective or a 2 x 3 affine matrix of doubles from
// source to result pixels.
void VImgWarpPerspective(const cv::Mat& src, const cv::Mat& forward, cv::Mat& out, const cv::Scalar& border);
void VImgWarpAffine(const cv::Mat& src, const cv::Mat& forward, cv::Mat& out, const cv::Scalar& border);

// Fills map (CV_32FC2, the tile's size) with the source position of each pixel of tile, relative
// to the tile's top-left corner.
using VImgTileMap = std::function<void(const cv::Rect& tile, cv::Mat& map)>;
// out := src sampled where the maps of its tiles say, the tiles small enough for the library.
void VImgRemapTiles(const cv::Mat& src, cv::Mat& out, const cv::Scalar& border, const VImgTileMap& map);

// Whether a warp between these sizes needs tiles.
bool VImgWarpNeedsTiles(const cv::Size& src, const cv::Size& out);
