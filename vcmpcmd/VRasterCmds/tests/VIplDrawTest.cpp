// The paint routines against the image library's own calls made here directly, the rectangle's
// corner rule and the general polygon fill checked pixel by pixel, and the 1-bit storage of a
// painted grey image.

#include "VIplDraw.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"

#include <QImage>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

cv::Mat White(int channels = 3) { return cv::Mat(60, 80, channels == 3 ? CV_8UC3 : CV_8UC1, cv::Scalar::all(255)); }

bool Same(const cv::Mat& a, const cv::Mat& b) { return a.size() == b.size() && cv::norm(a, b, cv::NORM_INF) == 0; }

bool Painted(const cv::Mat& img, int x, int y) { return img.at<cv::Vec3b>(y, x) != cv::Vec3b(255, 255, 255); }

int PaintedCount(const cv::Mat& img)
{
    int n = 0;
    for (int y = 0; y < img.rows; ++y)
        for (int x = 0; x < img.cols; ++x) n += Painted(img, x, y);
    return n;
}

} // namespace

// Each routine paints what the library's call with its documented arguments paints; the colour
// arrives as blue, green, red.
TEST(VIplDraw, RoutinesMatchTheLibraryCalls)
{
    const cv::Scalar bgr(30, 120, 210);
    const std::vector<cv::Point> zigzag{{5, 50}, {20, 10}, {35, 45}, {50, 8}, {75, 40}};
    struct Case {
        const char* name;
        std::function<void(cv::Mat&)> ours;
        std::function<void(cv::Mat&)> direct;
    } const cases[] = {
        {"line", [](cv::Mat& m) { VIplLine(m, 3, 4, 70, 50, 3, 210, 120, 30); },
         [&](cv::Mat& m) {
             cv::line(m, {3, 4}, {70, 50}, bgr, 3, cv::LINE_AA);
         }},
        {"circle", [](cv::Mat& m) { VIplCircle(m, 40, 30, 17, 2, 210, 120, 30); },
         [&](cv::Mat& m) {
             cv::circle(m, {40, 30}, 17, bgr, 2, cv::LINE_AA);
         }},
        {"filled circle", [](cv::Mat& m) { VIplFillCircle(m, 40, 30, 17, 210, 120, 30); },
         [&](cv::Mat& m) {
             cv::ellipse(m, {40, 30}, {17, 17}, 0, 0, 360, bgr, cv::FILLED, cv::LINE_AA);
         }},
        {"open polyline", [&](cv::Mat& m) { VIplPolyLine(m, 5, zigzag.data(), 0, 2, 210, 120, 30); },
         [&](cv::Mat& m) { cv::polylines(m, zigzag, false, bgr, 2, cv::LINE_AA); }},
        {"closed polyline", [&](cv::Mat& m) { VIplPolyLine(m, 5, zigzag.data(), 1, 1, 210, 120, 30); },
         [&](cv::Mat& m) { cv::polylines(m, zigzag, true, bgr, 1, cv::LINE_AA); }},
        {"filled polygon", [&](cv::Mat& m) { VIplFillPoly(m, 5, zigzag.data(), 210, 120, 30); },
         [&](cv::Mat& m) { cv::fillPoly(m, std::vector<std::vector<cv::Point>>{zigzag}, bgr, cv::LINE_4); }},
        // Outside the image everything is clipped.
        {"clipped line", [](cv::Mat& m) { VIplLine(m, -500, -100, 900, 200, 4, 210, 120, 30); },
         [&](cv::Mat& m) {
             cv::line(m, {-500, -100}, {900, 200}, bgr, 4, cv::LINE_AA);
         }},
    };
    for (const Case& c : cases) {
        cv::Mat ours = White(), direct = White();
        c.ours(ours);
        c.direct(direct);
        EXPECT_TRUE(Same(ours, direct)) << c.name;
        EXPECT_GT(cv::norm(ours, White(), cv::NORM_L1), 0) << c.name << " painted nothing";
    }
}

// The smaller corner lies outside: (2, 3)-(10, 8) paints from (3, 4) to (10, 8), in either order,
// filled or as an outline; a one-pixel square of corners p and p - 1 paints pixel p only.
TEST(VIplDraw, RectangleCornersLeaveTheSmallerOneOut)
{
    for (int filled = 0; filled < 2; ++filled) {
        for (bool swapped : {false, true}) {
            cv::Mat m = White();
            const int x1 = swapped ? 10 : 2, y1 = swapped ? 8 : 3, x2 = swapped ? 2 : 10, y2 = swapped ? 3 : 8;
            if (filled)
                VIplFillRect(m, x1, y1, x2, y2, 0, 0, 0);
            else
                VIplRect(m, x1, y1, x2, y2, 1, 0, 0, 0);
            for (int y = 0; y < m.rows; ++y)
                for (int x = 0; x < m.cols; ++x) {
                    const bool inside = x >= 3 && x <= 10 && y >= 4 && y <= 8;
                    const bool edge = inside && (x == 3 || x == 10 || y == 4 || y == 8);
                    ASSERT_EQ(filled ? inside : edge, Painted(m, x, y))
                        << "filled " << filled << " swapped " << swapped << " at " << x << "," << y;
                }
        }
    }
    cv::Mat dot = White();
    VIplFillRect(dot, 12, 7, 11, 6, 0, 0, 0);
    EXPECT_EQ(1, PaintedCount(dot));
    EXPECT_TRUE(Painted(dot, 12, 7));
}

// A U-shaped area filled: the notch between the arms stays as it was, each arm and the base are
// painted, and every pixel agrees with a point-in-polygon test away from the outline.
TEST(VIplDraw, ConcavePolygonIsFilledWithoutItsNotch)
{
    const std::vector<cv::Point> u{{10, 5}, {70, 5}, {70, 55}, {55, 55}, {55, 20}, {25, 20}, {25, 55}, {10, 55}};
    cv::Mat m = White();
    VIplFillPoly(m, static_cast<int>(u.size()), u.data(), 255, 0, 0);
    EXPECT_FALSE(Painted(m, 40, 40)) << "the notch";
    EXPECT_TRUE(Painted(m, 17, 40)) << "the left arm";
    EXPECT_TRUE(Painted(m, 62, 40)) << "the right arm";
    EXPECT_TRUE(Painted(m, 40, 12)) << "the base";
    EXPECT_EQ(cv::Vec3b(0, 0, 255), m.at<cv::Vec3b>(40, 17));
    std::vector<cv::Point2f> contour(u.begin(), u.end());
    for (int y = 0; y < m.rows; ++y)
        for (int x = 0; x < m.cols; ++x) {
            const double d =
                cv::pointPolygonTest(contour, cv::Point2f(static_cast<float>(x), static_cast<float>(y)), true);
            if (std::abs(d) < 1.5) continue;
            ASSERT_EQ(d > 0, Painted(m, x, y)) << x << "," << y;
        }
}

// A 1-bit record is painted on its one-channel form, which takes the blue value; stored back with
// one bit per pixel a blue above 128 is white and one of 128 or less black.
TEST(VIplDraw, OneChannelTakesBlueAndOneBitStorageThresholds)
{
    cv::Mat grey(20, 20, CV_8UC1, cv::Scalar(0));
    VIplFillRect(grey, 1, 1, 8, 8, 0, 255, 129);
    VIplFillRect(grey, 11, 11, 18, 18, 255, 255, 128);
    EXPECT_EQ(129, grey.at<uchar>(4, 4));
    EXPECT_EQ(128, grey.at<uchar>(14, 14));
    const std::unique_ptr<VImageBitmap> bmp = VImgIplToBitmap(grey, 1);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(1, bmp->image.depth());
    EXPECT_EQ(qRgb(255, 255, 255), bmp->image.pixel(4, 4) | 0xFF000000u);
    EXPECT_EQ(qRgb(0, 0, 0), bmp->image.pixel(14, 14) | 0xFF000000u);
    EXPECT_EQ(qRgb(0, 0, 0), bmp->image.pixel(0, 0) | 0xFF000000u);
}
