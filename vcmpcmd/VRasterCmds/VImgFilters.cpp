#include "VImgFilters.h"

#include "VInkRuns.h"

#include <opencv2/imgproc.hpp>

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
    if (binaryImage.empty() || binaryImage.type() != CV_8UC1) return {};
    // The marks and holes with the areas their outlines enclose come from one labelling of the
    // rows, shared among the threads; the pixels are those of filling each small outline.
    return VInkRuns(binaryImage).WithoutSmall(threshold);
}
