#pragma once
// The pixel work of the image corrections: the perspective warp of four point pairs, the trapezoid
// warp of four moved corners and the lens correction by hand-set values. Areas that a warp brings
// in from outside the source come out white. Matrices are 8-bit, 3 channels, blue-green-red.

#include "VPt.h"

#include <opencv2/core.hpp>

#include <memory>

class VImageBitmap;
class VPoint;

// The 3 x 3 transform (doubles) that maps the four sources onto the four targets; empty when
// three points of either side lie on one line, so that no perspective maps them.
cv::Mat VImgPerspective(const VPt src[4], const VPt dst[4]);
// Maps the points in place through the transform of the four pairs; 0, with nothing mapped, when
// the pairs give no transform or a point would map to infinity.
int VImgPerspectivePoints(const VPoint src[4], const VPoint dst[4], VPoint* points, int count);

// The source warped into width x height pixels so that the sources land on the targets; empty
// without a source, a transform or a size.
cv::Mat VImgWarpPerspectiveMat(const cv::Mat& src, const VPt src4[4], const VPt dst4[4], int width, int height);
// The same as a bitmap of the record's depth (1, 8, otherwise 24 bits); null when it fails.
std::unique_ptr<VImageBitmap> VImgWarpPerspective4(const VPt src4[4], const VPt dst4[4], int width, int height,
                                                   int bitsPixel, const cv::Mat& src);

// The corners (0, 0), (w, 0), (0, h), (w, h) moved by offsets in the order x1, y1 (upper left),
// x2, y2 (upper right), x3, y3 (lower left), x4, y4 (lower right), in pixels, y downward.
cv::Mat VImgWarpTrapezoidMat(const cv::Mat& src, const int offsets[8], int width, int height);
std::unique_ptr<VImageBitmap> VImgWarpTrapezoid(const cv::Mat& src, const int offsets[8], int width, int height,
                                                int bitsPixel);

// Enlargement about the centre (100 doubles, -100 gives two thirds), undistortion by a fixed camera
// of focal length 1000 with k1 = -hHosei / 100, then rotation by degrees, clockwise on screen.
cv::Mat VImageHoseiLensMat(const cv::Mat& src, const double& hHosei, const double& scale, const double& rotate);
std::unique_ptr<VImageBitmap> VImageHoseiLens(const cv::Mat& src, const double& hHosei, const double& scale,
                                              const double& rotate, int bitsPixel);
// src undistorted by the camera matrix and coefficients, outside areas white.
cv::Mat VImgUndistortWhite(const cv::Mat& src, const cv::Mat& camera, const cv::Mat& distortion);

// The corrections' result as the record's depth: 1 bit sets a pixel where all three channels are
// above 128, 8 bits takes the grey, anything else 24 bits.
std::unique_ptr<VImageBitmap> VImgCorrectToBitmap(const cv::Mat& img, int bitsPixel);
