#include "VImgFilters.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace {

cv::Mat Morph(const cv::Mat& img, int n, bool dilate)
{
    if (img.empty()) return {};
    cv::Mat out = img.clone();
    for (int i = 0; i < n; ++i) {
        if (dilate)
            cv::dilate(out, out, cv::Mat());
        else
            cv::erode(out, out, cv::Mat());
    }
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
    cv::Mat work = binaryImage.clone();
    cv::Mat mask;
    cv::bitwise_not(binaryImage, mask);
    for (int pass = 0; pass < 2; ++pass) {
        bool found = false;
        cv::bitwise_not(work, work);
        std::vector<std::vector<cv::Point>> outlines;
        cv::findContours(work, outlines, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        // The contour search used to leave its image as 0 and 1 (0 and 255 after the inversion
        // back); the second pass was tuned on that, so the step is kept by hand.
        cv::threshold(work, work, 0, 1, cv::THRESH_BINARY);
        for (size_t i = 0; i < outlines.size(); ++i)
            if (threshold >= std::fabs(cv::contourArea(outlines[i]))) {
                // Drawn from a list of its own: given the whole list, each call walks every outline,
                // which made a plan with many specks take quadratic time.
                const std::vector<std::vector<cv::Point>> one{outlines[i]};
                cv::drawContours(mask, one, 0, cv::Scalar::all(0), cv::FILLED, 8);
                found = true;
            }
        cv::bitwise_not(work, work);
        cv::erode(work, work, cv::Mat());
        if (!found) break;
    }
    cv::bitwise_not(mask, mask);
    return mask;
}
