// The speck removal from the labelled runs paints exactly what filling each outline of the whole
// image paints: on seeded noise of every density, on rings, islands in holes, holes in islands,
// lines and blocks, many of them across the edges of the bands of rows, for small and large
// thresholds, on one thread and on several.

#include "VInkRuns.h"
#include "VSpeckReference.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using speckref::Differ;
using speckref::FilledOutlines;
using speckref::ThreadCount;

cv::Mat Noise(std::mt19937& gen, int w, int h)
{
    cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
    const unsigned density = gen() % 1000;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (gen() % 1000 < density) m.at<uchar>(y, x) = 0;
    return m;
}

cv::Mat Shapes(std::mt19937& gen, int w, int h)
{
    cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
    auto at = [&] { return cv::Point(int(gen() % unsigned(w)), int(gen() % unsigned(h))); };
    // Rings nested in one another, each with a speck or a smaller ring inside.
    for (int k = 0; k < 15; ++k) {
        const cv::Point c = at();
        for (int r = 2 + int(gen() % 40); r > 0; r -= 2 + int(gen() % 5)) cv::circle(m, c, r, cv::Scalar(0), 1);
    }
    for (int k = 0; k < 10; ++k) cv::line(m, at(), at(), cv::Scalar(0), 1 + int(gen() % 3));
    for (int k = 0; k < 12; ++k) {
        // Blocks with holes and specks in the holes.
        const cv::Point p = at();
        const int s = 3 + int(gen() % 12);
        cv::rectangle(m, p, p + cv::Point(s, s), cv::Scalar(0), -1);
        cv::rectangle(m, p + cv::Point(1, 1), p + cv::Point(s / 2, s / 2), cv::Scalar(255), -1);
        m.at<uchar>(std::min(p.y + 1, h - 1), std::min(p.x + 1, w - 1)) = 0;
    }
    for (int k = 0; k < 40; ++k) cv::circle(m, at(), int(gen() % 3), cv::Scalar(gen() % 2 ? 0 : 255), -1);
    // Specks, dots and short strokes on the rows where bands meet.
    for (int y = 63; y < h; y += 64)
        for (int x = int(gen() % 9); x < w; x += 5 + int(gen() % 9)) {
            const int kind = int(gen() % 3);
            if (kind == 0) m.at<uchar>(y, x) = 0;
            if (kind == 1) cv::circle(m, {x, y + int(gen() % 3)}, 1 + int(gen() % 3), cv::Scalar(0), 1);
            if (kind == 2) cv::line(m, {x, y - 2}, {x + int(gen() % 3), y + 2}, cv::Scalar(0), 1);
        }
    for (int k = 0; k < 300; ++k) m.at<uchar>(at()) = gen() % 2 ? 0 : 255;
    return m;
}

} // namespace

TEST(VInkRuns, SmallOutlinesGoAsFillingEachOutlineOfTheWholeImage)
{
    ThreadCount keep;
    std::mt19937 gen(126);
    for (int round = 0; round < 60; ++round) {
        const int w = 3 + int(gen() % 240), h = 3 + int(gen() % 330);
        cv::Mat m = round % 3 == 0 ? Noise(gen, w, h) : Shapes(gen, w, h);
        // Grey ink is ink, and so is anything short of white.
        if (round % 4 == 1) m.setTo(cv::Scalar(60), m == 0);
        if (round % 4 == 2) m.setTo(cv::Scalar(254), m == 0);
        for (int t : {-1, 0, 1, 2, 5, 14, 30, 100, 2000}) {
            const cv::Mat want = FilledOutlines(m, t);
            for (int threads : {1, 8}) {
                cv::setNumThreads(threads);
                EXPECT_EQ(0, Differ(VInkRuns(m).WithoutSmall(t), want))
                    << "round " << round << " (" << w << " x " << h << ") threshold " << t << ", " << threads
                    << " threads";
            }
        }
    }
}

// An image of one row or one column, all ink or all white, is handled like any other.
TEST(VInkRuns, ThinAndPlainImages)
{
    const cv::Mat cases[] = {cv::Mat(1, 1, CV_8UC1, cv::Scalar(0)), cv::Mat(1, 300, CV_8UC1, cv::Scalar(0)),
                             cv::Mat(300, 1, CV_8UC1, cv::Scalar(0)), cv::Mat(200, 130, CV_8UC1, cv::Scalar(0)),
                             cv::Mat(200, 130, CV_8UC1, cv::Scalar(255))};
    for (const cv::Mat& m : cases)
        for (int t : {0, 10, 1000000})
            EXPECT_EQ(0, Differ(VInkRuns(m).WithoutSmall(t), FilledOutlines(m, t)))
                << m.cols << " x " << m.rows << " threshold " << t;
}
