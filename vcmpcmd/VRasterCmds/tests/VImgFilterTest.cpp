// The filters and their regions, each against a computation of its own: a naive min/max loop for
// the morphology, the pixel rule of the region test, OpenCV's own point-in-polygon test for the
// pasted regions, and square specks of known outline area for the noise removal.

#include "VImgFilters.h"
#include "VImgMask.h"
#include "VPoly.h"
#include "VRect.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// n passes of the 3 x 3 minimum or maximum, the image's edge leaving out what lies beyond it.
cv::Mat NaiveMorph(const cv::Mat& src, int n, bool dilate)
{
    cv::Mat cur = src.clone();
    for (int k = 0; k < n; ++k) {
        cv::Mat next = cur.clone();
        for (int y = 0; y < cur.rows; ++y)
            for (int x = 0; x < cur.cols; ++x)
                for (int c = 0; c < cur.channels(); ++c) {
                    int v = dilate ? 0 : 255;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int yy = y + dy, xx = x + dx;
                            if (yy < 0 || xx < 0 || yy >= cur.rows || xx >= cur.cols) continue;
                            const int s = cur.ptr<uchar>(yy)[xx * cur.channels() + c];
                            v = dilate ? std::max(v, s) : std::min(v, s);
                        }
                    next.ptr<uchar>(y)[x * cur.channels() + c] = static_cast<uchar>(v);
                }
        cur = next;
    }
    return cur;
}

cv::Mat Noise(int rows, int cols, int type, unsigned seed)
{
    cv::Mat m(rows, cols, type);
    std::mt19937 gen(seed);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols * m.channels(); ++x) m.ptr<uchar>(y)[x] = (gen() % 7 == 0) ? 0 : 255 - gen() % 90;
    return m;
}

VPoly Poly(std::initializer_list<cv::Point2d> pts)
{
    VPoly p;
    p.closed = 1;
    for (const auto& q : pts) p.AddPt(q.x, q.y);
    return p;
}

} // namespace

TEST(VImgFilters, MorphologyMatchesANaiveLoop)
{
    for (int type : {CV_8UC1, CV_8UC3}) {
        const cv::Mat src = Noise(23, 31, type, 7 + type);
        for (int n : {0, 1, 3}) {
            const cv::Mat d = type == CV_8UC1 ? VImageDilateBin(src, n) : VImageDilateColor(src, n);
            const cv::Mat e = type == CV_8UC1 ? VImageErodeBin(src, n) : VImageErodeColor(src, n);
            EXPECT_EQ(0, cv::norm(d, NaiveMorph(src, n, true), cv::NORM_INF)) << type << " " << n;
            EXPECT_EQ(0, cv::norm(e, NaiveMorph(src, n, false), cv::NORM_INF)) << type << " " << n;
        }
    }
    EXPECT_TRUE(VImageDilateBin(cv::Mat(3, 3, CV_8UC3), 1).empty());
}

// The square (0,0)-(w,h) holds the columns 1..w and the rows 0..h-1.
TEST(VImgMask, InsideRuleOnTheCorners)
{
    const VPoly sq = Poly({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    for (int y = -1; y <= 4; ++y)
        for (int x = -1; x <= 5; ++x) {
            const VPt p{double(x), double(y)};
            const int expected = (x >= 1 && x <= 4 && y >= 0 && y <= 2) ? 1 : 0;
            EXPECT_EQ(expected, VImageIsInsidePoly(&p, &sq)) << x << "," << y;
        }
    const VPt p{1, 1};
    const VPoly two = Poly({{0, 0}, {4, 3}});
    EXPECT_EQ(0, VImageIsInsidePoly(&p, &two));
    const VPoly none;
    EXPECT_EQ(0, VImageIsInsidePoly(&p, &none));
}

TEST(VImgMask, CutOutIsClippedToTheImage)
{
    cv::Mat src(10, 8, CV_8UC3);
    for (int y = 0; y < src.rows; ++y)
        for (int x = 0; x < src.cols; ++x) src.at<cv::Vec3b>(y, x) = cv::Vec3b(x, y, 7);
    const VRect partly(5, 6, 12, 14);
    const cv::Mat cut = VImageCutRect(src, &partly);
    ASSERT_EQ(3, cut.cols);
    ASSERT_EQ(4, cut.rows);
    EXPECT_EQ(cv::Vec3b(5, 6, 7), cut.at<cv::Vec3b>(0, 0));
    const VRect outside(20, 20, 30, 30), flat(2, 2, 2, 9);
    EXPECT_TRUE(VImageCutRect(src, &outside).empty());
    EXPECT_TRUE(VImageCutRect(src, &flat).empty());
    // A corner triangle: white outside it.
    const VPoly tri = Poly({{-4, -4}, {8, -4}, {-4, 8}});
    const cv::Mat c = VImageCutPoly(src, &tri);
    ASSERT_EQ(8, c.cols);
    ASSERT_EQ(8, c.rows);
    EXPECT_EQ(cv::Vec3b(1, 1, 7), c.at<cv::Vec3b>(1, 1));
    EXPECT_EQ(cv::Vec3b(255, 255, 255), c.at<cv::Vec3b>(3, 3));
}

// Erode inside a rectangle, a polygon and the whole image: inside the region the pixels are the
// filter of the region's bounding box, outside they are the source's.
TEST(VImgFilters, RegionsChangeOnlyTheirInside)
{
    const cv::Mat src = Noise(40, 50, CV_8UC3, 3);
    const VPoly rect = Poly({{10.3, 5.2}, {30.6, 5.2}, {30.6, 25.4}, {10.3, 25.4}});
    const VPoly tri = Poly({{5, 5}, {45, 10}, {20, 35}});
    for (const VPoly* region : {&rect, &tri}) {
        const cv::Mat sub = VImageCutRect(src, region);
        ASSERT_FALSE(sub.empty());
        const cv::Mat out = VImagePastePoly(src, VImageErodeColor(sub, 2), region);
        VRect box;
        box.x1 = box.y1 = 1e9;
        box.x2 = box.y2 = -1e9;
        for (int i = 0; i < region->GetPtNum(); ++i) {
            box.x1 = std::min(box.x1, region->Pt(i)->x);
            box.y1 = std::min(box.y1, region->Pt(i)->y);
            box.x2 = std::max(box.x2, region->Pt(i)->x);
            box.y2 = std::max(box.y2, region->Pt(i)->y);
        }
        const cv::Rect roi(int(box.x1 + 0.5), int(box.y1 + 0.5), int(box.x2 - box.x1 + 0.5),
                           int(box.y2 - box.y1 + 0.5));
        cv::Mat expected;
        cv::erode(src(roi).clone(), expected, cv::Mat(), cv::Point(-1, -1), 2);
        std::vector<cv::Point2f> contour;
        for (int i = 0; i < region->GetPtNum(); ++i) contour.emplace_back(region->Pt(i)->x, region->Pt(i)->y);
        int inside = 0;
        for (int y = 0; y < src.rows; ++y)
            for (int x = 0; x < src.cols; ++x) {
                const double d = cv::pointPolygonTest(contour, cv::Point2f(x, y), true);
                if (std::abs(d) < 1.0) continue; // the rule on the outline is pinned above
                const cv::Vec3b want = d > 0 ? expected.at<cv::Vec3b>(y - roi.y, x - roi.x) : src.at<cv::Vec3b>(y, x);
                EXPECT_EQ(want, out.at<cv::Vec3b>(y, x)) << x << "," << y;
                inside += d > 0;
            }
        EXPECT_GT(inside, 100);
    }
    // The whole image.
    cv::Mat whole;
    cv::erode(src, whole, cv::Mat(), cv::Point(-1, -1), 2);
    EXPECT_EQ(0, cv::norm(whole, VImageErodeColor(src, 2), cv::NORM_INF));
}

// A speck goes when its outline encloses no more than the threshold: an n x n square of pixels
// encloses (n - 1)^2; a dot or a one-pixel line encloses none and always goes.
TEST(VImgFilters, NoiseRemovalByOutlineArea)
{
    cv::Mat img(60, 60, CV_8UC1, cv::Scalar(255));
    img(cv::Rect(5, 5, 5, 5)).setTo(0);    // encloses 16
    img(cv::Rect(30, 5, 6, 6)).setTo(0);   // encloses 25
    img.at<uchar>(50, 50) = 0;             // a dot
    img(cv::Rect(10, 40, 20, 1)).setTo(0); // a line one pixel wide
    struct Row {
        int threshold;
        bool small, big;
    } rows[] = {{0, true, true}, {15, true, true}, {16, false, true}, {24, false, true}, {25, false, false}};
    for (const Row& r : rows) {
        const cv::Mat out = VImageNoizu(img, r.threshold);
        ASSERT_EQ(CV_8UC1, out.type());
        EXPECT_EQ(r.small, out.at<uchar>(7, 7) == 0) << r.threshold;
        EXPECT_EQ(r.big, out.at<uchar>(8, 33) == 0) << r.threshold;
        EXPECT_EQ(255, out.at<uchar>(50, 50)) << r.threshold;
        EXPECT_EQ(255, out.at<uchar>(40, 20)) << r.threshold;
    }
}

// The second pass works on the marks grown by one pixel: two specks one pixel apart, each within
// the threshold, join into one outline there; a pass that removes nothing ends the search, so the
// image comes back as it went in.
TEST(VImgFilters, NoiseRemovalSecondPass)
{
    cv::Mat img(30, 30, CV_8UC1, cv::Scalar(255));
    img(cv::Rect(5, 5, 10, 10)).setTo(0); // encloses 81
    EXPECT_EQ(0, cv::norm(img, VImageNoizu(img, 10), cv::NORM_INF));
    // A white hole inside a black area is an outline as well, filled white when within the threshold.
    cv::Mat holed(30, 30, CV_8UC1, cv::Scalar(255));
    holed(cv::Rect(5, 5, 20, 20)).setTo(0);
    holed(cv::Rect(12, 12, 3, 3)).setTo(255);
    // The hole's outline runs on the black pixels around it, its corners cut: it encloses 14.
    const cv::Mat out = VImageNoizu(holed, 14);
    EXPECT_EQ(0, out.at<uchar>(6, 6));
    EXPECT_EQ(255, out.at<uchar>(13, 11));
    EXPECT_EQ(0, VImageNoizu(holed, 13).at<uchar>(13, 11));
}
