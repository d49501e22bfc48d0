#pragma once
// What the speck removal tests measure against: the removal as one fill after another over the
// outlines of the whole image (OpenCV's own border following), a pixel count of two images'
// difference, and the thread count a test changes put back when it ends.

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace speckref {

class ThreadCount {
public:
    ThreadCount() : m_was(cv::getNumThreads()) {}
    ~ThreadCount() { cv::setNumThreads(m_was); }
    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;

private:
    int m_was;
};

// Every outline of the marks and their holes, filled one after another when small enough.
inline cv::Mat FilledOutlines(const cv::Mat& bin, int threshold)
{
    cv::Mat ink;
    cv::bitwise_not(bin, ink);
    std::vector<std::vector<cv::Point>> outlines;
    cv::findContours(ink, outlines, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    cv::Mat out = bin.clone();
    for (size_t i = 0; i < outlines.size(); ++i)
        if (threshold >= std::fabs(cv::contourArea(outlines[i])))
            cv::drawContours(out, outlines, static_cast<int>(i), cv::Scalar::all(255), cv::FILLED, 8);
    return out;
}

// The pixels in which the two differ; -1 when their sizes or types do.
inline long Differ(const cv::Mat& a, const cv::Mat& b)
{
    if (a.size() != b.size() || a.type() != b.type()) return -1;
    cv::Mat d;
    cv::absdiff(a, b, d);
    return cv::countNonZero(d);
}

} // namespace speckref
