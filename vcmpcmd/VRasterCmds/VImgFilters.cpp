#include "VImgFilters.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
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
    // The search itself takes one thread; what lies around it is shared out in bands of rows.
    constexpr int kBandRows = 128;
    const int bands = (binaryImage.rows + kBandRows - 1) / kBandRows;
    cv::Mat ink(binaryImage.size(), CV_8UC1), out(binaryImage.size(), CV_8UC1);
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        const cv::Range rows(r.start * kBandRows, std::min(binaryImage.rows, r.end * kBandRows));
        cv::Mat inkRows = ink.rowRange(rows), outRows = out.rowRange(rows);
        cv::bitwise_not(binaryImage.rowRange(rows), inkRows);
        binaryImage.rowRange(rows).copyTo(outRows);
    });
    std::vector<std::vector<cv::Point>> outlines;
    cv::findContours(ink, outlines, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    // Every fill paints white, so fills commute: bands of rows are filled side by side, each with
    // the outlines that lie within its rows, and the few that cross a band's edge after them. The
    // pixels are those of filling one outline after another.
    const int n = static_cast<int>(outlines.size());
    std::vector<int> bandOf(static_cast<size_t>(n), -1); // -1: kept; bands: crosses a band's edge
    cv::parallel_for_(cv::Range(0, n), [&](const cv::Range& r) {
        for (int i = r.start; i < r.end; ++i) {
            const std::vector<cv::Point>& o = outlines[static_cast<size_t>(i)];
            if (!(threshold >= std::fabs(cv::contourArea(o)))) continue;
            int top = o.front().y, bottom = top;
            for (const cv::Point& p : o) {
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            bandOf[static_cast<size_t>(i)] = top / kBandRows == bottom / kBandRows ? top / kBandRows : bands;
        }
    });
    std::vector<std::vector<int>> members(static_cast<size_t>(bands) + 1);
    for (int i = 0; i < n; ++i)
        if (bandOf[static_cast<size_t>(i)] >= 0)
            members[static_cast<size_t>(bandOf[static_cast<size_t>(i)])].push_back(i);
    auto fill = [&](int band) {
        // Each filled alone: outlines filled together would cancel where they nest.
        std::vector<std::vector<cv::Point>> one(1);
        for (int i : members[static_cast<size_t>(band)]) {
            one[0].swap(outlines[static_cast<size_t>(i)]);
            cv::drawContours(out, one, 0, cv::Scalar::all(255), cv::FILLED, 8);
        }
    };
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) fill(b);
    });
    fill(bands);
    return out;
}
