#include "VImgFilters.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace {

cv::Mat Morph(const cv::Mat& img, int n, bool dilate)
{
    if (img.empty()) return {};
    if (n <= 0) return img.clone();
    // n passes of the 3 x 3 square are one pass of the (2n + 1) square: what lies beyond the edge
    // never wins either way, so one call gives the same pixels at a fraction of the work.
    cv::Mat out;
    if (dilate)
        cv::dilate(img, out, cv::Mat(), cv::Point(-1, -1), n);
    else
        cv::erode(img, out, cv::Mat(), cv::Point(-1, -1), n);
    return out;
}

} // namespace

cv::Mat VImageDilateBin(const cv::Mat& img, int n) { return img.channels() == 1 ? Morph(img, n, true) : cv::Mat(); }
cv::Mat VImageErodeBin(const cv::Mat& img, int n) { return img.channels() == 1 ? Morph(img, n, false) : cv::Mat(); }
cv::Mat VImageDilateColor(const cv::Mat& img, int n) { return img.channels() == 3 ? Morph(img, n, true) : cv::Mat(); }
cv::Mat VImageErodeColor(const cv::Mat& img, int n) { return img.channels() == 3 ? Morph(img, n, false) : cv::Mat(); }

cv::Mat VImageNoizu(const cv::Mat& binaryImage, int threshold)
{
    if (binaryImage.empty() || binaryImage.channels() != 1) return {};
    // One search of the outlines of the marks (and of their holes). A second search over the marks
    // grown by a pixel would find nothing more to paint: a grown outline holds the outlines of the
    // marks it grew from, so any it finds within the threshold was painted already, and the pixels
    // around a hole of the grown marks were never ink.
    cv::Mat ink;
    cv::bitwise_not(binaryImage, ink);
    std::vector<std::vector<cv::Point>> outlines;
    cv::findContours(ink, outlines, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    cv::Mat out = binaryImage.clone();
    std::vector<std::vector<cv::Point>> one(1);
    for (std::vector<cv::Point>& outline : outlines)
        if (threshold >= std::fabs(cv::contourArea(outline))) {
            // Each filled alone: outlines filled together would cancel where they nest.
            one[0].swap(outline);
            cv::drawContours(out, one, 0, cv::Scalar::all(255), cv::FILLED, 8);
        }
    return out;
}
