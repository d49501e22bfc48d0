#pragma once
// The pixel filters: n passes of the 3 x 3 dilation or erosion, and the removal of small dark
// specks from a binary image (marks 0 on 255).

#include <opencv2/core.hpp>

cv::Mat VImageDilateBin(const cv::Mat& img, int n);
cv::Mat VImageErodeBin(const cv::Mat& img, int n);
cv::Mat VImageDilateColor(const cv::Mat& img, int n);
cv::Mat VImageErodeColor(const cv::Mat& img, int n);
// Every dark mark whose outline encloses at most threshold square pixels painted white.
cv::Mat VImageNoizu(const cv::Mat& binaryImage, int threshold);
